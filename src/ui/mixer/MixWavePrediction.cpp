/*
 * Estimates a left and right peak level for each lane and column without rendering audio. The hash
 * and the prediction read the same inputs and share the helpers that say how many steps the loop
 * has and which layers are active. The prediction first brings the cache in line with the kit and
 * the column length, then lays scaled sample envelopes into a scratch row per audible lane, and
 * last applies release and pan while writing that row out.
 */
#include "ui/mixer/MixWavePrediction.h"
#include "ui/shared/StepFeelOffset.h"
#include <cmath>
#include <cstring>

namespace dusker
{
namespace
{
constexpr std::uint64_t prime = 0x100000001b3ull;

// Order matters: each value is xored in and then multiplied. The float overload takes raw bits, so
// 0.0 and -0.0 hash differently. An int needs a cast first, because it would match both overloads
// equally well.
struct Hasher
{
    std::uint64_t h;
    void add (std::uint64_t v) noexcept { h = (h ^ v) * prime; }
    void add (float f) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &f, sizeof bits);
        add ((std::uint64_t) bits);
    }
    void flag (bool b) noexcept { add ((std::uint64_t) (b ? 1 : 0)); }
};

int loopSteps (const PatternModel& p) noexcept
{
    return juce::jlimit (1, 4, (int) p.bars) * stepsPerBar;
}

// A lane's extra layers sit side by side in layerSamples: lane 3, layer 2 reads entry 2 * 3 + 2 -
// 1 = 7. Null means nothing to draw, and callers must test for it.
const SampleData* layerSample (const LoadedKit* kit, const Lane& lane, int index, int layer) noexcept
{
    if (kit == nullptr || index >= LoadedKit::laneCount)
        return nullptr;
    if (layer == 0)
        return lane.ns ? nullptr : kit->samples[(size_t) index].get();
    return kit->layerSamples[(size_t) (2 * index + layer - 1)].get();
}

// Layer 0 is active only when it has a sample, but a further layer is active as soon as it is
// switched on. Without a sample it draws nothing, yet still takes its share of the mix weight.
bool layerActive (const LoadedKit* kit, const Lane& lane, int index, int layer) noexcept
{
    if (lane.layerMute[(size_t) layer])
        return false;
    if (layer == 0)
        return layerSample (kit, lane, index, 0) != nullptr;
    return lane.layerOn[(size_t) (layer - 1)];
}

// The key is the sample's address alone, so an entry holds only for one kit and one column length;
// predictMixWaves empties the cache when either changes, before calling here.
const std::vector<float>& envelopeOf (const SampleData& s, double columnSeconds, EnvelopeCache& cache)
{
    auto found = cache.envelopes.find (&s);
    if (found != cache.envelopes.end())
        return found->second;
    std::vector<float> env;
    const int frames = s.buffer.getNumSamples();
    const int per = juce::jmax (1, (int) std::lround (columnSeconds * s.sampleRate));
    for (int start = 0; start < frames && (int) env.size() < WavePicture::columns; start += per)
    {
        float peak = 0.0f;
        if (! s.buffer.hasBeenCleared())
            for (int ch = 0; ch < s.buffer.getNumChannels(); ++ch)
                peak = juce::jmax (peak, s.buffer.getMagnitude (ch, start, juce::jmin (per, frames - start)));
        env.push_back (peak);
    }
    if (env.empty())
        env.push_back (0.0f);
    return cache.envelopes.emplace (&s, std::move (env)).first->second;
}
} // namespace

std::uint64_t mixStateHash (const MixWaveInputs& in)
{
    Hasher h { (0x14650fb0739d0383ull ^ (in.kit != nullptr ? in.kit->generation : 0)) * prime };
    h.add (in.bpm);
    h.add (in.swing);
    h.add (in.humanize);
    h.add (in.humanizeSeed);
    if (in.pattern == nullptr)
        return h.h;
    const int steps = loopSteps (*in.pattern);
    h.add ((std::uint64_t) steps);
    for (int i = 0; i < (int) in.pattern->lanes.size(); ++i)
    {
        const auto& lane = in.pattern->lanes[(size_t) i];
        h.flag (lane.muted);
        h.flag (lane.solo);
        h.add (lane.level);
        h.add (lane.pan);
        h.add (lane.nudge);
        h.add (lane.swingOff);
        for (int layer = 0; layer < layerCount; ++layer)
        {
            h.flag (layerActive (in.kit, lane, i, layer));
            h.add (lane.layerMix[(size_t) layer]);
            h.add (lane.shapes[(size_t) layer].gainDb);
        }
        for (int m = 0; m < juce::jmin (steps, (int) lane.steps.size()); ++m)
            for (const auto& hit : lane.steps[(size_t) m])
            {
                h.add ((std::uint64_t) m);
                h.add (hit.t);
                h.add (hit.v);
                h.add ((std::uint64_t) hit.ly);
            }
    }
    return h.h;
}

