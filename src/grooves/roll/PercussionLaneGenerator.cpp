/*
 * Rolls the hits of one percussion lane from a lane seed and the request. Draws come from mixing
 * the seed with a step, bar or slot key, so no generator state is carried and the order of draws
 * does not matter. The entry clears the lane, then hands it to the ensemble path, the sustained
 * path or the rhythmic path. The rhythmic path writes each bar as three 16-character texts, nudges
 * single hits, works out thresholds for extra hits, and only then turns the texts into hits, since
 * the thresholds depend on which steps are still free after nudging.
 */
#include "grooves/roll/PercussionLaneGenerator.h"
#include "grooves/roll/Mix64.h"
#include "grooves/roll/StepBar.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace percdraw
{
// Keeps the top 53 bits and scales them by 2^-53, which gives a double below 1. The narrowing to
// float can still round the highest values up to 1.0.
float u (std::uint64_t x) noexcept
{
    return (float) ((double) (mix64 (x) >> 11) * 0x1.0p-53);
}

// Adding 1 to both indices keeps index 0 from multiplying its constant by zero and so dropping out
// of the key.
float unitAt (std::uint64_t seed, std::int32_t a, std::int32_t b) noexcept
{
    return u (seed ^ (signedWide (a + 1) * G) ^ (signedWide (b + 1) * 0xd6e8feb86659fd93ull));
}

// The factor runs from 1 to 32: step 3 gives 4 in bars 0 and 2, and 20 in bars 1 and 3.
std::uint64_t stepKey (int s, int bar) noexcept
{
    return (std::uint64_t) (s + 16 * (bar % 2) + 1) * G;
}

// Distinct for each step of the loop, so values keyed by it vary even between bars that share
// their stepKey draws. Step 3 gives 4 in bar 0 and 36 in bar 2.
std::uint64_t absoluteKey (int s, int bar) noexcept
{
    return (std::uint64_t) (16 * bar + s + 1) * G;
}

// The result is always finite and above zero, so callers can divide by it.
double dragTempo (double tempo) noexcept
{
    return std::isfinite (tempo) && tempo > 0.0 ? tempo : 100.0;
}

// A step outside the lane or a ninth hit on one step is dropped silently; callers get no sign of
// it.
void addHit (Lane& lane, int step, float offset, float gate, float velocity, std::uint8_t condition)
{
    if (step < 0 || step >= laneStepCount)
        return;
    auto& hits = lane.steps[(size_t) step];
    if (hits.size() >= 8)
        return;
    hits.push_back (makeGeneratedHit (offset, gate, velocity, 1.0f, condition));
}
} // namespace percdraw

using namespace percdraw;

namespace
{
// Bit s stands for step s, so { 0, 6, 11 } becomes 1 + 64 + 2048 = 2113. Steps must lie in 0 to 15
// to survive the 16-bit cast.
constexpr std::uint16_t maskOf (std::initializer_list<int> steps)
{
    std::uint16_t m = 0;
    for (int s : steps)
        m = (std::uint16_t) (m | (1u << s));
    return m;
}

bool allRest (const PercussionBarTexts& t, int s) noexcept
{
    return t.main[(size_t) s] == '.' && t.busy[(size_t) s] == '.' && t.ghost[(size_t) s] == '.';
}
} // namespace

