/*
 * Turns the pattern in a snapshot into the voice events that start within one audio block. Each
 * hit layer's loop position is worked out once and kept in the engine's HitTimes, sorted into
 * buckets, and rebuilt only when the hits or a position input change. For each block,
 * scheduleSnapshotHits marks the kept entries near it, lets BlockWindow decide exactly which fall
 * inside, applies conditions and chance, and fills the table. The table is then sorted, and seam
 * duplicates are dropped, which relies on that order. Positions are in steps, sixteen to a bar,
 * and become samples only in BlockWindow.
 */
#include "processor/engine/HitScheduling.h"
#include "library/LoadedKit.h"
#include "processor/engine/Engine.h"
#include "processor/engine/SeededJitter.h"
#include <cmath>
#include <cstring>

namespace dusker
{
namespace hitscheduling
{
// While any lane is soloed the mute flag is not looked at, so a lane that is both muted and soloed
// still plays.
bool laneSilenced (const EngineSnapshot& snapshot, const EngineLane& lane) noexcept
{
    return snapshot.anySolo ? ! lane.solo : lane.muted;
}

// Gives a borrowed pointer: the kit must stay alive for as long as the result, or an event holding
// it, is used. A sound with zero samples counts as absent, so later code need only test for null.
static const SampleData* usable (const std::shared_ptr<SampleData>& sample) noexcept
{
    return sample != nullptr && sample->buffer.getNumSamples() > 0 ? sample.get() : nullptr;
}

LayerSamples laneSamples (const LoadedKit& kit, const EngineLane& lane, int laneIndex, bool bcWhateverFlags) noexcept
{
    LayerSamples samples { usable (kit.samples[(size_t) laneIndex]), nullptr, nullptr };
    // The kit keeps layers B and C of a lane side by side in one flat array: for lane 3, j = 1
    // reads index 6 and j = 2 reads index 7.
    for (int j = 1; j < 3; ++j)
        if (bcWhateverFlags || lane.layerActive[(size_t) j])
            samples[(size_t) j] = usable (kit.layerSamples[(size_t) (2 * laneIndex + j - 1)]);
    return samples;
}

bool passAllows (int cond, std::int64_t pass, int activeVariation, bool resuming) noexcept
{
    // Clamped so that an out-of-range variation behaves like the nearest of the four; 7, for
    // example, counts as 3 in conditions 5 and 6.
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
    // The pass is raised by one before multiplying, as pass 0 would otherwise give zero and leave
    // the seed equal to chanceSeed alone.
    const auto seed = ((std::uint64_t) (pass + 1) * 0x9E3779B97F4A7C15ull) ^ chanceSeed;
    // Jitter from -1 to 1 maps onto 0 to 1 here: a jitter of 0.2 becomes 0.6, so a chance of 0.7
    // plays and 0.5 does not. The last argument, 2, keeps this draw apart from the timing (0) and
    // velocity (1) draws.
    return chance > seededJitter (seed, lane, step, k, 2) * 0.5f + 0.5f;
}

// Folds fourteen roles onto eight rows of the groove tables, so roles 2 and 8 share row 2. The
// result indexes groove.dt and groove.vs, so each entry must stay a valid row there.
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
    // An insertion sort over indices. The comparison is strict, so an event never moves ahead of
    // an equal one and the filling order survives. Only the first count entries of order are ever
    // written or read.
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

