// The lane strip's module rack: dispatch by module id and the eq, saturation, rack effect
// and sound (dressing) modules.
#include "mix/LaneFx.h"
#include "mix/BlockOps.h"
#include "core/FiniteSamples.h"
#include "core/RoleTone.h"
#include "mix/FastMath.h"
#include "mix/RandomRun.h"
#include "mix/SaturationCurve.h"
#include "mix/WideCurves.h"
#include <algorithm>
#include <cstdint>
#include <limits>
#include <cmath>

namespace dusker
{
// A block longer than preparedBlock comes back here part by part through the lambda, and the outer
// call then returns without touching it again. Each part must therefore fit preparedBlock, or the
// recursion would not end. The final false says that nobody has checked the input yet, so
// runGuarded scans it.
void LaneFx::processModule (juce::AudioBuffer<float>& buffer, int role, float saturateAmount, float dustAmount,
                            const LaneEQ& eq, const SoundModules& modules, int moduleId)
{
    // The master section calls modules directly, possibly with a block longer than prepared.
    if (processInChunks (buffer, preparedBlock, [&] (juce::AudioBuffer<float>& part) {
            processModule (part, role, saturateAmount, dustAmount, eq, modules, moduleId);
        }))
        return;
    runGuarded (buffer, role, saturateAmount, dustAmount, eq, modules, moduleId, false);
}

// Keeps NaN and infinity out of the module's filters on the way in and out of the rest of the
// chain on the way out. Pass finiteInput as true only when the samples have been checked already,
// since that skips the cleaning.
void LaneFx::runGuarded (juce::AudioBuffer<float>& buffer, int role, float saturateAmount, float dustAmount,
                         const LaneEQ& eq, const SoundModules& modules, int moduleId, bool finiteInput)
{
    if (! finiteInput)
        clearNonFinite (buffer, buffer.getNumChannels(), buffer.getNumSamples());
    // A module that left the block alone cannot have made it non-finite: no second scan.
    outputScan = {};
    // outputScan has to be emptied before this call: a result left from an earlier block would
    // otherwise be taken for this one's.
    if (runModule (buffer, role, saturateAmount, dustAmount, eq, modules, moduleId))
        recoverFromNonFinite (buffer);
}

// A module that checked its samples while writing them leaves the answer in outputScan, which
// saves a pass; otherwise the whole block is scanned here.
void LaneFx::recoverFromNonFinite (juce::AudioBuffer<float>& buffer)
{
    const bool bad = outputScan.done ? outputScan.nonFinite : ! allFinite (buffer, buffer.getNumChannels(), buffer.getNumSamples());
    outputScan = {};
    if (bad)
    {
        // Clearing the block alone would not be enough: a NaN kept in a filter or delay state
        // would come back in every later block. The whole block goes silent, not just its bad
        // samples.
        reset();
        buffer.clear();
    }
}

// The return value is a contract with runGuarded: false promises that the buffer was not written,
// and the output check is skipped on the strength of it. A new case that writes samples must
// return true.
bool LaneFx::runModule (juce::AudioBuffer<float>& buffer, int role, float saturateAmount, float dustAmount,
                        const LaneEQ& eq, const SoundModules& modules, int moduleId)
{
    // These work in per-sample arrays sized when the strip was prepared.
    const bool fitsWork = buffer.getNumChannels() > 0 && buffer.getNumSamples() <= work.getNumSamples();
    switch (moduleId)
    {
        case module::eq:
            if (! eq.isShaping())
                return false;
            processEq (buffer, eq);
            return true;
        case module::saturation:
            // Either amount at 0.005 or more is enough, as saturate tests the two again
            // separately. Written as a negated >=, the test also treats NaN amounts as off.
            if (! (saturateAmount >= 0.005f || dustAmount >= 0.005f) || ! fitsWork)
                return false;
            saturate (buffer, role, saturateAmount, dustAmount, modules);
            return true;
        case module::boom:
            if (rackSilent || ! fitsWork)
                return false;
            boom (buffer, modules);
            return true;
        case module::chorus:
            if (rackSilent || ! fitsWork)
                return false;
            chorus (buffer, modules);
            return true;
        case module::pitch:
            if (rackSilent || ! fitsWork)
                return false;
            pitch (buffer, modules);
            return true;
        case module::effect:
            if (rackSilent || ! fitsWork)
                return false;
            effect (buffer, modules);
            return true;
        case module::age:
        case module::glue:
        case module::tape:
        case module::limit:
            // The subtraction turns the id into an index of the tables in processRackEffect, so
            // the four ids must be consecutive in the order age, glue, tape, limit. The range
            // check there would not notice two of them swapped.
            return processRackEffect (buffer, modules, moduleId - module::age);
        case module::tone:
            if (! modules.toneOn || ! effects.fits (buffer))
                return false;
            effects.tone.process (buffer, modules.toneLow, modules.toneLowFreq, modules.toneHigh,
                                  modules.toneHighFreq, modules.toneTrim);
            return true;
        case module::punch:
            if (! modules.punchOn || ! effects.fits (buffer))
                return false;
            effects.punch.process (buffer, modules.punchAttack, modules.punchSustain);
            return true;
        case module::sound:
            return modules.soundOn && processSound (buffer, role);
        default:
            return false; // reverb works through the send; other ids do nothing
    }
}

// Tries the combined pass first and falls back to separate steps: curve, air shelf, then dust. The
// shelf runs only when there is dust, and before it is added, so the noise itself is not shelved.
// One run of noise serves all channels, which makes it identical left and right and advances the
// generator once per sample, not once per channel.
void LaneFx::saturate (juce::AudioBuffer<float>& buffer, int role, float q, float d, const SoundModules& m) noexcept
{
    const RoleTone& row = moduleSpec (role);
    const int channels = eqChannels (buffer);
    const int samples = buffer.getNumSamples();
    if (saturateInOnePass (buffer, row, q, d, m))
        return;
    saturationCurve (buffer, row, q, m);
    if (d >= 0.005f)
    {
        EqStage* shelf = &airShelf;
        runStages (&shelf, 1, buffer, channels);
        const float* v = dustValues (row, d, m, samples);
        for (int ch = 0; ch < channels; ++ch)
        {
            float* x = buffer.getWritePointer (ch);
            for (int i = 0; i < samples; ++i)
                x[i] += v[i];
        }
    }
}

// A silent block still has to run while the tone filter holds a value, because its decay is part
// of the output. When this returns false, saturationCurve leaves the filter's state as it stands.
bool LaneFx::curveWorks (const juce::AudioBuffer<float>& buffer, float q, const SoundModules& m) noexcept
{
    // Silence through the curve (which keeps 0 at 0) and a tone filter at rest stays silence.
    // The states are read only for a silent block (reading them takes their kept steps).
    if (! (q >= 0.005f && m.saturationOn))
        return false;
    return ! (isSilent (buffer, eqChannels (buffer), buffer.getNumSamples()) && saturationTone[0] == 0.0f
              && saturationTone[1] == 0.0f);
}

SaturationCurve LaneFx::curveFor (const RoleTone& row, float q, const SoundModules& m) noexcept
{
    return saturationCurveFor (row, q, m);
}

// The curve's output goes to work channels 4 and 5, apart from channel 6, which dustValues fills.
// The two-element arrays below allow for two channels at most.
void LaneFx::saturationCurve (juce::AudioBuffer<float>& buffer, const RoleTone& row, float q, const SoundModules& m) noexcept
{
    if (! curveWorks (buffer, q, m))
        return;
    const int channels = eqChannels (buffer);
    const int samples = buffer.getNumSamples();
    const SaturationCurve curve = curveFor (row, q, m);
    const bool toneFilter = m.satTone < 0.999f;
    // With the tone filter in use the last argument is false, and the buffer must stay dry here:
    // the closing loop still needs the unprocessed samples for its mix.
    for (int ch = 0; ch < channels; ++ch)
        curve.runBlock (buffer.getWritePointer (ch), work.getWritePointer (4 + ch), samples, ! toneFilter);
    if (! toneFilter)
    {
        // Above the top of the tone knob the filter is not heard: the curve is mixed in at
        // once (above) and the filter's state follows it over the last samples only.
        const float* v[2] = { work.getReadPointer (4), work.getReadPointer (5) };
        saturationTone.follow (v, channels, samples, saturationToneStep (m.satTone));
        return;
    }
    // The tone filter of both channels side by side, so that their chains overlap.
    float* v[2] = { work.getWritePointer (4), work.getWritePointer (5) };
    // A one-pole low-pass per channel, run on local copies that are written back below. From state
    // 0, an input of 1 with k = 0.25 gives 0.25, then 0.4375.
    float state[2] = { saturationTone[0], saturationTone[1] };
    const float k = saturationToneStep (m.satTone);
    if (channels == 2)
        for (int i = 0; i < samples; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                state[ch] += (v[ch][i] - state[ch]) * k;
                v[ch][i] = state[ch];
            }
    else if (channels == 1)
        for (int i = 0; i < samples; ++i)
        {
            state[0] += (v[0][i] - state[0]) * k;
            v[0][i] = state[0];
        }
    for (int ch = 0; ch < channels; ++ch)
    {
        // The state is stored for the next block to continue from; without it each block would
        // start with a step. The mix then moves from dry to filtered: x = 1, v = 0.5 and mix = 0.4
        // give 0.8.
        saturationTone[ch] = state[ch];
        float* x = buffer.getWritePointer (ch);
        for (int i = 0; i < samples; ++i)
            x[i] = x[i] + (v[ch][i] - x[i]) * curve.mix;
    }
}

// Recomputes the step only when the knob moves. The cache is keyed by the knob alone, so a new
// rate shows only once toneStepKnob no longer matches. The negated comparison makes a NaN knob
// recompute instead of reusing an old step.
float LaneFx::saturationToneStep (float toneKnob) noexcept
{
    if (! (toneKnob == toneStepKnob))
    {
        toneStep = saturationToneStepAt (toneKnob, rate);
        toneStepKnob = toneKnob;
    }
    return toneStep;
}

// Returns noise between -scale and scale in work channel 6, valid until that channel is written
// again.
const float* LaneFx::dustValues (const RoleTone& row, float d, const SoundModules& m, int samples) noexcept
{
    const float scale = d * row.dust * m.satMix;
    // The generator's draws first, then the values in a pass that vectorises: the same
    // values as nextFloat gives one by one.
    float* v = work.getWritePointer (6);
#if DUSKER_WIDE
    if (widecurves::available())
    {
        // The generator's state is handed over and put back, so that the next block continues the
        // sequence whichever branch draws it.
        auto state = (std::uint64_t) dustNoise.getSeed();
        widecurves::dust (state, v, scale, samples);
        if (samples > 0)
            dustNoise.setSeed ((juce::int64) state);
    }
    else
#endif
    {
        drawUnsigned (dustNoise, v, samples);
        constexpr float below1 = 1.0f - std::numeric_limits<float>::epsilon();
        for (int i = 0; i < samples; ++i)
        {
            // A draw close to 2^32 rounds up to it as a float and would give u = 1, so it is
            // replaced by a value just below. A draw of 2^30 gives u = 0.25 and so -0.5 x scale.
            const float u = v[i] / 4294967296.0f;
            v[i] = (2.0f * (u == 1.0f ? below1 : u) - 1.0f) * scale;
        }
    }
    // With both ends of the ramp at 1 there is nothing to scale, and the pass is skipped.
    if (noiseRamp.previous < 1.0f || noiseRamp.current < 1.0f)
        for (int i = 0; i < samples; ++i)
            v[i] *= noiseRamp.at (i, samples);
    return v;
}

// The three tables share one index, so a section added or moved must change in all of them.
bool LaneFx::processRackEffect (juce::AudioBuffer<float>& buffer, const SoundModules& m, int section)
{
    static constexpr int types[4] = { mastereffect::age, mastereffect::glue, mastereffect::tape, mastereffect::limiter };
    const bool on[4] = { m.ageOn, m.glueOn, m.tapeOn, m.limitOn };
    const float amounts[4] = { m.ageAmount, m.glueAmount, m.tapeAmount, m.limitAmount };
    // The range test has to stand before on[section], which would otherwise read outside the
    // array.
    if (section < 0 || section > 3 || ! effects.fits (buffer) || ! on[section])
        return false;
    const float amount = std::min (amounts[section], 1.0f);
    if (amount <= 0.0f)
        return false;
    // The ramp is copied before the section runs, so that the effects work with this block's ramp
    // and not the previous one's.
    effects.noiseRamp = noiseRamp;
    effects.runSection (buffer, types[section], amount, m);
    return true;
}

// Runs the whole strip of a second LaneFx, the child, in place with the settings in dress, then
// blends the result with the dry input. Without a dress or a child the block is left alone.
bool LaneFx::processSound (juce::AudioBuffer<float>& buffer, int role)
{
    if (dress == nullptr || child == nullptr)
        return false;
    const LaneDress& d = *dress;
    // Cuts and amounts count only above their thresholds, while the peak gains are compared by
    // magnitude, since a dip shapes the sound as much as a boost. A neutral return leaves
    // previousDressMix alone, so the next active block ramps from the last mix used.
    const bool neutral = d.modules.insertedMask <= 0 && d.eq.cutLo <= 0.005f && d.eq.cutHi <= 0.005f
                         && std::abs (d.eq.peakG[0]) <= 0.05f && std::abs (d.eq.peakG[1]) <= 0.05f
                         && d.saturate <= 0.0f && d.dust <= 0.0f && d.reverb <= 0.0f;
    if (neutral)
        return false;

    const int m = buffer.getNumSamples();
    const float target = std::clamp (d.mix, 0.0f, 1.0f);
    // Both ends of the ramp matter: going from 0.5 to 1 still needs the dry signal during this
    // block. If dressDry is too small for the block, the child's output is used unblended.
    const bool blend = (target < 0.9999f || previousDressMix < 0.9999f)
                       && dressDry.getNumChannels() >= buffer.getNumChannels() && dressDry.getNumSamples() >= m;
    if (blend)
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            dressDry.copyFrom (ch, 0, buffer, ch, 0, m);

    child->noiseRamp = noiseRamp;
    child->processStrip (buffer, role, d.saturate, d.dust, d.eq, d.modules);

    if (blend)
        rampedBlend (buffer, dressDry, buffer.getNumChannels(), previousDressMix, target);
    // Updated only after the blend, which needs the old value as its starting point to avoid a
    // jump in level.
    previousDressMix = target;
    return true;
}
} // namespace dusker
