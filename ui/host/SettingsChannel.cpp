/*
 * Serves the host's reads and writes of single settings, driven by a table of rows. Get and Set
 * find the row a call names with RowOf, let that row say which of the three arguments carries the
 * value, and then act by the row's shape. Texts leave through the copying helpers in the ANSI
 * encoding, numbers through Out. After a write, AfterSet passes the change on to the main window
 * where the row asks for it. A call that matches no row fails and changes nothing.
 */
#include "SettingsChannel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ChannelArgs.h"
#include "main/MainForm.h"
#include "settings/EnvConfig.h"
#include "settings/Library.h"
#include "settings/SettingRows.h"
#include "win32/Cp932.h"

namespace {

constexpr KAPLIB_RESULT kOk = KAPLIB_RESULT_SUCCESS;
constexpr KAPLIB_RESULT kFail = KAPLIB_RESULT_FAILURE;

// A missing text becomes the empty string, so an unset setting reads as empty and is no failure.
std::string Narrow(const std::optional<std::string>& text) { return text ? win32::EncodeAnsi(*text) : std::string(); }

// Writes a scalar result; a null output fails and writes nothing.
template <class T>
KAPLIB_RESULT Out(void* out, T value) {
    if (out == nullptr) return kFail;
    channel::Write(out, value);
    return kOk;
}

// The bounded copy of a path: a path that does not fit leaves the empty
// string (or nothing in a zero-sized buffer), and the call still succeeds.
KAPLIB_RESULT CopyPath(const std::optional<std::string>& path, void* buffer, uint32_t size) {
    if (buffer == nullptr) return kFail;
    const std::string narrow = Narrow(path);
    char* out = static_cast<char*>(buffer);
    // The encoded bytes and the terminator must fit: a path of 10 bytes needs size 11, and with
    // size 10 the host gets the empty string.
    if (narrow.size() + 1 <= size)
        std::memcpy(out, narrow.c_str(), narrow.size() + 1);
    else if (size >= 1)
        out[0] = '\0';
    return kOk;
}

// The host's buffer holds size bytes; a longer text is cut.
KAPLIB_RESULT CopyText(const std::optional<std::string>& text, void* buffer, uint32_t size) {
    if (buffer == nullptr) return kFail;
    const std::string narrow = Narrow(text);
    // One byte is kept for the terminator: with size 8 and a text of 12 bytes, 7 are copied and
    // the zero goes to out[7].
    const size_t length = std::min<size_t>(narrow.size(), size - 1);
    char* out = static_cast<char*>(buffer);
    std::memcpy(out, narrow.data(), length);
    out[length] = '\0';
    return kOk;
}

// The row a host's call names, or none.
const SettingRow* RowOf(KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2) {
    // The first matching row wins, so the table's order matters if two rows answer to the same
    // arguments.
    for (const SettingRow* row : Setting::All())
        if (row->Names(item, channel::Int(Arg1), channel::Int(Arg2))) return row;
    return nullptr;
}

// The address a call names: the ten-key's digit, a pad's packed button.
int32_t AddressOf(const SettingRow& row, void* const (&args)[3]) {
    switch (row.Kind) {
    case SettingRow::Shape::Keyed: return channel::Int(args[0]);
    case SettingRow::Shape::Packed: return channel::Int(args[1]);
    default: return 0;
    }
}

void AfterSet(const SettingRow& row, Library& library) {
    MainForm* window = library.Window();
    if (window == nullptr) return;
    switch (row.AfterSet) {
    case SettingRow::Window::None: break;
    // Set has already written the record, so the menu follows the stored value.
    case SettingRow::Window::QuickMenu: window->EnableQuickMenu(library.Record()->QuickSave()); break;
    case SettingRow::Window::PrintScreenKey: window->PressPrintScreenKey(); break;
    case SettingRow::Window::DisableSaveFileManager: window->DisableSaveFileManager(); break;
    }
}

}  // namespace

KAPLIB_RESULT SettingsChannel::Get(const Library& library, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2,
                                   void* Arg3) {
    const EnvConfig& config = *library.Record();
    const SettingRow* row = RowOf(item, Arg1, Arg2);
    if (row == nullptr) return kFail;
    void* const args[3] = {Arg1, Arg2, Arg3};
    void* out = args[row->ValueArgument()];
    switch (row->Kind) {
    case SettingRow::Shape::Text: return CopyText(row->GetText(config), out, row->TextSize);
    case SettingRow::Shape::Path: return CopyPath(row->GetText(config), out, channel::Unsigned(Arg3));
    default:
        // A row without a getter can't be read, and the call fails.
        if (row->Get == nullptr) return kFail;
        return Out(out, row->Get(config, AddressOf(*row, args)));
    }
}

KAPLIB_RESULT SettingsChannel::Set(Library& library, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3) {
    EnvConfig& config = *library.Record();
    const SettingRow* row = RowOf(item, Arg1, Arg2);
    if (row == nullptr) return kFail;
    void* const args[3] = {Arg1, Arg2, Arg3};
    void* value = args[row->ValueArgument()];
    switch (row->Kind) {
    case SettingRow::Shape::Text:
    case SettingRow::Shape::Path: row->SetText(config, channel::Text(value)); break;
    case SettingRow::Shape::List: row->SetList(config, channel::TextList(value)); break;
    case SettingRow::Shape::Command:
        // A command takes no value from the host: it runs with address 0 and value 1. A row
        // without Set still succeeds and goes on to AfterSet.
        if (row->Set != nullptr) row->Set(config, 0, 1);
        break;
    default: row->Set(config, AddressOf(*row, args), channel::Int(value)); break;
    }
    AfterSet(*row, library);
    return kOk;
}
