#pragma once
// How a mix character colours the wave picture: a tint with its strength and seven further
// weights (1 grey, 2 faded, 3 specks, 4 scratches, 5 a bright edge, 6 crushed steps, 7 tape).
#include <array>
#include <cstddef>
#include <cstdint>

namespace dusker
{
struct CharacterLook
{
    std::uint32_t colour = 0;
    float strength = 0.0f;
    std::array<float, 8> weights {}; // index 1..7; 0 unused so the numbers read as named

    float weight (int i) const noexcept { return i >= 1 && i <= 7 ? weights[(std::size_t) i] : 0.0f; }
};

// The look of a character id (0..8) at an amount (clamped to 0..1); any other id, none.
CharacterLook characterLook (int character, float amount) noexcept;
// Strength and weights linearly; the colour from whichever side has one, else a towards b.
CharacterLook lerpLook (const CharacterLook& a, const CharacterLook& b, float x) noexcept;
} // namespace dusker