// Bit masks of the sure hits and the optional hits, plus the accent level. A nonzero w selects the
// second variant where a style has one; bar matters only to claves, whose two-bar phrase puts 0,
// 6, 11 in even bars and 4, 10 in odd ones.
InstrumentFigure instrumentFigure (PercussionStyle style, int bar, int w) noexcept
{
    using S = PercussionStyle;
    const bool one = w != 0;
    switch (style)
    {
        case S::shakers: return { maskOf ({ 0, 2, 4, 6, 8, 10, 12, 14 }), maskOf ({ 1, 5, 9, 13 }), 0.76f };
        case S::tambourines: return { maskOf ({ 2, 6, 10, 14 }), maskOf ({ 0, 4, 8, 12, 15 }), 0.82f };
        case S::congas: return { one ? maskOf ({ 3, 8, 11, 14 }) : maskOf ({ 2, 7, 11, 14 }), maskOf ({ 0, 4, 9, 13 }), 0.86f };
        case S::bongos:
            return { one ? maskOf ({ 1, 5, 8, 10, 13 }) : maskOf ({ 0, 3, 7, 9, 12 }), maskOf ({ 2, 6, 10, 14, 15 }), 0.78f };
        case S::handDrums: return { one ? maskOf ({ 0, 3, 7, 12 }) : maskOf ({ 0, 3, 6, 12 }), maskOf ({ 1, 5, 9, 13, 14 }), 0.88f };
        case S::claves: return { bar % 2 == 0 ? maskOf ({ 0, 6, 11 }) : maskOf ({ 4, 10 }), maskOf ({ 1, 13, 15 }), 0.86f };
        case S::woodblocks: return { maskOf ({ 3, 6, 9, 12 }), maskOf ({ 0, 5, 10, 15 }), 0.73f };
        case S::cowbells:
            return { one ? maskOf ({ 0, 2, 4, 7, 9, 12, 14 }) : maskOf ({ 0, 2, 5, 8, 10, 12, 15 }), maskOf ({ 1, 6, 11 }), 0.82f };
        case S::bells: return { maskOf ({ 0, 10 }), maskOf ({ 6, 12 }), 0.66f };
        case S::toms: return { one ? maskOf ({ 0, 5, 8, 14 }) : maskOf ({ 0, 6, 8, 13 }), maskOf ({ 3, 7, 11, 15 }), 0.85f };
        case S::claps: return { maskOf ({ 2, 7, 14 }), maskOf ({ 5, 8, 11 }), 0.78f };
        case S::metallic: return { maskOf ({ 0, 2, 5, 8, 11 }), maskOf ({ 6, 12, 14 }), 0.71f };
        case S::foundSounds: return { one ? maskOf ({ 0, 3, 5, 11 }) : maskOf ({ 0, 2, 7, 13 }), maskOf ({ 4, 9, 12, 14 }), 0.69f };
        case S::glitch: return { one ? maskOf ({ 1, 6, 15 }) : maskOf ({ 1, 5, 14 }), maskOf ({ 2, 4, 7, 8, 11, 13 }), 0.75f };
        default: return { maskOf ({ 0, 3, 6, 11 }), maskOf ({ 5, 9, 14 }), 0.76f };
    }
}

// Moves at most one unlocked main hit in each half of the bar, by one or two steps. The first main
// hit and all 'X' hits stay put, as do steps in lockMask. With hits on 2, 6, 10 and 14 in lower
// case, step 2 is locked and step 6 may go to 4, 5 or 7, but not to 8, which lies in the other
// half.
void nudgeHits (PercussionBarTexts& t, std::uint64_t laneSeed, int bar, std::uint16_t lockMask)
{
    std::uint16_t locked = lockMask;
    for (int s = 0; s < 16; ++s)
        if (t.main[(size_t) s] != '.')
        {
            locked = (std::uint16_t) (locked | (1u << s));
            break;
        }
    for (int s = 0; s < 16; ++s)
        if (t.main[(size_t) s] == 'X')
            locked = (std::uint16_t) (locked | (1u << s));
    auto isLocked = [locked] (int s) { return ((locked >> s) & 1u) != 0; };

    for (int half = 0; half < 2; ++half)
    {
        struct Move
        {
            int from, to;
        };
        std::vector<Move> moves;
        const int lo = half * 8, hi = lo + 8;
        for (int k = lo; k < hi; ++k)
        {
            if (t.main[(size_t) k] == '.' || isLocked (k))
                continue;
            for (int d : { -2, -1, 1, 2 })
            {
                const int to = k + d;
                if (to >= lo && to < hi && ! isLocked (to) && t.main[(size_t) to] == '.')
                    moves.push_back ({ k, to });
            }
        }
        // Runs from 1 to 4, so bars 0 and 2 draw alike, as do bars 1 and 3.
        const std::uint64_t key = (std::uint64_t) (2 * (bar % 2) + half + 1) * G;
        // The empty test must come first, as the pick below takes a remainder by the number of
        // moves. About one half in five is left as it is.
        if (moves.empty() || u (key ^ laneSeed ^ 0xdd1fd70ccb3fb260ull) < 0.2f)
            continue;
        const auto& m = moves[(size_t) (mix64 (key ^ laneSeed ^ 0xb408d5c53199aff3ull) % moves.size())];
        // All three texts swap together, so an optional or ghost mark at the target goes back to
        // the step the hit left and no step ends up with two marks.
        std::swap (t.main[(size_t) m.from], t.main[(size_t) m.to]);
        std::swap (t.busy[(size_t) m.from], t.busy[(size_t) m.to]);
        std::swap (t.ghost[(size_t) m.from], t.ghost[(size_t) m.to]);
    }
}

