#include "Defaults.h"

#include <cstdlib>
#include <fstream>

#include "Settings.h"
#include "Text.h"
#include "kapui.h"

namespace kapplay {
namespace {

std::string Variable(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// Virtual-key codes of the four controllers, in the order of the library's
// buttons (the cross, then buttons 1 to 8); 0 where the diagram shows no
// button. Two players share the letters, two more the keys around them.
constexpr int kKeys[4][12] = {
    // layout A: cursor keys; PAD A to D on X, Z, S, A; START Enter, SELECT Space
    {0x26, 0x28, 0x25, 0x27, 'X', 'Z', 'S', 'A', 0x0D, 0, 0x20, 0},
    // layout A: T, G, F, H; W, Q, 2, 1; START R, SELECT E
    {'T', 'G', 'F', 'H', 'W', 'Q', '2', '1', 'R', 0, 'E', 0},
    // layout B: I, K, J, L; A ";", B ".", X P, Y O; R 0, L 9; SELECT N, START M
    {'I', 'K', 'J', 'L', 0xBB, 0xBE, 'P', 'O', '0', '9', 'N', 'M'},
    // layout B: Home, End, Delete, Page Down; 6, 5, 8, 7; R 4, L 3; SELECT C, START D
    {0x24, 0x23, 0x2E, 0x22, '6', '5', '8', '7', '4', '3', 'C', 'D'},
};

// Pad input codes by layout: the stick (and the hat, which counts as the
// stick) for the cross; then the buttons as SDL numbers them on the common
// pads: 0 bottom, 1 right, 2 left, 3 top, 4 and 5 the shoulders, 6 back
// (SELECT), 7 start. The right one is A as on the NES and Super NES pads.
constexpr int kNone = -1;
constexpr int kPadA[12] = {2, 3, 0, 1, 17, 16, 19, 18, 23, kNone, 22, kNone};
constexpr int kPadB[12] = {2, 3, 0, 1, 17, 16, 19, 18, 21, 20, 22, 23};

}  // namespace

std::string UserFolder(const std::string& name, const std::string& fallback) {
    const std::string home = Variable("HOME", ".");
    std::ifstream in(Variable("XDG_CONFIG_HOME", home + "/.config") + "/user-dirs.dirs");
    const std::string prefix = "XDG_" + name + "_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        // The file names the home itself for a folder that is switched off.
        if (!value.empty() && value[0] == '/' && value != home && value != home + "/") return value;
    }
    return home + "/" + fallback;
}

std::map<std::string, std::string> DefaultSettings() {
    std::map<std::string, std::string> values;
    for (int controller = 0; controller < 4; ++controller) {
        const int* pad = controller < 2 ? kPadA : kPadB;
        for (int button = 0; button < 12; ++button) {
            values[Settings::KeyboardKey("option1", controller, button)] = std::to_string(kKeys[controller][button]);
            values[Settings::KeyboardKey("option2", controller, button)] = "0";
            // Controller n plays with the n-th pad.
            values[Settings::JoypadKey("option1", controller, button)] = std::to_string(controller);
            values[Settings::JoypadKey("option2", controller, button)] = std::to_string(pad[button]);
        }
    }
    for (int key = 0; key < 10; ++key) values["tenkey." + std::to_string(key)] = std::to_string(0x60 + key);
    values["joypad.enable"] = "1";
    values["joypad.controllers"] = "4";
    values["joypad.buttons"] = "8";
    values["misc.quicksave"] = "1";
    values["misc.screen_capture_key"] = std::to_string(0x7B);         // F12
    values["misc.movie_capture_key"] = std::to_string(0x7B | 0x100);  // Shift+F12
    values["misc.screen_capture_folder"] = Utf8ToCp932(UserFolder("PICTURES", "Pictures"));
    values["misc.movie_capture_folder"] = Utf8ToCp932(UserFolder("VIDEOS", "Videos"));
    values["misc.screen_capture_type"] = std::to_string(KAPLIB_UI_GRP_TYPE_PNG);
    values["misc.screen_capture_png_level"] = "6";
    values["misc.screen_capture_jpeg_quality"] = "90";
    // The size a recording takes once resizing is switched on.
    values["misc.movie_width"] = "640";
    values["misc.movie_height"] = "480";
    values["sound.quality"] = std::to_string(KAPLIB_UI_SOUND_QUALITY_HIGH);
    values["sound.volume"] = "100";
    return values;
}

}  // namespace kapplay
