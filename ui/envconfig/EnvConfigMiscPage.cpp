#include "EnvConfigMiscPage.h"

#include <string>

#include "forms/ControlTable.h"
#include "forms/FolderBrowserDialog.h"
#include "forms/MessageBox.h"
#include "settings/SettingRows.h"
#include "win32/Atoi.h"
#include "win32/Cp932.h"
#include "win32/Shell.h"

namespace {

// Shared by both quick-save questions, the one on enabling and the one on clearing.
const char* const kConfirmCaption = "確認";
const char* const kQuickSaveWarning =
    "クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\nそれでもよろしいですか?";
// Shown in place of the plain warning when the record has a list of MIDI devices.
const char* const kQuickSaveMidiWarning =
    "クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\n"
    "また、MIDIを使用した場合音楽が一時的に正常に再生されません。\nそれでもよろしいですか?";
const char* const kQuickSaveClearQuestion = "クイックセーブをすべて消去します。\nよろしいですか?";
const char* const kFolderDescription = "保存先を選択してください";

// The trailing slash is needed: DefaultCapturePath appends the title directly after it.
const char* const kScreenFolder = "KAP/SCREEN/";
const char* const kMovieFolder = "KAP/MOVIE/";
// The shell's path buffer, its terminating NUL included.
constexpr size_t kMaxPath = 260;

// A size box's number as the host's runtime reads its narrow text.
int SizeOf(const forms::TextBox& box) { return win32::Atoi(win32::EncodeAnsi(box.Text()).c_str()); }

// Paths are compared as the host sees them: characters code page 932 lacks
// reach the record as '?', and a path that only differs there is the same.
bool PathDiffers(const std::optional<std::string>& recorded, const std::string& shown) {
    return !recorded || win32::EncodeAnsi(*recorded) != win32::EncodeAnsi(shown);
}

}  // namespace

