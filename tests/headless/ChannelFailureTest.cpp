/*
 * Runs tables of calls through KAPUI_GetConfig and KAPUI_SetConfig and compares a snapshot of the
 * library taken before each call with one taken after it. Observe prints record, window and getter
 * results into a map, Changed diffs two such maps, and Perform makes one call and checks a
 * sentinel buffer for writes. Enter must come first: it puts the library into the state the rows
 * need, filled by Prepare. Rows of one state then run in sequence without a reset, so each starts
 * from what the one before left. ValidCalls serves twice, as calls that must succeed and as calls
 * that must fail in the other states.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LibraryTest.h"
#include "kapmsg.h"

// The failures of the settings and window channels, walked as one table:
// each call must fail, write nothing and leave every observable state as it
// was. A second table holds the values out of range inside a valid item,
// which succeed and change nothing (or exactly what their row names).

namespace {

// ---------------------------------------------------------------------------
// Observable state, as a map from a name to its printed value, so that a
// difference names what changed.

using Observed = std::map<std::string, std::string>;
using Codes = std::initializer_list<int>;

// The general case prints whatever a stream accepts, so a bool reads 0 or 1. A plain std::string
// also lands here and stays unquoted, since the optional overload would need a conversion.
template <class V>
std::string Str(const V& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Quotes keep an empty text apart from an absent one, so a change from "no value" to "empty value"
// is seen as a difference.
std::string Str(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "<absent>"; }

// An absent list reads <absent> and an empty one {}. Each entry is quoted and followed by a comma,
// so {"A","B",} cannot be confused with the single entry "A,B".
std::string Str(const std::optional<std::vector<std::string>>& list) {
    if (!list) return "<absent>";
    std::string out = "{";
    for (const std::string& entry : *list) out += "\"" + entry + "\",";
    return out + "}";
}

// Wrapped by hand into the optional form so that both kinds of list print alike.
std::string Str(const std::vector<std::string>& list) { return Str(std::optional<std::vector<std::string>>(list)); }

std::string Str(forms::Size size) { return Str(size.Width) + "x" + Str(size.Height); }
std::string Str(forms::Point point) { return Str(point.X) + "," + Str(point.Y); }

// The misc sub-items whose getter writes one scalar into Arg2.
constexpr int kMiscScalars[] = {KAPLIB_UI_MISC_QUICKSAVE,           KAPLIB_UI_MISC_SCREENCAPTURE_KEY,
                                KAPLIB_UI_MISC_SCREENCAPTURE_TYPE,  KAPLIB_UI_MISC_SCREENCAPTURE_PNG,
                                KAPLIB_UI_MISC_SCREENCAPTURE_JPEG,  KAPLIB_UI_MISC_MOVIECAPTURE_KEY,
                                KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH,
                                KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT};

// Reads the record through its own accessors and not through the exports, so a change that a
// getter would fail to report still shows. A property added to the record must be added here too,
// or a stray write to it goes unnoticed.
void ObserveRecord(Observed& o, EnvConfig& c) {
    o["config.Title"] = Str(c.Title());
    o["config.BackgroundRun"] = Str(c.BackgroundRun());
    o["config.ResetFDSelect"] = Str(c.ResetFDSelect());
    o["config.FullScreenModeList"] = Str(c.FullScreenModeList());
    o["config.FullScreenMode"] = Str(c.FullScreenMode());
    o["config.DirectDrawSystemMemory"] = Str(c.DirectDrawSystemMemory());
    o["config.SoundQuality"] = Str(c.SoundQuality());
    o["config.SoundVolume"] = Str(c.SoundVolume());
    o["config.DisableSoundSourceBeep"] = Str(c.DisableSoundSourceBeep());
    o["config.SoundSourceBeep"] = Str(c.SoundSourceBeep());
    o["config.SoundSourceFM"] = Str(c.SoundSourceFM());
    o["config.SoundSourceMidi"] = Str(c.SoundSourceMidi());
    o["config.SoundSourceMidiDeviceNameList"] = Str(c.SoundSourceMidiDeviceNameList());
    o["config.SoundSourceMidiDeviceName"] = Str(c.SoundSourceMidiDeviceName());
    o["config.SoundFddSeek"] = Str(c.SoundFddSeek());
    // Keys 0 to 9 are the ones Prepare fills; -1 and 10 are read as well so that a change in what
    // the accessor answers just past either end is noticed.
    for (int key = -1; key <= 10; ++key) o["config.Tenkey." + Str(key)] = Str(c.Tenkey(key));
    for (int pad = 0; pad < 4; ++pad) {
        for (int button = 0; button < 12; ++button) {
            // Pad and button form the end of the name, as in "config.JoypadSucc.3.11", so a report
            // points at the exact assignment that moved.
            const std::string at = Str(pad) + "." + Str(button);
            o["config.KeyboardAssignOption1." + at] = Str(c.KeyboardAssignOption1(pad, Button(button)));
            o["config.KeyboardAssignOption2." + at] = Str(c.KeyboardAssignOption2(pad, Button(button)));
            o["config.KeyboardSucc." + at] = Str(c.KeyboardSucc(pad, Button(button)));
            o["config.JoypadAssignOption1." + at] = Str(c.JoypadAssignOption1(pad, Button(button)));
            o["config.JoypadAssignOption2." + at] = Str(c.JoypadAssignOption2(pad, Button(button)));
            o["config.JoypadSucc." + at] = Str(c.JoypadSucc(pad, Button(button)));
        }
    }
    o["config.Joypad"] = Str(c.Joypad());
    o["config.JoypadNum"] = Str(c.JoypadNum());
    o["config.JoypadButtons"] = Str(c.JoypadButtons());
    o["config.HideQuickSave"] = Str(c.HideQuickSave());
    o["config.QuickSave"] = Str(c.QuickSave());
    o["config.ScreenCaptureKeyCode"] = Str(c.ScreenCaptureKeyCode());
    o["config.ScreenCaptureFileType"] = Str(c.ScreenCaptureFileType());
    o["config.ScreenCapturePngOption"] = Str(c.ScreenCapturePngOption());
    o["config.ScreenCaptureJpegOption"] = Str(c.ScreenCaptureJpegOption());
    o["config.ScreenCapturePath"] = Str(c.ScreenCapturePath());
    o["config.MovieCaptureResize"] = Str(c.MovieCaptureResize());
    o["config.MovieCaptureWidth"] = Str(c.MovieCaptureWidth());
    o["config.MovieCaptureHeight"] = Str(c.MovieCaptureHeight());
    o["config.MovieCaptureKeyCode"] = Str(c.MovieCaptureKeyCode());
    o["config.MovieCapturePath"] = Str(c.MovieCapturePath());
    // The whole list becomes one text, which makes row order, row boundaries and the number of
    // rows part of the comparison.
    std::string rows;
    for (const auto& row : c.SaveFileManagerList()) {
        rows += "[";
        for (const auto& text : row) rows += Str(text) + ";";
        rows += "]";
    }
    o["config.SaveFileManagerList"] = rows;
    o["config.SelectSaveFile"] = Str(c.SelectSaveFile());
}

// Covers what the user sees as well as the window's internal state, since a failing call could
// disturb one and leave the other alone. The window may already be closed by the user, so this
// only reads from it.
void ObserveWindow(Observed& o, MainForm& w) {
    o["window.Visible"] = Str(w.Visible());
    o["window.Text"] = w.Text();
    o["window.ClientSize"] = Str(w.ClientSize());
    o["window.Location"] = Str(w.Location());
    o["window.BorderStyle"] = Str(static_cast<int>(w.BorderStyle()));
    o["window.TopMost"] = Str(w.TopMost());
    o["window.Active"] = Str(w.Active());
    o["window.MainMenu.Visible"] = Str(w.MainMenu.Visible());
    o["window.MainStatus.Visible"] = Str(w.MainStatus.Visible());
    o["window.DriveTool.Visible"] = Str(w.DriveTool.Visible());
    for (const auto& item : {w.FullScreenMenuItem, w.WindowVGAMenuItem, w.WindowSVGAMenuItem, w.WindowXGAMenuItem,
                             w.FrameAutoMenuItem, w.FrameLowMenuItem, w.FrameMiddleMenuItem, w.FrameHighMenuItem})
        o["mark." + item->Name()] = Str(item->Checked());
    // Count, text, shortcut and enabled flag are taken for each entry, so an entry added, removed,
    // renamed or greyed shows.
    for (const auto& menu : {w.QuickSaveMenuItem, w.QuickLoadMenuItem}) {
        o["menu." + menu->Name() + ".Visible"] = Str(menu->Visible());
        const auto& items = menu->DropDownItems();
        o["menu." + menu->Name() + ".Count"] = Str(items.Count());
        for (size_t i = 0; i < items.Count(); ++i) {
            // The cast is unchecked and relies on these two menus holding nothing but
            // ToolStripMenuItem entries; another kind of item added to them would need a test
            // here.
            const auto& item = static_cast<const forms::ToolStripMenuItem&>(items[i]);
            o["menu." + menu->Name() + "." + Str(i)] =
                item.Text() + "|" + item.ShortcutKeyDisplayText() + "|" + Str(item.Enabled());
        }
    }
    o["menu.MouseMenuItem"] = Str(w.MouseMenuItem->Visible()) + "/" + Str(w.MouseMenuItem->Enabled());
    o["menu.SaveFileManagerMenuItem.Visible"] = Str(w.SaveFileManagerMenuItem->Visible());

    std::string order;
    // Names joined in toolbar order, so two items that trade places are seen even if each keeps
    // its own values.
    for (const auto& item : w.DriveTool.Items().All()) order += item->Name() + ",";
    o["drive.Order"] = order;
    for (int drive = 0; drive < 2; ++drive) {
        const auto& label = drive == 0 ? w.Drive1Label : w.Drive2Label;
        const auto& status = drive == 0 ? w.Drive1Status : w.Drive2Status;
        const auto& list = drive == 0 ? w.Drive1List : w.Drive2List;
        // The names count drives from 1 while the calls count from 0, so "drive.1.Label" belongs
        // to drive argument 0.
        const std::string at = "drive." + Str(drive + 1) + ".";
        o[at + "Label"] = label->Text();
        o[at + "StatusImage"] = Str(status->ImageIndex());
        o[at + "List"] = Str(list->Items());
        o[at + "SelectedIndex"] = Str(list->SelectedIndex());
        o[at + "Enabled"] = Str(list->Enabled());
    }
    // The selection is held twice, in the list control and in the Tool state; observing both shows
    // a call that updates only one of them.
    o["drive.1.Recorded"] = Str(w.Tool.Drive1Select);
    o["drive.2.Recorded"] = Str(w.Tool.Drive2Select);

    // Flag and picture are separate entries because they can move apart: a state of 2 clears the
    // flag and keeps the picture. QuietRows refers to the flag names by their text, so renaming
    // them here breaks those rows.
    o["status.Pause.Flag"] = Str(w.Status.Pause);
    o["status.Caps.Flag"] = Str(w.Status.Caps);
    o["status.Kana.Flag"] = Str(w.Status.Kana);
    o["status.Pause.Image"] = Str(w.PauseStatus->ImageIndex());
    o["status.Caps.Image"] = Str(w.CapsStatus->ImageIndex());
    o["status.Kana.Image"] = Str(w.KanaStatus->ImageIndex());

    o["state.Window.Pause"] = Str(w._Window.Pause);
    o["state.Window.Menu"] = Str(w._Window.Menu);
    o["state.Window.Location"] = Str(w._Window.Location);
    o["state.Window.Size"] = Str(w._Window.Size);
    o["state.MouseCursor.Capture"] = Str(w.MouseCursor.Capture);
    o["state.MouseCursor.Hiding"] = Str(w.MouseCursor.Hiding);
    o["state.Game.Width"] = Str(w.Game.Width);
    o["state.Game.Height"] = Str(w.Game.Height);
    o["state.Game.Ratio"] = Str(w.Game.Ratio);
}

// One scalar getter: its result and the 32-bit value it wrote. With
// selector, the selector or packed button goes in Arg2 and the output in Arg3.
std::string ReadScalar(KAPLIB_UI_CONFIG item, intptr_t sub, std::optional<intptr_t> selector = std::nullopt) {
    // A start value that shows when nothing was written: a getter that fails without writing reads
    // as its result followed by 3735928559.
    uint32_t value = 0xDEADBEEF;
    const KAPLIB_RESULT result =
        selector ? KAPUI_GetConfig(item, P(sub), P(*selector), &value) : Get(item, sub, &value);
    return Str(result) + ":" + Str(value);
}

std::string ReadPath(KAPLIB_UI_MISC sub) {
    // Initialising from a literal fills the rest of the array with zeros, so the buffer can be
    // printed as text even if the call never writes.
    char buffer[1024] = "unwritten";
    // For paths the third argument is the size of the buffer and not an output.
    const KAPLIB_RESULT result = KAPUI_GetConfig(KAPLIB_UI_CONFIG_MISC, P(sub), buffer, P(sizeof buffer));
    return Str(result) + ":" + buffer;
}

// Every getter the channels offer, read through the export.
void ObserveGetters(Observed& o) {
    // A handle is as wide as a pointer, so it gets its own variable here instead of the 32-bit one
    // in ReadScalar.
    uintptr_t handle = 0;
    o["get.window.Handle"] = Str(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, &handle)) + ":" + Str(handle);
    // Starts at -1 in all four places, so that a rectangle left unwritten does not look like one
    // at 0,0 with no size.
    int32_t rect[4] = {-1, -1, -1, -1};
    o["get.window.GameRect"] =
        Str(KAPUI_GetConfig(KAPLIB_UI_CONFIG_WINDOW, P(KAPLIB_UI_WINDOW_GAME_RECT), rect, nullptr)) + ":" +
        Str(rect[0]) + "," + Str(rect[1]) + "," + Str(rect[2]) + "," + Str(rect[3]);
    o["get.menu.FullScreen"] = ReadScalar(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN);
    o["get.menu.Window"] = ReadScalar(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW);
    o["get.menu.Frame"] = ReadScalar(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FRAME);

    o["get.sound.Quality"] = ReadScalar(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY);
    o["get.sound.FddSeek"] = ReadScalar(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK);
    o["get.sound.Volume"] = ReadScalar(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME);
    for (int source : Codes{KAPLIB_UI_SOUND_SOURCE_BEEP, KAPLIB_UI_SOUND_SOURCE_FM, KAPLIB_UI_SOUND_SOURCE_MIDI})
        o["get.sound.Source." + Str(source)] = ReadScalar(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, source);
    // No size goes along with this getter, so the buffer has to be large enough for the longest
    // device name the library may write.
    char name[300] = "unwritten";
    o["get.sound.MidiDevice"] = Str(KAPUI_GetConfig(KAPLIB_UI_CONFIG_SOUND, P(KAPLIB_UI_SOUND_SOURCE),
                                                    P(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE), name)) +
                                ":" + name;

    for (int key = -1; key <= 10; ++key)
        o["get.tenkey." + Str(key)] = ReadScalar(KAPLIB_UI_CONFIG_TENKEY, key);
    // Runs one past the last pad and the last button, so the answers for pad 4 and button 12 are
    // compared along with those of the valid pairs.
    for (int pad = 0; pad <= 4; ++pad) {
        for (int button = 0; button <= 12; ++button) {
            // The pad goes in the high 16 bits and the button in the low 16: pad 1 with button 3
            // is 65536 + 3 = 65539.
            const intptr_t packed = (pad << 16) | button;
            const std::string at = Str(pad) + "." + Str(button);
            o["get.keyboard.Option1." + at] =
                ReadScalar(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed);
            o["get.keyboard.Option2." + at] =
                ReadScalar(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, packed);
            o["get.keyboard.Succ." + at] = ReadScalar(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, packed);
            o["get.joypad.Option1." + at] =
                ReadScalar(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, packed);
            o["get.joypad.Option2." + at] =
                ReadScalar(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, packed);
            o["get.joypad.Succ." + at] = ReadScalar(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, packed);
        }
    }
    o["get.joypad.Enable"] = ReadScalar(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE);
    o["get.joypad.Num"] = ReadScalar(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM);
    o["get.joypad.Buttons"] = ReadScalar(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_BUTTONS);

    for (int sub : kMiscScalars)
        o["get.misc." + Str(sub)] = ReadScalar(KAPLIB_UI_CONFIG_MISC, sub);
    o["get.misc.ScreenCapturePath"] = ReadPath(KAPLIB_UI_MISC_SCREENCAPTURE_PATH);
    o["get.misc.MovieCapturePath"] = ReadPath(KAPLIB_UI_MISC_MOVIECAPTURE_PATH);

    o["get.system.BackgroundRun"] = ReadScalar(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN);
    o["get.system.ResetFDSelect"] = ReadScalar(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT);
    o["get.graphics.FullScreenMode"] = ReadScalar(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE);
    o["get.graphics.DirectDrawSystemMemory"] =
        ReadScalar(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY);
}

// What the host can see: the record, the window (also a window the user
// closed) and every getter while the library is initialised, plus what the
// host was sent and the pointer's show count.
Observed Observe(MainForm* window, const TestHost& host, const headless::HeadlessBackend& backend) {
    Observed o;
    if (UI::Owner().Record() != nullptr) ObserveRecord(o, *UI::Owner().Record());
    if (window != nullptr) ObserveWindow(o, *window);
    // Outside the initialised state the getters only fail, so they would add nothing to compare.
    if (UI::Owner().Initialised()) ObserveGetters(o);
    // Only the number of events is taken: one sent during a call raises it, while what the event
    // held is not compared. This works as long as the list is not cleared between two snapshots.
    o["host.Events"] = Str(host.events.size());
    o["pointer.Count"] = Str(backend.CursorCount());
    return o;
}

// The names whose values differ, each with its two values.
std::set<std::string> Changed(const Observed& before, const Observed& after, std::string* report) {
    std::set<std::string> changed;
    auto note = [&](const std::string& key, const std::string& was, const std::string& now) {
        changed.insert(key);
        *report += "\n  " + key + ": " + was + " -> " + now;
    };
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end())
            note(key, value, "<gone>");
        else if (it->second != value)
            note(key, value, it->second);
    }
    for (const auto& [key, value] : after)
        if (before.find(key) == before.end()) note(key, "<none>", value);
    return changed;
}

// ---------------------------------------------------------------------------
// The calls.

// An argument replaced by a sentinel-filled buffer, which a failing call
// must leave as it is.
constexpr intptr_t kOut = INTPTR_MIN;

// Arguments are kept as integers so that numbers, pointers and the kOut marker fit one table. A
// pointer stored here has to outlive the table, which is why the rows use string literals and
// static data.
struct Call {
    std::string Name;
    bool Setter;
    // An int and not the enum type, because the table also holds item codes outside the enum.
    int Item;
    intptr_t Arg1 = 0, Arg2 = 0, Arg3 = 0;
};

// The output defaults to the second argument, where most getters here write. Getters that need a
// selector pass it there and put kOut third.
Call GetCall(std::string name, int item, intptr_t a1, intptr_t a2 = kOut, intptr_t a3 = 0) {
    return {"get " + name, false, item, a1, a2, a3};
}
// Missing arguments are 0 and not kOut: a setter has no output, and the few rows that test one
// against the buffer name kOut themselves.
Call SetCall(std::string name, int item, intptr_t a1, intptr_t a2 = 0, intptr_t a3 = 0) {
    return {"set " + name, true, item, a1, a2, a3};
}

// Has to be larger than anything a successful getter writes, since ValidCalls runs its getters on
// the same buffer; the path rows state a size of 64.
constexpr size_t kSentinelSize = 512;
constexpr unsigned char kSentinel = 0xA5;

struct Outcome {
    KAPLIB_RESULT Result;
    bool OutputUntouched;
};

// Makes the one call a row describes. A row without kOut never hands the buffer over, so for it
// OutputUntouched is true whatever the call does.
Outcome Perform(const Call& call) {
    std::array<unsigned char, kSentinelSize> out;
    out.fill(kSentinel);
    // Each kOut becomes the same buffer, so a row should use the marker for one argument only;
    // other values pass through as they are.
    auto arg = [&](intptr_t value) { return value == kOut ? static_cast<void*>(out.data()) : P(value); };
    const auto item = static_cast<KAPLIB_UI_CONFIG>(call.Item);
    const KAPLIB_RESULT result = call.Setter ? KAPUI_SetConfig(item, arg(call.Arg1), arg(call.Arg2), arg(call.Arg3))
                                             : KAPUI_GetConfig(item, arg(call.Arg1), arg(call.Arg2), arg(call.Arg3));
    bool untouched = true;
    // Checks the full buffer and not just its start, so a write further in, such as a terminator
    // at the end of a stated size, is found as well.
    for (unsigned char byte : out) untouched = untouched && byte == kSentinel;
    return {result, untouched};
}

// Rows keep the address of this value, so it lives at file scope and not inside the function that
// builds the table.
const int64_t kSaveTime = 1700000000;
// Lists end with a null pointer, so this one has two entries, kNoTitles has none, and kEmptyFirst
// starts with an empty text followed by a real one.
const char* const kTwoTitles[] = {"A", "B", nullptr};
const char* const kNoTitles[] = {nullptr};
const char* const kEmptyFirst[] = {"", "X", nullptr};
// The first field, "9", is the number that the "save file set" row in ValidCalls selects
// afterwards.
const char* const kRow[] = {"9", "me", "2024/01/01", "me", "x", nullptr};

// Calls that succeed while the library is initialised; in every other state
// each of them fails.
std::vector<Call> ValidCalls() {
    const int W = KAPLIB_UI_CONFIG_WINDOW, M = KAPLIB_UI_CONFIG_MENU, D = KAPLIB_UI_CONFIG_DRIVE,
              S = KAPLIB_UI_CONFIG_SOUND, K = KAPLIB_UI_CONFIG_KEYBOARD, J = KAPLIB_UI_CONFIG_JOYPAD,
              X = KAPLIB_UI_CONFIG_MISC, Y = KAPLIB_UI_CONFIG_SYSTEM, G = KAPLIB_UI_CONFIG_GRAPHICS,
              F = KAPLIB_UI_CONFIG_SAVEFILEMANAGER;
    // Pad 1 with button 3, that is 65539: both halves are in range and differ from each other and
    // from 0.
    const intptr_t packed = (1 << 16) | 3;
    // In the initialised state the rows run from top to bottom on one library, so later ones build
    // on earlier ones: the MIDI list with A and B is set before device B is chosen, and the save
    // file list is cleared before row 9 is added and selected.
    return {
        GetCall("window handle", W, KAPLIB_UI_WINDOW_HANDLE),
        GetCall("window game rect", W, KAPLIB_UI_WINDOW_GAME_RECT),
        GetCall("menu full screen", M, KAPLIB_UI_MENU_FULLSCREEN),
        GetCall("menu window", M, KAPLIB_UI_MENU_WINDOW),
        GetCall("menu frame", M, KAPLIB_UI_MENU_FRAME),
        GetCall("sound quality", S, KAPLIB_UI_SOUND_QUALITY),
        GetCall("sound fdd seek", S, KAPLIB_UI_SOUND_FDDSEEK),
        GetCall("sound volume", S, KAPLIB_UI_SOUND_VOLUME),
        GetCall("sound beep", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_BEEP, kOut),
        GetCall("sound fm", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_FM, kOut),
        GetCall("sound midi", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI, kOut),
        GetCall("sound midi device", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, kOut),
        GetCall("tenkey 0", KAPLIB_UI_CONFIG_TENKEY, 0),
        GetCall("tenkey 10", KAPLIB_UI_CONFIG_TENKEY, 10),
        GetCall("keyboard option1", K, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed, kOut),
        GetCall("keyboard option2", K, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, packed, kOut),
        GetCall("keyboard succ", K, KAPLIB_UI_KEYBOARD_SUCC, packed, kOut),
        GetCall("joypad enable", J, KAPLIB_UI_JOYPAD_ENABLE),
        GetCall("joypad option1", J, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, packed, kOut),
        GetCall("joypad option2", J, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, packed, kOut),
        GetCall("joypad num", J, KAPLIB_UI_JOYPAD_NUM),
        GetCall("joypad buttons", J, KAPLIB_UI_JOYPAD_BUTTONS),
        GetCall("joypad succ", J, KAPLIB_UI_JOYPAD_SUCC, packed, kOut),
        GetCall("misc quick save", X, KAPLIB_UI_MISC_QUICKSAVE),
        GetCall("misc screen key", X, KAPLIB_UI_MISC_SCREENCAPTURE_KEY),
        GetCall("misc screen type", X, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE),
        GetCall("misc screen png", X, KAPLIB_UI_MISC_SCREENCAPTURE_PNG),
        GetCall("misc screen jpeg", X, KAPLIB_UI_MISC_SCREENCAPTURE_JPEG),
        GetCall("misc screen path", X, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, kOut, 64),
        GetCall("misc movie key", X, KAPLIB_UI_MISC_MOVIECAPTURE_KEY),
        GetCall("misc movie path", X, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, kOut, 64),
        GetCall("misc movie resize", X, KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE),
        GetCall("misc movie width", X, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH),
        GetCall("misc movie height", X, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT),
        GetCall("system background run", Y, KAPLIB_UI_SYSTEM_BACKGROUND_RUN),
        GetCall("system reset fd select", Y, KAPLIB_UI_SYSTEM_RESET_FD_SELECT),
        GetCall("graphics mode", G, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE),
        GetCall("graphics system memory", G, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY),

        SetCall("window hide", W, KAPLIB_UI_WINDOW_HIDE),
        SetCall("window show", W, KAPLIB_UI_WINDOW_SHOW),
        SetCall("window game size", W, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200),
        SetCall("window title", W, KAPLIB_UI_WINDOW_TITLE, T("new")),
        SetCall("menu full screen", M, KAPLIB_UI_MENU_FULLSCREEN),
        SetCall("menu window", M, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_XGA),
        SetCall("menu frame", M, KAPLIB_UI_MENU_FRAME, KAPLIB_UI_MENU_FRAME_TYPE_LOW),
        SetCall("menu quick save", M, KAPLIB_UI_MENU_QUICKSAVE, 0, T(&kSaveTime)),
        SetCall("menu quick load", M, KAPLIB_UI_MENU_QUICKLOAD, 3, 0),
        SetCall("menu mouse", M, KAPLIB_UI_MENU_MOUSE, 0),
        SetCall("drive select", D, KAPLIB_UI_DRIVE_SELECT, 0, 0),
        SetCall("drive list", D, KAPLIB_UI_DRIVE_LIST, 1, T(kTwoTitles)),
        SetCall("drive add", D, KAPLIB_UI_DRIVE_ADD, 1, T("C")),
        SetCall("drive status", D, KAPLIB_UI_DRIVE_STATUS, 0, KAPLIB_UI_DRIVESTATUS_READ),
        SetCall("drive label", D, KAPLIB_UI_DRIVE_LABEL, 0, T("L")),
        SetCall("drive swap", D, KAPLIB_UI_DRIVE_SWAP),
        SetCall("status kana", KAPLIB_UI_CONFIG_STATUS, KAPLIB_UI_STATUS_TYPE_KANA, KAPLIB_UI_STATUS_ACTIVE),
        SetCall("sound quality", S, KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_QUALITY_NONE),
        SetCall("sound fdd seek", S, KAPLIB_UI_SOUND_FDDSEEK, 0),
        SetCall("sound volume", S, KAPLIB_UI_SOUND_VOLUME, 7),
        SetCall("sound beep", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_BEEP, 1),
        SetCall("sound fm", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_FM, 0),
        SetCall("sound midi", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI, 0),
        SetCall("sound midi list", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, T(kTwoTitles)),
        SetCall("sound midi device", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, T("B")),
        SetCall("sound disable beep", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_DISABLE_BEEP),
        SetCall("tenkey", KAPLIB_UI_CONFIG_TENKEY, 2, 0x62),
        SetCall("keyboard option1", K, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed, 0x20),
        SetCall("keyboard option2", K, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, packed, 0x21),
        SetCall("keyboard succ", K, KAPLIB_UI_KEYBOARD_SUCC, packed, 0),
        SetCall("joypad enable", J, KAPLIB_UI_JOYPAD_ENABLE, 0),
        SetCall("joypad option1", J, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, packed, 1),
        SetCall("joypad option2", J, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, packed, 17),
        SetCall("joypad num", J, KAPLIB_UI_JOYPAD_NUM, 2),
        SetCall("joypad buttons", J, KAPLIB_UI_JOYPAD_BUTTONS, 6),
        SetCall("joypad succ", J, KAPLIB_UI_JOYPAD_SUCC, packed, 0),
        SetCall("misc quick save", X, KAPLIB_UI_MISC_QUICKSAVE, 0),
        SetCall("misc screen key", X, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, 0x144),
        SetCall("misc screen type", X, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, KAPLIB_UI_GRP_TYPE_JPEG),
        SetCall("misc screen png", X, KAPLIB_UI_MISC_SCREENCAPTURE_PNG, 1),
        SetCall("misc screen jpeg", X, KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, 2),
        SetCall("misc screen path", X, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, T("/p")),
        SetCall("misc movie key", X, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, 0x245),
        SetCall("misc movie path", X, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, T("/m")),
        SetCall("misc print screen", X, KAPLIB_UI_MISC_PRINTSCREEN),
        SetCall("misc movie resize", X, KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, 0),
        SetCall("misc movie width", X, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, 1),
        SetCall("misc movie height", X, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, 2),
        SetCall("misc hide quick save", X, KAPLIB_UI_MISC_HIDE_QUICKSAVE, 1),
        SetCall("system background run", Y, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 0),
        SetCall("system reset fd select", Y, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, 0),
        SetCall("graphics mode list", G, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, T(kTwoTitles)),
        SetCall("graphics mode", G, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, 0),
        SetCall("graphics system memory", G, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, 0),
        SetCall("save file clear", F, KAPLIB_UI_SAVEFILE_CLEAR_LIST),
        SetCall("save file add", F, KAPLIB_UI_SAVEFILE_ADD_LIST, T(kRow)),
        SetCall("save file set", F, KAPLIB_UI_SAVEFILE_SET, 9),
        SetCall("save file disable", F, KAPLIB_UI_SAVEFILE_DISABLE),
    };
}

// The failures of an initialised library: wrong direction, codes out of
// range, null outputs and buffers, and the three failures of the window
// channel's own.
std::vector<Call> InitialisedFailures() {
    const int W = KAPLIB_UI_CONFIG_WINDOW, M = KAPLIB_UI_CONFIG_MENU, D = KAPLIB_UI_CONFIG_DRIVE,
              ST = KAPLIB_UI_CONFIG_STATUS, S = KAPLIB_UI_CONFIG_SOUND, TK = KAPLIB_UI_CONFIG_TENKEY,
              K = KAPLIB_UI_CONFIG_KEYBOARD, J = KAPLIB_UI_CONFIG_JOYPAD, X = KAPLIB_UI_CONFIG_MISC,
              Y = KAPLIB_UI_CONFIG_SYSTEM, G = KAPLIB_UI_CONFIG_GRAPHICS, F = KAPLIB_UI_CONFIG_SAVEFILEMANAGER;
    // A valid pair, so that the rows below fail because of the sub-item or the null output and not
    // because of the button.
    const intptr_t packed = (1 << 16) | 3;
    std::vector<Call> calls;
    auto add = [&](Call call) { calls.push_back(std::move(call)); };

    // Item codes outside 0 to 11.
    for (int item : Codes{-1, 12, 13, 255, INT_MIN, INT_MAX}) {
        add(GetCall("item " + Str(item), item, 0));
        // The setter gets 1 and 1 where the getter gets an output buffer, so an unknown item is
        // refused in both directions.
        add(SetCall("item " + Str(item), item, 0, 1, 1));
    }
    // Items without a getter, whatever the sub-item.
    for (int sub = -1; sub <= 6; ++sub) add(GetCall("drive " + Str(sub), D, sub));
    for (int type = -1; type <= 3; ++type) add(GetCall("status " + Str(type), ST, type));
    // Runs over the codes of the real sub-items and one past each end, as the direction alone is
    // enough to fail.
    for (int sub = -1; sub <= 9; ++sub) add(GetCall("save file " + Str(sub), F, sub));

    // Window.
    for (int sub :
         Codes{KAPLIB_UI_WINDOW_HIDE, KAPLIB_UI_WINDOW_SHOW, KAPLIB_UI_WINDOW_GAME_SIZE, KAPLIB_UI_WINDOW_TITLE, -1, 6})
        add(GetCall("window " + Str(sub), W, sub));
    add(GetCall("window handle into null", W, KAPLIB_UI_WINDOW_HANDLE, 0));
    add(GetCall("window game rect into null", W, KAPLIB_UI_WINDOW_GAME_RECT, 0));
    // Handle and game rectangle can only be read. kOut is passed to the setter here to prove that
    // it does not fill the buffer as the getter would.
    add(SetCall("window handle", W, KAPLIB_UI_WINDOW_HANDLE, kOut));
    add(SetCall("window game rect", W, KAPLIB_UI_WINDOW_GAME_RECT, kOut));
    add(SetCall("window -1", W, -1, 1, 1));
    add(SetCall("window 6", W, 6, 1, 1));
    // Both sides must be above 0. The -5x-5 row matters because its product is 25: a test of the
    // area alone would let it through.
    add(SetCall("window game size 640x0", W, KAPLIB_UI_WINDOW_GAME_SIZE, 640, 0));
    add(SetCall("window game size 0x400", W, KAPLIB_UI_WINDOW_GAME_SIZE, 0, 400));
    add(SetCall("window game size 0x0", W, KAPLIB_UI_WINDOW_GAME_SIZE, 0, 0));
    add(SetCall("window game size -5x-5", W, KAPLIB_UI_WINDOW_GAME_SIZE, -5, -5));
    add(SetCall("window game size 640x-400", W, KAPLIB_UI_WINDOW_GAME_SIZE, 640, -400));
    // A null title is a failure, unlike null paths, labels and lists, which QuietRows expects to
    // succeed and be ignored.
    add(SetCall("window title null", W, KAPLIB_UI_WINDOW_TITLE, 0));

    // Menu.
    for (int sub : Codes{3, 4, KAPLIB_UI_MENU_QUICKSAVE, KAPLIB_UI_MENU_QUICKLOAD,
                    KAPLIB_UI_MENU_MOUSE, KAPLIB_UI_MENU_PAUSE,
                    KAPLIB_UI_MENU_RESET, KAPLIB_UI_MENU_EXIT, -1, 11})
        add(GetCall("menu " + Str(sub), M, sub));
    for (int sub : Codes{KAPLIB_UI_MENU_FULLSCREEN, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_FRAME})
        add(GetCall("menu " + Str(sub) + " into null", M, sub, 0));
    // Pause, reset and exit have codes in the menu channel but can be neither read nor set. 3, 4,
    // -1 and 11 are refused in the same way.
    for (int sub : Codes{3, 4, KAPLIB_UI_MENU_PAUSE, KAPLIB_UI_MENU_RESET,
                    KAPLIB_UI_MENU_EXIT, -1, 11})
        add(SetCall("menu " + Str(sub), M, sub, 1, 1));
    for (int type : Codes{-1, 3, 4, INT_MAX})
        add(SetCall("menu window type " + Str(type), M, KAPLIB_UI_MENU_WINDOW, type));
    // The frame types go one further than the window types: 3 is refused above as a window type,
    // but here the first refused value past the range is 4.
    for (int type : Codes{-1, 4, 5, INT_MIN})
        add(SetCall("menu frame type " + Str(type), M, KAPLIB_UI_MENU_FRAME, type));

    // Drive: sub-items outside the table.
    add(SetCall("drive -1", D, -1, 0, 0));
    add(SetCall("drive 6", D, 6, 0, 0));

    // Sound.
    add(GetCall("sound -1", S, -1));
    add(GetCall("sound 4", S, 4));
    for (int sub : Codes{KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_FDDSEEK, KAPLIB_UI_SOUND_VOLUME})
        add(GetCall("sound " + Str(sub) + " into null", S, sub, 0));
    // The device list and the switch that disables the beep can be set but not read, so their
    // selectors fail here just like -1 and 6.
    for (int selector : Codes{KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST,
                         KAPLIB_UI_SOUND_SOURCE_DISABLE_BEEP, -1, 6})
        add(GetCall("sound source " + Str(selector), S, KAPLIB_UI_SOUND_SOURCE, selector, kOut));
    // With a selector the output is the third argument, so that is where the null goes; the
    // selector itself is valid.
    for (int selector : Codes{KAPLIB_UI_SOUND_SOURCE_BEEP, KAPLIB_UI_SOUND_SOURCE_FM, KAPLIB_UI_SOUND_SOURCE_MIDI,
                         KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE})
        add(GetCall("sound source " + Str(selector) + " into null", S, KAPLIB_UI_SOUND_SOURCE, selector, 0));
    // The second and third arguments are 1 here, so a missing value cannot be what makes these
    // fail.
    add(SetCall("sound -1", S, -1, 1, 1));
    add(SetCall("sound 4", S, 4, 1, 1));
    add(SetCall("sound source -1", S, KAPLIB_UI_SOUND_SOURCE, -1, 1));
    add(SetCall("sound source 6", S, KAPLIB_UI_SOUND_SOURCE, 6, 1));

    // Ten-key: only a null output fails, for any index.
    for (int key : Codes{0, 9, 10, -1}) add(GetCall("tenkey " + Str(key) + " into null", TK, key, 0));

    // Keyboard and joypad.
    add(GetCall("keyboard -1", K, -1, packed, kOut));
    add(GetCall("keyboard 3", K, 3, packed, kOut));
    for (int sub : Codes{KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, KAPLIB_UI_KEYBOARD_SUCC})
        add(GetCall("keyboard " + Str(sub) + " into null", K, sub, packed, 0));
    add(SetCall("keyboard -1", K, -1, packed, 1));
    add(SetCall("keyboard 3", K, 3, packed, 1));
    // The output is in the second argument here, but in the third for the keyboard rows above.
    // Either way the code is refused before anything is written.
    add(GetCall("joypad -1", J, -1, kOut));
    add(GetCall("joypad 6", J, 6, kOut));
    // These three write through the second argument, the options and succ in the next loop through
    // the third, so the null has to move with them.
    for (int sub : Codes{KAPLIB_UI_JOYPAD_ENABLE, KAPLIB_UI_JOYPAD_NUM, KAPLIB_UI_JOYPAD_BUTTONS})
        add(GetCall("joypad " + Str(sub) + " into null", J, sub, 0));
    for (int sub : Codes{KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, KAPLIB_UI_JOYPAD_SUCC})
        add(GetCall("joypad " + Str(sub) + " into null", J, sub, packed, 0));
    add(SetCall("joypad -1", J, -1, 1, 1));
    add(SetCall("joypad 6", J, 6, 1, 1));

    // Misc.
    for (int sub : Codes{KAPLIB_UI_MISC_QUICKSAVE_CLEAR, KAPLIB_UI_MISC_PRINTSCREEN,
                    KAPLIB_UI_MISC_HIDE_QUICKSAVE, -1, 14})
        add(GetCall("misc " + Str(sub), X, sub));
    for (int sub : kMiscScalars)
        add(GetCall("misc " + Str(sub) + " into null", X, sub, 0));
    for (int sub : Codes{KAPLIB_UI_MISC_SCREENCAPTURE_PATH, KAPLIB_UI_MISC_MOVIECAPTURE_PATH}) {
        // A null buffer fails whatever size is stated, so 64 and 0 each get a row; a size of 0
        // must not turn the call into a success.
        add(GetCall("misc path " + Str(sub) + " into null buffer", X, sub, 0, 64));
        add(GetCall("misc path " + Str(sub) + " into null buffer of size 0", X, sub, 0, 0));
    }
    // Refused by the setter here and by the getter in the loop above, so this sub-item has no
    // working direction.
    add(SetCall("misc quick save clear", X, KAPLIB_UI_MISC_QUICKSAVE_CLEAR, 1));
    add(SetCall("misc -1", X, -1, 1));
    add(SetCall("misc 14", X, 14, 1));

    // System and graphics.
    add(GetCall("system -1", Y, -1));
    add(GetCall("system 2", Y, 2));
    for (int sub : Codes{KAPLIB_UI_SYSTEM_BACKGROUND_RUN, KAPLIB_UI_SYSTEM_RESET_FD_SELECT})
        add(GetCall("system " + Str(sub) + " into null", Y, sub, 0));
    add(SetCall("system -1", Y, -1, 1));
    add(SetCall("system 2", Y, 2, 1));
    // The mode list can only be set; a host reads back the chosen mode, not the list.
    add(GetCall("graphics mode list", G, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST));
    add(GetCall("graphics -1", G, -1));
    add(GetCall("graphics 3", G, 3));
    for (int sub : Codes{KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY})
        add(GetCall("graphics " + Str(sub) + " into null", G, sub, 0));
    add(SetCall("graphics -1", G, -1, 1));
    add(SetCall("graphics 3", G, 3, 1));

    // Save files: the event-only sub-items and codes outside the table.
    for (int sub : Codes{2, 3, 4, 5, 6, -1, 9}) add(SetCall("save file " + Str(sub), F, sub, 1, T("x")));
    return calls;
}

// The states a row can ask for. Two of them lie after a full set-up: AfterTerm has no window left,
// while ClosedByUser has lost its window but keeps the record.
enum class State { Initialised, NeverInitialised, AfterTerm, ClosedByUser };

const char* Name(State state) {
    switch (state) {
    case State::Initialised: return "initialised";
    case State::NeverInitialised: return "not initialised";
    case State::AfterTerm: return "after Term";
    case State::ClosedByUser: return "closed by the user";
    }
    // Reached only by a value outside the enum; it also gives the function a result on each path.
    return "?";
}

struct FailureRow {
    State In;
    Call What;
};

// Rows stay grouped by state because the test enters a state only when it differs from that of the
// row before. Mixed rows would still be correct, but would rebuild the library again and again.
std::vector<FailureRow> FailureRows() {
    std::vector<FailureRow> rows;
    for (Call& call : InitialisedFailures()) rows.push_back({State::Initialised, std::move(call)});
    // In these three states the reason for failing is the state itself, so the calls are the ones
    // known to work when the library is initialised.
    for (State state : {State::NeverInitialised, State::AfterTerm, State::ClosedByUser})
        for (Call& call : ValidCalls()) rows.push_back({state, std::move(call)});
    return rows;
}

// Empties the message queue, so that messages left by one state are not handled in the next. The
// loop ends only because each call takes the message it reports off the queue.
void DrainMessages() {
    KAPMSG msg;
    while (KapPeekMessage(&msg, 1)) {
    }
}

class ChannelFailureTest : public LibraryTest {
protected:
    void TearDown() override {
        // The base class goes first, so that messages its teardown leaves behind are drained too
        // and do not reach the next test.
        LibraryTest::TearDown();
        DrainMessages();
    }

    // A state far from the defaults, so that a call that resets anything
    // shows.
    void Prepare() {
        // The arrays are static, so the addresses handed to the library stay valid after Prepare
        // returns.
        static const char* const modes[] = {"640x480", "800x600", nullptr};
        static const char* const midi[] = {"MIDI A", "MIDI B", nullptr};
        static const char* const titles[] = {"Disk 1", "Disk 2", "Disk 3", nullptr};
        static const char* const row1[] = {"1", "a", "2024/01/01 10:00", "b", "first", nullptr};
        static const char* const row2[] = {"2", "c", "2024/01/02 11:00", "d", "second", nullptr};
        const int64_t time = 86400;
        // A failing ASSERT leaves only this lambda, so Prepare carries on with the next call.
        // Callers have to ask HasFatalFailure afterwards.
        auto ok = [](KAPLIB_RESULT result) { ASSERT_EQ(result, KAPLIB_RESULT_SUCCESS); };

        ok(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW));
        ok(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, T("\x83\x65\x83\x58\x83\x67")));
        Main().WindowSVGAMenuItem->PerformClick();  // the host accepts: ratio 1.25
        ok(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200));
        ok(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FRAME, KAPLIB_UI_MENU_FRAME_TYPE_HIGH));
        ok(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_QUICKSAVE, 3, T(&time)));
        ok(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 1));
        for (int drive = 0; drive < 2; ++drive) {
            ok(Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, drive, T(titles)));
            // Drive 0 gets index 1 and drive 1 gets index 2; with different labels and status
            // values as well, a call that acts on the wrong drive or swaps the two cannot go
            // unseen.
            ok(Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_SELECT, drive, 1 + drive));
            ok(Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LABEL, drive, T(drive == 0 ? "one" : "two")));
            ok(Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_STATUS, drive, 1 + drive));
        }
        ok(Set(KAPLIB_UI_CONFIG_STATUS, KAPLIB_UI_STATUS_TYPE_CAPS, KAPLIB_UI_STATUS_ACTIVE));
        ok(Set(KAPLIB_UI_CONFIG_STATUS, KAPLIB_UI_STATUS_TYPE_PAUSE, KAPLIB_UI_STATUS_ACTIVE));

        ok(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_QUALITY_LOW));
        ok(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 55));
        ok(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 1));
        ok(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_FM, 0));
        ok(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, T(midi)));
        ok(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, T("MIDI B")));
        // Keys 0 to 9 get the codes 96 to 105, all different, so a value that lands on the wrong
        // key shows.
        for (int key = 0; key < 10; ++key) ok(Set(KAPLIB_UI_CONFIG_TENKEY, key, 0x60 + key));
        for (int pad = 0; pad < 4; ++pad) {
            for (int button = 0; button < 12; ++button) {
                const intptr_t packed = (pad << 16) | button;
                // Different for each pair of pad and button, and never 0: pad 1 with button 3
                // gives 256 + 3 + 1 = 260. Option 2 adds 64, here 324, so the two options never
                // hold the same number either.
                const intptr_t value = 0x100 * pad + button + 1;
                ok(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed, value));
                ok(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, packed, value + 0x40));
                // Odd buttons are on for the keyboard and even ones for the joypad, so a call that
                // mixes up the two tables changes something.
                ok(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, packed, button % 2));
                ok(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, packed, pad));
                ok(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, packed, 16 + button));
                ok(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, packed, (button + 1) % 2));
            }
        }
        ok(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, 1));
        ok(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM, 3));
        ok(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_BUTTONS, 8));
        // Screen and movie capture get different keys, paths and numbers in the rows below, so
        // that one being written in place of the other is visible.
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, 0x17B));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, KAPLIB_UI_GRP_TYPE_PNG));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PNG, 6));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, 80));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, T("/home/user/shots")));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, 0x27A));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, T("/home/user/movies")));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, 1));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, 320));
        ok(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, 240));
        ok(Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1));
        ok(Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, 1));
        ok(Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, T(modes)));
        ok(Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, 1));
        ok(Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, 1));
        // Cleared first, so the list holds exactly the two rows added next; the 2 selected
        // afterwards is the first field of the second row.
        ok(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_CLEAR_LIST));
        ok(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, T(row1)));
        ok(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, T(row2)));
        ok(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_SET, 2));
        // The menu click above goes through the host, so events from the set-up are dropped before
        // anything is counted.
        host.events.clear();
    }

    // Leaves the library in the state a row needs; returns the window that
    // stays observable there.
    MainForm* Enter(State state) {
        // Called without asking for the current state, because the previous rows may have left the
        // library in any of the four.
        KAPUI_Term();
        DrainMessages();
        // This state is Term with no Init after it. It differs from AfterTerm in that no window or
        // record was built and filled on the way.
        if (state == State::NeverInitialised) return nullptr;
        EXPECT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
        Prepare();
        // Taken before a close, since the owner returns null afterwards and the closed window
        // could no longer be reached for observing.
        MainForm* window = UI::Owner().Window();
        if (state == State::AfterTerm) {
            KAPUI_Term();
            // The window ends with Term, so the old pointer must not reach Observe.
            window = nullptr;
        } else if (state == State::ClosedByUser) {
            // Closing asks the user for confirmation, so the answer has to be queued before
            // PerformClose runs.
            backend->QueueAnswer(forms::DialogResult::Yes);
            window->PerformClose();
            // These two checks are what makes this state different from AfterTerm: the window is
            // gone from the owner while the record stays and is still compared for each row.
            EXPECT_EQ(UI::Owner().Window(), nullptr);
            EXPECT_NE(UI::Owner().Record(), nullptr);
            DrainMessages();
        }
        // Events sent while entering the state, such as those from closing the window, are not
        // part of what the rows are judged by.
        host.events.clear();
        return window;
    }
};

TEST_F(ChannelFailureTest, EveryFailureRowFailsWritesNothingAndChangesNothing) {
    std::optional<State> current;
    MainForm* window = nullptr;
    for (const FailureRow& row : FailureRows()) {
        // The optional starts empty and an empty one never equals a state, so the first row always
        // enters its state.
        if (current != row.In) {
            current = row.In;
            window = Enter(row.In);
            // Prepare reports its errors as fatal failures but cannot stop this test by itself;
            // without this line the rows would run on a state only half set up.
            if (HasFatalFailure()) return;
        }
        SCOPED_TRACE(std::string(Name(row.In)) + ": " + row.What.Name);
        // Taken anew for each row. If one call does change something, only that row is reported,
        // as the next one starts from the changed state.
        const Observed before = Observe(window, host, *backend);
        const Outcome outcome = Perform(row.What);
        const Observed after = Observe(window, host, *backend);
        // EXPECT and not ASSERT, so that a single run lists all rows that go wrong.
        EXPECT_EQ(outcome.Result, KAPLIB_RESULT_FAILURE);
        EXPECT_TRUE(outcome.OutputUntouched) << "the call wrote into its output";
        std::string report;
        EXPECT_TRUE(Changed(before, after, &report).empty()) << "changed:" << report;
    }
}

// The counterpart to the test above: a row with a mistyped code would fail in the other states for
// the wrong reason, and here it is found out because it does not succeed.
TEST_F(ChannelFailureTest, TheCallsThatFailOutsideTheInitialisedStateSucceedInIt) {
    Enter(State::Initialised);
    for (const Call& call : ValidCalls()) {
        SCOPED_TRACE(call.Name);
        // Only the result is looked at, since the getters among these calls are meant to write
        // into the buffer.
        EXPECT_EQ(Perform(call).Result, KAPLIB_RESULT_SUCCESS);
    }
}

// Values out of range inside a valid item: success, and nothing changes but
// what the row names.
struct QuietRow {
    Call What;
    // The exact names from Observed that must differ afterwards; empty means that nothing may
    // change.
    std::set<std::string> Changes;
};

std::vector<QuietRow> QuietRows() {
    const int M = KAPLIB_UI_CONFIG_MENU, D = KAPLIB_UI_CONFIG_DRIVE, ST = KAPLIB_UI_CONFIG_STATUS,
              S = KAPLIB_UI_CONFIG_SOUND, TK = KAPLIB_UI_CONFIG_TENKEY, K = KAPLIB_UI_CONFIG_KEYBOARD,
              J = KAPLIB_UI_CONFIG_JOYPAD, X = KAPLIB_UI_CONFIG_MISC, G = KAPLIB_UI_CONFIG_GRAPHICS,
              F = KAPLIB_UI_CONFIG_SAVEFILEMANAGER;
    // Static because the rows keep pointers to these after the function has returned.
    static const int64_t time = 0;
    static const char* const emptyOnly[] = {"", nullptr};
    std::vector<QuietRow> rows;
    auto quiet = [&](Call call, std::set<std::string> changes = {}) {
        rows.push_back({std::move(call), std::move(changes)});
    };

    // An index outside 0 to 9 is accepted and ignored by the setter. 10 comes first as the nearest
    // value past the end.
    for (int key : Codes{10, -1, 11, INT_MIN}) quiet(SetCall("tenkey " + Str(key), TK, key, 0x41));
    // Either half may be the wrong one: (4 << 16) | 11 is pad 4 with the valid button 11, while 12
    // alone is the valid pad 0 with button 12. The values with 0xFFFF have all bits of a half set.
    for (intptr_t packed : {intptr_t{4 << 16} | 11, intptr_t{0} | 12, intptr_t{0xFFFF} << 16, intptr_t{0xFFFF},
                            intptr_t{3 << 16} | 0xFFFF}) {
        const std::string at = " packed " + Str(packed);
        quiet(SetCall("keyboard option1" + at, K, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed, 0x41));
        quiet(SetCall("keyboard option2" + at, K, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, packed, 0x41));
        quiet(SetCall("keyboard succ" + at, K, KAPLIB_UI_KEYBOARD_SUCC, packed, 1));
        quiet(SetCall("joypad option1" + at, J, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, packed, 3));
        quiet(SetCall("joypad option2" + at, J, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, packed, 3));
        quiet(SetCall("joypad succ" + at, J, KAPLIB_UI_JOYPAD_SUCC, packed, 1));
    }
    for (int quality : Codes{4, -1, 100})
        quiet(SetCall("sound quality " + Str(quality), S, KAPLIB_UI_SOUND_QUALITY, quality));
    // Null and empty are both ignored, so the device stays "MIDI B" as Prepare left it.
    quiet(SetCall("sound midi device null", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, 0));
    quiet(SetCall("sound midi device empty", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, T("")));
    quiet(SetCall("sound midi list null", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, 0));
    // The first entry decides: a list that is null, starts with the closing null or starts with an
    // empty text leaves the old list in place. The fourth row shows this best, as "X" after the
    // empty text is not taken either.
    quiet(SetCall("sound midi list {NULL}", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST,
              T(kNoTitles)));
    quiet(SetCall("sound midi list {\"\"}", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST,
              T(emptyOnly)));
    quiet(SetCall("sound midi list {\"\", X}", S, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST,
              T(kEmptyFirst)));
    quiet(SetCall("graphics mode list null", G, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, 0));
    // The same rule as for the MIDI list, here checked against the two modes that Prepare stored.
    quiet(SetCall("graphics mode list {NULL}", G, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, T(kNoTitles)));
    quiet(SetCall("graphics mode list {\"\"}", G, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, T(emptyOnly)));
    for (int sub : Codes{KAPLIB_UI_MISC_SCREENCAPTURE_PATH, KAPLIB_UI_MISC_MOVIECAPTURE_PATH}) {
        // Null and empty both succeed and keep the stored path, so a host cannot clear a path by
        // passing an empty text.
        quiet(SetCall("misc path " + Str(sub) + " null", X, sub, 0));
        quiet(SetCall("misc path " + Str(sub) + " empty", X, sub, T("")));
    }
    // With no dialog open there is nothing for this call to act on, yet it reports success.
    quiet(SetCall("misc print screen without a dialog", X, KAPLIB_UI_MISC_PRINTSCREEN, 1, 1));
    quiet(SetCall("save file add null", F, KAPLIB_UI_SAVEFILE_ADD_LIST, 0));
    quiet(SetCall("save file add {NULL}", F, KAPLIB_UI_SAVEFILE_ADD_LIST, T(kNoTitles)));
    quiet(SetCall("save file add {\"\"}", F, KAPLIB_UI_SAVEFILE_ADD_LIST, T(emptyOnly)));

    for (int slot : Codes{10, -1, 11, INT_MAX}) {
        // The time pointer is valid, so the slot number is the only thing wrong; load is given a
        // null time, as in the working "quick load" row.
        quiet(SetCall("menu quick save slot " + Str(slot), M, KAPLIB_UI_MENU_QUICKSAVE, slot, T(&time)));
        quiet(SetCall("menu quick load slot " + Str(slot), M, KAPLIB_UI_MENU_QUICKLOAD, slot, 0));
    }
    for (int drive : Codes{2, -1, 3}) {
        const std::string at = " drive " + Str(drive);
        // The remaining arguments would be good for drive 0 or 1, so a call that fell back to a
        // real drive would show up as a change.
        quiet(SetCall("drive select" + at, D, KAPLIB_UI_DRIVE_SELECT, drive, 0));
        quiet(SetCall("drive list" + at, D, KAPLIB_UI_DRIVE_LIST, drive, T(kTwoTitles)));
        quiet(SetCall("drive add" + at, D, KAPLIB_UI_DRIVE_ADD, drive, T("X")));
        quiet(SetCall("drive status" + at, D, KAPLIB_UI_DRIVE_STATUS, drive, KAPLIB_UI_DRIVESTATUS_WRITE));
        quiet(SetCall("drive label" + at, D, KAPLIB_UI_DRIVE_LABEL, drive, T("X")));
    }
    // unlike the loop above, the drive is valid here and the status is not, so drive 0 must keep
    // the picture it got from Prepare.
    for (int status : Codes{3, -1, 100})
        quiet(SetCall("drive status " + Str(status), D, KAPLIB_UI_DRIVE_STATUS, 0, status));
    // Null arguments for a valid drive leave list, selection and label as they are. A null list is
    // not read as an empty one, so it does not clear the drive.
    quiet(SetCall("drive list null", D, KAPLIB_UI_DRIVE_LIST, 0, 0));
    quiet(SetCall("drive list {NULL}", D, KAPLIB_UI_DRIVE_LIST, 0, T(kNoTitles)));
    quiet(SetCall("drive add null", D, KAPLIB_UI_DRIVE_ADD, 0, 0));
    quiet(SetCall("drive label null", D, KAPLIB_UI_DRIVE_LABEL, 1, 0));
    for (int type : Codes{3, -1, 100}) quiet(SetCall("status type " + Str(type), ST, type, KAPLIB_UI_STATUS_ACTIVE));
    // A state other than 0 and 1 clears the flag and keeps the picture.
    quiet(SetCall("status pause 2", ST, KAPLIB_UI_STATUS_TYPE_PAUSE, 2), {"status.Pause.Flag"});
    // Caps and pause can show this change because Prepare switched them on. Each appears once
    // only: a second such call would find the flag already off.
    quiet(SetCall("status caps -1", ST, KAPLIB_UI_STATUS_TYPE_CAPS, -1), {"status.Caps.Flag"});
    // Prepare never touches kana, so its flag is off already and clearing it changes nothing.
    quiet(SetCall("status kana 2 (flag already off)", ST, KAPLIB_UI_STATUS_TYPE_KANA, 2));
    return rows;
}

TEST_F(ChannelFailureTest, ValuesOutOfRangeInsideAValidItemSucceedAndChangeNothing) {
    MainForm* window = Enter(State::Initialised);
    // Needed before the loop, since a set-up that broke off would make each row's comparison
    // meaningless.
    ASSERT_FALSE(HasFatalFailure());
    for (const QuietRow& row : QuietRows()) {
        SCOPED_TRACE(row.What.Name);
        const Observed before = Observe(window, host, *backend);
        const Outcome outcome = Perform(row.What);
        const Observed after = Observe(window, host, *backend);
        EXPECT_EQ(outcome.Result, KAPLIB_RESULT_SUCCESS);
        std::string report;
        // Compares the sets for equality, so a row also fails when a change it names does not
        // happen, not only when an unexpected one does.
        EXPECT_EQ(Changed(before, after, &report), row.Changes) << "changed:" << report;
    }
}

}  // namespace
