/*
 * Plays random sessions through the engine's scheduling and through a plain scan in namespace
 * before, and demands equal events from both. randomSession draws a snapshot, kit and feel; the
 * block loop then edits them, moves the clock and gives both schedulers the same state, and
 * describe turns their events into text to compare. Writes to the session's snapshot are followed
 * by Session::wrote, which keeps its hitsStamp in line with the content. In the plain scan a hit's
 * timing gives its place in the loop, BlockWindow finds the pass and sample, and sorting comes
 * before seam duplicates are dropped. A second test checks the stamps themselves.
 */
#include <gtest/gtest.h>
#include "VoiceTestSupport.h"
#include "library/LoadedKit.h"
#include "processor/engine/Engine.h"
#include "processor/engine/HitScheduling.h"
#include "processor/engine/SeededJitter.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

using namespace dusker;
using namespace dusker::hitscheduling;

// The scheduling as it was before hit positions were kept between blocks: every hit's timing
// and window test on every block. The kept table must give exactly its events.
namespace before
{
double wrapInto (double value, double length)
{
    auto d = std::fmod (value, length);
    return d < 0.0 ? d + length : d;
}

struct HitTiming
{
    double steps = 0.0;
    float velocity = 0.0f;
};

// Gives the hit's shift in steps from its written place, and its velocity. A pinned hit takes its
// shift as it stands, without swing, groove, nudge or jitter, but its velocity still follows the
// groove and humanize.
HitTiming hitTiming (const EngineSnapshot& snapshot, const EngineLane& lane, const EngineHit& hit, const PlayFeel& feel,
                     int laneIndex, int s, int k)
{
    const auto& groove = snapshot.feel;
    const bool feelApplies = hit.followsFeel && groove.on;
    const int row = feelRow (lane.role);
    const int q = juce::jlimit (1, 32, (int) groove.slots);
    // The groove repeats after q slots but starts again with each bar of 16 steps: with 6 slots,
    // step 13 takes slot 1 and step 16 takes slot 0.
    const auto slot = (size_t) ((s % 16) % q);
    const int bar16 = s % 16;

    HitTiming out;
    if (hit.pinned)
        out.steps = hit.pinnedOffset;
    else
    {
        const double sw = hit.followsFeel ? feel.swing : 0.0;
        const double ref = feelApplies ? groove.ref : 0.0;
        // The groove already contains a swing of ref, so just the difference is added. With
        // swingOff 0.1, swing 0.5 and ref 0.2, x is 0.4. The lower limit lets x cancel the
        // groove's own swing but go no further; without a groove it is 0.
        const double x = juce::jlimit (-ref, 1.0, (double) lane.swingOff + sw - ref);
        double t = 0.0;
        // On an eighth grid the third step of each beat moves by two thirds of x and the odd steps
        // by one third, so 0.4 gives 0.267 and 0.133 steps. Otherwise just the odd steps move.
        if (feelApplies && groove.grid == 8)
            t = s % 4 == 2 ? x * 2.0 / 3.0 : (s % 2 == 1 ? x / 3.0 : 0.0);
        else
            t = s % 2 == 1 ? x / 3.0 : 0.0;
        // dt counts in 1/8192 of a step, so 4096 at a timing of 1 is half a step late.
        if (feelApplies)
            t += groove.dt[(size_t) row][slot] / 8192.0 * groove.timing;
        t += lane.nudge;
        // A lane override of 0 or more wins, even for hits that do not follow the feel, and 0
        // switches the jitter off. A negative one means there is none.
        const float amount = lane.humanizeOverride >= 0.0f ? lane.humanizeOverride
                           : hit.followsFeel               ? lane.humTime * feel.humanize
                                                           : 0.0f;
        // The jitter depends on the step within the bar and not on the pass, so a hit is shifted
        // alike each time round. The last argument, 0 here and 1 for velocity, separates the two
        // draws.
        if (amount > 0.0f)
            t += seededJitter (feel.humanizeSeed, laneIndex, bar16, k, 0) * amount * 0.045;
        out.steps = t;
    }

    // A vs of 128 leaves the velocity alone; 64 halves it at a groove velocity of 1. At higher
    // settings the scale can turn negative, and the limit of 0.05 below catches that.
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

// The hit's mask has one bit per layer, bit 0 for the first. A weight of 1.0e-4 or less counts as
// silent, so such a layer takes no place in the table.
bool layerPlays (const EngineLane& lane, const LayerSamples& samples, const std::array<float, 3>& weights, int j,
                 std::uint8_t mask)
{
    return lane.layerActive[(size_t) j] && samples[(size_t) j] != nullptr && (mask & (1u << j)) != 0
        && weights[(size_t) j] > 1.0e-4f;
}

// Removes a wrapped event when an unwrapped one of the same lane and layer starts on the same
// sample, so a hit shifted across the loop's seam does not double the one already there. The
// search runs backwards and stops at the first other offset, so the table must be sorted. Two
// wrapped events both stay.
void dropSeamDuplicates (EventTable& table)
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

struct BlockWindow
{
    double origin = 0.0;
    std::int64_t first = 0;
    int n = 1;
    double sps = 1.0;
    double loop = 16.0;
    bool carriesEdge = false;
    double edge = 0.0;

    std::int64_t gridSample (double P) const { return (std::int64_t) std::floor ((P - origin) * sps + 0.5); }
    bool notBefore (double P) const { return carriesEdge ? P >= edge : gridSample (P) >= first; }

    // Finds the earliest repeat of loop position p that is not before the window, then reports
    // whether it falls inside the block. A call yields at most one repeat, so a position is taken
    // once per block.
    bool take (double p, std::int64_t& pass, int& offset) const
    {
        // Without a carried edge the window opens half a sample early, because a position up to
        // half a sample before the first one still rounds onto it.
        const double start = carriesEdge ? edge : origin + ((double) first - 0.5) / sps;
        // The division can be off by rounding near the edge, so the two loops below settle q with
        // the same test that defines the window. With loop 16, p 3 and start 40, q is 3 and the
        // hit sounds at 51.
        double q = std::ceil ((start - p) / loop);
        for (int guard = 0; guard < 4 && ! notBefore (p + q * loop); ++guard)
            q += 1.0;
        for (int guard = 0; guard < 4 && notBefore (p + (q - 1.0) * loop); ++guard)
            q -= 1.0;
        // With a carried edge a position can pass the edge and yet round to a sample before the
        // first; it is held there so the offset cannot be negative.
        const auto at = juce::jmax (gridSample (p + q * loop), first);
        if (at >= first + n)
            return false;
        // The pass is the one the hit was written in, not the one it sounds in: with a loop of 16,
        // a hit delayed to 20 that sounds at 36 belongs to pass 1.
        pass = (std::int64_t) q;
        offset = (int) (at - first);
        return true;
    }
};

BlockWindow blockWindow (const ClockReading& clock, int n, int loopSteps)
{
    BlockWindow w;
    w.n = juce::jmax (1, n);
    w.sps = juce::jmax (clock.samplesPerStep, 1.0e-9);
    w.loop = loopSteps;
    // On a grid, samples are counted from the grid's origin rather than from the block's start.
    // Without one the block itself is the origin and its first sample is 0.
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

int schedule (Engine& engine, const EngineSnapshot& snapshot, const LoadedKit& kit, const ClockReading& clock,
              const PlayFeel& feel, int n, EventTable& table, bool jump)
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
                // k names the hit in the jitter, chance and hand draws. A feelIndex of 0 or more
                // replaces the hit's place in its step.
                const int k = hit.feelIndex >= 0 ? hit.feelIndex : h;
                const bool always = hit.chance >= 0.999f && hit.cond == 0;
                // Conditions and chance depend on the pass, so this can be asked only after the
                // window, or the jump branch, has settled which pass the hit belongs to.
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
                    // A step lasts 15000 / bpm ms. At 120 bpm that is 125 ms, so a delay of 12.5
                    // ms is 0.1 step.
                    const double p = Y + timing.steps + delayMs * clock.bpm / 15000.0;
                    if (! std::isfinite (p))
                        continue;
                    std::int64_t pass = 0;
                    int offset = 0;
                    if (! window.take (p, pass, offset))
                    {
                        if (! jump)
                            continue;
                        // After a jump, a hit whose step is still ahead may have an early start
                        // that already lies behind. At position 4, a hit of step 5 moved to 3.5
                        // has e = 1 and -1.5 + 1 = -0.5, so it starts at once. Other hits behind
                        // the position stay silent. If the step lies past the loop's end, the hit
                        // belongs to the next pass.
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
                    // Only the first layer that plays carries the step and hit index; the hit's
                    // other layers keep the defaults. The flag drops after an event is written, so
                    // a skipped layer does not use it up.
                    if (first)
                    {
                        event.step = s;
                        event.hitIndex = h;
                    }
                    // The position leaves out the layer's delay, while wrapped is judged with it:
                    // a delay alone can carry a layer over the seam.
                    event.position = (float) (Y + timing.steps);
                    event.wrapped = p < 0.0 || p >= L;
                    const auto& sample = *samples[(size_t) j];
                    fillLayerParams (event.params, lane, i, j, sample,
                                     v * v * lane.layers[(size_t) j].gain * weights[(size_t) j], shape, first);
                    hitsound::hitVariation (event, lane, sample, i, v, engine.sampleRate, feel.humanizeSeed, s % 16, k);
                    // The gate is given in steps and becomes samples at the current tempo; a
                    // negative one becomes -1.
                    event.params.gate = hit.gate < 0.0f ? -1 : (std::int64_t) (hit.gate * sps);
                    first = false;
                }
            }
        }
    }

    // Sorting must come first, since dropSeamDuplicates compares only neighbours with equal
    // offsets.
    sortEvents (table, true);
    dropSeamDuplicates (table);
    return table.count;
}
} // namespace before

