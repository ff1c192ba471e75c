/*
 * Finds the master gain, and if that runs out the limiter drive, that brings a mix up to its
 * loudness target without breaking the true-peak and strain limits. solveFinish runs Judge::search
 * over the gain and perhaps again over the drive. Each trial value goes to judge, which renders
 * the candidate and settles its limiter ceiling, and margin turns the verdict into the dB still to
 * go, which steers the next step. The Judge remembers its verdicts, so both searches share them.
 */
#include "mix/automix/FinishStage.h"
#include "mix/automix/SolverRenders.h"
#include "core/ModuleSlots.h"
#include <cmath>
#include <map>

namespace dusker::automix
{
namespace
{
// Marks an end of the search bracket that has not been found yet; tests compare against half of
// it.
constexpr double unset = 1e9;

struct Found
{
    float value = 0.0f;
    Verdict verdict;
};

// Holds references to the caller's mix, settings and callbacks, so it must not outlive the
// solveFinish call that makes it.
class Judge
{
public:
    Judge (const Session& s, const juce::AudioBuffer<float>& m, const MasterSettings& ms, const SoundModules& mm,
           const LaneDress& md, const std::function<bool()>& c, const std::function<void (float)>& p, float from,
           float to, float t)
        : session (s), mix (m), master (ms), modules (mm), dress (md), cancel (c), progress (p), progressFrom (from),
          progressTo (to), target (t), limiter (limiterActive (ms, mm))
    {
    }

    bool cancelled() const { return cancel && cancel(); }

    // Renders and measures one pair of gain and drive. With the limiter active it first looks for
    // a ceiling that keeps the true peak under the limit, then renders once more without the
    // limiter to see how hard the limiter has to work.
    Verdict judge (float gain, float amount)
    {
        // Rounded to 0.001 dB of gain and 0.00001 of drive, so that values differing by float
        // noise share one verdict and cost no second render.
        const auto key = std::make_pair (std::lround (gain * 1000.0), std::lround (amount * 100000.0));
        if (const auto hit = memo.find (key); hit != memo.end())
            return hit->second;
        ++judgements;
        // Counts twelve judgements as the whole way: the third reports a quarter, and from the
        // twelfth on it stays at progressTo.
        if (progress)
            progress (progressFrom + std::min ((float) judgements / 12.0f, 1.0f) * (progressTo - progressFrom));

        auto candidate = master;
        candidate.masterGain = gain;
        auto mods = modules;
        mods.limitDrive = amount;
        Verdict v;
        const double fs = session.sampleRate;
        if (! limiter)
        {
            v.loudness = measureLoudness (renderFinishCandidate (session, mix, candidate, mods, dress), fs, -1);
            v.ceiling = modules.limitCeiling;
        }
        else
        {
            const float a = std::clamp (amount, 0.0f, 1.0f);
            const float push = 18.0f * a + gain;
            const double aim = truePeakLimit - 0.05; // a little under the limit
            double t = -1.4;
            // A harder push is taken to need a ceiling at least as low, so the lowest ceiling
            // found for any equal or smaller push is the starting point.
            for (const auto& [p, c] : ceilings)
                if (p <= push + 0.001f)
                    t = std::min (t, c);
            const double n = 20.0 * std::log10 (0.98);
            double previousPeak = 0.0, previousT = 0.0;
            float position = 1.0f;
            // The first round runs even when cancelled, so that the loudness and position are
            // filled in.
            for (int round = 0; round < 6 && (round == 0 || ! cancelled()); ++round)
            {
                // Turns dB into a knob position where 1 stands for 0.98, about -0.18 dB, and 0
                // lies 12 dB lower: -1.4 dB gives about 0.898.
                position = (float) std::clamp ((t - n) / 12.0 + 1.0, 0.0, 1.0);
                mods.limitCeiling = position;
                v.loudness = measureLoudness (renderFinishCandidate (session, mix, candidate, mods, dress), fs, -1);
                const double e = v.loudness.truePeak - aim;
                if (e <= 0.0 || t <= -2.999)
                    break;
                // s is how many dB the true peak falls per dB of ceiling, taken from the last two
                // rounds and as 1 at first. With an aim of -1.05 and a peak of -0.75 at -1.4 dB,
                // the ceiling drops by 0.33 to -1.73; if the peak then falls by just 0.165, s is
                // 0.5 and the next step is doubled for the same excess.
                const double s = round == 0 || std::abs (t - previousT) <= 0.001
                                     ? 1.0
                                     : std::clamp ((v.loudness.truePeak - previousPeak) / (t - previousT), 0.1, 1.0);
                previousPeak = v.loudness.truePeak;
                previousT = t;
                t = std::max (t - (e + 0.03) / s, -3.0);
            }
            // Taken from position and not from t, which may already have moved on from the last
            // render measured.
            v.ceiling = position;
            const double ceilingDb = amplitudeDb (ceilingGain (position));
            ceilings.emplace_back (push, ceilingDb);

            auto open = candidate;
            open.limiterOn = false;
            const auto unlimited = renderFinishCandidate (session, mix, open, mods, dress);
            v.driveDb = 18.0f * a;
            // The drive is taken off the threshold instead of being added to the render: a ceiling
            // of -1.4 dB and 4.5 dB of drive count peaks above -5.9 dB.
            const auto excess = peakWindowStats (unlimited, fs, (float) ceilingDb - v.driveDb);
            v.p95Excess = excess.p95Excess;
            v.maxExcess = excess.maxExcess;
            v.preLimiterPeak = (float) amplitudeDb (samplePeakOf (unlimited, -1));
        }
        v.tooLoud = v.loudness.shortTermMax > target + 0.05;
        v.truePeakOver = v.loudness.truePeak > truePeakLimit;
        v.strained = limiter && (v.p95Excess > 2.0f || v.maxExcess > 4.0f);
        v.ok = ! v.tooLoud && ! v.truePeakOver && ! v.strained;
        memo.emplace (key, v);
        return v;
    }

