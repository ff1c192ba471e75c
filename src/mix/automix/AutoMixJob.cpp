/*
 * Mixes a drum pattern automatically: it renders each lane, pans and levels the lanes, solves the
 * master treatment and checks the outcome with a full render. One job runs seven stages in a fixed
 * order, and the first stage to return false ends the run. The stages edit one working pattern,
 * and snapshots of it taken along the way become the audition steps at the end. Measurements and
 * captured audio sit in a shared session that is handed out with a successful result. A reference
 * loudness plus one offset per lane is the balance target, set while balancing, raised if the
 * finish lifts the lanes, and used again by the check.
 */
#include "mix/automix/AutoMixJob.h"
#include "core/SoundKind.h"
#include "mix/MixCharacters.h"
#include "mix/automix/FinishStage.h"
#include "mix/automix/LaneDressHash.h"
#include "mix/automix/LaneLevels.h"
#include "mix/automix/SolverRenders.h"
#include "mix/automix/VelocityResponse.h"
#include <chrono>
#include <optional>
#include <cmath>

namespace dusker::automix
{
namespace
{
// Wraps the request's optional callbacks, so an empty cancel function reads as not cancelled and
// an empty progress function is skipped. It holds the request by reference, so the request must
// outlive it.
class RunState
{
public:
    explicit RunState (const Request& r) : request (r) {}

    bool cancelled() const { return request.cancel && request.cancel(); }
    void report (float p) const
    {
        if (request.progress)
            request.progress (p);
    }

    const Request& request;
};

// Works on a by-value copy, so the caller's pattern keeps its solo flags.
PatternModel withoutSolo (PatternModel p)
{
    for (auto& lane : p.lanes)
        lane.solo = false;
    return p;
}

// Two passes are wanted as soon as one hit has p below 0.999, and the renderer may ask for more.
// The total is then cut back towards one pass until it fits in 16 seconds.
int passesFor (const Request& request, const PatternModel& pattern)
{
    int passes = 1;
    const int bars = std::clamp<int> (pattern.bars, 1, maxBars);
    for (size_t i = 0; i < std::min<size_t> (pattern.lanes.size(), maxLanes) && passes < 2; ++i)
        for (int s = 0; s < bars * stepsPerBar && passes < 2; ++s)
            for (const auto& hit : pattern.lanes[i].steps[(size_t) s])
                if (hit.p < 0.999f)
                    passes = 2;
    passes = std::max (passes, request.renderer->passesUntilRepeat (pattern));
    // The clamp keeps the division below away from a zero tempo, and a multiplier of zero or less
    // counts as 1.
    const double tempo = std::clamp (request.tempo, 20.0, 999.0);
    const double multiplier = pattern.timeMultiplier > 0.0 ? pattern.timeMultiplier : 1.0;
    // One step lasts 15 / tempo seconds. At tempo 120 a 64-step loop takes 8 s, so two passes give
    // exactly 16 s and are kept, while three give 24 s and drop to two. A single pass is accepted
    // however long it is.
    while (passes >= 2 && 15.0 / tempo * (bars * stepsPerBar) * multiplier * passes > 16.0)
        --passes;
    return passes;
}

// The loop with every hit at the velocity the lanes are judged at.
PatternModel atVelocity (PatternModel p, float velocity)
{
    for (auto& lane : p.lanes)
        for (auto& step : lane.steps)
            for (auto& hit : step)
                hit.v = velocity;
    return p;
}

// A buffer still flagged as cleared is known to be silent, so the sample scan is skipped.
float peakOver (const juce::AudioBuffer<float>& b, int count)
{
    return b.hasBeenCleared() ? 0.0f : samplePeakOf (b, count);
}

// c counts the earlier lanes of the same role, so repeated roles alternate sides: the first closed
// hat gets 0.18 and the second -0.18. Toms cycle through four fixed positions instead, and roles
// not listed stay at 0.
float panOffset (Role role, int c) noexcept
{
    const float side = c % 2 == 0 ? 1.0f : -1.0f;
    switch (role)
    {
        case Role::closedHat: return 0.18f * side;
        case Role::openHat:   return 0.22f * side;
        case Role::shaker:    return -0.3f * side;
        case Role::rim:       return 0.12f * side;
        case Role::cowbell:   return -0.25f * side;
        case Role::ride:      return -0.28f * side;
        case Role::crash:     return 0.35f * side;
        case Role::tom:
        {
            static constexpr float toms[] = { -0.2f, 0.2f, -0.35f, 0.35f };
            return toms[c % 4];
        }
        case Role::perc: return -0.3f * side;
        case Role::fx:   return 0.4f * side;
        default:         return 0.0f;
    }
}

// Scales the pan width by style: a ride at -0.28 becomes -0.336 in style 4 and -0.168 in style 5.
// Unlisted styles leave it unchanged.
float styleFactor (int style) noexcept
{
    switch (style)
    {
        case 2: return 0.8f;
        case 4: return 1.2f;
        case 5: return 0.6f;
        default: return 1.0f;
    }
}

// Halves round away from zero, so -3.25 becomes -3.3.
float roundTenth (double v) noexcept
{
    return (float) (std::round (v * 10.0) / 10.0);
}

std::uint32_t hashOf (const Lane& lane)
{
    return laneDressHash (lane, lane.assist);
}

// A lane whose choice has none of these set is skipped when outcome() refreshes the stored hashes.
bool choiceHasMoves (const mixpreset::Choice& c) noexcept
{
    return c.modulesOn != 0 || c.flagA || c.flagB;
}

// Gives for example "3 LANES · -10.8 LUFS"; the singular is used for exactly one lane, so none
// reads "0 LANES".
juce::String caption (int moved, double integrated)
{
    return juce::String (moved) + (moved == 1 ? " LANE" : " LANES") + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "))
           + juce::String (integrated, 1) + " LUFS";
}

// Serves one call of go(), which moves the result out of the object.
class Job
{
public:
    Job (const Request& r) : request (r), state (r), session (makeSession()) {}

