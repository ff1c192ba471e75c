// Ambiance lanes: recordings put on them, the roll step that gives the loop the kit's bed, the
// band marks of rolled lanes, fitting the beds on every commit and the tempo watch.
#include "processor/DuskerProcessor.h"
#include "core/AudioFileOpening.h"
#include "core/LaneFactory.h"
#include "grooves/roll/Mix64.h"
#include "processor/AmbianceNames.h"
#include "processor/LaneRemoval.h"
#include "processor/OfflineRender.h"

#include <cmath>

namespace dusker
{
namespace
{
// Clamps the bar count to 1 to 4 before multiplying, so 0 bars gives 16 steps and 9 bars gives 64;
// a caller never gets a length past 64.
int loopSteps (const PatternModel& pattern)
{
    return juce::jlimit (1, 4, (int) pattern.bars) * 16;
}

// Counts only hits inside the loop: in a one-bar pattern, a hit left over on step 20 does not make
// the lane sound. The clamp keeps the index within 64 steps.
bool hasHitWithin (const Lane& lane, int steps)
{
    const int n = juce::jlimit (1, 64, steps);
    for (int s = 0; s < n; ++s)
        if (! lane.steps[(size_t) s].empty())
            return true;
    return false;
}
} // namespace

// Refits each ambiance lane that has a usable sound and a hit in the loop, from its sounds'
// envelopes and the played tempo. Lanes that cannot be fitted keep their steps as they are.
void DuskerProcessor::fitAmbianceBeds()
{
    const int steps = loopSteps (pattern);
    // Dividing by the multiplier gives the tempo the steps are written in: 90 BPM at a multiplier
    // of 2 fits as 45. checkAmbianceTempo() compares against the same quantity, so both must
    // change together.
    const double tempo = currentBpm() * (1.0 / playedMultiplier (pattern.timeMultiplier));
    auto& beds = ambianceBeds;
    // Sets the reference and the candidate tempo to the same value, so the watch measures drift
    // from this fit and starts its count afresh.
    beds.bedTempo = beds.pendingBedTempo = tempo;
    beds.bedStableTicks = 0;
    const auto* kit = soundBank.getCurrent();
    bool changed = false;
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        auto& lane = pattern.lanes[i];
        if (lane.role != Role::ambiance)
            continue;
        if (lane.hand.on)
        {
            lane.hand.on = false; // a bed takes no hit response
            changed = true;
        }
        // Tested after the hand response is cleared, because that must happen even with no kit
        // loaded. Lanes at or past laneCount have no entry in the kit's sample tables.
        if (kit == nullptr || i >= (size_t) LoadedKit::laneCount)
            continue;
        if ((lane.ns && ! lane.layerOn[0] && ! lane.layerOn[1]) || ! hasHitWithin (lane, steps))
            continue;
        // Slot 0 is the lane's main sound, slots 1 and 2 its layers; a slot skipped below keeps
        // its default values.
        std::array<BedSource, 3> sources;
        bool usable = false;
        for (int j = 0; j < 3; ++j)
        {
            const bool exists = j == 0 ? ! lane.ns : lane.layerOn[(size_t) j - 1];
            // Layers lie in pairs per lane: for lane 3, j = 1 and j = 2 read layerSamples 6 and 7.
            const auto& sound = j == 0 ? kit->samples[i] : kit->layerSamples[2 * i + (size_t) j - 1];
            // The negated comparison also turns away a rate that is not a number, which would
            // spoil the length computed below.
            if (! exists || sound == nullptr || sound->buffer.getNumSamples() <= 0 || ! (sound->sampleRate > 0.0))
                continue;
            auto& s = sources[(size_t) j];
            s.envelope = beds.sampleEnvelope (sound);
            s.hop = 0.05;
            s.length = sound->buffer.getNumSamples() / sound->sampleRate;
            // Layer and lane pitch add up in semitones: 5 + 7 = 12 gives a ratio of 2, and -12
            // gives 0.5.
            s.pitchRatio = std::pow (2.0, (lane.layerShape (j).pitch + lane.pitch) / 12.0);
            s.enabled = usable = true;
        }
        if (! usable)
            continue;
        const auto plan = beds.cachedBedPlan (sources, tempo, steps);
        // The loudest hit already in the loop sets the bed's velocity, so a refit keeps the level;
        // 0.8 stands in when every hit has velocity 0.
        float v = 0.0f;
        for (int s = 0; s < juce::jlimit (1, 64, steps); ++s)
            for (const auto& h : lane.steps[(size_t) s])
                v = std::max (v, h.v);
        const float velocity = v > 0.0f ? juce::jlimit (0.05f, 1.0f, v) : 0.8f;
        // applyBedPlan() stands left of the || so it runs for each lane; the other way round, the
        // first change would skip all later fits.
        changed = lane.applyBedPlan (plan, steps, velocity) || changed;
    }
    if (changed)
        ++beds.bedRevision;
}

