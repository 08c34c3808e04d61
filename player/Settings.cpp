/*
 * Holds the settings as text under dotted keys and translates them between three forms: the INI
 * file, the library's channel arguments and the values the player reads. One table of entries
 * drives both directions, KeyOf from the channel to a key and Parse from a key back to the
 * channel. Load comes before Save, because it sets the path and decides whether the file may be
 * replaced and whether a copy of it must be kept first. What Load cannot use is reported and
 * passed over, and the defaults stand in its place.
 */
#include "Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "ButtonMap.h"
#include "Defaults.h"
#include "Files.h"

namespace kapplay {
namespace {

// How a sub-item's arguments are laid out on the channel.
enum class Shape {
    Value,     // (sub, value)
    Text,      // (sub, text)
    Selector,  // (sub, selector, value); the sound sources
    Packed,    // (sub, (controller << 16) | button, value)
};

// Ties a channel address (item, sub) to the key "section.name". The pairs of section and name must
// stay unique, since Parse decides on the first row that matches, and a renamed row no longer
// finds its value in existing files.
struct Entry {
    KAPLIB_UI_CONFIG item;
    intptr_t sub;
    const char* section;
    const char* name;
    Shape shape;
};

// Every setting the library announces, and the window's zoom and full
// screen as the user last chose them (kept when the player accepts the
// choice, given back through the window commands). Not here: the
// quick-save clear (an action), Print Screen and the hide flag (the host's
// to give).
constexpr Entry kEntries[] = {
    {KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_APPLY_ZOOM, "window", "zoom", Shape::Value},
    {KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_APPLY_FULLSCREEN, "window", "fullscreen", Shape::Value},
    {KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, "system", "background_run", Shape::Value},
    {KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, "system", "reset_fd_select", Shape::Value},
    {KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, "graphics", "fullscreen_mode", Shape::Value},
    {KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, "graphics", "system_memory", Shape::Value},
    {KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, "sound", "quality", Shape::Value},
    {KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, "sound", "source", Shape::Selector},
    {KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, "sound", "fdd_seek", Shape::Value},
    {KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, "sound", "volume", Shape::Value},
    {KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, "keyboard", "option1", Shape::Packed},
    {KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, "keyboard", "option2", Shape::Packed},
    {KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, "keyboard", "rapid", Shape::Packed},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, "joypad", "enable", Shape::Value},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, "joypad", "option1", Shape::Packed},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, "joypad", "option2", Shape::Packed},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM, "joypad", "controllers", Shape::Value},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_BUTTONS, "joypad", "buttons", Shape::Value},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, "joypad", "rapid", Shape::Packed},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, "misc", "quicksave", Shape::Value},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, "misc", "screen_capture_key", Shape::Value},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, "misc", "screen_capture_type", Shape::Value},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PNG, "misc", "screen_capture_png_level", Shape::Value},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, "misc", "screen_capture_jpeg_quality", Shape::Value},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, "misc", "screen_capture_folder", Shape::Text},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, "misc", "movie_capture_key", Shape::Value},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, "misc", "movie_capture_folder", Shape::Text},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, "misc", "movie_resize", Shape::Value},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, "misc", "movie_width", Shape::Value},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, "misc", "movie_height", Shape::Value},
};

// The sound-source selectors by name; the device name is the one text.
struct Selector {
    // `code` is what the channel passes as the selector; `name` is the third part of the key, as
    // in "sound.source.fm".
    intptr_t code;
    const char* name;
};
constexpr Selector kSelectors[] = {{KAPLIB_UI_SOUND_SOURCE_BEEP, "beep"},
                                   {KAPLIB_UI_SOUND_SOURCE_FM, "fm"},
                                   {KAPLIB_UI_SOUND_SOURCE_MIDI, "midi"},
                                   {KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, "midi_device"}};

// The ten-key pad: "tenkey.N" for key N, (item, N, code) on the channel.
constexpr const char* kTenkey = "tenkey";

