/*
 * Turns a voice's parameters into running state, then adds its sound to a buffer sample by sample.
 * The start works out the window, read step, envelope exponents, fades, filters and gains once,
 * and marks the voice active last. Rendering uses up that state, so each call carries on where the
 * previous one ended: age drives the envelope while the read position drives the interpolation.
 * Flat stretches go to the steady path and the rest take the full one. The lane renderer walks the
 * pool in order and joins neighbouring voices of a lane where their stretches allow.
 */
#include "processor/engine/Voice.h"
#include "core/SampleData.h"
#include "processor/engine/HitSound.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// The bend exponent of bendCurve, worked out once per voice: 0 stands for the linear middle.
float bendPower (float bend) noexcept
{
    // The exponent runs from 0.25 at bend 0 to 4 at bend 1, so an input of 0.25 becomes about 0.71
    // or about 0.004.
    return std::abs (bend - 0.5f) < 0.004f ? 0.0f : std::pow (4.0f, 2.0f * bend - 1.0f);
}

float bentWith (float x, float bend, float power) noexcept
{
    const float c = std::clamp (x, 0.0f, 1.0f);
    // This threshold must match bendPower's: its 0 let through to pow would give 1 for every
    // input.
    if (std::abs (bend - 0.5f) < 0.004f)
        return c;
    return std::pow (c, power);
}

// 0 outside the sound, the bent attack rise, 1, then the bent release fall.
float segmentValue (float g, float attack, float release, float attackBend, float releaseBend, float attackPower,
                    float releasePower) noexcept
{
    if (g <= 0.0f || g >= 1.0f)
        return 0.0f;
    // An attack of 0 never passes this test, and a release of 0 never passes the next since g is
    // below 1 here, so neither division meets a zero divisor. Where the two overlap, the attack
    // wins.
    if (g < attack)
        return bentWith (g / attack, attackBend, attackPower);
    if (g >= 1.0f - release)
        return bentWith ((1.0f - g) / release, releaseBend, releasePower);
    return 1.0f;
}

float linearSegment (float g, float attack, float release) noexcept
{
    return segmentValue (g, attack, release, 0.5f, 0.5f, 0.0f, 0.0f);
}

// The hand's soft clip: a cubic below full scale, then flat.
float handDrive (float x, float drive, float makeup) noexcept
{
    const float c = std::clamp (drive * x, -1.0f, 1.0f);
    // At c = 1 this gives 2/3 of makeup. The cubic's slope is 0 there, so it meets the flat part
    // without a corner.
    return (c - thirdOf (c * c * c)) * makeup;
}

} // namespace

float bendCurve (float x, float bend) noexcept
{
    return bentWith (x, bend, bendPower (bend));
}

