/*
 * Changes the sound settings of a pattern's lanes and reports each change as an EditOutcome. An
 * edit finds its lane through laneAt, alters it in place and ends in committed, which passes the
 * label on and names the lane to refresh; a missing lane gives a blank outcome. Trim, reverse and
 * EQ take a negative layer to mean the whole lane. Layer 0 lives in the lane's own fields, while
 * layers 1 and 2 sit one index lower in layerOn, layerRefs and layerNames. Some edits wrap the
 * commit in a gesture mark that must be cleared afterwards.
 */
#include "ui/sound/SoundEdits.h"
#include "processor/engine/HitSound.h"
#include "ui/shared/SoundControlMapping.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
juce::String laneName (const Lane& lane)
{
    return lane.name.toUpperCase();
}

juce::String letter (int layer)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + layer));
}

// Keeps only the hits that play a present layer; with no layer left the hits stay.
void dropHitsOfAbsentLayers (Lane& lane)
{
    // Bit k stands for layer k, the same layout as a hit's ly. With layers 0 and 2 present the
    // mask is 5: a hit with ly 2 goes, while one with ly 3 stays and keeps its bits.
    int mask = 0;
    for (int k = 0; k < layerCount; ++k)
        if (layerPresent (lane, k))
            mask |= 1 << k;
    if (mask == 0)
        return;
    for (auto& step : lane.steps)
        step.erase (std::remove_if (step.begin(), step.end(), [mask] (const Hit& h) { return (h.ly & mask) == 0; }),
                    step.end());
}

constexpr float ringFades[] = { 10.0f, 25.0f, 40.0f, 80.0f, 140.0f, 200.0f };
} // namespace

// Layer 0 is present unless ns is set, even if its sample is empty. A layer number out of range is
// simply absent.
bool layerPresent (const Lane& lane, int layer) noexcept
{
    if (layer == 0)
        return ! lane.ns;
    return layer >= 1 && layer < layerCount && lane.layerOn[(size_t) layer - 1];
}

// Stricter than layerPresent for the first layer, which needs a sample here; the other two count
// as soon as they are on.
bool laneHasSound (const Lane& lane) noexcept
{
    return (! lane.ns && ! lane.sample.isEmpty()) || lane.layerOn[0] || lane.layerOn[1];
}

// Moves the second layer into first place and the third into second, along with their hits. Does
// nothing when neither of those is on, so it can't empty a lane.
void dropFirstLayer (Lane& lane)
{
    if (! lane.layerOn[0] && ! lane.layerOn[1])
        return;
    for (size_t k = 0; k < 2; ++k)
    {
        const size_t n = k + 1;
        if (k == 0)
        {
            lane.sample = lane.layerRefs[0];
            // An unnamed layer leaves the lane's name as it was.
            if (lane.layerNames[0].isNotEmpty())
                lane.name = lane.layerNames[0];
            // Must read layerOn[0] before the next line overwrites it with the third layer's
            // state. If the second layer was off, the lane now has no first layer, and removeLayer
            // repeats the call for that.
            lane.ns = ! lane.layerOn[0];
            lane.layerOn[0] = lane.layerOn[1];
        }
        else
        {
            lane.layerRefs[0] = lane.layerRefs[1];
            lane.layerNames[0] = lane.layerNames[1];
        }
        // Going upwards matters: slot 1 is copied to 0 before slot 2 overwrites it.
        lane.matches[k] = lane.matches[n];
        lane.setLayerShape ((int) k, lane.layerShape ((int) n));
        lane.layerEq[k] = lane.layerEq[n];
        lane.layerMute[k] = lane.layerMute[n];
        lane.norm[k] = lane.norm[n];
        lane.normGain[k] = lane.normGain[n];
        lane.layerMix[k] = lane.layerMix[n];
    }
    lane.layerRefs[1] = {};
    lane.layerNames[1] = {};
    lane.matches[2] = {};
    lane.layerOn[1] = false;
    lane.layerMix[2] = 0.0f;
    lane.norm[2] = false;
    lane.normGain[2] = 1.0f;
    lane.layerEq[2] = {};
    for (auto& step : lane.steps)
    {
        // Shifts the bits along with the layers: 6 becomes 3, while 1 becomes 0, so a hit that
        // played only the removed layer is erased next.
        for (auto& h : step)
            h.ly = (std::uint8_t) ((h.ly >> 1) & 3);
        step.erase (std::remove_if (step.begin(), step.end(), [] (const Hit& h) { return h.ly == 0; }), step.end());
    }
}