EnvConfigMiscPage::EnvConfigMiscPage(forms::Form& dialog, HostLink& link)
    : EnvConfigPage(dialog, link, "MiscPage", "その他設定"), ScreenCaptureOptCfg(std::make_unique<SSConfigForm>()) {
    forms::AddControls({
        {&ResetMiscButton, this, "ResetMiscButton", "初期状態に戻す", {323, 8, 120, 23}},
        {&QuickSaveGroup, this, "QuickSaveGroup", "クイックセーブ設定", {6, 37, 440, 72}},
        {&EnableQuickSaveCheckBox, &QuickSaveGroup, "EnableQuickSaveCheckBox", "クイックセーブを使用します。",
         {15, 22, 410, 18}},
        {&ResetQuickSaveButton, &QuickSaveGroup, "ResetQuickSaveButton", "クイックセーブの初期化", {15, 42, 160, 23}},
        {&ScreenCaptureGroup, this, "ScreenCaptureGroup", "スクリーンキャプチャ設定", {6, 115, 440, 101}},
        {&ScreenCaptureCommentLabel, &ScreenCaptureGroup, "ScreenCaptureCommentLabel",
         "ゲーム画面を静止画で保存します。", {15, 20, 410, 15}},
        {&ScreenCaptureShortcutLabel, &ScreenCaptureGroup, "ScreenCaptureShortcutLabel", "キャプチャボタン",
         {15, 45, 177, 15}},
        {&ScreenCaptureHotkey, &ScreenCaptureGroup, "ScreenCaptureHotkey", "", {198, 41, 119, 23}},
        {&ScreenCaptureConfigButton, &ScreenCaptureGroup, "ScreenCaptureConfigButton", "静止画の設定",
         {323, 41, 105, 23}},
        {&ScreenCapturePathLabel, &ScreenCaptureGroup, "ScreenCapturePathLabel", "保存先", {15, 75, 40, 15}},
        {&ScreenCapturePathTextBox, &ScreenCaptureGroup, "ScreenCapturePathTextBox", "", {61, 72, 294, 19}},
        {&ScreenCapturePathButton, &ScreenCaptureGroup, "ScreenCapturePathButton", "変更", {361, 70, 67, 23}},
        {&MovieCaptureGroup, this, "MovieCaptureGroup", "ムービーキャプチャ設定", {6, 222, 440, 139}},
        {&MovieCaptureCommentLabel, &MovieCaptureGroup, "MovieCaptureCommentLabel", "ゲーム画面を動画で保存します。",
         {15, 20, 410, 15}},
        {&MovieCaptureResizeCheckBox, &MovieCaptureGroup, "MovieCaptureResizeCheckBox", "動画サイズを変更します。",
         {15, 46, 177, 18}},
        {&MovieCaptureResizeWidthTextBox, &MovieCaptureGroup, "MovieCaptureResizeWidthTextBox", "",
         {198, 45, 56, 19}},
        {&MovieCaptureResizeLabel, &MovieCaptureGroup, "MovieCaptureResizeLabel", "x", {260, 48, 12, 15}},
        {&MovieCaptureResizeHeightTextBox, &MovieCaptureGroup, "MovieCaptureResizeHeightTextBox", "",
         {278, 45, 56, 19}},
        // Thirteen full-width characters end just before the hotkey box.
        {&MovieCaptureShortcutLabel, &MovieCaptureGroup, "MovieCaptureShortcutLabel", "キャプチャ開始・停止ボタン",
         {2, 82, 156, 15}},
        {&MovieCaptureHotkey, &MovieCaptureGroup, "MovieCaptureHotkey", "", {158, 78, 119, 23}},
        {&MovieCaptureVideoConfigButton, &MovieCaptureGroup, "MovieCaptureVideoConfigButton", "動画設定",
         {283, 78, 70, 23}},
        {&MovieCaptureSoundConfigButton, &MovieCaptureGroup, "MovieCaptureSoundConfigButton", "音声設定",
         {358, 78, 70, 23}},
        {&MovieCapturePathLabel, &MovieCaptureGroup, "MovieCapturePathLabel", "保存先", {15, 113, 40, 15}},
        {&MovieCapturePathTextBox, &MovieCaptureGroup, "MovieCapturePathTextBox", "", {61, 110, 294, 19}},
        {&MovieCapturePathButton, &MovieCaptureGroup, "MovieCapturePathButton", "変更", {361, 108, 67, 23}},
    });
    MovieCaptureResizeWidthTextBox.TextAlign(forms::HorizontalAlignment::Right);
    MovieCaptureResizeHeightTextBox.TextAlign(forms::HorizontalAlignment::Right);
    // The boxes are read by the texts that stand before them: the width by
    // the resize switch, the height by the "x" between the two.
    ScreenCaptureHotkey.AccessibleName(ScreenCaptureShortcutLabel.Text());
    ScreenCapturePathTextBox.AccessibleName(ScreenCapturePathLabel.Text());
    MovieCaptureResizeWidthTextBox.AccessibleName(MovieCaptureResizeCheckBox.Text());
    MovieCaptureResizeHeightTextBox.AccessibleName(MovieCaptureResizeLabel.Text());
    MovieCaptureHotkey.AccessibleName(MovieCaptureShortcutLabel.Text());
    MovieCapturePathTextBox.AccessibleName(MovieCapturePathLabel.Text());

    BindValues(link);
    EnableQuickSaveCheckBox.Click += [this](forms::Control&) { EnableQuickSaveCheckBox_Click(); };
    ResetMiscButton.Click += [this](forms::Control&) { ResetMiscButton_Click(); };
    ResetQuickSaveButton.Click += [this](forms::Control&) { ResetQuickSaveButton_Click(); };
    ScreenCaptureConfigButton.Click += [this](forms::Control&) { ScreenCaptureConfigButton_Click(); };
    ScreenCapturePathButton.Click += [this](forms::Control&) { ScreenCapturePathButton_Click(); };
    MovieCaptureVideoConfigButton.Click += [this](forms::Control&) { MovieCaptureVideoConfigButton_Click(); };
    MovieCaptureSoundConfigButton.Click += [this](forms::Control&) { MovieCaptureSoundConfigButton_Click(); };
    MovieCapturePathButton.Click += [this](forms::Control&) { MovieCapturePathButton_Click(); };
    // The still-image settings go when the dialog is ended under them.
    dialog_.VisibleChanged += [this] {
        if (!dialog_.Visible() && ScreenCaptureOptCfg) ScreenCaptureOptCfg->Hide();
    };
}

