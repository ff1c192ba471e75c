/*
 * Chooses a seed whose loop differs enough from what was heard before. roll() tries seeds on a
 * copy of the pattern and scores each fingerprint against the one before, this object's recent
 * prints and the bars from the shared memory. The chosen seed is then rolled into the live
 * pattern, and its print goes into both histories, though percussion rolls stay out of the shared
 * one. The free functions hold the rules for comparing.
 */
#include "ui/generator/RollHistory.h"
#include "grooves/roll/Mix64.h"
#include "core/GrooveStyle.h"
#include "grooves/roll/RollOperations.h"
#include "ui/toolkit/PageGeometry.h"
#include <algorithm>
#include <tuple>

namespace dusker
{
namespace
{
using Key = std::tuple<bool, bool, bool, int, int, int>;

bool groupHasHit (const BarRecord& r, int group) noexcept
{
    for (int t = 0; t < 16; ++t)
        if (r[(size_t) (group * 16 + t)] != 0)
            return true;
    return false;
}
} // namespace

// One bar needs 4, two need 8, and three or more need 12.
int rollChangeThreshold (int bars) noexcept
{
    return std::clamp (4 * bars, 4, 12);
}

// Group numbers follow the bar records: 0 kick, 1 snare, 2 hats, 3 percussion.
std::vector<int> comparedGroups (const RollRequest& request)
{
    const auto family = (GrooveStyle) request.style.family;
    if (family == GrooveStyle::trap)
        return { 0, 2 };
    if (family == GrooveStyle::house)
        return { 2, 3 };
    return { 0, 1 };
}

bool barRepeats (const BarRecord& a, const BarRecord& b, const std::vector<int>& groups) noexcept
{
    const auto anyHit = [&groups] (const BarRecord& r) {
        return std::any_of (groups.begin(), groups.end(), [&r] (int g) { return groupHasHit (r, g); });
    };
    // A bar that is silent in the compared groups repeats nothing; otherwise two such bars would
    // always match.
    if (! anyHit (a) || ! anyHit (b))
        return false;
    for (int g : groups)
        for (int t = 0; t < 16; ++t)
        {
            const auto hit = (size_t) (g * 16 + t), main = (size_t) (64 + g * 16 + t);
            // A step tells two bars apart only if both its hit count and its main count differ.
            // One hit against two, with one main hit in each, still counts as the same.
            if (a[main] != b[main] && a[hit] != b[hit])
                return false;
        }
    return true;
}

std::vector<std::int32_t> RollHistory::roll (PatternModel& pattern, const RollRequest& request, std::uint64_t seed,
                                             const RollFingerprint& before)
{
    attempts = 0;
    const bool anySolo = std::any_of (pattern.lanes.begin(), pattern.lanes.end(), [] (const Lane& l) { return l.solo; });
    const auto groups = comparedGroups (request);
    bool anyFree = false, anyFreeHeard = false, freeCompared = false, freeKickOrSnare = false;
    for (const auto& lane : pattern.lanes)
    {
        if (lane.locked || lane.lockPattern)
            continue;
        anyFree = true;
        if (! laneHeard (lane, anySolo))
            continue;
        anyFreeHeard = true;
        const int g = rollGroupOf (lane.role);
        freeCompared = freeCompared || std::find (groups.begin(), groups.end(), g) != groups.end();
        freeKickOrSnare = freeKickOrSnare || g == 0 || g == 1;
    }
    // With no free lane the pattern and the histories stay as they are, and `attempts` stays 0.
    if (! anyFree)
        return {};
    // Unheard lanes add nothing to a fingerprint, so the given seed is used without comparing or
    // recording.
    if (! anyFreeHeard)
        return rollPattern (pattern, request, seed);

    // Tries run on a copy, so rejected seeds never reach the live pattern.
    PatternModel work = pattern;
    const bool restricted = request.isPercussion() && request.percussionStyle == 21 && freeKickOrSnare;
    RollBarsList remembered;
    // The shared bars matter only if a free, heard lane lies in a compared group. If not, new
    // seeds could not get away from a repeat and all the tries would be spent.
    if (memory != nullptr && ! request.isPercussion() && freeCompared)
        remembered = memory->load();
    const int threshold = rollChangeThreshold (work.bars);

    bool haveBest = false, goodSeen = false, haveFresh = false, stoppedFresh = false;
    Key bestKey {}, freshKey {};
    std::uint64_t bestSeed = seed, freshSeed = seed;
    RollFingerprint bestPrint {}, freshPrint {};

    for (int o = 0; o < rollhistory::maxAttempts; ++o)
    {
        ++attempts;
        // The first try uses the caller's seed unchanged; later ones derive from that seed and the
        // try number, not from the previous result.
        const auto s = o == 0 ? seed : mix64 (seed + (std::uint64_t) o * golden);
        rollPattern (work, request, s);
        const auto f = rollFingerprint (work);
        int d = 0, m = 0, n = 0;
        for (int i = 0; i < fingerprintHalf; ++i)
        {
            const int dh = std::abs ((int) f[(size_t) i] - (int) before[(size_t) i]);
            const int dm = std::abs ((int) f[(size_t) (fingerprintHalf + i)] - (int) before[(size_t) (fingerprintHalf + i)]);
            d += dh;
            // `d` adds up each change in hits, while `m` counts a step only if its main hits
            // changed too. Going from 1 hit and 1 main to 2 hits and 1 main adds 1 to `d` and 0 to
            // `m`.
            m += std::min (dh, dm);
            // The first 128 entries are groups 0 and 1, kick and snare. `n` keeps their share for
            // the restricted case and is otherwise set to `m`.
            if (i < 128)
                n += std::min (dh, dm);
        }
        if (! restricted)
            n = m;
        // Only the main half is compared, so a loop that differs from a recent one just in its
        // other hits is not novel.
        const bool novel = std::none_of (recent.begin(), recent.end(), [&f] (const RollFingerprint& r) {
            return std::equal (f.begin() + fingerprintHalf, f.end(), r.begin() + fingerprintHalf);
        });
        const bool good = n >= threshold && m >= threshold && novel;
        // Tuples compare from left to right, so a novel loop with a small change beats a larger
        // change that is not novel.
        const Key key { n > 0, m > 0, novel, n, m, d };
        // A good try outranks every earlier one that was not good, so the first good try becomes
        // the best and is then kept. It serves as the fallback if all good tries repeat remembered
        // bars.
        if (! goodSeen && (! haveBest || key > bestKey))
        {
            haveBest = true;
            bestKey = key;
            bestSeed = s;
            bestPrint = f;
        }
        if (remembered.empty())
        {
            if (good)
                break;
        }
        else
        {
            const auto bars = rollBars (f, work.bars);
            // A single bar matching a single remembered bar is enough to mark the whole loop as a
            // repeat.
            const bool repeats = std::any_of (bars.begin(), bars.end(), [&] (const BarRecord& b) {
                return std::any_of (remembered.begin(), remembered.end(),
                                    [&] (const BarRecord& r) { return barRepeats (b, r, groups); });
            });
            if (! repeats)
            {
                if (! haveFresh || key > freshKey)
                {
                    haveFresh = true;
                    freshKey = key;
                    freshSeed = s;
                    freshPrint = f;
                }
                if (good)
                {
                    stoppedFresh = true;
                    break;
                }
            }
        }
        goodSeen = goodSeen || good;
    }

    // If no try was both good and free of repeats, the best-scoring one is used, so a roll still
    // takes place.
    const auto finalSeed = stoppedFresh ? freshSeed : bestSeed;
    const auto& finalPrint = stoppedFresh ? freshPrint : bestPrint;
    // The returned lanes describe the change to the live pattern, not to the copy, which has been
    // through other seeds.
    auto changed = rollPattern (pattern, request, finalSeed);
    if (memory != nullptr && ! request.isPercussion())
        memory->remember (rollBars (finalPrint, pattern.bars));
    recent.push_back (finalPrint);
    while ((int) recent.size() > rollhistory::recentCount)
        recent.pop_front();
    return changed;
}
} // namespace dusker
