#include "ui/sequencer/SoundPlacement.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "processor/LaneQueries.h"

namespace dusker
{
namespace placing
{
bool layerInUse (const Lane& lane, int layer) noexcept { return hasLayer (lane, layer); }

int layersInUse (const Lane& lane) noexcept
{
    return (hasLayer (lane, 0) ? 1 : 0) + (hasLayer (lane, 1) ? 1 : 0) + (hasLayer (lane, 2) ? 1 : 0);
}

bool fits (const PatternModel& pattern, const SoundPlacement& placement)
{
    if (placement.mode == SoundPlacement::Mode::newLane)
        return (int) pattern.lanes.size() < patternlimit::maxLanes;
    if (placement.lane < 0 || placement.lane >= (int) pattern.lanes.size() || placement.layer < 0 || placement.layer > 2)
        return false;
    const auto& lane = pattern.lanes[(size_t) placement.lane];
    switch (placement.mode)
    {
        case SoundPlacement::Mode::replace: return layerInUse (lane, placement.layer);
        case SoundPlacement::Mode::layer: return ! layerInUse (lane, placement.layer) && layersInUse (lane) > 0;
        case SoundPlacement::Mode::load: return placement.layer == 0 && ! layerInUse (lane, 0);
        default: return false; // a mode nothing offers would write a layer unchecked
    }
}

namespace
{
void setLayerBit (LaneSteps& steps, int layer)
{
    for (auto& step : steps)
        for (auto& hit : step)
            hit.ly = (std::uint8_t) (hit.ly | (1u << layer));
}

// The new layer takes 1 / (n + 1); the others keep their proportions in what is left.
void shareBlend (Lane& lane, int added)
{
    std::vector<int> others;
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k)
        if (k != added && layerInUse (lane, k))
        {
            others.push_back (k);
            sum += std::max (0.0f, lane.layerMix[(size_t) k]);
        }
    const float share = 1.0f / (float) (others.size() + 1);
    lane.layerMix[(size_t) added] = share;
    for (int k : others)
        lane.layerMix[(size_t) k] = sum > 0.0001f ? (1.0f - share) * (lane.layerMix[(size_t) k] / sum)
                                                  : (1.0f - share) / (float) others.size();
}
} // namespace

bool write (PatternModel& pattern, SoundPlacement& placement, const SampleRef& ref, Role role, const juce::String& name)
{
    if (placement.mode == SoundPlacement::Mode::newLane)
    {
        placement.lane = (int) pattern.lanes.size();
        placement.layer = 0;
        auto lane = makeLane (role);
        lane.sample = ref;
        lane.ns = false;
        lane.name = name;
        pattern.lanes.push_back (std::move (lane));
        for (size_t page = 0; page < pattern.pages.size(); ++page)
            if (pattern.pageSaved[page])
                pattern.pages[page].resize (pattern.lanes.size());
    }
    auto& lane = pattern.lanes[(size_t) placement.lane];
    const int k = placement.layer;
    const bool adds = placement.mode == SoundPlacement::Mode::layer || placement.mode == SoundPlacement::Mode::load;
    if (placement.mode != SoundPlacement::Mode::newLane)
    {
        if (k == 0)
        {
            lane.sample = ref;
            lane.ns = false;
            lane.name = name;
        }
        else
        {
            lane.layerOn[(size_t) k - 1] = true;
            lane.layerRefs[(size_t) k - 1] = ref;
            lane.layerNames[(size_t) k - 1] = name;
        }
    }
    if (adds)
    {
        lane.layerMute[(size_t) k] = false;
        lane.norm[(size_t) k] = lane.role == Role::ambiance;
        lane.shapes[(size_t) k] = LayerShape {};
        if (k == 0)
        {
            lane.trimStart = 0.0f;
            lane.trimEnd = 1.0f;
            lane.reverse = false;
            lane.attack = lane.release = 0.0f;
            lane.attackCurve = lane.releaseCurve = 0.5f;
        }
        shareBlend (lane, k);
        setLayerBit (lane.steps, k);
        for (size_t page = 0; page < pattern.pages.size(); ++page)
            if (pattern.pageSaved[page] && (size_t) placement.lane < pattern.pages[page].size())
                setLayerBit (pattern.pages[page][(size_t) placement.lane], k);
    }
    if (lane.role == Role::ambiance)
        lane.ensureBedHit (juce::jlimit (1, 4, (int) pattern.bars) * 16);
    else if (ref.isExternal)
    {
        lane.hand.on = true;
        lane.hand.d = 1;
        lane.handTouched = true;
    }
    return adds;
}
} // namespace placing