namespace
{
// Every field a voice start reads, floats in hex so equal text means equal bits.
std::string describe (const VoiceEvent& e)
{
    const auto& p = e.params;
    const auto& h = p.hand;
    // Text beyond the buffer would be cut off and go uncompared, so it must grow with the format.
    // The sample's address can be compared because both schedulers read the same kit.
    char text[640];
    std::snprintf (text, sizeof (text),
                   "at %d lane %d v %a step %d hit %d pos %a wrapped %d seed %llu coords %d %d | sample %p gain %a "
                   "pitch %a trim %a %a rev %d env %a %a %a %a pan %a %a fades %d %a %a shape %a %a delay %lld "
                   "startAt %lld gate %lld choke %d retrig %d fade %a layer %d first %d | hand %d %a %a %a %a %a %a "
                   "%a %a %a %a %a",
                   e.offset, e.lane, e.velocity, e.step, e.hitIndex, e.position, (int) e.wrapped,
                   (unsigned long long) e.seed, e.coordA, e.coordB, (const void*) p.sample, p.gain, p.pitchRatio,
                   p.trimStart, p.trimEnd, (int) p.reverse, p.attack, p.release, p.attackCurve, p.releaseCurve,
                   p.panLeft, p.panRight, (int) p.fadesOn, p.fadeIn, p.fadeOut, p.shapeStart, p.shapeEnd,
                   (long long) p.startDelay, (long long) p.startAt, (long long) p.gate, p.choke, (int) p.retrig,
                   p.fadeSeconds, p.layer, (int) p.first, (int) h.on, h.gainFactor, h.pitchFactor, h.transientRatio,
                   h.startSkip, h.skipFade, h.tiltDb, h.lowpassHz, h.decayMs, h.drive, h.panOffset, h.attackAdd);
    return text;
}

struct Session
{
    EngineSnapshot snapshot;
    LoadedKit kit;
    PlayFeel feel;
    bool published = false; // stamped after every write as publishing does, else left to the byte compare
    bool sealed = false;    // as an offline render's: a write clears the stamp until the snapshot is sealed again

