/*
 * Drives the KAPUI exports with a sequence of steps read from one fuzz input, and aborts as soon
 * as a result breaks an expected rule. A step is either a host call with made-up arguments or a
 * user action on the main window, the desktop or the joysticks of the headless backend. Event
 * functions, message boxes and dialogs come back into the same object and draw from the same
 * input, so calls nest; depth_ limits the nesting of reactions and steps_ the total work. Init and
 * Term raise generation_, and code holding window or control pointers compares it to learn whether
 * they may still be used.
 */
#include "FuzzHost.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/HeadlessJoystickSource.h"
#include "forms/ComboBox.h"
#include "forms/Dispatch.h"
#include "forms/FileDialog.h"
#include "forms/Form.h"
#include "forms/Graphics.h"
#include "forms/ListView.h"
#include "forms/MenuStrip.h"
#include "forms/OwnerDrawButton.h"
#include "forms/TabControl.h"
#include "forms/TextBox.h"
#include "forms/ToolStripComboBox.h"
#include "forms/ToolStripMenuItem.h"
#include "forms/TrackBar.h"
#include "main/UI.h"
#include "settings/Library.h"
#include "kapmsg.h"
#include "main/MainForm.h"

// The event functions are plain function pointers with no room for a context, so they find their
// host here. The constructor sets it and the destructor clears it, which allows one host at a
// time.
FuzzHost* FuzzHost::current_ = nullptr;

namespace {

// Enough for any script the fuzzer keeps; longer ones only repeat.
constexpr size_t kMaxSteps = 400;
// Callbacks that call back into the library, nested no deeper than this.
constexpr int kMaxDepth = 3;
// What a dialog's user does before leaving it to its close box.
constexpr int kMaxDialogSteps = 64;
// Making a window costs most: Init and Term take one of the host's op codes
// each.
constexpr size_t kHostCalls = 36, kUserActions = 28;

// Aborting leaves the failing call on the stack, and the fuzzer records the input as a crash.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz host: %s\n", what);
    std::abort();
}

// Unlike assert, this stays in force when NDEBUG is defined.
void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// Each slot needs a function of its own: the event number alone does not tell through which slot a
// call came, and Receive checks exactly that.
template <int Slot>
KAPLIB_RESULT SlotFunc(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    return FuzzHost::Current().Receive(Slot, event, a1, a2, a3, a4);
}

// The index of an entry is its slot number, and Attach and the constructor rely on it. If the slot
// count grew without new entries here, the added ones would be null pointers.
constexpr std::array<KAPUI_EVENTFUNC, KAPLIB_UI_EVENT_SLOT_COUNT> kSlotFuncs = {SlotFunc<0>, SlotFunc<1>, SlotFunc<2>,
                                                                                SlotFunc<3>, SlotFunc<4>, SlotFunc<5>,
                                                                                SlotFunc<6>, SlotFunc<7>, SlotFunc<8>};

// Keeps the low 32 bits, so that 0x100000005 becomes 5. The code that chooses argument types uses
// this view of a value, while SetConfig and GetConfig pass the first argument on at full width.
int32_t Int32(intptr_t value) { return static_cast<int32_t>(value); }
int32_t Int32(void* value) { return Int32(reinterpret_cast<intptr_t>(value)); }
void* Arg(intptr_t value) { return reinterpret_cast<void*>(value); }

// Integers at and around the edges of the channel's ranges, and beyond 32 bits.
const intptr_t kEdges[] = {INT32_MIN,
                           INT32_MAX,
                           -1,
                           0xFFFF,
                           0x10000,
                           0x1000B,
                           0x3000B,
                           0x3000C,
                           0x4000B,
                           0x7FFF000B,
                           static_cast<intptr_t>(0xFFFF000Bu),
                           static_cast<intptr_t>(UINT32_MAX),
                           100,
                           101,
                           255,
                           256,
                           257,
                           400,
                           640,
                           8192,
                           8193,
                           static_cast<intptr_t>(0x100000000ll),
                           static_cast<intptr_t>(0x100000005ll),
                           INTPTR_MIN,
                           INTPTR_MAX};

// Pieces of host text: code page 932 characters, bytes it does not define,
// lead bytes without their trail byte, numbers as a save row's first column
// holds them, paths.
const char* const kTextPieces[] = {"\x82\xa0",  // HIRAGANA LETTER A
                                   "\x83\x5c",  // KATAKANA LETTER SO: its trail byte is a backslash
                                   "\x88\x9f",  // a kanji
                                   "\xb1",      // half-width KATAKANA LETTER A
                                   "\x81",      // a lead byte alone
                                   "\x9f",
                                   "\xe0",
                                   "\xfc",
                                   "\x80",
                                   "\xa0",
                                   "\xfd",
                                   "\xfe",
                                   "\xff",
                                   "\x85\x40",  // a lead byte with a trail the table lacks
                                   "\xeb\x40",
                                   "\xf0\x40",  // the user-defined area
                                   "\x81\x7f",  // a trail byte outside the range
                                   "\xef\xbb\xbf",
                                   "\xe3\x81\x82",  // UTF-8 where code page 932 is expected
                                   "C:\\Users\\kap\\",
                                   "\\",
                                   "/tmp/",
                                   "*.ksv",
                                   "%s%n",
                                   " ",
                                   "0",
                                   "1",
                                   "2",
                                   "7",
                                   "10",
                                   "-1",
                                   "+3",
                                   " 12",
                                   "4294967297",
                                   "99999999999999999999",
                                   "abc"};

// Texts the user types or pastes into a text box (UTF-8, as the toolkit gives them).
// Some have no code page 932 form.
const char* const kUserTexts[] = {"",  "0",    "1",         "640", "-480", " 12", "+7", "99999999999",      "abc", "あ",
                                  "ｱ", "C:\\", "/tmp/cap/", "\t",  "12ab", "é",   "😀",  "C:\\セーブ\\a.ksv"};

// Times for Arguments::Time: zero, negative values, both ends of the 64-bit range and some
// between.
const int64_t kTimes[] = {0, -1, INT64_MIN, INT64_MAX, 1700000000, 32536850000, -62135596800, 253402300800};

// A key code in the low bits, with the modifiers held down added to it. PressKey may replace the
// modifiers with ones from the input.
const uint32_t kKeys[] = {
    forms::Keys::Return | forms::Keys::Alt,
    forms::Keys::S | forms::Keys::Alt,
    forms::Keys::R | forms::Keys::Alt,
    forms::Keys::E | forms::Keys::Alt,
    forms::Keys::P | forms::Keys::Alt,
    forms::Keys::Back | forms::Keys::Alt,
    0x73 | forms::Keys::Alt,  // F4
    0x12 | forms::Keys::Alt,  // Alt itself
    0x13,                     // Pause
    0x14,                     // Caps Lock
    0x15,                     // Kana
    0x2C,                     // Print Screen
    forms::Keys::RControlKey,
    0x11 | forms::Keys::Control,
    0x10 | forms::Keys::Shift,
    forms::Keys::Tab,
    forms::Keys::Tab | forms::Keys::Shift,
    forms::Keys::Escape,
    forms::Keys::Return,
    forms::Keys::Back,
    forms::Keys::Left,
    forms::Keys::Up,
    forms::Keys::Right,
    forms::Keys::Down,
    0x20,
    'A',
    'Z' | forms::Keys::Shift,
    '1' | forms::Keys::Control,
    0x60,  // numeric pad 0
    0x6A,  // numeric pad *
    0x70,  // F1
    0x79,  // F10
    0x1C,  // convert
    0x1D,  // non-convert
    0xBA,
    0xDE,
    0xE2,
    0xF3,
    0xF4,
    0xFF,
};

