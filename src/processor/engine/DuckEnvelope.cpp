/*
 * Turns a trigger signal into an envelope and scales a stereo block by one minus amount times that
 * envelope. The block goes by in chunks: a serial pass writes the envelope, then a second pass
 * without that dependency applies the gains. DuckState carries envelope and pending peak from
 * block to block. A DuckShare keeps one call's envelope, so that a later call with the same
 * trigger, length and starting state skips the serial pass; it has to be prepared for the block
 * length first, as longer blocks are not kept.
 */
#include "processor/engine/DuckEnvelope.h"
#include "processor/engine/DuckWide.h"
#include <algorithm>
#include <cstring>
#include <juce_core/juce_core.h>

namespace dusker
{
namespace
{
constexpr int chunk = 256;
// The release only multiplies, so it would shrink on towards denormals; below this level it
// becomes an exact zero, which the shortcuts for silence rely on.
constexpr float floorLevel = 1.0e-5f;

struct Envelope
{
    float env, peak;
    const float rise, release;
    const bool attacking, instant;

    // One sample's step after its gain was taken.
    void step() noexcept
    {
        // A peak at or below the envelope stays pending: the release runs until the envelope falls
        // under it, then the attack climbs back to it. With attackSamples 4 the rise is 0.25, so
        // from 0 a peak of 1 is reached in four steps, and the peak is cleared.
        if (peak > env && attacking)
        {
            env = juce::jmin (env + rise, peak);
            if (env >= peak)
                peak = 0.0f;
        }
        else
        {
            env *= release;
            if (env < floorLevel)
                env = 0.0f;
        }
    }

