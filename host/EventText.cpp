/*
 * Turns a library event and its four untyped arguments into a printed line and a key, and tests
 * --refuse entries against such keys. The event, and often its first argument, decides whether an
 * argument is read as a number, a handle or a code page 932 string, so DescribeEvent hands the
 * arguments to one formatter per kind of event. Names come from constant tables that pair
 * interface values with text. The same tables serve IsEventKey, so an entry is accepted in just
 * the spelling that the printed key uses. Nothing here keeps state between calls.
 */
#include "EventText.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "kapui_text.h"

namespace kapdemo {
namespace {

// One row of a lookup table. Find returns the first row with a matching value, so values should be
// distinct within a table.
struct Named {
    int value;
    const char* name;
};

// These spellings are also what --refuse accepts before the colon; renaming one changes the option
// as well as the output.
constexpr Named kEvents[] = {
    {KAPLIB_UI_EVENT_MENU, "MENU"},
    {KAPLIB_UI_EVENT_DRIVE, "DRIVE"},
    {KAPLIB_UI_EVENT_STATUS, "STATUS"},
    {KAPLIB_UI_EVENT_WINDOW, "WINDOW"},
    {KAPLIB_UI_EVENT_CONFIG, "CONFIG"},
    {KAPLIB_UI_EVENT_MOVIE_VIDEO_CONFIG, "MOVIE_VIDEO_CONFIG"},
    {KAPLIB_UI_EVENT_MOVIE_SOUND_CONFIG, "MOVIE_SOUND_CONFIG"},
    {KAPLIB_UI_EVENT_SOUND_REINIT, "SOUND_REINIT"},
    {KAPLIB_UI_EVENT_SAVEFILE, "SAVEFILE"},
};

// Doubles as the list of sub-codes for MENU in --refuse keys, through SubCodes.
constexpr Named kMenus[] = {
    {KAPLIB_UI_MENU_FULLSCREEN, "FULLSCREEN"}, {KAPLIB_UI_MENU_WINDOW, "WINDOW"},
    {KAPLIB_UI_MENU_FRAME, "FRAME"},           {KAPLIB_UI_MENU_QUICKSAVE, "QUICKSAVE"},
    {KAPLIB_UI_MENU_QUICKLOAD, "QUICKLOAD"},   {KAPLIB_UI_MENU_MOUSE, "MOUSE"},
    {KAPLIB_UI_MENU_PAUSE, "PAUSE"},           {KAPLIB_UI_MENU_RESET, "RESET"},
    {KAPLIB_UI_MENU_EXIT, "EXIT"},
};

constexpr Named kWindowTypes[] = {
    {KAPLIB_UI_MENU_WINDOW_TYPE_VGA, "VGA x1.0"},
    {KAPLIB_UI_MENU_WINDOW_TYPE_SVGA, "SVGA x1.25"},
    {KAPLIB_UI_MENU_WINDOW_TYPE_XGA, "XGA x1.6"},
};

constexpr Named kFrameTypes[] = {
    {KAPLIB_UI_MENU_FRAME_TYPE_AUTO, "AUTO"},
    {KAPLIB_UI_MENU_FRAME_TYPE_LOW, "LOW"},
    {KAPLIB_UI_MENU_FRAME_TYPE_MIDDLE, "MIDDLE"},
    {KAPLIB_UI_MENU_FRAME_TYPE_HIGH, "HIGH"},
};

constexpr Named kDrives[] = {{KAPLIB_UI_DRIVE_SELECT, "SELECT"}};

constexpr Named kStatusTypes[] = {{KAPLIB_UI_STATUS_TYPE_CAPS, "CAPS"}, {KAPLIB_UI_STATUS_TYPE_KANA, "KANA"}};

constexpr Named kWindowEvents[] = {{KAPLIB_UI_WINDOW_EVENT_MOVED, "MOVED"},
                                   {KAPLIB_UI_WINDOW_EVENT_RESIZED, "RESIZED"}};

constexpr Named kConfigItems[] = {
    {KAPLIB_UI_CONFIG_WINDOW, "WINDOW"},     {KAPLIB_UI_CONFIG_MENU, "MENU"},
    {KAPLIB_UI_CONFIG_DRIVE, "DRIVE"},       {KAPLIB_UI_CONFIG_STATUS, "STATUS"},
    {KAPLIB_UI_CONFIG_SOUND, "SOUND"},       {KAPLIB_UI_CONFIG_TENKEY, "TENKEY"},
    {KAPLIB_UI_CONFIG_KEYBOARD, "KEYBOARD"}, {KAPLIB_UI_CONFIG_JOYPAD, "JOYPAD"},
    {KAPLIB_UI_CONFIG_MISC, "MISC"},         {KAPLIB_UI_CONFIG_SYSTEM, "SYSTEM"},
    {KAPLIB_UI_CONFIG_GRAPHICS, "GRAPHICS"}, {KAPLIB_UI_CONFIG_SAVEFILEMANAGER, "SAVEFILEMANAGER"},
};

constexpr Named kSoundSources[] = {
    {KAPLIB_UI_SOUND_SOURCE_BEEP, "BEEP"},
    {KAPLIB_UI_SOUND_SOURCE_FM, "FM"},
    {KAPLIB_UI_SOUND_SOURCE_MIDI, "MIDI"},
    {KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, "MIDI_DEVICE_LIST"},
    {KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, "MIDI_DEVICE"},
    {KAPLIB_UI_SOUND_SOURCE_DISABLE_BEEP, "DISABLE_BEEP"},
};

constexpr Named kButtons[] = {
    {KAPLIB_UI_JOYPAD_BUTTON_UP, "UP"},     {KAPLIB_UI_JOYPAD_BUTTON_DOWN, "DOWN"},
    {KAPLIB_UI_JOYPAD_BUTTON_LEFT, "LEFT"}, {KAPLIB_UI_JOYPAD_BUTTON_RIGHT, "RIGHT"},
    {KAPLIB_UI_JOYPAD_BUTTON_1, "BUTTON1"}, {KAPLIB_UI_JOYPAD_BUTTON_2, "BUTTON2"},
    {KAPLIB_UI_JOYPAD_BUTTON_3, "BUTTON3"}, {KAPLIB_UI_JOYPAD_BUTTON_4, "BUTTON4"},
    {KAPLIB_UI_JOYPAD_BUTTON_5, "BUTTON5"}, {KAPLIB_UI_JOYPAD_BUTTON_6, "BUTTON6"},
    {KAPLIB_UI_JOYPAD_BUTTON_7, "BUTTON7"}, {KAPLIB_UI_JOYPAD_BUTTON_8, "BUTTON8"},
};

constexpr Named kGrpTypes[] = {
    {KAPLIB_UI_GRP_TYPE_BMP, "BMP"}, {KAPLIB_UI_GRP_TYPE_PNG, "PNG"}, {KAPLIB_UI_GRP_TYPE_JPEG, "JPEG"}};

// Bits that may be set together, unlike the values in the other tables, so they are read by Flags
// and not by Name.
constexpr Named kReinitFlags[] = {{KAPLIB_UI_SOUND_REINIT_QUALITY, "QUALITY"}, {KAPLIB_UI_SOUND_REINIT_MIDI, "MIDI"}};

constexpr Named kSaveFiles[] = {
    {KAPLIB_UI_SAVEFILE_COMMENT, "COMMENT"}, {KAPLIB_UI_SAVEFILE_CREATE, "CREATE"},
    {KAPLIB_UI_SAVEFILE_DELETE, "DELETE"},   {KAPLIB_UI_SAVEFILE_IMPORT, "IMPORT"},
    {KAPLIB_UI_SAVEFILE_EXPORT, "EXPORT"},   {KAPLIB_UI_SAVEFILE_SET, "SET"},
};

// How the two values of a settings announcement are shown.
enum class Shape {
    Number,    // 2
    Hex,       // 0x17b: key codes
    Text,      // "..." : a code page 932 string
    GrpType,   // PNG
    Packed,    // pad=0 button=UP 38
    PackedHex, // pad=0 button=UP 0x26: keyboard key codes
    Source,    // BEEP 1, MIDI_DEVICE "..."
    // The sub-item carries no values worth a place in the line; both arguments are left out.
    None,
};

// A sub-item number has a meaning only within its item, so rows are found by the pair.
// ASSIGN_OPTION1, for instance, stands under both KEYBOARD and JOYPAD, with key codes in
// hexadecimal for the first and decimal numbers for the second.
struct SubItem {
    int item;
    int sub;
    const char* name;
    Shape shape;
};

// TENKEY has no rows because ConfigText handles it before the search. A pair without a row is
// still printed, as plain numbers.
constexpr SubItem kSubItems[] = {
    {KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, "QUALITY", Shape::Number},
    {KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, "SOURCE", Shape::Source},
    {KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, "FDDSEEK", Shape::Number},
    {KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, "VOLUME", Shape::Number},
    {KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, "ASSIGN_OPTION1", Shape::PackedHex},
    {KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, "ASSIGN_OPTION2", Shape::PackedHex},
    {KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, "SUCC", Shape::Packed},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, "ENABLE", Shape::Number},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, "ASSIGN_OPTION1", Shape::Packed},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, "ASSIGN_OPTION2", Shape::Packed},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM, "NUM", Shape::Number},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_BUTTONS, "BUTTONS", Shape::Number},
    {KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, "SUCC", Shape::Packed},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, "QUICKSAVE", Shape::Number},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE_CLEAR, "QUICKSAVE_CLEAR", Shape::None},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, "SCREENCAPTURE_KEY", Shape::Hex},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, "SCREENCAPTURE_TYPE", Shape::GrpType},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PNG, "SCREENCAPTURE_PNG", Shape::Number},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, "SCREENCAPTURE_JPEG", Shape::Number},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, "SCREENCAPTURE_PATH", Shape::Text},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, "MOVIECAPTURE_KEY", Shape::Hex},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, "MOVIECAPTURE_PATH", Shape::Text},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, "MOVIECAPTURE_RESIZE", Shape::Number},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, "MOVIECAPTURE_WIDTH", Shape::Number},
    {KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, "MOVIECAPTURE_HEIGHT", Shape::Number},
    {KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, "BACKGROUND_RUN", Shape::Number},
    {KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, "RESET_FD_SELECT", Shape::Number},
    {KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, "FULLSCREEN_MODE", Shape::Number},
    {KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, "DIRECTDRAW_SYSTEM_MEMORY",
     Shape::Number},
};

