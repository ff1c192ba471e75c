/*
 * Compares the voices' faster rendering with a slow reference that takes each sample through the
 * whole chain. Random sounds, settings and block lengths go to both sides, which render over
 * identical buffers. The tests move from one voice, to a lane's voices rendered through the pool,
 * to groups given straight to renderTogether. Both sides need the same starts, cuts and rendering
 * order, because float sums depend on order and the check is bit for bit. The last test compares
 * thirdOf with a plain division by three.
 */
#include <gtest/gtest.h>
#include "VoiceTestSupport.h"
#include "core/Sse2.h"
#include "processor/engine/HitSound.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>

using namespace dusker;

// The voice as it was before the steady stretches of a sound got their own loops: every
// sample through the full path. The voice must add exactly the same samples, bit for bit,
// and end in the same state, whatever the sound, settings, block splits and interruptions.
namespace before
{
// Level at position g, where 0 to 1 is the whole sound; both ends are silent. With attack 0.05, g
// = 0.025 gives bendCurve of 0.5. An attack or release of 0 never reaches its division, since g is
// above 0 and below 1 by then. Where the two overlap, the attack wins because it is tested first.
float segmentValue (float g, float attack, float release, float attackBend, float releaseBend) noexcept
{
    if (g <= 0.0f || g >= 1.0f)
        return 0.0f;
    if (g < attack)
        return bendCurve (g / attack, attackBend);
    if (g >= 1.0f - release)
        return bendCurve ((1.0f - g) / release, releaseBend);
    return 1.0f;
}

// Adds no fields to Voice, so a Voice can be assigned to its base part and play on from the same
// state through this render.
struct FullPathVoice : Voice
{
    void render (juce::AudioBuffer<float>& buffer, int first, int count) noexcept
    {
        if (! active || count <= 0 || buffer.getNumChannels() < 1)
            return;

        int index = first;
        const int end = first + count;
        if (delayLeft > 0)
        {
            // A delay may span several blocks. With 3000 samples to wait and blocks of 2048, the
            // first block only waits and the second starts 952 samples in.
            const auto wait = (int) std::min ((std::int64_t) count, delayLeft);
            delayLeft -= wait;
            index += wait;
        }

        const auto& source = params.sample->buffer;
        const float* srcL = source.getReadPointer (0);
        // A mono sound feeds both sides from channel 0.
        const float* srcR = source.getReadPointer (source.getNumChannels() > 1 ? 1 : 0);
        const bool stereo = buffer.getNumChannels() > 1;
        float* outL = buffer.getWritePointer (0);
        float* outR = stereo ? buffer.getWritePointer (1) : nullptr;

        // The lowest position a reversed voice reads: at the last forward position, windowEnd - 1,
        // mirrorBase minus that position is exactly this value.
        const double windowStart = mirrorBase - windowEnd + 1.0;
        const double lastRead = windowEnd - 1.0;
        const int lastIndex = (int) windowEnd - 1;
        const float top = shapeActive ? windowShapeEnd : 1.0f;
        const float shapeOffset = shapeActive ? windowShapeStart : 0.0f;
        // The floor keeps the division below finite when the shape window has no width.
        const float shapeSpan = std::max (windowShapeEnd - windowShapeStart, 1e-6f);

        for (; index < end; ++index)
        {
            // Envelope.
            if (! released && params.gate >= 0 && age >= params.gate)
                released = true;
            if (released)
            {
                // The release multiplies whatever level the voice had reached, so it starts
                // without a jump. Below 1e-4 the voice ends before this sample is written.
                envelope *= cut ? cutCoefficient : releaseCoefficient;
                if (envelope < 1e-4f)
                {
                    active = false;
                    return;
                }
            }
            else
            {
                // Counts from age + 1 because position 0 is silent: with a play length of 1000 the
                // first sample is at 0.001.
                const float g = (float) ((double) (age + 1) / playLength) + shapeOffset;
                if (g >= top)
                {
                    active = false;
                    return;
                }
                float value = segmentValue (g, params.attack, params.release, params.attackCurve, params.releaseCurve);
                if (params.fadesOn)
                {
                    // The fades span the shape window rather than the whole sound. With a window
                    // from 0.2 to 0.7, g = 0.45 lies halfway, so u is 0.5.
                    const float u = shapeActive ? (g - windowShapeStart) / shapeSpan : g;
                    value *= segmentValue (u, params.fadeIn, params.fadeOut, 0.5f, 0.5f);
                }
                if (shapeActive)
                {
                    // Short ramps soften the edges where the window cuts into the sound. A window
                    // that starts at 0 or ends at 1 cuts nothing there and gets no ramp on that
                    // side; where both apply, the lower one counts.
                    double w = windowShapeStart > 1e-6f ? std::min (1.0, (double) (age + 1) / shapeFadeInSamples) : 1.0;
                    if (windowShapeEnd < 0.999999f)
                        w = std::min (w, (double) (windowShapeEnd - g) * playLength / shapeFadeOutSamples);
                    value *= (float) std::clamp (w, 0.0, 1.0);
                }
                // Kept in the voice, because a later release or cut goes on from this level.
                envelope = value;
            }

            // Position.
            if (readPosition >= windowEnd)
            {
                active = false;
                return;
            }
            // Clamping keeps both directions inside the window even when the position lies a
            // fraction past the last sample.
            const double read = std::clamp (params.reverse ? mirrorBase - readPosition : readPosition, windowStart, lastRead);
            const int i = (int) read;
            // The last sample is blended with itself, so nothing past the window is read.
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
                    // The gain is used first and stepped afterwards, and the ramp below does the
                    // same. Stepping first would shift the whole curve by one sample.
                    t = tone.decayGain;
                    tone.decayGain *= tone.decayFactor;
                }
                if (tone.skipRamp < 1.0f)
                {
                    t *= tone.skipRamp;
                    tone.skipRamp = std::min (1.0f, tone.skipRamp + tone.skipStep);
                }
            }

