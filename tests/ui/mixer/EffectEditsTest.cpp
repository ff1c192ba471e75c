// The effect panel's edits on a lane and on the master of a real pattern: parameter counts,
// values, what a setting writes or reports, the switch, the mode buttons and the hover lines.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/mixer/EffectEdits.h"

using namespace dusker;

namespace
{
// A pattern whose only lane is a snare at index 0. The lanes it starts with are cleared, so that
// index is certain.
PatternModel oneLane()
{
    PatternModel p;
    p.lanes.clear();
    p.lanes.push_back (makeLane (Role::snare));
    return p;
}
} // namespace

// Follows a value to where it is kept: a lane's go into the pattern and call onChange, while some
// of the master's are only reported by id through onHostParameter.
TEST (EffectEdits, ParametersWriteTheLaneOrReportTheMastersPluginParameter)
{
    auto pattern = oneLane();
    int changes = 0;
    std::vector<std::pair<juce::String, float>> reported;

    EffectEdits lane (pattern, 0, module::glue);
    lane.onChange = [&] { ++changes; };
    EXPECT_EQ (lane.paramCount(), 5);
    // The knob's top, 1.0, is a threshold of 0 dB.
    lane.setParam (0, 1.0f);
    EXPECT_EQ (pattern.lanes[0].modules.glueThreshold, 1.0f);
    EXPECT_EQ (lane.valueText (0), "0.0 DB");
    lane.setParam (4, 2.0f); // clamped
    EXPECT_EQ (pattern.lanes[0].modules.glueAmount, 1.0f);
    // One call for each write, the clamped one included.
    EXPECT_EQ (changes, 2);

    // A lane's reverb amount lives in the lane itself, not in its modules. No onChange is set
    // here, so an edit has to work without one.
    EffectEdits room (pattern, 0, module::reverb);
    room.setParam (0, 0.4f);
    EXPECT_FLOAT_EQ (pattern.lanes[0].reverb, 0.4f);
    EXPECT_EQ (room.valueText (0), "40%");

    EffectEdits master (pattern, -1, module::reverb);
    master.onHostParameter = [&] (const juce::String& id, float v) { reported.push_back ({ id, v }); };
    master.onChange = [&] { ++changes; };
    // The master's reading comes from this map, filled by the owner with the plug-in's values.
    master.masterValues["reverbMix"] = 0.3f;
    EXPECT_EQ (master.paramCount(), 1);
    EXPECT_TRUE (master.isHostParam (0));
    EXPECT_FLOAT_EQ (master.paramValue (0), 0.3f);
    master.setParam (0, 0.25f);
    ASSERT_EQ (reported.size(), 1u);
    EXPECT_EQ (reported[0].first, "reverbMix");
    EXPECT_FLOAT_EQ (reported[0].second, 0.25f);
    EXPECT_FLOAT_EQ (master.paramDefault (0), 0.18f);
    // Still 2: the report to the host did not count as a change to the pattern.
    EXPECT_EQ (changes, 2);
    EXPECT_EQ (master.knobHover (0), "ROOM: MIX");

    // The master's tape has both sorts: parameter 0 is written to the pattern, while parameter 4
    // belongs to the host.
    EffectEdits tape (pattern, -1, module::tape);
    EXPECT_FALSE (tape.isHostParam (0));
    EXPECT_TRUE (tape.isHostParam (4));
    tape.setParam (0, 0.6f);
    EXPECT_FLOAT_EQ (pattern.master.modules.tapeDrive, 0.6f);
}

TEST (EffectEdits, TheSwitchFlipsTheLaneOrAsksTheHost)
{
    auto pattern = oneLane();
    EffectEdits lane (pattern, 0, module::chorus);
    const bool was = pattern.lanes[0].modules.chorusOn;
    lane.pressSwitch();
    EXPECT_NE (pattern.lanes[0].modules.chorusOn, was);

    std::vector<std::pair<juce::String, float>> reported;
    EffectEdits master (pattern, -1, module::limit);
    master.onHostParameter = [&] (const juce::String& id, float v) { reported.push_back ({ id, v }); };
    // The switch asks for the opposite of the value in this map, so 1 leads to a request for 0.
    master.masterValues["limiterOn"] = 1.0f;
    EXPECT_TRUE (master.isEffectOn());
    master.pressSwitch();
    ASSERT_EQ (reported.size(), 1u);
    EXPECT_EQ (reported[0].first, "limiterOn");
    EXPECT_EQ (reported[0].second, 0.0f);
}