// The pointer leads into the pattern's lane vector, so it must not be kept across anything that
// adds or removes lanes. A bad index gives null.
Lane* SoundEdits::laneAt (int lane) const
{
    auto& lanes = target.pattern().lanes;
    return lane >= 0 && lane < (int) lanes.size() ? &lanes[(size_t) lane] : nullptr;
}

// Call it after the lane has been changed. The value, trim, EQ and blend edits pass an empty
// label.
EditOutcome SoundEdits::committed (int lane, const juce::String& label)
{
    target.commit (label);
    EditOutcome out;
    out.committed = true;
    out.refreshLanes = { lane };
    return out;
}

float SoundEdits::soundValue (int lane, int layer, int parameter) const
{
    const auto* l = laneAt (lane);
    return l != nullptr ? controlledParameter (*l, layer, parameter) : 0.0f;
}

EditOutcome SoundEdits::setSoundValue (int lane, int layer, int parameter, float value)
{
    auto* l = laneAt (lane);
    if (l == nullptr || ! setControlledParameter (*l, layer, parameter, value))
        return {};
    return committed (lane, {});
}

EditOutcome SoundEdits::setTrim (int lane, int layer, float start, float end)
{
    auto* l = laneAt (lane);
    if (l == nullptr || layer >= layerCount)
        return {};
    if (layer < 0)
    {
        // A start that isn't finite becomes 0 and such an end becomes 1.
        l->masterTrimStart = juce::jlimit (0.0f, 1.0f, std::isfinite (start) ? start : 0.0f);
        // The end is limited from below by the clamped start, so 0.7 and 0.4 give an empty window
        // at 0.7, never a reversed one.
        l->masterTrimEnd = juce::jlimit (l->masterTrimStart, 1.0f, std::isfinite (end) ? end : 1.0f);
    }
    else
    {
        auto shape = l->layerShape (layer);
        std::tie (shape.start, shape.end) = hitsound::clampTrimWindow (start, end, 0);
        l->setLayerShape (layer, shape);
    }
    return committed (lane, {});
}

EditOutcome SoundEdits::toggleReverse (int lane, int layer)
{
    auto* l = laneAt (lane);
    if (l == nullptr || layer >= layerCount)
        return {};
    juce::String label;
    if (layer < 0)
    {
        // The flag is flipped before the label is built here, but after it in the layer branch,
        // which is why the two conditions read the opposite way round.
        l->masterReverse = ! l->masterReverse;
        label = (l->masterReverse ? "REVERSE " : "UN-REVERSE ") + laneName (*l);
    }
    else
    {
        auto shape = l->layerShape (layer);
        label = (shape.reverse ? "UN-REVERSE " : "REVERSE ") + laneName (*l) + " " + letter (layer);
        shape.reverse = ! shape.reverse;
        l->setLayerShape (layer, shape);
    }
    // The mark must be up during both the commit and the storing of the take, and come down only
    // then.
    target.setGestureMark (true);
    auto out = committed (lane, label);
    target.storeCurrentTake();
    target.setGestureMark (false);
    return out;
}

EditOutcome SoundEdits::setEq (int lane, int layer, const LaneEQ& eq)
{
    auto* l = laneAt (lane);
    if (l == nullptr || layer >= layerCount)
        return {};
    (layer < 0 ? l->eq : l->layerEq[(size_t) layer]) = eq;
    return committed (lane, {});
}

EditOutcome SoundEdits::setBlend (int lane, float a, float b, float c)
{
    auto* l = laneAt (lane);
    if (l == nullptr)
        return {};
    l->layerMix = { a, b, c };
    return committed (lane, {});
}

EditOutcome SoundEdits::setHand (int lane, const HandSettings& hand)
{
    auto* l = laneAt (lane);
    if (l == nullptr)
        return {};
    // Compared before the settings are overwritten, since the label, the gesture mark and
    // handTouched all depend on whether the switch changed.
    const bool flipped = hand.on != l->hand.on;
    juce::String label;
    if (flipped)
    {
        target.setGestureMark (true);
        label = hand.on ? "MAKE " + laneName (*l) + " ANSWER FORCE" : "PLAY " + laneName (*l) + " FLAT";
    }
    // The lane's own d survives; the one in the passed settings is ignored.
    const auto kept = l->hand.d;
    l->hand = hand;
    l->hand.d = kept;
    if (flipped)
        l->handTouched = true;
    auto out = committed (lane, label);
    if (flipped)
        target.setGestureMark (false);
    return out;
}

