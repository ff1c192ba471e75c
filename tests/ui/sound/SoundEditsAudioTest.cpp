// What the band shows is what plays: each edit of a lane's sound changes the lane's render
// through the audio callback as its value says, and its one undo step restores the render
// bit for bit.
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "TempDataRoot.h"
#include "processor/ParameterLayout.h"
#include "mix/CharacterApply.h"
#include "processor/engine/HitSound.h"
#include "ui/shared/SoundControlMapping.h"
#include "ui/sound/SoundEdits.h"
#include <cmath>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr double rate = 48000.0;
constexpr double bpm = 120.0;
constexpr int blockSize = 480;
constexpr int soundLength = 12000; // 0.25 s
constexpr double pi = juce::MathConstants<double>::pi;
const double probes[] = { 150.0, 1200.0, 6000.0 };

// Steady sines of the given frequencies, so every part of the sound is as loud.
juce::AudioBuffer<float> sines (std::initializer_list<double> hz, double decaySeconds = 0.0, double amplitude = 0.2)
{
    juce::AudioBuffer<float> b (1, soundLength);
    for (int i = 0; i < soundLength; ++i)
    {
        double v = 0.0;
        for (double f : hz)
            v += amplitude * std::sin (2.0 * pi * f * i / rate);
        if (decaySeconds > 0.0)
            v *= std::exp (-i / (rate * decaySeconds));
        b.setSample (0, i, (float) v);
    }
    return b;
}

struct Heard
{
    int first = -1, last = -1; // first and last audible sample
    int length() const { return first < 0 ? 0 : last - first + 1; }
};

Heard heard (const juce::AudioBuffer<float>& a)
{
    Heard h;
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (std::abs (a.getSample (0, i)) > 1.0e-5f)
        {
            if (h.first < 0)
                h.first = i;
            h.last = i;
        }
    return h;
}

double toneAmplitude (const juce::AudioBuffer<float>& a, int from, int n, double hz)
{
    return testsupport::toneAmplitude (a, from, n, hz, rate);
}

// Frequency from the rising zero crossings of the middle half of the heard sound.
double frequency (const juce::AudioBuffer<float>& a)
{
    const auto h = heard (a);
    const int from = h.first + h.length() / 4, to = h.first + 3 * h.length() / 4;
    double firstCross = -1.0, lastCross = -1.0;
    int crossings = 0;
    for (int i = from; i < to; ++i)
    {
        const float x0 = a.getSample (0, i - 1), x1 = a.getSample (0, i);
        if (x0 < 0.0f && x1 >= 0.0f)
        {
            const double at = i - 1 + x0 / (x0 - x1);
            if (firstCross < 0.0)
                firstCross = at;
            else
                ++crossings;
            lastCross = at;
        }
    }
    return crossings > 0 ? crossings / (lastCross - firstCross) * rate : 0.0;
}

// Where the envelope (peak of each 48-sample window) first reaches 98 % of its top, and where
// it last holds it, as sample offsets from the first heard sample.
std::pair<int, int> envelopeTop (const juce::AudioBuffer<float>& a)
{
    const auto h = heard (a);
    std::vector<float> env;
    for (int i = h.first; i + 48 <= h.last; i += 48)
        env.push_back (a.getMagnitude (0, i, 48));
    const float top = *std::max_element (env.begin(), env.end());
    int reach = -1, hold = -1;
    for (size_t k = 0; k < env.size(); ++k)
        if (env[k] >= 0.98f * top)
        {
            if (reach < 0)
                reach = (int) k * 48;
            hold = (int) k * 48 + 48;
        }
    return { reach, hold };
}

bool sameBits (const juce::AudioBuffer<float>& x, const juce::AudioBuffer<float>& y)
{
    if (x.getNumChannels() != y.getNumChannels() || x.getNumSamples() != y.getNumSamples())
        return false;
    for (int ch = 0; ch < x.getNumChannels(); ++ch)
        if (std::memcmp (x.getReadPointer (ch), y.getReadPointer (ch), sizeof (float) * (size_t) x.getNumSamples()) != 0)
            return false;
    return true;
}