// Null means that the sub-item has no row. That includes the ten-key pad, which KeyOf and Parse
// therefore handle before they look at the table.
const Entry* EntryOf(KAPLIB_UI_CONFIG item, intptr_t sub) {
    for (const Entry& entry : kEntries)
        if (entry.item == item && entry.sub == sub) return &entry;
    return nullptr;
}

// The carriage return is among the blanks, so a file with CRLF line ends reads like one with plain
// line feeds. Text of blanks alone gives an empty string.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Base 0 lets the file use C notation: "0x1F" is 31 and "010" is octal 8. A number too large for a
// long sets errno and gives nothing. Empty text is refused first, because strtol would stop at its
// end and pass it off as 0.
std::optional<long> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    // The whole text: a NUL byte inside ends the C string, not the value.
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// The ranges of the values the dialog offers; a value outside is taken at
// the nearest end. Movie sizes up to 4K (0 for the game's own): beyond,
// recording cannot keep up with the game.
struct Range {
    // The whole key with its section, compared as it stands.
    const char* key;
    long low, high;
};
constexpr Range kRanges[] = {
    {"sound.volume", 0, 100},
    {"sound.quality", KAPLIB_UI_SOUND_QUALITY_NONE, KAPLIB_UI_SOUND_QUALITY_HIGH},
    {"misc.screen_capture_png_level", 0, 9},
    {"misc.screen_capture_jpeg_quality", 0, 100},
    {"misc.screen_capture_type", KAPLIB_UI_GRP_TYPE_BMP, KAPLIB_UI_GRP_TYPE_JPEG},
    {"misc.movie_width", 0, 3840},
    {"misc.movie_height", 0, 2160},
};

// The value within its range; nothing when it already is.
std::optional<std::string> Clamped(const std::string& key, const std::string& value) {
    // Text that is no number, and a key without a range, give nothing, so the caller keeps the
    // value it has. For example, sound.volume with "150" gives "100", and with "80" gives nothing.
    const auto number = Number(value);
    for (const Range& range : kRanges)
        if (number && key == range.key && (*number < range.low || *number > range.high))
            return std::to_string(std::clamp(*number, range.low, range.high));
    return std::nullopt;
}

// A damaged file is reported by its first lines and a count of the rest.
constexpr size_t kReportedLines = 5;

// The byte-order mark some editors put before the first line.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// A key back to its channel arguments; nothing for a key no setting has.
std::optional<ChannelValue> Parse(const std::string& key, const std::string& value) {
    // "keyboard.option1.0.3" becomes four parts: section, name, controller and button. How many
    // parts are right depends on the entry's shape and is checked in each case below.
    std::vector<std::string> parts;
    std::stringstream in(key);
    for (std::string part; std::getline(in, part, '.');) parts.push_back(part);
    if (parts.size() == 2 && parts[0] == kTenkey) {
        const auto index = Number(parts[1]);
        const auto code = Number(value);
        if (!index || *index < 0 || *index > 9 || !code) return std::nullopt;
        // The key number travels as the sub-item itself: "tenkey.5" with "0x35" gives sub 5 and a
        // 53.
        return ChannelValue{KAPLIB_UI_CONFIG_TENKEY, *index, *code, 0, std::nullopt};
    }
    for (const Entry& entry : kEntries) {
        if (parts.size() < 2 || parts[0] != entry.section || parts[1] != entry.name) continue;
        ChannelValue channel{entry.item, entry.sub, 0, 0, std::nullopt};
        switch (entry.shape) {
        case Shape::Value: {
            const auto number = Number(value);
            // The part count is exact: "sound.volume.1" is refused rather than read as the volume.
            if (parts.size() != 2 || !number) return std::nullopt;
            channel.a = *number;
            return channel;
        }
        case Shape::Text:
            // Announce refuses empty text as well, so neither way in can set an empty folder name.
            if (parts.size() != 2 || value.empty()) return std::nullopt;
            channel.text = value;
            return channel;
        case Shape::Selector:
            if (parts.size() != 3) return std::nullopt;
            for (const Selector& selector : kSelectors) {
                if (parts[2] != selector.name) continue;
                channel.a = selector.code;
                // The device name goes into `text` while its selector stays in `a`; the player
                // hands the library both.
                if (selector.code == KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE) {
                    if (value.empty()) return std::nullopt;
                    channel.text = value;
                    return channel;
                }
                const auto number = Number(value);
                if (!number) return std::nullopt;
                channel.b = *number;
                return channel;
            }
            return std::nullopt;
        // Both indices are checked before they are packed, since a button number beyond 16 bits
        // would spill into the controller's half.
        case Shape::Packed: {
            if (parts.size() != 4) return std::nullopt;
            const auto controller = Number(parts[2]), button = Number(parts[3]), number = Number(value);
            if (!controller || !button || !number || *controller < 0 || *controller >= KAPLIB_CONTROLLER_COUNT ||
                *button < 0 || *button >= KAPLIB_CONTROLLER_BUTTON_COUNT)
                return std::nullopt;
            // Controller 1, button 3 gives 0x10003.
            channel.a = KAPLIB_PACKED_BUTTON(*controller, *button);
            channel.b = *number;
            return channel;
        }
        }
    }
    return std::nullopt;
}