void EnvConfigMiscPage::BindValues(HostLink& link) {
    auto number = [](forms::TextBox& box) {
        return std::pair{[&box] { return std::optional<int32_t>(SizeOf(box)); },
                         [&box](int32_t value) { box.Text(std::to_string(value)); }};
    };
    auto hotkey = [this, &link](const SettingRow& row, HotkeyButton& box) {
        Bind(Bind::Value(
            row, link, [&box] { return std::optional<int32_t>(static_cast<int32_t>(box.Hotkey())); },
            [&box](int32_t key) { box.Hotkey(static_cast<uint32_t>(key)); }, 0, Bind::Announce::OnClose));
    };
    SSConfigForm& still = *ScreenCaptureOptCfg;

    Bind(Bind::Check(Setting::QuickSave, link, EnableQuickSaveCheckBox));
    hotkey(Setting::ScreenCaptureKeyCode, ScreenCaptureHotkey);
    Bind(Bind::Value(
        Setting::ScreenCaptureFileType, link, [&still] { return std::optional<int32_t>(still.GrpType()); },
        [&still](int32_t type) { still.GrpType(static_cast<KAPLIB_UI_GRP_TYPE>(type)); }));
    Bind(Bind::Value(
        Setting::ScreenCapturePngOption, link, [&still] { return std::optional<int32_t>(still.PngCompLevel()); },
        [&still](int32_t level) { still.PngCompLevel(level); }));
    Bind(Bind::Value(
        Setting::ScreenCaptureJpegOption, link, [&still] { return std::optional<int32_t>(still.JpegQuality()); },
        [&still](int32_t quality) { still.JpegQuality(quality); }));
    BindPath(Setting::ScreenCapturePath, link, ScreenCapturePathTextBox, kScreenFolder);
    Bind(Bind::Check(Setting::MovieCaptureResize, link, MovieCaptureResizeCheckBox));
    const auto [width, showWidth] = number(MovieCaptureResizeWidthTextBox);
    Bind(Bind::Value(Setting::MovieCaptureWidth, link, width, showWidth));
    const auto [height, showHeight] = number(MovieCaptureResizeHeightTextBox);
    Bind(Bind::Value(Setting::MovieCaptureHeight, link, height, showHeight));
    hotkey(Setting::MovieCaptureKeyCode, MovieCaptureHotkey);
    BindPath(Setting::MovieCapturePath, link, MovieCapturePathTextBox, kMovieFolder);
}

void EnvConfigMiscPage::BindPath(const SettingRow& row, HostLink& link, forms::TextBox& box, const char* folder) {
    SettingBinding path = Bind::Text(
        row, link, [&box] { return std::optional<std::string>(box.Text()); },
        [](const std::optional<std::string>& recorded, const std::string& shown) {
            return PathDiffers(recorded, shown);
        });
    path.Load = [&row, &box](const EnvConfig& config) { box.Text(row.GetText(config).value_or("")); };
    path.Reset = [this, &box, folder] { box.Text(DefaultCapturePath(folder)); };
    Bind(std::move(path));
}

void EnvConfigMiscPage::InitShown(const EnvConfig& config) {
    if (!config.HideQuickSave()) return;
    for (forms::Control* control :
         std::initializer_list<forms::Control*>{&QuickSaveGroup, &EnableQuickSaveCheckBox, &ResetQuickSaveButton})
        control->Enabled(false);
}

// Runs after the click has toggled the box; only turning it on asks.
void EnvConfigMiscPage::EnableQuickSaveCheckBox_Click() {
    // The box already shows its new state, so unchecked means the user has just turned quick save
    // off.
    if (!EnableQuickSaveCheckBox.Checked()) return;
    // Alive() is tested before the record is touched. Without a live link the plain warning is
    // used.
    const bool midi = Link().Alive() && Link().Record().SoundSourceMidiDeviceNameList().has_value();
    const forms::DialogResult answer =
        forms::MessageBox::Show(midi ? kQuickSaveMidiWarning : kQuickSaveWarning, kConfirmCaption,
                                forms::MessageBoxButtons::YesNo, forms::MessageBoxIcon::Warning);
    // Any answer but Yes takes the tick back. This can ask no second question, since the handler
    // returns at once for an unchecked box.
    if (answer != forms::DialogResult::Yes) EnableQuickSaveCheckBox.Checked(false);
}

