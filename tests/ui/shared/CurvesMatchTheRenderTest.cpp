// What a response curve draws is what the processor plays: a lane sounding a steady sine is
// rendered through processBlock with a module set and with the module out, and the level
// change at each probe frequency equals the curve's gain there.
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "processor/ParameterLayout.h"
#include "ui/shared/ResponseCurves.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Plays one lane twice through a fresh processor, once with a module in the rack and once with an
// empty rack, and compares the level ratio in decibels with the drawn curve. rackWith builds the
// rack, loopWith puts it on a one-hit lane, and renderedRms plays that loop and measures it. Both
// renders get the same LaneEQ, so the rack is the one thing that differs between them. Each probe
// needs its own pair of renders, since the sine is the lane's sample.
constexpr double rate = 48000.0;
constexpr int blockSize = 480;

// A negative kind gives the empty rack: no mask bit, no flag on, and the slots left at their
// defaults.
SoundModules rackWith (int kind)
{
    SoundModules m;
    m.insertedMask = kind < 0 ? 0 : 1 << kind;
    // Every flag is written, not just the chosen one, so a module that is on by default cannot
    // colour either render.
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (m, id) = id == kind;
    if (kind >= 0)
        m.slots[0] = (std::uint8_t) kind;
    return m;
}

// The RMS of the main bus from 150 to 350 ms after a hit of a one-second sine at hz.
double renderedRms (const PatternModel& loop, double hz, const juce::File& folder)
{
    DuskerProcessor p;
    ScriptedPlayHead head;
    p.setRateAndBufferSizeDetails (rate, blockSize);
    p.prepareToPlay (rate, blockSize);
    p.setPlayHead (&head);
    loadLoop (p, loop, rate, folder, [hz] (int) {
        juce::AudioBuffer<float> tone (1, (int) rate);
        for (int i = 0; i < tone.getNumSamples(); ++i)
            tone.setSample (0, i, 0.25f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate));
        return tone;
    });
    std::vector<HostBlock> blocks;
    double ppq = 0.0;
    // 19200 / 480 = 40 blocks. At 120 BPM each 10 ms block moves the position by 0.01 x 2 = 0.02
    // quarter notes.
    for (int i = 0; i < (int) (0.4 * rate) / blockSize; ++i)
    {
        HostBlock b;
        b.samples = blockSize;
        b.position.setBpm (120.0);
        b.position.setPpqPosition (ppq);
        b.position.setIsPlaying (true);
        blocks.push_back (b);
        ppq += blockSize / rate * 2.0;
    }
    const auto audio = playThrough (p, head, blocks);
    // Locals die in reverse order, so head goes before p; the processor must let go of it first.
    p.setPlayHead (nullptr);
    double sum = 0.0;
    // Samples 7200 to 16800 are 0.2 s, a whole number of cycles at each probe (18 at 90 Hz, 8 at
    // 40 Hz), so the sine's phase does not sway the RMS. The window also stays clear of the hit's
    // onset and of the sample's end at one second.
    const int from = (int) (0.15 * rate), to = (int) (0.35 * rate);
    for (int i = from; i < to; ++i)
        sum += (double) audio.getSample (0, i) * audio.getSample (0, i);
    return std::sqrt (sum / (to - from));
}

PatternModel loopWith (const SoundModules& modules, const LaneEQ& eq)
{
    auto loop = plainLoop ({ Role::perc }, 1);
    auto& lane = loop.lanes[0];
    lane.steps[0].push_back (Hit {});
    lane.modules = modules;
    lane.eq = eq;
    lane.saturate = lane.dust = lane.reverb = 0.0f;
    lane.release = 0.0f;
    return loop;
}
} // namespace

TEST (CurvesMatchTheRender, AProbeToneChangesByTheDrawnGain)
{
    struct Case
    {
        const char* name;
        int kind;
        std::function<void (SoundModules&, LaneEQ&)> set;
        std::function<float (const SoundModules&, const LaneEQ&, float hz)> curve;
        std::array<double, 3> probes { 90.0, 1000.0, 7000.0 };
    };
    const Case cases[] {
        { "EQ cuts and bells", module::eq,
          [] (SoundModules&, LaneEQ& eq) {
              eq.cutLo = 0.45f;
              eq.cutLoSlope = 2;
              eq.cutHi = 0.35f;
              eq.peakG = { 6.0f, -4.5f };
              eq.peakF = { 0.5f, 0.8f };
          },
          [] (const SoundModules&, const LaneEQ& eq, float hz) { return laneEqGainDb (eq, rate, hz); } },
        { "tone shelves and trim", module::tone,
          [] (SoundModules& m, LaneEQ&) {
              m.toneLow = 0.85f;
              m.toneHigh = 0.2f;
              m.toneHighFreq = 0.3f;
              m.toneTrim = 0.55f;
          },
          [] (const SoundModules& m, const LaneEQ&, float hz) { return toneResponseDb (m, rate, hz); } },
        { "tape at 7.5 with a bright bias", module::tape,
          [] (SoundModules& m, LaneEQ&) {
              m.tapeSpeed = 0.0f;
              m.tapeBias = 0.9f;
              m.tapeDrive = 0.0f;
              m.tapeAmount = 1.0f;
          },
          [] (const SoundModules& m, const LaneEQ&, float hz) { return tapeResponseDb (m.tapeSpeed, m.tapeBias, hz, rate); },
          { 40.0, 2500.0, 15000.0 } },
    };
    test::TempDataRoot root;
    testsupport::TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SoundModules on = rackWith (c.kind);
        LaneEQ eq;
        c.set (on, eq);
        float largest = 0.0f;
        for (double hz : c.probes)
        {
            largest = std::max (largest, std::abs (c.curve (on, eq, (float) hz)));
            SCOPED_TRACE (hz);
            const double dry = renderedRms (loopWith (rackWith (-1), eq), hz, folder.path().getChildFile ("dry"));
            const double wet = renderedRms (loopWith (on, eq), hz, folder.path().getChildFile ("wet"));
            // A silent dry render would make the ratio below meaningless, so it ends the test
            // here.
            ASSERT_GT (dry, 1e-3);
            EXPECT_NEAR (20.0 * std::log10 (wet / dry), c.curve (on, eq, (float) hz), 0.5);
        }
        // A flat curve and a module that does nothing would agree at 0 dB, so at least one probe
        // has to move by more than 2 dB.
        EXPECT_GT (largest, 2.0f) << "the setting shapes nothing at the probes";
    }
}