            float a = params.gain * envelope * t;
            if (resumeFadeLeft > 0)
            {
                // Counting down from a length of 64, the factors are 0, 1/64 and so on up to
                // 63/64, and the next sample is at full level.
                a *= 1.0f - (float) resumeFadeLeft / (float) resumeFadeLength;
                --resumeFadeLeft;
            }
            if (stopFadeLeft > 0)
            {
                // The last count ends the voice instead of sounding: a fade of 50 plays factors
                // 50/50 down to 2/50, which is 49 samples.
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
            // The filters keep a memory per channel, so the right side is processed for mono
            // output as well and the state does not depend on the buffer.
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
                    const auto shape = [this] (float x) {
                        // The clamp keeps c within -1 to 1, where the curve still rises. At full
                        // scale it gives 1 - 1/3, two thirds of the makeup gain. A drive of 1
                        // skips the curve altogether.
                        const float c = std::clamp (tone.drive * x, -1.0f, 1.0f);
                        return (c - c * c * c / 3.0f) * tone.makeup;
                    };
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
                // Mono output takes the left side without its pan gain.
                outL[index] += left;
            }

            double ratio = 1.0;
            if (toneOn)
            {
                // This sample moves by the ratio as it was before the update. The ratio then
                // closes in on 1: 1.05 with a coefficient of 0.99 becomes about 1.0495. A ratio
                // below 1, or a coefficient of 0, leaves it where it is.
                ratio = tone.transientRatio;
                if (tone.transientCoefficient > 0.0f && tone.transientRatio > 1.0f)
                    tone.transientRatio = (tone.transientRatio - 1.0f) * tone.transientCoefficient + 1.0f;
            }
            ++age;
            readPosition += increment * ratio;
        }
    }
};
} // namespace before

