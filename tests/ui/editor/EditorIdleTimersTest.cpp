// What keeps waking the message thread while the window stands still: the processor's own
// drain of learned controllers rests while an editor's tick takes them, and comes back when the
// window closes, so a host with no window still follows its controllers; the tick's timer rests
// while the window's display refresh runs the tick, and the sound preview's while no request waits.
// Stopped with nothing to repaint, the tick lets go of the refresh and ticks slower until the
// window asks for a repaint or the transport starts.
#include "EditorOnScreen.h"
#include "EditorRig.h"
#include "MessageLoop.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/chrome/MidiLinkMenu.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (EditorIdleTimers, LearnedControllersAreTakenByTheTickWhileTheWindowIsOpen)
{
    test::EditorRig rig;
    auto& p = rig.p();
    EXPECT_FALSE (p.appliesControllersItself()) << "the open window's tick takes them";

    const int slot = midiLearnSlotOf (paramid::ghosts);
    ASSERT_GE (slot, 0);
    p.setLearnedController (slot, 30);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 30, 127), 0);
    rig.block (midi);
    rig.tick();
    EXPECT_NEAR (fieldsOf (p).parameters.getParameter (paramid::ghosts)->getValue(), 1.0f, 1e-4);

    rig.editor.reset();
    EXPECT_TRUE (p.appliesControllersItself()) << "with no window the processor drains them again";
}

TEST (EditorIdleTimers, TheTickRidesTheWindowsRefreshAndItsTimerTakesOverWithoutAWindow)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    EXPECT_TRUE (ed.isTimerRunning()) << "no window yet: the timer ticks";
    {
        test::EditorOnScreen screen (ed);
        // Playing, as a stopped window with nothing to repaint lets the tick rest.
        fieldsOf (rig.p()).clock.displayPlaying.store (true);
        const auto before = ed.tickState().ticks;
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ed.tickState().ticks >= before + 20; }, 5000));
        EXPECT_FALSE (ed.isTimerRunning()) << "the refresh runs the tick";

        // Every step still runs on a refresh-driven tick: a stray note reaches the caption.
        rig.block (juce::MidiBuffer (juce::MidiMessage::noteOn (1, 120, 0.8f)));
        const auto strays = ed.tickState().ticks;
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ed.tickState().ticks > strays + 1; }, 2000));
        EXPECT_TRUE (ed.tickState().strayNoteCaption.endsWith ("NO LANE"));
    }
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ed.isTimerRunning(); }, 2000))
        << "with the window gone the timer takes the tick back";
}

TEST (EditorIdleTimers, TheStoppedTickRestsUntilTheWindowAsksForARepaintOrTheTransportStarts)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    // As every later start opens: no welcome tour, whose pointer moves.
    editor::SettingsSection::BetaNotice noticeDone;
    test::passFirstStart (ed, noticeDone);
    test::EditorOnScreen screen (ed);
    const auto& pacer = ed.tickPacer();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return pacer.rests(); }, 10000)) << "stopped, nothing to repaint";
    EXPECT_FALSE (pacer.listensForRefresh()) << "the window's refresh may rest";
    EXPECT_EQ (ed.getTimerInterval(), 1000 / editor::TickPacer::restingHz);
    const auto restingTicks = ed.tickState().ticks;
    testsupport::runMessageLoopUntil ([] { return false; }, 500);
    EXPECT_GE (ed.tickState().ticks, restingTicks + 5) << "it still ticks, slower";

    // A repaint asked for anywhere in the window, as a hover asks, takes the refresh back at once.
    ed.chromeSection().transportBarComponent().repaint();
    EXPECT_FALSE (pacer.rests());
    EXPECT_TRUE (pacer.listensForRefresh());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return pacer.followsRefresh(); }, 1000));
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return pacer.rests(); }, 5000)) << "and rests again once quiet";

    // The transport starts, as a host starts it: the resting tick sees it within its period,
    // the header shows it and the refresh runs the tick again for as long as it plays.
    fieldsOf (rig.p()).clock.displayPlaying.store (true);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return pacer.followsRefresh(); }, 1000));
    testsupport::runMessageLoopUntil ([] { return false; }, (int) editor::TickPacer::quietMs + 300);
    EXPECT_FALSE (pacer.rests()) << "playing";
    EXPECT_TRUE (pacer.followsRefresh());
}

TEST (EditorIdleTimers, TheSoundPreviewsTimerRunsOnlyWhileARequestWaits)
{
    test::EditorRig rig;
    auto& preview = fieldsOf (rig.p()).samplePreview;
    EXPECT_FALSE (preview.isTimerRunning()) << "nothing asked";
    const auto kicks = fieldsOf (rig.p()).library.samplesForRole (Role::kick);
    ASSERT_FALSE (kicks.empty());
    const auto file = fieldsOf (rig.p()).library.packFile (kicks.front().packId);
    ASSERT_TRUE (file.existsAsFile());
    preview.request (file, kicks.front().sampleId);
    EXPECT_TRUE (preview.isTimerRunning());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! preview.isTimerRunning(); }, 5000));
    EXPECT_TRUE (preview.player.isPlaying()) << "it rests once the sound has started";

    // The audio thread takes the newest clip over; the tick frees the older ones.
    preview.request (file, kicks.front().sampleId);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! preview.isTimerRunning(); }, 5000));
    EXPECT_EQ (preview.player.heldClips(), 2u);
    // So do the chop strip's and the workbench's auditions.
    juce::AudioBuffer<float> audio (1, 480);
    audio.clear();
    fieldsOf (rig.p()).auditionPlayer.playOnce (audio, 48000.0);
    fieldsOf (rig.p()).auditionPlayer.playOnce (audio, 48000.0);
    EXPECT_EQ (fieldsOf (rig.p()).auditionPlayer.heldClips(), 2u);
    rig.block();
    rig.tick();
    EXPECT_EQ (preview.player.heldClips(), 1u);
    EXPECT_EQ (fieldsOf (rig.p()).auditionPlayer.heldClips(), 1u);
}
