/*
 * Plays the host's side of a session: it pushes settings and lists into the library through the
 * loaded function table and answers the events that come back. The library's callback carries no
 * host pointer, so events reach the one registered host through a file-level pointer, are
 * described as text, and are then refused by key or accepted. Accepting can change the host's
 * state and call back into the library from inside the callback. Quick-save times and save rows
 * held here are the master copy, sent again after they change. Texts stay UTF-8 here and are
 * converted on their way in and out.
 */
#include "DemoHost.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "EventText.h"
#include "kapui_text.h"

namespace kapdemo {
namespace {

// The host that receives events, set by AttachToAllSlots and cleared by that same host's
// destructor. It is not owned, and a second host that attaches takes over from the first.
DemoHost* current = nullptr;

// Registered for each slot; the event argument tells the slots apart. With no host registered the
// answer is failure.
KAPLIB_RESULT Callback(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    return current != nullptr ? current->OnEvent(event, a1, a2, a3, a4) : KAPLIB_RESULT_FAILURE;
}

// A pointer-sized argument carrying a 32-bit value.
void* V(intptr_t value) { return reinterpret_cast<void*>(value); }

// Keeps the low 32 bits, so a negative value packed by V comes back negative: V(-1) gives -1
// again.
int32_t Int(void* arg) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(arg)); }

intptr_t Packed(int controller, KAPLIB_UI_JOYPAD_BUTTON button) { return KAPLIB_PACKED_BUTTON(controller, button); }

// UTF-8 texts converted for the library, as a null-terminated array that
// lives as long as this object.
class Cp932List {
public:
    // Pointers are taken in a second pass, once texts_ has stopped growing. Growth can move the
    // strings, and a short string keeps its characters inside the object, so a pointer taken
    // earlier could dangle.
    explicit Cp932List(const std::vector<std::string>& utf8) {
        for (const std::string& text : utf8) texts_.push_back(KapUiUtf8ToCp932(text));
        for (const std::string& text : texts_) pointers_.push_back(text.c_str());
        pointers_.push_back(nullptr);
    }
    // The array and its texts belong to this object, so it has to outlive the call that receives
    // the pointer.
    void* Arg() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
};

const char* const kPlayer = "プレイヤー";

// Formats in the local time zone. A four-digit year gives 19 characters and a terminator, which
// fits the 32-byte buffer.
std::string TimeText(int64_t time) {
    const time_t t = static_cast<time_t>(time);
    tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

}  // namespace

std::string GameRect::Text() const {
    return "(" + std::to_string(left) + "," + std::to_string(top) + ")-(" + std::to_string(right) + "," +
           std::to_string(bottom) + ") " + std::to_string(Width()) + "x" + std::to_string(Height());
}

DemoHost::DemoHost(const KAPUI_LOADER& api, std::ostream& out, Clock now) : api_(api), out_(out), now_(std::move(now)) {
    // Each row is a number and four texts; the last text is the one that comment events rewrite.
    saves_ = {
        {1, {kPlayer, "2024/04/28 19:02", kPlayer, "オープニング"}},
        {2, {kPlayer, "2024/05/03 22:41", kPlayer, "第二章 塔の入口"}},
        {3, {"ゲスト", "2024/05/04 10:15", kPlayer, "ボス戦の前"}},
    };
    selectedSave_ = 2;
    // Reads the member, because the parameter has already been moved from.
    const int64_t start = now_();
    // Slot 0 is five hours old and slot 2 is two days and ten minutes old (173400 seconds); the
    // other slots are not filled here.
    quickSaves_[0] = start - 5 * 3600;
    quickSaves_[2] = start - 2 * 86400 - 600;
}

DemoHost::~DemoHost() {
    // A host that never attached, or that another has replaced, must leave the slots alone, since
    // they now lead elsewhere.
    if (current != this) return;
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot)
        api_.DetachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot));
    // Cleared only after the slots are detached, so an event arriving during the loop still finds
    // a live host.
    current = nullptr;
}

// Takes a comma-separated list of event keys in either letter case. It returns the first unknown
// entry, upper-cased, or nothing when all are known; entries accepted before the unknown one stay
// in force.
std::optional<std::string> DemoHost::Refuse(std::string_view list) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string entry(list.substr(0, comma));
        // Going through unsigned char matters: toupper is undefined for negative values, which
        // bytes of non-ASCII text can be.
        std::transform(entry.begin(), entry.end(), entry.begin(), [](unsigned char c) { return std::toupper(c); });
        if (!IsEventKey(entry)) return entry;
        refused_.push_back(entry);
        // With "menu,status" the comma is at 4 and "status" remains. After a trailing comma
        // nothing remains, so the loop ends without an empty entry.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return std::nullopt;
}