const uint32_t kTicks[] = {1, 15, 16, 17, 100, 999, 1000, 1001, 2500, 60000};

// The blocks of one export call's arguments, each exactly as large as what
// it holds, so that the sanitizer sees every access beyond it.
class Blocks {
public:
    // A block lives until the Blocks object goes. Growing the vector moves the owners and not the
    // blocks, so pointers handed out earlier stay valid. A size of zero still gives a pointer that
    // is not null, but no byte behind it may be touched.
    char* Take(size_t size) {
        blocks_.push_back(std::make_unique<char[]>(size));
        return blocks_.back().get();
    }

private:
    // Owns the memory behind the pointers that Take returns.
    std::vector<std::unique_ptr<char[]>> blocks_;
};

// An output buffer with its size, filled with a pattern so that a write
// into it shows.
struct Output {
    char* Data;
    size_t Size;
    // A place of no size has no byte to compare and counts as untouched.
    bool Untouched() const {
        for (size_t i = 0; i < Size; ++i)
            if (static_cast<unsigned char>(Data[i]) != 0xA5) return false;
        return true;
    }
};

// Works as a range test, so the items must stay numbered without gaps between these two. SetConfig
// and GetConfig expect a failure for an item outside the range.
bool IsItem(KAPLIB_UI_CONFIG item) {
    return item >= KAPLIB_UI_CONFIG_WINDOW && item <= KAPLIB_UI_CONFIG_SAVEFILEMANAGER;
}

// The items and sub-items through which the host passes texts, lists and
// times: every other argument is an integer.
class Arguments {
public:
    // One object serves one export call and must live until that call returns, since its blocks
    // are freed with it. A pointer the library kept for longer would then lead to freed memory,
    // where the sanitizer sees its use.
    explicit Arguments(FuzzInput& in) : in_(in) {}

    // The low three bits of the first byte choose the kind and, for the first four kinds, the
    // upper five bits give the value. Thus 0x2B has kind 3 and value 5, and 0xF3 has kind 3 and 30
    // in the upper bits, which becomes -2. Half of the kinds give such small numbers, because most
    // items and sub-items need one to be recognised.
    intptr_t Value() {
        const uint8_t kind = in_.Byte();
        switch (kind % 8) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const int small = kind >> 3;  // 0 to 29, then -2 and -1
            return small < 30 ? small : small - 32;
        }
        case 4: return in_.PickFrom(kEdges);
        // Sign-extended here and zero-extended in the next case: with a 64-bit intptr_t, the input
        // bytes FF FF FF FF give -1 here and 4294967295 there.
        case 5: return static_cast<int32_t>(in_.U32());
        case 6: return static_cast<intptr_t>(in_.U32());
        default: return static_cast<intptr_t>(in_.U64());
        }
    }
    void* Int() { return Arg(Value()); }
    // A controller and button, mostly inside the ranges.
    void* Packed() {
        // An even byte falls back to an integer of any kind. Otherwise the controller, 0 to 5,
        // goes into the bits from 16 up and the button, 0 to 13, into the low ones: bytes 5 and 15
        // give controller 2 and button 1, so 0x20001.
        const uint8_t kind = in_.Byte();
        if ((kind & 1) == 0) return Int();
        return Arg(static_cast<intptr_t>((kind >> 1) % 6) << 16 | in_.Byte() % 14);
    }
    KAPLIB_UI_CONFIG Item() {
        // Twelve of the sixteen kinds name the items 0 to 11 directly. The other four take a free
        // 32-bit number, which also produces items that do not exist.
        const uint8_t kind = in_.Byte() % 16;
        if (kind < 12) return static_cast<KAPLIB_UI_CONFIG>(kind);
        return static_cast<KAPLIB_UI_CONFIG>(Int32(Value()));
    }

    char* Text(bool nullable = true) {
        // One byte shapes the text: low bits of 7 mean null where that is allowed, the next three
        // bits count the pieces, and 0xF8 or more asks for a very long text. So 0x10 gives two
        // pieces, and 0xFF gives null when nullable and a long text otherwise.
        const uint8_t shape = in_.Byte();
        if (nullable && shape % 8 == 7) return nullptr;
        std::string text;
        for (int piece = (shape >> 3) % 8; piece > 0; --piece) {
            const uint8_t kind = in_.Byte();
            // An odd byte takes a piece from the table; an even one is followed by up to 127 raw
            // bytes, their number being its upper seven bits.
            if (kind & 1) {
                text += in_.PickFrom(kTextPieces);
                continue;
            }
            // Raw bytes may include zero. The text then ends there for whoever reads it as a C
            // string, although the block holds the rest as well.
            for (int n = kind >> 1; n > 0; --n) text += static_cast<char>(in_.Byte());
        }
        if (shape >= 0xF8) {
            // Longer than any buffer of the channel.
            const size_t length = 200 + in_.U16() % 9000;
            // The pieces may all have been empty, and appending an empty unit would keep the loop
            // below running for ever, so a piece from the table stands in.
            const std::string unit = text.empty() ? std::string(kTextPieces[0]) : text;
            while (text.size() < length) text += unit;
        }
        // The block has room for the text and its terminating zero and nothing more, so a reader
        // that runs past the end leaves the allocation.
        char* block = blocks_.Take(text.size() + 1);
        std::memcpy(block, text.c_str(), text.size() + 1);
        return block;
    }
    // An array of texts ending with a null pointer, of up to limit texts.
    const char** TextList(size_t limit) {
        // Low bits of 7 mean a null list; otherwise the upper five bits give 0 to 11 texts. From
        // 0xF8 on, up to 299 are added to the 7 which those bits leave: 31 % 12 is 7, so 306 at
        // most before the limit applies.
        const uint8_t shape = in_.Byte();
        if (shape % 8 == 7) return nullptr;
        size_t count = (shape >> 3) % 12;
        if (shape >= 0xF8) count += in_.U16() % 300;
        if (count > limit) count = limit;
        // Takes one pointer more than there are texts, for the null that ends the list. A char
        // array from new is aligned well enough to hold pointers.
        auto** list = reinterpret_cast<const char**>(blocks_.Take((count + 1) * sizeof(const char*)));
        // Asks for texts that are not null, because a null among them would end the list early.
        for (size_t i = 0; i < count; ++i) list[i] = Text(false);
        list[count] = nullptr;
        return list;
    }
    const int64_t* Time() {
        // Two of the four kinds take a time from the table, one takes 64 raw bits, and one gives a
        // null pointer.
        const uint8_t kind = in_.Byte() % 4;
        if (kind == 3) return nullptr;
        const int64_t time = kind == 2 ? static_cast<int64_t>(in_.U64()) : in_.PickFrom(kTimes);
        // The value gets a heap block of exactly its size, so reading more than eight bytes
        // through the pointer leaves the allocation.
        char* block = blocks_.Take(sizeof time);
        std::memcpy(block, &time, sizeof time);
        return reinterpret_cast<const int64_t*>(block);
    }

    // A place for a result of size bytes: sometimes null, sometimes not
    // aligned; unused arguments get places of no size.
    Output Out(size_t size) {
        // Low bits of 7 give a null place, and bit 3 shifts the place by one byte. For a size of 4
        // a shifted place lies in a block of 5 bytes and starts at its second one, so it still
        // ends exactly where the block ends and an overrun shows.
        const uint8_t kind = in_.Byte();
        if (kind % 8 == 7) return {nullptr, 0};
        const size_t skew = (kind & 8) ? 1 : 0;
        char* data = blocks_.Take(size + skew) + skew;
        std::memset(data, 0xA5, size);
        // Recorded so that OutputsUntouched can look at it after the call. Null places are not
        // recorded, as there is nothing to compare.
        outputs_.push_back({data, size});
        return outputs_.back();
    }
    size_t BufferSize() {
        static const size_t kSizes[] = {0, 1, 2, 3, 10, 20, 255, 256, 257, 260, 4096};
        // Either a size from the table or one from 0 to 9999. The caller must hand the same number
        // to Out and to the getter.
        const uint8_t kind = in_.Byte();
        return (kind & 1) ? in_.PickFrom(kSizes) : in_.U16() % 10000;
    }
    // Compares the places given out for one call. GetConfig uses it to see that a failing getter
    // left no partial result.
    bool OutputsUntouched() const {
        for (const Output& out : outputs_)
            if (!out.Untouched()) return false;
        return true;
    }