    Result go()
    {
        const auto start = std::chrono::steady_clock::now();
        // The && chain keeps the order and stops at the first failure. Each stage relies on what
        // the earlier ones stored, such as the heard flags, the tone values and the target
        // loudness.
        const bool complete = setUpAndCapture() && hear() && place() && balance() && finish() && verify() && outcome();
        if (! complete)
        {
            // A cancelled run replaces whatever text a stage left; otherwise the failing stage's
            // own message stands.
            if (state.cancelled())
                result.text = "CANCELLED";
            result.ok = false;
            result.session = nullptr;
            return std::move (result);
        }
        result.seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        // Encoding comes last because it reads the finished result, elapsed time included.
        result.analysis = encodeResult (result);
        return std::move (result);
    }

private:
    bool cancelledNow() const { return request.cancel && request.cancel(); }

    // Refers into the working pattern, so a write through it changes the mix being built. The
    // index must stay below the session's lane count, which is never above the pattern's own
    // number of lanes.
    Lane& lane (int i) { return work.lanes[(size_t) i]; }
    // The lanes that place() may pan: audible, not kept by the request and not treated as effects.
    bool balanced (int i) const
    {
        return session->heard[(size_t) i] && ! session->kept[(size_t) i] && ! session->effect[(size_t) i];
    }
    // Lowest level the job may set. The upper end is 6 for every role.
    float floorFor (int i) const { return work.lanes[(size_t) i].role == Role::ambiance ? -48.0f : -24.0f; }

