#include "SFManagerForm.h"

#include <algorithm>
#include <limits>

#include "EditSFCommentForm.h"
#include "forms/ControlTable.h"
#include "forms/OpenFileDialog.h"
#include "forms/SaveFileDialog.h"
#include "settings/NarrowArg.h"
#include "win32/Cp932.h"

namespace {

// Zero-based index of the comment, both in a record row and among the list's columns, so the two
// orders must agree.
constexpr size_t kCommentColumn = 4;
constexpr int kSelectorImage = 0;
const char* const kFileFilter = "KAPセーブファイル (*.ksv)|*.ksv|すべてのファイル (*.*)|*.*";

// A black triangle pointing right, five pixels wide and nine high, in the
// middle of a 16 x 16 picture.
forms::Image Selector() {
    forms::Image image{16, 16, std::vector<forms::Color>(256, forms::Colors::Transparent)};
    // Column 0 covers y 3 to 11, nine pixels; each further column loses one at both ends, until
    // column 4 has only y = 7. On the x axis this fills 6 to 10.
    for (int column = 0; column < 5; ++column)
        for (int y = 3 + column; y <= 11 - column; ++y)
            image.Pixels[static_cast<size_t>(y) * 16 + 6 + column] = forms::Colors::Black;
    return image;
}

// What ordering and the next number read: a missing row or a row without a
// number counts as 0.
int32_t NumberOrZero(const EnvConfig::SaveFileRow* row) {
    return row == nullptr ? 0 : EnvConfig::SaveFileNumber(*row).value_or(0);
}

// An absent text is shown as an empty one, so ShowsRecord cannot tell the two apart either.
std::string Cell(const std::optional<std::string>& text) { return text.value_or(std::string()); }

}  // namespace

const SFManagerForm::Action SFManagerForm::kCreate{"新規作成", "新規作成できません"};
const SFManagerForm::Action SFManagerForm::kDelete{"削除", "削除できません"};
const SFManagerForm::Action SFManagerForm::kImport{"インポート", "インポートできません"};
const SFManagerForm::Action SFManagerForm::kExport{"エクスポート", "エクスポートできません"};
const SFManagerForm::Action SFManagerForm::kSet{"セット", "セットできません"};
const SFManagerForm::Action SFManagerForm::kComment{"コメント変更", "コメントを変更できません"};

// Compares instead of subtracting, because the difference of two int32 values can overflow, as
// with -2147483648 and 1.
int FileListCmp(const EnvConfig::SaveFileRow* a, const EnvConfig::SaveFileRow* b) {
    const int32_t left = NumberOrZero(a);
    const int32_t right = NumberOrZero(b);
    return left < right ? -1 : (left > right ? 1 : 0);
}

// The link is kept by reference and must outlive the form. The controls come first because Init
// already fills the list, which needs its columns and its picture.
SFManagerForm::SFManagerForm(HostLink& link) : link_(link) {
    BuildControls();
    Init();
}

void SFManagerForm::BuildControls() {
    Name("SFManagerForm");
    Text("セーブファイルマネージャ");
    Font({forms::Font::UiFamily, 9.0f});
    ClientSize({484, 464});
    DialogFrame(forms::FormBorderStyle::FixedSingle);
    AutoScroll(true);

    // Added in tab order.
    forms::AddControls({
        {&CreateButton, this, "CreateButton", "新規作成", {12, 12, 75, 23}},
        {&DeleteButton, this, "DeleteButton", "削除", {93, 12, 75, 23}},
        {&ImportButton, this, "ImportButton", "インポート", {316, 12, 75, 23}},
        {&ExportButton, this, "ExportButton", "エクスポート", {397, 12, 75, 23}},
        {&FileListView, this, "FileListView", "", {12, 41, 460, 382}},
        {&SetButton, this, "SetButton", "セット", {316, 429, 75, 23}},
        {&CancelButton, this, "CancelButton", "キャンセル", {397, 429, 75, 23}},
    });

    FileImageList.Add("Selector", Selector());
    // The list is the manager's own: a screen reader reads it by the title.
    FileListView.AccessibleName(Text());
    FileListView.FullRowSelect(true);
    FileListView.GridLines(true);
    FileListView.HeaderStyle(forms::ColumnHeaderStyle::Nonclickable);
    FileListView.HideSelection(false);
    FileListView.SmallImageList(&FileImageList);
    for (const forms::ColumnHeader* column :
         {&NumHeader, &CreateIdHeader, &UpdateDateHeader, &UpdateIdHeader, &CommentHeader})
        FileListView.AddColumn(*column);

    CreateButton.Click += [this](forms::Control&) { CreateButton_Click(); };
    DeleteButton.Click += [this](forms::Control&) { DeleteButton_Click(); };
    ImportButton.Click += [this](forms::Control&) { ImportButton_Click(); };
    ExportButton.Click += [this](forms::Control&) { ExportButton_Click(); };
    SetButton.Click += [this](forms::Control&) { SetButton_Click(); };
    CancelButton.Click += [this](forms::Control&) { CancelButton_Click(); };
    FileListView.DoubleClick += [this] { FileListView_DoubleClick(); };
}