// The number is the pointer's own value, not something it points to. Only the low 32 bits are
// kept, with their sign, so real pointers must go through Handle or Quoted instead.
int32_t Int(void* arg) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(arg)); }

// Null when no row matches, which lets Name tell an undefined value from a named one.
const char* Find(std::span<const Named> names, int value) {
    for (const Named& n : names)
        if (n.value == value) return n.name;
    return nullptr;
}

// The name of a value, or "#value" for one the interface does not define.
std::string Name(std::span<const Named> names, int value) {
    const char* name = Find(names, value);
    return name != nullptr ? name : "#" + std::to_string(value);
}

// Goes through Int, so at most eight digits follow the 0x: an argument of -1 prints as 0xffffffff.
std::string Hex(void* arg) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(Int(arg)));
    return text;
}

// Keeps the full pointer width, which Int would cut to 32 bits.
std::string Handle(void* arg) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%jx", static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(arg)));
    return text;
}

// The argument must be null or point to a terminated string. Null is caught before the conversion
// and shown without quotes, so it can't be mistaken for a text that reads "(null)".
std::string Quoted(void* arg) {
    if (arg == nullptr) return "(null)";
    return "\"" + KapUiCp932ToUtf8(static_cast<const char*>(arg)) + "\"";
}

// One argument holds both the controller and the button index, which the interface's macros take
// apart. An index outside kButtons shows as "#" and its number.
std::string Packed(void* packed) {
    const auto value = static_cast<uint32_t>(Int(packed));
    return "pad=" + std::to_string(KAPLIB_PACKED_CONTROLLER(value)) + " button=" +
           Name(kButtons, static_cast<int>(KAPLIB_PACKED_BUTTON_INDEX(value)));
}

