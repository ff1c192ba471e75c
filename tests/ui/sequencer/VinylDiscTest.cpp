// The vinyl view: rings follow the lanes with a transition only when lanes move, the record
// scrubs by whole turns and snaps on release, and clicks pick lanes or play.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "ui/sequencer/LaneIdentity.h"
#include "ui/sequencer/VinylDisc.h"

using namespace dusker;

namespace
{
PatternModel loopOf (std::vector<Role> roles)
{
    PatternModel pattern;
    for (auto role : roles)
    {
        auto lane = makeLane (role);
        lane.name = roleLabel (role);
        lane.steps = {};
        lane.steps[(size_t) pattern.lanes.size() * 2] = { Hit {} };
        pattern.lanes.push_back (lane);
    }
    return pattern;
}

// A point on the disc at a radius in disc units and a clockwise angle from 12 o'clock.
juce::Point<float> onDisc (const VinylDisc& disc, float radius, float angle)
{
    const float c = (float) disc.getWidth() / 2.0f, s = (float) disc.getWidth() / 200.0f;
    return { c + radius * s * std::sin (angle), c - radius * s * std::cos (angle) };
}
} // namespace

TEST (LaneIdentity, LanesAreFoundAgainAfterMovesAndEdits)
{
    auto pattern = loopOf ({ Role::kick, Role::snare, Role::closedHat });
    const auto before = laneIdentities (pattern);
    auto swapped = pattern;
    std::swap (swapped.lanes[0], swapped.lanes[2]);
    EXPECT_EQ (matchLaneIdentities (before, laneIdentities (swapped)), (std::vector<int> { 2, 1, 0 }));

    auto edited = pattern;
    edited.lanes[1].steps[9] = { Hit {} };
    edited.lanes.insert (edited.lanes.begin(), makeLane (Role::shaker));
    EXPECT_EQ (matchLaneIdentities (before, laneIdentities (edited)), (std::vector<int> { -1, 0, 1, 2 }));

    // -0 hashes as +0; a change of any hit field changes the hash.
    auto a = pattern.lanes[0], b = pattern.lanes[0];
    b.steps[0][0].pinnedOffset = -0.0f;
    EXPECT_EQ (laneIdentity (a).hash, laneIdentity (b).hash);
    b.steps[0][0].p = 0.5f;
    EXPECT_NE (laneIdentity (a).hash, laneIdentity (b).hash);
}

TEST (VinylDisc, RingsFollowTheLanesAndMoveOnlyWhenLanesDo)
{
    VinylDisc disc;
    auto pattern = loopOf ({ Role::kick, Role::snare, Role::closedHat });
    disc.setPattern (pattern);
    ASSERT_EQ (disc.getRings().size(), 3u);
    EXPECT_FALSE (disc.isTransitioning()); // the first pattern appears at once
    EXPECT_NEAR (disc.ringSlot (0).inner, 26.0f, 1e-4f);
    EXPECT_NEAR (disc.ringSlot (2).outer, 100.0f, 1e-4f);

    pattern.lanes[1].steps[7] = { Hit {} };
    disc.setPattern (pattern);
    EXPECT_FALSE (disc.isTransitioning());
    EXPECT_EQ (disc.getRings()[1].marks.size(), 2u);

    pattern.lanes.push_back (makeLane (Role::openHat));
    disc.setPattern (pattern);
    EXPECT_TRUE (disc.isTransitioning());
    // The new ring grows out of a line at the old outer edge.
    EXPECT_NEAR (disc.ringRadii (3, 0.0f).inner, disc.ringRadii (3, 0.0f).outer, 1e-4f);
    disc.tick (100.0f);
    EXPECT_TRUE (disc.isTransitioning());
    disc.tick (130.0f);
    EXPECT_FALSE (disc.isTransitioning());
    EXPECT_NEAR (disc.ringRadii (3, disc.transitionProgress()).inner, disc.ringSlot (3).inner, 1e-4f);

    // An ambiance bed rings up to the lane's next hit; other full hits are one step.
    auto bed = loopOf ({ Role::ambiance });
    bed.lanes[0].steps = {};
    bed.lanes[0].steps[2] = { Hit {} };
    bed.lanes[0].steps[11] = { Hit {} };
    disc.setPattern (bed);
    EXPECT_NEAR (disc.getRings()[0].marks[0].length, 9.0f, 1e-4f);
    EXPECT_NEAR (disc.getRings()[0].marks[1].length, 5.0f, 1e-4f); // to the loop's end

    // Flashes: none older than 240 ms, at most 256 kept, all gone 240 ms later.
    disc.noteHit (0, 3.0f, 0.5f, 240.0f);
    disc.noteHit (5, 3.0f, 0.5f, 0.0f);
    disc.noteHit (0, 3.0f, 0.0f, 0.0f);
    EXPECT_TRUE (disc.getFlashes().empty());
    for (int i = 0; i < 300; ++i)
        disc.noteHit (0, (float) (i % 16), 2.0f, 10.0f);
    EXPECT_EQ (disc.getFlashes().size(), 256u);
    EXPECT_EQ (disc.getFlashes().front().velocity, 1.0f);
    disc.tick (230.0f);
    EXPECT_TRUE (disc.getFlashes().empty());
}