// Takes the present state of each banded lane as its new reference. Edits made before this call no
// longer count as a difference when rollAmbiance() compares fingerprints.
void DuskerProcessor::refreshBandFingerprints()
{
    for (auto& lane : pattern.lanes)
        if (lane.hasBand)
            lane.band = lane.bandFingerprint();
}

LaneSoundResult DuskerProcessor::loadAmbianceFile (int laneIndex, const juce::String& path, const juce::String& name)
{
    // The range is tested before the index is used, and nothing has been touched yet when this
    // returns.
    if (laneIndex < 0 || (size_t) laneIndex >= pattern.lanes.size() || pattern.lanes[(size_t) laneIndex].role != Role::ambiance)
        return { false, "THAT LANE IS NOT AN AMBIANCE", {} };
    const juce::File file (path);
    const auto sound = soundBank.loadFile (file);
    if (sound == nullptr || ! (sound->sampleRate > 0.0) || sound->buffer.getNumSamples() <= 0)
    {
        // A recording the decoder turns down for its length is too long, not unreadable.
        if (headerSeconds (file) > 20.0)
            return { false, juce::String (juce::CharPointer_UTF8 ("TOO LONG \xe2\x80\x94 THAT'S A LOOP, TRY THE LIFT")), {} };
        return { false, "CAN'T READ " + file.getFileName().toUpperCase(), {} };
    }
    if (sound->buffer.getNumSamples() / sound->sampleRate < 2.0)
        return { false, "TOO SHORT FOR AN AMBIANCE", {} };

    auto& lane = pattern.lanes[(size_t) laneIndex];
    const auto placed = placeSoundFile (lane, file);
    // A failed placement returns before the name, the bed hit and the undo label are changed.
    if (! placed.ok)
        return placed;
    // The file the lane plays may be the copy in the Samples folder: keep the decoded sound for it.
    cacheExternalSample (juce::File (lane.sample.externalPath), sound);

    const auto given = name.trim().toUpperCase();
    lane.name = given.isNotEmpty() ? given : placed.caption;
    // The hit has to exist before patternChanged(), since a lane without one in the loop is passed
    // over when beds are fitted.
    lane.ensureBedHit (loopSteps (pattern));
    const auto label = ambianceNameFromFile (lane.name);
    undoLabel = "AMBIANCE: " + label;
    patternChanged();
    return { true, label, {} };
}

