#include "Input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

#include "ButtonMap.h"

namespace kapplay {
namespace {

// Keysyms of the Windows virtual-key codes that are not letters, digits or
// function keys; the character keys as the Japanese layout prints them.
struct KeyName {
    unsigned vk;
    // An entry with a single keysym leaves the second one 0, which KeyCodesOf skips.
    KeySym syms[2];
};
constexpr KeyName kKeys[] = {
    {0x08, {XK_BackSpace}}, {0x09, {XK_Tab}}, {0x0D, {XK_Return, XK_KP_Enter}}, {0x10, {XK_Shift_L, XK_Shift_R}},
    {0x11, {XK_Control_L, XK_Control_R}}, {0x12, {XK_Alt_L, XK_Alt_R}}, {0x13, {XK_Pause}}, {0x14, {XK_Caps_Lock}},
    {0x1B, {XK_Escape}}, {0x1C, {XK_Henkan}}, {0x1D, {XK_Muhenkan}}, {0x20, {XK_space}}, {0x21, {XK_Prior}},
    {0x22, {XK_Next}}, {0x23, {XK_End}}, {0x24, {XK_Home}}, {0x25, {XK_Left}}, {0x26, {XK_Up}}, {0x27, {XK_Right}},
    {0x28, {XK_Down}}, {0x2C, {XK_Print}}, {0x2D, {XK_Insert}}, {0x2E, {XK_Delete}}, {0x6A, {XK_KP_Multiply}},
    {0x6B, {XK_KP_Add}}, {0x6C, {XK_KP_Separator}}, {0x6D, {XK_KP_Subtract}}, {0x6E, {XK_KP_Decimal}},
    {0x6F, {XK_KP_Divide}}, {0x90, {XK_Num_Lock}}, {0x91, {XK_Scroll_Lock}}, {0xA0, {XK_Shift_L}},
    {0xA1, {XK_Shift_R}}, {0xA2, {XK_Control_L}}, {0xA3, {XK_Control_R}}, {0xA4, {XK_Alt_L}}, {0xA5, {XK_Alt_R}},
    {0xBA, {XK_colon}}, {0xBB, {XK_semicolon}}, {0xBC, {XK_comma}}, {0xBD, {XK_minus}}, {0xBE, {XK_period}},
    {0xBF, {XK_slash}}, {0xC0, {XK_at}}, {0xDB, {XK_bracketleft}}, {0xDC, {XK_backslash, XK_yen}},
    {0xDD, {XK_bracketright}}, {0xDE, {XK_asciicircum}}, {0xE2, {XK_underscore}},
};

// Letters, digits, keypad digits and function keys are unbroken runs in both code sets, so an
// offset maps them: 0x74 lies 4 past 0x70 and gives XK_F5. Other codes are looked up in kKeys, and
// one that is not there gives an empty list.
std::vector<KeySym> KeySymsOf(unsigned vk) {
    if (vk >= 'A' && vk <= 'Z') return {XK_a + (vk - 'A')};
    if (vk >= '0' && vk <= '9') return {XK_0 + (vk - '0')};
    if (vk >= 0x60 && vk <= 0x69) return {XK_KP_0 + (vk - 0x60), 0};
    if (vk >= 0x70 && vk <= 0x87) return {XK_F1 + (vk - 0x70)};
    for (const KeyName& key : kKeys)
        if (key.vk == vk) return {key.syms[0], key.syms[1]};
    return {};
}

// The keypad digits also under Num Lock off.
KeySym KeypadNavigation(unsigned vk) {
    // Indexed by the keypad digit: 0x67 is digit 7 and gives XK_KP_Home.
    constexpr KeySym kNavigation[10] = {XK_KP_Insert, XK_KP_End, XK_KP_Down, XK_KP_Next, XK_KP_Left,
                                        XK_KP_Begin,  XK_KP_Right, XK_KP_Home, XK_KP_Up, XK_KP_Prior};
    return vk >= 0x60 && vk <= 0x69 ? kNavigation[vk - 0x60] : 0;
}

// On for two frames, then off for two: frames 0 and 1 press, 2 and 3 release, 4 presses again.
bool Rapid(uint64_t frame) { return (frame / 2) % 2 == 0; }

}  // namespace

std::vector<KeyCode> KeyCodesOf(Display* display, unsigned virtualKey) {
    std::vector<KeyCode> codes;
    std::vector<KeySym> syms = KeySymsOf(virtualKey & 0xFF);
    if (const KeySym navigation = KeypadNavigation(virtualKey & 0xFF)) syms.push_back(navigation);
    for (KeySym sym : syms) {
        // XKeysymToKeycode also gives 0, for a keysym that no key of this keyboard carries.
        const KeyCode code = sym != 0 ? XKeysymToKeycode(display, sym) : 0;
        // Two keysyms can sit on one key, as XK_KP_1 and XK_KP_End usually do, so a code already
        // listed is not added again.
        if (code != 0 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    return codes;
}

Input::Input(Display* display) : display_(display) {
    modifiers_ = {KeyCodesOf(display, 0x10), KeyCodesOf(display, 0x11), KeyCodesOf(display, 0x12)};
    rawKeys_ = FollowRawKeys();
}

// XInput 2.1 sends the raw key events to every client that selects them on
// the root window, also while another client grabs the keyboard: what they
// leave is the keyboard's state. The query after the selection gives the
// keys already down; the events queued before its reply are in it, and
// taking them again leaves every key as the reply has it.
bool Input::FollowRawKeys() {
    int event = 0, error = 0;
    if (!XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error)) return false;
    int major = 2, minor = 1;
    if (XIQueryVersion(display_, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1)) return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
    XQueryKeymap(display_, held_);
    return true;
}

void Input::Assign(const Settings& settings) {
    padUsed_.fill(false);
    for (int controller = 0; controller < KAPLIB_CONTROLLER_COUNT; ++controller) {
        for (int button = 0; button < KAPLIB_CONTROLLER_BUTTON_COUNT; ++button) {
            Binding& binding = bindings_[controller][button];
            binding.keys = KeyCodesOf(display_, static_cast<unsigned>(
                                                    settings.Int(Settings::KeyboardKey("option1", controller, button))));
            binding.keyRapid = settings.Int(Settings::KeyboardKey("rapid", controller, button)) != 0;
            binding.pad = settings.Int(Settings::JoypadKey("option1", controller, button), -1);
            binding.code = settings.Int(Settings::JoypadKey("option2", controller, button), -1);
            binding.padRapid = settings.Int(Settings::JoypadKey("rapid", controller, button)) != 0;
            if (binding.pad >= 0 && binding.pad < static_cast<int>(padUsed_.size()))
                padUsed_[static_cast<size_t>(binding.pad)] = true;
        }
    }
    for (int key = 0; key < KAPLIB_TENKEY_COUNT; ++key)
        tenkey_[key] = KeyCodesOf(display_, static_cast<unsigned>(settings.Int("tenkey." + std::to_string(key))));
    padsEnabled_ = settings.Int("joypad.enable") != 0;
    const char* hotkeys[] = {"misc.screen_capture_key", "misc.movie_capture_key"};
    for (size_t i = 0; i < hotkeys_.size(); ++i) {
        const auto hotkey = static_cast<uint32_t>(settings.Int(hotkeys[i]));
        hotkeys_[i].key = KeyCodesOf(display_, hotkey & KAPLIB_HOTKEY_KEY_MASK);
        hotkeys_[i].modifiers = hotkey & (KAPLIB_HOTKEY_SHIFT | KAPLIB_HOTKEY_CONTROL | KAPLIB_HOTKEY_ALT);
    }
}

// The focus is the window's when it or one of its children holds it, or,
// on a desktop that lets the pointer decide, when the pointer is over it.
// The root window as the focus (where it reverts to when a focused dialog
// goes, without a window manager) sends keys to the pointer's window too.
bool Input::HasFocus(uintptr_t window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    if (focus == PointerRoot || focus == DefaultRootWindow(display_)) {
        Window root, child;
        int rootX, rootY, x, y;
        unsigned mask;
        return XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &mask) &&
               child == window;
    }
    if (focus == focus_) return focusInside_;
    focus_ = focus;
    focusInside_ = false;
    for (Window at = focus; at != 0 && at != None;) {
        if (at == window) {
            focusInside_ = true;
            break;
        }
        Window root, parent;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, at, &root, &parent, &children, &count) == 0) break;
        if (children != nullptr) XFree(children);
        if (parent == root) break;
        at = parent;
    }
    return focusInside_;
}