TEST (EffectEdits, ModeButtonsWriteTheirValues)
{
    struct Case
    {
        const char* name;
        int kind, button;
        std::function<bool (const SoundModules&)> check;
        const char* hover;
    };
    // The values are compared exactly, because a button stores fixed numbers. The age buttons
    // write mode, bits and rate together, yet that counts as one change.
    const Case cases[] {
        { "8-bit age brings its bits and rate", module::age, 1,
          [] (const SoundModules& m) { return m.ageMode == 0.5f && m.ageBits == 2.0f / 3.0f && m.ageRate == 0.6834643f; },
          "AN 8-BIT SAMPLER" },
        { "vinyl", module::age, 2, [] (const SoundModules& m) { return m.ageMode == 1.0f && m.ageBits == 0.0f && m.ageRate == 1.0f; },
          "A WORN RECORD" },
        { "glue ratio 2", module::glue, 0, [] (const SoundModules& m) { return m.glueRatio == 1.0f / 3.0f; }, "GENTLE 2:1" },
        { "tape at 30", module::tape, 2, [] (const SoundModules& m) { return m.tapeSpeed == 1.0f; }, "30 IPS: CLEAN AND TIGHT" },
        { "loud limit", module::limit, 2, [] (const SoundModules& m) { return m.limitStyle == 1.0f; }, "DENSER AND LOUDER" },
        { "effects variant", module::effect, 2, [] (const SoundModules& m) { return m.effectMode == 2; }, "CHANGE EFFECT MODE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto pattern = oneLane();
        EffectEdits edits (pattern, 0, c.kind);
        int changes = 0;
        edits.onChange = [&] { ++changes; };
        EXPECT_TRUE (edits.pressMode (c.button));
        EXPECT_TRUE (c.check (pattern.lanes[0].modules));
        EXPECT_EQ (changes, 1);
        EXPECT_EQ (edits.modeHover (c.button), juce::String (c.hover));
    }
    auto pattern = oneLane();
    // Boom has no mode buttons, so the press is refused.
    EXPECT_FALSE (EffectEdits (pattern, 0, module::boom).pressMode (0));
}

TEST (EffectEdits, TheEqShowsTheSelectedBandAndAChannelThatIsGoneShowsNothing)
{
    // Band 0 is selected at first and shows the low cut: its frequency, and its slope, where 3
    // reads as the knob's top.
    auto pattern = oneLane();
    auto& eq = pattern.lanes[0].eq;
    eq.cutLoSlope = 3;
    eq.cutLo = 0.25f;
    eq.peakG[1] = 6.0f;
    eq.peakQ[1] = 8.0f;
    EffectEdits edits (pattern, 0, module::eq);
    EXPECT_EQ (edits.paramCount(), 2);
    EXPECT_FLOAT_EQ (edits.paramValue (0), 0.25f);
    EXPECT_FLOAT_EQ (edits.paramValue (1), 1.0f);
    EXPECT_EQ (edits.knobHover (1), "EQ: SLOPE");
    // Band 2 is the second peak, at index 1 of the peak arrays. Its 6 dB reads as 0.75, as a range
    // of -12 to 12 dB gives: (6 + 12) / 24. The default of 0.5 is then 0 dB.
    edits.selectedBand = 2;
    EXPECT_EQ (edits.paramCount(), 3);
    EXPECT_FLOAT_EQ (edits.paramValue (1), 0.75f);
    EXPECT_NEAR (edits.paramValue (2), 1.0f, 1e-5f);
    EXPECT_EQ (edits.knobHover (2), "EQ: Q");
    EXPECT_FLOAT_EQ (edits.paramDefault (1), 0.5f);

    // Made while the lane exists, then the lane is taken away. The channel is looked up by index
    // when needed, so the object finds none instead of keeping a dangling pointer.
    EffectEdits gone (pattern, 0, module::boom);
    pattern.lanes.clear();
    EXPECT_EQ (gone.lane(), nullptr);
    EXPECT_EQ (gone.paramCount(), 0);
    EXPECT_EQ (gone.paramValue (0), 0.0f);
    // Neither the write nor the switch may touch anything once the lane is gone.
    gone.setParam (0, 0.5f);
    gone.pressSwitch();
    // Effect name and parameter name are both empty, which leaves only the separator.
    EXPECT_EQ (gone.knobHover (0), ": ");
}
