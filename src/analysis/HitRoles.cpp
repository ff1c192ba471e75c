/*
 * Turns the detector's low, mid and high hit lists into picks with a role and a confidence, then
 * rates how strong each pick is. classifyHits goes through the lists in the order low, mid, high,
 * because the mid pass asks which kicks were accepted and the high pass asks for both kicks and
 * snares. High hits whose ringing hides whether they are open or closed are marked on the way and
 * settled at the end by comparing decay times. rateStrength needs the finished picks, since it
 * measures each one against the strongest of its role. roleHeard applies the same sound tests to a
 * role that came from elsewhere.
 */
#include "analysis/HitRoles.h"
#include "core/Role.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace dusker::analysis
{
namespace
{
constexpr int kick = (int) Role::kick, snare = (int) Role::snare, closedHat = (int) Role::closedHat,
              openHat = (int) Role::openHat, shaker = (int) Role::shaker, rim = (int) Role::rim,
              clap = (int) Role::clap, cowbell = (int) Role::cowbell;

float clamp01 (float v) { return juce::jlimit (0.0f, 1.0f, v); }

// The pointers lead into the caller's vector, so they hold only while that vector is neither
// changed nor destroyed.
std::vector<const DetectedHit*> pointersTo (const std::vector<DetectedHit>& hits)
{
    std::vector<const DetectedHit*> out;
    out.reserve (hits.size());
    for (const auto& h : hits)
        out.push_back (&h);
    return out;
}

// Energy rather than share: a faint hit can lie wholly in the top bands and still score low here,
// which is how classifyHits tells spill from a real hat.
float hatEnergy (const DetectedHit& h) { return (h.bandShare[3] + h.bandShare[4]) * h.riseEnergy; }

// The share of a hit's rise in the two top bands, where hats and cymbals sound.
float topShare (const DetectedHit& h) { return h.bandShare[3] + h.bandShare[4]; }

// Takes its values by copy, so the sort leaves the caller's order alone. With an even count the
// upper of the two middle values is returned: index 2 of four.
float medianOf (std::vector<float> values)
{
    if (values.empty())
        return 0.0f;
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

// Near for a plain list of hits the kick and snare lists hold.
bool nearAny (const std::vector<DetectedHit>& hits, double t) { return hasHitNear (hits, t); }

bool soundsLikeShaker (const DetectedHit& h)
{
    return h.attackMs > 8.0f && h.flatness > 0.5f && h.centroidHz > 3000.0f && h.centroidHz < 6000.0f;
}

bool soundsLikeClap (const DetectedHit& h)
{
    return h.bursts >= 3 && h.bursts <= 6 && h.flatness > 0.4f && h.centroidHz > 1000.0f && h.centroidHz < 4000.0f;
}

bool soundsLikeRim (const DetectedHit& h)
{
    return ! h.ringsOn && h.decayMs < 60.0f && h.flatness < 0.25f && h.bandShare[2] > h.bandShare[1];
}

bool soundsLikeCowbell (const DetectedHit& h)
{
    return h.flatness < 0.12f && h.centroidHz > 500.0f && h.centroidHz < 1200.0f && ! h.ringsOn && h.decayMs > 60.0f
        && h.decayMs < 250.0f && h.bandShare[2] > 1.5f * h.bandShare[1];
}

// An open hat rings on with a loud tail, or decays long without ringing.
bool soundsLikeOpenHat (const DetectedHit& h)
{
    return (h.hasTail && h.tailDb >= -12.0f) || (! h.ringsOn && h.decayMs >= 150.0f);
}

// The confidence grows from 0 at an attack of 8 ms to 1 at 16 ms. An attack of 10 ms gives 0.25,
// which is below the 0.3 that replaceLoneRareRoles asks of a lone shaker.
void shakerTest (Pick& p, const DetectedHit& h)
{
    if (soundsLikeShaker (h))
    {
        p.role = shaker;
        p.confidence = clamp01 ((h.attackMs - 8.0f) * 0.125f);
    }
    else
    {
        p.role = closedHat;
        p.confidence = 0.5f;
    }
}

// Splits the decay times of all high hits, not just the undecided ones, into a short and a long
// group by two-means clustering. The logarithm makes equal ratios count as equal distances, and
// the floor of 1 ms keeps it from going below zero.
void decideUndecidedHats (std::vector<Pick>& picks, const std::vector<DetectedHit>& high)
{
    std::vector<float> x;
    for (const auto& h : high)
        x.push_back (std::log (std::max (h.decayMs, 1.0f)));
    // Too few hits to form two groups: the undecided ones become closed hats and keep the low
    // confidence they were given.
    if (x.size() < 4)
    {
        for (auto& p : picks)
            if (p.undecidedHat)
                p.role = closedHat;
        return;
    }
    std::sort (x.begin(), x.end());
    const size_t n = x.size();
    // The starting centres sit a fifth in from each end, so that one extreme decay does not set
    // them: with ten hits they are x[2] and x[8].
    float lo = x[n / 5], hi = x[4 * n / 5];
    for (int round = 0; round < 10 && hi - lo > 0.0001f; ++round)
    {
        float loSum = 0, hiSum = 0;
        int loCount = 0, hiCount = 0;
        for (auto v : x)
            if (std::abs (v - hi) < std::abs (v - lo))
            {
                hiSum += v;
                ++hiCount;
            }
            else
            {
                loSum += v;
                ++loCount;
            }
        // A group that received no values keeps its old centre, which also avoids a division by
        // zero.
        if (loCount > 0)
            lo = loSum / (float) loCount;
        if (hiCount > 0)
            hi = hiSum / (float) hiCount;
    }
    // The groups count as open and closed only when their typical decays differ at least twofold.
    // Centres of 60 and 150 ms pass, and the threshold is then their geometric mean, about 95 ms;
    // 60 and 100 ms do not, and all undecided hats become closed.
    const bool separated = std::exp (hi) >= 2.0f * std::exp (lo);
    const float threshold = (lo + hi) / 2.0f;
    for (auto& p : picks)
        if (p.undecidedHat)
        {
            const float own = std::log (std::max (p.hit->decayMs, 1.0f));
            p.role = separated && own > threshold ? openHat : closedHat;
            p.confidence = 0.3f;
        }
}

// Counts and confidence sums are taken once, before any replacement, so a role changed by one rule
// does not affect whether a later rule fires. With a count of 1 the sum is that single pick's
// confidence: a lone clap of flatness 0.46 has 0.2 and becomes a snare.
void replaceLoneRareRoles (std::vector<Pick>& picks)
{
    std::array<int, roleCount> counts {};
    std::array<float, roleCount> confidence {};
    for (const auto& p : picks)
        if (p.role >= 0 && p.role < roleCount)
        {
            ++counts[(size_t) p.role];
            confidence[(size_t) p.role] += p.confidence;
        }
    const std::pair<int, int> rules[] = { { clap, snare }, { shaker, closedHat }, { cowbell, rim }, { rim, snare } };
    for (const auto& [from, to] : rules)
        if (counts[(size_t) from] == 1 && confidence[(size_t) from] < 0.3f)
            for (auto& p : picks)
                if (p.role == from)
                    p.role = to;
}
} // namespace

int roleHeard (int role, const DetectedHit& h)
{
    if (! isMeasured (h))
        return role;
    // Ride and crash are accepted here as hats although classifyHits does not give out those
    // roles.
    const bool hatFamily = role == closedHat || role == openHat || role == shaker || role == (int) Role::ride || role == (int) Role::crash;
    // A tenth of the rise in the lowest band is enough to keep a kick, a looser limit than those
    // classifyHits sets for finding one.
    if (role == kick)
        return h.bandShare[0] >= 0.1f ? kick : -1;
    if (hatFamily)
    {
        if (topShare (h) < 0.2f)
            return -1;
        if (role == openHat && ! soundsLikeOpenHat (h))
            return closedHat;
        if (role == shaker && ! soundsLikeShaker (h))
            return closedHat;
        return role;
    }
    // A drum role with its rise mostly on top is refused, not turned into a hat.
    if (topShare (h) >= 0.6f)
        return -1;
    // Reached by whatever role is neither kick nor hat, so this can turn more than a snare into a
    // kick.
    if (h.bandShare[0] >= 0.5f)
        return kick;
    if ((role == clap && ! soundsLikeClap (h)) || (role == rim && ! soundsLikeRim (h)) || (role == cowbell && ! soundsLikeCowbell (h)))
        return snare;
    return role;
}

// The binary search needs the list in ascending time. It finds the first hit at or after t - 15
// ms, and if that one lies beyond t + 15 ms no other can be nearer. With hits at 1.000 and 1.050 s
// and t = 1.020, it finds 1.050, which is past 1.035, so the answer is false.
bool hasHitNear (const std::vector<DetectedHit>& hits, double t)
{
    const auto it = std::lower_bound (hits.begin(), hits.end(), t - 0.015,
                                      [] (const DetectedHit& h, double v) { return h.time < v; });
    return it != hits.end() && it->time <= t + 0.015;
}

float medianVelocity (const std::vector<const DetectedHit*>& hits)
{
    std::vector<float> v;
    for (const auto* h : hits)
        v.push_back (h->velocity);
    return medianOf (std::move (v));
}

// The picks come back grouped as low, mid and high, not in time order, and without a strength
// until rateStrength has run. The hit lists must be sorted by time, as hasHitNear searches them.
std::vector<Pick> classifyHits (const DetectedHits& hits)
{
    std::vector<const DetectedHit*> highAlone, midAlone;
    for (const auto& h : hits.high)
        if (! hasHitNear (hits.low, h.time) && ! hasHitNear (hits.mid, h.time))
            highAlone.push_back (&h);
    for (const auto& h : hits.mid)
        if (! hasHitNear (hits.low, h.time))
            midAlone.push_back (&h);
    // The reference levels come from hits that sound alone, so that spill from lower drums does
    // not shift them. If no hit stands alone, the full list is used instead.
    const auto highList = highAlone.empty() ? pointersTo (hits.high) : highAlone;
    const float highRef = medianVelocity (highList);
    const float midRef = medianVelocity (midAlone.empty() ? pointersTo (hits.mid) : midAlone);
    std::vector<float> energies;
    for (const auto* h : highList)
        energies.push_back (hatEnergy (*h));
    const float hatRef = medianOf (std::move (energies));

    std::vector<Pick> picks;
    std::vector<DetectedHit> kicks, snares; // copies kept sorted by time for the near tests

    // A kick tuned high, near 100 Hz, puts most of its rise just above the lowest band as a
    // snare's body does, but keeps a fair share in the lowest band, where a snare has next to none.
    const auto highKick = [] (const DetectedHit& h) { return h.bandShare[0] >= 0.12f && h.bandShare[0] + h.bandShare[1] >= 0.85f; };
    // A low hit passes on either of two balances. Shares of 0.40 and 0.35 fail both: 1.2 times
    // 0.35 is 0.42, and the sum is only 0.75. Shares of 0.42 and 0.45 are not deep, but pass as a
    // high kick.
    for (const auto& h : hits.low)
        if (const bool deep = h.bandShare[0] >= 0.35f && h.bandShare[0] >= 1.2f * std::max (1e-6f, h.bandShare[1]);
            h.riseDb >= 12.0f && (deep || highKick (h)))
        {
            Pick p;
            p.hit = &h;
            p.role = kick;
            const float rise = (h.riseDb - 12.0f) / 12.0f;
            // A deep kick is as certain as the weaker of its rise and its low share, which reach 1
            // at 24 dB and 0.70. A high kick gets half its rise: 18 dB gives 0.25.
            p.confidence = clamp01 (deep ? std::min (rise, (h.bandShare[0] - 0.35f) / 0.35f) : 0.5f * rise);
            picks.push_back (p);
            kicks.push_back (h);
        }

    for (const auto& h : hits.mid)
    {
        if (h.riseDb < 12.0f || h.bandShare[1] + h.bandShare[2] < 0.25f || h.centroidHz < 350.0f)
            continue;
        // A hat heard in the mid band: most of its rise lies in the top bands.
        if (topShare (h) >= 0.6f)
            continue;
        // Only accepted kicks are asked about, so a low hit refused above cannot suppress a snare.
        // Near a kick, a mid hit that is low in balance, dark or quiet is taken as the kick's
        // spill.
        if (nearAny (kicks, h.time)
            && (h.bandShare[0] + h.bandShare[1] > 0.7f || h.centroidHz < 500.0f || h.velocity < 0.5f * midRef))
            continue;
        Pick p;
        p.hit = &h;
        p.role = snare;
        p.confidence = 0.5f;
        // The first matching test wins, so the order matters where the ranges meet; a hit that
        // passes none stays a snare.
        if (soundsLikeClap (h))
        {
            p.role = clap;
            p.confidence = clamp01 ((h.flatness - 0.4f) / 0.3f);
        }
        else if (soundsLikeRim (h))
        {
            p.role = rim;
            p.confidence = clamp01 ((0.25f - h.flatness) * 4.0f);
        }
        else if (soundsLikeCowbell (h))
        {
            p.role = cowbell;
            p.confidence = 0.4f;
        }
        picks.push_back (p);
        // Claps, rims and cowbells go in here too, so the high pass treats their spill like a
        // snare's.
        snares.push_back (h);
    }

    for (const auto& h : hits.high)
    {
        // A hit is weak only when it is both faint and short; a faint one that decays for 100 ms
        // or more is not. A reference of 0 makes no hit weak.
        const bool weak = hatRef > 0.0f && hatEnergy (h) < 0.25f * hatRef && h.decayMs < 100.0f;
        const bool nearKick = nearAny (kicks, h.time), nearSnare = nearAny (snares, h.time);
        // The spill of a snare or a kick struck with it: next to nothing of its rise lies on
        // top. A hat struck with a kick has a top of its own, as strong as a hat's.
        if (h.riseDb < 6.0f || (topShare (h) < 0.2f && (nearSnare || (nearKick && hatEnergy (h) < 0.5f * hatRef))))
            continue;
        if (weak && (nearKick || nearSnare))
            continue;
        // Even a hit with enough energy must reach a share of the usual velocity beside a drum.
        // Near both drums the stricter snare limit of 0.6 applies.
        if (! weak && ((nearSnare && h.velocity < 0.6f * highRef) || (nearKick && ! nearSnare && h.velocity < 0.5f * highRef)))
            continue;
        Pick p;
        p.hit = &h;
        p.role = closedHat;
        p.confidence = 0.5f;
        if (h.hasTail && h.tailDb >= -12.0f)
        {
            p.role = openHat;
            p.confidence = 0.6f;
        }
        else if (! h.ringsOn)
        {
            if (h.decayMs >= 150.0f)
            {
                p.role = openHat;
                p.confidence = 0.6f;
            }
            else
                shakerTest (p, h);
        }
        else if (! h.hasTail && h.decayMs >= 40.0f)
        {
            // The closed hat is provisional here; decideUndecidedHats settles the role once all
            // high hits can be compared.
            p.confidence = 0.2f;
            p.undecidedHat = true;
        }
        else
            shakerTest (p, h);
        picks.push_back (p);
    }

    decideUndecidedHats (picks, hits.high);
    replaceLoneRareRoles (picks);
    return picks;
}

// Compares the energy in the bands of a pick's own role with the largest among picks of that role,
// so roles must be final before this runs and hats are not measured against kicks.
void rateStrength (std::vector<Pick>& picks)
{
    const auto bandEnergy = [] (const Pick& p) {
        const auto& s = p.hit->bandShare;
        float share = 0.0f;
        if (p.role == kick)
            share = s[0];
        else if (p.role == closedHat || p.role == openHat || p.role == shaker)
            share = s[3] + s[4];
        else
            share = s[1] + s[2];
        return p.hit->riseEnergy * share;
    };
    std::array<float, roleCount> largest {};
    for (const auto& p : picks)
        if (p.role >= 0 && p.role < roleCount)
            largest[(size_t) p.role] = std::max (largest[(size_t) p.role], bandEnergy (p));
    for (auto& p : picks)
    {
        const float top = p.role >= 0 && p.role < roleCount ? largest[(size_t) p.role] : 0.0f;
        // A role out of range, or one with practically no energy, gets a ratio of 1 instead of a
        // division by almost zero.
        const float ratio = top <= 1e-12f ? 1.0f : bandEnergy (p) / top;
        // The cube root keeps quiet hits audible in the result: an eighth of the largest energy
        // still gives 0.95 x 0.5 = 0.475. The strongest pick gets 0.95.
        p.strength = juce::jlimit (0.1f, 1.0f, 0.95f * std::cbrt (ratio));
    }
}
} // namespace dusker::analysis
