// The mixer panel without a window: strip layout from 1 to 12 lanes, fader and pan mappings
// and readouts, the keys' callbacks, double-click resets, the wheel, meters and peak holds.
#include "../UiTestSupport.h"
#include "MixerLanes.h"
#include "ui/mixer/MixerPanel.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Lane edits made through pattern after construction are seen by the panel, because it works on
// the same object and not on a snapshot. The callbacks capture this, so a rig has to stay where it
// was built. Most of them keep just the last argument; parameters and gestures add up over the
// whole test.
struct PanelRig
{
    explicit PanelRig (int n, int w = 1100) : pattern (test::kickSnareLanes (n))
    {
        panel.setBounds (0, 0, w, 480);
        panel.setPattern (&pattern);
        panel.onChanged = [this] { ++edits; };
        // Logged as id=value with three decimals, so one string comparison checks the id, the
        // value and that nothing else was sent.
        panel.onMasterParameter = [this] (const juce::String& id, float v) { parameters.add (id + "=" + juce::String (v, 3)); };
        panel.onHint = [this] (const juce::String& t) { hint = t; };
        panel.onMute = [this] (int l) { muted = l; };
        panel.onSolo = [this] (int l, bool) { soloed = l; };
        panel.onEffectsBypass = [this] (int c) { toggled = c; };
        // A begin adds an opening bracket and an end a closing one, so "()" means exactly one
        // gesture, opened and then closed.
        panel.onGesture = [this] (bool on, const juce::String&) { gestures += on ? "(" : ")"; };
    }
    void click (juce::Point<int> p, int clicks = 1)
    {
        panel.mouseDown (test::mouseAt (panel, p.x, p.y, juce::ModifierKeys::leftButtonModifier, clicks));
        panel.mouseUp (test::mouseAt (panel, p.x, p.y));
    }
    PatternModel pattern;
    MixerPanel panel;
    // -9 marks a callback that has not fired. -1 would not do, because the master strip's effects
    // key reports -1.
    int edits = 0, muted = -9, soloed = -9, toggled = -9;
    juce::StringArray parameters;
    juce::String hint, gestures;
};
} // namespace

TEST (MixerPanel, LaysOutOneStripPerLaneAndScrollsPastEight)
{
    for (int n = 1; n <= 12; ++n)
    {
        SCOPED_TRACE (n);
        PanelRig r (n);
        const auto& strips = r.panel.stripLayouts();
        ASSERT_EQ ((int) strips.size(), n + 1);
        // The last strip is the master, which stays at the right edge whatever the lane count:
        // 1100 - 24 - 108 = 968.
        EXPECT_EQ (strips.back().bounds, juce::Rectangle<int> (968, 8, 108, 464));
        EXPECT_EQ (strips[0].bounds, juce::Rectangle<int> (24, 8, 108, 464));
        EXPECT_EQ (strips[0].fader, juce::Rectangle<int> (24 + 4 + 20, 8 + 314, 30, 464 - 362));
        // Eight lanes give 928 - 936, below zero and so no scrolling; nine give 1044 - 936 = 108
        // and twelve give 1392 - 936 = 456.
        EXPECT_EQ (r.panel.scrollLimit(), juce::jmax (0, n * 116 - 968 + 32));
    }
    PanelRig wide (12);
    EXPECT_EQ (wide.panel.scrollLimit(), 456);
    wide.panel.mouseWheelMove (test::mouseAt (wide.panel, 300, 20), test::wheel (-1.0f));
    // 180 px is short of the limit of 456, so no clamping shows here. The second strip then starts
    // at 140 - 180 = -40, partly off the left edge.
    EXPECT_EQ (wide.panel.scrollOffset(), 180);
    EXPECT_EQ (wide.panel.stripLayouts()[1].bounds.getX(), 24 + 116 - 180);

    PanelRig narrow (3, 690);
    EXPECT_TRUE (narrow.panel.stripLayouts().empty());
}

