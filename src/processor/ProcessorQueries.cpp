// Read-only questions the editor asks on the message thread.
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"

namespace dusker
{
// Answers from the current bus layout, the pattern, the library and the parameters without
// changing any of them. Bad indices and absent objects give a plain negative or default answer, so
// the editor can ask at any point.
bool DuskerProcessor::hasActiveInput() const
{
    const auto* bus = getBus (true, 0);
    return bus != nullptr && ! bus->getCurrentLayout().isDisabled() && bus->getNumberOfChannels() > 0;
}

// Asks whether a sound is assigned, not whether it loads: an external reference counts by its path
// alone, a library one must be found in the index.
bool DuskerProcessor::layerHasSound (int laneIndex, int layer) const
{
    if (laneIndex < 0 || (size_t) laneIndex >= pattern.lanes.size() || layer < 0 || layer > 2)
        return false;
    const auto& lane = pattern.lanes[(size_t) laneIndex];
    if (layer > 0)
    {
        const auto& r = lane.layerRefs[(size_t) layer - 1];
        if (! lane.layerOn[(size_t) layer - 1])
            return false;
        if (r.isExternal)
            return r.externalPath.isNotEmpty();
        return r.packId.isNotEmpty() && r.sampleId.isNotEmpty() && library.findPackSample (r.packId, r.sampleId) != nullptr;
    }
    // ns silences only the lane's own sound, so layers were answered above.
    if (lane.ns)
        return false;
    if (lane.sample.isExternal && lane.sample.externalPath.isNotEmpty())
        return true;
    return library.findPackSample (lanePackId (lane), laneSampleId (lane)) != nullptr;
}

float DuskerProcessor::duckRelease() const
{
    return parameters.getRawParameterValue (paramid::duckRelease)->load();
}

PhoneDrops::Sender::Status DuskerProcessor::phoneDropsStatus() const
{
    return dropsSender != nullptr ? dropsSender->status() : PhoneDrops::Sender::Status {};
}
} // namespace dusker