// Each assigned pad once a poll: its record (the device on the id may have
// changed) and its position.
void Input::ReadPads() {
    for (size_t id = 0; id < pads_.size(); ++id) {
        Pad& pad = pads_[id];
        pad.present = false;
        if (!padUsed_[id]) continue;
        pad.position.dwSize = sizeof pad.position;
        pad.position.dwFlags = KAPMSG_JOY_RETURNALL;
        pad.present = KapJoyGetDevCaps(id, &pad.caps, sizeof pad.caps) == KAPMSG_JOYERR_NOERROR &&
                      KapJoyGetPosEx(static_cast<uint32_t>(id), &pad.position) == KAPMSG_JOYERR_NOERROR;
    }
}

// The input codes of the assignment (KAPLIB_JOYINPUT), as the settings
// dialog captures them: the axes (the outer quarter of the range at either
// end), the hat's four directions (a diagonal holds both of its
// directions), the buttons. Many pads report their cross as the hat, others
// as the X and Y axes: the hat's directions count as those of the two axes
// too.
bool Input::PadActive(int pad, int code) const {
    if (pad < 0 || pad >= static_cast<int>(pads_.size()) || code < 0) return false;
    const Pad& device = pads_[static_cast<size_t>(pad)];
    if (!device.present) return false;
    const KAPMSG_JOYCAPS& caps = device.caps;
    const KAPMSG_JOYINFOEX& at = device.position;
    // The hat points within 90 degrees of this many hundredths of a degree.
    const auto hat = [&](int direction) {
        if ((caps.wCaps & KAPMSG_JOYCAPS_HASPOV) == 0 || (at.dwPOV & 0xFFFF) == 0xFFFF) return false;
        const int apart = std::abs(static_cast<int>(at.dwPOV % 36000) - direction);
        return std::min(apart, 36000 - apart) < 9000;
    };
    if (code < KAPLIB_JOYINPUT_HAT_UP) {
        // X-, X+, Y-, Y+ as the hat's left, right, up and down.
        constexpr int kAxisHat[4] = {27000, 9000, 0, 18000};
        if (code <= KAPLIB_JOYINPUT_Y_PLUS && hat(kAxisHat[code])) return true;
        const int axis = code / 2;
        if (static_cast<uint32_t>(axis) >= caps.wNumAxes) return false;
        const uint32_t mins[6] = {caps.wXmin, caps.wYmin, caps.wZmin, caps.wRmin, caps.wUmin, caps.wVmin};
        const uint32_t maxes[6] = {caps.wXmax, caps.wYmax, caps.wZmax, caps.wRmax, caps.wUmax, caps.wVmax};
        const uint32_t positions[6] = {at.dwXpos, at.dwYpos, at.dwZpos, at.dwRpos, at.dwUpos, at.dwVpos};
        const uint32_t min = mins[axis], max = maxes[axis], position = positions[axis];
        if (max <= min) return false;
        const uint32_t quarter = (max - min) >> 2;
        return code % 2 == 0 ? position < min + quarter : position > max - quarter;
    }
    if (code < KAPLIB_JOYINPUT_BUTTON_FIRST) return hat((code - KAPLIB_JOYINPUT_HAT_UP) * 9000);
    const uint32_t button = static_cast<uint32_t>(code - KAPLIB_JOYINPUT_BUTTON_FIRST);
    return button < std::min(caps.wNumButtons, 32u) && ((at.dwButtons >> button) & 1) != 0;
}