void SFManagerForm::Init() {
    _RequestReset = false;
    UpdateFileList();
}

// Rebuilds all items, so an item or cell reference taken earlier must not be used after this call.
void SFManagerForm::UpdateFileList() {
    FileListView.BeginUpdate();
    FileListView.ClearItems();
    // A dialog made while the library is not running has nothing to show.
    if (link_.Alive()) {
        EnvConfig::SaveFileList& rows = link_.Record().SaveFileManagerList();
        // Sorts the record itself, not a copy: NextNumber takes the last row as the highest, and
        // ShowsRecord compares by position. Rows numbered 3, none, 1 end up as none, 1, 3. Rows
        // with equal numbers may come out in either order.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return FileListCmp(&a, &b) < 0; });
        for (const EnvConfig::SaveFileRow& row : rows) {
            // The item itself carries column 0; the loop then adds one subitem for each remaining
            // column, even for absent texts, so that every column index exists later.
            forms::ListViewItem& item = FileListView.AddItem(Cell(row[0]));
            for (size_t column = 1; column < row.size(); ++column) item.AddSubItem(Cell(row[column]));
            item.ImageIndex(ImageOf(row));
        }
    }
    // Stands outside the condition so that it pairs with BeginUpdate even when the link is not
    // alive.
    FileListView.EndUpdate();
}

// No number matches nothing. The cast brings the signed number to the unsigned 32-bit form in
// which the record keeps its selection.
bool SFManagerForm::IsSet(std::optional<int32_t> number) const {
    return number && static_cast<uint32_t>(*number) == link_.Record().SelectSaveFile();
}

int SFManagerForm::ImageOf(const EnvConfig::SaveFileRow& row) const {
    return IsSet(EnvConfig::SaveFileNumber(row)) ? kSelectorImage : -1;
}

// Rests on the ascending order left by UpdateFileList. Gaps are not reused: rows 1, 2 and 7 give
// 8. If the last row has no number it counts as 0, which gives 1.
std::optional<int32_t> SFManagerForm::NextNumber() const {
    const EnvConfig::SaveFileList& rows = link_.Record().SaveFileManagerList();
    if (rows.empty()) return 1;
    const int32_t last = NumberOrZero(&rows.back());
    // Adding 1 to 2147483647 would overflow, so the caller gets no number and refuses the action.
    if (last == std::numeric_limits<int32_t>::max()) return std::nullopt;
    return last + 1;
}

bool SFManagerForm::ShowsRecord() const {
    const EnvConfig::SaveFileList& rows = link_.Record().SaveFileManagerList();
    // The counts must agree before the loop, which uses one index for both the rows and the items.
    if (rows.size() != FileListView.ItemCount()) return false;
    for (size_t index = 0; index < rows.size(); ++index) {
        const forms::ListViewItem& item = FileListView.Item(index);
        const EnvConfig::SaveFileRow& row = rows[index];
        // Catches a change of the set save file, which alters no text in the list.
        if (item.ImageIndex() != ImageOf(row)) return false;
        for (size_t column = 0; column < row.size(); ++column)
            if (item.SubItem(column).Text() != Cell(row[column])) return false;
    }
    return true;
}

