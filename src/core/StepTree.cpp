/*
 * Turns a lane's hits into value tree nodes and back. writeSteps makes one node per filled step
 * and fills it through writeNote, which leaves out several values that match the reader's
 * defaults. readSteps takes the steps held by LaneReadAhead first, then the tree's own step
 * children. Both readNote forms go through one template, so a node and raw attributes follow the
 * same defaults and limits. A default changed on one side must change on the other, or notes saved
 * without the value read back differently.
 */
#include "core/StepTree.h"
#include "core/LaneReadAhead.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"

namespace dusker
{
namespace
{
using namespace sessionvalue;

// Negative, so writeNote stores no g and a d of 1.0, which readGate turns back into this value.
constexpr float wholeSoundGate = -1.0f;
constexpr double wholeSoundLegacyLength = 0.999;
constexpr float writtenChanceBelow = 0.999f;

// A note's values come from a lookup of its key, absent as nullptr: its node's properties, or
// attributes read straight from the text.
template <typename Lookup>
float readGate (const Lookup& value, bool pinned)
{
    // A stored g wins over d, and its lower limit depends on whether the note is pinned.
    if (const auto* gate = value (ids::g))
        return clampedFloat (readDouble (gate, hitlimit::maxGate), pinned ? hitlimit::minPinnedGate : hitlimit::minGate,
                             hitlimit::maxGate, hitlimit::maxGate);

    const auto legacy = readDouble (value (ids::d), 1.0);
    // Lengths from 0.999 up count as the whole sound, so 0.9995 gives -1; the negated test sends a
    // NaN the same way.
    if (! (legacy < wholeSoundLegacyLength))
        return wholeSoundGate;
    return clampedFloat (legacy, hitlimit::minGate, 1.0, hitlimit::minGate);
}

template <typename Lookup>
Hit readNoteFrom (const Lookup& value)
{
    const auto number = [&value] (const juce::Identifier& key, float fallback, double lo, double hi)
    { return clampedFloat (readDouble (value (key), fallback), lo, hi, fallback); };
    Hit hit;
    hit.t = number (ids::t, 0.0f, 0.0, 1.0);
    hit.pinned = value (ids::pinnedOffset) != nullptr;
    hit.pinnedOffset = number (ids::pinnedOffset, 0.0f, -hitlimit::maxPinnedOffset, hitlimit::maxPinnedOffset);
    hit.feelIndex = clampedInt (readInt (value (ids::feelIndex), -1), -1, hitlimit::maxFeelIndex);
    hit.gate = readGate (value, hit.pinned);
    hit.v = number (ids::v, 0.75f, 0.0, 1.0);

    const auto layers = readInt (value (ids::ly), hitlimit::allLayers);
    // Zero or less becomes the lowest layer bit alone. Larger masks are capped before the cast,
    // which would otherwise drop their high bits.
    hit.ly = layers <= 0 ? std::uint8_t (1)
                         : static_cast<std::uint8_t> (juce::jmin<std::int64_t> (layers, hitlimit::allLayers) & hitlimit::allLayers);
    hit.p = number (ids::p, 1.0f, 0.0, 1.0);
    hit.cond = static_cast<std::uint8_t> (clampedInt (readInt (value (ids::cond), 0), 0, hitlimit::maxCond));
    hit.followsFeel = readBool (value (ids::followsFeel), true);
    return hit;
}
} // namespace

juce::ValueTree writeNote (const Hit& hit)
{
    juce::ValueTree note (ids::noteType);
    note.setProperty (ids::t, (double) hit.t, nullptr);
    // Reading takes the mere presence of this property as pinned, so an offset of 0 is written
    // too.
    if (hit.pinned)
        note.setProperty (ids::pinnedOffset, (double) hit.pinnedOffset, nullptr);
    if (hit.feelIndex >= 0)
        note.setProperty (ids::feelIndex, hit.feelIndex, nullptr);
    // A gate of 0.5 gives d 0.5 and g 0.5, 1.5 gives d 1.0 and g 1.5, and -1 gives d 1.0 alone.
    note.setProperty (ids::d, (hit.gate >= 0.0f && hit.gate <= 1.0f) ? (double) hit.gate : 1.0, nullptr);
    if (hit.gate >= 0.0f)
        note.setProperty (ids::g, (double) hit.gate, nullptr);
    note.setProperty (ids::v, (double) hit.v, nullptr);
    if ((hit.ly & hitlimit::allLayers) != hitlimit::allLayers)
        note.setProperty (ids::ly, hit.ly & hitlimit::allLayers, nullptr);
    if (hit.p < writtenChanceBelow)
        note.setProperty (ids::p, (double) hit.p, nullptr);
    if (hit.cond != 0)
        note.setProperty (ids::cond, (int) hit.cond, nullptr);
    if (! hit.followsFeel)
        note.setProperty (ids::followsFeel, false, nullptr);
    return note;
}

Hit readNote (const juce::ValueTree& note)
{
    return readNoteFrom ([&note] (const juce::Identifier& key) { return note.getPropertyPointer (key); });
}

Hit readNote (const treexml::Attributes& note)
{
    return readNoteFrom (treexml::AttributeLookup (note));
}

void writeSteps (const LaneSteps& steps, juce::ValueTree& parent)
{
    for (int index = 0; index < laneStepCount; ++index)
    {
        const auto& hits = steps[(size_t) index];
        if (hits.empty())
            continue;
        juce::ValueTree step (ids::stepType);
        step.setProperty (ids::index, index, nullptr);
        parent.appendChild (step, nullptr);
        for (const auto& hit : hits)
            step.appendChild (writeNote (hit), nullptr);
    }
}

void readSteps (const juce::ValueTree& parent, LaneSteps& steps)
{
    // Hits are added to what steps already holds, and step nodes sharing an index merge in order.
    if (const auto* ahead = LaneReadAhead::of (parent))
        for (const auto& [index, hits] : ahead->steps)
            if (index >= 0 && index < laneStepCount)
            {
                auto& into = steps[(size_t) index];
                into.insert (into.end(), hits.begin(), hits.end());
            }
    for (const auto& step : parent)
    {
        if (! step.hasType (ids::stepType))
            continue;
        // A missing index reads as -1 and the step is skipped.
        const auto index = readInt (step, ids::index, -1);
        if (index < 0 || index >= laneStepCount)
            continue;
        auto& hits = steps[(size_t) index];
        for (const auto& note : step)
            if (note.hasType (ids::noteType))
                hits.push_back (readNote (note));
    }
}
} // namespace dusker