    bool setUpAndCapture()
    {
        auto& s = *session;
        s.renderer = request.renderer;
        s.reverb = request.reverb;
        m0 = request.master;
        p0 = withoutSolo (request.pattern);
        // This test has to come before passesFor(), which calls the renderer without checking it.
        if (request.renderer == nullptr)
        {
            result.text = "NOTHING TO MIX";
            return false;
        }
        const double rate = std::clamp (request.sampleRate, 44100.0, 96000.0);
        result.passes = passesFor (request, p0);
        if (! request.renderer->captureLanes (p0, result.passes, rate, s.capture, request.cancel))
        {
            result.text = "NOTHING TO MIX";
            return false;
        }
        state.report (0.15f);
        LaneCapture atReference;
        // Renders the loop again with all hits at the reference velocity, to calibrate each hit
        // against the first capture. A failure or a different length only turns calibration off,
        // which is why cancellation is tested separately afterwards.
        const bool calibrate = request.renderer->captureLanes (atVelocity (p0, (float) referenceVelocity), result.passes,
                                                               rate, atReference, request.cancel)
                               && atReference.totalLength == s.capture.totalLength;
        if (state.cancelled())
            return false;

        s.sampleRate = s.capture.sampleRate;
        // The smallest of the three counts bounds every per-lane loop that follows, so neither the
        // pattern, the capture nor the fixed arrays are overrun.
        s.laneCount = std::min ({ (int) p0.lanes.size(), (int) s.capture.laneCount, maxLanes });
        // At least 1, because the hit rate below divides by it.
        s.bars = (float) std::max (1, result.passes * std::max<int> (1, p0.bars));
        s.targetLufs = targetLufsFor (request.style);
        s.keepMaster = request.keepMaster;
        for (int i = 0; i < s.laneCount; ++i)
            s.capturedLevel[(size_t) i] = p0.lanes[(size_t) i].level;
        result.before = captureMix (p0, m0);

        const auto strips = request.renderer->laneStrips (p0);
        for (int i = 0; i < s.laneCount; ++i)
        {
            auto& r = result.lanes[(size_t) i];
            const auto& pl = p0.lanes[(size_t) i];
            s.kept[(size_t) i] = r.kept = request.lanes[(size_t) i].kept;
            s.fxOff[(size_t) i] = request.lanes[(size_t) i].fxOff;
            // Before and after start out equal, so a lane the job leaves alone reports no change.
            r.levelBefore = r.levelAfter = pl.level;
            r.panBefore = r.panAfter = pl.pan;
            // Muted, uncovered and practically silent lanes leave the loop early with their heard
            // flag unset, and the later stages then pass over them.
            if (pl.muted || ! s.capture.covers (i) || peakOver (s.capture.lanes[(size_t) i], s.capture.totalLength) < 1e-6f)
                continue;
            s.hits[(size_t) i] = laneHits (s.capture, i, strips[(size_t) i].delayMs);
            if (s.hits[(size_t) i].empty())
                continue;
            if (calibrate && atReference.covers (i))
                calibrateVelocities (s.hits[(size_t) i], s.capture.lanes[(size_t) i], atReference.lanes[(size_t) i],
                                     s.sampleRate, s.capture.loopLength, referenceVelocity);
            const auto out = renderLane (s, laneStripFor (s, strips, p0, i), i, nullptr);
            const auto h = measureLaneHits (s, out, i);
            if (h.loudness < -120.0)
                continue;
            s.heard[(size_t) i] = r.heard = true;
            r.hitLoudnessBefore = (float) h.normalised;
            r.loudHitsBefore = (float) h.loudness;
            // Counted hits per bar over all passes: 16 hits in 4 bars give 4. balance() feeds it
            // into the lane's level offset.
            r.hitRate = (float) h.count / s.bars;
            const auto kind = (SoundKind) request.lanes[(size_t) i].kind;
            // Effect, loop and melodic lanes are measured but get neither an automatic pan nor a
            // level target.
            s.effect[(size_t) i] = r.musical = pl.role == Role::fx || kind == SoundKind::loop || kind == SoundKind::melodic;
        }
        if (state.cancelled())
            return false;
        result.waves[0] = makeWaves (s, p0, m0.masterGain, 0.0f);
        return true;
    }

    // Takes back pans marked by flagB so that place() starts afresh, then measures each lane's
    // tone and finds the claps that double a snare.
    bool hear()
    {
        auto& s = *session;
        work = p0;
        for (int i = 0; i < s.laneCount; ++i)
        {
            auto& l = lane (i);
            if (s.kept[(size_t) i] || ! l.assist.flagB)
                continue;
            // The pan returns to centre only while the lane still matches its stored hash. On a
            // mismatch the present pan stays and just the flag is dropped.
            if (hashOf (l) == (std::uint32_t) l.assist.dressHash)
                l.pan = 0.0f;
            l.assist.flagB = false;
            // Taken after the pan and flag have changed, so the stored hash describes the lane as
            // it now stands. With no modules and no flagA left there is nothing to track, and it
            // becomes 0.
            l.assist.dressHash = l.assist.modulesOn == 0 && ! l.assist.flagA ? 0 : (std::int32_t) hashOf (l);
        }
        p1 = work;
        state.report (0.2f);

        // The strips are fetched again because the pans may just have changed.
        const auto strips = request.renderer->laneStrips (work);
        for (int i = 0; i < s.laneCount; ++i)
            if (s.heard[(size_t) i])
            {
                const auto out = renderLane (s, laneStripFor (s, strips, work, i), i, nullptr);
                const auto t = measureTone (out, s.sampleRate);
                // The order matters: place() reads index 2 as the share of low energy.
                s.tone[(size_t) i] = { t.brightnessDb, t.lowBandDb, t.subShare, t.lowPeakHz };
            }

        std::vector<std::int64_t> snares;
        for (int i = 0; i < s.laneCount; ++i)
            if (s.heard[(size_t) i] && lane (i).role == Role::snare)
                for (const auto& h : s.hits[(size_t) i])
                    snares.push_back (h.position);
        if (snares.empty())
            return true;
        // Hits within 30 ms count as together, which is 1440 samples at 48 kHz.
        const auto near = (std::int64_t) std::llround (0.03 * s.sampleRate);
        const std::int64_t loop = s.capture.loopLength;
        for (int i = 0; i < s.laneCount; ++i)
        {
            if (! s.heard[(size_t) i] || lane (i).role != Role::clap)
                continue;
            const auto& hits = s.hits[(size_t) i];
            int on = 0;
            for (const auto& h : hits)
                for (auto sn : snares)
                {
                    const auto d = std::abs (h.position - sn);
                    // Measures the distance around the loop. With a loop of 96000 samples, a clap
                    // at 95500 and a snare at 200 are 95300 apart one way but 700 across the seam,
                    // so they match.
                    if (std::min (d, loop - d) <= near)
                    {
                        ++on;
                        break;
                    }
                }
            // At least 60 percent of the clap's hits must match, rounded up: 3 of 4. The hit list
            // cannot be empty here, since a heard lane has hits.
            result.lanes[(size_t) i].clapOnSnare = on >= (int) std::ceil (0.6 * (double) hits.size());
        }
        return true;
    }

