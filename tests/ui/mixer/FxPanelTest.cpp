// The effect panel as a user drives it: its size for each kind, the on button and knobs on a
// lane and on the master, the EQ handles with their limits, the mode chips, and the readouts.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "ui/mixer/FxPanel.h"

using namespace dusker;
using dusker::test::mouseAt;

namespace
{
// An effect panel in a 1100 by 668 window, fed from a two-lane pattern it opens on by reference to
// a channel. Lane edits show up in the pattern and through onChanged, counted in changes; master
// edits arrive as id and value pairs in hostCalls. The tests tell the two routes apart by which of
// these stays untouched.
struct FxFixture : ::testing::Test
{
    // Declared first so that JUCE's GUI side is up before the components are built and goes down
    // after them. The window likewise outlives the panel, its child.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component window;
    FxPanel panel;
    PatternModel pattern;
    int changes = 0;
    std::vector<std::pair<juce::String, float>> hostCalls;

    FxFixture()
    {
        window.setSize (1100, 668);
        window.addChildComponent (panel);
        pattern.lanes.resize (2);
        panel.onChanged = [this] { ++changes; };
        panel.onMasterParameter = [this] (const juce::String& id, float v) { hostCalls.emplace_back (id, v); };
    }
    // Channel -1 is the master; 0 and up index the pattern's lanes.
    void open (int channel, int kind) { panel.openAt (pattern, channel, kind, juce::Colours::red, { 500, 300, 40, 20 }); }
    // A double-click is one press with a click count of 2, so the panel has to recognise it from
    // the count in mouseDown.
    void press (juce::Point<float> at, int clicks = 1)
    {
        panel.mouseDown (mouseAt (panel, at, juce::ModifierKeys::leftButtonModifier, clicks));
        panel.mouseUp (mouseAt (panel, at, juce::ModifierKeys::leftButtonModifier, clicks));
    }
    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        panel.mouseDown (mouseAt (panel, from));
        panel.mouseDrag (mouseAt (panel, to));
        panel.mouseUp (mouseAt (panel, to));
    }
    Lane& lane() { return pattern.lanes[0]; }
};
} // namespace

TEST_F (FxFixture, EachKindOpensAtItsSize)
{
    struct Case
    {
        int channel, kind, width, height;
    };
    const Case cases[] = {
        { 0, module::sound, 332, 152 },  // no parameters: one column widened to 300
        { 0, module::eq, 420, 290 },     // the low peak's three knobs in one row
        { 0, module::age, 468, 254 },    // a chain kind
        { -1, module::reverb, 332, 226 }, // the master's room: one mix knob
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (effectSpec (c.kind).name);
        // The same panel is reopened without closing it, so its size has to follow the new kind
        // rather than stay from the last one.
        open (c.channel, c.kind);
        EXPECT_TRUE (panel.isShown());
        EXPECT_EQ (panel.getSlab().getWidth(), c.width);
        EXPECT_EQ (panel.getSlab().getHeight(), c.height);
    }
}

TEST_F (FxFixture, TheMastersRoomDrivesItsPluginParameters)
{
    open (-1, module::reverb);
    ASSERT_EQ (panel.paramCount(), 1);
    const auto knob = panel.knobBounds (0).getCentre().toFloat();
    // The double-click puts the mix at its default, 0.18, whatever it showed.
    press (knob, 2);
    ASSERT_FALSE (hostCalls.empty());
    EXPECT_EQ (hostCalls.back().first, "reverbMix");
    EXPECT_FLOAT_EQ (hostCalls.back().second, 0.18f);
    press (panel.onButton().getCentre().toFloat());
    EXPECT_EQ (hostCalls.back().first, "reverbOn");
    EXPECT_FLOAT_EQ (hostCalls.back().second, 1.0f); // it was off
    // Master edits leave by onMasterParameter alone; onChanged is for the lanes.
    EXPECT_EQ (changes, 0);
}