    void trigger (float g) noexcept
    {
        peak = juce::jmax (juce::jmin (1.0f, g), peak);
        if (instant)
        {
            // Jumps before the caller stores the envelope, so the triggering sample itself is
            // already ducked.
            env = juce::jmax (peak, env);
            peak = 0.0f;
        }
    }
};

// The first sample from i on that triggers, eight at a time while none does.
int nextTrigger (const float* trigger, int i, int end) noexcept
{
    for (; i + 8 <= end; i += 8)
    {
        // No early exit inside the eight, which leaves the compiler free to test them together;
        // the loop below finds the exact sample.
        bool any = false;
        for (int k = 0; k < 8; ++k)
            any |= trigger[i + k] > 0.0f;
        if (any)
            break;
    }
    while (i < end && ! (trigger[i] > 0.0f))
        ++i;
    return i;
}
} // namespace

void DuckShare::prepare (int maxBlock)
{
    values.assign ((size_t) std::max (0, maxBlock), 0.0f);
    // One entry per chunk, the last partial one included: 600 samples need 600 / 256 + 1 = 3.
    lives.assign ((size_t) (std::max (0, maxBlock) / chunk + 1), 0);
    forget();
}

bool DuckShare::same (const DuckState& a, const DuckState& b) noexcept
{
    const float x[] = { a.envelope, a.peak, a.attackSamples, a.releaseCoefficient };
    const float y[] = { b.envelope, b.peak, b.attackSamples, b.releaseCoefficient };
    // Compares bits, not values: +0 and -0 differ, and a NaN matches itself.
    return std::memcmp (x, y, sizeof x) == 0;
}

void duckBlock (DuckState& duck, const float* trigger, float amount, float* left, float* right, float* gains,
                int n, DuckShare* share) noexcept
{
    const float unity = 1.0f - amount * 0.0f;
    // The trigger is known by its address, its samples are not compared: the caller must not let a
    // refilled buffer pass for the old one.
    const bool shared = share != nullptr && share->trigger == trigger && share->length == n
                        && DuckShare::same (share->before, duck);
    const bool keeps = ! shared && share != nullptr && trigger != nullptr && (size_t) n <= share->values.size();
    if (keeps)
    {
        // No match is possible while the values are being overwritten; the trigger is set again
        // last, once everything else is in place.
        share->trigger = nullptr;
        share->before = duck;
    }
    const bool attacking = duck.attackSamples > 0.0f;
    Envelope envelope { duck.envelope, duck.peak, attacking ? 1.0f / duck.attackSamples : 0.0f,
                        duck.releaseCoefficient, attacking, duck.attackSamples <= 0.0f };
    // False when the coefficient is infinite or NaN, as zero times it is NaN; the envelope then
    // takes the multiplying path below, as step() would.
    const bool zeroHolds = 0.0f * duck.releaseCoefficient < floorLevel;
    float own[chunk];
    for (int at = 0; at < n; at += chunk)
    {
        const int m = std::min (chunk, n - at);
        const float* t = trigger + at;
        float* g = gains != nullptr ? gains + at : own;
        const float* e = g;
        // One past the chunk's last non-zero envelope value, 0 if there is none.
        int lastLive = 0;
        if (shared)
        {
            e = share->values.data() + at;
            lastLive = share->lives[(size_t) (at / chunk)];
        }
        else
        {
            // The envelope's serial chain first: its value before each sample's step.
            float* chain = keeps ? share->values.data() + at : g;
            e = chain;
            for (int i = 0; i < m;)
            {
                const bool triggered = t[i] > 0.0f;
                // A pending peak needs the full step, since the attack may start at any sample.
                if (triggered || (envelope.attacking && envelope.peak > 0.0f))
                {
                    if (triggered)
                        envelope.trigger (t[i]);
                    chain[i] = envelope.env;
                    lastLive = envelope.env != 0.0f ? i + 1 : lastLive;
                    envelope.step();
                    ++i;
                }
                else if (envelope.env == 0.0f && zeroHolds)
                {
                    // Zero stays zero up to the next trigger.
                    const int next = nextTrigger (t, i, m);
                    std::fill (chain + i, chain + next, 0.0f);
                    i = next;
                }
                else
                {
                    // No peak pending: the release alone, a serial multiply, up to a trigger or the floor.
                    float env = envelope.env;
                    for (; i < m && ! (t[i] > 0.0f); ++i)
                    {
                        chain[i] = env;
                        env *= envelope.release;
                        if (env < floorLevel)
                        {
                            // The sample just stored still had the old value: 1.2e-5 with a
                            // release of 0.5 is stored, then 6e-6 becomes zero for the next.
                            env = 0.0f;
                            ++i;
                            break;
                        }
                    }
                    envelope.env = env;
                    lastLive = i;
                }
            }
            if (keeps)
                share->lives[(size_t) (at / chunk)] = lastLive;
        }

        // Then the gains as one pass; past the last live value every gain is exactly one.
        const int live = unity == 1.0f ? lastLive : m;
        if (gains != nullptr)
        {
            // The envelope may sit in gains itself: each gain replaces its own value.
            for (int i = 0; i < m; ++i)
                g[i] = 1.0f - amount * e[i];
            // The gains are written for the whole chunk, but the audio is only multiplied up to
            // live, as a factor of one changes nothing.
            if (left != nullptr)
                for (int i = 0; i < live; ++i)
                {
                    left[at + i] *= g[i];
                    right[at + i] *= g[i];
                }
        }
        else if (left != nullptr)
        {
            int i = 0;
#if DUSKER_WIDE
            if (widecurves::available())
                i = duckwide::scaleBoth (left + at, right + at, e, amount, live);
#endif
            for (; i < live; ++i)
            {
                const float gain = 1.0f - amount * e[i];
                left[at + i] *= gain;
                right[at + i] *= gain;
            }
        }
    }
    if (shared)
    {
        // Attack and release already matched, so only these two fields can have moved.
        duck.envelope = share->after.envelope;
        duck.peak = share->after.peak;
        return;
    }
    duck.envelope = envelope.env;
    duck.peak = envelope.peak;
    if (keeps)
    {
        share->after = duck;
        share->trigger = trigger;
        share->length = n;
    }
}
} // namespace dusker
