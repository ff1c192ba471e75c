// A lane's layer colours: B and C turn the lane colour's hue at its lightness, never brighter in
// chroma than the lane and never outside what the screen shows.
#include "ui/toolkit/LayerColour.h"
#include "ui/toolkit/Oklab.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
float hueOf (const Oklab& c)
{
    const float h = juce::radiansToDegrees (std::atan2 (c.b, c.a));
    return h < 0.0f ? h + 360.0f : h;
}

float hueGap (float from, float to)
{
    return std::fmod (to - from + 720.0f, 360.0f);
}
} // namespace

TEST (LayerColour, TurnsTheHueAtTheLanesLightness)
{
    struct Case
    {
        const char* name;
        juce::uint32 lane;
    };
    const Case cases[] = {
        { "muted brown", 0xff8f7f5e }, { "kick red", 0xffe04a30 }, { "teal", 0xff3c7f93 },
        { "saturated green clamps to the gamut", 0xff00ff40 }, { "half transparent gold", 0x80d2a951 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const juce::Colour lane (c.lane);
        EXPECT_EQ (layerColour (lane, 0), lane);
        const auto lab = toOklab (lane);
        const float chroma = std::hypot (lab.a, lab.b);
        const float turns[] = { 0.0f, 60.0f, 180.0f };
        for (int slot = 1; slot <= 2; ++slot)
        {
            SCOPED_TRACE (slot);
            const auto colour = layerColour (lane, slot);
            EXPECT_EQ (colour.getAlpha(), lane.getAlpha());
            const auto out = toOklab (colour);
            // Colours round to 8 bits a channel, so lightness, chroma and hue come back near.
            EXPECT_NEAR (out.L, lab.L, 0.01f);
            EXPECT_LE (std::hypot (out.a, out.b), chroma + 0.01f);
            EXPECT_NEAR (hueGap (hueOf (lab), hueOf (out)), turns[slot], 4.0f);
            EXPECT_NE (colour.withAlpha (1.0f), lane.withAlpha (1.0f));
        }
    }
    // Out of range slots keep the lane colour.
    EXPECT_EQ (layerColour (juce::Colour (0xff3c7f93), 3), juce::Colour (0xff3c7f93));
}

// The hue shift's edges: no mode gives the colour back, a grey has no hue to turn and stays a
// grey of its lightness, mode 1 turns by 60 degrees and any larger mode by 180.
TEST (LayerColour, TheHueShiftTurnsByItsMode)
{
    struct Case
    {
        const char* name;
        juce::uint32 colour;
        int mode;
        float turn; // below 0: the colour comes back unchanged
    };
    const Case cases[] = {
        { "mode 0", 0xffe04a30, 0, -1.0f },        { "mode -1", 0xffe04a30, -1, -1.0f },
        { "mode 1", 0xffe04a30, 1, 60.0f },        { "mode 2", 0xff3c7f93, 2, 180.0f },
        { "mode 5 as 2", 0xff3c7f93, 5, 180.0f },  { "grey, mode 2", 0xff808080, 2, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const juce::Colour in (c.colour);
        const auto out = shiftHue (in, c.mode);
        if (c.turn < 0.0f)
        {
            EXPECT_EQ (out, in);
            continue;
        }
        const auto a = toOklab (in), b = toOklab (out);
        EXPECT_NEAR (b.L, a.L, 0.01f);
        if (std::hypot (a.a, a.b) < 0.001f)
        {
            EXPECT_LT (std::hypot (b.a, b.b), 0.002f) << "still a grey";
            EXPECT_LE (std::abs ((int) out.getRed() - (int) in.getRed()), 1);
            continue;
        }
        EXPECT_NEAR (hueGap (hueOf (a), hueOf (b)), c.turn, 4.0f);
    }
}

TEST (LayerColour, TheGamutChromaIsTheEdgeOfWhatTheScreenShows)
{
    EXPECT_NEAR (maxChromaInGamut (1.0f, 30.0f), 0.0f, 0.001f) << "white has no room for colour";
    // Pure sRGB red sits on the edge: its chroma at its hue and lightness is the limit.
    const auto red = toOklab (juce::Colour (0xffff0000));
    EXPECT_NEAR (maxChromaInGamut (red.L, hueOf (red)), std::hypot (red.a, red.b), 0.003f);
    EXPECT_LE (maxChromaInGamut (0.5f, 0.0f), 0.4f);
}