EditOutcome SoundEdits::setRing (int lane, int mode, float fadeMs)
{
    auto* l = laneAt (lane);
    if (l == nullptr || mode < 0 || mode > 2)
        return {};
    target.setGestureMark (true);
    const juce::String label = mode == 0 ? "LET " + laneName (*l) + " RING"
                             : mode == 1 ? "CUT " + laneName (*l)
                                         : "FADE " + laneName (*l);
    // The fade length is written only for mode 2, so choosing ring or cut keeps the earlier one
    // for later.
    l->retrig = (std::uint8_t) mode;
    if (mode == 2)
        l->fadeMs = fadeMs;
    auto out = committed (lane, label);
    target.setGestureMark (false);
    return out;
}

std::vector<SoundEdits::RingRow> SoundEdits::ringRows (const Lane& lane)
{
    std::vector<RingRow> rows { { "RING", lane.retrig == 0, 0, 0.0f }, { "CUT", lane.retrig == 1, 1, 0.0f } };
    // A row is ticked within half a millisecond, so 39.7 ticks 40 while 33 ticks no fade row at
    // all.
    for (float ms : ringFades)
        rows.push_back ({ "FADE " + juce::String ((int) ms) + " MS", lane.retrig == 2 && std::abs (lane.fadeMs - ms) < 0.5f,
                          2, ms });
    return rows;
}

EditOutcome SoundEdits::muteLayer (int lane, int layer)
{
    auto* l = laneAt (lane);
    if (l == nullptr || ! layerPresent (*l, layer))
        return {};
    target.setGestureMark (true);
    auto& muted = l->layerMute[(size_t) layer];
    // Built before the flip, so it names the action about to happen.
    const juce::String label = (muted ? "UNMUTE LAYER " : "MUTE LAYER ") + letter (layer);
    muted = ! muted;
    auto out = committed (lane, label);
    target.storeCurrentTake();
    target.setGestureMark (false);
    return out;
}

// Unlike muteLayer, this sets no gesture mark and stores no take.
EditOutcome SoundEdits::muteLane (int lane)
{
    auto* l = laneAt (lane);
    if (l == nullptr)
        return {};
    const juce::String label = (l->muted ? "UNMUTE " : "MUTE ") + l->name.toUpperCase();
    l->muted = ! l->muted;
    return committed (lane, label);
}

EditOutcome SoundEdits::removeLayer (int lane, int layer)
{
    auto* l = laneAt (lane);
    if (l == nullptr || ! layerPresent (*l, layer))
        return {};
    const int present = (int) layerPresent (*l, 0) + (int) layerPresent (*l, 1) + (int) layerPresent (*l, 2);
    target.setGestureMark (true);
    juce::String label;
    // Removing the first of several layers shifts the others down; any other removal clears its
    // slot and leaves the remaining letters alone.
    if (layer == 0 && present > 1)
    {
        label = "REMOVE LAYER A FROM " + laneName (*l);
        // With only the first and third layers present, one pass leaves the first place vacant and
        // the old third in second. The loop runs again to bring it to the front, and a hit's ly of
        // 4 becomes 2 and then 1.
        do
            dropFirstLayer (*l);
        while (l->ns && (l->layerOn[0] || l->layerOn[1]));
    }
    else
    {
        if (layer == 0)
        {
            label = "EMPTY " + laneName (*l);
            l->ns = true;
            l->sample = {};
        }
        else
        {
            label = "REMOVE LAYER " + letter (layer) + " FROM " + laneName (*l);
            l->layerOn[(size_t) layer - 1] = false;
            l->layerRefs[(size_t) layer - 1] = {};
            l->layerNames[(size_t) layer - 1] = {};
        }
        l->layerMix[(size_t) layer] = 0.0f;
        l->norm[(size_t) layer] = false;
        // Has to come after the slot is cleared, as it looks at the layers still present. When
        // none is left the hits stay, so an emptied lane keeps its rhythm for the next sound.
        dropHitsOfAbsentLayers (*l);
    }
    auto out = committed (lane, label);
    target.storeCurrentTake();
    target.setGestureMark (false);
    return out;
}
} // namespace dusker
