/*
 * Applies the master gain, then runs age, glue, tape, reverb and limiter in place on the caller's
 * buffer, in that order. An effect that is on, with a mix above zero, copies the incoming block to
 * scratch as its dry signal, processes the buffer, and is then checked for non-finite output. That
 * scratch buffer is shared by the whole unit, so one MasterFx can run only one effect at a time.
 * prepareUnits sizes scratch and records the block length; until then scratch has no channels and
 * processEffect returns without touching the audio.
 */
#include "mix/MasterFx.h"
#include "mix/BlockOps.h"
#include "mix/BusGain.h"
#include "core/FiniteSamples.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// Makes the tape's seed differ from the age unit's, though both come from one number.
constexpr std::uint32_t tapeSeedXor = 0x6A09E667u;

// Writes mix even when the effect is off; an unknown type gives 0 and false, which processEffect
// takes as nothing to do.
bool effectOn (const MasterSettings& s, int type, float& mix) noexcept
{
    switch (type)
    {
        case mastereffect::age:     mix = s.ageMix; return s.ageOn;
        case mastereffect::glue:    mix = s.glueMix; return s.glueOn;
        case mastereffect::tape:    mix = s.tapeMix; return s.tapeOn;
        case mastereffect::reverb:  mix = s.reverbMix; return s.reverbOn;
        case mastereffect::limiter: mix = s.limiterMix; return s.limiterOn;
        default:                    mix = 0.0f; return false;
    }
}
} // namespace

float limiterDriveGain (float limitDrive) noexcept
{
    // A knob at 0.5 gives 9 dB, a gain of about 2.82; anything above 1 is held at 18 dB, about
    // 7.94.
    return limitDrive <= 0.0f ? 1.0f : std::pow (10.0f, std::min (limitDrive, 1.0f) * 18.0f / 20.0f);
}

float limiterCeiling (float limitCeiling) noexcept
{
    if (limitCeiling >= 1.0f)
        return 0.98f;
    // The knob spans 12 dB below 0.98: 0.5 gives -6 dB, about 0.491, and 0 or less gives about
    // 0.246.
    return 0.98f * std::pow (10.0f, -(1.0f - std::max (limitCeiling, 0.0f)) * 12.0f / 20.0f);
}

void MasterFx::setSeed (std::uint32_t s) noexcept
{
    s = noise::nonZero (s);
    age.setSeed (s);
    const std::uint32_t t = s ^ tapeSeedXor;
    // The XOR is zero only when s equals the constant, which then serves as the seed itself.
    tape.setSeed (t == 0 ? tapeSeedXor : t);
}

void MasterFx::prepare (double sampleRate, int blockSize, int channels)
{
    // A seed set before prepare is replaced here; a unit prepared through prepareUnits alone keeps
    // its own.
    setSeed (masterSeed);
    prepareUnits (sampleRate, blockSize, channels);
    juce::Reverb::Parameters p;
    p.roomSize = 0.32f;
    p.damping = 0.62f;
    p.wetLevel = 1.0f;
    // The reverb puts out wet signal only, because runReverb adds the dry part from scratch; a dry
    // level here would count it twice.
    p.dryLevel = 0.0f;
    p.width = 0.85f;
    p.freezeMode = 0.0f;
    // Parameters first: setting the rate then snaps the reverb's smoothed values to them and
    // empties its lines, so that every prepare starts the reverb from the same state.
    if (reverb == nullptr)
        reverb = std::make_unique<juce::Reverb>();
    reverb->setParameters (p);
    reverb->setSampleRate (sampleRate > 0.0 ? sampleRate : 44100.0);
    reset();
}

void MasterFx::prepareUnits (double sampleRate, int blockSize, int channels)
{
    const double r = sampleRate > 0.0 ? sampleRate : 44100.0;
    blockSize = std::max (blockSize, 1);
    channels = std::max (channels, 1);
    age.prepare (r);
    glue.prepare (r);
    tape.prepare (r);
    limit.prepare (r);
    tone.prepare (r);
    punch.prepare (r);
    // Old contents are neither kept nor cleared, which is fine because copyDry fills the part in
    // use before a section reads it.
    if (scratch.getNumChannels() != channels || scratch.getNumSamples() != blockSize)
        scratch.setSize (channels, blockSize, false, false, true);
    preparedBlock = blockSize;
}

void MasterFx::reset()
{
    if (reverb != nullptr)
        reverb->reset();
    age.reset();
    glue.reset();
    tape.reset();
    limit.reset();
    tone.reset();
    punch.reset();
}

// runSection makes no size check of its own, so a direct caller needs this to be true first.
bool MasterFx::fits (const juce::AudioBuffer<float>& buffer) const noexcept
{
    return buffer.getNumChannels() <= scratch.getNumChannels() && buffer.getNumSamples() <= preparedBlock;
}

