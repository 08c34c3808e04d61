#pragma once

namespace win32 {

// A decimal number read from narrow text as the C runtime's atoi reads it:
// leading white space, one optional sign, then digits up to the first other
// character; text without leading digits gives 0. A number beyond the int
// range gives INT_MAX or INT_MIN, as the Microsoft runtime saturates. A null
// pointer reads as the empty text.
int Atoi(const char* text);

}  // namespace win32
