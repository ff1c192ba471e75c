// Pads in the real editor on a live processor: pad hits reach processBlock as live hits at the
// pad's velocity (3 and 12 lanes) without a lock or an allocation, the steps/pads faces switch
// with their cross-fade, and the focused lane and its meter focus follow the pattern.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "AllocationWatch.h"
#include "AudioRig.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// The order gives the lane and pad numbers, kick being 0 and snare 1. PadsRig takes its lanes from
// the front, so it can be asked for 12 at most.
constexpr Role twelveRoles[] { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::shaker, Role::rim,
                               Role::clap, Role::cowbell, Role::ride, Role::crash, Role::tom, Role::perc };

// Reads only the flag for the component itself; whether its children take clicks is ignored.
bool takesClicks (const juce::Component& c)
{
    bool self = false, children = false;
    c.getInterceptsMouseClicks (self, children);
    return self;
}

// Loads a loop with the first few roles into the editor's processor at 48 kHz, then tells the
// editor and waits for the faces to rest, so that a test starts with no fade under way.
struct PadsRig : test::EditorRig
{
    explicit PadsRig (int lanes)
    {
        std::vector<Role> roles (std::begin (twelveRoles), std::begin (twelveRoles) + lanes);
        testsupport::loadLoop (p(), testsupport::plainLoop (roles, 1), 48000.0, root.root().getChildFile ("Lanes"));
        ed().patternChanged();
        settle();
    }
    // Ticks until the face's cross-fade has come to rest.
    void settle()
    {
        // The limit of 200 ticks keeps a fade that never settles from hanging the test; the checks
        // that follow then fail instead.
        for (int i = 0; i < 200 && ! ed().patternSection().isPadsFadeSettled(); ++i)
            tick();
    }
    // The fraction runs from the top of the pad to its bottom. A rectangle's bottom edge lies
    // outside it, so fraction 1 is pulled back by one pixel to stay on the pad. The held mask is
    // read between press and release, the only time the pad is down.
    void pressPad (int pad, float fraction)
    {
        auto& view = ed().patternSection().padViewComponent();
        const auto b = view.padBounds (pad);
        const int y = std::min (b.getBottom() - 1, b.getY() + juce::roundToInt (fraction * (float) b.getHeight()));
        view.mouseDown (test::mouseAt (view, b.getCentreX(), y));
        held = fieldsOf (p()).padInput.heldPadMask();
        view.mouseUp (test::mouseAt (view, b.getCentreX(), y));
    }
    // One block, then the lanes that got a live hit in it and the loudest velocity of each.
    std::pair<std::uint32_t, std::array<float, 12>> playBlock()
    {
        // 480 samples are 10 ms at 48 kHz. The hits are read after processBlock, which is what
        // turns queued presses into live hits.
        juce::AudioBuffer<float> buffer (p().getTotalNumOutputChannels(), 480);
        juce::MidiBuffer midi;
        p().processBlock (buffer, midi);
        peak = buffer.getMagnitude (0, buffer.getNumSamples());
        std::array<float, 12> velocities {};
        const auto mask = fieldsOf (p()).padInput.takeLanesHit();
        for (int i = 0; i < 12; ++i)
            velocities[(size_t) i] = fieldsOf (p()).padInput.takeHitPeak (i);
        return { mask, velocities };
    }
    std::uint32_t held = 0;
    float peak = 0.0f;
};

// Gives both the key code and the typed character, with no modifiers, as a plain letter key would.
juce::KeyPress letter (char c)
{
    return juce::KeyPress ((int) c, {}, (juce::juce_wchar) c);
}
} // namespace