class SoundEditsAudio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.setRateAndBufferSizeDetails (rate, blockSize);
        p.prepareToPlay (rate, blockSize);
        p.setPlayHead (&head);
        fieldsOf (p).parameters.getParameter (paramid::fxBypass)->setValueNotifyingHost (1.0f);
    }
    void TearDown() override { p.setPlayHead (nullptr); }

    // Lane 0 plays `a` on step 0; with `b` it has a layer B playing b. Each load writes its
    // files into a folder of its own, since the processor keeps decoded files by their path.
    void load (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>* b = nullptr)
    {
        auto pattern = plainLoop (b != nullptr ? std::vector<Role> { Role::kick, Role::snare } : std::vector<Role> { Role::kick }, 1);
        pattern.lanes[0].steps[0] = { Hit {} };
        pattern.lanes[0].level = 0.0f;
        loadLoop (p, pattern, rate, root.root().getChildFile ("sounds " + juce::String (++loads)),
                  [&] (int lane) { return lane == 0 ? a : *b; });
        if (b != nullptr)
        {
            // The second lane's file becomes the first lane's layer B.
            auto& lanes = fieldsOf (p).pattern.lanes;
            lanes[0].layerRefs[0] = lanes[1].sample;
            lanes[0].layerOn[0] = true;
            lanes[0].layerMix = { 0.5f, 0.5f, 0.0f };
            lanes.pop_back();
            p.patternChanged();
        }
    }

    juce::AudioBuffer<float> playBar() { return playThrough (p, head, playingBlocks (bpm, rate, blockSize, 16 * 6000)); }

    test::TempDataRoot root;
    int loads = 0;
    DuskerProcessor p;
    ScriptedPlayHead head;
    ProcessorEditTarget target { p };
    SoundEdits edits { target };
};
} // namespace

