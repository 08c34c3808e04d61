#include "settings/EnvConfig.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "SettingRows.h"
#include "win32/Cp932.h"

namespace {

// Index of the comment within SaveFileRow; SFManagerForm.cpp has its own constant of the same
// value, and the two must change together.
constexpr size_t kCommentColumn = 4;
constexpr uint32_t kPngLevelMax = 9;
constexpr uint32_t kJpegQualityMax = 100;
// Marks that no save file is selected. It is set when the list is cleared; a new record starts
// with 0 instead.
constexpr uint32_t kNoSaveSelected = 0xFFFFFFFF;

// The host interface carries these values as 32 bits; whatever a wider
// unsigned long holds above them means nothing.
uint32_t To32(unsigned long value) { return static_cast<uint32_t>(value); }

bool IsEmptyText(const char* text) { return text == nullptr || text[0] == '\0'; }

// The element at index, or null outside the array: setters then ignore the
// call and getters read zero.
template <typename Array>
auto Slot(Array& items, long long index) -> decltype(&items[0]) {
    // The index is widened to a signed 64-bit type, so a negative one is caught here before the
    // cast to size_t could turn it into a huge position. For the ten Tenkey entries, 0 to 9 pass
    // while -1 and 10 give null.
    if (index < 0 || index >= static_cast<long long>(std::size(items))) return nullptr;
    return &items[static_cast<size_t>(index)];
}

// The cell of a controller button in a controller-by-button table, or null
// when either index is out of range.
template <typename Table>
auto PadCell(Table& table, int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) -> decltype(&table[0][0]) {
    // The row is looked up first and the button only within a row that exists. In the 4 by 12
    // tables, controller 3 with button 11 is the last valid cell and controller 4 gives null.
    auto* buttons = Slot(table, JoypadNum);
    return buttons != nullptr ? Slot(*buttons, ButtonNum) : nullptr;
}

// A host list replaces the old one whole, up to its first null or empty
// entry; a list without a first entry is no list and changes nothing.
void ReplaceList(std::optional<EnvConfig::TextList>& list, const char** texts) {
    if (texts == nullptr || IsEmptyText(texts[0])) return;
    // Reached only when there is a first entry, so a list that has a value is never empty.
    list.emplace();
    // The array must end with a null or empty text, as no length is passed. For "A", "B", null the
    // list gets two entries; for "A", "", "C" it gets only "A".
    for (; !IsEmptyText(*texts); ++texts) list->push_back(win32::DecodeAnsi(*texts));
}

// Names and folders are never cleared by the host: a null or empty text
// keeps what is there.
void StoreNonEmpty(std::optional<std::string>& text, const char* value) {
    if (!IsEmptyText(value)) text = win32::DecodeAnsi(value);
}

}  // namespace

// The member initialisers in the class run first and supply the zeros; Init then sets the values
// that differ.
EnvConfig::EnvConfig() { Init(); }

void EnvConfig::Init() {
    for (const SettingRow* row : Setting::All())
        if (row->Default) row->Set(*this, 0, *row->Default);
    // The host's two switches that hide a part of the dialog.
    Sound.Source.DisableBeep = false;
    Misc.HideQuickSave = false;
}

std::optional<int32_t> EnvConfig::SaveFileNumber(const SaveFileRow& Row) {
    // The first text may be absent, and reading an optional without a value is undefined, so it is
    // tested before the parse.
    if (!Row[0]) return std::nullopt;
    return SaveFileNumber(*Row[0]);
}

