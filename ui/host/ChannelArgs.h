#pragma once

#include <cstdint>
#include <cstring>

// The channel's pointer-sized arguments carry 32-bit values, as the
// interface was made for a 32-bit process.
namespace channel {

inline int32_t Int(void* arg) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(arg)); }
inline uint32_t Unsigned(void* arg) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(arg)); }
inline bool Bool(void* arg) { return Int(arg) != 0; }
inline const char* Text(void* arg) { return static_cast<const char*>(arg); }
inline const char** TextList(void* arg) { return static_cast<const char**>(arg); }

// Scalar results are written as 32-bit integers; the host's buffer need not
// be aligned.
inline void Write(void* out, uint32_t value) { std::memcpy(out, &value, sizeof value); }
inline void Write(void* out, int32_t value) { std::memcpy(out, &value, sizeof value); }
inline void Write(void* out, bool value) { Write(out, static_cast<int32_t>(value ? 1 : 0)); }

}  // namespace channel
