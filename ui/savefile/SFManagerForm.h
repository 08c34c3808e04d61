#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "forms/Button.h"
#include "forms/ColumnHeader.h"
#include "forms/FileDialog.h"
#include "forms/Form.h"
#include "forms/ImageList.h"
#include "forms/ListView.h"
#include "forms/MessageBox.h"
#include "settings/EnvConfig.h"
#include "settings/HostLink.h"

class EditSFCommentForm;

// The ordering of two save-file rows by number: negative, zero or positive.
// A missing row, or one whose first text is no number, counts as 0.
int FileListCmp(const EnvConfig::SaveFileRow* a, const EnvConfig::SaveFileRow* b);

// The dialog in which the user manages the host's save files. Every action
// is a request to the host; the list shown is the settings record's, which
// the host brings up to date before it answers.
class SFManagerForm : public forms::Form {
public:
    // The link comes from the main window that opens the dialog.
    explicit SFManagerForm(HostLink& link);

    void Init();
    // Refills the list from the record, whose rows it sorts in place.
    void UpdateFileList();
    // Whether the host accepted a save file to be set.
    bool RequestReset() const { return _RequestReset; }

    void CreateButton_Click();
    void DeleteButton_Click();
    void ImportButton_Click();
    void ExportButton_Click();
    void SetButton_Click();
    void CancelButton_Click();
    void FileListView_DoubleClick();

    forms::Button CreateButton;
    forms::Button DeleteButton;
    forms::Button ImportButton;
    forms::Button ExportButton;
    forms::ListView FileListView;
    forms::Button SetButton;
    forms::Button CancelButton;

    const forms::ColumnHeader NumHeader{"No.", 43};
    const forms::ColumnHeader CreateIdHeader{"作成者", 100};
    const forms::ColumnHeader UpdateDateHeader{"最終更新日時", 110};
    const forms::ColumnHeader UpdateIdHeader{"最終更新者", 100};
    const forms::ColumnHeader CommentHeader{"コメント", 77};
    forms::ImageList FileImageList;

private:
    // An action's caption and the message of its refusal.
    struct Action {
        const char* Caption;
        const char* Refused;
    };
    static const Action kCreate, kDelete, kImport, kExport, kSet, kComment;

    void BuildControls();
    // One past the last row's number, 1 for an empty list; none past the
    // largest number.
    std::optional<int32_t> NextNumber() const;
    // Whether the number is the record's set number, compared as 32 bits.
    bool IsSet(std::optional<int32_t> number) const;
    // The picture of a row: the marker on the row that is set.
    int ImageOf(const EnvConfig::SaveFileRow& row) const;
    // Whether the items are the record's rows, in its order.
    bool ShowsRecord() const;
    // After a request the host answered without a refill: a list the host
    // changed meanwhile is shown anew.
    void KeepUpWithRecord();

    // The host's answer: accepted or not, nothing when slot 8 is empty.
    std::optional<bool> Request(KAPLIB_UI_SAVEFILE code, intptr_t arg2, intptr_t arg3);
    // Whether the host ended the library inside a request, perhaps to start
    // it anew: the dialog, closed by then, does nothing more.
    bool Ended() const;
    // The end of create, delete and import: a refill once accepted.
    void Conclude(std::optional<bool> accepted, const Action& action);

    // The number of the selected row for an action on it, after the checks
    // each such action makes, with its own messages: no row selected, a
    // row without a number, the row that is set.
    std::optional<int32_t> SelectedNumber(const Action& action, const char* unselected, const char* setRow,
                                          forms::MessageBoxIcon setIcon) const;
    // The file dialog of an action, titled with its caption; true once the
    // user has chosen a file. The host may end the library while the file
    // dialog or the question is open: then the action goes no further.
    bool ChooseFile(forms::FileDialog& dialog, const Action& action);
    static void Tell(const std::string& text, const Action& action, forms::MessageBoxIcon icon);
    static void Refuse(const Action& action);
    bool Confirm(const std::string& text, const Action& action, forms::MessageBoxIcon icon) const;

    bool _RequestReset = false;
    EditSFCommentForm* _Comment = nullptr;
    // Actions reach the host, and the list reads the record, only while the
    // link is alive.
    HostLink& link_;
};
