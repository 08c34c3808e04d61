/*
 * Turns the host's numbered commands into calls on the library's current main window. Get and Set
 * choose a helper by the item, and the helper chooses the window call by the command in Arg1; the
 * status item goes straight to the window. Unknown items and commands fail without changing the
 * window. For most setters success means just that the command was accepted, while the game size
 * and zoom commands pass back the window's own verdict. The window and the record are used without
 * a null check, which rests on the caller's check that the library is initialised.
 */
#include "WindowChannel.h"

#include <cstring>
#include <string>

#include "ChannelArgs.h"
#include "main/MainForm.h"
#include "settings/EnvConfig.h"
#include "settings/Library.h"

namespace {

constexpr KAPLIB_RESULT kOk = KAPLIB_RESULT_SUCCESS;
constexpr KAPLIB_RESULT kFail = KAPLIB_RESULT_FAILURE;

KAPLIB_RESULT Result(bool ok) { return ok ? kOk : kFail; }

// On (1) or off (0); any other value is refused.
bool IsSwitch(void* arg) { return channel::Int(arg) == 0 || channel::Int(arg) == 1; }

KAPLIB_RESULT GetWindow(MainForm& w, void* Arg1, void* Arg2) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_WINDOW_HANDLE: {
        if (Arg2 == nullptr) return kFail;
        const uintptr_t handle = w.Handle();
        // Arg2 is an untyped address from the host, so the bytes are copied; it needs room for a
        // pointer-sized integer, 8 bytes in a 64-bit process.
        std::memcpy(Arg2, &handle, sizeof handle);
        return kOk;
    }
    case KAPLIB_UI_WINDOW_GAME_RECT: {
        if (Arg2 == nullptr) return kFail;
        int32_t rect[4];
        w.GetGameViewRect(rect);
        // Four 32-bit integers are copied, so Arg2 needs room for 16 bytes.
        std::memcpy(Arg2, rect, sizeof rect);
        return kOk;
    }
    default: return kFail;
    }
}

KAPLIB_RESULT SetWindow(MainForm& w, EnvConfig& c, void* Arg1, void* Arg2, void* Arg3) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_WINDOW_HIDE: w.Hide(); return kOk;
    case KAPLIB_UI_WINDOW_SHOW: w.Show(); return kOk;
    case KAPLIB_UI_WINDOW_GAME_SIZE: return Result(w.SetGameViewSize(channel::Int(Arg2), channel::Int(Arg3)));
    case KAPLIB_UI_WINDOW_TITLE: {
        const char* title = channel::Text(Arg2);
        if (title == nullptr) return kFail;
        c.Title(title);
        // The caption is read back from the record after the store, so the window shows the title
        // as the record holds it; a missing one gives an empty caption.
        w.Text(c.Title().value_or(std::string()));
        return kOk;
    }
    case KAPLIB_UI_WINDOW_PAINT_NOTICE:
        // Checked before the call, so that a value such as 2 fails and leaves the window's setting
        // as it was.
        if (!IsSwitch(Arg2)) return kFail;
        w.SendPaintNotice(channel::Bool(Arg2));
        return kOk;
    case KAPLIB_UI_WINDOW_APPLY_FULLSCREEN:
        if (!IsSwitch(Arg2)) return kFail;
        w.ApplyFullScreen(channel::Bool(Arg2));
        return kOk;
    case KAPLIB_UI_WINDOW_APPLY_ZOOM: return Result(w.ApplyWindowType(channel::Int(Arg2)));
    case KAPLIB_UI_WINDOW_KEYBOARD_REACH:
        if (!IsSwitch(Arg2)) return kFail;
        w.KeyboardReach(channel::Bool(Arg2));
        return kOk;
    default: return kFail;
    }
}

KAPLIB_RESULT GetMenu(MainForm& w, void* Arg1, void* Arg2) {
    switch (channel::Int(Arg1)) {
    // The comma expression writes the answer first and then yields kOk; a null output fails with
    // nothing written.
    case KAPLIB_UI_MENU_FULLSCREEN: return Arg2 == nullptr ? kFail : (channel::Write(Arg2, w.IsFullScreen()), kOk);
    case KAPLIB_UI_MENU_WINDOW:
        // The cast fixes the written value at 32 bits, whatever type lies under the enum.
        return Arg2 == nullptr ? kFail : (channel::Write(Arg2, static_cast<int32_t>(w.WindowType())), kOk);
    case KAPLIB_UI_MENU_FRAME:
        return Arg2 == nullptr ? kFail : (channel::Write(Arg2, static_cast<int32_t>(w.Frame())), kOk);
    default: return kFail;
    }
}

