/*
 * Turns the processor's results for placing a sound and for loading one as a layer into the
 * EditOutcome the page acts on; a refused request carries its caption out and marks no lane.
 */
#include "ui/sequencer/SoundPlacement.h"
#include "processor/DuskerProcessor.h"

namespace dusker
{
EditOutcome placeSound (DuskerProcessor& p, const SampleRef& ref, Role role, const juce::String& name,
                        SoundPlacement& placement)
{
    const auto placed = p.placeSound (ref, role, name, placement);
    EditOutcome out;
    out.caption = placed.caption;
    if (! placed.committed)
        return out;
    out.committed = true;
    out.rebuildRows = placed.newLane;
    // A new lane asks for a rebuild of the rows in place of a refresh of one. Landing on existing
    // lane 3 refreshes and flashes 3; a sound that made lane 5 sets rebuildRows and flashes 5.
    if (! placed.newLane)
        out.refreshLanes.push_back (placed.lane);
    out.flashLanes.push_back (placed.lane);
    return out;
}

EditOutcome loadSoundAsLayer (DuskerProcessor& p, int laneIndex, int layer, const juce::String& packId,
                              const juce::String& sampleId, const juce::String& name)
{
    const auto loaded = p.loadSoundAsLayer (laneIndex, layer, packId, sampleId, name);
    EditOutcome out;
    out.caption = loaded.caption;
    if (loaded.committed)
    {
        out.committed = true;
        out.refreshLanes = { laneIndex };
    }
    return out;
}
} // namespace dusker
