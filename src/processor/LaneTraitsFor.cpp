/*
 * Condenses a lane's sound into the few traits the pattern generator works with. A sample is first
 * measured for length, pitch and characteristic frequency; laneTraitsFor then combines that
 * measure with the sound's identity, the lane's trim and the tempo. Pitch ranks compare lanes with
 * each other, so fillLaneTraits writes them into the finished traits in a separate pass.
 */
#include "processor/LaneTraitsFor.h"
#include "analysis/KindFromAudio.h"
#include "core/RoleTables.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
std::uint8_t bandOf (double hz) noexcept
{
    if (hz < 150.0)
        return 0;
    if (hz < 500.0)
        return 1;
    return hz < 1500.0 ? 2 : 3;
}

constexpr float heardPitch = 0.3f;
constexpr int highestSavedRank = 11; // what a saved lane keeps
} // namespace

SoundMeasure measureSample (const SampleData& sound)
{
    const int samples = sound.buffer.getNumSamples();
    // Written as a negated comparison so that a rate that is not a number is rejected along with
    // zero and negative ones.
    if (! (sound.sampleRate > 0.0) || samples <= 0 || sound.buffer.getNumChannels() <= 0)
        return {};
    const auto m = analysis::measureSound (sound.buffer, sound.sampleRate);
    SoundMeasure out;
    out.seconds = (double) samples / sound.sampleRate;
    out.pitchHz = m.pitchConf >= heardPitch ? m.pitchHz : 0.0f;
    // Without a confident pitch the spectral centroid stands in, so unpitched sounds still get a
    // frequency band.
    out.hz = out.pitchHz > 0.0f ? (double) out.pitchHz : (double) m.centroidHz;
    return out;
}

void fillLaneTraits (const PatternModel& pattern, const std::vector<float>& pitches, std::vector<LaneTraits>& traits)
{
    // The three lists run parallel by lane, and only the part they all cover is ranked.
    const size_t n = std::min ({ pattern.lanes.size(), pitches.size(), traits.size() });
    for (int r = 0; r < roleCount; ++r)
    {
        std::vector<size_t> lanes;
        for (size_t i = 0; i < n; ++i)
            if ((int) pattern.lanes[i].role == r && pitches[i] > 0.0f)
                lanes.push_back (i);
        if (lanes.size() < 2)
            continue;
        // Pitches of 90, 200 and 140 Hz get ranks 2, 0 and 1. The stable sort leaves lanes of
        // equal pitch in lane order, so their ranks do not change between calls.
        std::stable_sort (lanes.begin(), lanes.end(), [&] (size_t a, size_t b) { return pitches[a] > pitches[b]; });
        for (size_t k = 0; k < lanes.size(); ++k)
            traits[lanes[k]].pitchClass = (std::int8_t) std::min<size_t> (k, highestSavedRank);
    }
}

LaneTraits laneTraitsFor (SoundKind kind, float confidence, bool mark, const Lane& lane,
                          double bpm, const SoundMeasure& measure) noexcept
{
    LaneTraits t;
    const auto valid = validSoundKind (kind);
    const bool confident = confidence >= confidentKind && valid != SoundKind::unknown;

    Role kindRole;
    // The kind is passed on only if its table row names the lane's own role; otherwise the trait
    // keeps its default. The comparison relies on roleFromId having filled kindRole first.
    if (confident && ! mark && roleFromId (soundKindRow (valid).roleId, kindRole) && kindRole == lane.role)
        t.kind = valid;

    if (! confident)
        t.flags |= traitflag::unsure;
    if (mark)
        t.flags |= traitflag::mark;
    if (valid == SoundKind::snareRoll)
        t.flags |= traitflag::snareRoll;

    // An empty measure leaves band and decay at their defaults.
    if (measure.seconds > 0.0)
    {
        t.band = bandOf (measure.hz);
        if (bpm > 0.0 && std::isfinite (bpm))
        {
            const double played = juce::jlimit (0.0, 1.0, (double) lane.trimEnd - (double) lane.trimStart);
            // A step is a sixteenth note, 15 / bpm seconds. At 120 bpm that is 0.125 s, so a 1 s
            // sound trimmed to its first half lasts 4 steps.
            const double steps = measure.seconds * played / (15.0 / bpm);
            // Limited before the conversion, so a huge or broken measure cannot overflow it.
            t.decay = (std::uint16_t) std::lround (std::isnan (steps) ? 1.0 : juce::jlimit (1.0, (double) maxTraitDecay, steps));
        }
    }
    return t;
}
} // namespace dusker