    // Each slot takes the event that order names, following one cycle at a time. With order 2, 0,
    // 1 the first event goes to spare, slot 0 takes event 2, slot 2 takes event 1, and slot 1
    // takes the spare. Placed slots are marked so that no cycle is walked twice.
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
    // Gain and pitch ratio come straight from the caller and the layer. The ratio must be set
    // before laneFades, which reads it to work out how long the sound lasts.
    params.gain = gain;
    params.pitchRatio = settings.pitchRatio;
    params.layer = layer;
    hitsound::layerToParams (params, settings, sample);
    // Overrides the reverse flag that layerToParams has just set, so this must come after it. Two
    // reversals cancel: a reversed layer in a reversed lane plays forwards. An inactive shape
    // implies an unreversed lane, so the layer's own flag can then stand.
    if (shape.active)
    {
        const auto& alignment = shape.layers[(size_t) layer];
        params.shapeStart = alignment.trimStart;
        params.shapeEnd = alignment.trimEnd;
        params.reverse = settings.reverse != lane.masterReverse;
    }
    // Must follow the trim and shape windows, since the fade lengths are fractions of what those
    // windows leave of the sound.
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
// std::fmod keeps the sign of its input, so a negative remainder is shifted up: -1 in a loop of 16
// gives 15. A tiny negative value can round up to length itself, which buildTimes catches.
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

// Works out a hit's shift in steps and its final velocity. It depends only on its arguments, so
// buildTimes and scheduleSnapshotHits get the same answer for the same hit. Any new input that
// changes out.steps must also go into timesKey, or kept positions go stale.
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
    // A pinned hit takes its stored offset as it is: swing, groove timing, nudge and timing
    // humanize are all passed over. Its velocity is still shaped below.
    if (hit.pinned)
        out.steps = hit.pinnedOffset;
    else
    {
        const double sw = hit.followsFeel ? feel.swing : 0.0;
        const double ref = feelApplies ? groove.ref : 0.0;
        // The reference swing is taken off, so when the lane's and player's swing add up to ref,
        // only the groove table moves the hit. The lower bound, -ref, equals a total swing of
        // zero, so a negative swingOff cannot go below no swing.
        const double x = juce::jlimit (-ref, 1.0, (double) lane.swingOff + sw - ref);
        double t = 0.0;
        // On an eighth-note grid the swung step is the third of each four, and odd steps move half
        // as far: x = 0.6 shifts step 2 by 0.4 and step 1 by 0.2. On other grids only odd steps
        // move, here by 0.2.
        if (feelApplies && groove.grid == 8)
            t = s % 4 == 2 ? x * 2.0 / 3.0 : (s % 2 == 1 ? x / 3.0 : 0.0);
        else
            t = s % 2 == 1 ? x / 3.0 : 0.0;
        if (feelApplies)
            t += groove.dt[(size_t) row][slot] / 8192.0 * groove.timing;
        t += lane.nudge;
        // A lane override of zero or more replaces the usual amount, even for hits that do not
        // follow the feel; a negative one means none is set. Velocity below uses the same rule,
        // with humVel in place of humTime.
        const float amount = lane.humanizeOverride >= 0.0f ? lane.humanizeOverride
                           : hit.followsFeel               ? lane.humTime * feel.humanize
                                                           : 0.0f;
        // The jitter is seeded with the step within the bar, so a hit on the same step and index
        // of a later bar gets the same shift. Full amount and a jitter of 1 move it by 0.045 of a
        // step.
        if (amount > 0.0f)
            t += seededJitter (feel.humanizeSeed, laneIndex, bar16, k, 0) * amount * 0.045;
        out.steps = t;
    }

    // A table value of 128 is neutral. A value of 160 with groove.velocity at 0.5 gives 1 + 0.25 *
    // 0.5 = 1.125.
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

// All four must hold: the lane has the layer on, it has a sound, the hit's mask has bit j set, and
// its weight is not negligible. The sample test is what allows the caller to dereference the
// pointer afterwards.
bool layerPlays (const EngineLane& lane, const LayerSamples& samples, const std::array<float, 3>& weights, int j,
                 std::uint8_t mask) noexcept
{
    return lane.layerActive[(size_t) j] && samples[(size_t) j] != nullptr && (mask & (1u << j)) != 0
        && weights[(size_t) j] > 1.0e-4f;
}

// Removes a wrapped event when an unwrapped one starts the same lane and layer on the same sample,
// as when a late hit of the last step lands on step 0. Needs the table sorted with wrapped events
// last at equal offsets, because only events already kept are searched. Survivors are moved down
// in place, in order.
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

    // Rounds to the nearest sample, halves upwards. notBefore leaves this rounding out when the
    // clock carries an edge and compares exact positions instead, so the edge alone decides which
    // block owns a hit.
    std::int64_t gridSample (double P) const noexcept { return (std::int64_t) std::floor ((P - origin) * sps + 0.5); }
    bool notBefore (double P) const noexcept { return carriesEdge ? P >= edge : gridSample (P) >= first; }

