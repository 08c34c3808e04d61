#include "EditSFCommentForm.h"

#include "forms/ControlTable.h"

EditSFCommentForm::EditSFCommentForm(const std::string& num, Cell& item) {
    Name("EditSFCommentForm");
    Text("コメント編集");
    Font({forms::Font::UiFamily, 9.0f});
    ClientSize({344, 100});
    DialogFrame(forms::FormBorderStyle::FixedSingle);
    AutoScroll(true);

    // Added in tab order. The label takes the line above the box, wide
    // enough for any number.
    forms::AddControls({
        {&CommentLabel, this, "CommentLabel", "コメントを入力してください", {12, 12, 320, 16}},
        {&CommentTextBox, this, "CommentTextBox", "", {12, 32, 320, 19}},
        {&OKButton, this, "OKButton", "OK", {176, 65, 75, 23}},
        {&CancelButton, this, "CancelButton", "キャンセル", {257, 65, 75, 23}},
    });
    OKButton.Click += [this](forms::Control&) { OKButton_Click(); };
    CancelButton.Click += [this](forms::Control&) { CancelButton_Click(); };

    // Runs after the controls are set up, since it replaces the label's general text with one
    // naming the entry.
    Init(num, item);
}

void EditSFCommentForm::Init(const std::string& num, Cell& item) {
    Item = &item;
    CommentLabel.Text("No." + num + " のコメントを入力してください");
    CommentTextBox.AccessibleName(CommentLabel.Text());
    CommentTextBox.Text(item.Text());
}

void EditSFCommentForm::OKButton_Click() {
    Item->Text(CommentTextBox.Text());
    Close();
}

void EditSFCommentForm::CancelButton_Click() { Close(); }
