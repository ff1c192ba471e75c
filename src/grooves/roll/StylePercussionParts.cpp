// The style's pattern-text parts for rim, shaker, cowbell and perc lanes, the snare's busy
// steps they keep off, and the four-value beat shapes of shakers.
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/RoleGeneratorContext.h"
#include <algorithm>

namespace dusker
{
// Spreads a pattern text over the bar's steps. Spaces and '|' take no step, so in "x..o | x" the
// second x lands on step 4. Text past the last step is ignored, and a short or null text leaves
// the rest as '.'.
std::array<char, stepsPerBar> stepCharacters (const char* text) noexcept
{
    std::array<char, stepsPerBar> out;
    out.fill ('.');
    int n = 0;
    for (const char* c = text; c != nullptr && *c != 0 && n < stepsPerBar; ++c)
        if (*c != ' ' && *c != '|')
            out[(size_t) n++] = *c;
    return out;
}

// Returns the first part in style order that matches the lane's role and sound kind, or null.
// Parts without patterns are passed over because playPercussionPart indexes the drawn pattern
// unchecked.
const PercussionPart* RoleGeneratorContext::findPercussionPart (const Lane& lane) const
{
    for (const auto& part : style.percussionParts)
        if (part.role == lane.role && ! part.patterns.empty()
            && std::find (part.kinds.begin(), part.kinds.end(), lane.traits.kind) != part.kinds.end())
            return &part;
    return nullptr;
}

StepFlags RoleGeneratorContext::snareBusySteps (int bar) const
{
    // The loudness threshold goes through the same hit shaping as velocities; a hit of zero leaves
    // it at 0.6.
    const float t = request.hit != 0.0f ? shapeVelocityBy (0.6f, request.hit) : 0.6f;
    auto busy = laneHitSteps (Role::snare, bar, -1, t);
    for (int s : backbeatStepsWithEvents (bar))
        if (s >= 0 && s < 16)
            busy[(size_t) s] = true;
    // These are indices into the style's ghost slots, not steps. A bad index is skipped, while a
    // slot's step is clamped, so step 16 would mark step 15.
    for (int e : state.extraSnareSlots)
        if (e >= 0 && (size_t) e < style.snareGhostSlots.size())
            busy[(size_t) std::clamp (style.snareGhostSlots[(size_t) e].step, 0, 15)] = true;
    return busy;
}

// Repeats a four-value shape on each beat: shape[1] goes to steps 1, 5, 9 and 13. The draws are
// keyed by k alone, so one decision and one velocity hold for all four beats.
void stampBeatShape (const float (&shape)[4], std::uint64_t laneSeed, float density, bool evenOnly,
                     const StepFlags& blocked, StepBar& b)
{
    for (int k = 0; k < 4; ++k)
    {
        const float v = shape[k];
        if (! (v > 0.0f) || (evenOnly && k % 2 != 0))
            continue;
        // Values under 0.4 are optional and need enough density: a draw of 0.5 asks for 0.475.
        if (v < 0.4f && ! (density >= unitDraw (laneSeed, k, 112, 0) * 0.55f + 0.2f))
            continue;
        const float vel = v + unitDraw (laneSeed, k, 1, 0) * 0.06f - 0.03f;
        for (int s = k; s < 16; s += 4)
            if (! blocked[(size_t) s])
                setStep (b, s, vel);
    }
}

void cutEnding (StepBar& b, int kind) noexcept
{
    if (kind == 4)
        for (int s = 13; s <= 15; ++s)
            emptyStep (b, s);
    else if (kind == 9)
        for (int s = 12; s <= 15; ++s)
            emptyStep (b, s);
}

// Plays one written pattern into the bar. The text is drawn from the lane seed, so it stays the
// same in every bar; only the answer hit and the fill run use the bar seed. Needs a part with at
// least one pattern, as findPercussionPart ensures.
void RoleGeneratorContext::playPercussionPart (const Lane& lane, const PercussionPart& part, std::uint64_t laneSeed,
                                               int bar, StepBar& b) const
{
    const auto bs = barSeed (laneSeed, bar);
    std::vector<float> weights;
    for (const auto& p : part.patterns)
        weights.push_back (p.weight);
    const auto chars = stepCharacters (part.patterns[(size_t) weightedPick (laneSeed, 0, 280, weights)].text);

    StepFlags blocked {};
    if (part.avoidBackbeat)
    {
        const auto strong = strongKickSteps (bar, -1);
        const auto busy = snareBusySteps (bar);
        for (size_t s = 0; s < 16; ++s)
            blocked[s] = strong[s] || busy[s];
    }
    const bool shaker = lane.role == Role::shaker;
    if (lane.traits.band >= 2)
    {
        for (int s = 0; s < 16; ++s)
        {
            if (shaker && s % 2 != 0)
                blocked[(size_t) s] = true;
            // A written character blocks the step after it even if it does not sound itself, so
            // "xxx." keeps only its first hit.
            if (! shaker && s < 15 && chars[(size_t) s] != '.')
                blocked[(size_t) s + 1] = true;
        }
    }

    // Optional ',' hits are decided per place in the beat, not per step. Each place enters once if
    // it has an unblocked comma, and density sets how many places are chosen; a chosen place
    // sounds at all its unblocked commas.
    std::vector<StepWeight> positions;
    for (int k = 0; k < 4; ++k)
        for (int s = k; s < 16; s += 4)
            if (chars[(size_t) s] == ',' && ! blocked[(size_t) s])
            {
                positions.push_back ({ k, 1.0f });
                break;
            }
    bool chosen[4] {};
    for (int k : weightedSubset (laneSeed, positions, (float) positions.size() * state.density, 282, 283))
        chosen[k] = true;

    for (int s = 0; s < 16; ++s)
    {
        const char c = chars[(size_t) s];
        if (c == '.' || blocked[(size_t) s])
            continue;
        const float level = c == 'X' ? 1.0f : c == 'x' ? 0.82f : c == 'o' ? 0.64f : (c == ',' && chosen[s % 4]) ? 0.48f : 0.0f;
        if (! (level > 0.0f))
            continue;
        // A shaker draws its offset by place in the beat, so the beats sound alike; other lanes
        // draw one for each step.
        setStep (b, s, level * part.level + unitDraw (laneSeed, shaker ? s % 4 : s, 281, 0) * 0.06f - 0.03f);
    }

    const int kind = state.barKind (bar);
    // An answer bar may gain one extra hit on the first of these steps that is neither playing nor
    // blocked; if all four are taken, nothing is added.
    if (! shaker && kind == answer && unitDraw (bs, 0, 284, 0) < 0.5f)
        for (int s : { 15, 11, 14, 3 })
            if (! stepPlays (b, s) && ! blocked[(size_t) s])
            {
                setStep (b, s, part.level * 0.82f + unitDraw (bs, s, 284, 0) * 0.06f - 0.03f);
                break;
            }

    const int K = kind == fill ? state.fillKind : kind == answer ? state.answerKind : 0;
    if (lane.role == Role::perc && part.avoidBackbeat && kind == fill && K != 4 && K != 9)
    {
        // The rising run over the last beat gives way in the final bar when a tom fill is set and
        // fills reaches 0.12.
        const bool tomsFill = state.tomFill && state.fills >= 0.12f && bar == state.bars - 1;
        if (! tomsFill && unitDraw (bs, 0, 285, 0) < 0.5f)
        {
            const float run[4] { 0.48f, 0.54f, 0.60f, 0.66f };
            for (int s = 12; s <= 15; ++s)
                if (! blocked[(size_t) s])
                    setStep (b, s, run[s - 12] + unitDraw (bs, s, 285, 0) * 0.06f - 0.03f);
        }
        return;
    }
    cutEnding (b, K);
}
} // namespace dusker
