// Percussion lanes under an ensemble style: the lane's part, one of its pattern sets and
// fills turned into hits bar by bar; texture and riser voices get beds and swells.
#include "grooves/roll/Mix64.h"
#include "grooves/roll/PercussionLaneGenerator.h"
#include "grooves/roll/StepBar.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace dusker
{
using namespace percdraw;

namespace
{
using V = PercussionVoice;

// Fallback patterns for a lane whose part is absent or has no main text. Voices without a case of
// their own get the shaker set.
const PartPatternSet& seedPatterns (PercussionVoice voice)
{
    static const PartPatternSet shakers { "x.o.x.o.x.o.x.o.", ".o.o.o.o.o.o.o.o", "", 1 };
    static const PartPatternSet handDrums { "x..x..x...x..x..", "......o.......o.", ".o.......o......", 1 };
    static const PartPatternSet clicks { "....x.......x...", "..........o.....", "", 1 };
    static const PartPatternSet bells { "......x.......x.", "..o.......o.....", "", 1 };
    static const PartPatternSet toms { "x.......x.......", "......o.........", "", 1 };
    static const PartPatternSet sparkle { "...x.......o....", ".......o.......o", "", 1 };
    switch (voice)
    {
        case V::handDrums: return handDrums;
        case V::clicks: return clicks;
        case V::bells: return bells;
        case V::toms: return toms;
        case V::sparkle: return sparkle;
        default: return shakers;
    }
}

float voiceFactor (PercussionVoice voice) noexcept
{
    switch (voice)
    {
        case V::handDrums: return 1.0f;
        case V::toms: return 0.8f;
        case V::clicks: return 0.7f;
        case V::sparkle: return 0.5f;
        default: return 0.3f;
    }
}

// Mask passed to nudgeHits, bit s for step s: 0xffff covers the whole bar, 0 no step, and latin
// hand drums mark 4, 12 and 14.
std::uint16_t nudgeLock (PercussionStyle style, PercussionVoice voice) noexcept
{
    if (style == PercussionStyle::latin && voice == V::clicks)
        return 0xffff;
    if (style == PercussionStyle::latin && voice == V::handDrums)
        return (std::uint16_t) ((1u << 4) | (1u << 12) | (1u << 14));
    if (style == PercussionStyle::dembow && (voice == V::clicks || voice == V::toms))
        return 0xffff;
    if (style == PercussionStyle::samba && voice == V::toms)
        return 0xffff;
    return 0;
}

bool emptyText (const char* t) noexcept
{
    return t == nullptr || *t == 0;
}

char textAt (const char* t, int position) noexcept
{
    if (emptyText (t))
        return '.';
    const auto n = std::strlen (t);
    // Short texts repeat: 16 characters play the same in every bar, while 32 span two bars before
    // they start over. The position must not be negative.
    return t[(size_t) position % n];
}

int weightOf (const PartPatternSet& s) noexcept
{
    return std::max (1, (int) s.weight);
}

// A fill character at s: "-" where the text is empty or too short.
char fillAt (const char* t, int s) noexcept
{
    // Fills don't repeat like pattern texts: a step past the end reads as "-", which leaves the
    // bar unchanged there.
    if (emptyText (t) || std::strlen (t) < (size_t) s + 1)
        return '-';
    return t[(size_t) s];
}

float level (char c, float accent, float plain, float soft) noexcept
{
    return c == 'X' ? accent : c == 'x' ? plain : c == 'o' ? soft : 0.0f;
}

// Risers get swells that end on a period boundary; the other voice gets evenly spaced beds. The
// part level is scaled against 0.62, so a level of 0.62 leaves the drawn velocity as it is.
void placeBedsAndSwells (Lane& lane, int steps, std::uint64_t laneSeed, const RollRequest& request, PercussionVoice voice,
                         int ordinal, float level)
{
    const int len = lane.traits.decay != 0 ? lane.traits.decay : 16;
    const float phase = u (laneSeed ^ 0xe6329a61b4f1b6b7ull) * 6.2831855f;
    auto shape = [&request] (float v) { return shapeVelocityBy (clampVelocity (v), request.hit); };
    if (voice == V::riser)
    {
        // Loops of two or four bars swell every 32 steps, while one or three bars swell once over
        // the whole loop. A length of 8 in 64 steps starts at 24 and 56, so each swell finishes at
        // 32 or 64.
        const int period = steps % 32 != 0 ? steps : 32;
        const int swell = std::min (len, period);
        for (int s = period - swell; s + swell <= steps; s += period)
        {
            const float v = (u (laneSeed ^ ((std::uint64_t) (swell + 1 + s) * G) ^ 0x4eeee2913215c835ull) * 0.06f + 0.74f)
                            * level / 0.62f;
            addHit (lane, s % steps, 0.0f, -1.0f, shape (v));
        }
        return;
    }
    int spacing = 4;
    for (int l : { 8, 16, 32 })
    {
        // Widens the spacing while the loop divides evenly and the sound lasts at least a quarter
        // longer than the gap. A length of 16 in 32 steps stops at 8, since 16 would need a length
        // of 20.
        if (! (l <= steps && steps % l == 0 && (float) len >= 1.25f * (float) l))
            break;
        spacing = l;
    }
    float gate = -1.0f;
    // A sound more than twice as long as the gap gets an explicit gate, which limits the overlap:
    // length 9 at spacing 4 gives a gate of 6. Otherwise -1 is passed, as for the other hits here.
    if (2 * spacing < len)
    {
        spacing = std::min (spacing, 16);
        gate = std::min (1.5f * (float) spacing, 16.0f);
    }
    // Every second lane of the voice starts half a gap later, so its beds fall between those of
    // the lane before.
    const int start = ordinal % 2 != 0 ? spacing / 2 : 0;
    for (int r = start; r < steps; r += spacing)
    {
        // The sine makes one full turn over the loop, so the level drifts between 0.72 and 0.84
        // and meets itself at the repeat; the seed sets where it starts.
        const float v = ((std::sin ((float) r * 6.2831855f / (float) steps + phase) * 0.5f + 0.5f) * 0.12f + 0.72f
                         + u (laneSeed ^ ((std::uint64_t) (r + 1) * G) ^ 0x25d7e149986fc5c8ull) * 0.03f)
                        * level / 0.62f;
        addHit (lane, r, 0.0f, gate, shape (v));
    }
}
} // namespace

// Overlays a fill on the bar's texts and returns the steps from 12 on that it governs. A main
// character other than "-" replaces all three texts at its step, and "-" in busy or ghost then
// means silence. Where main is "-", busy and ghost can still change on their own.
std::uint16_t applyFill (PercussionBarTexts& t, const PartPatternSet& fill)
{
    std::uint16_t mask = 0;
    bool marked = false;
    for (int s = 0; s < 16; ++s)
    {
        const char fm = fillAt (fill.main, s), fb = fillAt (fill.busy, s), fg = fillAt (fill.ghost, s);
        // Stays set from the first main mark on: a fill that starts at step 14 gives bits 14 and
        // 15, and one that starts at 8 gives bits 12 to 15.
        marked = marked || fm != '-';
        if (marked && s >= 12)
            mask = (std::uint16_t) (mask | (1u << s));
        if (fm == '-')
        {
            if (fb != '-')
                t.busy[(size_t) s] = fb;
            if (fg != '-')
                t.ghost[(size_t) s] = fg;
        }
        else
        {
            t.main[(size_t) s] = fm;
            t.busy[(size_t) s] = fb == '-' ? '.' : fb;
            t.ghost[(size_t) s] = fg == '-' ? '.' : fg;
        }
    }
    return mask;
}

// Chooses a pattern set and perhaps a fill for the lane once, then builds each bar's texts and
// turns them into hits. Textures and risers leave early with beds or swells. The draws are keyed
// by the lane seed, so the same seed, request and pattern give the same lane.
void generateEnsembleLane (PatternModel& pattern, int laneIndex, std::uint64_t laneSeed, const RollRequest& request,
                           const PercussionStyleSpec& spec)
{
    const int bars = std::clamp (pattern.bars, 1, 4);
    const int steps = 16 * bars;
    const auto lp = lanePart (spec, pattern, laneIndex);
    auto& lane = pattern.lanes[(size_t) laneIndex];
    const float partLevel = lp.part != nullptr ? lp.part->level : 0.8f;

    if (lp.voice == V::texture || lp.voice == V::riser)
    {
        // earlier percussion lanes of the same voice, by part or by fallback voice
        const auto parts = percussionPartsForLanes (spec, pattern);
        // Number of such lanes before this one, which decides whether its beds are shifted by half
        // a gap.
        int n = 0;
        for (int i = 0; i < laneIndex; ++i)
        {
            const auto& other = pattern.lanes[(size_t) i];
            if (! isPercussionLane (other, (int) spec.style))
                continue;
            const auto voice = parts[(size_t) i] >= 0 ? spec.parts[(size_t) parts[(size_t) i]].voice : percussionVoiceFor (spec, other);
            n += voice == lp.voice ? 1 : 0;
        }
        placeBedsAndSwells (lane, steps, laneSeed, request, lp.voice, n, partLevel);
        return;
    }

    const PartPatternSet* set = nullptr;
    bool alternate = false;
    const bool hasVariations = lp.part != nullptr && ! lp.part->variations.empty();
    if (lp.part != nullptr)
    {
        set = &lp.part->pattern;
        if (hasVariations)
        {
            int total = weightOf (lp.part->pattern);
            for (const auto& v : lp.part->variations)
                total += weightOf (v);
            // Weighted pick in which a negative result keeps the base pattern. With base weight 2
            // and two variations of weight 1, the remainders 0 and 1 keep the base, 2 takes the
            // first variation and 3 the second. weightOf is at least 1, so the total is never
            // zero.
            auto r = (std::int64_t) (mix64 (laneSeed ^ 0x14c6adc4e8b9d193ull) % (std::uint64_t) total) - weightOf (lp.part->pattern);
            if (r >= 0)
                for (const auto& v : lp.part->variations)
                {
                    if (weightOf (v) > r)
                    {
                        set = &v;
                        break;
                    }
                    r -= weightOf (v);
                }
        }
        // Every second lane on the same part plays its alternate when there is one, whatever was
        // drawn above, and then takes no fill.
        if (lp.ordinal % 2 != 0 && ! emptyText (lp.part->alternate.main))
        {
            set = &lp.part->alternate;
            alternate = true;
        }
    }
    if (set == nullptr || emptyText (set->main))
        set = &seedPatterns (lp.voice);

    const PartPatternSet* fill = nullptr;
    const bool latinClicks = spec.style == PercussionStyle::latin && lp.voice == V::clicks;
    if (lp.part != nullptr && ! alternate && ! latinClicks && ! lp.part->fills.empty())
    {
        int total = 0;
        for (const auto& f : lp.part->fills)
            total += weightOf (f);
        // Same weighted walk as for the variations; the list isn't empty here, so the total is at
        // least 1.
        auto r = (std::int64_t) (mix64 (laneSeed ^ 0x2349b7aee8ffdd70ull) % (std::uint64_t) total);
        for (const auto& f : lp.part->fills)
        {
            if (weightOf (f) > r)
            {
                fill = &f;
                break;
            }
            r -= weightOf (f);
        }
        if (fill != nullptr && emptyText (fill->main) && emptyText (fill->busy) && emptyText (fill->ghost))
            fill = nullptr; // the no-fill entry
    }

    // Lanes are shifted in pairs: ordinals 0 and 1 stay put, 2 and 3 move two steps, 4 and 5 move
    // four. Each pair holds one main and one alternate lane.
    const int rotation = lp.ordinal < 2 ? 0 : (lp.ordinal / 2) * 2;
    const float density = std::clamp (request.density, 0.0f, 1.0f), ghosts = std::clamp (request.ghosts, 0.0f, 1.0f),
                fills = std::clamp (request.fills, 0.0f, 1.0f), weird = std::clamp (request.weird, 0.0f, 1.0f);
    const double tempo = dragTempo (request.tempo);
    const float vf = voiceFactor (lp.voice);
    // The tempo test passes up to about 71.4, where 7500 / 71.4 / 3 is 35; faster tempos get no
    // ratchets.
    const bool ratchet = spec.style == PercussionStyle::trapPerc && lp.voice == V::clicks && 7500.0 / tempo / 3.0 >= 35.0;
    auto shape = [&request] (float v) { return shapeVelocityBy (clampVelocity (v), request.hit); };

    for (int b = 0; b < bars; ++b)
    {
        PercussionBarTexts t;
        for (int s = 0; s < 16; ++s)
        {
            t.main[(size_t) s] = textAt (set->main, 16 * b + s);
            t.busy[(size_t) s] = textAt (set->busy, 16 * b + s);
            t.ghost[(size_t) s] = textAt (set->ghost, 16 * b + s);
        }
        // The order matters: nudging comes before the fill so that fill hits stay where they are
        // written, and the thresholds are worked out from the finished texts. Parts with
        // variations aren't nudged.
        if (! hasVariations)
            nudgeHits (t, laneSeed, b, nudgeLock (spec.style, lp.voice));
        // Fills go into the second and fourth bars, so a one-bar loop never plays one.
        const std::uint16_t fillMask = (fill != nullptr && b % 2 == 1) ? applyFill (t, *fill) : 0;
        ExtraHitThresholds th;
        // The fills amount is at most 1, so a threshold of 2 rules out extra hits for this voice.
        if (latinClicks)
            th.threshold.fill (2.0f);
        else
            th = extraHitThresholds (t, laneSeed, b, bars, rotation, vf, fillMask);

        for (int s = 0; s < 16; ++s)
        {
            // The shift wraps inside the bar: with rotation 2, step 15 lands on step 1 of the same
            // bar. The draws below still use the unshifted step.
            const int target = 16 * b + (rotation + s) % 16;
            const auto sk = stepKey (s, b);
            const char m = t.main[(size_t) s], bu = t.busy[(size_t) s], gh = t.ghost[(size_t) s];
            float O;
            bool ghostHit = false, extra = false;
            // The first text with a mark at the step decides it: main marks always play, busy
            // marks by density, ghost marks by the ghosts amount. Extra hits are tried only where
            // all three are silent, so a busy mark that fails its draw leaves the step empty.
            if (m != '.')
                O = level (m, 0.9f, 0.7f, 0.4f);
            else if (bu != '.')
            {
                if (! (u (laneSeed ^ sk ^ 0x328cf999ffc1f3dfull) < density * 0.9f))
                    continue;
                O = level (bu, 0.81f, 0.63f, 0.36f);
            }
            else if (gh != '.')
            {
                if (! (u (laneSeed ^ sk ^ 0x975f852661bf172ull) < ghosts * 0.85f))
                    continue;
                O = level (gh, 0.72f, 0.56f, 0.32f);
                ghostHit = true;
            }
            else
            {
                if (! (fills >= th.threshold[(size_t) s]))
                    continue;
                // Extra hits grow louder through the bar: before the bar factor, 0.18 at step 0,
                // 0.42 at step 8 and 0.63 at step 15.
                O = ((float) (target % 16 - 8) * 0.03f + 0.42f) * th.barFactor;
                extra = true;
            }
            const std::uint64_t k = laneSeed ^ absoluteKey (s, b);
            const float J = u (k ^ 0xb747f5c332cfec98ull) * 0.06f + O * partLevel;
            addHit (lane, target, u (k ^ 0x8e30f47b9929ea2bull) * 0.04f, -1.0f, shape (J));
            if (ratchet && extra)
            {
                // Two softer repeats at about one and two thirds after the extra hit, the second
                // louder than the first.
                addHit (lane, target, 0.34f, -1.0f, shape (J * 0.74f));
                addHit (lane, target, 0.67f, -1.0f, shape (J * 0.84f));
            }
            // Weird amounts add a softer repeat after hits on odd pattern steps, with a chance of
            // at most 0.4. Ghost hits are left out, and so are tempos above about 214, where 7500
            // / tempo falls under 35.
            if (! ghostHit && s % 2 != 0 && u (laneSeed ^ sk ^ 0x3c02f1ec65dde551ull) < weird * 0.4f && 7500.0 / tempo >= 35.0)
                addHit (lane, target, 0.55f, -1.0f, shape (J * 0.6f));
        }
    }
}
} // namespace dusker
