// Keeping the take being worked on in step with the live state.
#include "processor/DuskerProcessor.h"
#include "processor/KnobValues.h"
#include "processor/ParameterLayout.h"

namespace dusker
{
namespace
{
// The parameters a take keeps as its mix, by normalised value.
constexpr const char* takeMixParameterIds[] = {
    paramid::masterGain, paramid::masterPan,   paramid::masterMute, paramid::ageOn,     paramid::ageMix,
    paramid::glueOn,     paramid::glueMix,     paramid::tapeOn,     paramid::tapeMix,   paramid::reverbOn,
    paramid::reverbMix,  paramid::limiterOn,   paramid::limiterMix, paramid::duckRelease, paramid::duckTrigger,
    paramid::fxBypass,
};
} // namespace

void DuskerProcessor::storeCurrentTake()
{
    if (activeTakeIndex < 0 || activeTakeIndex >= (int) takes.size())
        return;
    auto& take = takes[(size_t) activeTakeIndex];
    take.pattern = pattern;
    for (const auto* id : takeMixParameterIds)
        if (auto* p = parameters.getParameter (id))
            take.mixer.set (id, p->getValue());
    take.reverb = padReverb;
    copyKnobValues (parameters, take);
    take.roll = rollRecipe;
    take.humanizeSeed = humanizeSeed;
    take.probSeed = probSeed;
}

bool DuskerProcessor::isPackInUse (const juce::String& packId) const
{
    if (packId.isEmpty())
        return false;
    if (const auto* kit = soundBank.getCurrent(); kit != nullptr && kit->packId == packId)
        return true;
    auto names = [&] (const SampleRef& r) { return ! r.isExternal && r.sampleId.isNotEmpty() && r.packId == packId; };
    auto laneNames = [&] (const Lane& lane) { return names (lane.sample) || names (lane.layerRefs[0]) || names (lane.layerRefs[1]); };
    if (std::any_of (pattern.lanes.begin(), pattern.lanes.end(), laneNames))
        return true;
    return std::any_of (takes.begin(), takes.end(), [&] (const Take& take)
                        { return std::any_of (take.pattern.lanes.begin(), take.pattern.lanes.end(), laneNames); });
}
} // namespace dusker
