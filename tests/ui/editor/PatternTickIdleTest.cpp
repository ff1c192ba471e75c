// The pattern page's steps of the tick while nothing changes: the play-head's follow reads no
// clock, the pad glows are not walked, the ambiance well and the drawers' shade are not read
// again; and a change of what each of them follows still reaches the window on the next tick.
#include "../../kitbuilder/FakeInputDevices.h"
#include "AmbianceLane.h"
#include "EditorRig.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (PatternTickIdle, ThePlayHeadAndThePadGlowsRestUntilPlayOrAHitMovesThem)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    auto& pads = ed.patternSection().padViewComponent();
    fieldsOf (p).pattern.bars = 2;
    ed.patternChanged();
    panel.setVisibleBars (1);
    panel.showBar (0, false);
    rig.settle();

    const auto reads = panel.playheadClockReads();
    const auto walks = pads.glowWalks();
    for (int i = 0; i < 10; ++i)
        rig.tick();
    EXPECT_EQ (panel.playheadClockReads(), reads) << "stopped on its step: the view cannot page";
    EXPECT_EQ (pads.glowWalks(), walks) << "no pad lit: the glows are not aged";

    // Playing into the second bar pages the view there on the next tick.
    fieldsOf (p).clock.displayPosition.store (20.0f);
    fieldsOf (p).clock.displayPlaying.store (true);
    rig.tick();
    EXPECT_GT (panel.playheadClockReads(), reads);
    EXPECT_EQ (panel.getFirstBar(), 1);
    fieldsOf (p).clock.displayPlaying.store (false);
    rig.tick();

    // A pad hit lights its glow on the next tick; it ages until it has faded, then rests again.
    p.hitPad (0, 1.0f);
    rig.block();
    rig.tick();
    EXPECT_GT (pads.glow (0).level(), 0.0f);
    const int lit = pads.glow (0).elapsedMs;
    rig.tick();
    EXPECT_GT (pads.glow (0).elapsedMs, lit) << "a lit glow ages with every tick";
    rig.settle();
    EXPECT_FLOAT_EQ (pads.glow (0).level(), 0.0f);
    const auto faded = pads.glowWalks();
    for (int i = 0; i < 10; ++i)
        rig.tick();
    EXPECT_EQ (pads.glowWalks(), faded);
}

TEST (PatternTickIdle, TheAmbianceWellIsFedOnlyWhileSomethingIsArmedAndShowsEveryChange)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    test::FakeDeviceWorld world;
    world.add ("Desk Microphone");
    ed.workbenchSection().workbenchDesk().inputDevices = [&world] { return std::make_unique<test::FakeInputDeviceType> (world); };
    test::selectBlankAmbiance (rig);
    auto& band = ed.soundSection().soundBandView();
    ASSERT_TRUE (band.showsAmbianceWell());

    const auto feeds = ed.tickState().wellFeeds;
    for (int i = 0; i < 10; ++i)
        rig.tick();
    EXPECT_EQ (ed.tickState().wellFeeds, feeds) << "nothing armed: the well is not read";
    EXPECT_FALSE (band.shownWellState().armed);

    test::clickBand (rig, band.wellRegions().recordKey.toFloat().getCentre());
    ASSERT_TRUE (band.shownWellState().armed);
    const auto armed = ed.tickState().wellFeeds;
    rig.tick();
    EXPECT_GT (ed.tickState().wellFeeds, armed) << "armed, the well follows its source every tick";

    // Another lane selected: the armed well is no longer shown there.
    ed.patternSection().selectLane (0);
    rig.tick();
    EXPECT_FALSE (band.shownWellState().armed);
    ed.patternSection().selectLane (1);
    rig.tick();
    EXPECT_TRUE (band.shownWellState().armed);

    // The lane goes away: nothing is armed any more, and the well rests again.
    fieldsOf (rig.p()).pattern.lanes.pop_back();
    ed.patternChanged();
    rig.tick();
    EXPECT_FALSE (band.shownWellState().armed);
    rig.tick();
    const auto idle = ed.tickState().wellFeeds;
    for (int i = 0; i < 10; ++i)
        rig.tick();
    EXPECT_EQ (ed.tickState().wellFeeds, idle);
}

TEST (PatternTickIdle, TheDrawersAreReadOnlyWhileOneIsTheSidePanel)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setVisible (true);
    rig.settle();
    const auto reads = ed.tickState().drawerReads;
    for (int i = 0; i < 10; ++i)
        rig.tick();
    EXPECT_EQ (ed.tickState().drawerReads, reads) << "no drawer open: their bounds are not read";

    // Each drawer panel is followed on every tick while it is open.
    for (const auto panel : { editor::Panel::grooves, editor::Panel::soundBrowser, editor::Panel::savedTakes })
    {
        SCOPED_TRACE (editor::numberOf (panel));
        ed.setPanel (panel);
        const auto open = ed.tickState().drawerReads;
        rig.tick();
        EXPECT_GT (ed.tickState().drawerReads, open);
        ed.setPanel (editor::Panel::none);
        rig.settle();
    }
    const auto shut = ed.tickState().drawerReads;
    rig.tick();
    EXPECT_EQ (ed.tickState().drawerReads, shut);
}
