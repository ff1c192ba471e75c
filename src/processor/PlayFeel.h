#pragma once
// Swing and humanize as the render and the take bounce take them, with the two seeds that
// make humanize and chance repeat every time a take plays.
#include "core/Take.h"

namespace dusker
{
struct PlayFeel
{
    float swing = 0.0f;
    float humanize = 0.0f;
    std::uint64_t humanizeSeed = defaultHumanizeSeed;
    std::uint64_t chanceSeed = defaultProbSeed;
};
} // namespace dusker