TEST (PadHits, EachPressQueuesWhatItsLaneAndTheSettingsAllow)
{
    PadsRig rig (3);
    auto& ed = rig.ed();
    auto& pads = fieldsOf (rig.p()).padInput;
    struct Case
    {
        const char* name;
        int lane;
        float velocity;
        bool repeat, fixed;
        std::uint32_t held; // the held-pad mask after the press
        float played;       // the live hit's velocity, 0 for none
    };
    // Velocities are held between 0.05 and 1, and a fixed velocity replaces the one pressed: 0.3
    // becomes 0.85. Pad 5 has no lane in a loop of three but still counts as held, while 12 and -1
    // lie outside the twelve pads and leave the mask at 0.
    const Case cases[] = {
        { "soft press is raised", 2, 0.01f, false, false, 1u << 2, 0.05f },
        { "hard press is cut", 2, 1.7f, false, false, 1u << 2, 1.0f },
        { "fixed velocity", 1, 0.3f, false, true, 1u << 1, 0.85f },
        { "repeat holds and queues nothing", 1, 0.9f, true, false, 1u << 1, 0.0f },
        { "no such lane is held only", 5, 0.9f, false, false, 1u << 5, 0.0f },
        { "pad 12 is nothing", 12, 0.9f, false, false, 0u, 0.0f },
        { "pad -1 is nothing", -1, 0.9f, false, false, 0u, 0.0f },
        { "not a number plays full", 0, std::numeric_limits<float>::quiet_NaN(), false, false, 1u, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The processor is shared by all cases, so held pads and both switches are set again each
        // time. The pad velocity of 0.85 matters only when fixed is on.
        pads.releaseAllPads();
        pads.setNoteRepeat (c.repeat);
        pads.setPadFixedVelocity (c.fixed);
        pads.setPadVelocity (0.85f);
        ed.patternSection().hitPad (c.lane, c.velocity);
        EXPECT_EQ (pads.heldPadMask(), c.held);
        // With repeat still on and the pad held, the block itself could add repeats, and the case
        // could not tell them from a hit queued by the press.
        pads.setNoteRepeat (false); // what was queued plays; repeats do not
        pads.releaseAllPads();
        const auto [mask, velocities] = rig.playBlock();
        // The shift is made only for cases that play, so the lane of -1 never reaches it.
        EXPECT_EQ (mask, c.played > 0.0f ? 1u << c.lane : 0u);
        if (c.played > 0.0f)
            EXPECT_FLOAT_EQ (velocities[(size_t) c.lane], c.played);
    }

    // The hand-over takes no lock and allocates nothing.
    pads.setPadFixedVelocity (false);
    {
        // The counters are cleared just before the watch begins, and the watch ends with this
        // block, so the checks below do not count their own allocations.
        test::resetWatchedAllocations();
        test::resetWatchedLocks();
        test::WatchAllocations watch;
        // i % 14 - 1 runs from -1 to 12, so the loop covers pads with a lane, pads without one and
        // both numbers just out of range.
        for (int i = 0; i < 40; ++i)
            ed.patternSection().hitPad (i % 14 - 1, 0.7f);
    }
    EXPECT_EQ (test::watchedAllocations(), 0);
    // Locks can be counted only in some builds, so the check is left out elsewhere.
    if (test::locksAreWatched())
        EXPECT_EQ (test::watchedLocks(), 0);
}

TEST (PadHits, PadClicksReachTheAudioAtThePadsVelocity)
{
    for (int lanes : { 3, 12 })
    {
        SCOPED_TRACE (lanes);
        PadsRig rig (lanes);
        auto& ed = rig.ed();
        ed.patternSection().setPadsView (true);
        rig.settle();
        ASSERT_TRUE (ed.patternSection().padViewComponent().isVisible());
        ASSERT_EQ (ed.patternSection().padViewComponent().lanePadCount(), lanes);

        struct Press
        {
            int pad;
            float fraction, velocity;
        };
        // Velocity grows with the distance from the pad's top: 0.55 at the top edge and 0.775
        // halfway down. The first and last pads are pressed to cover both ends of the lane range.
        for (const auto& press : { Press { 0, 0.0f, 0.55f }, Press { lanes - 1, 0.5f, 0.775f } })
        {
            SCOPED_TRACE (press.pad);
            rig.pressPad (press.pad, press.fraction);
            EXPECT_EQ (rig.held, 1u << press.pad) << "held while the mouse is down";
            EXPECT_EQ (fieldsOf (rig.p()).padInput.heldPadMask(), 0u) << "released with the mouse";
            EXPECT_EQ (ed.patternSection().selectedLaneNow(), press.pad);
            const auto [mask, velocities] = rig.playBlock();
            EXPECT_EQ (mask, 1u << press.pad);
            EXPECT_NEAR (velocities[(size_t) press.pad], press.velocity, 0.01f);
            EXPECT_GT (rig.peak, 1.0e-3f) << "the lane sounds";
        }
        // An add pad offers an empty lane of any kind; the row picked adds it.
        if (lanes < 12)
        {
            // Pads after the lanes are add pads, so with three lanes the first of them is pad 3.
            // With twelve lanes this part is skipped.
            rig.pressPad (lanes, 0.5f);
            auto& menu = ed.inkMenu();
            ASSERT_TRUE (menu.isVisible());
            ASSERT_FALSE (menu.getLevels().empty());
            const auto& items = menu.getLevels().front().items;
            ASSERT_EQ (items.size(), 14u);
            EXPECT_EQ (items.front().text, "KICK");
            EXPECT_EQ (items.back().text, "AMBIANCE");
            // Level 0, row 1: rows count from 0, and KICK is the first.
            const auto row = menu.rowBounds (0, 1).getCentre(); // SNARE
            menu.mouseDown (test::mouseAt (menu, row.x, row.y));
            menu.mouseUp (test::mouseAt (menu, row.x, row.y));
            EXPECT_EQ ((int) fieldsOf (rig.p()).pattern.lanes.size(), lanes + 1);
            EXPECT_EQ (fieldsOf (rig.p()).pattern.lanes.back().role, Role::snare);
            EXPECT_EQ (ed.patternSection().padViewComponent().lanePadCount(), lanes + 1);
            EXPECT_TRUE (ed.chromeSection().caption().getText().endsWith (juce::String::fromUTF8 (" \xe2\x80\x94 PICK ITS SOUND BELOW")));
            EXPECT_EQ (ed.patternSection().selectedLaneNow(), lanes) << "the new lane is the focused one";
        }

    }
}

TEST (PadHits, TheFacesCrossFadeAndReverseWhereTheyStand)
{
    PadsRig rig (3);
    auto& ed = rig.ed();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    auto& view = ed.patternSection().padViewComponent();
    ASSERT_FALSE (view.isVisible());

    EXPECT_TRUE (ed.keyPressed (letter ('p')));
    EXPECT_TRUE (ed.patternSection().isPadsView());
    EXPECT_TRUE (panel.isVisible());
    EXPECT_TRUE (view.isVisible());
    // Two ticks are enough to start the fade but not to finish it, which the bounds below confirm.
    rig.tick();
    rig.tick();
    const float mid = ed.patternSection().padsFadeGlide().value;
    EXPECT_GT (mid, 0.0f);
    EXPECT_LT (mid, 1.0f);
    EXPECT_FALSE (takesClicks (panel) && takesClicks (view)) << "one face takes clicks";

    // Back before the fade ends: it turns round from where it stood.
    EXPECT_TRUE (ed.keyPressed (letter ('p')));
    EXPECT_FALSE (ed.patternSection().isPadsView());
    // Reversing changes the target at once and leaves the value alone, so the picture does not
    // jump before the next tick.
    EXPECT_FLOAT_EQ (ed.patternSection().padsFadeGlide().value, mid);
    EXPECT_FLOAT_EQ (ed.patternSection().padsFadeGlide().target, 0.0f);
    rig.settle();
    EXPECT_TRUE (panel.isVisible());
    EXPECT_FALSE (view.isVisible());
    EXPECT_FLOAT_EQ (panel.getAlpha(), 1.0f);

    // The switch's PADS segment, then settled: only the pads show, at full opacity.
    auto& face = ed.patternSection().faceSwitchComponent();
    const auto pads = face.segmentBounds (1).getCentre();
    // The press alone switches the face; no release is sent.
    face.mouseDown (test::mouseAt (face, pads.x, pads.y));
    rig.settle();
    EXPECT_TRUE (ed.patternSection().isPadsView());
    EXPECT_FALSE (panel.isVisible());
    EXPECT_TRUE (view.isVisible());
    EXPECT_FLOAT_EQ (view.getAlpha(), 1.0f);
    EXPECT_TRUE (takesClicks (view));

    // From the mixer page: straight to the pattern page with the pads shown, no fade.
    ed.patternSection().setPadsView (false);
    rig.settle();
    // The page change has to come before setPadsView. With another page showing there is nothing
    // to fade from, so the glide must stand at 1 at once, and no tick is run before the checks.
    ed.setPage (editor::Page::mixer);
    ed.patternSection().setPadsView (true);
    EXPECT_EQ (ed.pageNow(), editor::Page::pattern);
    EXPECT_TRUE (ed.patternSection().isPadsFadeSettled());
    EXPECT_FLOAT_EQ (ed.patternSection().padsFadeGlide().value, 1.0f);
    EXPECT_TRUE (view.isVisible());
    EXPECT_FALSE (panel.isVisible());
}

TEST (PadHits, TheFocusedLaneFollowsThePatternAndTheMeterFocusCountsChanges)
{
    PadsRig rig (5);
    auto& ed = rig.ed();
    auto& p = rig.p();
    ed.patternSection().selectLane (4);
    ed.patternSection().selectLane (7); // not a lane: ignored
    EXPECT_EQ (ed.patternSection().selectedLaneNow(), 4);
    // Lane 4 is selected when the loop shrinks to three lanes, so the selection moves to the last
    // one, 2.
    fieldsOf (p).pattern.lanes.resize (3);
    ed.patternChanged();
    rig.tick();
    EXPECT_EQ (ed.patternSection().selectedLaneNow(), 2) << "pulled back into the loop";
    EXPECT_EQ (ed.patternSection().padViewComponent().selectedPad, 2);

    // On the pattern page nothing is metered; the mixer page meters the focused lane.
    EXPECT_EQ (fieldsOf (p).meterFocusWord.load() & 0xffffffffu, 0u);
    // The low 32 bits hold the focused lane plus one, with 0 for none; the high 32 bits count
    // changes. Lane 0 therefore reads as 1.
    ed.setPage (editor::Page::mixer);
    ed.patternSection().selectLane (0);
    EXPECT_EQ (fieldsOf (p).meterFocusWord.load() & 0xffffffffu, 1u);
    const auto counter = fieldsOf (p).meterFocusWord.load() >> 32;
    ed.patternSection().publishMeterFocus();
    EXPECT_EQ (fieldsOf (p).meterFocusWord.load() >> 32, counter) << "the same code leaves the word alone";
    ed.patternSection().selectLane (1);
    EXPECT_EQ (fieldsOf (p).meterFocusWord.load() & 0xffffffffu, 2u);
    ed.patternSection().selectLane (0);
    // The code is back at 1, as it was when the counter was read. Only the two counted changes, to
    // lane 1 and back, show that anything happened in between.
    EXPECT_EQ (fieldsOf (p).meterFocusWord.load() >> 32, counter + 2);

    // Two selected lanes: no single lane, no pad, code 0.
    ed.setPage (editor::Page::pattern);
    auto* card = ed.patternSection().sequencerPanelComponent().cardOf (2);
    ASSERT_NE (card, nullptr);
    // Lane 0 is still selected, so a Ctrl or Cmd press on the body of card 2 adds a second lane
    // instead of replacing the first.
    card->mouseDown (test::mouseAt (*card, 40, 10, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier));
    rig.tick();
    EXPECT_EQ (ed.patternSection().padViewComponent().selectedPad, -1);
    EXPECT_EQ (fieldsOf (p).meterFocusWord.load() & 0xffffffffu, 0u);
}