    // The first occurrence at or after the block's start of the loop position p: its pass
    // and its offset in the block, or false when it falls beyond the block.
    bool take (double p, std::int64_t& pass, int& offset) const noexcept
    {
        // Without an edge, this is the earliest position that still rounds to the first sample,
        // the exact inverse of gridSample.
        const double start = carriesEdge ? edge : origin + ((double) first - 0.5) / sps;
        // The smallest pass that is not before the block: with a loop of 16, start 40 and p = 4,
        // ceil (36 / 16) gives pass 3, at position 52. The two loops below correct a quotient that
        // rounding put one off, and their guards keep them from running on.
        double q = std::ceil ((start - p) / loop);
        for (int guard = 0; guard < 4 && ! notBefore (p + q * loop); ++guard)
            q += 1.0;
        for (int guard = 0; guard < 4 && notBefore (p + (q - 1.0) * loop); ++guard)
            q -= 1.0;
        // With an edge, a position can be past the edge and yet round to a sample before the
        // block, so it is moved to the first sample.
        const auto at = juce::jmax (gridSample (p + q * loop), first);
        if (at >= first + n)
            return false;
        pass = (std::int64_t) q;
        offset = (int) (at - first);
        return true;
    }
};

// Without a grid, the block's own start becomes the origin and first stays 0: pass 2 at position 5
// in a 16-step loop gives 37. The floors on n and on samples per step keep the divisions and the
// range valid.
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

namespace
{
// What a block needs of each lane besides its hits.
struct LaneSetup
{
    // Starts as true, so a lane that laneSetup never visits stays silent.
    bool skip = true;
    LayerSamples samples {};
    LaneShape shape;
    std::array<float, 3> weights {};
    std::array<double, 3> delayMs {};
    std::array<bool, 3> delayed {};      // the layer has a start at all
};

LaneSetup laneSetup (const EngineSnapshot& snapshot, const LoadedKit& kit, int i) noexcept
{
    const auto& lane = snapshot.lanes[(size_t) i];
    LaneSetup setup;
    setup.samples = laneSamples (kit, lane, i, false);
    setup.skip = laneSilenced (snapshot, lane)
              || (setup.samples[0] == nullptr && setup.samples[1] == nullptr && setup.samples[2] == nullptr);
    // The shape comes from the same samples as the weights, so a layer without a usable sound
    // takes no part in it.
    setup.shape = hitsound::laneShape (lane, setup.samples, true);
    setup.weights = hitsound::layerWeights (lane, setup.samples);
    for (size_t j = 0; j < 3; ++j)
    {
        // An active shape can trim a layer away completely, and then it has no start. Otherwise
        // the delay is the shape's, in seconds and turned into milliseconds here, or the layer's
        // plain offset.
        setup.delayed[j] = ! setup.shape.active || setup.shape.layers[j].active;
        setup.delayMs[j] = setup.shape.active ? setup.shape.layers[j].delay * 1000.0 : (double) lane.layers[j].offsetMs;
    }
    return setup;
}

// Loop position of one layer of a hit; the block's test and the table share it.
double layerPosition (double Y, double timingSteps, double delayMs, double bpm) noexcept
{
    // A step is a quarter of a beat, lasting 15000 / bpm milliseconds, so at 120 bpm a delay of
    // 125 ms adds exactly one step.
    return Y + timingSteps + delayMs * bpm / 15000.0;
}

struct KeyHash
{
    std::uint64_t h = 0xcbf29ce484222325ull;