TEST_F (SoundEditsAudio, EachEditPlaysAsItsValueSaysAndUndoRestoresTheRender)
{
    using namespace soundcontrol;
    const auto plain = sines ({ 1000.0 });
    const auto layerB = sines ({ 2500.0 });
    const auto probeTones = sines ({ probes[0], probes[1], probes[2] }, 0.0, 0.03);
    const auto decaying = sines ({ 1000.0 }, 0.05);
    LaneEQ lowPass;
    lowPass.cutHi = 0.55f; // about 2.3 kHz
    LaneEQ highPass;
    highPass.cutLo = 0.72f;
    highPass.cutLoSlope = 3;

    using Check = std::function<void (const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after)>;
    struct Case
    {
        const char* name;
        const juce::AudioBuffer<float>& sound;
        bool layered;
        std::function<EditOutcome()> edit;
        Check check;
    };
    // The untrimmed sound is heard for its whole length but the last samples of its release.
    auto lengthIs = [] (int expected) {
        return [expected] (const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after) {
            EXPECT_NEAR (heard (before).length(), soundLength, 3);
            EXPECT_NEAR (soundLength - heard (before).length(), expected - heard (after).length(), 1);
        };
    };
    auto eqMatchesCurve = [&] (const LaneEQ& eq) {
        return [eq, &probeTones] (const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after) {
            const int from = heard (before).first + 2400, n = 7200;
            for (double hz : probes)
            {
                SCOPED_TRACE (hz);
                const double got = 20.0 * std::log10 (toneAmplitude (after, from, n, hz) / toneAmplitude (before, from, n, hz));
                EXPECT_NEAR (got, laneEqGainDb (eq, rate, hz), 0.5);
            }
            (void) probeTones;
        };
    };
    const Case cases[] = {
        { "start at a quarter", plain, false, [&] { return edits.setTrim (0, -1, 0.25f, 1.0f); }, lengthIs (9000) },
        { "end at a half", plain, false, [&] { return edits.setTrim (0, -1, 0.0f, 0.5f); }, lengthIs (6000) },
        { "layer A's start and end", plain, false, [&] { return edits.setTrim (0, 0, 0.1f, 0.6f); }, lengthIs (6000) },
        { "pitch up six semitones", plain, false, [&] { return edits.setSoundValue (0, -1, pitch, 0.75f); },
          [] (const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after) {
              const double ratio = std::pow (2.0, 0.5);
              EXPECT_NEAR (frequency (after) / frequency (before), ratio, 0.002);
              EXPECT_NEAR (heard (after).length(), soundLength / ratio, 2);
          } },
        { "level down twelve dB", plain, false, [&] { return edits.setSoundValue (0, -1, level, 0.4f); },
          [] (const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after) {
              const int from = heard (before).first + 2000;
              const double db = 20.0 * std::log10 (toneAmplitude (after, from, 6000, 1000.0) / toneAmplitude (before, from, 6000, 1000.0));
              EXPECT_NEAR (db, -12.0, 0.1);
          } },
        { "attack over 40 %", plain, false, [&] { return edits.setSoundValue (0, -1, attack, 0.4f); },
          [] (const juce::AudioBuffer<float>&, const juce::AudioBuffer<float>& after) {
              EXPECT_NEAR (envelopeTop (after).first, 0.4 * soundLength, blockSize);
          } },
        { "release over 30 %", plain, false, [&] { return edits.setSoundValue (0, -1, release, 0.3f); },
          [] (const juce::AudioBuffer<float>&, const juce::AudioBuffer<float>& after) {
              EXPECT_NEAR (envelopeTop (after).second, 0.7 * soundLength, blockSize);
          } },
        { "blend a quarter A, three quarters B", plain, true, [&] { return edits.setBlend (0, 0.25f, 0.75f, 0.0f); },
          [] (const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after) {
              const int from = heard (before).first + 2000;
              const double ratioBefore = toneAmplitude (before, from, 6000, 2500.0) / toneAmplitude (before, from, 6000, 1000.0);
              const double ratioAfter = toneAmplitude (after, from, 6000, 2500.0) / toneAmplitude (after, from, 6000, 1000.0);
              EXPECT_NEAR (20.0 * std::log10 (ratioBefore), 0.0, 0.5);
              EXPECT_NEAR (20.0 * std::log10 (ratioAfter), 20.0 * std::log10 (3.0), 0.5);
          } },
        { "layer A's low pass", probeTones, false, [&] { return edits.setEq (0, 0, lowPass); }, eqMatchesCurve (lowPass) },
        { "layer A's steep high cut", probeTones, false, [&] { return edits.setEq (0, 0, highPass); }, eqMatchesCurve (highPass) },
        { "mute layer A, the only one", plain, false, [&] { return edits.muteLayer (0, 0); },
          [] (const juce::AudioBuffer<float>&, const juce::AudioBuffer<float>& after) { EXPECT_EQ (heard (after).length(), 0); } },
        { "mute layer B beside A", plain, true, [&] { return edits.muteLayer (0, 1); },
          [] (const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after) {
              const int from = heard (before).first + 2000;
              EXPECT_LT (toneAmplitude (after, from, 6000, 2500.0), 0.01 * toneAmplitude (before, from, 6000, 2500.0));
              EXPECT_GT (toneAmplitude (after, from, 6000, 1000.0), 0.5 * toneAmplitude (before, from, 6000, 1000.0));
          } },
        { "reverse", decaying, false, [&] { return edits.toggleReverse (0, -1); },
          [] (const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after) {
              const auto h = heard (after);
              const float early = after.getMagnitude (0, h.first, 1000), late = after.getMagnitude (0, h.last - 1000, 1000);
              EXPECT_GT (late, 4.0f * early);
              EXPECT_NEAR (h.length(), heard (before).length(), 4); // the quiet end falls under the threshold
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        load (c.sound, c.layered ? &layerB : nullptr);
        const auto before = playBar();
        ASSERT_GT (heard (before).length(), 0);
        const auto out = c.edit();
        EXPECT_TRUE (out.committed);
        const auto after = playBar();
        c.check (before, after);
        EXPECT_FALSE (sameBits (before, after));
        p.undo();
        EXPECT_TRUE (sameBits (playBar(), before)) << "undo gives another render";
    }
}

// The hit response: with DRIFT at zero every hit of a velocity sounds alike and a soft hit
// drops by the level the response view draws for it; with DRIFT up hits of one velocity vary,
// within the drift's range. Undo restores the flat render bit for bit.
TEST_F (SoundEditsAudio, DynamicsPlayTheDrawnLevelAndDriftVariesTheHits)
{
    load (sines ({ 150.0 }));
    auto& lane = fieldsOf (p).pattern.lanes[0];
    const float velocities[] = { 1.0f, 0.2f, 0.2f, 0.2f };
    for (int k = 0; k < 4; ++k)
    {
        Hit h;
        h.v = velocities[k];
        lane.steps[(size_t) (4 * k)] = { h };
    }
    p.patternChanged();
    const auto* kit = fieldsOf (p).soundBank.getCurrent();
    ASSERT_NE (kit, nullptr);
    ASSERT_NE (kit->samples[0], nullptr);
    const auto analysis = kit->samples[0]->analysis;
    ASSERT_TRUE (analysis.analysed);

    // The 150 Hz level of the hit on step s over 20..40 ms after its start, past any skip or
    // attack; it stands for the level at 30 ms.
    constexpr double heardAtMs = 30.0;
    auto levelOf = [] (const juce::AudioBuffer<float>& a, int step) {
        return 20.0 * std::log10 (toneAmplitude (a, step * 6000 + 960, 960, 150.0));
    };
    const auto flat = playBar();
    ASSERT_GT (heard (flat).length(), 0);

    struct Case
    {
        const char* name;
        float drift;
    };
    for (const Case c : { Case { "drift off", 0.0f }, Case { "drift full", 1.0f } })
    {
        SCOPED_TRACE (c.name);
        auto hand = fieldsOf (p).pattern.lanes[0].hand;
        hand.on = true;
        hand.a = 1.0f;
        hand.b = c.drift;
        hand.c = 0.5f;
        ASSERT_TRUE (edits.setHand (0, hand).committed);
        const auto shaped = playBar();
        EXPECT_FALSE (sameBits (flat, shaped));

        HandSettingsIn drawn;
        drawn.on = true;
        drawn.amount = hand.a;
        drawn.random = 0.0f;
        drawn.bias = hand.c;
        const auto soft = hitsound::handVariation (drawn, analysis, (int) Role::kick, 0.2f, rate, 0, 0, 0, 0);
        // The drawn level, and the faster decay a soft hit takes (20 dB over decayMs).
        const double softDb = 20.0 * std::log10 (soft.gainFactor) - (soft.decayMs > 0.0f ? 20.0 * heardAtMs / soft.decayMs : 0.0);
        ASSERT_LT (20.0 * std::log10 (soft.gainFactor), -2.0);
        double lowest = 1.0e9, highest = -1.0e9;
        for (int step : { 4, 8, 12 })
        {
            const double drop = levelOf (shaped, step) - levelOf (flat, step);
            lowest = std::min (lowest, drop);
            highest = std::max (highest, drop);
            // Drift moves the level by at most 1.4 dB and the decay by 7 %; the shelf above 2.8 kHz
            // leaves 150 Hz alone.
            EXPECT_NEAR (drop, softDb, c.drift > 0.0f ? 2.0 : 0.3) << "step " << step;
        }
        if (c.drift > 0.0f)
            EXPECT_GT (highest - lowest, 0.05) << "drifting hits all sound alike";
        else
            EXPECT_LT (highest - lowest, 0.01) << "hits of one velocity differ without drift";
        EXPECT_GT (levelOf (shaped, 0), levelOf (shaped, 4) + 2.0) << "the hard hit is not louder";

        p.undo();
        EXPECT_TRUE (sameBits (playBar(), flat)) << "undo gives another render";
    }
}

// A look at AMOUNT 0 is no look at all: the lane plays bit for bit as it came. Above it the
// look's modules are heard, the more so the higher the amount. The lane's strip runs, so the
// effects are not bypassed here.
TEST_F (SoundEditsAudio, ALookIsHeardAtItsAmountAndNotAtZero)
{
    fieldsOf (p).parameters.getParameter (paramid::fxBypass)->setValueNotifyingHost (0.0f);
    const auto tone = sines ({ 150.0, 1200.0, 6000.0 }, 0.08, 0.1);
    load (tone);
    const Lane plain = fieldsOf (p).pattern.lanes[0];
    const auto asItCame = playBar();
    ASSERT_GT (heard (asItCame).length(), 0);
    ASSERT_TRUE (sameBits (playBar(), asItCame)) << "the strip does not play a bar alike twice";
    const auto measures = measureTone (tone, rate);

    auto differenceFrom = [&asItCame] (const juce::AudioBuffer<float>& a) {
        double sum = 0.0;
        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                sum += juce::square ((double) a.getSample (ch, i) - asItCame.getSample (ch, i));
        return std::sqrt (sum / a.getNumSamples());
    };
    struct Case
    {
        const char* name;
        MixCharacter look;
        float amount;
        bool heardAsItCame;
    };
    const Case cases[] = {
        { "HARD HITTING at 0", character::hard, 0.0f, true },
        { "CLEAN MIX at 1", character::clean, 1.0f, true },
        { "HARD HITTING at 0.5", character::hard, 0.5f, false },
        { "HARD HITTING at 1", character::hard, 1.0f, false },
    };
    double lastDifference = 0.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fieldsOf (p).pattern.lanes[0] = plain;
        const auto slots = applyMixCharacter (fieldsOf (p).pattern.lanes[0], c.look, c.amount, measures);
        p.patternChanged();
        const auto played = playBar();
        EXPECT_EQ (slots == 0, c.heardAsItCame);
        EXPECT_EQ (sameBits (played, asItCame), c.heardAsItCame);
        if (c.heardAsItCame)
            continue;
        const double difference = differenceFrom (played);
        EXPECT_GT (difference, lastDifference) << "a higher amount is not heard more";
        lastDifference = difference;
    }
}
