/*
 * Animates the change between two hit layouts. build pairs old and new hits lane by lane and
 * stores a start and an end state for each pair; advance moves the clock, and laneAt or frame work
 * out the picture for the current time without changing anything. Positions may run outside the
 * loop in the stored pairs and are wrapped only when drawn.
 */
#include "ui/sequencer/RollGlide.h"
#include <cmath>

namespace dusker
{
namespace
{
float distance (float a, float b, float steps)
{
    return std::abs (std::fmod (a - b, steps));
}

// Index of the hit nearest to the position, the first on ties; -1 for none.
int nearest (const std::vector<PlacedHit>& hits, float position, float steps, const std::vector<bool>* taken,
             float limit)
{
    int best = -1;
    float bestDistance = limit;
    for (int i = 0; i < (int) hits.size(); ++i)
    {
        if (taken != nullptr && (*taken)[(size_t) i])
            continue;
        const float d = distance (position, hits[(size_t) i].position, steps);
        // The strict comparison keeps the first hit on a tie and shuts out one lying exactly at
        // the limit.
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}
} // namespace

void RollGlide::build (const PlacedLanes& before, const PlacedLanes& after, int loopSteps)
{
    // At least 1, because it is the divisor of each wrap around the loop.
    steps = std::max (loopSteps, 1);
    const float n = (float) steps;
    // Sized by the new layout, so a lane found only in the old one gets no glide.
    lanes.assign (after.size(), {});
    for (size_t l = 0; l < after.size(); ++l)
    {
        static const std::vector<PlacedHit> none;
        const auto& fresh = after[l];
        const auto& old = l < before.size() ? before[l] : none;
        std::vector<bool> taken (old.size(), false);
        std::vector<int> partner (fresh.size(), -1);
        // The first pass pairs hits that moved less than a quarter step, the second takes what is
        // left. With old hits at 0 and 4 and new ones at 3 and 4, a single pass would give old 4
        // to new 3; this way 4 stays put and 3 comes from 0.
        for (float limit : { 0.25f, n })
            for (size_t i = 0; i < fresh.size(); ++i)
                if (partner[i] < 0)
                    if (const int o = nearest (old, fresh[i].position, n, &taken, limit); o >= 0)
                    {
                        partner[i] = o;
                        taken[(size_t) o] = true;
                    }
        auto& out = lanes[l];
        for (size_t i = 0; i < fresh.size(); ++i)
        {
            // A new hit without a partner starts from the nearest old hit even if that is taken,
            // so one hit can split into several. If the lane had no hits, it starts 0.1 step early
            // at partial opacity.
            PlacedHit from;
            if (partner[i] >= 0)
                from = old[(size_t) partner[i]];
            else if (const int o = nearest (old, fresh[i].position, n, nullptr, std::numeric_limits<float>::max()); o >= 0)
                from = old[(size_t) o];
            else
            {
                from = fresh[i];
                from.position -= 0.1f;
                from.opacity = 0.65f;
            }
            auto to = fresh[i];
            to.position = from.position + std::fmod (fresh[i].position - from.position, n);
            out.push_back ({ from, to });
        }
        for (size_t o = 0; o < old.size(); ++o)
        {
            if (taken[o])
                continue;
            // An old hit without a partner fades toward the nearest new hit. In a lane with no new
            // hits it fades in place, with step and index -1 because it stands for no live hit.
            PlacedHit to = old[o];
            if (const int i = nearest (fresh, old[o].position, n, nullptr, std::numeric_limits<float>::max()); i >= 0)
                to = fresh[(size_t) i];
            else
                to.step = to.index = -1;
            to.position = old[o].position + std::fmod (to.position - old[o].position, n);
            to.opacity = 0.0f;
            out.push_back ({ old[o], to });
        }
    }
    durationMs = durationMsAfterBuild;
    elapsedMs = 0;
    running = true;
}

std::vector<PlacedHit> RollGlide::laneAt (int lane) const
{
    std::vector<PlacedHit> hits;
    if (lane < 0 || lane >= (int) lanes.size())
        return hits;
    const float p = durationMs >= 1 ? juce::jlimit (0.0f, 1.0f, (float) elapsedMs / (float) durationMs) : 1.0f;
    // Each lane starts 12 ms after the one above, at most 50 ms late, and runs for 280 ms: lane 3
    // moves from 36 to 316 ms. The cap lets the last lanes finish exactly at 330.
    const float e = juce::jlimit (0.0f, 1.0f, (p * 330.0f - (float) std::min (12 * lane, 50)) / 280.0f);
    float g = 1.0f;
    if (e <= 0.0f)
        g = 0.0f;
    else if (e < 1.0f)
    {
        const float x = e - 1.0f;
        // Rises from 0, overshoots to about 1.05 near e = 0.64 and settles at 1.
        g = 1.0f + 1.2f * x * x + 2.2f * x * x * x;
    }
    const float n = (float) steps;
    for (const auto& [f, t] : lanes[(size_t) lane])
    {
        PlacedHit h;
        const float delta = t.position - f.position;
        // Damps the overshoot on long moves: a move of 4 steps keeps half of it.
        float position = g <= 1.0f ? f.position + g * delta : t.position + (g - 1.0f) * delta / (std::abs (delta) * 0.25f + 1.0f);
        // fmod keeps the sign, so a hit starting at -0.1 in a 16-step loop needs the addition
        // below to land at 15.9.
        position = std::fmod (position, n);
        if (position < 0.0f)
            position += n;
        h.position = position;
        h.opacity = std::max (f.opacity + g * (t.opacity - f.opacity), 0.0f);
        // Drops hits that have faded out, so the finished frame holds only the new layout.
        if (h.opacity <= 0.001f)
            continue;
        h.length = std::max (f.length + g * (t.length - f.length), 0.0f);
        h.velocity = juce::jlimit (0.0f, 1.0f, f.velocity + g * (t.velocity - f.velocity));
        h.probability = juce::jlimit (0.0f, 1.0f, f.probability + g * (t.probability - f.probability));
        h.step = t.step;
        h.index = t.index;
        hits.push_back (h);
    }
    return hits;
}

PlacedLanes RollGlide::frame() const
{
    PlacedLanes all;
    for (int l = 0; l < (int) lanes.size(); ++l)
        all.push_back (laneAt (l));
    return all;
}

bool RollGlide::advance (int ms)
{
    if (! running)
        return false;
    // Negative ticks count as 0. The lanes stay after the end, so the final frame can still be
    // drawn.
    elapsedMs = std::min (durationMs, elapsedMs + std::max (ms, 0));
    if (elapsedMs >= durationMs)
        running = false;
    return running;
}

// Unlike running out in advance, this discards the lanes, and frame is empty until the next build.
void RollGlide::stop()
{
    running = false;
    elapsedMs = durationMs;
    lanes.clear();
}
} // namespace dusker