    // How much further the candidate could be pushed, in dB.
    float margin (const Verdict& v) const
    {
        double m = target + 0.05 - v.loudness.shortTermMax;
        const double cg = ceilingGain (v.ceiling);
        // With a working limiter judge lowers the ceiling to hold the true peak, so that peak
        // bounds the push only when the limiter is off or the ceiling has reached its floor near
        // -3 dB.
        if (! limiter || cg <= 1e-10 || amplitudeDb (cg) <= -2.99)
            m = std::min (m, truePeakLimit - v.loudness.truePeak);
        if (! limiter)
            return (float) m;
        if (v.maxExcess > 0.01f)
            return (float) std::min ({ m, 4.0 - v.maxExcess, 2.0 - v.p95Excess });
        // The limiter is not biting yet, so the room runs until peaks stand 2 dB over the ceiling:
        // a driven peak of -6 dB under a -1.4 dB ceiling leaves 6.6 dB.
        const double y = v.driveDb + v.preLimiterPeak - (cg <= 1e-10 ? -200.0 : amplitudeDb (cg));
        return (float) std::min (m, 2.0 - y);
    }

    // The largest value in [lo, hi] judged ok, to a resolution of q.
    template <typename Fn> Found search (float lo, float hi, float start, float q, float scale, Fn judgeAt)
    {
        double x = std::clamp (start, lo, hi);
        Verdict v = judgeAt ((float) x);
        double m = margin (v);
        double slope = -1.0 / scale;
        double okAt = v.ok ? x : -unset, failAt = v.ok ? unset : x;
        auto okSet = [&] { return okAt > -unset * 0.5; };
        auto failSet = [&] { return failAt < unset * 0.5; };
        for (int step = 0; step < 10; ++step)
        {
            if (cancelled() || (okSet() && okAt >= hi - 1e-4))
                break;
            const double left = okSet() ? okAt : lo, right = failSet() ? failAt : hi;
            if (okSet() && ((v.ok && m < 0.25) || (failSet() && failAt - okAt < 1.5 * q) || right - left < 0.5 * q))
                break;
            // Follows the slope to where the margin would be zero: at 0 dB of gain with 1.5 dB to
            // spare the next try is 1.5. A step beyond hi tries hi itself while nothing has
            // failed; one outside the bracket halves it instead.
            double next = x - m / slope;
            if (! failSet() && next >= hi)
                next = hi;
            else if (next <= left || next >= right)
                next = (left + right) / 2.0;
            if (std::abs (next - x) < q)
                next = m < 0.0 ? x - q : x + q;
            next = std::clamp (next, (double) lo, (double) hi);
            // The clamp to the range can undo the step; going on would judge the same value again.
            if (std::abs (next - x) < 0.25 * q)
                break;
            const Verdict nv = judgeAt ((float) next);
            const double nm = margin (nv);
            // Kept between a quarter and twice the expected slope, and so negative: one odd
            // measurement can neither turn the search round nor send it far off.
            slope = std::clamp ((nm - m) / (next - x), -2.0 / scale, -0.25 / scale);
            if (nv.ok)
                okAt = std::max (okAt, next);
            else
                failAt = std::min (failAt, next);
            x = next;
            v = nv;
            m = nm;
        }
        if (! okSet())
        {
            // Nothing passed so far, so walk down from the lowest failure in steps of 1 dB until
            // something does or lo is passed.
            for (double s = failSet() ? failAt : x;;)
            {
                s -= scale;
                if (s < lo - 1e-4 || cancelled())
                    break;
                const double at = std::max (s, (double) lo);
                if (judgeAt ((float) at).ok)
                {
                    okAt = at;
                    break;
                }
            }
            if (! okSet())
                okAt = lo;
        }
        Found found;
        // Rounded down to the grid, towards the side that passed: 1.57 becomes 1.5. The 0.001
        // keeps a value already on the grid from slipping one step lower.
        found.value = (float) std::max ((double) lo, std::floor (okAt / q + 0.001) * q);
        found.verdict = judgeAt (found.value);
        // The rounded value may not have been judged before and can still fail, so it steps down
        // until it passes or reaches lo.
        while (! found.verdict.ok && found.value > lo + 0.5f * q && ! cancelled())
        {
            found.value = std::max (found.value - q, lo);
            found.verdict = judgeAt (found.value);
        }
        return found;
    }