TEST (MixerPanel, FaderAndPanReadouts)
{
    struct Case
    {
        float db;
        float value;
        const char* text;
    };
    // From -24 dB up the cases lie on one line of 0.025 per dB: -12 dB is 0.25 + 12 * 0.025 =
    // 0.55, and 3.5 dB is 0.85 + 0.0875 = 0.9375. The bottom quarter of the travel is left for
    // everything below -24 dB.
    const Case cases[] = {
        { -100.0f, 0.0f, "-\xe2\x88\x9e" }, { -24.0f, 0.25f, "-24.0" }, { 0.0f, 0.85f, "0.0" },
        { 6.0f, 1.0f, "+6.0" },             { 3.5f, 0.9375f, "+3.5" },  { -12.0f, 0.55f, "-12.0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_NEAR (MixerPanel::laneFaderValue (c.db), c.value, 1.0e-4f);
        EXPECT_NEAR (MixerPanel::laneFaderDb (c.value), c.db, 1.0e-3f);
        EXPECT_EQ (MixerPanel::levelText (c.db), juce::String (juce::CharPointer_UTF8 (c.text)));
    }
    // The readout rounds to whole percent, so -0.4 % counts as centre and not as L 0.
    EXPECT_EQ (MixerPanel::panText (-0.004f), "CENTRE");
    EXPECT_EQ (MixerPanel::panText (-0.35f), "L 35");
    EXPECT_EQ (MixerPanel::panText (1.0f), "R 100");
}

TEST (MixerPanel, FaderDragIsOneGestureAndShiftIsFine)
{
    PanelRig r (3);
    r.pattern.lanes[1].level = -24.0f;
    const auto fader = r.panel.stripLayouts()[1].fader;
    const auto c = fader.getCentre();
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    r.panel.mouseDown (test::mouseAt (r.panel, c.x, c.y));
    // The drag counts from the level at the press, not from the pointer: the press lands at
    // mid-fader while the value is 0.25. Half the height would add 0.5, which Shift cuts to 0.1.
    r.panel.mouseDrag (test::mouseAt (r.panel, c.x, c.y - 51, shift));
    r.panel.mouseUp (test::mouseAt (r.panel, c.x, c.y - 51, shift));
    // 51 px of a 102 px fader with Shift: a tenth of the range.
    EXPECT_NEAR (MixerPanel::laneFaderValue (r.pattern.lanes[1].level), 0.35f, 1.0e-3f);
    EXPECT_EQ (r.gestures, "()");
    EXPECT_EQ (r.hint, "LEVEL: " + MixerPanel::levelText (r.pattern.lanes[1].level) + " DB") << "the readout follows the drag";
    EXPECT_GE (r.edits, 1);

    // A double-click puts a lane at 0 dB and the master at 0 dB.
    r.panel.mouseDoubleClick (test::mouseAt (r.panel, c.x, c.y));
    EXPECT_FLOAT_EQ (r.pattern.lanes[1].level, 0.0f);
    const auto m = r.panel.stripLayouts().back().fader.getCentre();
    r.panel.mouseDoubleClick (test::mouseAt (r.panel, m.x, m.y));
    // The master's reset goes out as a parameter and not into a lane. As the only entry, it also
    // shows that the lane's drag and reset sent none.
    EXPECT_EQ (r.parameters.joinIntoString (","), "masterGain=0.000");
}

TEST (MixerPanel, KeysReachTheirCallbacks)
{
    PanelRig r (4);
    const auto& s = r.panel.stripLayouts()[2];
    r.click (s.muteKey.getCentre());
    EXPECT_EQ (r.muted, 2);
    r.click (s.soloKey.getCentre());
    EXPECT_EQ (r.soloed, 2);
    r.click (s.fxKey.getCentre());
    EXPECT_EQ (r.toggled, 2);
    const auto& master = r.panel.stripLayouts().back();
    r.click (master.fxKey.getCentre());
    EXPECT_EQ (r.toggled, -1);

    MasterSettings muted;
    muted.masterMute = true;
    r.panel.setMasterState (muted, {}, -1);
    r.click (master.muteKey.getCentre());
    // The key sends the opposite of the state last given to setMasterState: muted goes in, 0 comes
    // out. It is the only entry, so the four clicks before it sent no parameter.
    EXPECT_EQ (r.parameters.joinIntoString (","), "masterMute=0.000");
    EXPECT_EQ (r.hint, juce::String::fromUTF8 ("MASTER \xe2\x80\x94 ON"));

    r.panel.mouseMove (test::mouseAt (r.panel, s.knob.getCentreX(), s.knob.getCentreY()));
    EXPECT_EQ (r.hint, "PAN: CENTRE");
    r.panel.mouseMove (test::mouseAt (r.panel, s.fader.getCentreX(), s.fader.getCentreY()));
    EXPECT_EQ (r.hint, "LEVEL: " + MixerPanel::levelText (r.pattern.lanes[2].level) + " DB");
    r.panel.mouseMove (test::mouseAt (r.panel, s.clearKey.getCentreX(), s.clearKey.getCentreY()));
    EXPECT_EQ (r.hint, "CLEAR LANE EFFECTS");
}

TEST (MixerPanel, ALaneGoneUnderADragIsLeftAlone)
{
    PanelRig r (3);
    const auto c = r.panel.stripLayouts()[2].fader.getCentre();
    r.panel.mouseDown (test::mouseAt (r.panel, c.x, c.y));
    r.pattern.lanes.resize (1); // a roll from the tick
    // Counted after the press, so only edits made by the drag and the release on the missing lane
    // would show.
    const int before = r.edits;
    r.panel.mouseDrag (test::mouseAt (r.panel, c.x, c.y - 40));
    r.panel.mouseUp (test::mouseAt (r.panel, c.x, c.y - 40));
    EXPECT_EQ (r.edits, before);
    // The press opened the gesture, so the release must still close it although lane 2 is gone.
    EXPECT_EQ (r.gestures, "()");
}

TEST (MixerPanel, PeaksHoldASecondThenFall)
{
    PanelRig r (2);
    const float levels[] = { 1.0f, 0.1f };
    r.panel.setMeterLevels (levels, 2, 0.5f);
    // Levels go in as linear amplitudes: 20 * log10 (0.1) = -20 dB, and 1.0 is 0 dB.
    EXPECT_NEAR (r.panel.peakDb (1), -20.0f, 1.0e-3f);
    const float quiet[] = { 0.0f, 0.0f };
    // Silence goes in before the ticks, so what is read afterwards is the held peak and not a live
    // level.
    r.panel.setMeterLevels (quiet, 2, 0.0f);
    r.panel.tickMeters (1000);
    EXPECT_NEAR (r.panel.peakDb (1), -20.0f, 1.0e-3f);
    r.panel.tickMeters (500);
    // The first 1000 ms were the hold, so only these 500 ms count towards the fall: 12 dB, or 24
    // dB a second. Lane 0 drops by the same amount, from 0 to -12.
    EXPECT_NEAR (r.panel.peakDb (1), -32.0f, 1.0e-3f);
    EXPECT_NEAR (r.panel.peakDb (0), -12.0f, 1.0e-3f);
    r.panel.setMeterLevels (levels, 2, 1.0f);
    EXPECT_EQ (r.panel.masterPeakText(), "CLIP");
}

// The hover readout follows the value under the pointer through a drag, a wheel notch and a
// double-click reset, never showing the value from before.
TEST (MixerPanel, TheHoverReadoutFollowsEveryChange)
{
    PanelRig r (3);
    r.pattern.lanes[1].level = -6.0f;
    const auto c = r.panel.stripLayouts()[1].fader.getCentre();
    // Worked out from the lane at each call, so the expected text moves with the level.
    auto readout = [&r] { return "LEVEL: " + MixerPanel::levelText (r.pattern.lanes[1].level) + " DB"; };
    r.panel.mouseMove (test::mouseAt (r.panel, c.x, c.y, {}));
    EXPECT_EQ (r.hint, "LEVEL: -6.0 DB");
    r.panel.mouseDown (test::mouseAt (r.panel, c.x, c.y));
    r.panel.mouseDrag (test::mouseAt (r.panel, c.x, c.y + 40));
    // This makes sure the level really moved; otherwise a stale hint would still match the readout
    // below.
    EXPECT_LT (r.pattern.lanes[1].level, -6.0f);
    EXPECT_EQ (r.hint, readout());
    r.panel.mouseUp (test::mouseAt (r.panel, c.x, c.y + 40, {}));
    r.panel.mouseWheelMove (test::mouseAt (r.panel, c.x, c.y, {}), test::wheel (-0.5f));
    EXPECT_EQ (r.hint, readout());
    r.panel.mouseDoubleClick (test::mouseAt (r.panel, c.x, c.y));
    EXPECT_EQ (r.hint, "LEVEL: 0.0 DB");
}
