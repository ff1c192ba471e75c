// Writing a placed sound into the pattern: the layer's reference and name, the shape and blend of
// an added layer, the hits' layer bits.
#include "processor/SoundPlacing.h"
#include "core/LaneFactory.h"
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
    // This range check has to come before the lane lookup; it also refuses the default lane of -1
    // in every mode but newLane.
    if (placement.lane < 0 || placement.lane >= (int) pattern.lanes.size() || placement.layer < 0 || placement.layer > 2)
        return false;
    const auto& lane = pattern.lanes[(size_t) placement.lane];
    switch (placement.mode)
    {
        case SoundPlacement::Mode::replace: return layerInUse (lane, placement.layer);
        case SoundPlacement::Mode::layer: return ! layerInUse (lane, placement.layer) && layersInUse (lane) > 0;
        // Only layer A has to be free here, so layers B or C may already sound and then share the
        // blend with the loaded sound.
        case SoundPlacement::Mode::load: return placement.layer == 0 && ! layerInUse (lane, 0);
        default: return false; // a mode nothing offers would write a layer unchecked
    }
}

namespace
{
// Only adds to each hit's mask: layer 2 turns a mask of 1 into 5, and layers a hit already plays
// stay set.
void setLayerBit (LaneSteps& steps, int layer)
{
    for (auto& step : steps)
        for (auto& hit : step)
            hit.ly = (std::uint8_t) (hit.ly | (1u << layer));
}

// The new layer takes 1 / (n + 1); the others keep their proportions in what is left.
void shareBlend (Lane& lane, int added)
{
    // Example: adding a third layer to mixes of 0.6 and 0.2 gives it 1/3, and the others become
    // 2/3 * 0.6 / 0.8 = 0.5 and 2/3 * 0.2 / 0.8 = 0.167, so the three add up to 1.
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
    // When the other mixes add up to almost nothing there are no proportions to keep, so they
    // split the rest equally instead of dividing by zero.
    for (int k : others)
        lane.layerMix[(size_t) k] = sum > 0.0001f ? (1.0f - share) * (lane.layerMix[(size_t) k] / sum)
                                                  : (1.0f - share) / (float) others.size();
}
} // namespace

bool write (PatternModel& pattern, SoundPlacement& placement, const SampleRef& ref, Role role, const juce::String& name)
{
    if (placement.mode == SoundPlacement::Mode::newLane)
    {
        // Read before the push_back, while the lane count is still the index the new lane will
        // get.
        placement.lane = (int) pattern.lanes.size();
        placement.layer = 0;
        auto lane = makeLane (role);
        lane.sample = ref;
        lane.ns = false;
        lane.name = name;
        pattern.lanes.push_back (std::move (lane));
        // Saved pages keep their own steps per lane, so each needs an entry for the new lane.
        for (size_t page = 0; page < pattern.pages.size(); ++page)
            if (pattern.pageSaved[page])
                pattern.pages[page].resize (pattern.lanes.size());
    }
    // Bound only after the push_back, so that it can refer to the new lane too.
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
            // Layer A lives in the lane's own fields; B and C are stored from index 0, hence k -
            // 1.
            lane.layerOn[(size_t) k - 1] = true;
            lane.layerRefs[(size_t) k - 1] = ref;
            lane.layerNames[(size_t) k - 1] = name;
        }
    }
    // A replaced layer skips this block and so keeps its shape, mute, blend and hit bits.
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
        // Hits on saved pages carry their own masks, so without this the added layer would be
        // missing from them.
        for (size_t page = 0; page < pattern.pages.size(); ++page)
            if (pattern.pageSaved[page] && (size_t) placement.lane < pattern.pages[page].size())
                setLayerBit (pattern.pages[page][(size_t) placement.lane], k);
    }
    // Reached in every mode, replace included; a pattern of 2 bars passes 32 steps.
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
} // namespace dusker