std::optional<int32_t> EnvConfig::SaveFileNumber(std::string_view Text) {
    const char* end = Text.data() + Text.size();
    int32_t number = 0;
    // from_chars ignores the locale and skips neither blanks nor a plus sign, so " 5" and "+5"
    // fail. Leading zeros are accepted: "007" gives 7.
    const auto [stop, error] = std::from_chars(Text.data(), end, number);
    // Both tests are needed: the error covers empty text and values beyond int32, such as
    // 2147483648, while the end check rejects "12a", where parsing stops after 12 without an
    // error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

void EnvConfig::Title(const char* Title) {
    // Unlike the names and folders stored through StoreNonEmpty, an empty title is accepted and
    // replaces the old one; only null is ignored.
    if (Title != nullptr) Window.Title = win32::DecodeAnsi(Title);
}
const std::optional<std::string>& EnvConfig::Title() const { return Window.Title; }

void EnvConfig::BackgroundRun(bool Enable) { _System.BackgroundRun = Enable; }
bool EnvConfig::BackgroundRun() const { return _System.BackgroundRun; }
void EnvConfig::ResetFDSelect(bool Enable) { _System.ResetFDSelect = Enable; }
bool EnvConfig::ResetFDSelect() const { return _System.ResetFDSelect; }

void EnvConfig::FullScreenModeList(const char** FullScreenModeList) {
    ReplaceList(Graphics.FullScreenModeList, FullScreenModeList);
}
const std::optional<EnvConfig::TextList>& EnvConfig::FullScreenModeList() const {
    return Graphics.FullScreenModeList;
}
// Stored as given, without comparing it with the mode list, which may be set later or not at all.
void EnvConfig::FullScreenMode(int Mode) { Graphics.FullScreenMode = Mode; }
int EnvConfig::FullScreenMode() const { return Graphics.FullScreenMode; }
void EnvConfig::DirectDrawSystemMemory(bool Enable) { Graphics.UseDirectDrawSystemMemory = Enable; }
bool EnvConfig::DirectDrawSystemMemory() const { return Graphics.UseDirectDrawSystemMemory; }

void EnvConfig::SoundQuality(KAPLIB_UI_SOUND_QUALITY_VALUE Quality) {
    // A value outside the four named ones is dropped and the previous quality stays, so the getter
    // returns a named value.
    switch (Quality) {
    case KAPLIB_UI_SOUND_QUALITY_NONE:
    case KAPLIB_UI_SOUND_QUALITY_LOW:
    case KAPLIB_UI_SOUND_QUALITY_MIDDLE:
    case KAPLIB_UI_SOUND_QUALITY_HIGH:
        Sound.Quality = Quality;
        break;
    default:
        break;
    }
}
KAPLIB_UI_SOUND_QUALITY_VALUE EnvConfig::SoundQuality() const { return Sound.Quality; }
void EnvConfig::SoundVolume(int Volume) { Sound.Volume = Volume; }
int EnvConfig::SoundVolume() const { return Sound.Volume; }
// The flag is stored inverted: passing false makes DisableSoundSourceBeep() return true.
// Sound.Source.Beep is left alone, so the user's own choice survives.
void EnvConfig::SetSoundSourceBeep(bool Enable) { Sound.Source.DisableBeep = !Enable; }
bool EnvConfig::DisableSoundSourceBeep() const { return Sound.Source.DisableBeep; }
void EnvConfig::SoundSourceBeep(bool Enable) { Sound.Source.Beep = Enable; }
bool EnvConfig::SoundSourceBeep() const { return Sound.Source.Beep; }
void EnvConfig::SoundSourceFM(bool Enable) { Sound.Source.FM = Enable; }
bool EnvConfig::SoundSourceFM() const { return Sound.Source.FM; }
void EnvConfig::SoundSourceMidi(bool Enable) { Sound.Source.Midi = Enable; }
bool EnvConfig::SoundSourceMidi() const { return Sound.Source.Midi; }
void EnvConfig::SoundSourceMidiDeviceNameList(const char** DeviceNameList) {
    ReplaceList(Sound.Source.MidiDeviceNameList, DeviceNameList);
}
const std::optional<EnvConfig::TextList>& EnvConfig::SoundSourceMidiDeviceNameList() const {
    return Sound.Source.MidiDeviceNameList;
}
void EnvConfig::SoundSourceMidiDeviceName(const char* DeviceName) {
    StoreNonEmpty(Sound.Source.MidiDeviceName, DeviceName);
}
const std::optional<std::string>& EnvConfig::SoundSourceMidiDeviceName() const {
    return Sound.Source.MidiDeviceName;
}
void EnvConfig::SoundFddSeek(bool Enable) { Sound.FddSeek = Enable; }
bool EnvConfig::SoundFddSeek() const { return Sound.FddSeek; }

void EnvConfig::Tenkey(int KeyNum, unsigned long KeyCode) {
    if (auto* key = Slot(_Tenkey, KeyNum)) *key = To32(KeyCode);
}
unsigned long EnvConfig::Tenkey(int KeyNum) const {
    const auto* key = Slot(_Tenkey, KeyNum);
    // Zero is also the initial value of a key, so a caller cannot tell a bad index from a key that
    // was never set.
    return key != nullptr ? *key : 0;
}

// One routine serves four public setters: Pad chooses between keyboard and joypad, and the member
// pointer chooses between Option1 and Option2. The getter below works the same way.
void EnvConfig::Option(_PadAssignments& Pad, uint32_t _Assign::*Option, int JoypadNum,
                       KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long Value) {
    if (auto* cell = PadCell(Pad.Assign, JoypadNum, ButtonNum)) cell->*Option = To32(Value);
}
unsigned long EnvConfig::Option(const _PadAssignments& Pad, uint32_t _Assign::*Option, int JoypadNum,
                                KAPLIB_UI_JOYPAD_BUTTON ButtonNum) {
    const auto* cell = PadCell(Pad.Assign, JoypadNum, ButtonNum);
    return cell != nullptr ? cell->*Option : 0;
}
void EnvConfig::Succ(_PadAssignments& Pad, int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, bool Enable) {
    if (auto* cell = PadCell(Pad.Succ, JoypadNum, ButtonNum)) *cell = Enable;
}
bool EnvConfig::Succ(const _PadAssignments& Pad, int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) {
    const auto* cell = PadCell(Pad.Succ, JoypadNum, ButtonNum);
    // Out of range reads as false, the same as a button whose flag is off.
    return cell != nullptr && *cell;
}

void EnvConfig::KeyboardAssignOption1(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long AssignOpt1) {
    Option(_Keyboard, &_Assign::Option1, JoypadNum, ButtonNum, AssignOpt1);
}
unsigned long EnvConfig::KeyboardAssignOption1(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const {
    return Option(_Keyboard, &_Assign::Option1, JoypadNum, ButtonNum);
}
void EnvConfig::KeyboardAssignOption2(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long AssignOpt2) {
    Option(_Keyboard, &_Assign::Option2, JoypadNum, ButtonNum, AssignOpt2);
}
unsigned long EnvConfig::KeyboardAssignOption2(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const {
    return Option(_Keyboard, &_Assign::Option2, JoypadNum, ButtonNum);
}
void EnvConfig::KeyboardSucc(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, bool Enable) {
    Succ(_Keyboard, JoypadNum, ButtonNum, Enable);
}
bool EnvConfig::KeyboardSucc(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const {
    return Succ(_Keyboard, JoypadNum, ButtonNum);
}

void EnvConfig::Joypad(bool Enable) { _Joypad.Enable = Enable; }
bool EnvConfig::Joypad() const { return _Joypad.Enable; }
// Stored unchecked, and it does not resize anything: the assignment tables stay at 4 controllers
// by 12 buttons whatever is set here.
void EnvConfig::JoypadNum(int Num) { _Joypad.Num = Num; }
int EnvConfig::JoypadNum() const { return _Joypad.Num; }
void EnvConfig::JoypadButtons(int Buttons) { _Joypad.Buttons = Buttons; }
int EnvConfig::JoypadButtons() const { return _Joypad.Buttons; }
void EnvConfig::JoypadAssignOption1(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long AssignOpt1) {
    // _Joypad is passed as its _PadAssignments base, so the shared routine reaches the tables but
    // not Enable, Num or Buttons.
    Option(_Joypad, &_Assign::Option1, JoypadNum, ButtonNum, AssignOpt1);
}
unsigned long EnvConfig::JoypadAssignOption1(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const {
    return Option(_Joypad, &_Assign::Option1, JoypadNum, ButtonNum);
}
void EnvConfig::JoypadAssignOption2(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long AssignOpt2) {
    Option(_Joypad, &_Assign::Option2, JoypadNum, ButtonNum, AssignOpt2);
}
unsigned long EnvConfig::JoypadAssignOption2(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const {
    return Option(_Joypad, &_Assign::Option2, JoypadNum, ButtonNum);
}
void EnvConfig::JoypadSucc(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, bool Enable) {
    Succ(_Joypad, JoypadNum, ButtonNum, Enable);
}
bool EnvConfig::JoypadSucc(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const {
    return Succ(_Joypad, JoypadNum, ButtonNum);
}

void EnvConfig::HideQuickSave(bool Enable) { Misc.HideQuickSave = Enable; }
bool EnvConfig::HideQuickSave() const { return Misc.HideQuickSave; }
void EnvConfig::QuickSave(bool Enable) { Misc.QuickSave = Enable; }
bool EnvConfig::QuickSave() const { return Misc.QuickSave; }

void EnvConfig::ScreenCaptureKeyCode(unsigned long KeyCode) { Misc.ScreenCapture.ShortCut = To32(KeyCode); }
unsigned long EnvConfig::ScreenCaptureKeyCode() const { return Misc.ScreenCapture.ShortCut; }
void EnvConfig::ScreenCaptureFileType(KAPLIB_UI_GRP_TYPE FileType) {
    Misc.ScreenCapture.File.Type = static_cast<int32_t>(FileType);
}
KAPLIB_UI_GRP_TYPE EnvConfig::ScreenCaptureFileType() const {
    return static_cast<KAPLIB_UI_GRP_TYPE>(Misc.ScreenCapture.File.Type);
}
void EnvConfig::ScreenCapturePngOption(unsigned long Option) {
    // Cut to 32 bits first, then capped: 12 becomes 9. Where unsigned long has 64 bits,
    // 0x100000005 becomes 5 and not 9, since the upper half is dropped before the comparison.
    Misc.ScreenCapture.File.PngOption = std::min(To32(Option), kPngLevelMax);
}
unsigned long EnvConfig::ScreenCapturePngOption() const { return Misc.ScreenCapture.File.PngOption; }
void EnvConfig::ScreenCaptureJpegOption(unsigned long Option) {
    // Only the top needs a limit because the value is unsigned: 150 becomes 100, and 0 stays 0.
    Misc.ScreenCapture.File.JpegOption = std::min(To32(Option), kJpegQualityMax);
}
unsigned long EnvConfig::ScreenCaptureJpegOption() const { return Misc.ScreenCapture.File.JpegOption; }
void EnvConfig::ScreenCapturePath(const char* Path) { StoreNonEmpty(Misc.ScreenCapture.Path, Path); }
const std::optional<std::string>& EnvConfig::ScreenCapturePath() const { return Misc.ScreenCapture.Path; }

void EnvConfig::MovieCaptureResize(bool Enable) { Misc.MovieCapture.Resize = Enable; }
bool EnvConfig::MovieCaptureResize() const { return Misc.MovieCapture.Resize; }
void EnvConfig::MovieCaptureWidth(int Width) { Misc.MovieCapture.Width = Width; }
int EnvConfig::MovieCaptureWidth() const { return Misc.MovieCapture.Width; }
void EnvConfig::MovieCaptureHeight(int Height) { Misc.MovieCapture.Height = Height; }
int EnvConfig::MovieCaptureHeight() const { return Misc.MovieCapture.Height; }
void EnvConfig::MovieCaptureKeyCode(unsigned long KeyCode) { Misc.MovieCapture.ShortCut = To32(KeyCode); }
unsigned long EnvConfig::MovieCaptureKeyCode() const { return Misc.MovieCapture.ShortCut; }
void EnvConfig::MovieCapturePath(const char* Path) { StoreNonEmpty(Misc.MovieCapture.Path, Path); }
const std::optional<std::string>& EnvConfig::MovieCapturePath() const { return Misc.MovieCapture.Path; }

// The reference leads to the live vector, so adding or clearing rows can invalidate row pointers
// and iterators obtained through it.
EnvConfig::SaveFileList& EnvConfig::SaveFileManagerList() { return SaveFileManager.FileList; }
void EnvConfig::SelectSaveFile(unsigned long Num) { SaveFileManager.Select = To32(Num); }
unsigned long EnvConfig::SelectSaveFile() const { return SaveFileManager.Select; }

// Drops the selection along with the rows, so when a list is rebuilt SelectSaveFile has to be
// called after this, not before.
void EnvConfig::ClearSaveFileManagerList() {
    SaveFileManager.FileList.clear();
    SaveFileManager.Select = kNoSaveSelected;
}

// Appends one row at the end without sorting it, checking for a duplicate number or testing that
// the first text is a number. An empty first text adds no row.
void EnvConfig::AddSaveFileManagerList(const char** Inf) {
    if (Inf == nullptr || IsEmptyText(Inf[0])) return;
    SaveFileRow row;
    // Reads at most five entries; a shorter array must end with null. For "3", "A", null the row
    // gets number and creator, and the other three stay absent. An empty text after the first is
    // stored as empty, not absent.
    for (size_t column = 0; column < row.size() && Inf[column] != nullptr; ++column)
        row[column] = win32::DecodeAnsi(Inf[column]);
    SaveFileManager.FileList.push_back(std::move(row));
}

// Null changes nothing, but an empty comment is stored and so clears the old one.
void EnvConfig::SaveFileComment(unsigned long Num, const char* Comment) {
    if (Comment == nullptr) return;
    auto& rows = SaveFileManager.FileList;
    // Takes the first row that matches, so a later row with the same number keeps its comment.
    const auto row = std::find_if(rows.begin(), rows.end(), [wanted = To32(Num)](const SaveFileRow& candidate) {
        const auto number = SaveFileNumber(candidate);
        // A row without a number matches nothing, not even 0, although FileListCmp orders it as 0.
        // The cast lets a negative number match its 32-bit pattern: -5 is found as 4294967291.
        return number && static_cast<uint32_t>(*number) == wanted;
    });
    // When no row has the number, the call ends without a change and without telling the caller.
    if (row != rows.end()) (*row)[kCommentColumn] = win32::DecodeAnsi(Comment);
}