void predictMixWaves (WavePicture& picture, const MixWaveInputs& in, EnvelopeCache& cache)
{
    std::fill (picture.values.begin(), picture.values.end(), 0.0f);
    if (in.pattern == nullptr || ! picture.usable())
        return;
    const auto& pattern = *in.pattern;
    const int steps = loopSteps (pattern);
    // A step lasts 15 / bpm seconds, so 16 steps at 120 bpm take 2 s, split over the columns.
    const double columnSeconds = steps * 15.0 / juce::jmax ((double) in.bpm, 20.0) / WavePicture::columns;
    const std::uint64_t set = in.kit != nullptr ? in.kit->generation : 0;
    if (set != cache.sampleSet || std::abs (columnSeconds - cache.columnSeconds) > 1.0e-9)
        cache = { {}, set, columnSeconds };
    const float decay = (float) std::exp (-4.0 * columnSeconds);
    bool anySolo = false;
    for (const auto& lane : pattern.lanes)
        anySolo = anySolo || lane.solo;

    for (int j = 0; j < picture.laneCount && j < (int) pattern.lanes.size(); ++j)
    {
        const auto& lane = pattern.lanes[(size_t) j];
        if (lane.muted || (anySolo && ! lane.solo))
            continue;
        std::array<float, WavePicture::columns> raw {};
        float weightSum = 0.0f;
        int active = 0;
        for (int layer = 0; layer < layerCount; ++layer)
            if (layerActive (in.kit, lane, j, layer))
            {
                weightSum += juce::jmax (0.0f, lane.layerMix[(size_t) layer]);
                ++active;
            }
        for (int layer = 0; layer < layerCount; ++layer)
        {
            const auto* sample = layerSample (in.kit, lane, j, layer);
            if (! layerActive (in.kit, lane, j, layer) || sample == nullptr || sample->buffer.getNumSamples() < 1)
                continue;
            const auto& env = envelopeOf (*sample, columnSeconds, cache);
            // Mixes of 1.0 and 0.5 give shares of 2/3 and 1/3. When the sum is about zero the
            // active layers share equally; active is at least 1 here, since this layer passed the
            // test above.
            float weight = weightSum <= 0.0001f ? 1.0f / (float) active : juce::jmax (0.0f, lane.layerMix[(size_t) layer]) / weightSum;
            const float db = lane.shapes[(size_t) layer].gainDb + lane.level;
            weight *= db <= -100.0f ? 0.0f : juce::Decibels::decibelsToGain (db, -1000.0f);
            for (int m = 0; m < juce::jmin (steps, (int) lane.steps.size()); ++m)
                for (int k = 0; k < (int) lane.steps[(size_t) m].size(); ++k)
                {
                    const auto& hit = lane.steps[(size_t) m][(size_t) k];
                    // Bit n of ly stands for layer n, so 5 plays layers 0 and 2.
                    if (hit.v <= 0.0f || (hit.ly & (1 << layer)) == 0)
                        continue;
                    auto feel = feelInputsFor (lane, j, m, hit.feelIndex >= 0 ? hit.feelIndex : k, hit.followsFeel, in.swing,
                                               in.humanize, in.humanizeSeed, &pattern.feel);
                    feel.pinned = hit.pinned;
                    feel.pinnedOffset = hit.pinnedOffset;
                    const float t = (float) m + (hit.pinned ? 0.0f : hit.t) + stepFeelOffset (feel);
                    const int first = (int) std::floor (t / (float) steps * WavePicture::columns);
                    const float scale = hit.v * hit.v * weight;
                    for (size_t e = 0; e < env.size(); ++e)
                    {
                        // An early hit can start before column 0 and a long one run past the end;
                        // both wrap round the loop. The added columns are needed because % keeps a
                        // negative sign: -3 must become columns - 3, not a huge index.
                        auto& c = raw[(size_t) (((first + (int) e) % WavePicture::columns + WavePicture::columns) % WavePicture::columns)];
                        c = juce::jmax (c, scale * env[e]);
                    }
                }
        }
        // Centre pan gives an angle of pi / 4 and a gain of 1 on both sides; hard left gives about
        // 1.41 and 0.
        const float angle = (juce::jlimit (-1.0f, 1.0f, lane.pan) + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
        const float left = std::sqrt (2.0f) * std::cos (angle), right = std::sqrt (2.0f) * std::sin (angle);
        float r = 0.0f;
        // The first pass only carries the release from the loop's end round to its start; the
        // second writes the values with that tail already in r.
        for (int pass = 0; pass < 2; ++pass)
            for (int c = 0; c < WavePicture::columns; ++c)
            {
                r = juce::jmax (r * decay, raw[(size_t) c]);
                if (pass == 1)
                {
                    const size_t at = ((size_t) j * WavePicture::columns + (size_t) c) * 2;
                    picture.values[at] = r * left;
                    picture.values[at + 1] = r * right;
                }
            }
    }
}
} // namespace dusker