void MasterFx::process (juce::AudioBuffer<float>& buffer, const MasterSettings& settings)
{
    // Runs ahead of the early return, so fxBypass skips the effects but not the gain stage.
    applyGainBalanceMute (buffer, settings);
    if (settings.masterMute || settings.fxBypass)
        return;
    // Relies on the effect constants being consecutive, with the limiter last so that no later
    // effect can lift the signal above its ceiling.
    for (int type = mastereffect::age; type <= mastereffect::limiter; ++type)
        processEffect (buffer, settings, type);
}

void MasterFx::processEffect (juce::AudioBuffer<float>& buffer, const MasterSettings& settings, int type,
                              const SoundModules* modules)
{
    const int n = buffer.getNumChannels(), m = buffer.getNumSamples();
    float mix = 0.0f;
    // Splitting into parts shortens a block but cannot reduce its channels, so a buffer with too
    // many channels is left as it is.
    if (m <= 0 || n <= 0 || n > scratch.getNumChannels() || ! effectOn (settings, type, mix) || mix <= 0.0f)
        return;
    // A block longer than prepared is run in prepared-size parts rather than skipped, so
    // the limiter's ceiling holds whatever the host sends.
    if (processInChunks (buffer, preparedBlock, [&] (juce::AudioBuffer<float>& part) {
            // Each part is no longer than preparedBlock, so this call goes straight on to the
            // effect and does not split again.
            processEffect (part, settings, type, modules);
        }))
        return;

    static const SoundModules defaults;
    const SoundModules& knobs = modules != nullptr ? *modules : defaults;
    if (type == mastereffect::reverb)
        runReverb (buffer, mix);
    else
        runSection (buffer, type, mix, knobs);
}

void MasterFx::copyDry (const juce::AudioBuffer<float>& buffer)
{
    // Only the first m samples are written; a longer scratch keeps older audio behind them.
    const int m = buffer.getNumSamples();
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        if (buffer.hasBeenCleared())
            scratch.clear (ch, 0, m);
        else
            scratch.copyFrom (ch, 0, buffer, ch, 0, m);
    }
}

// A sample that is not finite is cleared before any state hears it; should a section still put
// one out, the unit starts afresh and the block is silent, so the next block is sound again.
void MasterFx::recoverFromNonFinite (juce::AudioBuffer<float>& buffer) noexcept
{
    if (! allFinite (buffer, buffer.getNumChannels(), buffer.getNumSamples()))
    {
        // Resets all stages of the unit, not just the one that ran.
        reset();
        buffer.clear();
    }
}

void MasterFx::runSection (juce::AudioBuffer<float>& buffer, int type, float mix, const SoundModules& k)
{
    // Must come before copyDry, or a NaN would survive in the dry copy and return with the blend.
    clearNonFinite (buffer, buffer.getNumChannels(), buffer.getNumSamples());
    copyDry (buffer);
    switch (type)
    {
        case mastereffect::age:
            age.process (buffer, scratch, mix, { k.ageMode, k.ageBits, k.ageRate, k.ageDust, k.ageWear }, noiseRamp);
            break;
        case mastereffect::glue:
            glue.process (buffer, scratch, mix, { k.glueThreshold, k.glueRatio, k.glueAttack, k.glueRelease, k.glueMakeup });
            break;
        case mastereffect::tape:
            tape.process (buffer, scratch, mix, { k.tapeSpeed, k.tapeDrive, k.tapeBias, k.tapeWobble, k.tapeHiss }, noiseRamp);
            break;
        case mastereffect::limiter:
            limit.process (buffer, mix, limiterCeiling (k.limitCeiling), limiterDriveGain (k.limitDrive), k.limitStyle,
                           k.limitRelease);
            break;
        default:
            break;
    }
    recoverFromNonFinite (buffer);
}

void MasterFx::runReverb (juce::AudioBuffer<float>& buffer, float mix)
{
    const int n = buffer.getNumChannels(), m = buffer.getNumSamples();
    clearNonFinite (buffer, n, m);
    copyDry (buffer);
    // When the reverb is off or absent, or there are more than two channels, the buffer still
    // equals scratch, so the blend gets two identical signals.
    if (reverbEnabled && reverb != nullptr)
    {
        if (n == 1)
            reverb->processMono (buffer.getWritePointer (0), m);
        else if (n == 2)
            reverb->processStereo (buffer.getWritePointer (0), buffer.getWritePointer (1), m);
    }
    blendWithDry (buffer, scratch, n, m, mix);
    recoverFromNonFinite (buffer);
}
} // namespace dusker
