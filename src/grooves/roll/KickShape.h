#pragma once
// Rhythm measures of a bar's onset mask, cyclic over the bar, that keep kicks from getting
// too busy or too syncopated.
#include <cstdint>

namespace dusker
{
int longestRun (std::uint16_t mask) noexcept;
int syncopation (std::uint16_t mask) noexcept;
bool kickShapeOk (std::uint16_t mask, std::uint16_t avoid) noexcept;
int countSteps (std::uint16_t mask) noexcept;
} // namespace dusker
