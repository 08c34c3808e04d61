#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "kapui.h"
#include "kapui_text.h"

// The exports' calls as the tests make them: every argument a pointer-sized
// value, as a host passes it.
inline void* P(intptr_t value) { return reinterpret_cast<void*>(value); }
inline intptr_t T(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }
inline KAPLIB_UI_JOYPAD_BUTTON Button(int index) { return static_cast<KAPLIB_UI_JOYPAD_BUTTON>(index); }
// A controller button as the channel carries it.
inline intptr_t Packed(int controller, int button) { return KAPLIB_PACKED_BUTTON(controller, button); }

inline KAPLIB_RESULT Set(KAPLIB_UI_CONFIG item, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) {
    return KAPUI_SetConfig(item, P(a1), P(a2), P(a3));
}
// A third argument that points at what the host hands over (a text, a list).
template <class Pointer>
requires std::is_pointer_v<Pointer> KAPLIB_RESULT Set(KAPLIB_UI_CONFIG item, intptr_t a1, intptr_t a2, Pointer a3) {
    return KAPUI_SetConfig(item, P(a1), P(a2), const_cast<void*>(static_cast<const void*>(a3)));
}
inline KAPLIB_RESULT Get(KAPLIB_UI_CONFIG item, intptr_t a1, void* a2, void* a3 = nullptr) {
    return KAPUI_GetConfig(item, P(a1), a2, a3);
}

// A list of texts as a host passes it: narrow, ended by a null pointer.
class HostList {
public:
    explicit HostList(const std::vector<std::string>& texts) : texts_(texts) {
        for (const std::string& text : texts_) pointers_.push_back(text.c_str());
        pointers_.push_back(nullptr);
    }
    intptr_t Arg() const { return T(pointers_.data()); }

private:
    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
};

// The list of UTF-8 texts in the host's code page, as a host passes it.
inline HostList NarrowList(const std::vector<std::string>& texts) {
    std::vector<std::string> narrow;
    for (const std::string& text : texts) narrow.push_back(KapUiUtf8ToCp932(text));
    return HostList(narrow);
}