namespace
{
// Repeated values are more likely: with 0, 0, 0, 100, 3000 a delay of 0 comes up about three times
// in five. Each call uses one draw, so adding or moving a call changes all the random cases after
// it.
template <typename T>
T pick (std::mt19937& random, std::initializer_list<T> values)
{
    return *(values.begin() + random() % values.size());
}

float uniform (std::mt19937& random, float low, float high)
{
    return std::uniform_real_distribution<float> (low, high) (random);
}

// Lengths go down to 3 samples, so some sounds end within a few samples of their start.
std::shared_ptr<SampleData> randomSound (std::mt19937& random, double rate)
{
    const int length = pick (random, { 3, 40, 700, 5000, 30000 });
    auto sound = std::make_shared<SampleData>();
    sound->sampleRate = rate;
    sound->buffer.setSize (random() % 2 == 0 ? 1 : 2, length);
    // Samples 150 to 199 of every 350 are exact zeros, so the filters also run on silence after
    // signal.
    for (int c = 0; c < sound->buffer.getNumChannels(); ++c)
        for (int i = 0; i < length; ++i)
            sound->buffer.setSample (c, i, (i / 50) % 7 == 3 ? 0.0f : uniform (random, -1.0f, 1.0f));
    return sound;
}

// The parameters keep only a pointer to the sound, so the caller must hold on to the sound for as
// long as a voice plays it.
VoiceParams randomParams (std::mt19937& random, const SampleData& sound, double rate)
{
    VoiceParams p;
    p.sample = &sound;
    p.gain = uniform (random, 0.1f, 1.5f);
    p.pitchRatio = pick (random, { 1.0f, 1.0f, 1.0f, 0.5f, 1.5f, 0.999f, 2.0f });
    // The ranges overlap on purpose of coverage: a start of 0.5 can meet an end of 0.4, so crossed
    // trims are drawn as well.
    if (random() % 4 == 0)
    {
        p.trimStart = uniform (random, 0.0f, 0.5f);
        p.trimEnd = uniform (random, 0.4f, 1.0f);
    }
    p.reverse = random() % 5 == 0;
    p.attack = pick (random, { 0.0f, 0.001f, 0.05f, 0.3f });
    p.release = pick (random, { 0.001f, 0.02f, 0.4f });
    p.attackCurve = pick (random, { 0.5f, 0.5f, 0.3f, 0.8f });
    p.releaseCurve = pick (random, { 0.5f, 0.5f, 0.2f, 0.7f });
    p.panLeft = uniform (random, 0.0f, 1.0f);
    p.panRight = uniform (random, 0.0f, 1.0f);
    if (random() % 5 == 0)
    {
        p.fadesOn = true;
        p.fadeIn = pick (random, { 0.0f, 0.1f });
        p.fadeOut = pick (random, { 0.05f, 0.3f });
    }
    if (random() % 5 == 0)
    {
        p.shapeStart = pick (random, { 0.0f, 0.2f });
        p.shapeEnd = pick (random, { 1.0f, 0.7f });
    }
    p.startDelay = pick (random, { 0, 0, 0, 100, 3000 });
    if (random() % 10 == 0)
    {
        p.startAt = pick (random, { 10, 900 });
        p.resumeFade = pick (random, { 0, 64 });
    }
    if (random() % 3 == 0)
    {
        p.eq.cutLo = pick (random, { 0.0f, 0.3f });
        p.eq.cutHi = pick (random, { 0.0f, 0.2f });
        p.eq.peakG = { pick (random, { 0.0f, 6.0f }), pick (random, { 0.0f, -4.0f }) };
    }
    if (random() % 5 < 3)
    {
        auto& h = p.hand;
        h.on = true;
        h.gainFactor = uniform (random, 0.7f, 1.3f);
        h.pitchFactor = pick (random, { 1.0f, 1.0f, 1.02f });
        h.transientRatio = pick (random, { 1.0f, 1.05f, 0.97f });
        // Both ends of the range hold the ratio: at 0 the update is skipped, and at 1 it
        // multiplies the excess by 1. The two values between let it fall quickly or slowly.
        h.transientCoefficient = pick (random, { 0.0f, 0.99f, 0.9995f, 1.0f });
        h.startSkip = pick (random, { 0.0f, 0.0f, 0.002f });
        h.skipFade = pick (random, { 0.0f, 0.001f });
        h.tiltDb = pick (random, { 0.0f, 3.0f, -4.0f });
        h.lowpassHz = pick (random, { 1000000.0f, 5000.0f });
        h.decayMs = pick (random, { 0.0f, 80.0f });
        h.drive = pick (random, { 1.0f, 1.8f });
        h.panOffset = uniform (random, -0.5f, 0.5f);
        h.attackAdd = pick (random, { 0.0f, 0.0f, 0.002f });
        p.hand = h;
    }
    p.gate = pick (random, { -1, -1, -1, 500, 20000 });
    p.fadeSeconds = pick (random, { 0.0015f, 0.05f });
    (void) rate;
    return p;
}

// The bits of a float or double, widened with zeros. Comparing them tells 0 from -0, which ==
// would not; a type larger than eight bytes would write past the result.
template <typename T>
std::uint64_t bitsOf (T value)
{
    std::uint64_t bits = 0;
    std::memcpy (&bits, &value, sizeof (T));
    return bits;
}
} // namespace