    bool place()
    {
        auto& s = *session;
        // The extra last slot collects lanes whose role is not valid, so the index stays in range.
        std::array<int, roleCount + 1> counters {};
        for (int i = 0; i < s.laneCount; ++i)
        {
            auto& l = lane (i);
            const int role = isValidRole (l.role) ? (int) l.role : roleCount;
            // Counted before the skip below, so a lane that is passed over still uses up its side
            // and the next one of its role goes to the other.
            const int c = counters[(size_t) role]++;
            // A pan already more than 0.01 off centre is left as it is, as is a clap that sits on
            // the snare.
            if (! balanced (i) || result.lanes[(size_t) i].clapOnSnare || std::abs (l.pan) > 0.01f)
                continue;
            const float low = s.tone[(size_t) i][2];
            // Low-heavy lanes stay near the centre: a share of 0.1 or less keeps the full pan,
            // 0.25 halves it and 0.4 or more removes it.
            const float lowWeight = std::clamp ((low - 0.1f) / 0.3f, 0.0f, 1.0f);
            const float pan = std::clamp (panOffset (l.role, c) * styleFactor (request.style) * (1.0f - lowWeight), -1.0f, 1.0f);
            if (std::abs (pan) < 0.02f)
                continue;
            l.pan = std::round (pan * 100.0f) / 100.0f;
            // Marks the pan as set here, which lets hear() take it back when the pattern is mixed
            // again.
            l.assist.flagB = true;
            result.lanes[(size_t) i].panAfter = l.pan;
        }
        p2 = work;
        return true;
    }

