#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kapui.h"

namespace kapplay {

// One setting as the library's channel carries it: the values of
// KAPUI_SetConfig(item, sub, a, b), with b a text for the few text
// settings.
struct ChannelValue {
    KAPLIB_UI_CONFIG item;
    intptr_t sub;
    intptr_t a;
    intptr_t b;
    std::optional<std::string> text;  // in the library's code page
};

// The player's settings: every value the library announces, kept in an INI
// file under $XDG_CONFIG_HOME/kapplay/ and loaded back into the library after
// each start. Keys are "section.name", e.g. "sound.volume" or
// "keyboard.option1.0.4" (controller 0, button 4).
class Settings {
public:
    // The player's own defaults (DefaultSettings), which the file then
    // overrides.
    Settings();

    // Reads the file; lines it cannot use are skipped and reported, and the
    // damaged file is kept beside it before it is ever rewritten. False
    // when there was no file. A file without the marker of the layouts
    // ("button_map = 2" under [player]) has its controller entries moved
    // from the old table to the layouts' buttons (ButtonMap.h).
    bool Load(const std::string& path, std::vector<std::string>& problems);
    // Writes the whole file anew: a temporary file, then renamed over it.
    bool Save(std::string& problem);

    // Takes an announcement (event 4); false for those that are no setting
    // (the quick-save clear, for instance).
    bool Announce(KAPLIB_UI_CONFIG item, intptr_t sub, intptr_t a3, const void* a4);
    // Every stored value as channel arguments, for KAPUI_SetConfig.
    std::vector<ChannelValue> ForLibrary() const;

    int Int(const std::string& key, int fallback = 0) const;
    std::string Text(const std::string& key) const;

    // Keys of the controller entries.
    static std::string KeyboardKey(const char* option, int controller, int button);
    static std::string JoypadKey(const char* option, int controller, int button);

    // Far beyond any file the player writes.
    static constexpr size_t kMaxFileSize = 256u << 20;

private:
    std::optional<std::string> KeyOf(KAPLIB_UI_CONFIG item, intptr_t sub, intptr_t a3) const;
    std::map<std::string, std::string> values_;
    std::string path_;
    std::optional<std::vector<uint8_t>> damaged_;  // the damaged file to keep before the next save
    std::string unreadable_;  // why the file could not be read, which keeps it from being written
};

}  // namespace kapplay