// The key map holds one bit per key code, eight to a byte: code 38 is bit 6 of byte 4. An empty
// list is never down.
bool Input::Down(const char* keymap, const std::vector<KeyCode>& codes) const {
    return std::any_of(codes.begin(), codes.end(), [keymap](KeyCode code) { return (keymap[code / 8] >> (code % 8)) & 1; });
}

bool Input::HotkeyPressed(Hotkey hotkey) const {
    const HotkeyCodes& codes = hotkeys_[hotkey == Hotkey::ScreenCapture ? 0 : 1];
    if (codes.key.empty() || !Down(keymap_, codes.key) || Down(previous_, codes.key)) return false;
    constexpr uint32_t kBits[] = {KAPLIB_HOTKEY_SHIFT, KAPLIB_HOTKEY_CONTROL, KAPLIB_HOTKEY_ALT};
    for (size_t i = 0; i < modifiers_.size(); ++i)
        if (Down(keymap_, modifiers_[i]) != ((codes.modifiers & kBits[i]) != 0)) return false;
    return true;
}

void Input::TakeRawKey(XGenericEventCookie& cookie) {
    if (cookie.extension != xiOpcode_ || (cookie.evtype != XI_RawKeyPress && cookie.evtype != XI_RawKeyRelease) ||
        !XGetEventData(display_, &cookie))
        return;
    const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
    if (raw->detail >= 0 && raw->detail < 256) {
        const auto bit = static_cast<char>(1 << (raw->detail % 8));
        char& byte = held_[raw->detail / 8];
        byte = static_cast<char>(cookie.evtype == XI_RawKeyPress ? byte | bit : byte & ~bit);
    }
    XFreeEventData(display_, &cookie);
}