// A voice's playing state against the same voice rendered alone by the full path.
testing::AssertionResult sameState (const Voice& a, const Voice& b)
{
    if (a.active != b.active)
        return testing::AssertionFailure() << "active " << a.active << " against " << b.active;
    // Two voices that have both ended count as equal whatever they still hold, since render
    // returns at once for them.
    if (! a.active)
        return testing::AssertionSuccess();
    bool same = a.age == b.age && bitsOf (a.readPosition) == bitsOf (b.readPosition)
                && bitsOf (a.envelope) == bitsOf (b.envelope) && bitsOf (a.tone.decayGain) == bitsOf (b.tone.decayGain)
                && bitsOf (a.tone.transientRatio) == bitsOf (b.tone.transientRatio);
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 2; ++c)
            same = same && bitsOf (a.tone.filters[(size_t) f].s1[c]) == bitsOf (b.tone.filters[(size_t) f].s1[c])
                   && bitsOf (a.tone.filters[(size_t) f].s2[c]) == bitsOf (b.tone.filters[(size_t) f].s2[c]);
    if (same)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "age " << a.age << " against " << b.age << ", position " << a.readPosition
                                       << " against " << b.readPosition;
}

TEST (VoiceSteadyPath, AddsExactlyTheSamplesOfTheFullPath)
{
    const juce::ScopedNoDenormals noDenormals; // as the engine renders
    // The fixed seed repeats the same draws, so a round that fails can be run again.
    std::mt19937 random (20261227);
    std::int64_t compared = 0;
    int unity = 0, toned = 0, plain = 0;
    for (int round = 0; round < 1000; ++round)
    {
        SCOPED_TRACE (testing::Message() << "round " << round);
        const double rate = pick (random, { 44100.0, 48000.0 });
        // Three times in six the sound has the output's own rate, where an unpitched voice steps
        // by whole samples; the other rates give fractional steps.
        const auto sound = randomSound (random, pick (random, { rate, rate, rate, 44100.0, 96000.0, 22050.0 }));
        const auto params = randomParams (random, *sound, rate);
        before::FullPathVoice old;
        old.sampleRate = rate;
        old.start (params, 7);
        Voice voice;
        voice.sampleRate = rate;
        voice.start (params, 7);
        // These counts prove nothing about the sound itself. They show at the end that the random
        // rounds really reached each kind of voice.
        unity += voice.increment == 1.0 && ! params.hand.on ? 1 : 0;
        toned += params.hand.on ? 1 : 0;
        plain += ! params.hand.on && ! params.fadesOn && params.shapeStart == 0.0f ? 1 : 0;

        const int channels = random() % 4 == 0 ? 1 : 2;
        juce::AudioBuffer<float> oldOut (channels, 2048), newOut (channels, 2048);
        // Goes on while either voice plays, for at most 300 calls, so a long sound cannot hold up
        // the test.
        for (int call = 0; call < 300 && (old.active || voice.active); ++call)
        {
            const int n = random() % 3 == 0 ? 1 + (int) (random() % 2048) : pick (random, { 1, 32, 512, 2048 });
            // Leaves room for n samples: with n = 2048 the only start is 0.
            const int first = (int) (random() % (2049 - n));
            // A noisy buffer shows whether the voice adds to what is there or overwrites it. The
            // whole buffer is filled and compared, so a write outside the stretch is caught too.
            const bool noisy = random() % 2 == 0;
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < 2048; ++i)
                    oldOut.setSample (c, i, noisy ? uniform (random, -1.0f, 1.0f) : 0.0f);
            newOut.makeCopyOf (oldOut);

            // About three calls in forty interrupt the voice with a cut, a fade or a gain glide.
            // Both sides get the same one before rendering, with the random value drawn once.
            switch (random() % 40)
            {
                case 0: old.cutNow(); voice.cutNow(); break;
                case 1: { const int s = pick (random, { 1, 50, 700 }); old.fadeOver (s); voice.fadeOver (s); break; }
                case 2: { const float g = uniform (random, 0.0f, 1.0f); old.glideTo (g, 0.01f); voice.glideTo (g, 0.01f); break; }
                default: break;
            }
            old.render (oldOut, first, n);
            voice.render (newOut, first, n);

            for (int c = 0; c < channels; ++c)
                ASSERT_EQ (std::memcmp (oldOut.getReadPointer (c), newOut.getReadPointer (c), sizeof (float) * 2048), 0)
                    << "call " << call << ", channel " << c << ", " << n << " samples from " << first;
            ASSERT_EQ (old.active, voice.active) << "call " << call;
            ASSERT_EQ (old.age, voice.age) << "call " << call;
            ASSERT_EQ (bitsOf (old.readPosition), bitsOf (voice.readPosition)) << "call " << call;
            ASSERT_EQ (bitsOf (old.envelope), bitsOf (voice.envelope)) << "call " << call;
            ASSERT_EQ (bitsOf (old.tone.transientRatio), bitsOf (voice.tone.transientRatio)) << "call " << call;
            ASSERT_EQ (bitsOf (old.tone.decayGain), bitsOf (voice.tone.decayGain)) << "call " << call;
            compared += n;
        }
    }
    // The rounds must have reached every kind of voice, and played most of them out.
    EXPECT_GT (unity, 80);
    EXPECT_GT (toned, 400);
    EXPECT_GT (plain, 150);
    EXPECT_GT (compared, 4000000);
}

