#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "kapui.h"

class EnvConfig;

// One setting as the host's settings channel and the settings dialog both
// reach it: its item and sub-item codes, how its value travels, the record's
// getter and setter, the record's default and the value of the dialog's
// reset button. Scalar values are the 32 bits the channel carries.
struct SettingRow {
    // How the value travels in the channel's arguments.
    enum class Shape {
        Integer,  // after the codes, a 32-bit integer
        Boolean,  // after the codes, 0 or 1
        Packed,   // after the sub-item, the packed controller button, then its value
        Keyed,    // the key (the ten-key's digit) in place of the sub-item, then the value
        Text,     // the host's narrow text; read into a buffer of TextSize bytes, cut to fit
        Path,     // the host's narrow text; read into the host's buffer of the size after it, whole or empty
        List,     // a list of texts, set only
        Command,  // no value: setting it runs the setter with 1, or only tells the main window
    };
    // What the main window does after the host set the row.
    enum class Window { None, QuickMenu, PrintScreenKey, DisableSaveFileManager };
    static constexpr intptr_t kNoSelector = -1;

    KAPLIB_UI_CONFIG Item;
    intptr_t SubItem;
    Shape Kind;
    // The sound sources' second code, after the sub-item; kNoSelector for the others.
    intptr_t Selector = kNoSelector;
    // Scalars at an address: the packed button of a pad cell, the key of a
    // keyed row, 0 otherwise. A row without a getter cannot be read by the host.
    int32_t (*Get)(const EnvConfig&, int32_t address) = nullptr;
    void (*Set)(EnvConfig&, int32_t address, int32_t value) = nullptr;
    // Texts and lists.
    const std::optional<std::string>& (*GetText)(const EnvConfig&) = nullptr;
    void (*SetText)(EnvConfig&, const char* text) = nullptr;
    void (*SetList)(EnvConfig&, const char** texts) = nullptr;
    // The value the record's Init puts back (none: Init leaves it), and the
    // reset button's: Reset, or ResetAt of the address where it is given.
    std::optional<int32_t> Default{};
    int32_t Reset = 0;
    int32_t (*ResetAt)(int32_t address) = nullptr;
    // The flag of the sound re-initialisation notice when the dialog changed the row.
    uint32_t SoundReinit = 0;
    Window AfterSet = Window::None;
    // The host's buffer of a Text row.
    uint32_t TextSize = 0;

    int32_t ResetValue(int32_t address) const { return ResetAt != nullptr ? ResetAt(address) : Reset; }

    // The channel's three arguments that carry this row's value at address:
    // the codes first, then the value (one of the host's arguments is left 0
    // where the row needs only two).
    std::array<intptr_t, 3> Arguments(int32_t address, intptr_t value) const {
        switch (Kind) {
        case Shape::Packed: return {SubItem, address, value};
        case Shape::Keyed: return {address, value, 0};
        default: return Selector != kNoSelector ? std::array<intptr_t, 3>{SubItem, Selector, value}
                                                : std::array<intptr_t, 3>{SubItem, value, 0};
        }
    }
    // Where the value stands among the three arguments.
    int ValueArgument() const { return Kind == Shape::Packed || Selector != kNoSelector ? 2 : 1; }
    // Whether a call with these codes is this row's.
    bool Names(KAPLIB_UI_CONFIG item, int32_t arg1, int32_t arg2) const {
        if (item != Item) return false;
        if (Kind == Shape::Keyed) return true;
        return arg1 == SubItem && (Selector == kNoSelector || arg2 == Selector);
    }
};

// The record's accessor pair of a value under one name: a row's Get and Set.
template <class T, T (EnvConfig::*Getter)() const, void (EnvConfig::*Setter)(T)>
struct RecordValue {
    static int32_t Get(const EnvConfig& config, int32_t) { return static_cast<int32_t>((config.*Getter)()); }
    static void Set(EnvConfig& config, int32_t, int32_t value) {
        if constexpr (std::is_same_v<T, bool>)
            (config.*Setter)(value != 0);
        else if constexpr (std::is_unsigned_v<T>)
            (config.*Setter)(static_cast<T>(static_cast<uint32_t>(value)));
        else
            (config.*Setter)(static_cast<T>(value));
    }
};