// The part before the first dot; a key without a dot is returned whole.
std::string SectionOf(const std::string& key) { return key.substr(0, key.find('.')); }

// Which table from the library's buttons to the core's the file was written
// for: files without it are of the one table before the layouts.
constexpr const char* kButtonMapKey = "player.button_map";
// Compared as text with the file's marker, so a file with another value here is treated like one
// without the marker.
constexpr const char* kButtonMapVersion = "2";

// A controller entry's key moved from the old table to the layouts; every
// other key as it is.
std::string KeyOfOldTable(const std::string& key) {
    // Only the key matters here; "0" is a value that a controller entry's key parses with.
    const auto channel = Parse(key, "0");
    const Entry* entry = channel ? EntryOf(channel->item, channel->sub) : nullptr;
    if (entry == nullptr || entry->shape != Shape::Packed) return key;
    // Undoes the packing of Parse: 0x10003 is controller 1, button 3 again. The controller stays
    // and only the button number changes.
    const int controller = static_cast<int>(channel->a >> 16), button = static_cast<int>(channel->a & 0xFFFF);
    return std::string(entry->section) + "." + entry->name + "." + std::to_string(controller) + "." +
           std::to_string(ButtonOfOldTable(controller, button));
}

}  // namespace

// Must give the same text as KeyOf does for a packed entry, or a lookup with this key misses the
// stored value.
std::string Settings::KeyboardKey(const char* option, int controller, int button) {
    return std::string("keyboard.") + option + "." + std::to_string(controller) + "." + std::to_string(button);
}

std::string Settings::JoypadKey(const char* option, int controller, int button) {
    return std::string("joypad.") + option + "." + std::to_string(controller) + "." + std::to_string(button);
}

// Starting from the defaults lets a file leave out any key. The marker is set here so that each
// save writes it, and the next Load then leaves the controller keys alone.
Settings::Settings() : values_(DefaultSettings()) { values_[kButtonMapKey] = kButtonMapVersion; }