void Voice::start (const VoiceParams& p, std::uint64_t startSerial) noexcept
{
    params = p;
    serial = startSerial;
    age = 0;
    envelope = 0.0f;
    released = false;
    cut = false;
    active = false;

    // Nothing to play: stay silent rather than read a missing or empty buffer.
    const SampleData* sample = params.sample;
    if (sample == nullptr || sample->buffer.getNumChannels() < 1 || sample->buffer.getNumSamples() < 1)
        return;

    const double rate = sampleRate;
    // Source samples per output sample: a 22050 Hz sound on a 44100 Hz engine at pitch ratio 2
    // steps by 1.
    increment = sample->sampleRate / rate * (double) params.pitchRatio
                * (double) std::clamp (params.hand.pitchFactor, 0.25f, 4.0f);

    const int n = sample->buffer.getNumSamples();
    // The window keeps at least two samples if the sound has them, even when trimEnd lies before
    // trimStart. For 1000 samples, trims of 0.25 and 0.5 give s = 250 and e = 500, with e itself
    // excluded.
    const auto s = std::clamp ((int) std::lround (std::clamp (params.trimStart, 0.0f, 1.0f) * (float) n), 0,
                               std::max (n - 2, 0));
    const auto e = std::min (std::max ((int) std::lround (std::clamp (params.trimEnd, 0.0f, 1.0f) * (float) n), s + 2), n);
    readPosition = s;
    windowEnd = e;
    // Subtracting a forward position from this mirrors it inside the window: for 250 to 500 the
    // base is 749, which takes 250 to 499 and 499 to 250.
    mirrorBase = (double) e + s - 1.0;
    playLength = std::max ((e - s) / std::max (increment, 1e-6), 2.0);

    windowShapeStart = std::clamp (params.shapeStart, 0.0f, 1.0f);
    windowShapeEnd = params.shapeEnd < windowShapeStart ? windowShapeStart : std::min (params.shapeEnd, 1.0f);
    shapeActive = windowShapeStart > 1e-6f || windowShapeEnd < 0.999999f;
    // The envelope position starts at the shape's start as well, while playLength still measures
    // the whole window, so sound and envelope stay aligned. A start of 0.2 in the window 250 to
    // 500 begins reading at 300.
    if (windowShapeStart > 1e-6f)
        readPosition = std::min ((double) e - 2.0, (double) windowShapeStart * (e - s) + s);

    shapeFadeInSamples = std::max (rate * 0.001, 1.0);
    shapeFadeOutSamples = std::max (rate * 0.003, 1.0);

    delayLeft = std::max (params.startDelay, (std::int64_t) 0);
    resumeFadeLeft = 0;
    resumeFadeLength = 1;
    stopFadeLeft = 0;
    stopFadeLength = 1;
    glideOn = false;

    if (params.startAt > 0)
    {
        // A resumed sound needs both its age and its read position moved on, or the envelope would
        // restart over the middle of the sound. The resume fade then brings it in from 0.
        age = params.startAt;
        readPosition = std::min ((double) e - 1.0, (double) params.startAt * increment + readPosition);
        const auto length = params.resumeFade > 0 ? params.resumeFade : std::max (1, (int) (rate * 0.001));
        resumeFadeLeft = resumeFadeLength = length;
    }

    hitsound::toneStageFrom (tone, params.hand, rate);

    // Seconds become a fraction of the played length: 0.005 s at 44100 Hz over 4410 samples adds
    // 0.05.
    if (params.hand.attackAdd > 0.0f)
        params.attack = std::clamp ((float) (params.hand.attackAdd * rate / std::max (playLength, 2.0)) + params.attack,
                                    0.0f, 0.9f);

    if (params.hand.startSkip > 0.0f && windowShapeStart <= 1e-6f)
    {
        // The skip is in seconds of the source, hence the sound's own rate: 0.01 s at 44100 Hz is
        // 441 samples.
        readPosition = std::min (windowEnd - 2.0, params.hand.startSkip * sample->sampleRate + readPosition);
        playLength = std::max ((windowEnd - readPosition) / std::max (increment, 1e-6), 2.0);
    }

    // A per-sample factor with a 5 ms time constant: from full level it takes about 46 ms to fall
    // below the 1e-4 at which render ends the voice.
    releaseCoefficient = (float) std::exp (-1.0 / (rate * 0.005));
    attackPower = bendPower (params.attackCurve);
    releasePower = bendPower (params.releaseCurve);

    const auto& eq = params.eq;
    const bool shaping = eq.cutLo > 0.005f || eq.cutHi > 0.005f || std::abs (eq.peakG[0]) > 0.05f
                         || std::abs (eq.peakG[1]) > 0.05f;
    eqStageCount = shaping ? hitsound::eqStagesFrom (eq, rate, eqStages) : 0;
    // Voice slots are reused, so filter history left by the previous sound must not ring into this
    // one.
    for (auto& stage : eqStages)
        stage.clear();

    cutCoefficient = (float) std::exp (-1.0 / (rate * std::clamp ((double) params.fadeSeconds, 0.0005, 0.4)));

    toneOn = tone.active;
    // The hand's level is folded into the voice's own copy of gain, so a later glideTo target
    // replaces this product, not the gain the caller passed.
    params.gain *= std::clamp (params.hand.gainFactor, 0.0f, 4.0f);

    // k stays within -0.25 and 0.25: an offset of 0.2 gives 0.1, so left is scaled by 0.9 and
    // right by 1.1.
    const float k = toneOn ? 0.5f * std::clamp (tone.panOffset, -0.5f, 0.5f) : 0.0f;
    leftGain = (1.0f - k) * params.panLeft;
    rightGain = (1.0f + k) * params.panRight;
    active = true;
}

void Voice::fadeOver (int samples) noexcept
{
    const auto length = std::max (samples, 1);
    if (stopFadeLeft <= 0)
    {
        // The first faded sample is still at full level and the last count stops the voice
        // unheard: a length of 4 gives 1, 0.75, 0.5, then the end.
        stopFadeLeft = stopFadeLength = length;
        return;
    }
    if (stopFadeLeft <= length)
        return;
    // Shortening a running fade keeps its current level instead of jumping back up.
    stopFadeLength = std::max (length, (std::int32_t) std::ceil ((double) length * stopFadeLength / stopFadeLeft));
    // With 50 of 100 samples left and 10 asked for, the length becomes 20, and 10 / 20 holds the
    // level at 0.5.
    stopFadeLeft = length;
}

void Voice::glideTo (float target, float coefficient) noexcept
{
    // render closes the given share of the remaining distance per sample: from 1 towards 0 with
    // 0.5 come 0.5, then 0.25. The steady path is barred until the glide ends.
    glideOn = true;
    glideTarget = target;
    glideCoefficient = coefficient;
}