// Joins the names of the set bits with "+", as in "QUALITY+MIDI".
std::string Flags(std::span<const Named> names, int value) {
    std::string text;
    for (const Named& n : names) {
        if ((value & n.value) == 0) continue;
        if (!text.empty()) text += '+';
        text += n.name;
        // Clears what has been named, so that only undefined bits are left after the loop.
        value &= ~n.value;
    }
    // Undefined bits are added as one decimal number, "QUALITY+#64" if 64 is no known flag. With
    // no bit set at all the result is "#0", so the text is never empty.
    if (value != 0 || text.empty()) text += (text.empty() ? "#" : "+#") + std::to_string(value);
    return text;
}

// The result starts with a blank, so ConfigText can append it directly to the name; Shape::None
// adds nothing. The second value is read only for the packed shapes and for Source.
std::string Values(Shape shape, void* a3, void* a4) {
    switch (shape) {
    case Shape::Number: return " " + std::to_string(Int(a3));
    case Shape::Hex: return " " + Hex(a3);
    case Shape::Text: return " " + Quoted(a3);
    case Shape::GrpType: return " " + Name(kGrpTypes, Int(a3));
    case Shape::Packed: return " " + Packed(a3) + " " + std::to_string(Int(a4));
    case Shape::PackedHex: return " " + Packed(a3) + " " + Hex(a4);
    case Shape::Source: {
        const int source = Int(a3);
        // Only MIDI_DEVICE passes a string in the second value. For the other sources it is a
        // plain number, and following it as a pointer would read a meaningless address.
        const std::string value = source == KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE ? Quoted(a4) : std::to_string(Int(a4));
        return " " + Name(kSoundSources, source) + " " + value;
    }
    case Shape::None: return "";
    }
    // Reached only by a value outside the enumeration; the switch returns for each named shape.
    return "";
}

