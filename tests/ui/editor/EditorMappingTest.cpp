// Pure rules of the editor: the sound band's control mapping and which keys the host gets.
#include "ui/editor/EditorGuards.h"
#include "ui/shared/SoundControlMapping.h"
#include <gtest/gtest.h>

using namespace dusker;

// Layer -1 addresses the lane itself, and 1 or 2 one of its layers. Each case writes one
// normalised value into a new lane, then checks the target field or, for a refused write, that
// sampled fields kept their values.
TEST (SoundControlMapping, LaneAndLayerValuesFromTheNormalisedControl)
{
    struct Case
    {
        const char* name;
        int layer, parameter;
        float x;
        bool ok;
        float expected;
    };
    // NaN compares false with everything, so a clamp built from comparisons can let it through;
    // the table expects 0 instead.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The level rows lie on -24 + 30 * x, so 0.8 gives 0 and 2.0 is held at the top, 6. Parameter
    // 5 differs by target: for a lane 0.5 gives 50 out of 0 to 100, for a layer 0.5 is the centre,
    // 0, and 1.0 gives 50. The curves, 6 and 7, exist for layers alone.
    const Case cases[] = {
        { "level bottom", -1, 0, 0.0f, true, -24.0f },
        { "level top", -1, 0, 1.0f, true, 6.0f },
        { "level unity", -1, 0, 0.8f, true, 0.0f },
        { "level above range", -1, 0, 2.0f, true, 6.0f },
        { "pitch centre", -1, 1, 0.5f, true, 0.0f },
        { "pitch low", -1, 1, 0.0f, true, -12.0f },
        { "pan centre", -1, 2, 0.5f, true, 0.0f },
        { "pan right beyond", -1, 2, 5.0f, true, 1.0f },
        { "lane attack", -1, 3, 0.3f, true, 0.3f },
        { "lane release", -1, 4, 1.5f, true, 1.0f },
        { "lane nudge half", -1, 5, 0.5f, true, 50.0f },
        { "lane nudge above", -1, 5, 3.0f, true, 100.0f },
        { "lane nudge negative", -1, 5, -0.2f, true, 0.0f },
        { "lane nudge not a number", -1, 5, nan, true, 0.0f },
        { "lane attack curve unused", -1, 6, 0.7f, false, 0.0f },
        { "out of table", -1, 8, 0.7f, false, 0.0f },
        { "layer gain", 1, 0, 0.8f, true, 0.0f },
        { "layer pitch", 2, 1, 1.0f, true, 12.0f },
        { "layer nudge centre", 1, 5, 0.5f, true, 0.0f },
        { "layer nudge top", 1, 5, 1.0f, true, 50.0f },
        { "layer attack curve", 1, 6, 0.25f, true, 0.25f },
        { "layer release curve", 2, 7, 0.75f, true, 0.75f },
        { "no such layer", 3, 0, 0.5f, false, 0.0f },
        { "negative parameter", 1, -1, 0.5f, false, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Lane lane;
        lane.level = -7.0f;
        // The table also holds layers -1 and 3, which are no valid index, so the setup clamps
        // them: -1 prepares layer 0 and 3 prepares layer 2.
        auto shape = lane.layerShape (juce::jlimit (0, 2, c.layer));
        shape.pan = 0.3f; // a field the write must keep
        lane.setLayerShape (juce::jlimit (0, 2, c.layer), shape);
        const Lane before = lane;
        EXPECT_EQ (setControlledParameter (lane, c.layer, c.parameter, c.x), c.ok);
        // A refused case must stop here, because its parameter, such as -1 or 8, would index
        // outside the arrays below. Layer 2 is among the fields compared because a wrongly clamped
        // layer 3 would land there.
        if (! c.ok)
        {
            EXPECT_EQ (lane.level, before.level);
            EXPECT_EQ (lane.attackCurve, before.attackCurve);
            EXPECT_EQ (lane.layerShape (2).gainDb, before.layerShape (2).gainDb);
            continue;
        }
        float got = 0.0f;
        if (c.layer < 0)
        {
            // Listed in the order of the parameter numbers, so the parameter is the index. Six
            // entries are enough, since the accepted lane cases go from 0 to 5.
            const float fields[] = { lane.level, lane.pitch, lane.pan, lane.masterAttack, lane.masterRelease, lane.nudgeMs };
            got = fields[c.parameter];
        }
        else
        {
            const auto s = lane.layerShape (c.layer);
            const float fields[] = { s.gainDb, s.pitch, s.pan, s.attack, s.release, s.fine, s.attackCurve, s.releaseCurve };
            got = fields[c.parameter];
            if (c.parameter != 2)
            {
                EXPECT_FLOAT_EQ (s.pan, 0.3f) << "the rest of the shape is kept";
            }
        }
        EXPECT_NEAR (got, c.expected, 1e-5f);
    }
}

TEST (HostKeyGuard, TheHostKeepsItsOwnKeys)
{
    using K = juce::KeyPress;
    const auto ctrl = juce::ModifierKeys::commandModifier, alt = juce::ModifierKeys::altModifier;
    struct Case
    {
        const char* name;
        K key;
        bool inHost, followsHost, stays;
    };
    // The third KeyPress argument is the typed character. The X11 rows carry a control code there,
    // 0x13 for S, so the rule has to recognise the key by its key code. Space leaves the plug-in
    // only when it is in a host and follows it; either condition alone keeps it.
    const Case cases[] = {
        { "ctrl+S in a host", K ('s', ctrl, 's'), true, true, false },
        { "ctrl+S as X11 gives it", K ('s', ctrl, 0x13), true, true, false },
        { "ctrl+Q as X11 gives it", K ('q', ctrl, 0x11), false, false, false },
        { "ctrl+Z stays for undo", K ('z', ctrl, 'z'), true, true, true },
        { "ctrl+comma", K (',', ctrl, ','), true, false, false },
        { "ctrl+Q", K ('q', ctrl, 'q'), false, false, false },
        { "space standalone", K (K::spaceKey), false, true, true },
        { "space in a host following it", K (K::spaceKey), true, true, false },
        { "space in a host on its own clock", K (K::spaceKey), true, false, true },
        { "alt+F4", K (K::F4Key, alt, 0), true, false, false },
        { "F4 alone", K (K::F4Key), true, false, true },
        { "tab", K (K::tabKey), false, false, false },
        { "a letter", K ('g', {}, 'g'), true, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (editor::keyStaysInPlugin (c.key, c.inHost, c.followsHost), c.stays);
    }
}