EditOutcome placeSound (DuskerProcessor& p, const SampleRef& ref, Role role, const juce::String& name,
                        SoundPlacement& placement)
{
    EditOutcome out;
    auto& pattern = p.pattern;
    if (! placing::fits (pattern, placement))
    {
        if (placement.mode == SoundPlacement::Mode::newLane)
            out.caption = "12 LANES MAXIMUM";
        return out;
    }
    std::shared_ptr<SampleData> sound;
    if (ref.isExternal)
    {
        if (juce::File::isAbsolutePath (ref.externalPath))
            sound = p.soundBank.loadFile (juce::File (ref.externalPath));
    }
    else if (ref.packId.isNotEmpty() && ref.sampleId.isNotEmpty())
        sound = p.library.loadSample (ref.packId, ref.sampleId);
    if (sound == nullptr)
    {
        out.caption = "COULD NOT LOAD SOUND / NOTHING CHANGED";
        return out;
    }
    p.samplePreview.stop();
    p.setEditGesture (true);
    const bool fresh = placement.mode == SoundPlacement::Mode::newLane;
    const bool adds = placing::write (pattern, placement, ref, role, name);
    const auto title = laneNameWithNumber (pattern.lanes[(size_t) placement.lane]).toUpperCase();
    const auto where = title + " / " + placing::layerLetter (placement.layer);
    p.undoLabel = fresh ? "ADD " + title + " LANE" : (adds ? "ADD " : "REPLACE ") + where;
    p.patternChanged();
    p.storeCurrentTake();
    p.setEditGesture (false);
    if (placement.lane <= 254)
        p.requestAudition (placement.lane, false);
    out.committed = true;
    out.rebuildRows = fresh;
    if (! fresh)
        out.refreshLanes.push_back (placement.lane);
    out.flashLanes.push_back (placement.lane);
    out.caption = fresh ? "ADDED " + title + " LANE" : (adds ? "ADDED TO " : "REPLACED ") + where;
    return out;
}

EditOutcome loadSoundAsLayer (DuskerProcessor& p, int laneIndex, int layer, const juce::String& packId,
                              const juce::String& sampleId, const juce::String& name)
{
    EditOutcome out;
    if (laneIndex < 0 || laneIndex >= (int) p.pattern.lanes.size() || (layer != 1 && layer != 2)
        || ! p.pattern.lanes[(size_t) laneIndex].layerOn[(size_t) layer - 1])
        return out;
    if (packId.isEmpty() || sampleId.isEmpty() || p.library.loadSample (packId, sampleId) == nullptr)
    {
        out.caption = "Could not load this sound. Your pattern is unchanged.";
        return out;
    }
    p.samplePreview.stop();
    p.setEditGesture (true);
    auto& lane = p.pattern.lanes[(size_t) laneIndex];
    p.undoLabel = name.toUpperCase() + " AS LAYER " + placing::layerLetter (layer) + " OF " + lane.name.toUpperCase();
    lane.layerRefs[(size_t) layer - 1] = { packId, sampleId, {}, false };
    lane.layerNames[(size_t) layer - 1] = name;
    p.patternChanged();
    p.storeCurrentTake();
    p.setEditGesture (false);
    p.requestAudition (laneIndex, false);
    out.committed = true;
    out.refreshLanes = { laneIndex };
    return out;
}
} // namespace dusker