// The range from..to is measured where a step sounds after rotation, while the returned values are
// unrotated text steps. With rotation 2, the range 14 to 16 finds text steps 12 and 13.
std::vector<int> freeSteps (const PercussionBarTexts& texts, std::uint16_t fillMask, int rotation, int from, int to,
                            std::uint64_t laneSeed)
{
    std::vector<int> out;
    for (int s = 0; s < 16; ++s)
    {
        const int pos = (rotation + s) % 16;
        if (pos >= from && pos < to && allRest (texts, s) && ((fillMask >> s) & 1u) == 0)
            out.push_back (s);
    }
    // The sort key uses the seed but not the bar, so the order looks shuffled yet stays the same
    // for a given lane.
    auto key = [laneSeed] (int s) { return mix64 (laneSeed ^ ((std::uint64_t) (s + 1) * G) ^ 0x38c3d1ee64a7a8acull); };
    std::sort (out.begin(), out.end(), [&key] (int a, int b) { return key (a) < key (b); });
    return out;
}

ExtraHitThresholds extraHitThresholds (const PercussionBarTexts& texts, std::uint64_t laneSeed, int bar, int bars,
                                       int rotation, float voiceFactor, std::uint16_t fillMask)
{
    ExtraHitThresholds out;
    // The fills amount is clamped to 1 before it is compared, so 2 marks a step that never gets an
    // extra hit.
    out.threshold.fill (2.0f);
    if (bars == 4 && bar == bars / 2 - 1)
    {
        const auto c = freeSteps (texts, fillMask, rotation, 14, 16, laneSeed);
        // The second bar of a four-bar loop gets at most one candidate, with a threshold of about
        // 0.8 to 0.98, so it needs a high fills amount.
        if (! c.empty() && unitAt (laneSeed, 0, 36) < voiceFactor)
            out.threshold[(size_t) c.front()] = unitAt (laneSeed, 0, 37) * 0.18f + 0.8f;
        out.barFactor = 0.65f;
    }
    else if (bar == bars - 1)
    {
        const auto a = freeSteps (texts, fillMask, rotation, 12, 16, laneSeed);
        const auto p = freeSteps (texts, fillMask, rotation, 8, 12, laneSeed);
        // Thresholds rise along the shuffled order. Four free steps and a voiceFactor of 1 give
        // 0.25, 0.47, 0.68 and 0.9, so fills at 0.5 plays two of them. The max avoids dividing by
        // zero when one step is free.
        for (size_t j = 0; j < a.size(); ++j)
            out.threshold[(size_t) a[j]] = ((float) j * 0.65f / (float) std::max ((int) a.size() - 1, 1) + 0.25f) / voiceFactor;
        // Positions 8 to 11 join later than the tail, from 0.65 upwards, or from 0.4 when the tail
        // has no free step.
        const float h = a.empty() ? 0.4f : 0.65f;
        for (size_t m = 0; m < p.size(); ++m)
            out.threshold[(size_t) p[m]] = ((float) m * 0.3f / (float) std::max ((int) p.size() - 1, 1) + h) / voiceFactor;
    }
    return out;
}

