// Sounds put on lanes: a placed sound, a library sound as a layer, a rolled stack or layer. Each
// loads what it needs first, so a refusal changes nothing; then one undo step under its own
// name, the take stored and the lane auditioned.
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "processor/LaneQueries.h"

namespace dusker
{
namespace
{
// Puts sounds on lanes of the pattern, the state these methods share. Each checks its input, stops
// the preview, opens an edit gesture, changes the lane, commits a named edit, stores the take,
// closes the gesture and asks for an audition; the name must be ready by the commit. Layer 0 is
// the lane's own sample, while layers 1 and 2 sit at index 0 and 1 of layerRefs, layerNames and
// layerOn. Shapes, mix, norm and layerMute are indexed by the layer itself, so the two kinds of
// index must not be mixed.
SampleRef choiceRef (const LibraryIndex::SampleChoice& c) { return { c.packId, c.sampleId, {}, false }; }
} // namespace

PlacementOutcome DuskerProcessor::placeSound (const SampleRef& ref, Role role, const juce::String& name,
                                              SoundPlacement& placement)
{
    PlacementOutcome out;
    if (! placing::fits (pattern, placement))
    {
        // Only a refused new lane is explained; any other placement that does not fit returns with
        // an empty caption.
        if (placement.mode == SoundPlacement::Mode::newLane)
            out.caption = "12 LANES MAXIMUM";
        return out;
    }
    // Loaded only to prove that it can be; the pattern stores the reference, not the audio. An
    // external path that is not absolute is refused like a failed load.
    std::shared_ptr<SampleData> sound;
    if (ref.isExternal)
    {
        if (juce::File::isAbsolutePath (ref.externalPath))
            sound = soundBank.loadFile (juce::File (ref.externalPath));
    }
    else if (ref.packId.isNotEmpty() && ref.sampleId.isNotEmpty())
        sound = library.loadSample (ref.packId, ref.sampleId);
    if (sound == nullptr)
    {
        out.caption = "COULD NOT LOAD SOUND / NOTHING CHANGED";
        return out;
    }
    samplePreview.stop();
    setEditGesture (true);
    const bool fresh = placement.mode == SoundPlacement::Mode::newLane;
    const bool adds = placing::write (pattern, placement, ref, role, name);
    // Read after the write, because a new lane has no entry in the pattern to name before it.
    const auto title = laneNameWithNumber (pattern.lanes[(size_t) placement.lane]).toUpperCase();
    const auto where = title + " / " + placing::layerLetter (placement.layer);
    edit (fresh ? "ADD " + title + " LANE" : (adds ? "ADD " : "REPLACE ") + where).commit();
    storeCurrentTake();
    setEditGesture (false);
    // A lane index above 254 gets no audition, but the placement is committed all the same.
    if (placement.lane <= 254)
        requestAudition (placement.lane, false);
    out.committed = true;
    out.newLane = fresh;
    out.lane = placement.lane;
    out.caption = fresh ? "ADDED " + title + " LANE" : (adds ? "ADDED TO " : "REPLACED ") + where;
    return out;
}

PlacementOutcome DuskerProcessor::loadSoundAsLayer (int laneIndex, int layer, const juce::String& packId,
                                                    const juce::String& sampleId, const juce::String& name)
{
    PlacementOutcome out;
    // The layer must already be on: this swaps the sound inside a layer and never opens one. Layer
    // 0, the lane's own sample, is refused too.
    if (laneIndex < 0 || laneIndex >= (int) pattern.lanes.size() || (layer != 1 && layer != 2)
        || ! pattern.lanes[(size_t) laneIndex].layerOn[(size_t) layer - 1])
        return out;
    if (packId.isEmpty() || sampleId.isEmpty() || library.loadSample (packId, sampleId) == nullptr)
    {
        out.caption = "Could not load this sound. Your pattern is unchanged.";
        return out;
    }
    samplePreview.stop();
    setEditGesture (true);
    auto& lane = pattern.lanes[(size_t) laneIndex];
    const auto label = name.toUpperCase() + " AS LAYER " + placing::layerLetter (layer) + " OF " + lane.name.toUpperCase();
    lane.layerRefs[(size_t) layer - 1] = { packId, sampleId, {}, false };
    lane.layerNames[(size_t) layer - 1] = name;
    edit (label).commit();
    storeCurrentTake();
    setEditGesture (false);
    requestAudition (laneIndex, false);
    out.committed = true;
    out.lane = laneIndex;
    return out;
}

// Makes the lane's layers match the draw: the first sound goes to layer 0, the next two to layers
// 1 and 2, and further ones are ignored. Two sounds drawn for a lane with three layers replace the
// first two and close the third.
void DuskerProcessor::rollLaneStack (int laneIndex, const SampleChoices& drawn)
{
    if (laneIndex < 0 || laneIndex >= (int) pattern.lanes.size() || drawn.empty())
        return;
    samplePreview.stop();
    setEditGesture (true);
    auto& lane = pattern.lanes[(size_t) laneIndex];
    // Taken before lane.name is overwritten, so the undo step names the lane as the user knew it.
    const auto title = laneNameWithNumber (lane).toUpperCase();
    lane.sample = choiceRef (drawn[0]);
    lane.ns = false;
    lane.name = drawn[0].sampleName;
    lane.layerMute[0] = false;
    const auto shapeA = lane.layerShape (0);
    for (int i = 1; i <= 2; ++i)
    {
        const auto k = (size_t) i;
        if (i < (int) drawn.size())
        {
            // Only a newly opened layer has norm reset; one that was already on keeps its setting.
            if (! lane.layerOn[k - 1])
                lane.norm[k] = false;
            lane.layerOn[k - 1] = true;
            lane.layerMute[k] = false;
            lane.layerRefs[k - 1] = choiceRef (drawn[k]);
            lane.layerNames[k - 1] = drawn[k].sampleName.toUpperCase();
            lane.shapes[k] = shapeA;
            // Adds the layer's bit to every hit, or the new layer would stay silent on existing
            // hits. Layer 1 is bit value 2 and layer 2 is 4; the other bits are kept.
            for (auto& step : lane.steps)
                for (auto& hit : step)
                    hit.ly = (std::uint8_t) (hit.ly | (1u << i));
        }
        else if (lane.layerOn[k - 1])
        {
            // Bits for the closed layer stay in the hits; the clean-up below looks only at layers
            // that still sound.
            lane.layerOn[k - 1] = false;
            lane.layerRefs[k - 1] = {};
            lane.layerNames[k - 1] = {};
            lane.layerMix[k] = 0.0f;
            lane.norm[k] = false;
        }
    }
    unsigned sounding = 0;
    for (int k = 0; k < 3; ++k)
        if (hasLayer (lane, k) && ! lane.layerMute[(size_t) k])
            sounding |= 1u << k;
    // Drops hits that reach no sounding layer. With layers 0 and 1 sounding the mask is 3: a hit
    // with ly 4 goes, while one with ly 5 stays because of layer 0.
    for (auto& step : lane.steps)
        step.erase (std::remove_if (step.begin(), step.end(), [sounding] (const Hit& h) { return (h.ly & sounding) == 0; }), step.end());
    // Sounding layers share the level equally: mask 3 has two bits, so they get 0.5 each and the
    // third 0. The minimum of 1 keeps the divisor above zero.
    const int playing = juce::jmax (1, juce::countNumberOfBits (sounding));
    for (int k = 0; k < 3; ++k)
        lane.layerMix[(size_t) k] = ((sounding >> k) & 1u) != 0 ? 1.0f / (float) playing : 0.0f;
    edit ("ROLL A " + title + " STACK").commit();
    storeCurrentTake();
    setEditGesture (false);
    if (laneIndex <= 254)
        requestAudition (laneIndex, true);
}

// Swaps one sound and leaves hits, mutes and mix as they are, unlike rollLaneStack. Rolling layer
// 0 also renames the lane and clears ns; rolling a higher layer does not switch that layer on.
void DuskerProcessor::rollLaneLayer (int laneIndex, int layer, const LibraryIndex::SampleChoice& sound)
{
    if (laneIndex < 0 || laneIndex >= (int) pattern.lanes.size() || layer < 0 || layer > 2)
        return;
    samplePreview.stop();
    setEditGesture (true);
    auto& lane = pattern.lanes[(size_t) laneIndex];
    juce::String label;
    if (layer > 0)
    {
        label = sound.sampleName.toUpperCase() + " AS LAYER " + juce::String::charToString ('A' + layer) + " OF "
              + lane.name.toUpperCase();
        lane.layerRefs[(size_t) layer - 1] = choiceRef (sound);
        lane.layerNames[(size_t) layer - 1] = sound.sampleName;
    }
    else
    {
        // Built before the lane takes the new sound's name, so it shows the old one.
        label = "ROLL " + lane.name.toUpperCase();
        lane.sample = choiceRef (sound);
        lane.ns = false;
        lane.name = sound.sampleName;
    }
    edit (label).commit();
    storeCurrentTake();
    setEditGesture (false);
    if (laneIndex <= 254)
        requestAudition (laneIndex, true);
}
} // namespace dusker