    static std::uint64_t mix (std::uint64_t h, std::uint64_t w) noexcept { return (h ^ w) * 0x100000001b3ull + (h >> 29); }
    void word (std::uint64_t w) noexcept { h = mix (h, w); }
    void bytes (const void* data, size_t size) noexcept
    {
        const auto* b = static_cast<const unsigned char*> (data);
        // Four independent chains over long runs (the hits), folded in at the end.
        if (size >= 32)
        {
            std::uint64_t c[4] { h, h ^ 1, h ^ 2, h ^ 3 };
            for (; size >= 32; size -= 32, b += 32)
                for (int k = 0; k < 4; ++k)
                {
                    std::uint64_t w;
                    std::memcpy (&w, b + 8 * k, 8);
                    c[k] = mix (c[k], w);
                }
            for (auto v : c)
                word (v);
        }
        for (; size >= 8; size -= 8, b += 8)
        {
            std::uint64_t w;
            std::memcpy (&w, b, 8);
            word (w);
        }
        // The rest, under eight bytes, is padded with zeros and mixed with its size, so that
        // trailing zero bytes are told apart from a shorter run.
        std::uint64_t w = 0;
        std::memcpy (&w, b, size);
        word (w ^ size);
    }
    template <typename T>
    void value (const T& v) noexcept
    {
        // Hashes the raw bytes, so T should have no padding: stray padding bytes would change the
        // key and force needless rebuilds.
        bytes (&v, sizeof (T));
    }
};

// Everything the hit positions are worked out from but the hits themselves.
// Lanes without hits give no positions, so they are left out.
std::uint64_t timesKey (const EngineSnapshot& snapshot, const std::array<LaneSetup, snapshotlimit::lanes>& setups,
                        const PlayFeel& feel, double bpm, int laneCount, int loopSteps, std::uint32_t hitLanes) noexcept
{
    KeyHash k;
    k.value (laneCount);
    k.value (hitLanes);
    k.value (loopSteps);
    k.value (bpm);
    k.value (feel.swing);
    k.value (feel.humanize);
    k.value (feel.humanizeSeed);
    // The groove's velocity table and amount are left out on purpose: they move no position, and
    // velocity is worked out afresh for each picked hit.
    const auto& g = snapshot.feel;
    k.value (g.on);
    k.value (g.slots);
    k.value (g.grid);
    k.value (g.timing);
    k.value (g.ref);
    k.bytes (g.dt.data(), sizeof (g.dt));
    for (int i = 0; i < laneCount; ++i)
    {
        if ((hitLanes >> i & 1u) == 0)
            continue;
        const auto& lane = snapshot.lanes[(size_t) i];
        const auto& setup = setups[(size_t) i];
        k.value (lane.role);
        k.value (lane.swingOff);
        k.value (lane.nudge);
        k.value (lane.humTime);
        k.value (lane.humVel);
        k.value (lane.humanizeOverride);
        // The delays carry the effect of lane trim, reverse and sample length into the key. The
        // tempo is in it as well, since it turns these milliseconds into steps.
        k.bytes (setup.delayMs.data(), sizeof (setup.delayMs));
        k.value (setup.delayed);
    }
    return k.h;
}

// Where the kept hits of a step (lane * steps + step) lie.
unsigned char* keptHitsOf (HitTimes& times, size_t step) noexcept
{
    return times.hitBytes.get() + sizeof (EngineHit) * snapshotlimit::hitsPerStep * step;
}

// Whether the hits the kept positions were worked out from are still the snapshot's, byte
// for byte (in-place edits included); a plain compare costs far less than hashing them. Only
// each step's count and its hits up to it are kept and compared: the slots past it are not
// played.
bool keptHitsHold (HitTimes& times, const EngineSnapshot& snapshot, int laneCount, int loopSteps) noexcept
{
    for (int i = 0; i < laneCount; ++i)
        for (int s = 0; s < loopSteps; ++s)
        {
            const auto& step = snapshot.lanes[(size_t) i].steps[(size_t) s];
            // The stride is the full step capacity, not loopSteps, so a step keeps its place
            // whatever the pattern's length. keepHits uses the same index.
            const auto at = (size_t) (i * snapshotlimit::steps + s);
            if (step.count != times.keptCounts[at])
                return false;
            const int count = juce::jlimit (0, snapshotlimit::hitsPerStep, (int) step.count);
            if (count > 0 && std::memcmp (step.hits.data(), keptHitsOf (times, at), sizeof (EngineHit) * (size_t) count) != 0)
                return false;
        }
    return true;
}

void keepHits (HitTimes& times, const EngineSnapshot& snapshot, int laneCount, int loopSteps) noexcept
{
    for (int i = 0; i < laneCount; ++i)
        for (int s = 0; s < loopSteps; ++s)
        {
            const auto& step = snapshot.lanes[(size_t) i].steps[(size_t) s];
            const auto at = (size_t) (i * snapshotlimit::steps + s);
            // The raw count is kept, not the clamped one, because keptHitsHold compares it with
            // the raw count of the snapshot.
            times.keptCounts[at] = step.count;
            const int count = juce::jlimit (0, snapshotlimit::hitsPerStep, (int) step.count);
            if (count > 0)
                std::memcpy (keptHitsOf (times, at), step.hits.data(), sizeof (EngineHit) * (size_t) count);
        }
    times.laneCount = laneCount;
    times.loopSteps = loopSteps;
}

std::uint32_t lanesWithHits (const EngineSnapshot& snapshot, int laneCount, int loopSteps) noexcept
{
    std::uint32_t lanes = 0;
    for (int i = 0; i < laneCount; ++i)
        for (int s = 0; s < loopSteps; ++s)
            if (snapshot.lanes[(size_t) i].steps[(size_t) s].count > 0)
            {
                // One bit per lane, so the 32-bit mask must have room for every lane.
                lanes |= 1u << i;
                break;
            }
    return lanes;
}

// Entries are written by lane, step, hit and layer, and scheduleSnapshotHits relies on that order
// to handle a hit's layers together. Mute, weight and hit mask are not tested here but on playing,
// so changing them alone need not rebuild the positions.
void buildTimes (HitTimes& times, const EngineSnapshot& snapshot,
                 const std::array<LaneSetup, snapshotlimit::lanes>& setups, const PlayFeel& feel, double bpm,
                 int laneCount, int loopSteps) noexcept
{
    const double L = loopSteps;
    int count = 0;
    for (int i = 0; i < laneCount; ++i)
    {
        const auto& lane = snapshot.lanes[(size_t) i];
        const auto& setup = setups[(size_t) i];
        for (int s = 0; s < loopSteps; ++s)
        {
            const auto& step = lane.steps[(size_t) s];
            const int hitCount = juce::jlimit (0, snapshotlimit::hitsPerStep, (int) step.count);
            for (int h = 0; h < hitCount; ++h)
            {
                const auto& hit = step.hits[(size_t) h];
                const double Y = s + (double) hit.offset;
                const int k = hit.feelIndex >= 0 ? hit.feelIndex : h;
                const auto timing = hitTiming (snapshot, lane, hit, feel, i, s, k);
                for (int j = 0; j < 3; ++j)
                {
                    if (! setup.delayed[(size_t) j])
                        continue;
                    const double p = layerPosition (Y, timing.steps, setup.delayMs[(size_t) j], bpm);
                    // A position that is not finite would have no valid bucket, so the layer is
                    // left out.
                    if (! std::isfinite (p))
                        continue;
                    auto key = wrapInto (p, L);
                    // Catches a key that rounding has pushed up to L, which belongs at the start
                    // of the loop.
                    if (! (key >= 0.0 && key < L))
                        key = 0.0;
                    times.entries[(size_t) count++] = { p, key, (std::uint8_t) i, (std::uint8_t) s, (std::uint8_t) h,
                                                        (std::uint8_t) j };
                }
            }
        }
    }
    times.count = count;

    // Counting sort by bucket keeps pattern order inside each bucket.
    times.buckets = loopSteps * HitTimes::bucketsPerStep;
    const auto bucketOf = [&] (const HitTimes::Entry& e)
    { return juce::jmin ((int) (e.key * HitTimes::bucketsPerStep), times.buckets - 1); };
    auto& start = times.bucketStart;
    // Counts go one slot up, so that the running sum turns them into start indices: bucket sizes
    // 2, 0, 3 become 0, 2, 2, 5. Bucket b then runs from start[b] up to start[b + 1].
    std::fill (start.begin(), start.begin() + times.buckets + 1, (std::uint16_t) 0);
    for (int e = 0; e < count; ++e)
        ++start[(size_t) bucketOf (times.entries[(size_t) e]) + 1];
    for (int b = 0; b < times.buckets; ++b)
        start[(size_t) b + 1] = (std::uint16_t) (start[(size_t) b + 1] + start[(size_t) b]);
    std::array<std::uint16_t, HitTimes::maxBuckets> fill {};
    for (int e = 0; e < count; ++e)
    {
        const int b = bucketOf (times.entries[(size_t) e]);
        times.byPosition[(size_t) (start[(size_t) b] + fill[(size_t) b]++)] = (std::uint16_t) e;
    }
}

// Marks the entries whose loop position lies in [from, from + span) around the loop.
void pickRange (HitTimes& times, double from, double span, double L) noexcept
{
    const double to = from + span;
    const int firstBucket = juce::jlimit (0, times.buckets - 1, (int) (from * HitTimes::bucketsPerStep));
    const int lastBucket = (int) std::floor (to * HitTimes::bucketsPerStep);
    for (int b = firstBucket; b <= lastBucket; ++b)
    {
        const int bucket = b % times.buckets;
        for (int at = times.bucketStart[(size_t) bucket]; at < times.bucketStart[(size_t) bucket + 1]; ++at)
        {
            const int e = times.byPosition[(size_t) at];
            const double key = times.entries[(size_t) e].key;
            if ((key >= from && key < to) || key + L < to)
                times.picked[(size_t) e >> 6] |= 1ull << (e & 63);
        }
    }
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

    auto& times = engine.hitTimes;
    // A published snapshot is never written while it is read, so an unchanged stamp means
    // unchanged hits; a snapshot without one is compared byte for byte.
    const bool stampHolds = snapshot.hitsStamp != 0 && snapshot.hitsStamp == times.stamp;
    const bool hitsHold = times.valid && times.laneCount == laneCount && times.loopSteps == loopSteps
                       && (stampHolds || keptHitsHold (times, snapshot, laneCount, loopSteps));
    const auto hitLanes = hitsHold ? times.hitLanes : lanesWithHits (snapshot, laneCount, loopSteps);
    const auto keep = [&] (std::uint64_t key)
    {
        keepHits (times, snapshot, laneCount, loopSteps);
        times.hitLanes = hitLanes;
        times.key = key;
        times.valid = true;
    };
    // A pattern without hits has no positions and no events: nothing is set up, keyed or looked for.
    if (hitLanes == 0)
    {
        if (! hitsHold)
        {
            // The stored key of 0 does not matter: once hits appear, hitsHold is false and the
            // positions are built whatever the key.
            times.count = 0;
            keep (0);
        }
        times.stamp = snapshot.hitsStamp;
        return 0;
    }

    // Only the lanes with hits are set up: the others give no positions and no events.
    std::array<LaneSetup, snapshotlimit::lanes> setups;
    for (int i = 0; i < laneCount; ++i)
        if ((hitLanes >> i & 1u) != 0)
            setups[(size_t) i] = laneSetup (snapshot, kit, i);
    const auto key = timesKey (snapshot, setups, feel, clock.bpm, laneCount, loopSteps, hitLanes);
    if (! hitsHold || times.key != key)
    {
        buildTimes (times, snapshot, setups, feel, clock.bpm, laneCount, loopSteps);
        keep (key);
    }
    // Updated even when the byte compare was what held, so the next block with this snapshot can
    // skip that compare.
    times.stamp = snapshot.hitsStamp;

    // Only hits near the block can be taken by it (a jump looks at them all): a margin of two
    // samples and rounding either side, the exact test below decides.
    const double start = window.carriesEdge ? window.edge : window.origin + ((double) window.first - 0.5) / sps;
    const double end = window.origin + ((double) (window.first + window.n) - 0.5) / sps;
    const double margin = 2.0 / sps + 1.0e-9 * (std::abs (start) + std::abs (end) + L);
    const double span = end - start + 2.0 * margin;
    // The negated comparison also catches a span that is not a number. Once the range covers the
    // whole loop, every entry is a candidate.
    const bool all = jump || ! (span < L) || ! std::isfinite (start);
    const int words = (times.count + 63) / 64;
    if (all)
    {
        std::fill (times.picked.begin(), times.picked.begin() + words, ~0ull);
        // Clears the bits past the last entry: with 130 entries the third word keeps only its
        // lowest two. Otherwise entries that do not exist would be read.
        if (times.count % 64 != 0)
            times.picked[(size_t) words - 1] = (1ull << (times.count % 64)) - 1;
    }
    else
        pickRange (times, wrapInto (start - margin, L), span, L);

    int group = -1;
    HitTiming timing;
    bool first = true;
    for (int w = 0; w < words; ++w)
    {
        auto bits = times.picked[(size_t) w];
        // Marks are cleared as they are read, because pickRange only adds bits and expects to
        // start from none.
        times.picked[(size_t) w] = 0;
        for (; bits != 0 && ! table.full(); bits &= bits - 1)
        {
            const auto& entry = times.entries[(size_t) (w * 64 + __builtin_ctzll (bits))];
            const int i = entry.lane, s = entry.step, h = entry.hit, j = entry.layer;
            const auto& setup = setups[(size_t) i];
            if (setup.skip)
                continue;
            const auto& lane = snapshot.lanes[(size_t) i];
            const auto& hit = lane.steps[(size_t) s].hits[(size_t) h];
            const int k = hit.feelIndex >= 0 ? hit.feelIndex : h;
            const int hitGroup = (i * snapshotlimit::steps + s) * snapshotlimit::hitsPerStep + h;
            // Timing is worked out once per hit and shared by its layers. first stays true until a
            // layer really gets an event, so if layer A does not play, B can be the first.
            if (hitGroup != group)
            {
                group = hitGroup;
                first = true;
                timing = hitTiming (snapshot, lane, hit, feel, i, s, k);
            }
            if (! layerPlays (lane, setup.samples, setup.weights, j, hit.layerMask))
                continue;
            const double Y = s + (double) hit.offset;
            const double p = entry.p;
            std::int64_t pass = 0;
            int offset = 0;
            if (! window.take (p, pass, offset))
            {
                if (! jump)
                    continue;
                // After a jump, a hit whose step is still ahead may have been shifted to before
                // the landing point, and would be lost for a whole loop. Landing at 4 with step 4
                // starting at 3.9 gives a distance of -0.1, so it starts at once. A hit whose
                // start is still to come is left to a later block.
                const double m = juce::jmax ((double) s, Y);
                const double e = wrapInto (m - position, L);
                if ((p - m) + e >= -halfSample)
                    continue;
                // The step may lie past the seam: from position 15.75, step 0 is 0.25 ahead, which
                // reaches 16 and so belongs to the next pass.
                pass = clock.pass + (position + e >= L ? 1 : 0);
                offset = 0;
            }
            // A hit is decided by the pass its step belongs to, whichever block takes it.
            const bool always = hit.chance >= 0.999f && hit.cond == 0;
            // The draw takes lane, step and k but not the layer, so the layers of a hit agree
            // within a pass.
            if (! always
                && ! (passAllows (hit.cond, pass, snapshot.activeVariation, false)
                      && chanceAllows (hit.chance, pass, feel.chanceSeed, i, s, k)))
                continue;

            const float v = timing.velocity;
            auto& event = table.add();
            event.offset = juce::jlimit (0, n - 1, offset);
            event.lane = i;
            event.velocity = v;
            if (first)
            {
                event.step = s;
                event.hitIndex = h;
            }
            // The layer's own delay is not included, so all layers of a hit report the same
            // position.
            event.position = (float) (Y + timing.steps);
            // Tells that timing or delay carried the layer over a loop end, which sortEvents and
            // dropSeamDuplicates go by.
            event.wrapped = p < 0.0 || p >= L;
            const auto& sample = *setup.samples[(size_t) j];
            // Velocity is squared for gain, so 0.5 gives a quarter of the level.
            fillLayerParams (event.params, lane, i, j, sample,
                             v * v * lane.layers[(size_t) j].gain * setup.weights[(size_t) j], setup.shape, first);
            hitsound::hitVariation (event, lane, sample, i, v, engine.sampleRate, feel.humanizeSeed, s % 16, k);
            // The gate goes from steps to whole samples: 0.5 at 6000 samples per step gives 3000.
            // A negative gate is passed on as -1.
            event.params.gate = hit.gate < 0.0f ? -1 : (std::int64_t) (hit.gate * sps);
            first = false;
        }
        if (table.full())
        {
            // Drops the marks not yet read, as they would otherwise turn up as picks in the next
            // block.
            std::fill (times.picked.begin() + w, times.picked.begin() + words, 0ull);
            break;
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
