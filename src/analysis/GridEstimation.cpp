#include "analysis/GridEstimation.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace dusker::analysis
{
namespace
{
long long roundAway (double v) { return (long long) std::round (v); }

int wrapIndex (long long s, long long n) { return (int) (((s % n) + n) % n); }

bool forcedTempo (const AnalyzeOptions& o) { return o.bpm > 0.0; }
bool forcedOrigin (const AnalyzeOptions& o) { return o.gridOffset > -1e8; }

// Share of the hits' velocity that lies in the middle of the steps (0.3 to 0.7 of a step).
double midStepShare (const std::vector<DetectedHit>& all, double phase, double period, double velocitySum)
{
    if (velocitySum <= 0.0)
        return 0.0;
    double mid = 0.0;
    for (const auto& h : all)
    {
        const double y = (h.time - phase) / period;
        if (std::abs (y - std::round (y)) >= 0.3)
            mid += h.velocity;
    }
    return mid / velocitySum;
}

// The low-band hits that sound like kicks and strike at least half as hard as the hardest. A
// kick's rise lies lower than that of a snare or a hat that also sounds in the low band, so a
// kick holds at least half the largest share below the mid band, or 0.4 of its rise: a kick
// struck over the ring of another rises almost all there and must not unmake the others. A kick
// struck with a crash or a snare spreads its rise over the bands, but what rises below the mid
// band is still a kick's: a hit whose rise there matches the kicks' is one too. Strength is that
// low rise as the detector measured it, which cymbals and snares struck with the kick leave as
// it is; the onset model's velocities come unsure at the very start of a file, so the model's
// kicks that no detector hit measured count, by their class and velocity, only when no kick
// was measured.
std::vector<DetectedHit> strongKicks (const std::vector<DetectedHit>& low)
{
    const auto lowRise = [] (const DetectedHit& h) { return h.riseEnergy * h.bandShare[0]; };
    const auto strength = [&] (const DetectedHit& h) { return isMeasured (h) ? lowRise (h) : h.velocity; };
    // A near-silent rumble rises all below the mid band; its share must not make the real kicks,
    // struck with a hat, look unlike kicks.
    float loudestRise = 0.0f;
    for (const auto& h : low)
        if (isMeasured (h))
            loudestRise = std::max (loudestRise, h.riseEnergy);
    float largestShare = 0.0f;
    for (const auto& h : low)
        if (isMeasured (h) && h.riseEnergy >= 0.02f * loudestRise)
            largestShare = std::max (largestShare, h.bandShare[0]);
    const auto lowShare = [largestShare] (const DetectedHit& h) { return h.bandShare[0] >= std::max (0.1f, std::min (0.4f, 0.5f * largestShare)); };
    float kicksLowRise = 0.0f;
    for (const auto& h : low)
        if (isMeasured (h) && lowShare (h))
            kicksLowRise = std::max (kicksLowRise, lowRise (h));
    const auto kickLike = [&] (const DetectedHit& h) {
        return ! isMeasured (h) || lowShare (h) || (h.bandShare[0] >= 0.1f && lowRise (h) >= 0.5f * kicksLowRise);
    };
    const bool anyMeasured = std::any_of (low.begin(), low.end(), [&] (const DetectedHit& h) { return isMeasured (h) && kickLike (h); });
    float loudest = 0.0f;
    for (const auto& h : low)
        if (kickLike (h) && isMeasured (h) == anyMeasured)
            loudest = std::max (loudest, strength (h));
    std::vector<DetectedHit> out;
    for (const auto& h : low)
        if (kickLike (h) && isMeasured (h) == anyMeasured && loudest > 0.0f && strength (h) >= 0.5f * loudest)
            out.push_back (h);
    return out;
}

// The grid step nearest the first strong kick that lies near one (a kick's low band may rise a
// little late), when it comes within a beat of the loop's first hit: a loop opens its bar there,
// whatever pickup comes before it. False otherwise, and then the kick and snare pattern decides.
bool firstStrongLowStep (const DetectedHits& hits, double phase, double period, long long& step)
{
    if (hits.all.empty())
        return false;
    for (const auto& h : strongKicks (hits.low))
    {
        const double y = (h.time - phase) / period;
        if (std::abs (y - std::round (y)) <= 0.4)
        {
            if (h.time - hits.all.front().time > 4.25 * period)
                return false;
            step = roundAway (y);
            return true;
        }
    }
    return false;
}

// The grid step nearest the loop's first strong hit, one at least half as strong as the middle
// one of all, that lies near a step. False when none does.
bool firstStrongStep (const std::vector<DetectedHit>& all, double phase, double period, long long& step)
{
    std::vector<float> velocities;
    for (const auto& h : all)
        velocities.push_back (h.velocity);
    const float strong = 0.5f * percentile (velocities, 0.5);
    for (const auto& h : all)
    {
        const double y = (h.time - phase) / period;
        if (h.velocity >= strong && std::abs (y - std::round (y)) <= 0.4)
        {
            step = roundAway (y);
            return true;
        }
    }
    return false;
}

// Without a strong kick near the start, the loop's first strong hit opens its bar unless the
// kick and snare pattern clearly puts the bar's start elsewhere: its score there is under half
// of the best. The step within the bar, counted from the phase.
int openingRotation (const DetectedHits& hits, const TempoCandidate& c, bool openingFound, long long opening)
{
    if (! openingFound)
        return c.rotation;
    double low[16] = {}, mid[16] = {};
    stepHistogram (c.phase, c.period, hits.low, low);
    stepHistogram (c.phase, c.period, hits.mid, mid);
    const int r0 = wrapIndex (opening, 16);
    const double best = rotationScore (low, mid, c.rotation), atOpening = rotationScore (low, mid, r0);
    return best > 0.0 && atOpening < 0.5 * best ? c.rotation : r0;
}

// How much the kick and snare pattern on this grid looks like a bar of four beats, 0 to 1.
double barPattern (const DetectedHits& hits, double phase, double period)
{
    double low[16] = {}, mid[16] = {};
    stepHistogram (phase, period, hits.low, low);
    stepHistogram (phase, period, hits.mid, mid);
    double total = 1e-9;
    for (int i = 0; i < 16; ++i)
        total += low[i] + mid[i];
    double score = 0.0;
    downbeatRotation (low, mid, score);
    return juce::jlimit (0.0, 1.0, score / (4.5 * total));
}

// The coverage term favours slow grids: hits on every other 16th fill every step of half the
// tempo, and swung off-beats fall between its steps where coverage cannot see them. So half the
// tempo can outscore the true one. Its double-tempo rival takes the winner's place when the
// winner's steps hold a fair share of the hits in their middles, or when the rival's kicks and
// snares look clearly more like a bar of four beats.
bool promoteDoubleTempo (std::vector<TempoCandidate>& sorted, const DetectedHits& hits, double velocitySum)
{
    const auto& winner = sorted.front();
    const bool coarse = midStepShare (hits.all, winner.phase, winner.period, velocitySum) >= 0.15;
    const double winnerPattern = barPattern (hits, winner.phase, winner.period);
    for (size_t i = 1; i < sorted.size(); ++i)
    {
        const auto& rival = sorted[i];
        if (std::abs (rival.bpm / winner.bpm - 2.0) > 0.06 || rival.combScore < 0.35
            || midStepShare (hits.all, rival.phase, rival.period, velocitySum) >= 0.15)
            continue;
        const double rivalPattern = barPattern (hits, rival.phase, rival.period);
        if (coarse || (rivalPattern >= 1.6 * winnerPattern && rivalPattern >= winnerPattern + 0.1))
        {
            std::rotate (sorted.begin(), sorted.begin() + (long) i, sorted.begin() + (long) i + 1);
            return true;
        }
        return false;
    }
    return false;
}

bool octaveApart (double bpm, double other)
{
    const double ratio = other / bpm;
    return std::abs (ratio - 2.0) <= 0.06 || std::abs (ratio - 0.5) <= 0.015;
}

// How much more of the hits that sound without a strong kick lie on the backbeat (steps 4 and 12
// from the bar's first strong kick) than on steps 0 and 8, as a share of them; of the low band
// only hits with next to nothing below the mid band count. Steady hats add to both alike; the
// snares of a read at half the tempo fall between these steps, at double the tempo on step 8.
double backbeat (const DetectedHits& hits, const TempoCandidate& c)
{
    long long start = c.rotation;
    firstStrongLowStep (hits, c.phase, c.period, start);
    const auto kicks = strongKicks (hits.low);
    std::vector<DetectedHit> snares;
    // A kick's click leads its low band's rise, by up to 40 ms in a room.
    const auto add = [&] (const DetectedHit& h) {
        const auto ofKick = [&] (const DetectedHit& k) { return h.time > k.time - 0.04 && h.time < k.time + 0.025; };
        if (std::none_of (kicks.begin(), kicks.end(), ofKick))
            snares.push_back (h);
    };
    for (const auto& h : hits.mid)
        add (h);
    for (const auto& h : hits.low)
        if (isMeasured (h) && h.bandShare[0] < 0.1f)
            add (h);
    // A hit where the file starts rises from the cut, not from what rang before it, and so reads
    // far too strong: it counts at most half again as strong as the middle one of the others.
    std::vector<float> later;
    for (const auto& h : snares)
        if (h.time >= 0.01)
            later.push_back (h.velocity);
    if (! later.empty())
        for (auto& h : snares)
            if (h.time < 0.01)
                h.velocity = std::min (h.velocity, 1.5f * percentile (later, 0.5));
    // A flam's grace note leads its stroke by up to 30 ms and the detector may take its rise for
    // the stroke's, so a hit that early still counts on the step it leads.
    const double origin = c.phase + (double) start * c.period;
    const double early = std::min (0.45, std::max (0.2, 0.035 / c.period));
    double mid[16] = {};
    for (const auto& h : snares)
    {
        const double y = (h.time - origin) / c.period;
        const auto s = roundAway (y);
        if (y - (double) s <= 0.2 && (double) s - y <= early)
            mid[wrapIndex (s, 16)] += h.velocity;
    }
    double total = 1e-9;
    for (auto v : mid)
        total += v;
    return (mid[4] + mid[12] - mid[0] - mid[8]) / total;
}

// A cut loop holds whole bars at its tempo, and at double or half the tempo too unless the count
// is odd. When only one of the two fits the length it is the tempo. When both fit, the one with
// a clear backbeat takes the winner's place when the winner's is clearly weaker, and the octave
// stays in doubt unless one of the two has a clear backbeat that clearly beats the other's.
bool settleOctave (std::vector<TempoCandidate>& sorted, const DetectedHits& hits, double totalSeconds, bool& doubt)
{
    doubt = false;
    const auto& winner = sorted.front();
    for (size_t i = 1; i < sorted.size(); ++i)
    {
        const auto& rival = sorted[i];
        if (! octaveApart (winner.bpm, rival.bpm))
            continue;
        if (rival.combScore < 0.35)
            return false;
        const bool winnerFits = cutLoopBars (hits.all, winner.period, totalSeconds) > 0;
        const bool rivalFits = cutLoopBars (hits.all, rival.period, totalSeconds) > 0;
        if (! winnerFits && ! rivalFits)
            return false;
        bool rivalWins = rivalFits && ! winnerFits;
        if (winnerFits && rivalFits)
        {
            const double w = backbeat (hits, winner);
            const double r = backbeat (hits, rival);
            rivalWins = r >= 0.25 && r >= w + 0.1;
            doubt = ! rivalWins && ! (w >= 0.25 && w >= r + 0.1);
        }
        if (rivalWins)
            std::rotate (sorted.begin(), sorted.begin() + (long) i, sorted.begin() + (long) i + 1);
        return true;
    }
    return false;
}
} // namespace

int cutLoopBars (const std::vector<DetectedHit>& all, double period, double totalSeconds)
{
    const double lengthBars = totalSeconds / (16.0 * period);
    const auto bars = roundAway (lengthBars);
    if (bars < 1 || bars > 16 || std::abs (lengthBars - (double) bars) > 0.05 || all.empty())
        return 0;
    double phase = 0.0, own = 0.0, exact = 0.0;
    scorePeriod (all, period, phase, own);
    scorePeriod (all, totalSeconds / (16.0 * (double) bars), phase, exact);
    return exact >= 0.9 * own ? (int) bars : 0;
}

double tempoPrior (double bpm)
{
    const double octaves = std::log2 (bpm / 105.0) / 0.45;
    return std::exp (-0.5 * octaves * octaves);
}

std::vector<double> periodCandidates (const std::vector<DetectedHit>& all, double& tempoClarity)
{
    tempoClarity = 0.0;
    std::vector<double> histogram (3000, 0.0);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
        {
            const double delta = all[j].time - all[i].time;
            if (delta > 3.0)
                break;
            const double w = std::min ((double) all[i].velocity, 3.0) * std::min ((double) all[j].velocity, 3.0);
            const int m = (int) (delta / 0.001);
            for (int k = std::max (m - 24, 0); k <= std::min (m + 24, 2999); ++k)
            {
                const double d = delta - 0.001 * k;
                histogram[(size_t) k] += w * std::exp (-d * d / 0.000128);
            }
        }

    std::vector<double> steps, strength;
    for (double d = 15.0 / 190.0; d <= 15.0 / 55.0; d += 0.0005)
    {
        double s = 0.0;
        for (int k = 1; k <= 12; ++k)
        {
            const auto bin = (long long) (k * d / 0.001);
            if (bin < 3000)
                s += histogram[(size_t) bin] / k;
        }
        steps.push_back (d);
        strength.push_back (s);
    }
    if (strength.empty())
        return {};

    double sum = 0.0, best = 0.0;
    for (auto s : strength)
    {
        sum += s;
        best = std::max (best, s);
    }
    const double mean = sum / (double) strength.size();
    tempoClarity = mean > 1e-12 ? best / mean : 0.0;

    std::vector<size_t> peaks;
    for (size_t i = 1; i + 1 < strength.size(); ++i)
        if (strength[i] >= strength[i - 1] && strength[i] > strength[i + 1])
            peaks.push_back (i);
    std::sort (peaks.begin(), peaks.end(), [&] (size_t a, size_t b) {
        if (strength[a] != strength[b])
            return strength[a] > strength[b];
        return steps[a] > steps[b];
    });

    std::vector<double> taken;
    for (auto p : peaks)
    {
        if (taken.size() >= 6)
            break;
        const double d = steps[p];
        const bool near = std::any_of (taken.begin(), taken.end(),
                                       [d] (double t) { return std::abs (t / d - 1.0) < 0.01; });
        if (! near)
            taken.push_back (d);
    }
    return taken;
}

void addTempoCandidate (std::vector<TempoCandidate>& list, double period)
{
    if (! (period >= shortestStep && period <= longestStep))
        return;
    for (const auto& c : list)
        if (std::abs (c.period / period - 1.0) < 0.01)
            return;
    TempoCandidate c;
    c.period = period;
    c.bpm = 15.0 / period;
    list.push_back (c);
}

void scorePeriod (const std::vector<DetectedHit>& all, double period, double& phase, double& score)
{
    const int n = std::max (8, (int) roundAway (period / 0.001));
    const double w = period / n;
    const int r = (int) std::ceil (0.03 / w);
    std::vector<double> bins ((size_t) n, 0.0);
    for (const auto& h : all)
    {
        double e = std::fmod (h.time, period);
        if (e < 0.0)
            e += period;
        const int c = (int) (e / w);
        for (int f = c - r; f <= c + r; ++f)
        {
            const double d = e - f * w;
            bins[(size_t) (((f % n) + n) % n)] += h.velocity * std::exp (-d * d / 0.0001);
        }
    }
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (bins[(size_t) i] > bins[(size_t) best])
            best = i;
    phase = best * w;
    score = bins[(size_t) best];
}

void stepHistogram (double phase, double period, const std::vector<DetectedHit>& band, double bins[16])
{
    for (const auto& h : band)
    {
        const double y = (h.time - phase) / period;
        const auto s = roundAway (y);
        if (std::abs (y - (double) s) <= 0.2)
            bins[wrapIndex (s, 16)] += h.velocity;
    }
}

double rotationScore (const double low[16], const double mid[16], int r)
{
    return 3.0 * low[r] + 1.5 * low[(r + 8) % 16] + 2.0 * mid[(r + 4) % 16] + 2.0 * mid[(r + 12) % 16] - mid[r];
}

int downbeatRotation (const double low[16], const double mid[16], double& score)
{
    int best = 0;
    double bestScore = -1e18;
    for (int r = 0; r < 16; ++r)
    {
        double s = rotationScore (low, mid, r);
        if (r == 0)
            s *= 1.2;
        if (s > bestScore)
        {
            bestScore = s;
            best = r;
        }
    }
    score = bestScore;
    return best;
}

GridFit estimateGrid (const DetectedHits& hits, double loopSeconds, double totalSeconds,
                      const AnalyzeOptions& options)
{
    GridFit fit;
    const auto& all = hits.all;
    if (all.size() < 8)
        return fit;

    std::vector<TempoCandidate> candidates;
    double clarity = 0.0;
    if (forcedTempo (options))
    {
        TempoCandidate c;
        c.period = 15.0 / options.bpm;
        c.bpm = options.bpm;
        candidates.push_back (c);
    }
    else
    {
        for (auto d : periodCandidates (all, clarity))
            addTempoCandidate (candidates, d);
        for (int k : { 1, 2, 3, 4, 6, 8, 16 })
            for (double length : { loopSeconds, totalSeconds })
            {
                const double g = 240.0 * k / length;
                if (g >= 55.0 && g <= 190.0)
                    addTempoCandidate (candidates, length / (16.0 * k));
            }
        if (options.tempoHint > 0.0)
            addTempoCandidate (candidates, 15.0 / options.tempoHint);
    }
    if (candidates.empty())
        return fit;

    double velocitySum = 0.0;
    for (const auto& h : all)
        velocitySum += h.velocity;

    for (auto& c : candidates)
    {
        double bestPeriod = c.period, bestPhase = 0.0, bestScore = -1.0;
        const auto tryScale = [&] (double s) {
            const double d = (1.0 + s) * c.period;
            double phase = 0.0, score = 0.0;
            scorePeriod (all, d, phase, score);
            if (score > bestScore)
            {
                bestScore = score;
                bestPeriod = d;
                bestPhase = phase;
            }
        };
        if (forcedTempo (options))
            tryScale (0.0);
        else
            for (double s = -0.04; s <= 0.04 + 1e-9; s += 0.0025)
                tryScale (s);

        if (forcedOrigin (options))
            bestPhase = options.gridOffset;
        c.period = bestPeriod;
        c.phase = bestPhase;
        c.bpm = 15.0 / bestPeriod;
        c.combScore = velocitySum > 0.0 ? bestScore / velocitySum : 0.0;

        double low[16] = {}, mid[16] = {};
        stepHistogram (c.phase, c.period, hits.low, low);
        stepHistogram (c.phase, c.period, hits.mid, mid);
        double total = 1e-9;
        for (int i = 0; i < 16; ++i)
            total += low[i] + mid[i];
        double rotationScore = 0.0;
        c.rotation = forcedOrigin (options) ? 0 : downbeatRotation (low, mid, rotationScore);
        const double pattern = juce::jlimit (0.0, 1.0, rotationScore / (4.5 * total));

        const int bars = juce::jlimit (1, 16, (int) std::ceil (std::max (loopSeconds - c.phase, 0.1) / (16.0 * c.period) - 0.06));
        const long long slots = 16LL * bars;
        std::set<int> marked;
        for (const auto& h : all)
        {
            const double y = (h.time - c.phase) / c.period;
            const auto s = roundAway (y);
            if (std::abs (y - (double) s) <= 0.15)
                marked.insert (wrapIndex (s, slots));
        }
        const double coverage = (double) marked.size() / (double) slots;

        c.score = 0.1f * tempoPrior (c.bpm) + 0.35f * pattern + c.combScore + 0.3f * coverage;
        if (options.tempoHint > 0.0 && std::abs (c.bpm / options.tempoHint - 1.0) < 0.03)
            c.score += 0.5;
    }

    std::stable_sort (candidates.begin(), candidates.end(),
                      [] (const TempoCandidate& a, const TempoCandidate& b) { return a.score > b.score; });
    bool settled = false, octaveDoubt = false;
    if (! forcedTempo (options))
    {
        settled = settleOctave (candidates, hits, totalSeconds, octaveDoubt);
        if (! settled)
            settled = promoteDoubleTempo (candidates, hits, velocitySum);
    }
    const auto& winner = candidates.front();
    if (winner.combScore < 0.35 && ! forcedTempo (options))
        return fit;

    for (size_t i = 1; i < candidates.size(); ++i)
    {
        if (octaveApart (winner.bpm, candidates[i].bpm))
        {
            fit.alternateBpm = candidates[i].bpm;
            fit.ambiguous = octaveDoubt || (! settled && candidates[i].score > 0.97 * winner.score);
            break;
        }
    }

    double q = winner.period;
    double origin = winner.phase + winner.rotation * q;
    if (! forcedOrigin (options))
    {
        long long opening = 0, kick = 0;
        const bool openingFound = firstStrongStep (all, winner.phase, q, opening);
        const bool kickFound = firstStrongLowStep (hits, winner.phase, q, kick);
        const long long start = kickFound ? kick : openingRotation (hits, winner, openingFound, opening);
        origin = winner.phase + (double) start * q;
        // A bar opened elsewhere than on the loop's first strong hit is the program's guess.
        fit.downbeatMoved = openingFound && wrapIndex (start - opening, 16) != 0;
    }
    const double earliest = all.front().time - 0.6 * q;
    while (origin - 16.0 * q > earliest)
        origin -= 16.0 * q;

    if (! forcedTempo (options) && ! forcedOrigin (options))
    {
        double W = 0, A = 0, B = 0, C = 0, E = 0;
        int used = 0;
        for (const auto& h : all)
        {
            const auto n = roundAway ((h.time - origin) / q);
            if (n % 2 != 0 || std::abs (h.time - (origin + (double) n * q)) > 0.015)
                continue;
            const double w = h.velocity, nn = (double) n;
            W += w;
            A += w * nn;
            B += w * nn * nn;
            C += w * h.time;
            E += w * nn * h.time;
            ++used;
        }
        const double det = B * W - A * A;
        if (used >= 4 && std::abs (det) > 1e-9)
        {
            const double q2 = (W * E - A * C) / det;
            const double o2 = (C - A * q2) / W;
            if (std::abs (q2 / q - 1.0) < 0.06)
            {
                q = q2;
                origin = o2;
            }
        }
    }

    fit.found = true;
    fit.tempoClarity = clarity;
    fit.secondsPerStep = q;
    fit.gridOffset = origin;
    fit.bpm = 15.0 / q;
    fit.bars = juce::jlimit (1, 16, (int) std::ceil (std::max (all.back().time - origin, 0.1) / (16.0 * q) - 0.05));

    double weighted = 0.0, weights = 0.0;
    for (const auto& h : all)
    {
        double d = std::fmod (h.time - origin, q);
        if (d < 0.0)
            d += q;
        if (d > q / 2.0)
            d -= q;
        weighted += h.velocity * std::exp (-d * d / 0.0001);
        weights += h.velocity;
    }
    fit.fit = weights > 0.0 ? weighted / weights : 0.0;
    return fit;
}
} // namespace dusker::analysis
