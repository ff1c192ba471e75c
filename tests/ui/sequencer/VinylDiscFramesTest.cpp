// The turning record is composed into a kept frame that each turn fills again, the middle under
// the label left as it was: a frame shows the same pixels whatever frames came before it.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "ui/sequencer/VinylDisc.h"

using namespace dusker;

namespace
{
// Lane i is given a hit on step i % 3 and on every third step after it, below 32: lane 4 gets 1,
// 4, 7 and so on up to 31.
PatternModel rolled (int lanes)
{
    PatternModel pattern;
    for (int i = 0; i < lanes; ++i)
    {
        pattern.lanes.push_back (makeLane ((Role) (i % 12)));
        for (int s = i % 3; s < 32; s += 3)
            pattern.lanes.back().steps[(size_t) s].push_back (Hit {});
    }
    pattern.bars = 2;
    return pattern;
}

// Image side and transform share the scale, so a 128 px disc at 1.5 fills 192 x 192 device pixels.
juce::Image painted (VinylDisc& disc, float scale)
{
    const int side = juce::roundToInt ((float) disc.getWidth() * scale);
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    disc.paint (g);
    return image;
}
} // namespace

TEST (VinylDiscFrames, AFrameLooksTheSameWhateverWasShownBefore)
{
    struct Case
    {
        const char* name;
        float scale;
        int lanes;
        float before, after;
        bool playingChanges;
    };
    // The third case keeps position 5.5, so only the change of playing can alter the picture; the
    // last jumps back from 30.2 to 0.4.
    const Case cases[] { { "a step on", 1.5f, 12, 3.0f, 4.0f, false },
                         { "half a turn", 2.0f, 6, 1.0f, 17.3f, false },
                         { "the label stops", 1.5f, 4, 5.5f, 5.5f, true },
                         { "one to one", 1.0f, 9, 30.2f, 0.4f, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VinylDisc shown, fresh;
        for (auto* disc : { &shown, &fresh })
        {
            disc->setSize (128, 128);
            disc->setPattern (rolled (c.lanes));
            disc->setPlaying (true);
        }
        shown.setPlayPosition (c.before, false);
        shown.noteHit (2, std::floor (c.before), 1.0f, 0.0f);
        // The image is thrown away; the call matters for the frame it leaves in the disc. fresh
        // skips it, so its first paint is the one compared.
        painted (shown, c.scale);
        shown.tick (240.0f); // the flash is over
        shown.setPlayPosition (c.after, false);
        fresh.setPlayPosition (c.after, false);
        // Stopping comes after shown has painted while playing, so anything stale from that frame
        // would differ from fresh.
        if (c.playingChanges)
        {
            shown.setPlaying (false);
            fresh.setPlaying (false);
        }
        EXPECT_TRUE (test::samePixels (painted (shown, c.scale), painted (fresh, c.scale)));
    }
}
