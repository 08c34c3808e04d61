#pragma once

#include <cstdint>
#include <string>

#include "win32/Cp932.h"

// A narrow copy of a library text for one callback: it lives as long as the
// object, so the host may read it until the call returns.
class NarrowArg {
public:
    explicit NarrowArg(const std::string& text) : narrow_(win32::EncodeAnsi(text)) {}
    intptr_t Value() const { return reinterpret_cast<intptr_t>(narrow_.c_str()); }
    const char* Text() const { return narrow_.c_str(); }

private:
    std::string narrow_;
};
