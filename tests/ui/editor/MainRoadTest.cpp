// The main road of a new user: on a fresh data root with only the factory pack, G rolls a loop
// and the transport's play key starts it; the processor's own clock then plays every sure hit
// of every rolled lane within 2 ms of the time the loop gives it, from that lane's sound.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "../mixer/LoopEnergy.h"
#include "ui/generator/TimedHits.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
constexpr int blockSize = 480;
constexpr int tolerance = 96; // 2 ms at 48 kHz

void press (TransportBar& bar, juce::Rectangle<int> key)
{
    ASSERT_FALSE (key.isEmpty());
    const auto centre = key.getCentre();
    bar.mouseDown (test::mouseAt (bar, centre.x, centre.y));
    bar.mouseUp (test::mouseAt (bar, centre.x, centre.y));
}

// One loop of the main output from the start of the loop, summed to mono.
std::vector<float> renderLoop (test::EditorRig& rig, int samples)
{
    auto& p = rig.p();
    std::vector<float> out;
    juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), blockSize);
    while ((int) out.size() < samples)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i)
            out.push_back (buffer.getSample (0, i) + buffer.getSample (1, i));
    }
    return out;
}

// Where a hit starts: near its due time t, the first sample at which the render with the hit
// clearly parts from the render without it. A hit's hand can shade the hits around it a
// little, so what parts much earlier than 10 ms before t is another hit's change, not this one.
int onsetAround (const std::vector<float>& with, const std::vector<float>& without, int t)
{
    const int lo = juce::jmax (0, t - 480), hi = juce::jmin ((int) with.size(), t + 4800);
    float peak = 0.0f;
    for (int n = lo; n < hi; ++n)
        peak = juce::jmax (peak, std::abs (with[(size_t) n] - without[(size_t) n]));
    if (peak < 1.0e-4f)
        return -1;
    for (int n = lo; n < hi; ++n)
        if (std::abs (with[(size_t) n] - without[(size_t) n]) > 0.1f * peak)
            return n;
    return -1;
}
// How long a sound itself takes to rise to a tenth of its early peak, in output samples at the
// lane's pitch: a hit is heard that much after it starts.
int leadIn (const SampleData& sound, float semitones)
{
    const auto& b = sound.buffer;
    const int early = juce::jmin (b.getNumSamples(), (int) (0.11 * sound.sampleRate));
    float peak = 0.0f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        peak = juce::jmax (peak, b.getMagnitude (ch, 0, early));
    for (int n = 0; n < early; ++n)
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            if (std::abs (b.getSample (ch, n)) > 0.1f * peak)
                return juce::roundToInt ((double) n / sound.sampleRate * 48000.0 / std::pow (2.0, semitones / 12.0));
    return 0;
}
} // namespace

// One main road with the roll's seeds starting at the given one.
static void rollAndPlay (std::uint64_t seed)
{
    SCOPED_TRACE ("roll seed " + juce::String::toHexString ((juce::int64) seed));
    test::EditorRig rig (true);
    rig.ed().patternSection().loopRoller().nextSeed = [next = seed]() mutable { return next++; };
    auto& p = rig.p();
    auto& ed = rig.ed();
    ASSERT_FALSE (fieldsOf (p).library.getKits().empty()) << "the factory pack is missing";
    ed.setBounds (0, 0, 1100, 668);

    // G, at the window's keyboard.
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
    ASSERT_FALSE (fieldsOf (p).pattern.lanes.empty());
    // The loop swings and is played loosely, as a producer would have it.
    setFeelAmount (p, false, 0.6f);
    setFeelAmount (p, true, 0.5f);
    auto& bar = ed.chromeSection().transportBarComponent();
    // Stop rewinds; play starts the loop from its first step.
    press (bar, bar.getLayout().stopKey);
    rig.block();
    EXPECT_FALSE (fieldsOf (p).clock.displayPlaying.load());
    press (bar, bar.getLayout().playKey);
    EXPECT_TRUE (fieldsOf (p).playRequest.load());

    const double samplesPerStep = 15.0 / p.currentBpm() * 48000.0 * fieldsOf (p).pattern.timeMultiplier;
    const int loopSamples = (int) std::ceil (fieldsOf (p).pattern.bars * 16 * samplesPerStep);
    const auto feel = p.playFeel();
    ASSERT_GT (feel.swing, 0.0f);
    ASSERT_GT (feel.humanize, 0.0f);
    const auto schedule = timedHits (fieldsOf (p).pattern, feel.swing, feel.humanize, feel.humanizeSeed);

    // The whole loop first, as the user hears it.
    const auto all = renderLoop (rig, loopSamples + 4 * blockSize);
    float loudest = 0.0f;
    for (auto v : all)
        loudest = juce::jmax (loudest, std::abs (v));
    EXPECT_GT (loudest, 0.01f) << "the rolled loop is silent";

    // Without the master's noise and colour, so that two renders of one loop are identical.
    auto master = p.masterSettings();
    master.fxBypass = true;
    p.setMasterSettings (master);

    int checked = 0;
    const auto* kit = fieldsOf (p).soundBank.getCurrent();
    ASSERT_NE (kit, nullptr);
    const auto render = [&]
    {
        p.patternChanged();
        test::restartFromTheTop (rig);
        return renderLoop (rig, loopSamples);
    };
    for (size_t lane = 0; lane < fieldsOf (p).pattern.lanes.size(); ++lane)
    {
        if (fieldsOf (p).pattern.lanes[lane].role == Role::ambiance || lane >= (size_t) LoadedKit::laneCount || kit->samples[lane] == nullptr)
            continue;
        SCOPED_TRACE ("lane " + juce::String ((int) lane));
        // That lane alone: what sounds is its sound.
        for (size_t k = 0; k < fieldsOf (p).pattern.lanes.size(); ++k)
            fieldsOf (p).pattern.lanes[k].solo = k == lane;
        const auto whole = render();
        for (const auto& hit : schedule[lane])
        {
            auto& h = fieldsOf (p).pattern.lanes[lane].steps[(size_t) hit.step][(size_t) hit.index];
            const bool sure = h.p >= 0.999f && h.cond == 0 && h.v >= 0.05f && (h.ly & 1) != 0;
            const float at = hit.position * (float) samplesPerStep + fieldsOf (p).pattern.lanes[lane].nudgeMs * 48.0f;
            if (! sure || at < 0.0f || at > (float) loopSamples - 2.0f * tolerance)
                continue;
            // The same loop with this one hit silent: the two part where the hit starts.
            const float velocity = std::exchange (h.v, 0.0f);
            const auto without = render();
            h.v = velocity;
            const int t = juce::roundToInt (at) + leadIn (*kit->samples[lane], fieldsOf (p).pattern.lanes[lane].pitch);
            const int onset = onsetAround (whole, without, t);
            EXPECT_GE (onset, 0) << "step " << hit.step << " is not heard";
            if (onset >= 0)
            {
                EXPECT_LE (std::abs (onset - t), tolerance) << "step " << hit.step << " due at " << t << ", heard at " << onset;
            }
            ++checked;
        }
    }
    EXPECT_GT (checked, 4) << "too few hits to tell";
}

TEST (MainRoad, GRollsAndPlayPlaysEveryHitFromItsLaneOnTime)
{
    for (const std::uint64_t seed : { 0x5eed0001ull, 0x0badcafeull, 0x12345678ull })
        rollAndPlay (seed);
}