void SFManagerForm::KeepUpWithRecord() {
    // A refill drops the user's selection, so it is done only when something differs.
    if (!ShowsRecord()) UpdateFileList();
}

// The order of arg2 and arg3 depends on the code: import sends number then path, export sends path
// then number. Any answer other than success counts as a refusal.
std::optional<bool> SFManagerForm::Request(KAPLIB_UI_SAVEFILE code, intptr_t arg2, intptr_t arg3) {
    const std::optional<KAPLIB_RESULT> result = link_.Send(KAPLIB_UI_EVENT_SAVEFILE, code, arg2, arg3, 0);
    if (!result) return std::nullopt;
    return *result == KAPLIB_RESULT_SUCCESS;
}

// Both tests are needed: after a restart the link can be alive again while this dialog is already
// closed.
bool SFManagerForm::Ended() const { return !link_.Alive() || !Visible(); }

// With no answer or a closed dialog nothing is touched. On a refusal the list is brought up to
// date before the message, so that it is already right behind the open box.
void SFManagerForm::Conclude(std::optional<bool> accepted, const Action& action) {
    if (!accepted || Ended()) return;
    if (*accepted) return UpdateFileList();
    KeepUpWithRecord();
    Refuse(action);
}

void SFManagerForm::Tell(const std::string& text, const Action& action, forms::MessageBoxIcon icon) {
    forms::MessageBox::Show(text, action.Caption, forms::MessageBoxButtons::OK, icon);
}

void SFManagerForm::Refuse(const Action& action) { Tell(action.Refused, action, forms::MessageBoxIcon::Error); }

bool SFManagerForm::Confirm(const std::string& text, const Action& action, forms::MessageBoxIcon icon) const {
    // Ended() is evaluated after the box has closed, so a Yes given once the library has ended
    // counts as no consent.
    return forms::MessageBox::Show(text, action.Caption, forms::MessageBoxButtons::YesNo, icon) ==
               forms::DialogResult::Yes &&
           !Ended();
}

// When this returns nothing, the user has already been told why, so callers just return without a
// message of their own.
std::optional<int32_t> SFManagerForm::SelectedNumber(const Action& action, const char* unselected, const char* setRow,
                                                     forms::MessageBoxIcon setIcon) const {
    const forms::ListViewItem* item = FileListView.SelectedItem();
    if (item == nullptr) {
        Tell(unselected, action, forms::MessageBoxIcon::Information);
        return std::nullopt;
    }
    // A row without a number cannot be named to the host.
    const std::optional<int32_t> number = EnvConfig::SaveFileNumber(item->Text());
    if (!number) {
        Refuse(action);
        return std::nullopt;
    }
    if (IsSet(number)) {
        Tell(setRow, action, setIcon);
        return std::nullopt;
    }
    return number;
}

bool SFManagerForm::ChooseFile(forms::FileDialog& dialog, const Action& action) {
    dialog.Title(action.Caption);
    dialog.Filter(kFileFilter);
    // The filter index counts from 1, so this preselects the *.ksv entry.
    dialog.FilterIndex(1);
    return dialog.ShowDialog(this) == forms::DialogResult::OK && !Ended();
}

void SFManagerForm::CreateButton_Click() {
    const std::optional<int32_t> number = NextNumber();
    if (!number) return Refuse(kCreate);
    Conclude(Request(KAPLIB_UI_SAVEFILE_CREATE, *number, 0), kCreate);
}

void SFManagerForm::DeleteButton_Click() {
    const std::optional<int32_t> number =
        SelectedNumber(kDelete, "削除するセーブデータを選択してください",
                       "セットされているセーブデータは削除できません", forms::MessageBoxIcon::Error);
    if (!number) return;
    // Prints the parsed number and not the row's text: a row shown as "007" is asked about as
    // No.7.
    if (!Confirm("No." + std::to_string(*number) + " を削除します。\nよろしいですか?", kDelete,
                 forms::MessageBoxIcon::Warning))
        return;
    Conclude(Request(KAPLIB_UI_SAVEFILE_DELETE, *number, 0), kDelete);
}