void Voice::render (juce::AudioBuffer<float>& buffer, int first, int count) noexcept
{
    if (! active || count <= 0 || buffer.getNumChannels() < 1)
        return;

    int index = first;
    const int end = first + count;
    if (delayLeft > 0)
    {
        // A delay may span several calls: 600 samples against a count of 512 leave 88 for the
        // next. Age stands still meanwhile, so the gate counts from the first sounding sample.
        const auto wait = (int) std::min ((std::int64_t) count, delayLeft);
        delayLeft -= wait;
        index += wait;
    }

    const auto& source = params.sample->buffer;
    const float* srcL = source.getReadPointer (0);
    const float* srcR = source.getReadPointer (source.getNumChannels() > 1 ? 1 : 0);
    const bool stereo = buffer.getNumChannels() > 1;
    float* outL = buffer.getWritePointer (0);
    float* outR = stereo ? buffer.getWritePointer (1) : nullptr;

    // Recovers the window's first sample, which is not stored: 749 - 500 + 1 = 250.
    const double windowStart = mirrorBase - windowEnd + 1.0;
    const double lastRead = windowEnd - 1.0;
    const int lastIndex = (int) windowEnd - 1;
    const float top = shapeActive ? windowShapeEnd : 1.0f;
    const float shapeOffset = shapeActive ? windowShapeStart : 0.0f;
    const float shapeSpan = std::max (windowShapeEnd - windowShapeStart, 1e-6f);

    while (index < end)
    {
        if (const int run = steadyRun (end - index); run > 0)
        {
            renderSteady (srcL, srcR, outL, outR, index, run);
            index += run;
            continue;
        }

        // The full path, a few samples at a time before looking for a steady stretch again.
        for (const int stop = std::min (end, index + 16); index < stop; ++index)
        {
            // Envelope.
            if (! released && params.gate >= 0 && age >= params.gate)
                released = true;
            if (released)
            {
                // The fall starts from the last envelope value, whatever curve it was on, so a
                // release inside the attack does not jump. This is why the steady path must leave
                // envelope up to date.
                envelope *= cut ? cutCoefficient : releaseCoefficient;
                if (envelope < 1e-4f)
                {
                    active = false;
                    return;
                }
            }
            else
            {
                // Counting from age + 1 keeps the first sample above 0, where segmentValue would
                // silence it.
                const float g = (float) ((double) (age + 1) / playLength) + shapeOffset;
                if (g >= top)
                {
                    active = false;
                    return;
                }
                float value = segmentValue (g, params.attack, params.release, params.attackCurve,
                                            params.releaseCurve, attackPower, releasePower);
                if (params.fadesOn)
                {
                    // Lane fades are measured across the shape window: with a window of 0.2 to
                    // 0.6, g = 0.3 becomes u = 0.25.
                    const float u = shapeActive ? (g - windowShapeStart) / shapeSpan : g;
                    value *= linearSegment (u, params.fadeIn, params.fadeOut);
                }
                if (shapeActive)
                {
                    double w = windowShapeStart > 1e-6f ? std::min (1.0, (double) (age + 1) / shapeFadeInSamples)
                                                        : 1.0;
                    // The distance to the shape's end is turned back into output samples, and the
                    // lower of the two edge ramps wins.
                    if (windowShapeEnd < 0.999999f)
                        w = std::min (w, (double) (windowShapeEnd - g) * playLength / shapeFadeOutSamples);
                    value *= (float) std::clamp (w, 0.0, 1.0);
                }
                envelope = value;
            }

            // Position.
            if (readPosition >= windowEnd)
            {
                active = false;
                return;
            }
            // The read position grows in reverse too; only the index is mirrored. The clamp and
            // the limit on j keep interpolation inside the window.
            const double read =
                std::clamp (params.reverse ? mirrorBase - readPosition : readPosition, windowStart, lastRead);
            const int i = (int) read;
            const int j = std::min (lastIndex, i + 1);
            const float f = (float) (read - i);

            if (glideOn)
            {
                // A step too small to move the float gain ends the glide too, else it would
                // hang a rounding step short of its target for good.
                const float next = params.gain + (glideTarget - params.gain) * glideCoefficient;
                if (next == params.gain || std::abs (glideTarget - next) < 1e-7f)
                {
                    params.gain = glideTarget;
                    glideOn = false;
                }
                else
                {
                    params.gain = next;
                }
            }

            float t = 1.0f;
            if (toneOn)
            {
                if (tone.decay)
                {
                    t = tone.decayGain;
                    tone.decayGain *= tone.decayFactor;
                }
                if (tone.skipRamp < 1.0f)
                {
                    t *= tone.skipRamp;
                    tone.skipRamp = std::min (1.0f, tone.skipRamp + tone.skipStep);
                }
            }

            // Level comes before the filters and the drive, so a quieter passage is also less
            // saturated. Moving it after them would change the sound and break the match with the
            // steady path.
            float a = params.gain * envelope * t;
            if (resumeFadeLeft > 0)
            {
                a *= 1.0f - (float) resumeFadeLeft / (float) resumeFadeLength;
                --resumeFadeLeft;
            }
            if (stopFadeLeft > 0)
            {
                if (stopFadeLeft == 1)
                {
                    active = false;
                    return;
                }
                a *= (float) stopFadeLeft / (float) stopFadeLength;
                --stopFadeLeft;
            }

            float left = ((srcL[j] - srcL[i]) * f + srcL[i]) * a;
            float right = ((srcR[j] - srcR[i]) * f + srcR[i]) * a;
            for (int s = 0; s < eqStageCount; ++s)
            {
                left = eqStages[(size_t) s].process (0, left);
                right = eqStages[(size_t) s].process (1, right);
            }
            if (toneOn)
            {
                for (int s = 0; s < tone.filterCount; ++s)
                {
                    left = tone.filters[(size_t) s].process (0, left);
                    right = tone.filters[(size_t) s].process (1, right);
                }
                if (tone.drive > 1.0001f)
                {
                    const auto shape = [this] (float x) { return handDrive (x, tone.drive, tone.makeup); };
                    left = shape (left);
                    right = shape (right);
                }
            }

            if (stereo)
            {
                outL[index] += left * leftGain;
                outR[index] += right * rightGain;
            }
            else
            {
                outL[index] += left;
            }

            double ratio = 1.0;
            if (toneOn)
            {
                // The position moves by the ratio from before its step: 1.5 with a coefficient of
                // 0.5 gives 1.5, 1.25, 1.125.
                ratio = tone.transientRatio;
                if (tone.transientCoefficient > 0.0f && tone.transientRatio > 1.0f)
                    tone.transientRatio = (tone.transientRatio - 1.0f) * tone.transientCoefficient + 1.0f;
            }
            ++age;
            readPosition += increment * ratio;
        }
    }
}