    // Sets a shared reference loudness, then searches for the level that brings each movable lane
    // to that reference plus its own offset.
    bool balance()
    {
        auto& s = *session;
        const auto engineStrips = request.renderer->laneStrips (work);
        LaneStrips strips;
        std::array<double, maxLanes> m {};
        for (int i = 0; i < s.laneCount; ++i)
            if (s.heard[(size_t) i])
            {
                strips[(size_t) i] = laneStripFor (s, engineStrips, work, i);
                m[(size_t) i] = measureLaneHits (s, renderLane (s, strips[(size_t) i], i, nullptr), i).normalised;
            }

        std::vector<int> lanes;
        // Kept lanes take part here, so a kept kick can still anchor the mix, but they are left
        // out of the lanes that move.
        for (int i = 0; i < s.laneCount; ++i)
            if (s.heard[(size_t) i] && ! s.effect[(size_t) i])
            {
                auto& r = result.lanes[(size_t) i];
                r.levelOffset = levelOffset (lane (i).role, request.style, r.clapOnSnare, r.hitRate);
                offsets[(size_t) i] = r.levelOffset;
                lanes.push_back (i);
            }

        // The loudest kick is the anchor. Without a kick, the reference is the mean of all lanes'
        // loudness less their offsets.
        int kick = -1;
        for (int i : lanes)
            if (lane (i).role == Role::kick && (kick < 0 || m[(size_t) i] > m[(size_t) kick]))
                kick = i;
        if (kick >= 0)
            ref = m[(size_t) kick] - offsets[(size_t) kick];
        else if (! lanes.empty())
        {
            double sum = 0.0;
            for (int i : lanes)
                sum += m[(size_t) i] - offsets[(size_t) i];
            ref = sum / (double) lanes.size();
        }

        std::vector<int> moving;
        double excess = 0.0;
        for (int i : lanes)
            if (! s.kept[(size_t) i])
            {
                moving.push_back (i);
                // The sum before the 6 is the level this lane would need. If the greediest lane
                // needs 8, the excess is 2 and the reference drops by 2, so the balance is kept
                // instead of that lane hitting the top. The drop stops at 3.
                excess = std::max (excess, ref + offsets[(size_t) i] - m[(size_t) i] + p0.lanes[(size_t) i].level - 6.0);
            }
        ref -= std::min (excess, 3.0);

        int k = 0;
        for (int i : moving)
        {
            if (state.cancelled())
                return false;
            auto& r = result.lanes[(size_t) i];
            const float l0 = p0.lanes[(size_t) i].level;
            const float floor = floorFor (i);
            const double target = ref + offsets[(size_t) i];
            const double e0 = m[(size_t) i] - target;
            // The search works in changes from the incoming level, so the limits are shifted by
            // it.
            const double low = floor - l0, high = 6.0 - l0;
            BalanceProbe probe { &strips, i, &s, (float) target };

            double bestD = 0.0, bestE = std::abs (e0);
            double prevD = 0.0, prevE = e0;
            // The first try assumes that one dB of level moves the loudness by one dB.
            double d = std::clamp (-e0, low, high);
            // The test on the step size also keeps the slope's divisor away from zero.
            for (int trial = 0; trial < 4 && std::abs (d - prevD) > 0.001; ++trial)
            {
                if (state.cancelled())
                return false;
                const double e = balanceProbe (probe, (float) d);
                if (std::abs (e) < bestE)
                {
                    bestE = std::abs (e);
                    bestD = d;
                }
                if (std::abs (e) < 0.1)
                    break;
                // A secant step. If the error falls from 6 at no change to 1.2 at -6, the slope is
                // 0.8, the next step is -1.5 and the next try is -7.5.
                const double slope = (e - prevE) / (d - prevD);
                // The loudness hardly follows the level here, so the search stops. An off-target
                // lane is left out of the check's trims.
                if (slope < 0.2)
                {
                    r.offTarget = true;
                    break;
                }
                const double step = std::clamp (-e / std::clamp (slope, 0.3, 1.5), -12.0, 12.0);
                prevD = d;
                prevE = e;
                d = std::clamp (d + step, low, high);
            }
            if (bestE > 0.5)
                r.offTarget = true;
            // Uses the best try, not the last one, then rounds to tenths inside the allowed range.
            lane (i).level = std::clamp (roundTenth (bestD + l0), floor, 6.0f);
            ++k;
            state.report (0.25f + 0.25f * (float) k / (float) std::max<size_t> (1, moving.size()));
        }

        s.pattern = work;
        s.master = m0;
        measureLanes (s, s.pattern);
        std::optional<StyleKey> style;
        if (p0.rollOn)
            style = StyleKey { p0.rollFamily, p0.rollVariant };
        result.styleCharacter = mixCharacterForStyle (style);
        // A requested character from 0 to 8 wins; other values fall back to the one derived from
        // the style.
        result.character = request.character >= 0 && request.character <= 8 ? (std::uint8_t) request.character
                                                                             : result.styleCharacter;
        result.amount = std::clamp (request.amount, 0.0f, 1.0f);
        if (state.cancelled())
            return false;
        state.report (0.55f);
        return true;
    }