TEST (VoiceSteadyPath, VoicesRenderedTogetherAddWhatEachAddsAlone)
{
    // A lane's voices rendered through the pool, where neighbours may go two at a time, against
    // each voice rendered alone by the full path in pool order.
    const juce::ScopedNoDenormals noDenormals;
    std::mt19937 random (7151);
    std::vector<std::shared_ptr<SampleData>> sounds;
    const double rate = 48000.0;
    // The sounds are made once and outlive every round's pool, whose voices only point at them.
    for (int i = 0; i < 12; ++i)
        sounds.push_back (randomSound (random, pick (random, { rate, 44100.0 })));
    int together = 0;
    std::int64_t compared = 0;
    for (int round = 0; round < 80; ++round)
    {
        SCOPED_TRACE (testing::Message() << "round " << round);
        auto pool = std::make_unique<VoicePool>();
        pool->prepare (rate);
        // Slot k here follows slot k of the pool throughout the round.
        auto old = std::make_unique<std::array<before::FullPathVoice, VoicePool::size>>();
        auto scratch = std::make_unique<VoicePool>();
        juce::AudioBuffer<float> oldOut (2, 2048), newOut (2, 2048), spare (2, 2048);
        for (int block = 0; block < 60; ++block)
        {
            for (int started = (int) (random() % 4); started > 0; --started)
            {
                auto params = randomParams (random, *sounds[random() % sounds.size()], rate);
                params.lane = (int) (random() % 3);
                // Shifts the odds towards voices that can go together: the hand is on four times
                // in five, the EQ is mostly left out and delays are rarer.
                params.hand.on = random() % 5 != 0;
                params.eq = random() % 4 == 0 ? params.eq : LaneEQ {};
                params.startDelay = random() % 3 == 0 ? params.startDelay : 0;
                auto& voice = pool->start (params);
                // Starting a voice can take over a slot and cut others. The started voice is
                // copied whole to its mirror, and a cut that the pool has just made is repeated on
                // the mirror, so both sides enter the block alike.
                for (size_t k = 0; k < pool->voices.size(); ++k)
                {
                    auto& mirror = (*old)[k];
                    if (&pool->voices[k] == &voice)
                        static_cast<Voice&> (mirror) = voice;
                    else if (pool->voices[k].cut && ! mirror.cut)
                        mirror.cutNow();
                }
            }
            const int n = pick (random, { 32, 512, 2048, 1 + (int) (random() % 2048) });
            const int first = (int) (random() % (2049 - n));
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 2048; ++i)
                    oldOut.setSample (c, i, uniform (random, -1.0f, 1.0f));
            newOut.makeCopyOf (oldOut);

            for (int lane = 0; lane < 3; ++lane)
            {
                // How many neighbours can go together here, on a copy.
                *scratch = *pool;
                // Counts neighbours that could share a run, not the pairs the pool really forms:
                // three such voices in a row count twice.
                for (size_t k = 0; k + 1 < scratch->voices.size(); ++k)
                    if (scratch->voices[k].active && scratch->voices[k].params.lane == lane
                        && scratch->voices[k + 1].active && scratch->voices[k + 1].params.lane == lane)
                        together += std::min (scratch->voices[k].togetherRun (n), scratch->voices[k + 1].togetherRun (n)) > 0;

                renderLaneVoices (*pool, newOut, lane, first, n);
                // The mirrors add in slot order, lane by lane. Float addition rounds at each step,
                // so another order could change the last bit.
                for (auto& mirror : *old)
                    if (mirror.active && mirror.params.lane == lane)
                        mirror.render (oldOut, first, n);
            }
            for (int c = 0; c < 2; ++c)
                ASSERT_EQ (std::memcmp (oldOut.getReadPointer (c), newOut.getReadPointer (c), sizeof (float) * 2048), 0)
                    << "block " << block << ", channel " << c;
            for (size_t k = 0; k < pool->voices.size(); ++k)
                ASSERT_TRUE (sameState ((*old)[k], pool->voices[k])) << "voice " << k;
            compared += n;
        }
    }