    // Must follow each change to the snapshot: a stamp left from older hits would vouch for
    // positions that no longer hold.
    void wrote() { snapshot.hitsStamp = published ? freshHitsStamp() : 0; }
};

// Repeating a value raises its odds: in { 0.0f, 0.0f, 0.3f, -0.4f, 2.5f } zero comes up two times
// in five. The list must not be empty, as the draw is taken modulo its size.
float pick (std::mt19937& random, std::initializer_list<float> values)
{
    return values.begin()[random() % values.size()];
}

// Rolls, pinned hits, chance and pass conditions, feel rows, swing, humanize, nudges, layer
// delays, shapes, mutes and solos; some hits far outside their step, some layers without sound.
// Dense: every lane, step and hit plays, enough to fill a long block's table.
void randomSession (Session& s, std::mt19937& random, const std::vector<std::shared_ptr<SampleData>>& sounds,
                    bool dense)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    auto& snap = s.snapshot;
    snap = EngineSnapshot {};
    snap.laneCount = dense ? snapshotlimit::lanes : 1 + (int) (random() % snapshotlimit::lanes);
    snap.bars = 1 + (int) (random() % 4);
    snap.activeVariation = (int) (random() % 4);
    s.feel.swing = unit (random) * 0.6f;
    s.feel.humanize = pick (random, { 0.0f, 0.5f, 1.0f });
    s.feel.humanizeSeed = random();
    s.feel.chanceSeed = random();
    auto& g = snap.feel;
    g.on = random() % 2 == 0;
    g.grid = random() % 2 == 0 ? 8 : 16;
    g.slots = (std::uint8_t) (1 + random() % 32);
    g.timing = unit (random) * 2.0f;
    g.velocity = unit (random) * 2.0f;
    g.ref = unit (random) * 0.5f;
    // Up to 4000 / 8192, nearly half a step either way, and the timing of up to 2 drawn above can
    // double it.
    for (auto& row : g.dt)
        for (auto& d : row)
            d = (std::int16_t) ((int) (random() % 8001) - 4000);
    for (auto& row : g.vs)
        for (auto& v : row)
            v = (std::uint8_t) (random() % 256);

