#include "processor/engine/HitScheduling.h"
#include "library/LoadedKit.h"
#include "processor/engine/Engine.h"
#include "processor/engine/SeededJitter.h"
#include <cmath>

namespace dusker
{
namespace hitscheduling
{
bool laneSilenced (const EngineSnapshot& snapshot, const EngineLane& lane) noexcept
{
    return snapshot.anySolo ? ! lane.solo : lane.muted;
}

static const SampleData* usable (const std::shared_ptr<SampleData>& sample) noexcept
{
    return sample != nullptr && sample->buffer.getNumSamples() > 0 ? sample.get() : nullptr;
}

LayerSamples laneSamples (const LoadedKit& kit, const EngineLane& lane, int laneIndex, bool bcWhateverFlags) noexcept
{
    LayerSamples samples { usable (kit.samples[(size_t) laneIndex]), nullptr, nullptr };
    for (int j = 1; j < 3; ++j)
        if (bcWhateverFlags || lane.layerActive[(size_t) j])
            samples[(size_t) j] = usable (kit.layerSamples[(size_t) (2 * laneIndex + j - 1)]);
    return samples;
}

bool passAllows (int cond, std::int64_t pass, int activeVariation, bool resuming) noexcept
{
    const auto variation = juce::jlimit (0, 3, activeVariation);
    switch (cond)
    {
        case 1: return pass % 2 == 0;
        case 2: return pass % 2 != 0;
        case 3: return pass % 4 == 0;
        case 4: return pass % 4 == 3;
        case 5: return ! resuming && variation == 3;
        case 6: return resuming || variation != 3;
        case 7: return pass % 4 != 0;
        default: return true;
    }
}

bool chanceAllows (float chance, std::int64_t pass, std::uint64_t chanceSeed, int lane, int step, int k) noexcept
{
    if (chance >= 0.999f)
        return true;
    if (chance <= 0.001f)
        return false;
    const auto seed = ((std::uint64_t) (pass + 1) * 0x9E3779B97F4A7C15ull) ^ chanceSeed;
    return chance > seededJitter (seed, lane, step, k, 2) * 0.5f + 0.5f;
}

int feelRow (int role) noexcept
{
    static constexpr int rows[14] { 0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 1, 4, 7, 7 };
    return rows[juce::jlimit (0, 13, role)];
}

void sortEvents (EventTable& table, bool wrappedLast) noexcept
{
    // Sort indices (cheap to move), then apply the permutation with one spare record.
    std::array<std::uint16_t, EventTable::capacity> order;
    const int count = table.count;
    const auto before = [&] (const VoiceEvent& a, const VoiceEvent& b)
    {
        if (a.offset != b.offset)
            return a.offset < b.offset;
        return wrappedLast && ! a.wrapped && b.wrapped;
    };
    for (int i = 0; i < count; ++i)
    {
        int j = i;
        while (j > 0 && before (table.events[(size_t) i], table.events[order[(size_t) j - 1]]))
        {
            order[(size_t) j] = order[(size_t) j - 1];
            --j;
        }
        order[(size_t) j] = (std::uint16_t) i;
    }

    std::array<bool, EventTable::capacity> placed {};
    for (int start = 0; start < count; ++start)
    {
        if (placed[(size_t) start] || order[(size_t) start] == start)
            continue;
        VoiceEvent spare = table.events[(size_t) start];
        int at = start;
        for (;;)
        {
            placed[(size_t) at] = true;
            const int from = order[(size_t) at];
            if (from == start)
            {
                table.events[(size_t) at] = spare;
                break;
            }
            table.events[(size_t) at] = table.events[(size_t) from];
            at = from;
        }
    }
}

void fillLayerParams (VoiceParams& params, const EngineLane& lane, int laneIndex, int layer, const SampleData& sample,
                      float gain, const LaneShape& shape, bool first) noexcept
{
    const auto& settings = lane.layers[(size_t) layer];
    params.sample = &sample;
    params.gain = gain;
    params.pitchRatio = settings.pitchRatio;
    params.layer = layer;
    hitsound::layerToParams (params, settings, sample);
    if (shape.active)
    {
        const auto& alignment = shape.layers[(size_t) layer];
        params.shapeStart = alignment.trimStart;
        params.shapeEnd = alignment.trimEnd;
        params.reverse = settings.reverse != lane.masterReverse;
    }
    hitsound::laneFades (params, lane, sample);
    params.lane = laneIndex;
    params.choke = lane.choke;
    params.retrig = lane.retrig;
    params.fadeSeconds = lane.fadeSeconds;
    params.first = first;
}
} // namespace hitscheduling

using namespace hitscheduling;

namespace
{
double wrapInto (double value, double length) noexcept
{
    auto d = std::fmod (value, length);
    return d < 0.0 ? d + length : d;
}

struct HitTiming
{
    double steps = 0.0;
    float velocity = 0.0f;
};

HitTiming hitTiming (const EngineSnapshot& snapshot, const EngineLane& lane, const EngineHit& hit, const PlayFeel& feel,
                     int laneIndex, int s, int k) noexcept
{
    const auto& groove = snapshot.feel;
    const bool feelApplies = hit.followsFeel && groove.on;
    const int row = feelRow (lane.role);
    const int q = juce::jlimit (1, 32, (int) groove.slots);
    const auto slot = (size_t) ((s % 16) % q);
    const int bar16 = s % 16;

    HitTiming out;
    if (hit.pinned)
        out.steps = hit.pinnedOffset;
    else
    {
        const double sw = hit.followsFeel ? feel.swing : 0.0;
        const double ref = feelApplies ? groove.ref : 0.0;
        const double x = juce::jlimit (-ref, 1.0, (double) lane.swingOff + sw - ref);
        double t = 0.0;
        if (feelApplies && groove.grid == 8)
            t = s % 4 == 2 ? x * 2.0 / 3.0 : (s % 2 == 1 ? x / 3.0 : 0.0);
        else
            t = s % 2 == 1 ? x / 3.0 : 0.0;
        if (feelApplies)
            t += groove.dt[(size_t) row][slot] / 8192.0 * groove.timing;
        t += lane.nudge;
        const float amount = lane.humanizeOverride >= 0.0f ? lane.humanizeOverride
                           : hit.followsFeel               ? lane.humTime * feel.humanize
                                                           : 0.0f;
        if (amount > 0.0f)
            t += seededJitter (feel.humanizeSeed, laneIndex, bar16, k, 0) * amount * 0.045;
        out.steps = t;
    }

    const float scale = feelApplies ? 1.0f + (groove.vs[(size_t) row][slot] / 128.0f - 1.0f) * groove.velocity : 1.0f;
    float v = juce::jlimit (0.05f, 1.0f, scale * hit.velocity);
    const float amount = lane.humanizeOverride >= 0.0f ? lane.humanizeOverride
                       : hit.followsFeel               ? lane.humVel * feel.humanize
                                                       : 0.0f;
    if (amount > 0.0f)
        v = juce::jlimit (0.05f, 1.0f, v + seededJitter (feel.humanizeSeed, laneIndex, bar16, k, 1) * amount * 0.12f);
    out.velocity = v;
    return out;
}

bool layerPlays (const EngineLane& lane, const LayerSamples& samples, const std::array<float, 3>& weights, int j,
                 std::uint8_t mask) noexcept
{
    return lane.layerActive[(size_t) j] && samples[(size_t) j] != nullptr && (mask & (1u << j)) != 0
        && weights[(size_t) j] > 1.0e-4f;
}

void dropSeamDuplicates (EventTable& table) noexcept
{
    int kept = 0;
    for (int i = 0; i < table.count; ++i)
    {
        const auto& e = table.events[(size_t) i];
        bool duplicate = false;
        if (e.wrapped)
            for (int k = kept - 1; k >= 0 && table.events[(size_t) k].offset == e.offset; --k)
            {
                const auto& other = table.events[(size_t) k];
                if (! other.wrapped && other.lane == e.lane && other.params.layer == e.params.layer)
                {
                    duplicate = true;
                    break;
                }
            }
        if (! duplicate)
        {
            if (kept != i)
                table.events[(size_t) kept] = e;
            ++kept;
        }
    }
    table.count = kept;
}
} // namespace

namespace
{
// Where the block lies on the hit grid, and which occurrence of a loop position it takes.
struct BlockWindow
{
    double origin = 0.0;
    std::int64_t first = 0;
    int n = 1;
    double sps = 1.0;
    double loop = 16.0;
    bool carriesEdge = false;
    double edge = 0.0;