namespace
{
// Places long sounds on a grid wide enough for their decay, which is measured here in steps. The
// first slot is always filled and later ones depend on density.
void sustainedPath (Lane& lane, const RollRequest& request, std::uint64_t laneSeed, PercussionStyle e, int bars, int same)
{
    const int steps = 16 * bars;
    const bool textures = e == PercussionStyle::textures, risers = e == PercussionStyle::risers;
    int v = lane.traits.decay;
    if (v == 0)
        v = textures ? 16 : risers ? 8 : 4;
    const bool veryLong = v > 64 * bars;
    const int span = veryLong ? 16 : v;
    const int floorSpacing = (textures || risers) ? 16 : 8;
    int spacing = 4;
    // Doubles from 4 until the spacing covers both the span and the floor: a decay of 20 gives 32,
    // a decay of 6 outside textures and risers gives 8.
    while (spacing < span || spacing < floorSpacing)
        spacing *= 2;
    const int count = veryLong ? 1 : std::max (steps / spacing, 1);
    // Risers start one span before the loop ends: two bars and a span of 8 give step 24. Other
    // styles start a beat later for each earlier lane of the same kind. A riser span of a whole
    // loop lands on 32, which the remainder below brings back to 0.
    int start = risers ? steps - (span % steps) : 4 * same;
    start %= steps;
    const std::uint8_t cond = v > 32 * bars ? 3 : v > steps ? 1 : 0;
    float gate = -1.0f;
    if (veryLong)
    {
        // NaN compares false with both bounds, so clamp alone would hand it back.
        const double t = std::isnan (request.tempo) ? 20.0 : std::clamp (request.tempo, 20.0, 1000.0);
        gate = std::max ((float) (16.0 - t / 15.0 * 0.05), 0.06f);
    }
    const float density = std::clamp (request.density, 0.0f, 1.0f);
    const float base = textures ? 0.45f : risers ? 0.64f : 0.78f;
    for (int i = 0; i < count; ++i)
    {
        const std::uint64_t k = (std::uint64_t) (i + 1) * G;
        if (i > 0 && ! (u (k ^ laneSeed ^ 0xadd1fd70ccb3fb26ull) < density * 0.8f))
            continue;
        const float vel = shapeVelocityBy (u (k ^ laneSeed ^ 0x84bafc29330df8b9ull) * 0.08f + base, request.hit);
        addHit (lane, (start + i * spacing) % steps, 0.0f, gate, vel, cond);
    }
}

// Three layers compete for each step in a fixed order: main hits always sound, then optional hits
// by density, then ghosts. Steps with no mark can take an extra hit by the fills amount.
void rhythmicPath (Lane& lane, const RollRequest& request, std::uint64_t laneSeed, PercussionStyle e, int bars, int same)
{
    // Drawn once for the lane, so all its bars use the same figure variant.
    const int w = (int) (mix64 (laneSeed ^ 0xc5948358e62d8a59ull) & 1u);
    const int rotation = (2 * same) % 16;
    // Locking every step switches nudging off for claves.
    const std::uint16_t lock = e == PercussionStyle::claves ? 0xffff : 0;
    const float density = std::clamp (request.density, 0.0f, 1.0f), ghosts = std::clamp (request.ghosts, 0.0f, 1.0f),
                fills = std::clamp (request.fills, 0.0f, 1.0f), weird = std::clamp (request.weird, 0.0f, 1.0f);
    const bool glitch = e == PercussionStyle::glitch;
    const double tempo = dragTempo (request.tempo);
    for (int b = 0; b < bars; ++b)
    {
        const auto fig = instrumentFigure (e, b, w);
        PercussionBarTexts t;
        for (int s = 0; s < 16; ++s)
        {
            const bool inMain = (fig.main >> s) & 1u, inSecond = (fig.second >> s) & 1u;
            t.main[(size_t) s] = inMain ? (s % 4 == 0 ? 'X' : 'x') : '.';
            t.busy[(size_t) s] = inSecond && ! inMain ? 'o' : '.';
            // Ghost marks stop at step 11, so before nudging only steps 12 to 15 outside both
            // masks are full rests, open to extra hits.
            t.ghost[(size_t) s] = ! inMain && ! inSecond && s <= 11 ? 'o' : '.';
        }
        nudgeHits (t, laneSeed, b, lock);
        const auto th = extraHitThresholds (t, laneSeed, b, bars, rotation, 1.0f, 0);
        for (int s = 0; s < 16; ++s)
        {
            // Rotation wraps inside the bar: text step 15 with rotation 2 sounds on step 1 of the
            // same bar.
            const int target = 16 * b + (rotation + s) % 16;
            const auto sk = stepKey (s, b);
            float v;
            bool ghostHit = false;
            if (t.main[(size_t) s] != '.')
                v = s % 4 != 0 ? fig.accent - 0.13f : fig.accent;
            else if (t.busy[(size_t) s] == 'o')
            {
                if (! (u (laneSeed ^ sk ^ 0x328cf999ffc1f3dfull) < density * 0.9f))
                    continue;
                v = 0.52f;
            }
            else if (t.ghost[(size_t) s] == 'o')
            {
                if (! (u (laneSeed ^ sk ^ 0x975f852661bf172ull) < ghosts * 0.8f))
                    continue;
                v = 0.22f;
                ghostHit = true;
            }
            else if (allRest (t, s))
            {
                if (! (fills >= th.threshold[(size_t) s]))
                    continue;
                // Extra hits grow toward the bar's end, from 0.4 at position 8 to 0.645 at
                // position 15, before the bar factor.
                v = ((float) (target % 16 - 8) * 0.035f + 0.4f) * th.barFactor;
            }
            else
                continue;
            const std::uint64_t k = laneSeed ^ absoluteKey (s, b);
            v += u (k ^ 0xb747f5c332cfec98ull) * 0.07f;
            const float offset = u (k ^ 0x8e30f47b9929ea2bull) * (glitch ? 0.2f : 0.045f);
            const float gate = glitch ? u (k ^ 0x6519f333ff83e7beull) * 0.18f + 0.16f : -1.0f;
            addHit (lane, target, offset, gate, shapeVelocityBy (v, request.hit));
            // Adds a softer second hit later in the same step, on odd text steps only and never
            // after a ghost. The last test passes up to a tempo of about 214, which keeps the pair
            // from crowding together at higher tempos.
            if (! ghostHit && s % 2 != 0 && u (laneSeed ^ sk ^ 0x3c02f1ec65dde551ull) < (glitch ? 1.0f : 0.4f) * weird
                && 7500.0 / tempo >= 35.0)
                addHit (lane, target, 0.55f, glitch ? 0.18f : 0.32f, shapeVelocityBy (v * 0.6f, request.hit));
        }
    }
}
} // namespace