void DemoHost::AttachToAllSlots() {
    // Set before the first attach so that an event raised while attaching already has a receiver.
    current = this;
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot)
        api_.AttachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot), Callback);
}

// Failure is printed as well as returned, so LoadSettings can ignore the result and go on with the
// remaining items. The casts only fit the library's non-const parameters.
bool DemoHost::Set(KAPLIB_UI_CONFIG item, intptr_t a1, const void* a2, const void* a3) {
    if (api_.SetConfig(item, V(a1), const_cast<void*>(a2), const_cast<void*>(a3)) == KAPLIB_RESULT_SUCCESS) return true;
    out_ << "kapdemo: KAPUI_SetConfig(" << item << ", " << a1 << ") failed" << std::endl;
    return false;
}

void DemoHost::LoadSettings(const std::string& title, int gameWidth, int gameHeight, bool fullScreenModes) {
    // On a restart the argument is title_ itself; assigning a string to itself leaves it
    // unchanged.
    title_ = title;
    std::string narrowTitle = KapUiUtf8ToCp932(title);
    Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, narrowTitle.data());
    SetGameSize(gameWidth, gameHeight);
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW, V(KAPLIB_UI_MENU_WINDOW_TYPE_VGA));
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FRAME, V(KAPLIB_UI_MENU_FRAME_TYPE_LOW));
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, V(1));
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, V(1));
    // Empty slots are reported too, as null, so the library hears about the whole range.
    for (int slot = 0; slot < static_cast<int>(quickSaves_.size()); ++slot) ReportQuickSave(slot);

    Cp932List drive1({"夢幻の迷宮 ディスクA", "夢幻の迷宮 ディスクB", "ユーザーディスク"});
    Cp932List drive2({"夢幻の迷宮 ディスクB", "ユーザーディスク", "データディスク"});
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, V(0), drive1.Arg());
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, V(1), drive2.Arg());
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LABEL, V(0), "FDD1");
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LABEL, V(1), "FDD2");
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_STATUS, V(0), V(KAPLIB_UI_DRIVESTATUS_READ));
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_STATUS, V(1), V(KAPLIB_UI_DRIVESTATUS_INACTIVE));
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_SELECT, V(0), V(0));
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_SELECT, V(1), V(1));

    Cp932List modes({"640x400", "800x600", "1024x768", "1280x800", "1920x1080"});
    // Only the list depends on the flag; the mode number below is sent either way.
    if (fullScreenModes) Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, modes.Arg());
    Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, V(4));
    Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, V(0));

    Cp932List midi({"内蔵シンセサイザー", "MIDI出力ポート 1", "外部音源 (USB)"});
    // The device is chosen by name, with the same text as the first list entry.
    std::string midiDevice = KapUiUtf8ToCp932("内蔵シンセサイザー");
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, V(KAPLIB_UI_SOUND_QUALITY_MIDDLE));
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, V(80));
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, V(1));
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, V(KAPLIB_UI_SOUND_SOURCE_BEEP), V(1));
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, V(KAPLIB_UI_SOUND_SOURCE_FM), V(1));
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, V(KAPLIB_UI_SOUND_SOURCE_MIDI), V(1));
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, V(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST), midi.Arg());
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, V(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE), midiDevice.data());

    // The numeric pad keys 0 to 9 (VK_NUMPAD0 to VK_NUMPAD9).
    for (int key = 0; key < KAPLIB_TENKEY_COUNT; ++key) Set(KAPLIB_UI_CONFIG_TENKEY, key, V(0x60 + key));
    // Controller 1 on the cursor keys with Z and X; on the pad, the Y and X
    // axes with buttons 1 and 2.
    struct Assign {
        KAPLIB_UI_JOYPAD_BUTTON button;
        int key;
        int padInput;
    };
    constexpr Assign kAssign[] = {
        {KAPLIB_UI_JOYPAD_BUTTON_UP, 0x26, KAPLIB_JOYINPUT_Y_MINUS},
        {KAPLIB_UI_JOYPAD_BUTTON_DOWN, 0x28, KAPLIB_JOYINPUT_Y_PLUS},
        {KAPLIB_UI_JOYPAD_BUTTON_LEFT, 0x25, KAPLIB_JOYINPUT_X_MINUS},
        {KAPLIB_UI_JOYPAD_BUTTON_RIGHT, 0x27, KAPLIB_JOYINPUT_X_PLUS},
        {KAPLIB_UI_JOYPAD_BUTTON_1, 0x5A, KAPLIB_JOYINPUT_BUTTON_FIRST},
        {KAPLIB_UI_JOYPAD_BUTTON_2, 0x58, KAPLIB_JOYINPUT_BUTTON(1)},
    };
    // Each row becomes three settings: the key as the keyboard's first option, zero as the pad's
    // first option and the pad input as its second. For the up button these are 0x26, 0 and
    // KAPLIB_JOYINPUT_Y_MINUS.
    for (const Assign& a : kAssign) {
        const intptr_t packed = Packed(0, a.button);
        Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, V(packed), V(a.key));
        Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, V(packed), V(0));
        Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, V(packed), V(a.padInput));
    }
    Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, V(Packed(0, KAPLIB_UI_JOYPAD_BUTTON_2)), V(1));
    Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, V(1));
    // Four controllers: the settings dialog shows a page for each.
    Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM, V(KAPLIB_CONTROLLER_COUNT));
    Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_BUTTONS, V(2));

    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, V(0x7B));    // F12
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, V(KAPLIB_HOTKEY_SHIFT | 0x7B));  // Shift+F12
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, V(KAPLIB_UI_GRP_TYPE_PNG));
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PNG, V(6));
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, V(90));
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, V(1));
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, V(640));
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, V(400));
    Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, V(0));
    Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, V(1));
    PublishSaveList();
}

