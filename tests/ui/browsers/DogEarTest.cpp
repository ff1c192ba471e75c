// The dog-ear of a cover: the corner past the 45 degree fold, the rest, and the corner folded
// over onto the rest; with no size nothing is cut.
#include <gtest/gtest.h>

#include "ui/browsers/DogEar.h"

using namespace dusker;

TEST (DogEar, TheCornerFoldsOverAlongTheDiagonal)
{
    const juce::Rectangle<float> r (10.0f, 20.0f, 100.0f, 80.0f);
    struct Case
    {
        const char* name;
        float size;
        bool cut;
    };
    const Case cases[] = { { "no size", 0.0f, false }, { "a 20 px ear", 20.0f, true }, { "a 2 px ear", 2.0f, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto ear = soundbrowser::dogEarShape (r, c.size);
        EXPECT_EQ (ear.foldStart, juce::Point<float> (r.getRight() - c.size, r.getY()));
        EXPECT_EQ (ear.foldEnd, juce::Point<float> (r.getRight(), r.getY() + c.size));
        EXPECT_EQ (ear.corner.isEmpty(), ! c.cut);
        EXPECT_EQ (ear.flap.isEmpty(), ! c.cut);
        if (! c.cut)
        {
            EXPECT_EQ (ear.body.getBounds(), r) << "the whole rectangle";
            continue;
        }
        const float s = c.size, inset = s * 0.2f;
        // The corner holds the top-right corner and nothing beyond the fold; the body the rest.
        EXPECT_TRUE (ear.corner.contains (r.getRight() - inset, r.getY() + inset));
        EXPECT_FALSE (ear.corner.contains (r.getRight() - s + inset, r.getY() + s - inset));
        EXPECT_TRUE (ear.body.contains (r.getRight() - s + inset, r.getY() + s - inset));
        EXPECT_FALSE (ear.body.contains (r.getRight() - inset, r.getY() + inset));
        EXPECT_TRUE (ear.body.contains (r.getCentre()));
        // The flap is the corner mirrored: it lies on the body, towards the rectangle's middle.
        EXPECT_EQ (ear.flap.getBounds(), juce::Rectangle<float> (r.getRight() - s, r.getY(), s, s));
        EXPECT_TRUE (ear.flap.contains (r.getRight() - s + inset, r.getY() + s - inset));
        EXPECT_FALSE (ear.flap.contains (r.getRight() - inset, r.getY() + inset));
    }
}
