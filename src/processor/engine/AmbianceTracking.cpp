/*
 * Keeps long bed sounds in line with the transport and the pattern from block to block.
 * trackAmbiance compares the clock with the position predicted by the previous block, cuts beds on
 * a jump or stop, and uses a content hash per lane to choose between a fade with a restart request
 * and a gain glide. resumeAmbianceLanes looks back for the hits that would still be sounding and
 * queues them to start partway through their samples. The prediction and the lane states live in
 * the Engine, so trackAmbiance has to run once for each block.
 */
#include "processor/engine/AmbianceTracking.h"
#include "library/LoadedKit.h"
#include "processor/engine/Engine.h"
#include "processor/engine/HitScheduling.h"
#include "processor/engine/SeededJitter.h"
#include <cmath>
#include <cstring>

namespace dusker
{
using namespace hitscheduling;

namespace
{
// FNV-1a over 64 bits. The template hashes a value's raw bytes, so structs are added field by
// field, as for LaneEQ, to keep padding out of the result.
struct Fnv
{
    std::uint64_t value = 0xCBF29CE484222325ull;

    void bytes (const void* data, size_t size) noexcept
    {
        const auto* p = static_cast<const unsigned char*> (data);
        for (size_t i = 0; i < size; ++i)
        {
            value ^= p[i];
            value *= 0x100000001B3ull;
        }
    }
    template <typename T>
    void add (T v) noexcept
    {
        bytes (&v, sizeof (v));
    }
    void add (const juce::String& s) noexcept
    {
        bytes (s.toRawUTF8(), s.getNumBytesAsUTF8());
        // The closing zero byte separates neighbouring strings, so "ab" then "c" hashes
        // differently from "a" then "bc".
        add ((std::uint8_t) 0);
    }
    void add (const LaneEQ& eq) noexcept
    {
        add (eq.cutLo), add (eq.cutHi), add (eq.cutLoSlope), add (eq.cutHiSlope);
        for (int k = 0; k < 2; ++k)
            add (eq.peakF[(size_t) k]), add (eq.peakG[(size_t) k]), add (eq.peakQ[(size_t) k]);
    }
};

int loopStepsOf (const EngineSnapshot& snapshot) noexcept
{
    return juce::jlimit (1, snapshotlimit::steps / 16, (int) snapshot.bars) * 16;
}

bool isAmbianceLane (const EngineSnapshot& snapshot, int lane) noexcept
{
    return lane < snapshot.laneCount && snapshot.lanes[(size_t) lane].role == ambianceRole;
}
} // namespace

// Covers what needs a restart when it changes: samples, layer shapes, and the place, condition and
// layers of each hit. Velocity and layer gain are left out on purpose, so that a change in level
// leads to a glide and not to a restart.
std::uint64_t laneContentHash (const EngineLane& lane, const LoadedKit& kit, int laneIndex, int loopSteps) noexcept
{
    Fnv h;
    h.add ((std::int32_t) loopSteps);
    h.add (kit.sampleIds[(size_t) laneIndex]);
    // The kit holds two extra layer ids per lane: lane 3 reads entries 6 and 7.
    h.add (kit.layerSampleIds[(size_t) (2 * laneIndex)]);
    h.add (kit.layerSampleIds[(size_t) (2 * laneIndex + 1)]);
    for (int j = 0; j < 3; ++j)
    {
        const auto& y = lane.layers[(size_t) j];
        h.add (lane.layerActive[(size_t) j]);
        h.add (y.pitchRatio), h.add (y.trimStart), h.add (y.trimEnd), h.add (y.attack), h.add (y.release);
        h.add (y.attackCurve), h.add (y.releaseCurve), h.add (y.panLeft), h.add (y.panRight), h.add (y.offsetMs);
        h.add (y.reverse);
        h.add (y.eq);
    }
    const int steps = juce::jlimit (0, snapshotlimit::steps, loopSteps);
    for (int s = 0; s < steps; ++s)
    {
        const auto& step = lane.steps[(size_t) s];
        for (int k = 0; k < juce::jlimit (0, snapshotlimit::hitsPerStep, (int) step.count); ++k)
        {
            const auto& hit = step.hits[(size_t) k];
            // The step index is part of the hash, so moving a hit to another step counts as a
            // change.
            h.add ((std::int32_t) s), h.add (hit.offset), h.add (hit.cond), h.add (hit.layerMask);
        }
    }
    return h.value;
}

void glideAmbianceGains (Engine& engine, const EngineLane& lane, const LoadedKit& kit, int laneIndex,
                         int loopSteps) noexcept
{
    // One level serves all of the lane's voices: the loudest hit in the loop sets it, whichever
    // hit started the voice. With no hit above zero the voices keep their gain.
    float loudest = 0.0f;
    const int steps = juce::jlimit (0, snapshotlimit::steps, loopSteps);
    for (int s = 0; s < steps; ++s)
    {
        const auto& step = lane.steps[(size_t) s];
        for (int k = 0; k < juce::jlimit (0, snapshotlimit::hitsPerStep, (int) step.count); ++k)
            loudest = juce::jmax (loudest, step.hits[(size_t) k].velocity);
    }
    if (loudest <= 0.0f)
        return;
    // Velocity acts squared, so 0.5 gives a quarter of the gain, and the floor of 0.05 gives
    // 0.0025.
    const float v = juce::jlimit (0.05f, 1.0f, loudest);
    const auto weights = hitsound::layerWeights (lane, laneSamples (kit, lane, laneIndex, false));
    // Per-sample coefficient of a one-pole glide with a 30 ms time constant, about 0.0007 at 48
    // kHz.
    const auto coefficient = (float) (1.0 - std::exp (-1.0 / (engine.sampleRate * 0.03)));
    for (auto& voice : engine.voices.voices)
    {
        if (! voice.active || voice.params.lane != laneIndex)
            continue;
        const int k = juce::jlimit (0, 2, (int) voice.params.layer);
        const float g = v * v * lane.layers[(size_t) k].gain * weights[(size_t) k];
        if (std::abs (g - voice.params.gain) >= 1.0e-7f)
            voice.glideTo (g, coefficient);
    }
}

AmbianceOutcome trackAmbiance (Engine& engine, const EngineSnapshot& snapshot, const LoadedKit* kit,
                               const ClockReading& clock) noexcept
{
    AmbianceOutcome out;
    const int loopSteps = loopStepsOf (snapshot);
    // Steps counted from pass 0, so a loop wrap is no jump: pass 2 of a 32-step loop at position 5
    // is 69.
    const double now = (double) clock.pass * loopSteps + clock.position;
    // Starting to play counts as a jump too; while running, a drift below half a step is
    // tolerated.
    out.discontinuity = clock.playing
                     && (! engine.ambianceWasPlaying || std::abs (now - engine.expectedPosition) >= 0.5);
    const bool stopped = engine.ambianceWasPlaying && ! clock.playing;
    if (out.discontinuity || stopped)
        for (int lane = 0; lane < Engine::lanes; ++lane)
            if (isAmbianceLane (snapshot, lane))
                engine.voices.cutLane (lane);
    engine.ambianceWasPlaying = clock.playing;
    // Stored before the return for a missing kit, so the position is still tracked while no kit is
    // there.
    engine.expectedPosition = now + clock.stepsThisBlock;

    if (kit == nullptr)
        return out;

    const int fade = juce::jmax (1, (int) (engine.sampleRate * 0.06));
    for (int j = 0; j < Engine::lanes; ++j)
    {
        auto& state = engine.ambianceLanes[(size_t) j];
        if (! isAmbianceLane (snapshot, j))
        {
            if (state.known)
            {
                fadeLaneVoices (engine, j, fade);
                state = {};
            }
            continue;
        }
        const auto& lane = snapshot.lanes[(size_t) j];
        const bool silenced = laneSilenced (snapshot, lane);
        const auto hash = laneContentHash (lane, *kit, j, loopSteps);
        // After a jump or while stopped no restart is listed here; the lane's state is only
        // brought up to date, and the caller learns of the jump from the outcome.
        if (clock.playing && ! out.discontinuity)
        {
            if (silenced)
            {
                // Cuts only in the block where the lane turns from audible to silenced.
                if (state.audible && state.known)
                    engine.voices.cutLane (j);
            }
            else if (! state.known || ! state.audible || state.contentHash != hash)
            {
                // Reached when the lane is new to the tracker, sounds again after silence, or has
                // changed content. The old voices take 60 ms to fade.
                fadeLaneVoices (engine, j, fade);
                if (out.restartCount < (int) out.restart.size())
                    out.restart[(size_t) out.restartCount++] = j;
            }
            else
                glideAmbianceGains (engine, lane, *kit, j, loopSteps);
        }
        // Written on every path for an ambiance lane, so the next block compares against this one.
        state = { hash, ! silenced, true };
    }
    return out;
}

// Appends to the events already in the table, starting from count, and returns the new total. A
// negative laneFilter takes all lanes; otherwise only that lane is resumed.
int resumeAmbianceLanes (Engine& engine, const EngineSnapshot& snapshot, const LoadedKit& kit,
                         const ClockReading& clock, const PlayFeel& feel, EventTable& table, int count, int laneFilter,
                         int fadeInSamples) noexcept
{
    table.count = count;
    const int L = loopStepsOf (snapshot);
    const double now = (double) clock.pass * L + clock.position;
    const double sps = clock.samplesPerStep;
    bool added = false;

    for (int laneIndex = 0; laneIndex < juce::jmin ((int) snapshot.laneCount, Engine::lanes); ++laneIndex)
    {
        const auto& lane = snapshot.lanes[(size_t) laneIndex];
        if (lane.role != ambianceRole || (laneFilter >= 0 && laneFilter != laneIndex) || laneSilenced (snapshot, lane))
            continue;
        auto samples = laneSamples (kit, lane, laneIndex, false);
        // Without a positive sample rate no length in output time can be worked out, so such a
        // sample is treated as absent.
        for (auto& sample : samples)
            if (sample != nullptr && sample->sampleRate <= 0.0)
                sample = nullptr;
        if (samples[0] == nullptr && samples[1] == nullptr && samples[2] == nullptr)
            continue;
        const auto weights = hitsound::layerWeights (lane, samples);
        const LaneShape noShape;

        // Sounding lengths in output samples, per layer.
        std::array<double, 3> lengths {};
        for (int j = 0; j < 3; ++j)
            if (const auto* sample = samples[(size_t) j])
            {
                const auto& y = lane.layers[(size_t) j];
                const int N = sample->buffer.getNumSamples();
                const auto window = hitsound::clampTrimWindow (y.trimStart, y.trimEnd, N);
                // The trimmed part divided by the playback ratio: 96000 samples, untrimmed, at
                // ratio 2 sound for 48000 output samples. The floor keeps the divisor above zero.
                lengths[(size_t) j] = (window.second - window.first) * N
                                    / juce::jmax (y.pitchRatio * sample->sampleRate / engine.sampleRate, 1.0e-6);
            }

        int counted = 0;
        bool searching = true;
        // Passes before the first never played, so the search stops at pass 0.
        for (auto q = clock.pass; searching && q >= juce::jmax ((std::int64_t) 0, clock.pass - 5); --q)
            for (int s = L - 1; searching && s >= 0; --s)
            {
                const auto& step = lane.steps[(size_t) s];
                for (int h = juce::jlimit (0, snapshotlimit::hitsPerStep, (int) step.count) - 1; searching && h >= 0; --h)
                {
                    const auto& hit = step.hits[(size_t) h];
                    const double D = (double) q * L + s + hit.offset;
                    // A hit at or after the current position has not started yet, so there is
                    // nothing to resume.
                    if (D >= now)
                        continue;
                    const int k = hit.feelIndex >= 0 ? hit.feelIndex : h;
                    // Condition and chance are evaluated for pass q, in which the hit fell, and
                    // not for the current pass.
                    if (! passAllows (hit.cond, q, snapshot.activeVariation, true)
                        || ! chanceAllows (hit.chance, q, feel.chanceSeed, laneIndex, s, k))
                        continue;
                    const double elapsed = (now - D) * sps;
                    const float v = juce::jlimit (0.05f, 1.0f, hit.velocity);
                    bool any = false;
                    for (int j = 0; j < 3; ++j)
                    {
                        // A layer is also skipped with two samples or fewer left to play.
                        if (table.full() || ! lane.layerActive[(size_t) j] || samples[(size_t) j] == nullptr
                            || (hit.layerMask & (1u << j)) == 0 || weights[(size_t) j] <= 1.0e-4f
                            || elapsed >= juce::jmax (lengths[(size_t) j], 2.0) - 2.0)
                            continue;
                        auto& event = table.add();
                        event.offset = 0;
                        event.lane = laneIndex;
                        event.velocity = v;
                        event.position = (float) (s + hit.offset);
                        fillLayerParams (event.params, lane, laneIndex, j, *samples[(size_t) j],
                                         v * v * lane.layers[(size_t) j].gain * weights[(size_t) j], noShape, false);
                        // The event sits at the start of the block but enters the sound where it
                        // would be by now: a hit 8 steps back at 6000 samples per step starts
                        // 48000 output samples in.
                        event.params.startAt = (std::int64_t) std::llround (elapsed);
                        event.params.resumeFade = fadeInSamples;
                        event.params.gate = -1;
                        any = true;
                    }
                    // The search ends at the first allowed hit that adds no event, or at the
                    // second that adds some, so at most two overlapping hits resume per lane.
                    if (! any || ++counted >= 2)
                        searching = false;
                    added = added || any;
                }
            }
    }

    // Resumed events were appended behind the existing ones, so the order has to be restored.
    if (added)
        sortEvents (table, true);
    return table.count;
}
} // namespace dusker
