#pragma once
// The feel each groove family's built-in grooves play with: how late or early each voice group
// sits, how much the off-beat 16ths swing and how hard the backbeat is accented.
#include "grooves/GrooveFeel.h"

namespace dusker
{
// The template of family 0..7 (classic, dusty, laid back, hard, jazzy, lo-fi, trap, house);
// any other number gives straight timing without accent.
FeelTiming builtInGrooveFeel (int family) noexcept;
} // namespace dusker
