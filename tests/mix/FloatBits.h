#pragma once
// A float's bit pattern and back, for tests that walk the floats by their bits.
#include <cstdint>
#include <cstring>

namespace mixtest
{
inline float fromBits (std::uint32_t bits)
{
    float v;
    std::memcpy (&v, &bits, sizeof v);
    return v;
}

inline std::uint32_t bitsOf (float v)
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof bits);
    return bits;
}
} // namespace mixtest