// False means that nothing was read, because the file is missing or unreadable. A file with bad
// lines still gives true, with its good lines taken and `problems` filled.
bool Settings::Load(const std::string& path, std::vector<std::string>& problems) {
    path_ = path;
    std::vector<uint8_t> bytes;
    std::string problem;
    const ReadResult read = ReadWhole(path, kMaxFileSize, bytes, problem);
    // A missing file is no problem to report. The path is already set, so the next Save can write
    // the file from the defaults.
    if (read == ReadResult::Missing) return false;
    if (read == ReadResult::Failed) {
        // What cannot be read is not replaced either.
        unreadable_ = problem + "; the settings are not written";
        problems.push_back(unreadable_);
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    // With the mark left on, a first line "[window]" would not begin with a bracket, and the keys
    // below it would have no section.
    if (text.compare(0, 3, kByteOrderMark) == 0) text.erase(0, 3);
    std::istringstream in(text);
    std::string section;
    int number = 0;
    size_t skipped = 0;
    // Counts each line, but passes on only the first few. The count also decides below whether the
    // file is treated as damaged.
    const auto report = [&](const std::string& line) {
        if (skipped++ < kReportedLines) problems.push_back(line);
    };
    bool ownTable = false;
    // Collected first and stored after the loop: whether controller keys must be moved depends on
    // the marker, which may stand below them in the file.
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string text = Trim(line);
        if (text.empty() || text[0] == '#' || text[0] == ';') continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (text.front() == '[') {
            if (text.back() != ']') {
                report(where + "skipped a broken section line");
                // Without this, the keys that follow would land in the section before. With no
                // section they are skipped up to the next good heading.
                section.clear();
            } else {
                section = Trim(text.substr(1, text.size() - 2));
            }
            continue;
        }
        const size_t equals = text.find('=');
        // Without an equals sign the whole line becomes the key; the test below then refuses it.
        const std::string key = section + "." + Trim(text.substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : Trim(text.substr(equals + 1));
        // Taken out before Parse, which knows no "player" section and would have the marker
        // reported as a skipped line.
        if (key == kButtonMapKey) {
            ownTable = value == kButtonMapVersion;
            continue;
        }
        if (section.empty() || equals == std::string::npos || !Parse(key, value)) {
            report(where + "skipped \"" + text.substr(0, 80) + (text.size() > 80 ? "...\"" : "\""));
            continue;
        }
        // A corrected line counts as damage too, so the value the user wrote survives in the kept
        // copy.
        if (const auto clamped = Clamped(key, value)) {
            report(where + key + " = " + value + " is out of range; " + *clamped + " taken");
            entries.emplace_back(key, *clamped);
            continue;
        }
        // Entries are stored in file order, so the last of two lines with the same key wins.
        entries.emplace_back(key, value);
    }
    // Once: the next save writes the marker of the layouts.
    for (const auto& [key, value] : entries) values_[ownTable ? key : KeyOfOldTable(key)] = value;
    // With 8 bad lines, 5 are listed and this one says 3 more.
    if (skipped > kReportedLines) problems.push_back(std::to_string(skipped - kReportedLines) + " more lines of " + path + " skipped or corrected");
    if (skipped > 0) {
        // These are the bytes as read, byte-order mark included, because the parsing worked on a
        // copy.
        damaged_ = std::move(bytes);
        problems.push_back("the file as it was is kept as " + path + ".damaged when the settings are next written");
    }
    return true;
}

bool Settings::Save(std::string& problem) {
    // Set by Load when the file exists but could not be read. Writing now would replace settings
    // that nobody has seen.
    if (!unreadable_.empty()) {
        problem = unreadable_;
        return false;
    }
    if (damaged_) {
        // Beside any copy of an earlier damaged file, never over it.
        std::string kept;
        // The copy has to succeed before the file is replaced. When it fails, nothing is written
        // and `damaged_` stays, so the next Save tries again.
        if (!KeepCopy(path_ + ".damaged", damaged_->data(), damaged_->size(), kept, problem)) return false;
        damaged_.reset();
    }
    std::ostringstream out;
    out << "# kapplay's settings, written by the player: the values of its settings dialog.\n";
    std::string section;
    for (const auto& [key, value] : values_) {
        // A heading is written whenever the section changes from one key to the next. The keys of
        // a section must therefore follow each other in `values_`, or its heading would appear
        // twice.
        if (SectionOf(key) != section) {
            section = SectionOf(key);
            out << "\n[" << section << "]\n";
        }
        // The section and its dot are cut off: "keyboard.option1.0.3" is written as "option1.0.3"
        // under [keyboard].
        out << key.substr(section.size() + 1) << " = " << value << "\n";
    }
    const std::string text = out.str();
    return WriteThroughLink(path_, text.data(), text.size(), problem);
}

// The counterpart of Parse. `a3` becomes part of the key only for the selector and packed shapes;
// for the others it is the value and is ignored here.
std::optional<std::string> Settings::KeyOf(KAPLIB_UI_CONFIG item, intptr_t sub, intptr_t a3) const {
    if (item == KAPLIB_UI_CONFIG_TENKEY)
        return sub >= 0 && sub <= 9 ? std::optional(std::string(kTenkey) + "." + std::to_string(sub)) : std::nullopt;
    const Entry* entry = EntryOf(item, sub);
    if (entry == nullptr) return std::nullopt;
    const std::string base = std::string(entry->section) + "." + entry->name;
    switch (entry->shape) {
    case Shape::Value:
    case Shape::Text: return base;
    case Shape::Selector:
        for (const Selector& selector : kSelectors)
            if (selector.code == a3) return base + "." + selector.name;
        return std::nullopt;
    case Shape::Packed: {
        const int controller = static_cast<int>(KAPLIB_PACKED_CONTROLLER(a3));
        const int button = static_cast<int>(KAPLIB_PACKED_BUTTON_INDEX(a3));
        // The same upper limits as in Parse, so that an index too high for the next Load is not
        // stored.
        if (controller >= KAPLIB_CONTROLLER_COUNT || button >= KAPLIB_CONTROLLER_BUTTON_COUNT) return std::nullopt;
        return base + "." + std::to_string(controller) + "." + std::to_string(button);
    }
    }
    return std::nullopt;
}

// False means that nothing was stored and the earlier value stands; the player then marks no
// change and writes no file. `a3` and `a4` hold a number or a pointer to text, depending on the
// entry's shape.
bool Settings::Announce(KAPLIB_UI_CONFIG item, intptr_t sub, intptr_t a3, const void* a4) {
    const std::optional<std::string> key = KeyOf(item, sub, a3);
    if (!key) return false;
    const Entry* entry = EntryOf(item, sub);
    // Folder names arrive in the third argument, but the MIDI device name in the fourth, because
    // its selector takes the third. Ten-key codes have no entry and are read as plain numbers from
    // the third.
    const bool textInA3 = entry != nullptr && entry->shape == Shape::Text;
    const bool textInA4 = entry != nullptr && entry->shape == Shape::Selector && a3 == KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE;
    if (textInA3 || textInA4) {
        const char* text = textInA3 ? reinterpret_cast<const char*>(a3) : static_cast<const char*>(a4);
        // The file holds one setting per line, so a line feed inside the text would break it in
        // two when read back.
        if (text == nullptr || *text == '\0' || std::strchr(text, '\n') != nullptr) return false;
        values_[*key] = text;
        return true;
    }
    // For a packed entry `a3` is already spent on the key: 0x10003 with 65 in `a4` stores "65"
    // under controller 1, button 3.
    const intptr_t value = entry != nullptr && (entry->shape == Shape::Selector || entry->shape == Shape::Packed)
                               ? reinterpret_cast<intptr_t>(a4)
                               : a3;
    // The channel's values are 32-bit; key codes and options unsigned.
    values_[*key] = std::to_string(static_cast<int32_t>(value));
    return true;
}

// Goes through Parse again, so the library gets the arguments in the layout that Announce takes
// apart. The button map marker drops out here, as Parse has no entry for it.
std::vector<ChannelValue> Settings::ForLibrary() const {
    std::vector<ChannelValue> list;
    for (const auto& [key, value] : values_)
        if (auto channel = Parse(key, value)) list.push_back(*channel);
    return list;
}

// The limit applies to the returned number only: a stored volume of 150 is read as 100 but stays
// 150 in `values_`. A missing key and text that is no number both give the fallback.
int Settings::Int(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // Also a value the dialog took beyond what the player can use.
    const auto number = Number(Clamped(key, found->second).value_or(found->second));
    return number ? static_cast<int>(*number) : fallback;
}

// A key that is not there gives an empty string, so the caller needs no separate test for it.
std::string Settings::Text(const std::string& key) const {
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : std::string();
}


}  // namespace kapplay