TEST_F (FxFixture, OnALaneTheSameKnobEditsTheLane)
{
    open (0, module::age);
    const bool wasOn = lane().modules.ageOn;
    press (panel.onButton().getCentre().toFloat());
    EXPECT_NE (lane().modules.ageOn, wasOn);
    // The last knob is the mix, which on a lane writes ageAmount.
    const int mix = panel.paramCount() - 1;
    const auto at = panel.knobBounds (mix).getCentre().toFloat();
    const float before = lane().modules.ageAmount;
    drag (at, at.translated (0.0f, -70.0f));
    // 70 px up adds 0.5, so the full range takes 140 px. A start at 0.7 would reach 1.2 and be
    // held at 1.
    EXPECT_NEAR (lane().modules.ageAmount, std::min (1.0f, before + 0.5f), 1e-5f);
    EXPECT_TRUE (hostCalls.empty());
}

TEST_F (FxFixture, AgeModeChipsBringTheirBitsAndRate)
{
    open (0, module::age);
    struct Case
    {
        int chip;
        float mode, bits, rate;
    };
    // Chip 0 comes last: after chip 2 has left the bits at 0, its 0.333 must have been written by
    // the press and cannot be a leftover.
    for (const auto& c : { Case { 1, 0.5f, 0.6666667f, 0.6834643f }, Case { 2, 1.0f, 0.0f, 1.0f }, Case { 0, 0.0f, 0.33333334f, 0.7404526f } })
    {
        SCOPED_TRACE (c.chip);
        const auto chip = panel.modeChip (c.chip);
        ASSERT_FALSE (chip.isEmpty());
        press (chip.getCentre().toFloat());
        EXPECT_NEAR (lane().modules.ageBits, c.bits, 1e-6f);
        EXPECT_NEAR (lane().modules.ageRate, c.rate, 1e-6f);
    }
}

TEST_F (FxFixture, EqHandlesKeepTheirLimits)
{
    open (0, module::eq);
    // A peak dragged to the graph's top gives +12 dB, though the scale reaches 15.
    const auto peak = panel.eqHandleCentre (1);
    // Handle 0 is the low cut and handle n is peak n - 1, hence peakG[0] for handle 1. x is kept,
    // so the drag is purely vertical.
    drag (peak, { peak.x, panel.eqGraph().getY() });
    EXPECT_FLOAT_EQ (lane().eq.peakG[0], 12.0f);

    struct Case
    {
        const char* name;
        int band;
        float delta;
        int turns;
        // Read through a function because the value is wanted after the wheel has turned, not when
        // the table is built.
        std::function<float()> value;
        float expected;
    };
    lane().eq.cutLoSlope = 3;
    const Case cases[] = {
        { "slope stays at 3", 0, 1.0f, 2, [this] { return (float) lane().eq.cutLoSlope; }, 3.0f },
        { "slope stops at 1", 0, -1.0f, 5, [this] { return (float) lane().eq.cutLoSlope; }, 1.0f },
        { "Q stops at 8", 2, 1.0f, 30, [this] { return lane().eq.peakQ[1]; }, 8.0f },
        { "Q stops at 0.3", 2, -1.0f, 40, [this] { return lane().eq.peakQ[1]; }, 0.3f },
    };
    // The cases share one lane and run on from each other: the slope starts at 3 and has two whole
    // steps down to 1, so five turns must run into the stop. The last case starts from the Q of 8
    // the one before it reached, which is why it gets more turns.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (int i = 0; i < c.turns; ++i)
        {
            // Asked for again at each turn, so that the wheel lands on the handle even if the last
            // turn moved it.
            const auto at = panel.eqHandleCentre (c.band);
            panel.mouseWheelMove (mouseAt (panel, at), test::wheel (c.delta));
        }
        EXPECT_FLOAT_EQ (c.value(), c.expected);
    }

    // Double-clicking a cut switches it off; its knob then reads OFF.
    lane().eq.cutLo = 0.5f;
    // The cut was just set to 0.5 so that there is something to switch off; 0 is its off value.
    press (panel.eqHandleCentre (0), 2);
    EXPECT_EQ (lane().eq.cutLo, 0.0f);
}