KAPLIB_RESULT SetMenu(MainForm& w, void* Arg1, void* Arg2, void* Arg3) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_MENU_FULLSCREEN: w.CheckFullScreenMenu(); return kOk;
    case KAPLIB_UI_MENU_WINDOW:
        switch (channel::Int(Arg2)) {
        case KAPLIB_UI_MENU_WINDOW_TYPE_VGA: w.CheckWindowVGAMenu(); return kOk;
        case KAPLIB_UI_MENU_WINDOW_TYPE_SVGA: w.CheckWindowSVGAMenu(); return kOk;
        case KAPLIB_UI_MENU_WINDOW_TYPE_XGA: w.CheckWindowXGAMenu(); return kOk;
        default: return kFail;
        }
    case KAPLIB_UI_MENU_FRAME:
        switch (channel::Int(Arg2)) {
        case KAPLIB_UI_MENU_FRAME_TYPE_AUTO: w.CheckFrameAutoMenu(); return kOk;
        case KAPLIB_UI_MENU_FRAME_TYPE_LOW: w.CheckFrameLowMenu(); return kOk;
        case KAPLIB_UI_MENU_FRAME_TYPE_MIDDLE: w.CheckFrameMiddleMenu(); return kOk;
        case KAPLIB_UI_MENU_FRAME_TYPE_HIGH: w.CheckFrameHighMenu(); return kOk;
        default: return kFail;
        }
    case KAPLIB_UI_MENU_QUICKSAVE:
    case KAPLIB_UI_MENU_QUICKLOAD:
        // The window is not told which of the two menus was named, so both items have the same
        // effect.
        w.SetQuickMenu(channel::Int(Arg2), static_cast<const int64_t*>(Arg3));
        return kOk;
    // Unlike the switches in SetWindow, this takes any nonzero value as on: 2 enables the item
    // too.
    case KAPLIB_UI_MENU_MOUSE: w.EnableMouseMenu(channel::Int(Arg2) != 0); return kOk;
    default: return kFail;
    }
}

KAPLIB_RESULT SetDrive(MainForm& w, void* Arg1, void* Arg2, void* Arg3) {
    // Passed on without a range check, though the window knows just drives 0 and 1; the swap
    // command ignores it.
    const int drive = channel::Int(Arg2);
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_DRIVE_SELECT: w.SelectDrive(drive, channel::Int(Arg3)); return kOk;
    case KAPLIB_UI_DRIVE_LIST: w.SetDriveList(drive, static_cast<const char* const*>(Arg3)); return kOk;
    case KAPLIB_UI_DRIVE_ADD: w.AddDriveList(drive, channel::Text(Arg3)); return kOk;
    case KAPLIB_UI_DRIVE_STATUS: w.SetDriveStatus(drive, channel::Int(Arg3)); return kOk;
    case KAPLIB_UI_DRIVE_LABEL: w.SetDriveLabel(drive, channel::Text(Arg3)); return kOk;
    case KAPLIB_UI_DRIVE_SWAP: w.SwapDrive(); return kOk;
    default: return kFail;
    }
}

}  // namespace

KAPLIB_RESULT WindowChannel::Get(Library& library, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void*) {
    MainForm& window = *library.Window();
    switch (item) {
    case KAPLIB_UI_CONFIG_WINDOW: return GetWindow(window, Arg1, Arg2);
    case KAPLIB_UI_CONFIG_MENU: return GetMenu(window, Arg1, Arg2);
    default: return kFail;  // drive and status have no getter
    }
}

KAPLIB_RESULT WindowChannel::Set(Library& library, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3) {
    MainForm& window = *library.Window();
    EnvConfig& config = *library.Record();
    switch (item) {
    case KAPLIB_UI_CONFIG_WINDOW: return SetWindow(window, config, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_MENU: return SetMenu(window, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_DRIVE: return SetDrive(window, Arg1, Arg2, Arg3);
    // Arg1 is the indicator's type here, not a command, and Arg2 is its new state.
    case KAPLIB_UI_CONFIG_STATUS: window.SetStatus(channel::Int(Arg1), channel::Int(Arg2)); return kOk;
    default: return kFail;
    }
}