private:
    FuzzInput& in_;
    Blocks blocks_;
    // These entries point into blocks_ and own nothing.
    std::vector<Output> outputs_;
};

// Collects the items in display order, each menu item before the items below it. A hidden item
// takes its whole submenu with it, but a disabled one stays in the list. The pointers hold good
// only until some input changes the collection.
void Reachable(const forms::ToolStripItemCollection& items, std::vector<forms::ToolStripItem*>& out) {
    for (const auto& item : items.All()) {
        if (!item->Visible()) continue;
        out.push_back(item.get());
        if (item->Kind() == forms::Kind::MenuItem)
            Reachable(static_cast<forms::ToolStripMenuItem&>(*item).DropDownItems(), out);
    }
}

// The controls the user can reach: shown and enabled, with their parents.
void Reachable(forms::Control& root, std::vector<forms::Control*>& out) {
    // Does not descend into a hidden or disabled child, so what lies below it is left out too. The
    // root itself is neither tested nor added.
    for (forms::Control* child : root.Controls()) {
        if (!child->Visible() || !child->Enabled()) continue;
        out.push_back(child);
        Reachable(*child, out);
    }
}

// A surface that draws nothing but reads every text it is given.
class Surface : public forms::Graphics {
public:
    void FillRectangle(forms::SystemColor, forms::Rectangle) override {}
    void DrawButton(forms::Rectangle, forms::PushButtonState) override {}
    void DrawText(const std::string& text, const forms::Font&, forms::SystemColor, forms::Rectangle,
                  uint32_t) override {
        // Reading each byte makes the sanitizer look at the whole text, so a text already freed
        // would show even though nothing is drawn.
        for (char c : text) sum_ = sum_ + static_cast<unsigned char>(c);
    }

private:
    // Volatile, so that the compiler cannot drop the sum and with it the reads.
    volatile unsigned sum_ = 0;
};

// Keys go to the active control, or to the form itself when it has none.
forms::Control& KeyTarget(forms::Form& form) {
    return form.ActiveControl() != nullptr ? *form.ActiveControl() : static_cast<forms::Control&>(form);
}

}  // namespace

// Installs the backends and queues the first dialog scripts before attaching a slot, so that a
// dialog or message box finds an answer from the first call on. The window itself waits for an
// Init step. The callbacks capture this, so the host must stay where it was built.
FuzzHost::FuzzHost(FuzzInput& input) : in_(input) {
    current_ = this;
    backend_ = &headless::HeadlessBackend::Install();
    joysticks_ = &headless::HeadlessJoystickSource::Install();
    // A desktop with a gamepad plugged in; the input may plug and pull more.
    joysticks_->Plug(0, headless::HeadlessJoystickSource::Gamepad(4, 12, true));
    // One byte decides both what happens while the box is open and how it is answered. With 0xE1,
    // a host call runs first if the depth allows it, and then the low bit answers Yes. A box with
    // just an OK button gets OK whatever the byte.
    backend_->OnMessageBox([this](const headless::MessageBoxRecord& box) {
        const uint8_t meanwhile = in_.Byte();
        Meanwhile(meanwhile);
        if (box.Buttons == forms::MessageBoxButtons::OK) return forms::DialogResult::OK;
        return (meanwhile & 1) ? forms::DialogResult::Yes : forms::DialogResult::No;
    });
    // One script of each kind waits in the queue; Dialog and FileDialogScript put in the next one
    // when theirs is taken.
    backend_->QueueDialog(DialogScript());
    backend_->QueueFileDialog(FileDialogScript());
    // The slots the host starts with; an input that says nothing gets all.
    const uint16_t detached = in_.U16();
    // A set bit leaves its slot empty at the start: 0x0005 leaves out slots 0 and 2 and attaches
    // the rest. Attach and Detach steps may change this later.
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot)
        if ((detached >> slot & 1) == 0) KAPUI_AttachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot), kSlotFuncs[slot]);
}

// Term comes first, while the slots and current_ are still in place, because an event raised
// during it goes through Current(). Clearing current_ comes last for the same reason.
FuzzHost::~FuzzHost() {
    Term();
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot)
        KAPUI_DetachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot));
    Check(backend_->ModalForms().empty(), "a dialog outlived the library");
    KAPMSG msg;
    // Empties the message queue, so that nothing posted in this run is left for the next host.
    while (KapPeekMessage(&msg, 1) != 0) {
    }
    current_ = nullptr;
}

// Dialog raises steps_ too while it runs inside a step, so the limit covers the steps taken in
// nested dialogs as well as those counted here.
void FuzzHost::Run() {
    for (; steps_ < kMaxSteps && !in_.Empty(); ++steps_) {
        // One number covers both groups: 0 to 35 are host calls and 36 to 63 are user actions 0 to
        // 27. Number 40, for example, becomes user action 4, a key press.
        const size_t op = in_.Pick(kHostCalls + kUserActions);
        if (op < kHostCalls)
            HostCall(op);
        else
            UserAction(op - kHostCalls);
    }
}