#if DUSKER_SSE2
    EXPECT_GT (together, 250); // elsewhere voices go one at a time
#endif
    EXPECT_GT (compared, 1000000);
}

TEST (VoiceSteadyPath, GroupsOfVoicesAddWhatEachAddsAlone)
{
    // Two to four voices rendered at once, each into its lane's buffer from the lane's own first
    // sample (lanes shared or not, in lane order), then the rest of the stretch one at a time, against each voice rendered alone
    // by the full path in the same order.
    const juce::ScopedNoDenormals noDenormals;
    std::mt19937 random (90211);
    std::vector<std::shared_ptr<SampleData>> sounds;
    const double rate = 48000.0;
    // Keeps drawing until there are twelve sounds of at least 5000 samples; the shorter lengths
    // would often end before a group could run.
    while (sounds.size() < 12)
        if (auto sound = randomSound (random, pick (random, { rate, rate, 44100.0 })); sound->buffer.getNumSamples() >= 5000)
            sounds.push_back (sound);
    int groups = 0, falling = 0;  // falling: voices that went together along their release
    std::int64_t compared = 0;
    for (int round = 0; round < 300; ++round)
    {
        SCOPED_TRACE (testing::Message() << "round " << round);
        const int size = 2 + (int) (random() % 3);
        std::vector<Voice> voices ((size_t) size);
        std::vector<before::FullPathVoice> alone ((size_t) size);
        std::vector<int> lanes ((size_t) size);
        for (int v = 0; v < size; ++v)
        {
            auto params = randomParams (random, *sounds[random() % sounds.size()], rate);
            params.eq = LaneEQ {};
            params.startDelay = 0;
            if (round % 10 != 0)
            {
                // Mostly the flat middle of a sound, where voices can go together.
                params.attack = 0.0f;
                // A release of 0.6 covers more than half of the sound, so groups are also formed
                // while the level falls.
                params.release = pick (random, { 0.001f, 0.02f, 0.6f });
                params.fadesOn = params.reverse = false;
                params.shapeStart = 0.0f;
                params.shapeEnd = 1.0f;
                params.gate = -1;
                params.startAt = 0;
                params.hand.on = true;
                params.hand.startSkip = 0.0f;
                params.hand.skipFade = 0.0f;
                params.hand.tiltDb = pick (random, { 0.0f, 3.0f, -4.0f, 2.0f });
            }
            voices[(size_t) v].sampleRate = rate;
            voices[(size_t) v].start (params, (std::uint64_t) v);
            // The reference starts from a copy of the started voice, so the two begin in the same
            // state.
            static_cast<Voice&> (alone[(size_t) v]) = voices[(size_t) v];
            // Each voice stays on the lane before it about one time in three, or else moves up by
            // one, as in 0, 1, 1, 2. Four voices reach lane 3 at most, so four buffers are enough.
            lanes[(size_t) v] = v == 0 ? 0 : (int) (random() % 3) == 0 ? lanes[(size_t) v - 1] : lanes[(size_t) v - 1] + 1;
        }
        std::vector<juce::AudioBuffer<float>> newOut (4, juce::AudioBuffer<float> (2, 2048)), oldOut (4);
        for (auto& b : newOut)
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 2048; ++i)
                    b.setSample (c, i, uniform (random, -1.0f, 1.0f));
        for (int b = 0; b < 4; ++b)
            oldOut[(size_t) b].makeCopyOf (newOut[(size_t) b]);

        for (int block = 0; block < 8; ++block)
        {
            const int n = pick (random, { 64, 512, 1024, 16 + (int) (random() % 1008) });
            // Each lane starts at its own offset, so a group that used one voice's offset for all
            // of them would write to the wrong place.
            std::array<int, 4> laneFirst {};  // where each lane's stretch starts in its buffer
            for (auto& first : laneFirst)
                first = (int) (random() % (2049 - n));
            std::array<Voice*, 4> group {};
            std::array<int, 4> firsts {};
            std::array<juce::AudioBuffer<float>*, 4> buffers {};
            int run = n;
            for (int v = 0; v < size; ++v)
            {
                group[(size_t) v] = &voices[(size_t) v];
                buffers[(size_t) v] = &newOut[(size_t) lanes[(size_t) v]];
                firsts[(size_t) v] = laneFirst[(size_t) lanes[(size_t) v]];
                // The group can go only as far as its shortest voice. One voice that answers 0
                // leaves the whole block to the single renders below.
                run = std::min (run, voices[(size_t) v].togetherRun (n));
            }
            if (run > 0)
            {
                renderTogether (group.data(), buffers.data(), firsts.data(), size, run);
                ++groups;
                // Read after the group has run: in most rounds there is no attack, so a level
                // below 1 means the voice is in its release.
                for (int v = 0; v < size; ++v)
                    falling += voices[(size_t) v].envelope < 1.0f ? 1 : 0;
            }
            // Finishes the block from where the group stopped. With n = 512 and a run of 384, each
            // voice still renders 128 samples; after a full run the count is 0 and render returns
            // at once.
            for (int v = 0; v < size; ++v)
                voices[(size_t) v].render (*buffers[(size_t) v], firsts[(size_t) v] + run, n - run);
            // The same voice order as above, which matters where two voices share a buffer.
            for (int v = 0; v < size; ++v)
                alone[(size_t) v].render (oldOut[(size_t) lanes[(size_t) v]], firsts[(size_t) v], n);

            for (int b = 0; b < 4; ++b)
                for (int c = 0; c < 2; ++c)
                    ASSERT_EQ (std::memcmp (oldOut[(size_t) b].getReadPointer (c), newOut[(size_t) b].getReadPointer (c),
                                            sizeof (float) * 2048), 0)
                        << "block " << block << ", buffer " << b << ", channel " << c;
            for (int v = 0; v < size; ++v)
                ASSERT_TRUE (sameState (alone[(size_t) v], voices[(size_t) v])) << "voice " << v;
            compared += n;
        }
    }