    std::int64_t gridSample (double P) const noexcept { return (std::int64_t) std::floor ((P - origin) * sps + 0.5); }
    bool notBefore (double P) const noexcept { return carriesEdge ? P >= edge : gridSample (P) >= first; }

    // The first occurrence at or after the block's start of the loop position p: its pass
    // and its offset in the block, or false when it falls beyond the block.
    bool take (double p, std::int64_t& pass, int& offset) const noexcept
    {
        const double start = carriesEdge ? edge : origin + ((double) first - 0.5) / sps;
        double q = std::ceil ((start - p) / loop);
        for (int guard = 0; guard < 4 && ! notBefore (p + q * loop); ++guard)
            q += 1.0;
        for (int guard = 0; guard < 4 && notBefore (p + (q - 1.0) * loop); ++guard)
            q -= 1.0;
        const auto at = juce::jmax (gridSample (p + q * loop), first);
        if (at >= first + n)
            return false;
        pass = (std::int64_t) q;
        offset = (int) (at - first);
        return true;
    }
};

BlockWindow blockWindow (const ClockReading& clock, int n, int loopSteps) noexcept
{
    BlockWindow w;
    w.n = juce::jmax (1, n);
    w.sps = juce::jmax (clock.samplesPerStep, 1.0e-9);
    w.loop = loopSteps;
    if (clock.gridded)
    {
        w.origin = clock.gridOrigin;
        w.first = clock.gridFirst;
        w.carriesEdge = clock.carriesEdge;
        w.edge = clock.windowStart;
    }
    else
        w.origin = (double) clock.pass * loopSteps + clock.position;
    return w;
}
} // namespace

int scheduleSnapshotHits (Engine& engine, const EngineSnapshot& snapshot, const LoadedKit& kit,
                          const ClockReading& clock, const PlayFeel& feel, int n, EventTable& table,
                          bool jump) noexcept
{
    table.count = 0;
    const int loopSteps = juce::jlimit (1, snapshotlimit::steps / 16, (int) snapshot.bars) * 16;
    const double L = loopSteps;
    const double position = clock.position;
    const double sps = juce::jmax (clock.samplesPerStep, 1.0e-9);
    const double halfSample = 0.5 / sps;
    const int laneCount = juce::jlimit (0, snapshotlimit::lanes, (int) snapshot.laneCount);
    const auto window = blockWindow (clock, n, loopSteps);

    for (int i = 0; i < laneCount && ! table.full(); ++i)
    {
        const auto& lane = snapshot.lanes[(size_t) i];
        if (laneSilenced (snapshot, lane))
            continue;
        const auto samples = laneSamples (kit, lane, i, false);
        if (samples[0] == nullptr && samples[1] == nullptr && samples[2] == nullptr)
            continue;
        const auto shape = hitsound::laneShape (lane, samples, true);
        const auto weights = hitsound::layerWeights (lane, samples);

        for (int s = 0; s < loopSteps && ! table.full(); ++s)
        {
            const auto& step = lane.steps[(size_t) s];
            const int hitCount = juce::jlimit (0, snapshotlimit::hitsPerStep, (int) step.count);
            for (int h = 0; h < hitCount && ! table.full(); ++h)
            {
                const auto& hit = step.hits[(size_t) h];
                const double Y = s + (double) hit.offset;
                const int k = hit.feelIndex >= 0 ? hit.feelIndex : h;
                const bool always = hit.chance >= 0.999f && hit.cond == 0;
                // A hit is decided by the pass its step belongs to, whichever block takes it.
                const auto allows = [&] (std::int64_t pass)
                {
                    return always
                        || (passAllows (hit.cond, pass, snapshot.activeVariation, false)
                            && chanceAllows (hit.chance, pass, feel.chanceSeed, i, s, k));
                };

                const auto timing = hitTiming (snapshot, lane, hit, feel, i, s, k);
                const float v = timing.velocity;
                bool first = true;
                for (int j = 0; j < 3 && ! table.full(); ++j)
                {
                    if (! layerPlays (lane, samples, weights, j, hit.layerMask))
                        continue;
                    double delayMs = lane.layers[(size_t) j].offsetMs;
                    if (shape.active)
                    {
                        if (! shape.layers[(size_t) j].active)
                            continue;
                        delayMs = shape.layers[(size_t) j].delay * 1000.0;
                    }
                    const double p = Y + timing.steps + delayMs * clock.bpm / 15000.0;
                    if (! std::isfinite (p))
                        continue;
                    std::int64_t pass = 0;
                    int offset = 0;
                    if (! window.take (p, pass, offset))
                    {
                        if (! jump)
                            continue;
                        const double m = juce::jmax ((double) s, Y);
                        const double e = wrapInto (m - position, L);
                        if ((p - m) + e >= -halfSample)
                            continue;
                        pass = clock.pass + (position + e >= L ? 1 : 0);
                        offset = 0;
                    }
                    if (! allows (pass))
                        continue;

                    auto& event = table.events[(size_t) table.count++];
                    event.offset = juce::jlimit (0, n - 1, offset);
                    event.lane = i;
                    event.velocity = v;
                    if (first)
                    {
                        event.step = s;
                        event.hitIndex = h;
                    }
                    event.position = (float) (Y + timing.steps);
                    event.wrapped = p < 0.0 || p >= L;
                    const auto& sample = *samples[(size_t) j];
                    fillLayerParams (event.params, lane, i, j, sample,
                                     v * v * lane.layers[(size_t) j].gain * weights[(size_t) j], shape, first);
                    hitsound::hitVariation (event, lane, sample, i, v, engine.sampleRate, feel.humanizeSeed, s % 16, k);
                    event.params.gate = hit.gate < 0.0f ? -1 : (std::int64_t) (hit.gate * sps);
                    first = false;
                }
            }
        }
    }

    sortEvents (table, true);
    dropSeamDuplicates (table);
    return table.count;
}

void fadeLaneVoices (Engine& engine, int lane, int samples) noexcept
{
    engine.voices.fadeLane (lane, samples);
}
} // namespace dusker