    for (int i = 0; i < snap.laneCount; ++i)
    {
        auto& lane = snap.lanes[(size_t) i];
        lane.role = (int) (random() % 14);
        lane.muted = random() % 8 == 0;
        lane.solo = random() % 10 == 0;
        lane.swingOff = unit (random) * 0.4f - 0.1f;
        lane.nudge = pick (random, { 0.0f, 0.0f, 0.3f, -0.4f, 2.5f });
        lane.humTime = unit (random);
        lane.humVel = unit (random);
        lane.humanizeOverride = random() % 3 == 0 ? unit (random) : -1.0f;
        lane.layerActive = { true, random() % 2 == 0, random() % 3 == 0 };
        lane.layerWeight = { 1.0f, pick (random, { 0.0f, 0.7f }), 0.5f };
        lane.masterTrimStart = random() % 4 == 0 ? 0.1f : 0.0f;
        lane.masterReverse = random() % 8 == 0;
        lane.choke = (int) (random() % 3);
        for (size_t j = 0; j < 3; ++j)
        {
            lane.layers[j].offsetMs = pick (random, { 0.0f, 0.0f, 12.5f, -30.0f, 50.0f });
            lane.layers[j].gain = 0.5f + unit (random);
        }
        // The first layer's sound is stored by lane and the other two at 2 * i and 2 * i + 1. An
        // entry may be null while its layer is active.
        s.kit.samples[(size_t) i] = random() % 12 == 0 ? nullptr : sounds[random() % sounds.size()];
        for (int j = 0; j < 2; ++j)
            s.kit.layerSamples[(size_t) (2 * i + j)] = random() % 3 == 0 ? nullptr : sounds[random() % sounds.size()];

        const float density = dense ? 1.0f : pick (random, { 0.1f, 0.5f, 1.0f });
        for (int st = 0; st < snap.bars * 16; ++st)
        {
            if (unit (random) >= density)
                continue;
            auto& step = lane.steps[(size_t) st];
            step.count = dense ? snapshotlimit::hitsPerStep : 1 + (int) (random() % snapshotlimit::hitsPerStep);
            for (int h = 0; h < step.count; ++h)
            {
                auto& hit = step.hits[(size_t) h];
                hit.offset = random() % 2 == 0 ? 0.0f : unit (random);
                hit.velocity = unit (random);
                hit.gate = random() % 3 == 0 ? -1.0f : unit (random) * 4.0f;
                hit.chance = dense ? 1.0f : pick (random, { 1.0f, 1.0f, 0.0f, 0.5f, 0.25f, 0.9f });
                hit.cond = (std::uint8_t) (random() % 3 == 0 ? random() % 8 : 0);
                hit.followsFeel = random() % 4 != 0;
                hit.layerMask = (std::uint8_t) (dense ? 7 : random() % 8);
                hit.pinned = random() % 10 == 0;
                // Up to a whole bar either way, which sends hits across the seam and, in a one-bar
                // loop, as far as a full pass from their step.
                hit.pinnedOffset = unit (random) * 32.0f - 16.0f;
                hit.feelIndex = random() % 3 == 0 ? (int) (random() % 8) : -1;
            }
        }
    }
    snap.anySolo = false;
    for (int i = 0; i < snap.laneCount; ++i)
        snap.anySolo = snap.anySolo || snap.lanes[(size_t) i].solo;
}
} // namespace

