// Which sound a lane really plays: its own external file or library sample, else the current
// kit's sample for its role; and what kind of sound that is.
#include "processor/DuskerProcessor.h"
#include "core/RoleTables.h"

namespace dusker
{
namespace
{
bool hasLibraryIds (const SampleRef& r) { return ! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty(); }
} // namespace

juce::String DuskerProcessor::laneSampleId (const Lane& lane) const
{
    const auto& r = lane.sample;
    if (r.isExternal && r.externalPath.isNotEmpty())
        return "ext:" + r.externalPath;
    if (hasLibraryIds (r) && library.findPackSample (r.packId, r.sampleId) != nullptr)
        return r.sampleId;
    if (const auto* kit = library.findPackKit (kitPackId, kitId))
        return kit->samplesByRole[roleId (lane.role)];
    return {};
}

juce::String DuskerProcessor::lanePackId (const Lane& lane) const
{
    const auto& r = lane.sample;
    if (r.isExternal)
        return r.externalPath.isNotEmpty() ? juce::String() : kitPackId;
    if (hasLibraryIds (r) && library.findPackSample (r.packId, r.sampleId) != nullptr)
        return r.packId;
    return kitPackId;
}

SoundIdentity DuskerProcessor::identifyLaneSound (const Lane& lane)
{
    if (lane.ns)
        return {};
    if (lane.sample.isExternal)
    {
        // A relative path (from an old session) has no file to name the sound.
        const auto& path = lane.sample.externalPath;
        const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
        return analysis::decideKind (analysis::kindFromFileName (file), std::nullopt, std::nullopt, std::nullopt);
    }
    const auto pack = lanePackId (lane), sample = laneSampleId (lane);
    return pack.isNotEmpty() && sample.isNotEmpty() ? library.identify (pack, sample) : SoundIdentity {};
}
} // namespace dusker