#if DUSKER_SSE2
    EXPECT_GT (groups, 400); // elsewhere voices go one at a time
    EXPECT_GT (falling, 40);
#endif
    EXPECT_GT (compared, 1000000);
}

TEST (VoiceSteadyPath, ThirdOfEveryFloatUpToFullScaleIsTheDivisionsThird)
{
    // The hand's soft clip takes a third of c * c * c for |c| <= 1: every such float; with
    // denormals flushed, the range where flushing can matter; the sign goes through unchanged.
    struct Case { const char* name; bool flush; std::uint32_t last, stride; };
    // 0x3f800000 is 1.0f. 0x02000000 is eight times the smallest normal float, so that range takes
    // in every value whose third would be denormal, which is those below three times the smallest.
    const Case cases[] = {
        { "every float up to 1", false, 0x3f800000u, 1 },
        { "denormals flushed, near the bottom", true, 0x02000000u, 1 },
        { "denormals flushed, a spread", true, 0x3f800000u, 101 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Flushing is switched on only for the cases that ask for it and ends with each pass of
        // the loop.
        std::optional<juce::ScopedNoDenormals> noDenormals;
        if (c.flush)
            noDenormals.emplace();
        std::uint32_t wrong = 0;
        // The bit patterns of positive floats rise with their values, so counting them from 0
        // visits the floats in order. Adding the stride to the last pattern stays well within 32
        // bits, so the loop ends.
        for (std::uint32_t bits = 0; bits <= c.last; bits += c.stride)
        {
            float x;
            std::memcpy (&x, &bits, sizeof x);
            // Mismatches are counted and checked once afterwards, because the first case makes
            // over a billion comparisons.
            wrong += bitsOf (thirdOf (x)) != bitsOf (x / 3.0f) ? 1 : 0;
            if (bits % 1021 == 0)
                wrong += bitsOf (thirdOf (-x)) != bitsOf (-x / 3.0f) ? 1 : 0;
        }
        EXPECT_EQ (wrong, 0u);
    }
}