// Random sessions played through random block sizes, tempo changes, host relocations and
// edits in place: every block's events equal those of the scheduling that looked at every hit.
TEST (HitTimesTest, KeptHitPositionsGiveExactlyTheEventsOfTheFullScanBlockByBlock)
{
    // The fixed seed repeats the same run, so a failing round and block can be found again. Each
    // further draw from this generator shifts all that follow.
    std::mt19937 random (20261227);
    std::vector<std::shared_ptr<SampleData>> sounds;
    for (int length : { 40, 2000, 48000 })
        sounds.push_back (test::rampSound (length));

    std::int64_t compared = 0, events = 0, jumps = 0, fullTables = 0, sealedBlocks = 0;
    for (int round = 0; round < 30; ++round)
    {
        SCOPED_TRACE (testing::Message() << "round " << round);
        const double rate = pick (random, { 44100.0f, 48000.0f, 96000.0f });
        Engine engine;
        engine.prepare (rate, 2048);
        auto session = std::make_unique<Session>();
        // Even rounds carry a fresh stamp after each write. Of the odd ones, every second is
        // sealed now and then, and the rest stay unstamped, so each way of noticing a change is
        // played.
        session->published = round % 2 == 0;
        session->sealed = round % 4 == 1;
        std::mt19937 reseal ((unsigned) round); // apart from the draws of the rest
        const bool dense = round % 5 == 4;
        randomSession (*session, random, sounds, dense);
        session->wrote();
        HitGrid grid;
        double bpm = round % 3 == 0 ? 500.0 + (double) (random() % 500) : 40.0 + (double) (random() % 260);
        double steps = (double) (random() % 4096) * 0.25;
        bool wasPlaying = false;
        double lastPosition = 0.0;
        auto oldTable = std::make_unique<EventTable>();
        auto newTable = std::make_unique<EventTable>();

        for (int block = 0; block < 2000; ++block)
        {
            // Of 100 blocks, about 2 bring a new session, 3 a nudge, 3 a new tempo, 3 a relocation
            // and 2 a new humanize seed; the others run on unchanged, which is where kept
            // positions get used again.
            const int choice = (int) (random() % 100);
            if (choice < 2)
            {
                randomSession (*session, random, sounds, dense);
                session->wrote();
            }
            else if (choice < 5)
            {
                // The lane may lie beyond laneCount; then the write changes the snapshot but must
                // change no event.
                session->snapshot.lanes[random() % 12].nudge += 0.01f;
                session->wrote();
            }
            else if (choice < 8)
                bpm = juce::jlimit (20.0, 999.0, bpm * (0.9 + 0.2 * (random() % 100) / 100.0));
            else if (choice < 11)
                steps = (double) (random() % 4096) * 0.25 + (random() % 2 == 0 ? 0.37 : 0.0);
            else if (choice < 13)
                session->feel.humanizeSeed = random();
            if (block % 29 == 7)
            {
                // An in-place edit of one hit, the last of its step (drawn apart from the rest).
                std::mt19937 edit ((unsigned) (round * 2000 + block));
                auto& step = session->snapshot.lanes[edit() % 12].steps[edit() % (session->snapshot.bars * 16)];
                if (step.count > 0)
                    step.hits[(size_t) step.count - 1].offset = (float) (edit() % 90) / 100.0f;
                session->wrote();
            }

            // A write leaves the stamp at 0, and each later block seals with a chance of one in
            // four, so some blocks run unstamped in between. The generator is drawn only while the
            // stamp is 0.
            if (session->sealed && session->snapshot.hitsStamp == 0 && reseal() % 4 == 0)
                sealForRender (session->snapshot);
            sealedBlocks += session->sealed && session->snapshot.hitsStamp != 0 ? 1 : 0;

            const int n = random() % 4 == 0 ? 1 + (int) (random() % 2048) : pick (random, { 1.0f, 32.0f, 512.0f, 2048.0f });
            const int loopSteps = session->snapshot.bars * 16;
            ClockReading clock;
            clock.bpm = bpm;
            clock.samplesPerStep = 15.0 / bpm * rate;
            clock.stepsThisBlock = n / clock.samplesPerStep;
            clock.playing = clock.hostRunning = true;
            clock.pass = (std::int64_t) std::floor (steps / loopSteps);
            clock.position = steps - (double) clock.pass * loopSteps;

            // The seam test of the render: a position that does not follow on is a jump.
            double d = std::fmod (clock.position - lastPosition, (double) loopSteps);
            if (d < 0.0)
                d += loopSteps;
            // lastPosition is where the previous block should have ended. The distance is measured
            // the shorter way round the loop, so 15.9 to 0.1 in 16 steps is 0.2 and no jump.
            const bool jump = ! wasPlaying || juce::jmin (d, loopSteps - d) >= 0.5;
            lastPosition = std::fmod (clock.position + clock.stepsThisBlock, (double) loopSteps);
            wasPlaying = true;
            jumps += jump ? 1 : 0;
            // Comes after the jump is known and before either scheduling, so both work from the
            // same clock.
            grid.place (clock, n, loopSteps, jump);

            *oldTable = EventTable {};
            *newTable = EventTable {};
            // Both tables are reset whole beforehand, because the plain scan leaves step and
            // hitIndex untouched on a hit's later layers, and old values there would show up as
            // differences.
            const int a = before::schedule (engine, session->snapshot, session->kit, clock, session->feel, n, *oldTable, jump);
            const int b = scheduleSnapshotHits (engine, session->snapshot, session->kit, clock, session->feel, n,
                                                *newTable, jump);
            ASSERT_EQ (a, b) << "block " << block << ", " << n << " samples at " << bpm << " bpm";
            for (int e = 0; e < a; ++e)
                ASSERT_EQ (describe (oldTable->events[(size_t) e]), describe (newTable->events[(size_t) e]))
                    << "block " << block << ", event " << e;
            ++compared;
            events += a;
            // A full table ends the plain scan early, so the order in which hits are visited
            // decides which ones get in. These blocks show that the kept positions are visited in
            // the same order.
            fullTables += a == EventTable::capacity ? 1 : 0;
            steps += clock.stepsThisBlock;
        }
    }
    // The rounds must really have played: many events, full tables and jumps among them.
    EXPECT_GT (events, 100000);
    EXPECT_GT (jumps, 1000);
    EXPECT_GT (fullTables, 0);
    EXPECT_GT (sealedBlocks, 10000);
    EXPECT_EQ (compared, 30 * 2000);
}

