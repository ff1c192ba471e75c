/*
 * Turns the catalogue's pattern texts into timed hits and keeps the finished styles. Each style is
 * built once, on first use: build sends every voice's texts through parseTrapPattern with that
 * voice's accent, plain and soft velocities, and copies the combinations that index the resulting
 * lists. The styles live until the program ends, so plans can hold plain pointers to them.
 */
#include "grooves/roll/TrapTables.h"
#include <string>

namespace dusker
{
namespace
{
// Splits one step into evenly spaced hits. The first has full velocity, the next falls to 0.62 of
// it and later ones climb again: a roll of four gives 1, 0.62, 0.785 and 0.95 times vx.
void appendRoll (std::vector<TrapHit>& bar, float at, float vx, int count)
{
    bar.push_back ({ at, vx });
    for (int j = 1; j < count; ++j)
    {
        float v;
        if (count == 2)
            v = 0.62f * vx;
        else if (count == 3)
            v = ((float) (j - 1) * 0.33f + 0.62f) * vx;
        else
            v = ((float) (j - 1) * 0.33f * 0.5f + 0.62f) * vx;
        bar.push_back ({ at + (float) j / (float) count, v });
    }
}

// Reads exactly sixteen characters. On failure out may already hold some hits, so the caller has
// to discard it.
bool parseBar (const std::string& chars, float accent, float vx, float soft, std::vector<TrapHit>& out)
{
    if (chars.size() != 16)
        return false;
    int pending = 0;
    for (int i = 0; i < 16; ++i)
    {
        const char c = chars[(size_t) i];
        const float at = (float) i;
        // A dash only fills the steps that a triplet sign before it spans; a stray one rejects the
        // bar.
        if (c == '-')
        {
            if (pending <= 0)
                return false;
            --pending;
            continue;
        }
        if (pending > 0)
            return false;
        switch (c)
        {
            case '.': break;
            case 'x': out.push_back ({ at, vx }); break;
            case 'X': out.push_back ({ at, accent }); break;
            case 'o': out.push_back ({ at, soft }); break;
            case '2': appendRoll (out, at, vx, 2); break;
            case '3': appendRoll (out, at, vx, 3); break;
            case '4': appendRoll (out, at, vx, 4); break;
            // Three even hits over two steps, at 0, 0.667 and 1.333, so one dash must follow.
            case 't':
                for (int j = 0; j < 3; ++j)
                    out.push_back ({ at + (float) j * 0.6666667f, vx });
                pending = 1;
                break;
            // Three even hits over four steps, at 0, 1.333 and 2.667, so three dashes must follow.
            case 'T':
                for (int j = 0; j < 3; ++j)
                    out.push_back ({ at + (float) j * 1.3333334f, vx });
                pending = 3;
                break;
            default: return false;
        }
    }
    // A triplet still owed dashes would run past the bar line.
    return pending == 0;
}
} // namespace

TrapPattern parseTrapPattern (const char* text, float accent, float plain, float soft, bool& ok)
{
    std::vector<std::string> bars (1);
    for (const char* c = text; c != nullptr && *c != 0; ++c)
    {
        if (*c == ' ')
            continue;
        if (*c == '|')
            bars.emplace_back();
        else
            bars.back() += *c;
    }
    TrapPattern result;
    ok = false;
    // Only one, two or four bars divide evenly into the four stored; three are rejected. A null
    // text counts as one empty bar and fails in parseBar.
    if (bars.size() != 1 && bars.size() != 2 && bars.size() != 4)
        return result;
    std::vector<std::vector<TrapHit>> parsed (bars.size());
    for (size_t b = 0; b < bars.size(); ++b)
        if (! parseBar (bars[b], accent, plain, soft, parsed[b]))
            return result;
    // Shorter texts repeat: two bars A and B are stored as A B A B.
    for (size_t k = 0; k < 4; ++k)
        result.bars[k] = parsed[k % parsed.size()];
    ok = true;
    return result;
}

namespace
{
struct Velocities
{
    float accent, plain, soft;
};

// A rejected text still takes its place as an empty pattern, so the indices in the combinations
// keep pointing at the right text.
std::vector<TrapPattern> parseAll (const std::vector<const char*>& texts, Velocities v)
{
    std::vector<TrapPattern> out;
    bool ok = false;
    for (const auto* t : texts)
        out.push_back (parseTrapPattern (t, v.accent, v.plain, v.soft, ok));
    return out;
}

// The tables below fill these members by position, so their order matters.
struct VoiceVelocities
{
    Velocities kick, clap, snare, closedHat, openHat, perc, fx;
};

TrapStyle build (const TrapTableText& text, const VoiceVelocities& v, bool buffaloFlags)
{
    TrapStyle s;
    s.name = text.name;
    s.clapDoublesSnare = s.sparseThinning = buffaloFlags;
    s.kickPatterns = parseAll (text.kick, v.kick);
    bool ok = false;
    for (const auto& pair : text.backbeatPairs)
        s.backbeatPairs.push_back ({ parseTrapPattern (pair[0], v.clap.accent, v.clap.plain, v.clap.soft, ok),
                                     parseTrapPattern (pair[1], v.snare.accent, v.snare.plain, v.snare.soft, ok) });
    s.closedHatPatterns = parseAll (text.closedHat, v.closedHat);
    s.openHatPatterns = parseAll (text.openHat, v.openHat);
    s.percPatterns = parseAll (text.perc, v.perc);
    s.fxPatterns = parseAll (text.fx, v.fx);
    s.combos = text.combos;
    return s;
}

// Scales only the hats and the backbeat; kick, perc and fx stay fixed. A hat scale of 0.82 takes
// the closed hat accent from 0.88 to about 0.72.
VoiceVelocities familyVelocities (float hatScale, float backbeatScale)
{
    const float H = hatScale, B = backbeatScale;
    return { { 1.0f, 0.95f, 0.75f },           { B, 0.92f * B, 0.5f * B }, { B, 0.9f * B, 0.4f * B },
             { 0.88f * H, 0.76f * H, 0.5f * H }, { 0.82f * H, 0.72f * H, 0.55f * H },
             { 0.85f, 0.76f, 0.52f },          { 0.9f, 0.82f, 0.6f } };
}

const VoiceVelocities buffaloVelocities { { 1.0f, 0.86f, 0.62f }, { 1.0f, 0.8f, 0.32f }, { 1.0f, 0.8f, 0.32f },
                                          { 0.74f, 0.58f, 0.4f },  { 0.66f, 0.54f, 0.44f }, { 0.72f, 0.58f, 0.42f },
                                          { 0.9f, 0.82f, 0.6f } };
} // namespace

// The order is the style number: makePlan picks by variant and tests for 2 and 3. A change in
// length must also reach trapStyleCount and the clamp in trapStyle.
const std::vector<TrapStyle>& trapStyles()
{
    static const std::vector<TrapStyle> styles {
        build (trapcatalogue::trap, familyVelocities (1.0f, 1.0f), false),
        build (trapcatalogue::drill, familyVelocities (1.0f, 1.0f), false),
        build (trapcatalogue::cloud, familyVelocities (0.82f, 0.88f), false),
        build (trapcatalogue::phonk, familyVelocities (1.0f, 1.0f), false),
        build (trapcatalogue::rage, familyVelocities (1.0f, 1.0f), false),
    };
    return styles;
}

int trapStyleCount() noexcept
{
    return 5;
}

const TrapStyle& trapStyle (int index)
{
    const auto& styles = trapStyles();
    return styles[(size_t) (index < 0 ? 0 : index > 4 ? 4 : index)];
}

// makePlan recognises this style by its address, so it must remain a single object.
const TrapStyle& buffaloStyle()
{
    static const TrapStyle style = build (trapcatalogue::buffalo, buffaloVelocities, true);
    return style;
}

// Patterns the buffalo style borrows at high weird. Its flags are off, since thinning and clap
// doubling follow the plan's own style, not the lender.
const TrapStyle& buffaloLentStyle()
{
    static const TrapStyle style = build (trapcatalogue::buffaloLent, buffaloVelocities, false);
    return style;
}
} // namespace dusker