// Erases at once: neither Apply nor Cancel has a say.
void EnvConfigMiscPage::ResetQuickSaveButton_Click() {
    if (forms::MessageBox::Show(kQuickSaveClearQuestion, kConfirmCaption, forms::MessageBoxButtons::YesNo,
                                forms::MessageBoxIcon::Warning) == forms::DialogResult::Yes)
        Link().Announce(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE_CLEAR, 0);
}

// The dialog is passed as owner. Choices stay in the form and reach the record only through the
// rows.
void EnvConfigMiscPage::ScreenCaptureConfigButton_Click() { ScreenCaptureOptCfg->ShowDialog(&dialog_); }

void EnvConfigMiscPage::ScreenCapturePathButton_Click() { ChooseFolder(ScreenCapturePathTextBox); }

void EnvConfigMiscPage::MovieCapturePathButton_Click() { ChooseFolder(MovieCapturePathTextBox); }

// Serves both path boxes. The chosen folder is only written to the box; the path row stores it
// later.
void EnvConfigMiscPage::ChooseFolder(forms::TextBox& box) {
    forms::FolderBrowserDialog chooser;
    chooser.Description(kFolderDescription);
    chooser.ShowNewFolderButton(false);
    // An empty box starts in the host program's folder.
    chooser.SelectedPath(box.Text().empty() ? win32::ExecutableFolder() : box.Text());
    // The answer arrives through a callback, which may find the page gone. The observer is
    // captured by value and asked first, because dialog_ and box may be reached only while the
    // page lives; a hidden dialog also ignores the answer.
    chooser.Show(&dialog_, [this, dialog = life_.Observe(), &box](const std::string& path) {
        if (dialog.Alive() && dialog_.Visible()) box.Text(path);
    });
}

// The host shows its own movie options over the dialog.
void EnvConfigMiscPage::MovieCaptureVideoConfigButton_Click() {
    // Sends the dialog's window handle, packed into an integer. No result is read back and no row
    // covers these options, so they stay outside the page's pending values.
    Link().Send(KAPLIB_UI_EVENT_MOVIE_VIDEO_CONFIG, static_cast<intptr_t>(dialog_.Handle()));
}

void EnvConfigMiscPage::MovieCaptureSoundConfigButton_Click() {
    // Works like the video button, with its own event code.
    Link().Send(KAPLIB_UI_EVENT_MOVIE_SOUND_CONFIG, static_cast<intptr_t>(dialog_.Handle()));
}

void EnvConfigMiscPage::ResetMiscButton_Click() { ResetBound(); }

// Built as the host's narrow text in the shell's buffer. A path that does
// not fit is no path at all, as when there is no documents folder: a cut one
// would name another folder.
std::string EnvConfigMiscPage::DefaultCapturePath(const char* folder) const {
    // Without a documents folder there is no base to build on, and the caller gets an empty
    // string.
    const std::optional<std::string> documents = win32::DocumentsFolder();
    if (!documents) return {};
    // With documents in C:\Docs and the title ABC, the separator is added first, giving
    // C:\Docs\KAP/SCREEN/ABC, 22 bytes in all. Every part is encoded before joining, so the length
    // tested below is in bytes.
    std::string path = win32::EncodeAnsi(win32::PathAddSeparator(*documents)) + folder;
    // Both the link and the title may be missing; the path then ends with the folder's slash.
    if (Link().Alive() && Link().Record().Title()) path += win32::EncodeAnsi(*Link().Record().Title());
    // The terminating NUL needs one place, so 259 bytes still fit and 260 do not. A Japanese
    // character usually takes two bytes in code page 932, so far fewer characters may reach the
    // limit.
    if (path.size() >= kMaxPath) return {};
    // Decoding the encoded text makes the box show the path as the host will see it, with any
    // replaced characters visible.
    return win32::DecodeAnsi(path.c_str());
}

// Print Screen reaches the program only as the host's report: it goes to the
// hotkey box that has the keyboard focus, which it has only while the dialog
// is the active window.
void EnvConfigMiscPage::PressPrintScreenKey() {
    // Both conditions are checked for each box separately. If neither box has the focus, the key
    // press is dropped.
    if (dialog_.Active() && ScreenCaptureHotkey.Focused()) ScreenCaptureHotkey.PressPrintScreenKey();
    if (dialog_.Active() && MovieCaptureHotkey.Focused()) MovieCaptureHotkey.PressPrintScreenKey();
}