// The stamp the scheduling trusts: every publish or seal gives one no snapshot had before,
// across handovers, and a rebuild clears it, so a rebuilt but unstamped snapshot is compared.
TEST (HitTimesTest, PublishingStampsHitsAfreshAndBuildingClearsTheStamp)
{
    PatternModel pattern;
    pattern.lanes.push_back (Lane {});
    auto first = std::make_unique<SnapshotHandover>();
    auto second = std::make_unique<SnapshotHandover>();
    std::vector<std::uint64_t> seen;
    // The rounds alternate between two handovers, and seen collects the stamps of both and of the
    // offline seals, so a counter kept per object would repeat a value and fail.
    for (int i = 0; i < 6; ++i)
    {
        auto& handover = i % 2 == 0 ? *first : *second;
        auto& target = handover.writeTarget();
        buildEngineSnapshot (pattern, target, 0);
        EXPECT_EQ (target.hitsStamp, 0u);
        handover.publish();
        const auto stamp = handover.pickUp()->hitsStamp;
        EXPECT_NE (stamp, 0u);
        EXPECT_EQ (std::count (seen.begin(), seen.end(), stamp), 0);
        seen.push_back (stamp);

        auto offline = std::make_unique<EngineSnapshot>();
        buildEngineSnapshot (pattern, *offline, 0);
        sealForRender (*offline);
        EXPECT_NE (offline->hitsStamp, 0u);
        EXPECT_EQ (std::count (seen.begin(), seen.end(), offline->hitsStamp), 0);
        seen.push_back (offline->hitsStamp);
        // Building again into the sealed snapshot must drop its stamp, even though the pattern is
        // the same.
        buildEngineSnapshot (pattern, *offline, 0);
        EXPECT_EQ (offline->hitsStamp, 0u);
    }
}