void DemoHost::ShowWindow() { Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW); }

bool DemoHost::SetGameSize(int width, int height) {
    // Remembered before the library answers, so a restart asks for the latest requested size even
    // if this call fails.
    gameWidth_ = width;
    gameHeight_ = height;
    return Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, V(width), V(height));
}

uintptr_t DemoHost::ReadHandle() {
    // Starts at zero so that a call that writes nothing yields a null handle.
    uintptr_t handle = 0;
    api_.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_HANDLE), &handle, nullptr);
    return handle;
}

// When the fetch fails this gives the last rectangle that was read. The reference is to the
// member, so a later resize event changes what the caller sees.
const GameRect& DemoHost::ReadGameRect() {
    FetchGameRect();
    return rect_;
}

bool DemoHost::FetchGameRect() {
    KAPLIB_RECT rect;
    if (api_.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_RECT), &rect, nullptr) != KAPLIB_RESULT_SUCCESS)
        return false;
    // Copied only after success, because the local rectangle is uninitialised until the library
    // fills it.
    rect_ = {rect.left, rect.top, rect.right, rect.bottom};
    return true;
}

// Returns false only when Init fails, in which case no settings are sent. Quick saves and save
// rows survive because they live in this object, and LoadSettings sends them again.
bool DemoHost::RestartWithoutFullScreenModes() {
    api_.Term();
    if (api_.Init() != KAPLIB_RESULT_SUCCESS) return false;
    LoadSettings(title_, gameWidth_, gameHeight_, false);
    ShowWindow();
    return true;
}

std::vector<int> DemoHost::SaveNumbers() const {
    std::vector<int> numbers;
    for (const SaveRow& row : saves_) numbers.push_back(row.number);
    return numbers;
}

// The slot must be in range, as it is not checked here. A filled slot passes the address of its
// stored time, an empty one passes null.
void DemoHost::ReportQuickSave(int slot) {
    std::optional<int64_t>& time = quickSaves_[static_cast<size_t>(slot)];
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_QUICKSAVE, V(slot), time ? &*time : nullptr);
}

void DemoHost::PublishSaveList() {
    // Clearing first keeps rows from an earlier publication from piling up; the selection goes
    // last, when the rows are in place.
    Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_CLEAR_LIST);
    for (const SaveRow& row : saves_) {
        Cp932List texts({std::to_string(row.number), row.texts[0], row.texts[1], row.texts[2], row.texts[3]});
        Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, texts.Arg());
    }
    Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_SET, V(selectedSave_));
}


// One matching refusal key is enough. A refused event never reaches Accept, so the host's state
// stays as it was; an accepted one succeeds even if no case handles it.
KAPLIB_RESULT DemoHost::OnEvent(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    const EventDescription description = DescribeEvent(event, a1, a2, a3, a4);
    const bool refuse = std::any_of(refused_.begin(), refused_.end(),
                                    [&](const std::string& entry) { return KeyMatches(entry, description.key); });
    const std::string note = refuse ? "refused" : Accept(event, a1, a2, a3);
    out_ << "event " << description.text << (note.empty() ? "" : "  -> " + note) << std::endl;
    return refuse ? KAPLIB_RESULT_FAILURE : KAPLIB_RESULT_SUCCESS;
}