void SFManagerForm::ImportButton_Click() {
    forms::OpenFileDialog dialog;
    if (!ChooseFile(dialog, kImport)) return;
    // Taken only after the file dialog has closed, because the host may have changed the list
    // while it was open.
    const std::optional<int32_t> number = NextNumber();
    if (!number) return Refuse(kImport);
    const NarrowArg path(dialog.FileName());
    Conclude(Request(KAPLIB_UI_SAVEFILE_IMPORT, *number, path.Value()), kImport);
}

void SFManagerForm::ExportButton_Click() {
    const std::optional<int32_t> number =
        SelectedNumber(kExport, "エクスポートするセーブデータを選択してください",
                       "セットされているセーブデータはエクスポートできません", forms::MessageBoxIcon::Error);
    if (!number) return;
    forms::SaveFileDialog dialog;
    if (!ChooseFile(dialog, kExport)) return;
    const NarrowArg path(dialog.FileName());
    // An accepted export adds no row, so it does not go through Conclude with its unconditional
    // refill; the list is rebuilt only if it differs from the record.
    const std::optional<bool> accepted = Request(KAPLIB_UI_SAVEFILE_EXPORT, path.Value(), *number);
    if (!accepted || Ended()) return;
    KeepUpWithRecord();
    if (!*accepted) Refuse(kExport);
}

void SFManagerForm::SetButton_Click() {
    const std::optional<int32_t> number =
        SelectedNumber(kSet, "セットするセーブデータを選択してください", "すでにセットされています",
                       forms::MessageBoxIcon::Information);
    if (!number) return;
    if (!Confirm("No." + std::to_string(*number) + " をセットしてタイトルに戻ります。\nよろしいですか?", kSet,
                 forms::MessageBoxIcon::Question))
        return;
    const std::optional<bool> accepted = Request(KAPLIB_UI_SAVEFILE_SET, *number, 0);
    if (!accepted || Ended()) return;
    if (*accepted) {
        // Must be set before Close(), so that whoever opened the dialog finds it when the dialog
        // returns.
        _RequestReset = true;
        return Close();
    }
    KeepUpWithRecord();
    Refuse(kSet);
}

void SFManagerForm::CancelButton_Click() { Close(); }

void SFManagerForm::FileListView_DoubleClick() {
    forms::ListViewItem* item = FileListView.SelectedItem();
    // A non-null _Comment means an editor is already open; a second one on top of it is not
    // allowed.
    if (item == nullptr || _Comment != nullptr) return;
    const std::optional<int32_t> number = EnvConfig::SaveFileNumber(item->Text());
    if (!number) return Refuse(kComment);
    EditSFCommentForm::Cell& cell = item->SubItem(kCommentColumn);
    // A copy, because the editor overwrites the cell before the host has been asked; it is the
    // text to go back to.
    const std::string remembered = cell.Text();
    {
        EditSFCommentForm editor(item->Text(), cell);
        _Comment = &editor;
        editor.ShowDialog(this);
        // Cleared while the editor still exists, so the pointer never outlives it.
        _Comment = nullptr;
    }
    // Ended() comes first, so the cell is read only while the dialog is still open. Cancel, or OK
    // with the text unchanged, sends no request.
    if (Ended() || cell.Text() == remembered) return;
    const NarrowArg comment(cell.Text());
    const std::optional<bool> accepted = Request(KAPLIB_UI_SAVEFILE_COMMENT, *number, comment.Value());
    if (!accepted) return cell.Text(remembered);
    if (Ended()) return;
    if (*accepted) {
        // Here the dialog updates the record itself. Record and cell both get the same decoded
        // text, so ShowsRecord finds them equal and the list need not be refilled.
        link_.Record().SaveFileComment(static_cast<uint32_t>(*number), comment.Text());
        // What the host and the record hold: characters that code page 932
        // lacks arrive as '?'.
        cell.Text(win32::DecodeAnsi(comment.Text()));
    } else {
        cell.Text(remembered);
    }
    // This may clear the items, so the cell reference must not be used from here on.
    KeepUpWithRecord();
    if (!*accepted) Refuse(kComment);
}
