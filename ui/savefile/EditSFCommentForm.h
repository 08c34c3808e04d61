#pragma once

#include <string>

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListViewItem.h"
#include "forms/TextBox.h"

// The small dialog in which the user edits the comment of one save file. OK
// writes the text into the comment cell it was given, and tells nobody else.
class EditSFCommentForm : public forms::Form {
public:
    using Cell = forms::ListViewItem::ListViewSubItem;

    // num: the row's first column as the list shows it; item: its comment cell.
    EditSFCommentForm(const std::string& num, Cell& item);

    void Init(const std::string& num, Cell& item);

    void OKButton_Click();
    void CancelButton_Click();

    forms::Label CommentLabel;
    forms::TextBox CommentTextBox;
    forms::Button OKButton;
    forms::Button CancelButton;

    // The cell being edited; the manager's list owns it.
    Cell* Item = nullptr;
};
