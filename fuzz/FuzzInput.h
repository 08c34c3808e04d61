#pragma once

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes, read front to back. Once they run out every read gives
// zero, which the scripts read as "stop" or "do nothing", so that any input
// is a complete script.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }

    uint8_t Byte() { return Empty() ? 0 : data_[pos_++]; }
    uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    uint32_t U32() { return U16() | static_cast<uint32_t>(U16()) << 16; }
    uint64_t U64() { return U32() | static_cast<uint64_t>(U32()) << 32; }

    // An index below count, which is not zero.
    size_t Pick(size_t count) { return (count <= 256 ? Byte() : U16()) % count; }
    template <class T, size_t N>
    const T& PickFrom(const T (&table)[N]) {
        return table[Pick(N)];
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};