// ---- The host ----

void FuzzHost::HostCall(size_t call) {
    // Calls 0 to 4 have a meaning of their own. Of the remaining 31, the ten multiples of three
    // read a setting and the other 21 write one.
    switch (call) {
    case 0: Init(); break;
    case 1: Term(); break;
    case 2: Attach(); break;
    case 3: Detach(); break;
    case 4: Check(KAPUI_GetVersion() == 1, "KAPUI_GetVersion is not 1"); break;
    default:
        if (call % 3 == 0)
            GetConfig();
        else
            SetConfig();
        break;
    }
}

void FuzzHost::Init() {
    // Read before the call, because the expected result depends on whether a window existed then:
    // a second KAPUI_Init must fail.
    const bool running = UI::Owner().Window() != nullptr;
    // Raised before the call, so that code running inside it already sees the new generation. A
    // KAPUI_Init that fails counts as well, and Window then forgets a window the user had closed.
    ++generation_;
    const KAPLIB_RESULT result = KAPUI_Init();
    if (running)
        Check(result == KAPLIB_RESULT_FAILURE, "a second KAPUI_Init succeeded");
    else
        Check(result == KAPLIB_RESULT_SUCCESS && UI::Owner().Initialised(), "KAPUI_Init failed");
}

void FuzzHost::Term() {
    ++generation_;
    // Term may come when nothing is running, after another Term for instance, and must succeed
    // then too.
    Check(KAPUI_Term() == KAPLIB_RESULT_SUCCESS, "KAPUI_Term failed");
    Check(UI::Owner().Window() == nullptr && UI::Owner().Record() == nullptr, "KAPUI_Term left an object behind");
}

void FuzzHost::Attach() {
    Arguments args(in_);
    // Cut to 32 bits before the range test, so that the expected result is worked out from the
    // same number the export receives.
    const intptr_t slot = Int32(args.Value());
    const bool inRange = slot >= 0 && slot < KAPLIB_UI_EVENT_SLOT_COUNT;
    const bool null = in_.Byte() % 4 == 3;
    // A function only ever sits in its own slot, so that it knows the slot it was read from.
    const KAPUI_EVENTFUNC func = null ? nullptr : kSlotFuncs[inRange ? static_cast<size_t>(slot) : 0];
    const KAPLIB_RESULT result = KAPUI_AttachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot), func);
    // Success needs both a slot in range and a function. Outside the range the function of slot 0
    // is passed, so the slot number has to be the reason for the refusal.
    Check(result == (inRange && !null ? KAPLIB_RESULT_SUCCESS : KAPLIB_RESULT_FAILURE), "KAPUI_AttachEventFunc");
}

void FuzzHost::Detach() {
    Arguments args(in_);
    const intptr_t slot = Int32(args.Value());
    const bool inRange = slot >= 0 && slot < KAPLIB_UI_EVENT_SLOT_COUNT;
    const KAPLIB_RESULT result = KAPUI_DetachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot));
    // Detaching a slot that is already empty must succeed; only the range of the slot decides.
    Check(result == (inRange ? KAPLIB_RESULT_SUCCESS : KAPLIB_RESULT_FAILURE), "KAPUI_DetachEventFunc");
}

// Builds arguments of the type that the item and sub-item call for. Where the library reads a
// pointer, it gets a real text, list or time, or null; a free integer in such a place would crash
// the library through a mistake of the host. A new sub-item that takes a pointer therefore needs a
// branch here.
void FuzzHost::SetConfig() {
    Arguments args(in_);
    const KAPLIB_UI_CONFIG item = args.Item();
    const intptr_t arg1 = args.Value();
    // The choice of types goes by the low 32 bits, while the call below passes the whole value. A
    // first argument with extra high bits therefore still comes with the pointers that its low
    // half calls for.
    const int32_t sub = Int32(arg1);
    void* arg2 = nullptr;
    void* arg3 = nullptr;
    switch (item) {
    case KAPLIB_UI_CONFIG_WINDOW:
        if (sub == KAPLIB_UI_WINDOW_TITLE)
            arg2 = args.Text();
        else
            arg2 = args.Int(), arg3 = args.Int();
        break;
    case KAPLIB_UI_CONFIG_MENU:
        arg2 = args.Int();
        // For the quick-save and quick-load entries the third argument points to a time; for the
        // other menu entries it is an integer.
        arg3 = sub == KAPLIB_UI_MENU_QUICKSAVE || sub == KAPLIB_UI_MENU_QUICKLOAD ? const_cast<int64_t*>(args.Time())
                                                                                  : args.Int();
        break;
    case KAPLIB_UI_CONFIG_DRIVE:
        arg2 = args.Int();
        if (sub == KAPLIB_UI_DRIVE_LIST)
            arg3 = args.TextList(SIZE_MAX);
        else if (sub == KAPLIB_UI_DRIVE_ADD || sub == KAPLIB_UI_DRIVE_LABEL)
            arg3 = args.Text();
        else
            arg3 = args.Int();
        break;
    case KAPLIB_UI_CONFIG_SOUND:
        arg2 = args.Int();
        // The second argument selects what the third one is, so it has to be drawn before the
        // third can be built.
        if (sub == KAPLIB_UI_SOUND_SOURCE && Int32(arg2) == KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST)
            arg3 = args.TextList(SIZE_MAX);
        else if (sub == KAPLIB_UI_SOUND_SOURCE && Int32(arg2) == KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE)
            arg3 = args.Text();
        else
            arg3 = args.Int();
        break;
    case KAPLIB_UI_CONFIG_KEYBOARD:
    case KAPLIB_UI_CONFIG_JOYPAD:
        arg2 = args.Packed();
        arg3 = args.Int();
        break;
    case KAPLIB_UI_CONFIG_MISC:
        arg2 = sub == KAPLIB_UI_MISC_SCREENCAPTURE_PATH || sub == KAPLIB_UI_MISC_MOVIECAPTURE_PATH ? args.Text()
                                                                                                   : args.Int();
        arg3 = args.Int();
        break;
    case KAPLIB_UI_CONFIG_GRAPHICS:
        arg2 = sub == KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST ? args.TextList(SIZE_MAX) : args.Int();
        arg3 = args.Int();
        break;
    case KAPLIB_UI_CONFIG_SAVEFILEMANAGER:
        // A save row holds up to five columns.
        arg2 = sub == KAPLIB_UI_SAVEFILE_ADD_LIST ? args.TextList(5) : args.Int();
        arg3 = args.Int();
        break;
    default:
        arg2 = args.Int();
        arg3 = args.Int();
        break;
    }
    // Read before the call: an event raised inside it may reach Receive, which can run Term or
    // Init and change the answer.
    const bool initialised = UI::Owner().Initialised();
    const KAPLIB_RESULT result = KAPUI_SetConfig(item, Arg(arg1), arg2, arg3);
    // Only these two cases have a result known in advance. With a valid item the library may
    // accept or refuse the arguments, and either is fine.
    if (!initialised || !IsItem(item)) Check(result == KAPLIB_RESULT_FAILURE, "KAPUI_SetConfig did not fail");
}

