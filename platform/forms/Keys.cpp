#include "Keys.h"

#include <algorithm>
#include <iterator>

namespace forms {

namespace {

struct KeyMember {
    int32_t Code;
    const char* Name;
};

// The members outside the runs of digits, letters, numeric-pad digits and
// function keys, in code order.
#define FORMS_KEY_MEMBER(name, code) {code, #name},
constexpr KeyMember kMembers[] = {{0x00, "None"}, FORMS_NAMED_KEYS(FORMS_KEY_MEMBER)};
#undef FORMS_KEY_MEMBER

}  // namespace

std::string KeyName(int32_t keyCode) {
    using namespace Keys;
    if (InRun(keyCode, D0, D9)) return "D" + std::to_string(keyCode - D0);
    if (InRun(keyCode, A, Z)) return std::string(1, static_cast<char>(keyCode));
    if (InRun(keyCode, NumPad0, NumPad9)) return "NumPad" + std::to_string(keyCode - NumPad0);
    if (InRun(keyCode, F1, F24)) return "F" + std::to_string(keyCode - F1 + 1);
    const auto* member = std::ranges::find(kMembers, keyCode, &KeyMember::Code);
    if (member != std::end(kMembers)) return member->Name;
    return std::to_string(keyCode);
}

}  // namespace forms
