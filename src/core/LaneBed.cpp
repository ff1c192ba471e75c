/*
 * Prepares a lane to play a looping bed, and computes the lane's fingerprint. Both bed methods
 * place hits made by bedHit, so their triggers differ in velocity and cond alone. applyBedPlan
 * goes through layer shapes, whole-lane settings and steps in turn and writes only where something
 * differs, so applying the same plan again with the same arguments returns false.
 */
#include "core/BedPlan.h"
#include "core/Lane.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace dusker
{
namespace
{
Hit bedHit (float velocity, std::uint8_t cond)
{
    Hit h;
    h.t = 0.0f;
    h.gate = -1.0f;
    h.v = velocity;
    h.p = 1.0f;
    h.cond = cond;
    h.followsFeel = false;
    h.ly = hitlimit::allLayers;
    h.pinned = true;
    h.pinnedOffset = 0.0f;
    h.feelIndex = -1;
    return h;
}

// A relative comparison, so that rounding alone is no change: around 0.35 a gap of up to about
// 0.00000004 counts as equal.
bool differs (float a, float b)
{
    const float diff = std::abs (a - b);
    return diff > std::numeric_limits<float>::min()
           && diff > std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

// Layer A has the inverted flag ns, and layerOn starts at layer B, so layer 1 reads layerOn[0].
bool layerExists (const Lane& lane, int layer)
{
    return layer == 0 ? ! lane.ns : lane.layerOn[(size_t) layer - 1];
}

struct Fingerprint
{
    std::uint64_t h = 0x14650fb0739d0383ull;

    void text (const juce::String& s)
    {
        for (auto p = s.getCharPointer(); ! p.isEmpty();)
            h = (h ^ (std::uint64_t) p.getAndAdvance()) * 0x100000001b3ull;
        // Closes each text, so that "ab" then "c" is hashed as another sequence than "a" then
        // "bc".
        h = (h ^ 0xffull) * 0x100000001b3ull;
    }
    void number (double v)
    {
        char buffer[64];
        std::snprintf (buffer, sizeof (buffer), "%.4f", v);
        text (buffer);
    }
    void ref (const SampleRef& r)
    {
        text (r.packId);
        text (r.sampleId);
        text (r.externalPath);
    }
};
} // namespace

bool Lane::ensureBedHit (int steps)
{
    const int n = juce::jlimit (1, 64, steps);
    for (int s = 0; s < n; ++s)
        if (! this->steps[(size_t) s].empty())
            return false;
    this->steps[0] = { bedHit (0.8f, 0) };
    return true;
}

bool Lane::applyBedPlan (const BedPlan& plan, int loopSteps, float velocity)
{
    if (! plan.valid)
        return false;
    const int n = juce::jlimit (1, 64, loopSteps);
    bool changed = false;
    for (int j = 0; j < layerCount; ++j)
    {
        if (! layerExists (*this, j))
            continue;
        const auto old = layerShape (j);
        auto shape = old;
        const auto& w = plan.windows[(size_t) j];
        // An empty window keeps the layer's trim, but the fades below are still set.
        if (w.end > w.start)
        {
            shape.start = w.start;
            shape.end = w.end;
        }
        shape.attack = shape.release = plan.crossfadeShare;
        shape.attackCurve = shape.releaseCurve = 0.35f;
        shape.reverse = false;
        if (differs (shape.start, old.start) || differs (shape.end, old.end) || differs (shape.attack, old.attack)
            || differs (shape.release, old.release) || differs (shape.attackCurve, old.attackCurve)
            || differs (shape.releaseCurve, old.releaseCurve) || old.reverse)
        {
            setLayerShape (j, shape);
            changed = true;
        }
    }
    const auto reset = [&changed] (auto& field, auto value)
    {
        if (field != value)
        {
            field = value;
            changed = true;
        }
    };
    reset (masterTrimStart, 0.0f);
    reset (masterTrimEnd, 1.0f);
    reset (masterReverse, false);
    reset (masterAttack, 0.0f);
    reset (masterRelease, 0.0f);
    reset (retrig, (std::uint8_t) 0);
    reset (choke, 0);

    const std::uint8_t cond = plan.loops >= 4 ? 3 : (plan.loops == 2 ? 1 : 0);
    // At least 1, so that s % g is defined. With plan.steps 16 and a 64-step loop, a plan of one
    // loop triggers on steps 0, 16, 32 and 48; a plan of 4 loops triggers on step 0 alone, with
    // cond 3.
    const int g = juce::jlimit (1, n, (int) plan.steps);
    const auto wanted = bedHit (juce::jlimit (0.05f, 1.0f, velocity), cond);
    // The walk covers the whole lane and not just the loop, so hits past step n are cleared as
    // well.
    for (int s = 0; s < laneStepCount; ++s)
    {
        auto& hits = steps[(size_t) s];
        const bool trigger = s < n && s % g == 0 && (plan.loops == 1 || s == 0);
        if (! trigger)
        {
            changed = changed || ! hits.empty();
            hits.clear();
            continue;
        }
        if (hits.size() > 1)
        {
            hits.resize (1);
            changed = true;
        }
        if (hits.empty())
        {
            hits.push_back (wanted);
            changed = true;
            continue;
        }
        auto& h = hits.front();
        if (h.t != wanted.t || h.gate != wanted.gate || h.v != wanted.v || h.p != wanted.p || h.cond != wanted.cond
            || h.followsFeel != wanted.followsFeel || h.pinned != wanted.pinned || h.pinnedOffset != wanted.pinnedOffset
            || h.ly != wanted.ly)
        {
            h = wanted;
            changed = true;
        }
    }
    return changed;
}

std::uint64_t Lane::bandFingerprint() const
{
    Fingerprint f;
    f.ref (sample);
    f.ref (layerRefs[0]);
    f.number (layerOn[0] ? 1 : 0);
    f.ref (layerRefs[1]);
    f.number (layerOn[1] ? 1 : 0);
    f.number (level);
    f.number (pan);
    f.number (pitch);
    // One bit for each flag gives each combination its own number: muted and locked make 9.
    f.number ((muted ? 1 : 0) + (solo ? 2 : 0) + (ns ? 4 : 0) + (locked ? 8 : 0) + (lockPattern ? 16 : 0) + (lockSound ? 32 : 0));
    // Hashed only when a layer is normalised, so a lane with none keeps the hash of the fields
    // above; A and C together give 64 + 5 = 69.
    const int norms = (norm[0] ? 1 : 0) + (norm[1] ? 2 : 0) + (norm[2] ? 4 : 0);
    if (norms != 0)
        f.number (64 + norms);
    return f.h != 0 ? f.h : 1;
}
} // namespace dusker
