/*
 * Builds a take from the live one with another take's notes and playing values. The groove fit
 * works on two scratch sessions and reports in took which source lane each fitted lane got; the
 * remaining values are then copied by hand.
 */
#include "ui/takes/PatternOnly.h"
#include "core/SessionState.h"
#include "ui/toolkit/GrooveFit.h"

namespace dusker
{
juce::Result placePatternOnly (const Take& live, const Take& read, Take& out)
{
    // The lanes, bars, pages and roll are fitted as a groove is, so a locked lane keeps its notes.
    SessionState fitted, groove;
    fitted.pattern = live.pattern;
    groove.pattern = read.pattern;
    std::vector<int> took;
    if (fitGrooveToLanes (fitted, groove, &took).isNotEmpty())
        return juce::Result::fail ("This pattern needs more lanes. Load the whole take instead.");
    Take result = live;
    result.pattern = std::move (fitted.pattern);
    for (size_t o = 0; o < result.pattern.lanes.size(); ++o)
    {
        // A negative entry means no source lane, so this lane keeps its own seed, traits and
        // humanize override.
        if (took[o] < 0)
            continue;
        auto& lane = result.pattern.lanes[o];
        const auto& src = read.pattern.lanes[(size_t) took[o]];
        lane.genSeed = src.genSeed;
        lane.traits = src.traits;
        lane.humanizeOverride = src.humanizeOverride;
    }
    auto& pattern = result.pattern;
    const auto& source = read.pattern;
    pattern.timeMultiplier = source.timeMultiplier;
    pattern.chainLength = source.chainLength;
    pattern.feel = source.feel;
    pattern.colourKind = source.colourKind;
    pattern.colourAmount = source.colourAmount;
    result.density = read.density;
    result.ghosts = read.ghosts;
    result.weird = read.weird;
    result.swing = read.swing;
    result.humanize = read.humanize;
    // Copies of the three live values, since the whole roll is replaced next.
    const auto flags = std::make_tuple (live.roll.colour, live.roll.tempoLock, live.roll.autoDucking);
    result.roll = read.roll;
    std::tie (result.roll.colour, result.roll.tempoLock, result.roll.autoDucking) = flags;
    result.name = read.name;
    // Written last, so a failed fit leaves out alone and out may even be live or read itself.
    out = std::move (result);
    return juce::Result::ok();
}
} // namespace dusker