    bool finish()
    {
        auto& s = *session;
        auto& mr = result.master;
        // Filled in before the early return, so a kept master still reports its settings and
        // loudness.
        mr.gainBefore = mr.gainAfter = m0.masterGain;
        mr.ceilingBefore = mr.ceilingAfter = p0.master.modules.limitCeiling;
        mr.amountBefore = mr.amountAfter = p0.master.modules.limitDrive;
        mr.target = s.targetLufs;
        mr.before = measureLoudness (renderFinishCandidate (s, renderMix (s, p0), m0, p0.master.modules, p0.master.dress),
                                     s.sampleRate, -1);
        master = m0;
        if (request.keepMaster)
            return true;

        const std::function<void (float)> forward = [this] (float p) { state.report (p); };
        auto f = solveFinish (s, renderMix (s, work), master, work.master.modules, work.master.dress, request.cancel,
                              forward, 0.6f, 0.8f, nullptr, 1000.0f);
        float lift = 0.0f;
        bool keptHeard = false;
        for (int i = 0; i < s.laneCount; ++i)
            keptHeard = keptHeard || (s.heard[(size_t) i] && s.kept[(size_t) i]);
        // Lifting is skipped when a kept lane is audible, because raising the others would shift
        // the balance against it.
        if (! limiterActive (master, work.master.modules) && ! keptHeard)
            for (int round = 0; round < 3; ++round)
            {
                if (cancelledNow() || ! f.report.heldByRange)
                    break;
                // The headroom of the lane nearest to 6 limits the step, so the lanes on target
                // can all rise by the same amount.
                float room = 24.0f;
                for (int i = 0; i < s.laneCount; ++i)
                    if (s.heard[(size_t) i] && ! result.lanes[(size_t) i].offTarget && ! s.effect[(size_t) i])
                        room = std::min (room, 6.0f - lane (i).level);
                const auto want = (float) (s.targetLufs - f.report.after.shortTermMax + 0.5);
                // Rounded down to tenths so that no lane overshoots: wanting 2.7 with 1.84 of room
                // gives 1.8.
                const float step = std::floor (std::min (room, std::max (want, 0.0f)) * 10.0f) / 10.0f;
                if (step < 0.1f)
                    break;
                for (int i = 0; i < s.laneCount; ++i)
                    if (s.heard[(size_t) i])
                        s.pattern.lanes[(size_t) i].level = lane (i).level = std::min (lane (i).level + step, 6.0f);
                // The targets rise with the lanes; otherwise verify() would see the lift as an
                // error and trim it away.
                ref += step;
                lift += step;
                const auto previous = f;
                f = solveFinish (s, renderMix (s, work), master, work.master.modules, work.master.dress, request.cancel,
                                 forward, 0.8f, 0.85f, &previous, 1000.0f);
            }
        if (state.cancelled())
            return false;
        adopt (f, lift);
        state.report (0.86f);
        return true;
    }

    // The finish's master treatment goes into the working master and the report.
    void adopt (const Finish& f, float lift)
    {
        auto& mr = result.master;
        // Saved because the next line replaces the whole report; the other incoming values are
        // restored from the snapshots.
        const auto before = mr.before;
        mr = f.report;
        mr.before = before;
        mr.gainBefore = m0.masterGain;
        mr.ceilingBefore = p0.master.modules.limitCeiling;
        mr.amountBefore = p0.master.modules.limitDrive;
        mr.lift = lift;
        work.master.modules.limitDrive = f.amount;
        work.master.modules.limitCeiling = f.ceiling;
        master.masterGain = f.gain;
        finished = f;
    }

    // The check render's lane trims changed the mix the finish solved: solve it again, from
    // the limiter as it came, as the first finish did, with that finish only as the hint. Its
    // drive as the base would let the gain search settle under the top with the drive kept.
    bool refinish()
    {
        auto& s = *session;
        const std::function<void (float)> forward = [this] (float p) { state.report (p); };
        // Needs an earlier adopt() to have filled it, and copies it because adopt() overwrites it.
        const auto previous = *finished;
        auto modules = work.master.modules;
        modules.limitDrive = p0.master.modules.limitDrive;
        modules.limitCeiling = p0.master.modules.limitCeiling;
        const auto f = solveFinish (s, renderMix (s, work), master, modules, work.master.dress, request.cancel,
                                    forward, 0.86f, 0.86f, &previous, 1000.0f);
        if (state.cancelled())
            return false;
        adopt (f, result.master.lift);
        return true;
    }

    // Pulls the check render's true peak under the limit where it is made: at the limiter's
    // ceiling while the limiter can go lower, else at the master gain.
    void lowerPeak (double truePeak)
    {
        // Rounds the overshoot up to the next tenth: 0.23 too high becomes 0.3.
        const double over = std::ceil (10.0 * (truePeak - truePeakLimit) + 0.001) / 10.0;
        auto& ceiling = work.master.modules.limitCeiling;
        if (limiterActive (master, work.master.modules) && ceiling > 0.0f)
        {
            // One unit of the ceiling control stands for 12 dB, so 0.3 dB lowers it by 0.025.
            ceiling = std::max (0.0f, (float) (ceiling - over / 12.0));
            result.master.ceilingAfter = ceiling;
            return;
        }
        master.masterGain = std::max ((float) (master.masterGain - over), -24.0f);
        result.master.gainAfter = master.masterGain;
    }

