#include "ui/takes/PatternOnly.h"
#include "core/LaneFactory.h"

namespace dusker
{
juce::Result placePatternOnly (const Take& live, const Take& read, Take& out)
{
    Take result = live;
    auto& lanes = result.pattern.lanes;
    const auto& from = read.pattern.lanes;
    std::vector<int> matchOf (lanes.size(), -1); // read lane of each out lane
    for (int r = 0; r < (int) from.size(); ++r)
    {
        int match = -1;
        for (int o = 0; o < (int) lanes.size() && match < 0; ++o)
            if (matchOf[(size_t) o] < 0 && lanes[(size_t) o].role == from[(size_t) r].role)
                match = o;
        if (match < 0)
        {
            if ((int) lanes.size() >= patternlimit::maxLanes)
                return juce::Result::fail ("This pattern needs more lanes. Load the whole take instead.");
            lanes.push_back (makeLane (from[(size_t) r].role));
            matchOf.push_back (-1);
            match = (int) lanes.size() - 1;
        }
        matchOf[(size_t) match] = r;
    }
    for (size_t o = 0; o < lanes.size(); ++o)
    {
        auto& lane = lanes[o];
        for (auto& step : lane.steps)
            step.clear();
        if (matchOf[o] < 0)
            continue;
        const auto& src = from[(size_t) matchOf[o]];
        lane.steps = src.steps;
        lane.genSeed = src.genSeed;
        lane.traits = src.traits;
        lane.swingOff = src.swingOff;
        lane.nudge = src.nudge;
        lane.nudgeMs = src.nudgeMs;
        lane.humTime = src.humTime;
        lane.humVel = src.humVel;
        lane.humanizeOverride = src.humanizeOverride;
    }
    auto& pattern = result.pattern;
    const auto& source = read.pattern;
    for (size_t page = 0; page < pattern.pages.size(); ++page)
    {
        pattern.pageSaved[page] = source.pageSaved[page];
        auto& steps = pattern.pages[page];
        steps.assign (lanes.size(), LaneSteps {});
        for (size_t o = 0; o < lanes.size(); ++o)
            if (matchOf[o] >= 0 && (size_t) matchOf[o] < source.pages[page].size())
                steps[o] = source.pages[page][(size_t) matchOf[o]];
    }
    pattern.bars = source.bars;
    pattern.retainedBars = source.retainedBars;
    pattern.timeMultiplier = source.timeMultiplier;
    pattern.activeVariation = source.activeVariation;
    pattern.fillEvery = source.fillEvery;
    pattern.followChain = source.followChain;
    pattern.chain = source.chain;
    pattern.chainLength = source.chainLength;
    pattern.feel = source.feel;
    pattern.rollOn = source.rollOn;
    pattern.rollFamily = source.rollFamily;
    pattern.rollVariant = source.rollVariant;
    pattern.rollFills = source.rollFills;
    pattern.rollHit = source.rollHit;
    pattern.rollMode = source.rollMode;
    pattern.rollPercussion = source.rollPercussion;
    pattern.colourKind = source.colourKind;
    pattern.colourAmount = source.colourAmount;
    result.density = read.density;
    result.ghosts = read.ghosts;
    result.weird = read.weird;
    result.swing = read.swing;
    result.humanize = read.humanize;
    const auto flags = std::make_tuple (live.roll.colour, live.roll.tempoLock, live.roll.autoDucking);
    result.roll = read.roll;
    std::tie (result.roll.colour, result.roll.tempoLock, result.roll.autoDucking) = flags;
    result.name = read.name;
    out = std::move (result);
    return juce::Result::ok();
}
} // namespace dusker