// Gives each result a place of exactly the size it needs, so that a getter writing more than that
// leaves its block. The sizes are chosen by item and sub-item as the types are in SetConfig, and a
// new sub-item needs its size added here.
void FuzzHost::GetConfig() {
    Arguments args(in_);
    const KAPLIB_UI_CONFIG item = args.Item();
    const intptr_t arg1 = args.Value();
    const int32_t sub = Int32(arg1);
    const auto oneOf = [](int32_t value, std::initializer_list<int32_t> set) {
        for (int32_t v : set)
            if (v == value) return true;
        return false;
    };
    constexpr size_t kScalar = sizeof(int32_t);
    // The second and third argument: the size each result takes, or an
    // integer the getter reads; what the getter does not use gets a place
    // of no size.
    void* arg2 = nullptr;
    void* arg3 = nullptr;
    // Makes a place and returns just its address, null at times. With size 0 the address is one at
    // which no byte may be written, which exposes a getter that writes to an argument it should
    // ignore.
    auto out = [&](size_t size) { return args.Out(size).Data; };
    switch (item) {
    case KAPLIB_UI_CONFIG_WINDOW:
        // A window handle takes the width of a pointer and the game rectangle four 32-bit
        // integers; other window sub-items get a place of no size.
        arg2 = out(sub == KAPLIB_UI_WINDOW_HANDLE      ? sizeof(uintptr_t)
                   : sub == KAPLIB_UI_WINDOW_GAME_RECT ? 4 * sizeof(int32_t)
                                                       : 0);
        arg3 = out(0);
        break;
    case KAPLIB_UI_CONFIG_MENU:
        arg2 = out(oneOf(sub, {KAPLIB_UI_MENU_FULLSCREEN, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_FRAME}) ? kScalar : 0);
        arg3 = out(0);
        break;
    case KAPLIB_UI_CONFIG_SOUND:
        if (sub == KAPLIB_UI_SOUND_SOURCE) {
            arg2 = args.Int();
            const int32_t selector = Int32(arg2);
            // The selector in the second argument decides how large the place is: a device text, a
            // single integer or nothing.
            arg3 = out(
                selector == KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE ? 257
                : oneOf(selector, {KAPLIB_UI_SOUND_SOURCE_BEEP, KAPLIB_UI_SOUND_SOURCE_FM, KAPLIB_UI_SOUND_SOURCE_MIDI})
                    ? kScalar
                    : 0);
        } else {
            arg2 = out(oneOf(sub, {KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_FDDSEEK, KAPLIB_UI_SOUND_VOLUME}) ? kScalar
                                                                                                              : 0);
            arg3 = out(0);
        }
        break;
    case KAPLIB_UI_CONFIG_TENKEY:
        arg2 = out(kScalar);
        arg3 = out(0);
        break;
    case KAPLIB_UI_CONFIG_KEYBOARD:
        arg2 = args.Packed();
        arg3 = out(
            oneOf(sub, {KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, KAPLIB_UI_KEYBOARD_SUCC})
                ? kScalar
                : 0);
        break;
    case KAPLIB_UI_CONFIG_JOYPAD:
        // For the assignment sub-items the second argument is an input and the result goes to the
        // third. For the others the result goes to the second.
        if (oneOf(sub, {KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, KAPLIB_UI_JOYPAD_SUCC})) {
            arg2 = args.Packed();
            arg3 = out(kScalar);
        } else {
            arg2 = out(oneOf(sub, {KAPLIB_UI_JOYPAD_ENABLE, KAPLIB_UI_JOYPAD_NUM, KAPLIB_UI_JOYPAD_BUTTONS}) ? kScalar
                                                                                                             : 0);
            arg3 = out(0);
        }
        break;
    case KAPLIB_UI_CONFIG_MISC:
        if (sub == KAPLIB_UI_MISC_SCREENCAPTURE_PATH || sub == KAPLIB_UI_MISC_MOVIECAPTURE_PATH) {
            // The size given to the library is the size of the place itself, so a path written
            // beyond what it was told leaves the block. The place may also be null while the size
            // is not zero.
            const size_t size = args.BufferSize();
            arg2 = out(size);
            arg3 = Arg(static_cast<intptr_t>(size));
        } else {
            arg2 = out(oneOf(sub, {KAPLIB_UI_MISC_QUICKSAVE, KAPLIB_UI_MISC_SCREENCAPTURE_KEY,
                                   KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, KAPLIB_UI_MISC_SCREENCAPTURE_PNG,
                                   KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, KAPLIB_UI_MISC_MOVIECAPTURE_KEY,
                                   KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH,
                                   KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT})
                           ? kScalar
                           : 0);
            arg3 = out(0);
        }
        break;
    case KAPLIB_UI_CONFIG_SYSTEM:
        arg2 = out(oneOf(sub, {KAPLIB_UI_SYSTEM_BACKGROUND_RUN, KAPLIB_UI_SYSTEM_RESET_FD_SELECT}) ? kScalar : 0);
        arg3 = out(0);
        break;
    case KAPLIB_UI_CONFIG_GRAPHICS:
        arg2 =
            out(oneOf(sub, {KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY}) ? kScalar
                                                                                                              : 0);
        arg3 = out(0);
        break;
    default:
        arg2 = out(0);
        arg3 = out(0);
        break;
    }
    const bool initialised = UI::Owner().Initialised();
    const KAPLIB_RESULT result = KAPUI_GetConfig(item, Arg(arg1), arg2, arg3);
    if (!initialised || !IsItem(item)) Check(result == KAPLIB_RESULT_FAILURE, "KAPUI_GetConfig did not fail");
    // A getter that fails must not have written at all, not even part of a result before it
    // noticed the error.
    if (result != KAPLIB_RESULT_SUCCESS) Check(args.OutputsUntouched(), "a failing KAPUI_GetConfig wrote");
}

