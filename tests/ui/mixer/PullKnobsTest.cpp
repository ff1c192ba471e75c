// The ducking editor's knobs on a real pattern: the mapping to the lane's ducking fields, when
// the knobs respond, the drag rule and the hover texts.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/mixer/PullKnobs.h"

using namespace dusker;

namespace
{
// Clears the pattern first, so it holds exactly count lanes, even none: a kick at index 0 and
// snares after it.
PatternModel lanes (int count)
{
    PatternModel p;
    p.lanes.clear();
    for (int i = 0; i < count; ++i)
        p.lanes.push_back (makeLane (i == 0 ? Role::kick : Role::snare));
    return p;
}
} // namespace

TEST (PullKnobs, KnobsMapToTheDuckingFields)
{
    struct Case
    {
        const char* name;
        int knob;
        float v;
        std::function<float (const Lane&)> field;
        float stored;
    };
    // Attack reaches 0.06 s at the top, and release runs from 0.03 to 0.9 s. Values out of range
    // are clamped, and NaN is stored as the bottom so that it never reaches the lane.
    const Case cases[] {
        { "amount", pull::amount, 0.7f, [] (const Lane& l) { return l.duckAmt; }, 0.7f },
        { "attack at the top", pull::attack, 1.0f, [] (const Lane& l) { return l.duckAtk; }, 0.06f },
        { "release at the bottom", pull::release, 0.0f, [] (const Lane& l) { return l.duckRel; }, 0.03f },
        { "release at the top", pull::release, 1.0f, [] (const Lane& l) { return l.duckRel; }, 0.9f },
        { "clamped above", pull::amount, 3.0f, [] (const Lane& l) { return l.duckAmt; }, 1.0f },
        { "NaN reads as the bottom", pull::attack, std::numeric_limits<float>::quiet_NaN(),
          [] (const Lane& l) { return l.duckAtk; }, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto p = lanes (2);
        ASSERT_TRUE (pull::setKnob (p, 1, c.knob, c.v));
        EXPECT_NEAR (c.field (p.lanes[1]), c.stored, 1e-5f);
        // NaN is sorted out before the clamp, since std::clamp would not turn it into a usable
        // number.
        EXPECT_NEAR (pull::knobValue (p, 1, c.knob), std::isnan (c.v) ? 0.0f : std::clamp (c.v, 0.0f, 1.0f), 1e-5f);
    }
    auto p = lanes (2);
    p.lanes[1].duckRel = 0.0f; // never set: reads as 0.12 s
    // The release scale is logarithmic over a ratio of 0.9 / 0.03 = 30. 0.12 / 0.03 = 4, which
    // puts the knob at about 0.41.
    EXPECT_NEAR (pull::knobValue (p, 1, pull::release), std::log (4.0f) / std::log (30.0f), 1e-5f);
    // There is no lane 5 in a pattern of two: the write is refused, and the read below gives 0.
    EXPECT_FALSE (pull::setKnob (p, 5, pull::amount, 0.5f));
    EXPECT_EQ (pull::knobValue (p, 5, pull::amount), 0.0f);
    // log (6) / log (30) = 0.527, which is a release of 0.18 s.
    EXPECT_NEAR (pull::knobDefault (pull::release), 0.527f, 1e-3f);
}

TEST (PullKnobs, OnlyADuckingLaneWithAnotherSourceResponds)
{
    struct Case
    {
        const char* name;
        bool on;
        int source;
        bool ducking;
        bool hasSource;
    };
    // A source exists when its index names a lane, even the lane itself; ducking also needs the
    // switch on and a different lane. Index 7 is past the three lanes, so it counts as no source.
    const Case cases[] {
        { "on under another lane", true, 0, true, true },
        { "off", false, 0, false, true },
        { "under itself", true, 1, false, true },
        { "under nothing", true, -1, false, false },
        { "under a lane that is gone", true, 7, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto p = lanes (3);
        p.lanes[1].duckOn = c.on;
        p.lanes[1].duckSrc = c.source;
        EXPECT_EQ (pull::isDucking (p, 1), c.ducking);
        EXPECT_EQ (pull::sourceLane (p, 1) != nullptr, c.hasSource);
    }
    // With no lanes at all, even index 0 has to be turned down before a lane is read.
    EXPECT_FALSE (pull::isDucking (lanes (0), 0));
}

TEST (PullKnobs, DragsAndHoverTexts)
{
    // 75 px up is half of the 150 px range, and the fine flag cuts that 0.5 to a quarter: 0.5 +
    // 0.125 = 0.625.
    EXPECT_FLOAT_EQ (pull::dragValue (0.5f, 300, 225, true), 0.625f);
    EXPECT_FLOAT_EQ (pull::dragValue (0.0f, 300, 150, false), 1.0f);
    struct Case
    {
        int code;
        const char* text;
    };
    // The knobs' codes are 200 plus the knob's number. -1 belongs to no control and gives an empty
    // text.
    const Case cases[] { { 100, "CLOSE DUCKING" },   { 101, "TOGGLE DUCKING" },  { 102, "CHOOSE SIDECHAIN SOURCE" },
                         { 200, "DUCKING AMOUNT" },  { 201, "DUCKING ATTACK" },  { 202, "DUCKING RELEASE" },
                         { -1, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        EXPECT_EQ (pull::hoverText (c.code), juce::String (c.text));
    }
}