// Event 4: the item, the sub-item and the two values laid out as the setter
// takes them.
std::string ConfigText(void* a1, void* a2, void* a3, void* a4) {
    const int item = Int(a1);
    const int sub = Int(a2);
    std::string text = Name(kConfigItems, item);
    // Here the second argument is the key itself and not a sub-item, so this must come before the
    // table search. Arguments 5 and 0x26 give "TENKEY key=5 code=0x26".
    if (item == KAPLIB_UI_CONFIG_TENKEY) return text + " key=" + std::to_string(sub) + " code=" + Hex(a3);
    for (const SubItem& s : kSubItems)
        if (s.item == item && s.sub == sub) return text + " " + s.name + Values(s.shape, a3, a4);
    // With no known shape the values can't be assumed to be strings, so they are printed as
    // numbers and never followed.
    return text + " #" + std::to_string(sub) + " " + std::to_string(Int(a3)) + " " + std::to_string(Int(a4));
}

// The menu decides what the second argument means: a window or frame type, a slot, a plain number,
// or nothing for the three menus that return the bare name.
std::string MenuText(void* a1, void* a2) {
    const int menu = Int(a1);
    const int value = Int(a2);
    const std::string name = Name(kMenus, menu);
    switch (menu) {
    case KAPLIB_UI_MENU_FULLSCREEN:
    case KAPLIB_UI_MENU_RESET:
    case KAPLIB_UI_MENU_EXIT: return name;
    case KAPLIB_UI_MENU_WINDOW: return name + " " + Name(kWindowTypes, value);
    case KAPLIB_UI_MENU_FRAME: return name + " " + Name(kFrameTypes, value);
    case KAPLIB_UI_MENU_QUICKSAVE:
    case KAPLIB_UI_MENU_QUICKLOAD: return name + " slot=" + std::to_string(value);
    // MOUSE and PAUSE end here, giving "PAUSE 1", and so do menus the interface does not define,
    // shown as "#" and their number.
    default: return name + " " + std::to_string(value);
    }
}

std::string SaveFileText(void* a1, void* a2, void* a3) {
    const int op = Int(a1);
    const std::string name = Name(kSaveFiles, op);
    // Built for all operations but used only where the second argument is a number. EXPORT passes
    // a path there and leaves this text unused.
    const std::string number2 = " number=" + std::to_string(Int(a2));
    switch (op) {
    case KAPLIB_UI_SAVEFILE_COMMENT: return name + number2 + " comment=" + Quoted(a3);
    case KAPLIB_UI_SAVEFILE_IMPORT: return name + number2 + " path=" + Quoted(a3);
    // The order is reversed against IMPORT: the path comes second and the number third. Swapping
    // them would make Quoted follow a save number as a pointer.
    case KAPLIB_UI_SAVEFILE_EXPORT: return name + " path=" + Quoted(a2) + " number=" + std::to_string(Int(a3));
    case KAPLIB_UI_SAVEFILE_CREATE:
    case KAPLIB_UI_SAVEFILE_DELETE:
    case KAPLIB_UI_SAVEFILE_SET: return name + number2;
    default: return name + " " + std::to_string(Int(a2)) + " " + std::to_string(Int(a3));
    }
}