// The focus moves into or out of the window (or one of its children) with
// a focus event on it; while the pointer decides, the pointer enters or
// leaves it with a crossing event. Anything else leaves the answer as it
// was.
bool Input::TakeEvents(uintptr_t window) {
    bool moved = false;
    if (window != watched_) {
        watched_ = window;
        XSelectInput(display_, window, FocusChangeMask | EnterWindowMask | LeaveWindowMask);
        moved = true;
    }
    while (XEventsQueued(display_, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == FocusIn || event.type == FocusOut || event.type == EnterNotify || event.type == LeaveNotify)
            moved = true;
        else if (event.type == GenericEvent)
            TakeRawKey(event.xcookie);
    }
    return moved;
}

void Input::Follow(uintptr_t window) {
    if (window != 0 && TakeEvents(window)) hasFocus_ = HasFocus(window);
}

void Input::Poll(uintptr_t window, uint64_t frame) {
    std::copy(std::begin(keymap_), std::end(keymap_), std::begin(previous_));
    Follow(window);
    const bool keys = window != 0 && hasFocus_;
    if (!keys)
        std::fill(std::begin(keymap_), std::end(keymap_), 0);
    else if (rawKeys_)
        std::copy(std::begin(held_), std::end(held_), std::begin(keymap_));
    else
        XQueryKeymap(display_, keymap_);
    if (padsEnabled_) ReadPads();
    const auto down = [this](const std::vector<KeyCode>& codes) { return Down(keymap_, codes); };
    for (int controller = 0; controller < KAPLIB_CONTROLLER_COUNT; ++controller) {
        uint16_t mask = 0;
        for (int button = 0; button < KAPLIB_CONTROLLER_BUTTON_COUNT; ++button) {
            const Binding& binding = bindings_[controller][button];
            const bool key = down(binding.keys) && (!binding.keyRapid || Rapid(frame));
            const bool pad = padsEnabled_ && PadActive(binding.pad, binding.code) && (!binding.padRapid || Rapid(frame));
            if (key || pad) mask = static_cast<uint16_t>(mask | (1u << CoreButton(controller, button)));
        }
        buttons_[controller] = mask;
    }
    for (int key = 0; key < KAPLIB_TENKEY_COUNT; ++key) tenkeyDown_[key] = down(tenkey_[key]);
}

// The range test comes first, as it keeps the index into tenkeyDown_ within 0 to 9.
bool Input::Key(unsigned retroKey) const {
    return retroKey >= RETROK_KP0 && retroKey <= RETROK_KP9 && tenkeyDown_[retroKey - RETROK_KP0];
}

}  // namespace kapplay