void renderLaneVoices (VoicePool& pool, juce::AudioBuffer<float>& laneBuffer, int lane, int first, int count,
                       int tapLayer, juce::AudioBuffer<float>* layerTap) noexcept
{
    const bool tapping = tapLayer >= 0 && tapLayer <= 2 && layerTap != nullptr && count > 0
                         && layerTap->getNumChannels() > 0 && layerTap->getNumSamples() >= first + count;
    // Later stretches of the same block add to the tap, so only the stretch at 0 may clear it.
    if (tapping && first == 0)
        layerTap->clear();

    const auto target = [&] (const Voice& voice) -> juce::AudioBuffer<float>&
    { return tapping && voice.params.layer == tapLayer ? *layerTap : laneBuffer; };
    auto& voices = pool.voices;
    for (size_t v = 0; v < voices.size(); ++v)
    {
        auto& voice = voices[v];
        if (! voice.active || voice.params.lane != lane)
            continue;
        // The lane's next voice may go along with this one.
        size_t w = v + 1;
        // Voices skipped here are idle or belong to other lanes, so jumping v to w afterwards
        // loses none of this lane's.
        while (w < voices.size() && ! (voices[w].active && voices[w].params.lane == lane))
            ++w;
        if (w < voices.size() && &target (voices[w]) == &target (voice))
            if (const int together = std::min (voice.togetherRun (count), voices[w].togetherRun (count)); together > 0)
            {
                Voice* const pair[2] = { &voice, &voices[w] };
                juce::AudioBuffer<float>* const buffers[2] = { &target (voice), &target (voice) };
                const int firsts[2] = { first, first };
                renderTogether (pair, buffers, firsts, 2, together);
                // Both tails follow in pool order, so every sample still sums the first voice
                // before the second.
                voice.render (target (voice), first + together, count - together);
                voices[w].render (target (voice), first + together, count - together);
                v = w;
                continue;
            }
        if (const int steady = voice.togetherRun (count); steady > 0)
        {
            Voice* const lone[1] = { &voice };
            juce::AudioBuffer<float>* const buffers[1] = { &target (voice) };
            renderTogether (lone, buffers, &first, 1, steady);
            voice.render (target (voice), first + steady, count - steady);
            continue;
        }
        voice.render (target (voice), first, count);
    }

    if (! tapping)
        return;
    const int tapChannels = layerTap->getNumChannels();
    // Lane channels beyond the tap's last one take that last channel.
    for (int c = 0; c < laneBuffer.getNumChannels(); ++c)
        laneBuffer.addFrom (c, first, *layerTap, std::min (c, tapChannels - 1), first, count);
}
} // namespace dusker