    bool verify()
    {
        auto& s = *session;
        // Lanes are trimmed only in the first two rounds and the peak only in the first three, so
        // the last possible round changes nothing and the reported figures match the final
        // settings.
        for (int round = 0; round < 4; ++round)
        {
            if (state.cancelled())
                return false;
            std::array<juce::AudioBuffer<float>, maxLanes> lanes;
            juce::AudioBuffer<float> reverbReturn;
            int loopLength = 0;
            if (! request.renderer->renderLanes (withoutSolo (work), master, result.passes, s.sampleRate, lanes,
                                                 reverbReturn, loopLength, request.cancel))
            {
                result.text = "THE CHECK RENDER FAILED";
                return false;
            }
            juce::AudioBuffer<float> sum (2, std::max (0, loopLength));
            sum.clear();
            bool repeat = false, trimmed = false;
            double squares = 0.0;
            int counted = 0;
            for (int i = 0; i < s.laneCount; ++i)
            {
                auto& b = lanes[(size_t) i];
                if (b.getNumSamples() == 0 || b.getNumChannels() < 2)
                    continue;
                foldToLoop (b, loopLength);
                for (int ch = 0; ch < 2; ++ch)
                    sum.addFrom (ch, 0, b, ch, 0, std::min (b.getNumSamples(), sum.getNumSamples()));
                // Comes after the summing, so an unheard lane still counts towards the mix that is
                // measured.
                if (! s.heard[(size_t) i])
                    continue;
                auto& r = result.lanes[(size_t) i];
                const auto hl = measureLaneHits (s, b, i);
                r.hitLoudnessAfter = (float) hl.normalised;
                r.loudHitsAfter = (float) hl.loudness;
                // These lanes get their loudness reported but are neither trimmed nor counted in
                // the balance error.
                if (s.kept[(size_t) i] || r.offTarget || s.effect[(size_t) i])
                    continue;
                const double dev = hl.normalised - (ref + offsets[(size_t) i]);
                squares += dev * dev;
                ++counted;
                if (std::abs (dev) > 0.2 && round < 2)
                {
                    const float now = lane (i).level;
                    // A lane at -3.0 that measures 0.34 too loud goes to -3.3. If clamping leaves
                    // the level where it was, no further round is asked for.
                    const float next = std::clamp (roundTenth (now - dev), floorFor (i), 6.0f);
                    if (std::abs (next - now) >= 0.05f)
                    {
                        s.pattern.lanes[(size_t) i].level = lane (i).level = next;
                        repeat = trimmed = true;
                    }
                }
            }
            if (reverbReturn.getNumSamples() > 0)
            {
                foldToLoop (reverbReturn, loopLength);
                for (int ch = 0; ch < std::min (2, reverbReturn.getNumChannels()); ++ch)
                    sum.addFrom (ch, 0, reverbReturn, ch, 0, std::min (reverbReturn.getNumSamples(), sum.getNumSamples()));
            }
            request.renderer->masterSection (sum, s.sampleRate, work, master, work.master.modules, work.master.dress);
            result.master.after = measureLoudness (sum, s.sampleRate, -1);
            // Root mean square of the deviations: 0.3 and -0.1 give about 0.22.
            result.balanceError = counted > 0 ? (float) std::sqrt (squares / counted) : 0.0f;
            // Trims come first, because the peak just measured belongs to the mix before them.
            if (result.master.applied && trimmed)
            {
                if (! refinish())
                    return false;
            }
            else if (result.master.applied && result.master.after.truePeak > truePeakLimit && round < 3)
            {
                lowerPeak (result.master.after.truePeak);
                repeat = true;
            }
            if (! repeat)
                break;
        }
        return true;
    }

