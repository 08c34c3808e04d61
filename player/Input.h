#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Settings.h"
#include "kapmsg.h"

namespace kapplay {

// The core's joypads from the keyboard and the game pads, with the
// assignments of the settings. Keys count only while the library's window
// has the keyboard focus; the keyboard's state is followed from the X
// server's raw key events (XInput 2.1; without it, asked in one query a
// frame), not from the window's key events, which stay the library's: a
// frame waits for no reply from the server. Where the focus is, is asked
// again only after a focus or crossing event on the window: the player
// selects those on its own connection, which leaves the library's
// selection of the same window as it is. Pads are read through the
// library's joystick table, whose ids the assignments carry.
class Input {
public:
    explicit Input(Display* display);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    enum class Hotkey { ScreenCapture, MovieCapture };

    // Takes the assignments and the capture keys again (after an
    // announcement).
    void Assign(const Settings& settings);
    // Reads keyboard and pads for frame `frame` (rapid fire runs on it).
    void Poll(uintptr_t window, uint64_t frame);
    // Takes the events of the player's connection (the raw keys of the
    // whole desktop among them) while no frames run, so that they do not
    // pile up.
    void Follow(uintptr_t window);
    uint16_t Buttons(unsigned port) const { return port < KAPLIB_CONTROLLER_COUNT ? buttons_[port] : 0; }
    // True once when the capture key went down in the last poll.
    bool HotkeyPressed(Hotkey hotkey) const;
    // The core's keypad keys 0 to 9 (RETROK_KP0 + n) from the ten-key.
    bool Key(unsigned retroKey) const;

private:
    struct Binding {
        std::vector<KeyCode> keys;  // any of them pressed
        int pad = -1;               // joystick id, -1 none
        int code = -1;              // the pad's input code
        bool keyRapid = false;
        bool padRapid = false;
    };
    // A capture key as the settings hold it (KAPLIB_HOTKEY_*), in key codes.
    struct HotkeyCodes {
        std::vector<KeyCode> key;
        uint32_t modifiers = 0;
    };
    bool HasFocus(uintptr_t window);
    // Selects the raw key events and takes the keys down now; false when
    // the server has no XInput 2.1.
    bool FollowRawKeys();
    void TakeRawKey(XGenericEventCookie& cookie);
    // Takes the connection's events: the raw keys, and the window's focus
    // and crossing events; true when one of the latter came since the last
    // call, or the window is another one.
    bool TakeEvents(uintptr_t window);
    // A pad as the library's table gave it in this poll.
    struct Pad {
        bool present = false;
        KAPMSG_JOYCAPS caps{};
        KAPMSG_JOYINFOEX position{};
    };
    bool PadActive(int pad, int code) const;
    void ReadPads();

    Display* display_;
    std::array<std::array<Binding, KAPLIB_CONTROLLER_BUTTON_COUNT>, KAPLIB_CONTROLLER_COUNT> bindings_;
    std::array<std::vector<KeyCode>, KAPLIB_TENKEY_COUNT> tenkey_;
    std::array<uint16_t, KAPLIB_CONTROLLER_COUNT> buttons_{};
    std::array<bool, KAPLIB_TENKEY_COUNT> tenkeyDown_{};
    bool padsEnabled_ = false;
    std::array<Pad, 16> pads_{};
    std::array<bool, 16> padUsed_{};  // by an assignment
    bool Down(const char* keymap, const std::vector<KeyCode>& codes) const;
    char keymap_[32] = {};  // of this poll, nothing down without the focus
    char previous_[32] = {};
    bool rawKeys_ = false;
    int xiOpcode_ = 0;
    char held_[32] = {};  // as the raw key events left the keyboard
    Window focus_ = 0;
    bool focusInside_ = false;
    Window watched_ = 0;    // the window whose focus events come
    bool hasFocus_ = false;  // as last asked
    std::array<HotkeyCodes, 2> hotkeys_;
    // Shift, Control and Alt, as KAPLIB_HOTKEY_SHIFT, _CONTROL, _ALT.
    std::array<std::vector<KeyCode>, 3> modifiers_;
};

// The X key codes of a Windows virtual-key code on this keyboard.
std::vector<KeyCode> KeyCodesOf(Display* display, unsigned virtualKey);

}  // namespace kapplay