// An invalid index changes nothing. The lane is cleared before the percussion test, so a lane that
// takes no percussion ends up empty over the pattern's bars.
void generatePercussionLane (PatternModel& pattern, int laneIndex, std::uint64_t laneSeed, const RollRequest& request)
{
    if (laneIndex < 0 || (size_t) laneIndex >= pattern.lanes.size())
        return;
    const int bars = std::clamp (pattern.bars, 1, 4);
    auto& lane = pattern.lanes[(size_t) laneIndex];
    for (int s = 0; s < 16 * bars; ++s)
        lane.steps[(size_t) s].clear();
    const int style = request.percussionStyle;
    if (! isPercussionLane (lane, style))
        return;
    if (const auto* spec = percussionStyleSpec (style))
    {
        generateEnsembleLane (pattern, laneIndex, laneSeed, request, *spec);
        return;
    }
    const auto e = instrumentStyleFor (lane, style);
    const auto kind = laneSoundKind (lane);
    int same = 0;
    // Counts earlier lanes of the same sound kind; the paths use it to shift doubles so they do
    // not sit on the same steps.
    for (int i = 0; i < laneIndex; ++i)
        same += laneSoundKind (pattern.lanes[(size_t) i]) == kind ? 1 : 0;
    if (isSustainedPercussionLane (lane, style))
        sustainedPath (lane, request, laneSeed, e, bars, same);
    else
        rhythmicPath (lane, request, laneSeed, e, bars, same);
}
} // namespace dusker
