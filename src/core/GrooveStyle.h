#pragma once
// The eight groove families: the ids the saved state uses, the genre labels and colours shown
// to the user, and the genre ids that tie a family to kit genre tags.
#include <cstdint>
#include <juce_core/juce_core.h>

namespace dusker
{
enum class GrooveStyle : std::uint8_t
{
    classic = 0,
    dusty,
    laidBack,
    hard,
    jazzy,
    lofi,
    trap,
    house
};

constexpr int grooveStyleCount = 8;

// Empty for a number outside 0..7.
juce::String grooveStyleId (int number);
// "?" for a number outside 0..7.
juce::String grooveStyleGenreLabel (int number);
// Grey (0xff808080) for a number outside 0..7.
std::uint32_t grooveStyleColour (int number);
std::uint32_t genreAccentColour() noexcept;
// "dusker" for a number outside 0..7.
juce::String genreId (int number);

// True and the number only for an exact, case-sensitive match of one of the eight ids.
bool parseGrooveStyle (const juce::String& text, int& number);

// Where presets are grouped by genre, dusty, laidBack and hard count as classic.
int genreGroupOf (int number) noexcept;
} // namespace dusker