// Stands for the host's event function. After the checks one byte decides the rest: its upper six
// bits what the host does before it answers, its lower two the answer. With 0xC1 it calls Term and
// then answers with a failure; below 0xC0 it just answers.
KAPLIB_RESULT FuzzHost::Receive(int slot, KAPLIB_UI_EVENT event, void* arg1, void* arg2, void* arg3, void* arg4) {
    // Status events share the slot of the menu events, and sound reinitialisation shares that of
    // the configuration events. The others have a slot numbered like the event.
    const int own = event == KAPLIB_UI_EVENT_STATUS         ? KAPLIB_UI_EVENT_MENU
                    : event == KAPLIB_UI_EVENT_SOUND_REINIT ? KAPLIB_UI_EVENT_CONFIG
                                                            : event;
    Check(slot == own, "an event came through a slot not its own");
    // Read before the reaction, since a Term in there could free the texts. It also comes before
    // the depth test, so deeply nested events are read as well.
    ReadEventTexts(event, arg1, arg2, arg3, arg4);
    // At the limit the event is accepted without drawing from the input, which ends the chain of
    // events that cause further calls. Meanwhile raises the same counter.
    if (depth_ >= kMaxDepth) return KAPLIB_RESULT_SUCCESS;
    const uint8_t reaction = in_.Byte();
    ++depth_;
    switch (reaction >> 2) {
    case 0x30: Term(); break;
    case 0x31: Init(); break;
    case 0x32:
    case 0x33:
    case 0x34: SetConfig(); break;
    case 0x35:
    case 0x36: GetConfig(); break;
    case 0x37: Attach(); break;
    case 0x38: Detach(); break;
    case 0x39:
        // The host starts the library afresh and shows the new window.
        Term();
        Init();
        KAPUI_SetConfig(KAPLIB_UI_CONFIG_WINDOW, Arg(KAPLIB_UI_WINDOW_SHOW), nullptr, nullptr);
        break;
    case 0x3A:
        // The host runs a loop of its own (its movie settings window, say),
        // in which the library's timers tick.
        Advance();
        break;
    default: break;
    }
    --depth_;
    // Any answer other than zero is a refusal.
    static const KAPLIB_RESULT kAnswers[] = {KAPLIB_RESULT_SUCCESS, KAPLIB_RESULT_FAILURE, KAPLIB_RESULT_SUCCESS,
                                             static_cast<KAPLIB_RESULT>(-1)};
    return kAnswers[reaction & 3];
}

// Touches an argument only for the combinations that carry a text; elsewhere the same argument may
// be a plain integer, and following it would crash.
void FuzzHost::ReadEventTexts(KAPLIB_UI_EVENT event, void* arg1, void* arg2, void* arg3, void* arg4) {
    if (event == KAPLIB_UI_EVENT_CONFIG) {
        const int32_t item = Int32(arg1);
        const int32_t sub = Int32(arg2);
        if (item == KAPLIB_UI_CONFIG_MISC &&
            (sub == KAPLIB_UI_MISC_SCREENCAPTURE_PATH || sub == KAPLIB_UI_MISC_MOVIECAPTURE_PATH))
            ReadText(arg3);
        // The third argument selects the sound source setting, and the text comes in the fourth
        // only when that is the MIDI device.
        if (item == KAPLIB_UI_CONFIG_SOUND && sub == KAPLIB_UI_SOUND_SOURCE &&
            Int32(arg3) == KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE)
            ReadText(arg4);
    }
    if (event == KAPLIB_UI_EVENT_SAVEFILE) {
        const int32_t sub = Int32(arg1);
        // A comment or an import carries its text in the third argument, an export in the second.
        if (sub == KAPLIB_UI_SAVEFILE_COMMENT || sub == KAPLIB_UI_SAVEFILE_IMPORT) ReadText(arg3);
        if (sub == KAPLIB_UI_SAVEFILE_EXPORT) ReadText(arg2);
    }
}

void FuzzHost::ReadText(const void* text) {
    Check(text != nullptr, "a null text reached the host");
    // strlen walks to the terminating zero, so the sanitizer sees a text that was freed or never
    // ended. Adding the length to a member gives the result a use.
    textBytes_ = textBytes_ + std::strlen(static_cast<const char*>(text));
}

// ---- The user ----

MainForm* FuzzHost::Window() {
    // A window the user closed stays on the screen until the host's next
    // KAPUI_Init or KAPUI_Term.
    if (UI::Owner().Window() != nullptr) {
        // Remembers the window together with the generation it belongs to, for the time after the
        // owner stops reporting it.
        seen_ = UI::Owner().Window();
        seenGeneration_ = generation_;
    }
    // Suppose the window was seen in generation 3 and then closed by the user: it is still
    // returned while generation_ is 3. A KAPUI_Term makes that 4, and from then on the old pointer
    // is not given out.
    return seenGeneration_ == generation_ ? seen_ : nullptr;
}

// Runs one user input inside a dispatch scope. The result is false when Init or Term was called
// meanwhile; the window and its controls may then be gone, and the caller must not use pointers it
// took before.
bool FuzzHost::Feed(const std::function<void()>& input) {
    const uint64_t generation = generation_;
    {
        // The inner block ends the scope before the generations are compared, so anything that
        // happens as it closes is counted too.
        forms::Dispatch::Scope scope;
        input();
    }
    return generation_ == generation;
}

// Actions 24 to 27 concern the desktop, the folder choosers, time and the joysticks, and work
// without a window. The rest are taken modulo ten, so 3, 13 and 23 all toggle the menu.
void FuzzHost::UserAction(size_t action) {
    if (action == 27) {
        MoveJoystick();
        return;
    }
    if (action == 24) {
        // The user gives the desktop another resolution.
        static const forms::Size kDisplays[] = {{1920, 1080}, {1024, 768}, {800, 600}, {640, 480}, {320, 200}};
        backend_->SetPrimaryDisplaySize(in_.PickFrom(kDisplays));
        return;
    }
    if (action == 25) {
        // A folder chooser answers, maybe after the dialog that opened it has gone.
        AnswerFolderBrowser();
        return;
    }
    if (action == 26) {
        Advance();
        return;
    }
    MainForm* window = Window();
    // A closed or hidden window cannot be operated, so the step does nothing.
    if (window == nullptr || !window->Visible()) return;
    switch (action % 10) {
    case 0:
    case 1: ClickMenu(*window); break;
    case 2: ClickStripItem(*window); break;
    case 3:
        if (window->MainMenu.MenuActive())
            Feed([&] { window->MainMenu.PerformMenuDeactivate(); });
        else
            Feed([&] { window->MainMenu.PerformMenuActivate(); });
        break;
    case 4:
        // Keys reach the window only while it is active. The low bit tells a press from a release.
        if (window->Active()) PressKey(KeyTarget(*window), in_.Byte() & 1);
        break;
    case 5:
        if (window->Active())
            Feed([&] { window->PerformDeactivate(); });
        else
            Feed([&] { window->PerformActivated(); });
        break;
    case 6:
        if (in_.Byte() & 1)
            Feed([&] { window->PerformClose(); });
        else
            // The save-file manager, whose menu item is hidden, through its handler as the tests open it.
            Feed([&] { window->SaveFileManagerMenuItem_Click(); });
        break;
    case 7: {
        // The signed 16-bit casts allow positions left of and above the desktop's origin, down to
        // -32768. Inside braces the two reads run from left to right, so the input always yields x
        // first.
        const forms::Point to{static_cast<int16_t>(in_.U16()), static_cast<int16_t>(in_.U16())};
        Feed([&] { window->PerformMove(to); });
        break;
    }
    case 8: {
        const bool rightControl = in_.Byte() & 1;
        // Set before the move, so that a handler which looks at the key during the move sees the
        // new state. It stays that way until another such action changes it.
        backend_->SetKeyDown(forms::Keys::RControlKey, rightControl);
        const int x = static_cast<int16_t>(in_.U16()), y = static_cast<int16_t>(in_.U16());
        Feed([&] { window->PerformMouseMove(x, y); });
        break;
    }
    default: {
        static const forms::MouseButtons kButtons[] = {forms::MouseButtons::Left, forms::MouseButtons::Right,
                                                       forms::MouseButtons::Middle};
        const forms::MouseButtons button = in_.PickFrom(kButtons);
        const int x = in_.U16() % 2000, y = in_.U16() % 2000;
        Feed([&] { window->PerformMouseClick(x, y, button); });
        break;
    }
    }
}

