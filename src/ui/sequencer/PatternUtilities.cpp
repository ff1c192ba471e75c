/*
 * Holds the small calculations behind edits of the live loop: rebuilding or rescaling hits, naming
 * lanes, and mapping values to table rows, groups and colours. The editing functions write
 * straight into the lanes or hits they are handed and leave committing to the caller. Out-of-range
 * input is clamped, skipped or sent to a default, so callers get a usable result and not an error.
 * The lookups keep no state, so equal input gives an equal answer.
 */
#include "ui/sequencer/PatternUtilities.h"
#include "core/RoleTables.h"
#include "processor/LaneNames.h"
#include "ui/sequencer/HitEdits.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
// The lane's own name wins; without one, a heard kind from 1 to 50 gives the title, and the role
// label is the fallback. An ambiance lane skips the heard kind. The lane's number is applied last,
// whichever source was used.
juce::String laneTitle (const Lane& lane)
{
    juce::String title = lane.name;
    if (title.isEmpty())
    {
        const int kind = (int) lane.heardKind;
        if (lane.role != Role::ambiance && kind >= 1 && kind <= 50)
            title = soundKindLabel (lane.heardKind);
        else
            title = roleLabel (lane.role);
    }
    return withNumber (title, lane.labelNumber);
}

// Builds the new hits in a separate list and swaps it in at the end. With two old hits and a count
// of 4, the repeats copy old hits 0, 1, 1, 1, start at 0, 0.25, 0.5 and 0.75 and get a gate of
// 0.25 each. An empty step is filled with default hits.
void setStepRepeats (StepHits& hits, int count)
{
    const int n = juce::jlimit (1, hitedit::maxHitsPerStep, count);
    auto old = hits;
    // Hits are stored in the order they were added, so they are sorted by time first; the stable
    // sort keeps the stored order of hits that start together.
    std::stable_sort (old.begin(), old.end(), [] (const Hit& a, const Hit& b) { return a.t < b.t; });
    StepHits made;
    for (int i = 0; i < n; ++i)
    {
        Hit h;
        if (! old.empty())
            h = old[(size_t) std::min (i, (int) old.size() - 1)];
        else
            h = Hit {};
        h.t = (float) i / (float) n;
        // A single hit goes back to the negative gate, which marks a hit without a length of its
        // own.
        h.gate = n == 1 ? -1.0f : 1.0f / (float) n;
        made.push_back (h);
    }
    hits = std::move (made);
}

// Works in two passes: the first collects the refs that exist and their velocity range, the second
// applies one common factor. The factor must be known before any hit is written, or the limits
// would be taken from values already scaled.
ScaledHits scaleHitVelocities (std::vector<Lane>& lanes, const NoteRefs& refs, float factor, int stepCount)
{
    ScaledHits out;
    const int limit = std::min (stepCount, 64);
    float largest = 0.0f, smallest = 1.0f;
    for (const auto& r : refs)
    {
        if (r.lane < 0 || r.lane >= (int) lanes.size() || r.step < 0 || r.step >= limit)
            continue;
        const auto& hits = lanes[(size_t) r.lane].steps[(size_t) r.step];
        if (r.hit < 0 || r.hit >= (int) hits.size())
            continue;
        out.hits.push_back (r);
        largest = std::max (largest, hits[(size_t) r.hit].v);
        smallest = std::min (smallest, hits[(size_t) r.hit].v);
    }
    // A zero, negative or non-finite factor returns an empty list even when the refs were valid.
    if (out.hits.empty() || ! std::isfinite (factor) || factor <= 0.0f)
        return { {}, false };
    // Limiting the factor instead of each result keeps the balance between hits. Velocities 0.5
    // and 0.8 with factor 2 get 1.25, giving 0.625 and 1.0. The 0.01 floors also prevent a
    // division by zero.
    const float x = juce::jlimit (0.01f / std::max (smallest, 0.01f), 1.0f / std::max (largest, 0.01f), factor);
    for (const auto& r : out.hits)
    {
        auto& h = lanes[(size_t) r.lane].steps[(size_t) r.step][(size_t) r.hit];
        const float v = juce::jlimit (0.01f, 1.0f, h.v * x);
        out.changed = out.changed || std::abs (v - h.v) > 1.0e-6f;
        h.v = v;
    }
    return out;
}

namespace
{
// The pointer leads into the pattern's own vector, so it holds only until lanes are added or
// removed.
Lane* firstLaneOf (PatternModel& pattern, Role role)
{
    for (auto& lane : pattern.lanes)
        if (lane.role == role)
            return &lane;
    return nullptr;
}

Hit starterHit (float v, float t = 0.0f, float gate = -1.0f)
{
    Hit h;
    h.v = v;
    h.t = t;
    h.gate = gate;
    return h;
}
} // namespace