TEST (VinylDisc, DraggingScrubsAndClicksPickLanesOrPlay)
{
    juce::Component window;
    VinylDisc disc;
    window.setBounds (0, 0, 200, 200);
    window.addAndMakeVisible (disc);
    auto pattern = loopOf ({ Role::kick, Role::snare, Role::closedHat });
    disc.setPattern (pattern);
    std::vector<float> scrubs;
    std::vector<int> rings;
    int labelClicks = 0;
    disc.onScrub = [&] (float p) { scrubs.push_back (p); };
    disc.onRingClick = [&] (int r) { rings.push_back (r); };
    disc.onLabelClick = [&] { ++labelClicks; };

    // A quarter turn clockwise on the middle ring moves the loop back four steps.
    const float middle = (disc.ringSlot (1).inner + disc.ringSlot (1).outer) / 2.0f;
    disc.setPlayPosition (6.0f, true);
    disc.mouseDown (test::mouseAt (disc, onDisc (disc, middle, 0.0f)));
    disc.mouseDrag (test::mouseAt (disc, onDisc (disc, middle, 0.8f)));
    disc.mouseDrag (test::mouseAt (disc, onDisc (disc, middle, juce::MathConstants<float>::halfPi + 0.1f)));
    disc.setPlayPosition (9.0f, true); // the clock is ignored while dragging
    disc.mouseUp (test::mouseAt (disc, onDisc (disc, middle, juce::MathConstants<float>::halfPi + 0.1f)));
    ASSERT_GE (scrubs.size(), 3u);
    EXPECT_NEAR (scrubs.back(), 2.0f, 1e-4f); // 6 - 4.25, snapped to a whole step
    EXPECT_TRUE (rings.empty());

    // A click on a ring selects its lane.
    disc.mouseDown (test::mouseAt (disc, onDisc (disc, middle, 2.0f)));
    disc.mouseUp (test::mouseAt (disc, onDisc (disc, middle, 2.0f)));
    EXPECT_EQ (rings, (std::vector<int> { 1 }));
    EXPECT_EQ (disc.getSelectedRing(), 1);

    // The label plays only when the release stays on it.
    disc.mouseDown (test::mouseAt (disc, onDisc (disc, 5.0f, 0.0f)));
    disc.mouseUp (test::mouseAt (disc, onDisc (disc, 80.0f, 0.0f)));
    EXPECT_EQ (labelClicks, 0);
    disc.mouseDown (test::mouseAt (disc, onDisc (disc, 5.0f, 0.0f)));
    disc.mouseUp (test::mouseAt (disc, onDisc (disc, 10.0f, 1.0f)));
    EXPECT_EQ (labelClicks, 1);

    // Painted, the record shows its rings' colours.
    const auto image = test::snapshot (disc);
    EXPECT_EQ (image.getPixelAt (75, 2).getAlpha(), 255);
}

TEST (VinylDisc, AFullTurnComesBackAndTheRightButtonAsksForTheTakeMenu)
{
    juce::Component window;
    VinylDisc disc;
    window.setBounds (0, 0, 200, 200);
    window.addAndMakeVisible (disc);
    disc.setPattern (loopOf ({ Role::kick, Role::snare }));
    std::vector<float> scrubs;
    int menus = 0, rings = 0;
    disc.onScrub = [&] (float p) { scrubs.push_back (p); };
    disc.onRightClick = [&] { ++menus; };
    disc.onRingClick = [&] (int) { ++rings; };

    // Clockwise by a whole turn in 32 moves: the loop runs back through every step to 5.
    const float r = (disc.ringSlot (0).inner + disc.ringSlot (0).outer) / 2.0f;
    disc.setPlayPosition (5.0f, true);
    disc.mouseDown (test::mouseAt (disc, onDisc (disc, r, 0.0f)));
    for (int i = 1; i <= 32; ++i)
        disc.mouseDrag (test::mouseAt (disc, onDisc (disc, r, juce::MathConstants<float>::twoPi * (float) i / 32.0f)));
    ASSERT_GE (scrubs.size(), 30u);
    const auto [lo, hi] = std::minmax_element (scrubs.begin(), scrubs.end());
    EXPECT_LT (*lo, 0.6f);
    EXPECT_GT (*hi, 15.4f);
    EXPECT_NEAR (scrubs[scrubs.size() / 2], 13.0f, 0.6f) << "half a turn clockwise is eight steps back";
    const auto sent = scrubs.size();
    disc.mouseUp (test::mouseAt (disc, onDisc (disc, r, juce::MathConstants<float>::twoPi)));
    ASSERT_EQ (scrubs.size(), sent + 1) << "the release sends the snapped position once more";
    EXPECT_NEAR (scrubs.back(), 5.0f, 1e-4f);
    EXPECT_EQ (rings, 0);

    // The right button anywhere on the record asks for the menu and starts no drag.
    disc.mouseDown (test::mouseAt (disc, onDisc (disc, r, 1.0f), juce::ModifierKeys::rightButtonModifier));
    disc.mouseDrag (test::mouseAt (disc, onDisc (disc, r, 2.0f), juce::ModifierKeys::rightButtonModifier));
    disc.mouseUp (test::mouseAt (disc, onDisc (disc, r, 2.0f), juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (menus, 1);
    EXPECT_EQ (scrubs.size(), sent + 1);
    EXPECT_EQ (rings, 0);
}