    // Settles the final numbers and hashes, then rebuilds the stages of the mix as separate
    // patterns to compare.
    bool outcome()
    {
        auto& s = *session;
        measureLanes (s, s.pattern);
        int moved = 0;
        for (int i = 0; i < s.laneCount; ++i)
        {
            auto& r = result.lanes[(size_t) i];
            auto& l = lane (i);
            r.levelAfter = l.level;
            r.moved = std::abs (r.levelAfter - r.levelBefore) >= 0.05f;
            moved += r.moved ? 1 : 0;
            if (choiceHasMoves (l.assist))
                s.pattern.lanes[(size_t) i].assist.dressHash = l.assist.dressHash = (std::int32_t) hashOf (l);
        }
        state.report (0.92f);

        const float drive = std::clamp (work.master.modules.limitDrive, 0.0f, 1.0f);
        // Full drive counts as 18 dB: a drive of 0.5 with a master gain of -1 gives a push of 8.
        s.finishPush = (work.master.modules.limitDrive > 0.0f ? 18.0f * drive : 0.0f) + master.masterGain;
        s.finishCeilingGain = ceilingGain (work.master.modules.limitCeiling);
        s.finishGain = master.masterGain;
        s.finishAmount = work.master.modules.limitDrive;
        s.finishCeiling = work.master.modules.limitCeiling;
        if (result.master.applied)
            s.finishLoudness = (float) result.master.after.shortTermMax;
        s.pattern = work;

        // The steps the mix was built in, for auditioning each.
        auto dressed = p1;
        for (int i = 0; i < (int) std::min (dressed.lanes.size(), work.lanes.size()); ++i)
        {
            auto& d = dressed.lanes[(size_t) i];
            const auto& f = work.lanes[(size_t) i];
            d.modules = f.modules;
            d.saturate = f.saturate;
            d.dust = f.dust;
            d.reverb = f.reverb;
            d.dress = f.dress;
            d.assist = f.assist;
            // This step comes before panning, so its lanes must not claim an automatic pan.
            d.assist.flagB = false;
        }
        // Drive and ceiling belong to the finish, so the steps before it keep the incoming limiter
        // values.
        const auto keepLimiter = p1.master.modules;
        dressed.master.modules = work.master.modules;
        dressed.master.modules.limitDrive = keepLimiter.limitDrive;
        dressed.master.modules.limitCeiling = keepLimiter.limitCeiling;
        dressed.master.dress = work.master.dress;
        dressed.master.assist = work.master.assist;
        auto placed = dressed;
        for (int i = 0; i < (int) std::min (placed.lanes.size(), p2.lanes.size()); ++i)
        {
            placed.lanes[(size_t) i].pan = p2.lanes[(size_t) i].pan;
            placed.lanes[(size_t) i].assist = work.lanes[(size_t) i].assist;
        }
        auto levelled = placed;
        for (int i = 0; i < (int) std::min (levelled.lanes.size(), work.lanes.size()); ++i)
            levelled.lanes[(size_t) i].level = work.lanes[(size_t) i].level;

        const PatternModel* steps[] = { &p1, &dressed, &placed, &levelled };
        for (int k = 0; k < 4; ++k)
        {
            result.steps[(size_t) k] = captureMix (*steps[k], m0);
            // Shifted by one because slot 0 already holds the waves of the incoming mix.
            result.waves[(size_t) k + 1] = makeWaves (s, *steps[k], m0.masterGain, 0.0f);
        }
        result.steps[4] = captureMix (work, master);
        // The finished mix reuses the levelled waves; only the push and the ceiling differ.
        result.waves[5] = result.waves[4];
        result.waves[5].pushDb = s.finishPush;
        result.waves[5].ceiling = s.finishCeilingGain;

        result.ok = true;
        result.session = session;
        result.text = caption (moved, result.master.after.integrated);
        state.report (1.0f);
        return true;
    }

    const Request& request;
    RunState state;
    std::shared_ptr<Session> session;
    Result result;
    MasterSettings m0, master;
    // p0 is the incoming pattern without solo, p1 has earlier automatic pans removed, p2 adds the
    // new pans, and work is the one being edited.
    PatternModel p0, p1, p2, work;
    std::optional<Finish> finished;
    std::array<double, maxLanes> offsets {};
    // A lane's target is this plus its entry in offsets, so both must stay in step with any level
    // change common to all lanes.
    double ref = 0.0;
};
} // namespace

// Style 4 has the quietest target at -14, and a style outside 0 to 7 gets -11.
float targetLufsFor (int style) noexcept
{
    static constexpr float targets[] = { -10.5f, -11.0f, -12.0f, -9.5f, -14.0f, -12.5f, -9.5f, -10.0f };
    return style >= 0 && style < 8 ? targets[style] : -11.0f;
}

// Builds a fresh job for each call, so no state carries over. The request is only referenced and
// must stay valid until this returns.
Result run (const Request& request)
{
    return Job (request).go();
}
} // namespace dusker::automix