    const Session& session;
    const juce::AudioBuffer<float>& mix;
    const MasterSettings& master;
    const SoundModules& modules;
    const LaneDress& dress;
    const std::function<bool()>& cancel;
    const std::function<void (float)>& progress;
    const float progressFrom, progressTo, target;
    const bool limiter;

private:
    std::map<std::pair<long, long>, Verdict> memo;
    int judgements = 0;
    std::vector<std::pair<double, double>> ceilings; // (push dB, ceiling dB)
};
} // namespace

bool limiterActive (const MasterSettings& master, const SoundModules& masterModules) noexcept
{
    // The switch and mix count only if the limit module also sits in one of the slots.
    const auto seats = moduleSlots (masterModules);
    const bool seated = std::find (seats.begin(), seats.end(), (std::uint8_t) module::limit) != seats.end();
    return seated && master.limiterOn && master.limiterMix > 0.0f;
}

// After a cancel the returned Finish rests on whatever was judged so far, so callers should test
// cancel before using it, as dress does.
Finish solveFinish (const Session& session, const juce::AudioBuffer<float>& mix, const MasterSettings& master,
                    const SoundModules& masterModules, const LaneDress& masterDress,
                    const std::function<bool()>& cancel, const std::function<void (float)>& progress,
                    float progressFrom, float progressTo, const Finish* previous, float target)
{
    const float t = std::min (target, session.targetLufs);
    Judge judge (session, mix, master, masterModules, masterDress, cancel, progress, progressFrom, progressTo, t);
    const float baseAmount = masterModules.limitDrive;

    auto first = judge.search (-24.0f, 6.0f, previous != nullptr ? previous->gain : master.masterGain, 0.1f, 1.0f,
                               [&] (float g) { return judge.judge (g, baseAmount); });
    Found chosen = first;
    float amount = baseAmount;
    const float firstMargin = judge.margin (first.verdict);
    // Drive is raised only when the gain stands at the top of its range, 6 dB less a little
    // rounding, and more than 0.12 dB of room is left.
    if (judge.limiter && first.verdict.ok && first.value >= 5.95f && firstMargin > 0.12f && ! judge.cancelled())
    {
        // Without a higher earlier drive to start from, the leftover margin is converted at 18 dB
        // per full knob: 1.8 dB adds 0.1.
        const float start = previous != nullptr && previous->amount > baseAmount
                                ? previous->amount
                                : baseAmount + std::max (0.0f, firstMargin) / 18.0f;
        // The drive never goes below its present setting and is resolved to 1/180, a tenth of a
        // dB. The gain stays at the first result.
        auto second = judge.search (baseAmount, 1.0f, start, 1.0f / 180.0f, 1.0f / 18.0f,
                                    [&] (float a) { return judge.judge (first.value, a); });
        // More drive is kept only if it passes and makes the mix more than 0.05 louder; otherwise
        // the first result stands.
        if (second.verdict.ok && second.verdict.loudness.shortTermMax > first.verdict.loudness.shortTermMax + 0.05)
        {
            chosen = second;
            amount = std::max (0.0f, second.value);
        }
    }
    if (progress)
        progress (progressTo);

    Finish f;
    f.gain = first.value;
    f.amount = amount;
    f.ceiling = chosen.verdict.ceiling;
    auto& r = f.report;
    r.applied = true;
    r.gainBefore = master.masterGain;
    r.gainAfter = f.gain;
    r.ceilingBefore = masterModules.limitCeiling;
    r.ceilingAfter = f.ceiling;
    r.amountBefore = baseAmount;
    r.amountAfter = f.amount;
    r.after = chosen.verdict.loudness;
    r.target = t;
    r.p95Excess = chosen.verdict.p95Excess;
    r.maxExcess = chosen.verdict.maxExcess;
    // Up to 0.3 below the target still counts as reached.
    r.reached = chosen.verdict.loudness.shortTermMax >= t - 0.3;
    if (! r.reached)
    {
        // Names the one limit that stopped the search, that with less than 0.3 dB left. True-peak
        // room of 0.05 against strain room of 1.2 reports the true peak; if neither is short, the
        // knob range was the bound. Without a limiter the huge b rules strain out.
        const double b = judge.limiter ? std::min (4.0 - chosen.verdict.maxExcess, 2.0 - chosen.verdict.p95Excess) : 1e9;
        const double c = truePeakLimit - chosen.verdict.loudness.truePeak;
        if (c < 0.3 && c <= b)
            r.heldByTruePeak = true;
        else if (b < 0.3)
            r.heldByStrain = true;
        else
            r.heldByRange = true;
    }
    return f;
}
} // namespace dusker::automix