// Adds to whatever the steps already hold, and skips a part whose lane is missing.
void seedStarterBeat (PatternModel& pattern)
{
    if (auto* kick = firstLaneOf (pattern, Role::kick))
    {
        for (int s : { 0, 3, 10 })
            kick->steps[(size_t) s].push_back (starterHit (1.0f));
        kick->steps[6].push_back (starterHit (0.82f));
    }
    if (auto* snare = firstLaneOf (pattern, Role::snare))
    {
        for (int s : { 4, 12 })
            snare->steps[(size_t) s].push_back (starterHit (0.95f));
        snare->steps[7].push_back (starterHit (0.22f, 0.0f, 0.35f));
        snare->steps[14].push_back (starterHit (0.18f, 0.5f, 0.3f));
    }
    if (auto* hat = firstLaneOf (pattern, Role::closedHat))
    {
        // Steps 0, 4, 8 and 12 get 0.9, the eighths between them 0.62.
        for (int s = 0; s <= 14; s += 2)
            hat->steps[(size_t) s].push_back (starterHit (s % 4 == 0 ? 0.9f : 0.62f));
        // Leaves step 6 to the open hat, which is seeded there below.
        hat->steps[6].clear();
    }
    if (auto* open = firstLaneOf (pattern, Role::openHat))
        open->steps[6].push_back (starterHit (0.7f));
}

juce::String toggleNormalize (Lane& lane, int layer, const juce::String& name)
{
    static const char* letters[] = { "A", "B", "C" };
    const auto upper = name.toUpperCase();
    if (layer > 2)
        return {};
    if (layer >= 0)
    {
        auto& flag = lane.norm[(size_t) layer];
        flag = ! flag;
        return juce::String (flag ? "NORMALIZE " : "UN-NORMALIZE ") + upper + " " + letters[layer];
    }
    // Only layers in use take part in the group toggle; the second and third need both their
    // switch and a sample reference.
    const std::array<bool, layerCount> inUse { ! lane.ns, lane.layerOn[0] && ! lane.layerRefs[0].isEmpty(),
                                               lane.layerOn[1] && ! lane.layerRefs[1].isEmpty() };
    bool anyInUse = false, anyPlain = false;
    for (int i = 0; i < layerCount; ++i)
        if (inUse[(size_t) i])
        {
            anyInUse = true;
            anyPlain = anyPlain || ! lane.norm[(size_t) i];
        }
    // One plain layer among those in use is enough to normalise them all; only when all are
    // normalised already does the toggle switch them off. Layers not in use end with the flag
    // cleared.
    const bool normalise = anyPlain || ! anyInUse;
    for (int i = 0; i < layerCount; ++i)
        lane.norm[(size_t) i] = inUse[(size_t) i] && normalise;
    return juce::String (normalise ? "NORMALIZE " : "UN-NORMALIZE ") + upper;
}

// Exact comparison works because the four values are exact in binary. Zero, NaN and the rest
// become 1, so stepScaleFor never divides by zero.
double validTimeMultiplier (double value) noexcept
{
    for (double v : { 0.25, 0.5, 2.0, 4.0 })
        if (value == v)
            return v;
    return 1.0;
}

double stepScaleFor (double value) noexcept
{
    return 1.0 / validTimeMultiplier (value);
}

int gridIndexOf (float steps) noexcept
{
    // The tolerance lets a triplet grid of 2/3 match the table's rounded 0.6667.
    for (size_t i = 0; i < gridValues.size(); ++i)
        if (std::abs (gridValues[i].steps - steps) < 0.001f)
            return (int) i;
    return 2;
}

int partGroup (Role role) noexcept
{
    switch (role)
    {
        case Role::kick: return 0;
        case Role::snare: return 1;
        case Role::closedHat:
        case Role::openHat: return 2;
        case Role::ride:
        case Role::crash: return 3;
        case Role::tom: return 4;
        case Role::shaker: return 5;
        case Role::perc: return 6;
        case Role::rim: return 7;
        case Role::clap: return 8;
        case Role::cowbell: return 9;
        case Role::fx: return 10;
        case Role::ambiance: return 11;
    }
    // Reached only by a value outside the listed roles, which then shares the kick's group.
    return 0;
}

std::uint32_t genreAccent (const juce::String& key, const juce::String& genre)
{
    static constexpr std::uint32_t lofi[] { 0xff35605b, 0xff4f5d40, 0xff44526a, 0xff5e4c66 };
    static constexpr std::uint32_t trap[] { 0xff29233d, 0xff3a1f2e, 0xff1d2a38, 0xff302826 };
    static constexpr std::uint32_t other[] { 0xff6e3a24, 0xff7d5530, 0xff5b4431, 0xff8a3a26 };
    const auto g = genre.toLowerCase();
    const auto* palette = g == "lofi" ? lofi : g == "trap" ? trap : other;
    // The hash depends only on the key's characters, so a key keeps its colour between runs. As
    // 101 leaves 1 when divided by 4, the choice equals the sum of the character codes modulo 4:
    // "ab" gives 195, so colour 3. An empty key takes the first colour.
    std::uint64_t h = 0;
    for (auto c : key)
        h = h * 101u + (std::uint64_t) c;
    return palette[h % 4u];
}
} // namespace dusker