// A click through the menu bar: it opens, the item is clicked, it closes.
void FuzzHost::ClickMenu(MainForm& window) {
    // Drawn once and applied to the list both before and after the menu opens. If pick is 17 and
    // opening the menu shrinks the list from 10 items to 8, the item clicked is number 1 instead
    // of 7.
    const size_t pick = in_.Byte();
    auto item = [&]() -> forms::ToolStripItem* {
        std::vector<forms::ToolStripItem*> items;
        Reachable(window.MainMenu.Items(), items);
        return items.empty() ? nullptr : items[pick % items.size()];
    };
    if (item() == nullptr) return;
    // If opening the menu ended or restarted the library, the window reference is dead, and the
    // method must stop here.
    if (!window.MainMenu.MenuActive() && !Feed([&] { window.MainMenu.PerformMenuActivate(); })) return;
    // Opening the menu may have changed it.
    forms::ToolStripItem* clicked = item();
    if (clicked == nullptr || !Feed([&] { clicked->PerformClick(); })) return;
    // The click may have closed the menu already, in which case there is nothing left to close.
    if (window.MainMenu.MenuActive()) Feed([&] { window.MainMenu.PerformMenuDeactivate(); });
}

// An item of the status strip or the tool strip, while its strip is shown.
void FuzzHost::ClickStripItem(MainForm& window) {
    // Collects only from strips that are on the screen, then picks one item. A combo box gets a
    // key or a new selection instead of a click.
    std::vector<forms::ToolStripItem*> items;
    if (window.MainStatus.VisibleInTree()) Reachable(window.MainStatus.Items(), items);
    if (window.DriveTool.VisibleInTree()) Reachable(window.DriveTool.Items(), items);
    if (items.empty()) return;
    forms::ToolStripItem* item = items[in_.Pick(items.size())];
    // The cast further down rests on this test of the kind.
    if (item->Kind() != forms::Kind::StripComboBox) {
        Feed([&] { item->PerformClick(); });
        return;
    }
    auto& list = static_cast<forms::ToolStripComboBox&>(*item);
    if (in_.Byte() & 1) {
        forms::KeyEventArgs e(in_.PickFrom(kKeys));
        Feed([&] { list.PerformKeyDown(e); });
    } else if (!list.Items().empty()) {
        const int index = static_cast<int>(in_.Pick(list.Items().size()));
        Feed([&] { list.PerformSelect(index); });
    }
}

void FuzzHost::PressKey(forms::Control& target, bool down) {
    uint32_t key = in_.PickFrom(kKeys);
    // Half of the time this keeps just the low byte of the key code and takes the modifiers from
    // the input, so 0x73 with Alt may arrive with Control and Shift instead.
    if (in_.Byte() & 1) key = (key & forms::Keys::KeyCodeMask & 0xFF) | (in_.U32() & forms::Keys::Modifiers);
    forms::KeyEventArgs e(key);
    if (down)
        Feed([&] { target.PerformKeyDown(e); });
    else
        Feed([&] { target.PerformKeyUp(e); });
}

void FuzzHost::TypeKey(forms::Control& target) {
    static const char32_t kChars[] = {'0', '5', '9', 'a', 'Z', ' ', '-', '+', '\b', '\r', '\t', 0x1B, 0x7F, U'あ'};
    // The 16-bit branch also yields surrogate halves, 0xD800 to 0xDFFF, which are no characters on
    // their own.
    const char32_t c = (in_.Byte() & 1) ? in_.PickFrom(kChars) : in_.U16();
    // A text box takes the character as typing; other controls get it as a key-press event.
    if (target.Kind() == forms::Kind::TextBox) {
        Feed([&] { static_cast<forms::TextBox&>(target).PerformType(c); });
        return;
    }
    forms::KeyPressEventArgs e(c);
    Feed([&] { target.PerformKeyPress(e); });
}

void FuzzHost::AnswerFolderBrowser() {
    const auto& choosers = backend_->FolderBrowsers();
    if (choosers.empty()) return;
    const size_t index = in_.Pick(choosers.size());
    // Choosers already answered stay in the list with Open false; picking one of them does
    // nothing.
    if (!choosers[index].Open) return;
    if (in_.Byte() & 1) {
        backend_->CancelFolderBrowser(index);
        return;
    }
    std::string path = in_.PickFrom(kUserTexts);
    if (in_.Byte() & 1) path += in_.PickFrom(kUserTexts);
    backend_->ConfirmFolderBrowser(index, path);
}

std::function<forms::DialogResult(forms::FileDialog&)> FuzzHost::FileDialogScript() {
    return [this](forms::FileDialog& dialog) {
        // Queues its successor before anything else, because the host call in Meanwhile may open
        // another file dialog while this one is still waiting for its answer.
        backend_->QueueFileDialog(FileDialogScript());
        const uint8_t answer = in_.Byte();
        Meanwhile(answer);
        if ((answer & 1) == 0) return forms::DialogResult::Cancel;
        std::string path = in_.PickFrom(kUserTexts);
        // Joins two texts from the table, each of which may be empty, so the dialog can also be
        // confirmed with an empty path.
        path += in_.PickFrom(kUserTexts);
        dialog.FileName(path);
        return forms::DialogResult::OK;
    };
}

// From 0xE0 on the host makes a call, from 0xC0 to 0xDF time passes, and below that nothing
// happens. At the depth limit the upper range lets time pass instead. The call counts towards
// depth_, so events it raises cannot nest without end.
void FuzzHost::Meanwhile(uint8_t what) {
    if (what >= 0xE0 && depth_ < kMaxDepth) {
        ++depth_;
        HostCall(in_.Pick(kHostCalls));
        --depth_;
    } else if (what >= 0xC0) {
        Advance();
    }
}

void FuzzHost::Advance() {
    // Takes a step from kTicks or a multiple of four from 0 to 1020. A step of 0 is possible.
    backend_->Advance(static_cast<int>((in_.Byte() & 1) ? in_.PickFrom(kTicks) : in_.Byte() * 4u));
}