// The names that may follow "EVENT:" in a key.
std::span<const Named> SubCodes(int event) {
    // Each event listed here carries its sub-code in the first argument, which DescribeEvent
    // relies on for the key. The result is empty for the others, such as SOUND_REINIT, whose first
    // argument is a set of flags.
    switch (event) {
    case KAPLIB_UI_EVENT_MENU: return kMenus;
    case KAPLIB_UI_EVENT_DRIVE: return kDrives;
    case KAPLIB_UI_EVENT_STATUS: return kStatusTypes;
    case KAPLIB_UI_EVENT_WINDOW: return kWindowEvents;
    case KAPLIB_UI_EVENT_CONFIG: return kConfigItems;
    case KAPLIB_UI_EVENT_SAVEFILE: return kSaveFiles;
    default: return {};
    }
}

}  // namespace

EventDescription DescribeEvent(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    const std::string name = Name(kEvents, event);
    std::string text;
    switch (event) {
    case KAPLIB_UI_EVENT_MENU: text = MenuText(a1, a2); break;
    case KAPLIB_UI_EVENT_DRIVE:
        text = Name(kDrives, Int(a1)) + " drive=" + std::to_string(Int(a2)) + " index=" + std::to_string(Int(a3));
        break;
    case KAPLIB_UI_EVENT_STATUS: text = Name(kStatusTypes, Int(a1)); break;
    case KAPLIB_UI_EVENT_WINDOW: text = Name(kWindowEvents, Int(a1)); break;
    case KAPLIB_UI_EVENT_CONFIG: text = ConfigText(a1, a2, a3, a4); break;
    case KAPLIB_UI_EVENT_MOVIE_VIDEO_CONFIG:
    case KAPLIB_UI_EVENT_MOVIE_SOUND_CONFIG: text = "dialog=" + Handle(a1); break;
    case KAPLIB_UI_EVENT_SOUND_REINIT: text = Flags(kReinitFlags, Int(a1)) + " dialog=" + Handle(a2); break;
    case KAPLIB_UI_EVENT_SAVEFILE: text = SaveFileText(a1, a2, a3); break;
    // An undefined event has no known layout, so the four arguments are shown as numbers: event 99
    // with 1, 2, 3 and 4 would read "#99: 1 2 3 4".
    default:
        text = std::to_string(Int(a1)) + " " + std::to_string(Int(a2)) + " " + std::to_string(Int(a3)) + " " +
               std::to_string(Int(a4));
        break;
    }
    std::string key = name;
    // An undefined sub-code gives a key like "MENU:#77". IsEventKey accepts no such entry, so only
    // a plain "MENU" can refuse it.
    if (const std::span<const Named> subs = SubCodes(event); !subs.empty()) key += ":" + Name(subs, Int(a1));
    return {key, name + ": " + text};
}

bool IsEventKey(std::string_view key) {
    const size_t colon = key.find(':');
    // Without a colon the count is npos, and substr then takes the whole key.
    const std::string_view event = key.substr(0, colon);
    for (const Named& e : kEvents) {
        if (event != e.name) continue;
        if (colon == std::string_view::npos) return true;
        // For "MENU:" this is empty and matches no sub-code, so the entry is rejected. The
        // comparison is exact, including upper case.
        const std::string_view sub = key.substr(colon + 1);
        for (const Named& s : SubCodes(e.value))
            if (sub == s.name) return true;
        // Event names are distinct, so once the event has matched, no later row can accept the
        // key.
        return false;
    }
    return false;
}

// An entry matches the whole key or just its event part: "MENU" covers "MENU:PAUSE" and
// "MENU:RESET", while "MENU:PAUSE" covers only itself. "MEN" matches neither, since the part
// before the colon is compared in full.
bool KeyMatches(std::string_view entry, std::string_view key) {
    return entry == key || entry == key.substr(0, key.find(':'));
}

}  // namespace kapdemo