// What the emulator does with an accepted event, where the library relies on
// the host keeping in step.
std::string DemoHost::Accept(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3) {
    switch (event) {
    case KAPLIB_UI_EVENT_MENU:
        switch (Int(a1)) {
        case KAPLIB_UI_MENU_PAUSE: paused_ = Int(a2) != 0; return paused_ ? "paused" : "running";
        case KAPLIB_UI_MENU_MOUSE: mouse_ = Int(a2) != 0; return mouse_ ? "mouse captured" : "mouse released";
        case KAPLIB_UI_MENU_QUICKSAVE:
            // The slot number comes from the library and is checked before it indexes the array;
            // out of range, the event still succeeds but nothing is saved.
            if (const int slot = Int(a2); slot >= 0 && slot < static_cast<int>(quickSaves_.size())) {
                const int64_t time = now_();
                quickSaves_[static_cast<size_t>(slot)] = time;
                ReportQuickSave(slot);
                return "saved at " + TimeText(time);
            }
            return "";
        default: return "";
        }
    case KAPLIB_UI_EVENT_STATUS:
        // The event is taken as a toggle: the host flips its own flag and ignores the second
        // argument.
        if (Int(a1) == KAPLIB_UI_STATUS_TYPE_CAPS) return (caps_ = !caps_) ? "caps on" : "caps off";
        if (Int(a1) == KAPLIB_UI_STATUS_TYPE_KANA) return (kana_ = !kana_) ? "kana on" : "kana off";
        return "";
    case KAPLIB_UI_EVENT_WINDOW:
        // Inside KAPUI_Init the window has no rectangle to give yet.
        return Int(a1) == KAPLIB_UI_WINDOW_EVENT_RESIZED && FetchGameRect() ? "game rect " + rect_.Text() : "";
    case KAPLIB_UI_EVENT_CONFIG:
        if (Int(a1) != KAPLIB_UI_CONFIG_MISC || Int(a2) != KAPLIB_UI_MISC_QUICKSAVE_CLEAR) return "";
        for (int slot = 0; slot < static_cast<int>(quickSaves_.size()); ++slot) {
            // Emptied before reporting, so that null is what the library receives.
            quickSaves_[static_cast<size_t>(slot)].reset();
            ReportQuickSave(slot);
        }
        return "quick saves erased";
    case KAPLIB_UI_EVENT_SAVEFILE: AcceptSaveFile(Int(a1), a2, a3); return "";
    default: return "";
    }
}

// The library re-reads the save list right after a successful create,
// delete or import, so the list is published before the answer.
void DemoHost::AcceptSaveFile(int op, void* a2, void* a3) {
    const int number = Int(a2);
    // Valid only until the vector changes: the cases that append rows must not use it afterwards.
    auto row = std::find_if(saves_.begin(), saves_.end(), [&](const SaveRow& r) { return r.number == number; });
    const std::string now = TimeText(now_());
    switch (op) {
    case KAPLIB_UI_SAVEFILE_CREATE: saves_.push_back({number, {kPlayer, now, kPlayer, ""}}); break;
    case KAPLIB_UI_SAVEFILE_IMPORT: {
        const std::string path = a3 != nullptr ? KapUiCp932ToUtf8(static_cast<const char*>(a3)) : "";
        // Keeps the file name as the comment: for "save/a.dat" the slash is at 4, so the text from
        // 5 is "a.dat". Without a slash, npos + 1 wraps to 0 and the whole text is kept.
        saves_.push_back({number, {kPlayer, now, kPlayer, path.substr(path.find_last_of('/') + 1)}});
        break;
    }
    case KAPLIB_UI_SAVEFILE_DELETE:
        // An unknown number erases nothing, but the list is still published.
        if (row != saves_.end()) saves_.erase(row);
        break;
    case KAPLIB_UI_SAVEFILE_COMMENT:
        if (row != saves_.end() && a3 != nullptr) row->texts[3] = KapUiCp932ToUtf8(static_cast<const char*>(a3));
        // Comment and selection changes return here without publishing; only the cases that break
        // reach the call below.
        return;
    case KAPLIB_UI_SAVEFILE_SET: selectedSave_ = number; return;
    default: return;
    }
    PublishSaveList();
}

}  // namespace kapdemo