void FuzzHost::MoveJoystick() {
    const int id = static_cast<int>(in_.Byte() % 18);
    switch (in_.Byte() % 8) {
    case 0: {
        win32::JoystickInfo info;
        info.Name = in_.PickFrom(kUserTexts);
        info.Axes = in_.Byte() % 8;
        // The two ends of an unusual range are drawn independently, so the first may be larger
        // than the second or equal to it.
        for (auto& range : info.Range) {
            // Mostly the usual range; sometimes one a driver could report.
            range =
                (in_.Byte() & 3) ? win32::JoystickAxisRange{0, 65535} : win32::JoystickAxisRange{in_.U32(), in_.U32()};
        }
        info.Buttons = in_.Byte() % 40;
        info.HasPov = in_.Byte() & 1;
        joysticks_->Plug(id, info);
        break;
    }
    case 1: joysticks_->Unplug(id); break;
    case 2: joysticks_->Move(id, in_.Byte() % win32::kJoystickAxes, in_.U32()); break;
    case 3: {
        static const uint32_t kAngles[] = {0, 4500, 9000, 13500, 18000, 22500, 27000, 31500, 35999, 36000, 0xFFFF};
        joysticks_->Hat(id, (in_.Byte() & 1) ? in_.PickFrom(kAngles) : in_.U32());
        break;
    }
    case 4: joysticks_->Press(id, in_.Byte() % 40, in_.Byte() & 1); break;
    case 5: joysticks_->FailInfo(id, in_.Byte() & 1); break;
    case 6: joysticks_->FailRead(id, in_.Byte() & 1); break;
    default: {
        win32::JoystickReading reading;
        // The axes, the hat, the button mask and the count of pressed buttons are drawn separately
        // and need not agree with each other.
        for (auto& axis : reading.Axis) axis = in_.U32();
        reading.Pov = in_.U32();
        reading.Buttons = in_.U32();
        reading.Pressed = in_.Byte();
        joysticks_->Set(id, reading);
        break;
    }
    }
}

// ---- Dialogs ----

std::function<void(forms::Form&)> FuzzHost::DialogScript() {
    return [this](forms::Form& dialog) { Dialog(dialog); };
}

// Plays the user of one open dialog, choosing an action for each step until the dialog closes, a
// limit is reached or the input ends. Returning while it is still visible leaves it to its close
// box.
void FuzzHost::Dialog(forms::Form& dialog) {
    // A dialog opened from this one takes the next script.
    if (backend_->PendingDialogs() == 0) backend_->QueueDialog(DialogScript());
    // Visible is tested before each step because the last one may have closed the dialog. steps_
    // is the counter Run uses, so a long dialog leaves fewer steps for the rest of the script.
    for (int step = 0; step < kMaxDialogSteps && steps_ < kMaxSteps && !in_.Empty() && dialog.Visible();
         ++step, ++steps_) {
        switch (in_.Byte() % 14) {
        case 0: break;  // the user looks
        case 1:
        case 2:
        case 3: {
            std::vector<forms::Control*> controls;
            Reachable(dialog, controls);
            if (!controls.empty()) Operate(*controls[in_.Pick(controls.size())]);
            break;
        }
        case 4: PressKey(KeyTarget(dialog), true); break;
        case 5: PressKey(KeyTarget(dialog), false); break;
        case 6: TypeKey(KeyTarget(dialog)); break;
        case 7: Advance(); break;
        case 8:
            if (in_.Byte() & 1)
                MoveJoystick();
            else
                AnswerFolderBrowser();
            break;
        case 9:
            // The host runs while the dialog is open (a keyboard hook reporting
            // Print Screen, say).
            HostCall(in_.Pick(kHostCalls));
            break;
        case 10: Feed([&] { dialog.PerformClose(); }); break;
        case 12:
            // The host's keyboard hook reports Print Screen.
            KAPUI_SetConfig(KAPLIB_UI_CONFIG_MISC, Arg(KAPLIB_UI_MISC_PRINTSCREEN), nullptr, nullptr);
            break;
        case 11:
            if (dialog.Active())
                Feed([&] { dialog.PerformDeactivate(); });
            else
                Feed([&] { dialog.PerformActivated(); });
            break;
        default: return;  // the user leaves it to its close box
        }
    }
}

// The user clicks a control, picks an entry, moves a slider, types.
void FuzzHost::Operate(forms::Control& control) {
    // A click moves the focus first. The handlers this sets off may hide or disable the control or
    // one of its parents, and then the click itself must not follow.
    if (control.Selectable() && !control.Focused()) {
        Feed([&] { control.Focus(); });
        if (!control.VisibleInTree() || !control.EnabledInTree()) return;
    }
    switch (control.Kind()) {
    case forms::Kind::ComboBox: {
        auto& box = static_cast<forms::ComboBox&>(control);
        if (box.Items().empty()) return;
        const int index = static_cast<int>(in_.Pick(box.Items().size()));
        Feed([&] { box.PerformSelect(index); });
        break;
    }
    case forms::Kind::TrackBar: {
        auto& bar = static_cast<forms::TrackBar&>(control);
        // Worked out in 64 bits, since the distance between two int limits may not fit in an int.
        // With limits 10 and 20 the span is 11, and an input of 25 gives 10 + 3 = 13.
        const int64_t span = static_cast<int64_t>(bar.Maximum()) - bar.Minimum() + 1;
        const int value = static_cast<int>(bar.Minimum() + static_cast<int64_t>(in_.U16()) % span);
        Feed([&] { bar.PerformScroll(value); });
        break;
    }
    case forms::Kind::ListView: {
        auto& list = static_cast<forms::ListView&>(control);
        // A click beside the rows selects none.
        const int row = static_cast<int>(in_.Pick(list.ItemCount() + 1)) - 1;
        // With three rows the pick is 0 to 3 and row is -1 to 2. Selecting accepts -1, while a
        // double click is sent only for a real row.
        if (in_.Byte() & 1)
            Feed([&] { list.PerformSelect(row); });
        else if (row >= 0)
            Feed([&] { list.PerformDoubleClick(row); });
        break;
    }
    case forms::Kind::TabControl: {
        auto& tabs = static_cast<forms::TabControl&>(control);
        if (tabs.TabCount() == 0) return;
        const int index = static_cast<int>(in_.Pick(tabs.TabCount()));
        Feed([&] { tabs.PerformSelectTab(index); });
        break;
    }
    case forms::Kind::TextBox: {
        std::string text = in_.PickFrom(kUserTexts);
        if (in_.Byte() & 1) text += in_.PickFrom(kUserTexts);
        Feed([&] { static_cast<forms::TextBox&>(control).PerformEdit(text); });
        break;
    }
    case forms::Kind::OwnerDrawButton:
        if (in_.Byte() & 1) {
            // Painting goes to a surface that reads the texts, so the drawing handler is exercised
            // without a screen.
            Surface surface;
            Feed([&] { static_cast<forms::OwnerDrawButton&>(control).PerformPaint(surface); });
            break;
        }
        // The other half of the time an owner-drawn button is clicked like the controls below.
        [[fallthrough]];
    default:
        if (in_.Byte() & 1) {
            Feed([&] { control.PerformClick(); });
        } else {
            // Both coordinates run from 0 to 255 whatever the size of the control, so the point
            // may lie outside a small one.
            const int x = in_.Byte(), y = in_.Byte();
            Feed([&] {
                control.PerformMouseClick(x, y,
                                          (in_.Byte() & 1) ? forms::MouseButtons::Right : forms::MouseButtons::Left);
            });
        }
        break;
    }
}