// Edits the pattern without committing it and reports the label and whether a lane was added. An
// empty result means no ambiance was rolled, though band marks may have been dropped.
DuskerProcessor::AmbianceRoll DuskerProcessor::rollAmbiance (std::uint64_t seed, const RollScope& scope)
{
    // A lane keeps its mark only while unlocked and unchanged since its fingerprint was taken;
    // without the mark it counts as the user's and is not rolled over.
    for (auto& lane : pattern.lanes)
        if (lane.role == Role::ambiance && lane.hasBand
            && (lane.locked || lane.lockPattern || lane.lockSound || lane.bandFingerprint() != lane.band))
            lane.hasBand = false;

    juce::String kitSound;
    if (const auto* kit = library.findPackKit (kitPackId, kitId))
        kitSound = kit->samplesByRole["ambiance"];
    SampleChoices candidates;
    // A restricted scope that leaves out the kit's pack yields no candidates, so the roll ends
    // without a bed.
    if (kitSound.isNotEmpty() && (! scope.restricted || scope.packIds.contains (kitPackId)))
        for (const auto& c : library.samplesForRole (Role::ambiance))
            if (c.packId == kitPackId && c.fits && c.kind == SoundKind::ambiance)
                candidates.insert (c.sampleId == kitSound ? candidates.begin() : candidates.end(), c);

    // Runs after the marks were dropped above, so a lane edited or locked since the last roll
    // counts here. One such lane stops the roll, and the remaining ambiance lanes lose their marks
    // too.
    const bool userLane = std::any_of (pattern.lanes.begin(), pattern.lanes.end(),
                                       [] (const Lane& l) { return l.role == Role::ambiance && ! l.hasBand; });
    if (candidates.empty() || userLane)
    {
        if (userLane)
            for (auto& lane : pattern.lanes)
                if (lane.role == Role::ambiance)
                    lane.hasBand = false;
        return {};
    }

    AmbianceRoll result;
    auto target = std::find_if (pattern.lanes.begin(), pattern.lanes.end(),
                                [] (const Lane& l) { return l.role == Role::ambiance && l.hasBand; });
    if (target == pattern.lanes.end())
    {
        // removedParts holds one bit per role: a part whose bit is set is not brought back by a
        // roll.
        const int bit = 1 << static_cast<int> (Role::ambiance);
        if ((int) pattern.lanes.size() >= patternlimit::maxLanes || (pattern.removedParts & bit) != 0)
            return {};
        appendLane (pattern, makeLane (Role::ambiance));
        result.added = true;
        // Appending can move the lanes in memory, so the iterator is taken again from the grown
        // list.
        target = pattern.lanes.end() - 1;
    }
    // The same seed over the same list gives the same pick; the remainder keeps the index inside
    // the list.
    const auto& pick = candidates.size() == 1 ? candidates.front()
                                              : candidates[(size_t) (mix64 (seed + golden) % candidates.size())];
    target->sample = { pick.packId, pick.sampleId, {}, false };
    target->ns = false;
    target->name = pick.sampleName;
    target->hasBand = true;
    target->ensureBedHit (loopSteps (pattern));
    result.label = ambianceNameFromFile (pick.sampleName);
    return result;
}

bool DuskerProcessor::ambianceBedsPlay() const
{
    const int n = juce::jlimit (1, 64, pattern.bars > 0 ? juce::jlimit (1, 4, (int) pattern.bars) * 16 : 16);
    return std::any_of (pattern.lanes.begin(), pattern.lanes.end(),
                        [n] (const Lane& l) { return l.role == Role::ambiance && hasHitWithin (l, n); });
}

void DuskerProcessor::AmbianceWatch::timerCallback()
{
    // With no bed in the loop the watch rests; the commit that brings one back restarts it.
    if (! owner.checkAmbianceTempo (false) && ! owner.ambianceBedsPlay())
        stopTimer();
}

// Returns true only when it refitted the beds. With force, a tempo that has moved is acted on at
// once instead of waiting for it to settle.
bool DuskerProcessor::checkAmbianceTempo (bool force)
{
    auto& beds = ambianceBeds;
    if (! ambianceBedsPlay())
    {
        beds.bedStableTicks = 0;
        return false;
    }
    const double t = currentBpm() / playedMultiplier (pattern.timeMultiplier);
    if (std::abs (t - beds.bedTempo) < 0.005)
    {
        beds.bedStableTicks = 0;
        return false;
    }
    if (! force)
    {
        // A tempo still moving becomes the new candidate and restarts the count, so a ramp does
        // not cause a refit on every tick.
        if (std::abs (t - beds.pendingBedTempo) >= 0.005)
        {
            beds.pendingBedTempo = t;
            beds.bedStableTicks = 0;
            return false;
        }
        // After a jump from 90 to 100, the first tick stores 100, the second counts 1, and the
        // third counts 2 and refits.
        if (++beds.bedStableTicks < 2)
            return false;
    }
    const juce::ScopedValueSetter<bool> quiet (applyingState, true); // the refit is no undo step
    patternChanged();
    return true;
}
} // namespace dusker
