// The 60 Hz tick against a real processor whose hand-over words and FIFOs the test fills.
#include "EditorRig.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/shell/EditorTickState.h"
#include "ui/chrome/TransportBar.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (EditorTick, ElapsedTimeIsClampedSoNothingJumpsMoreThanASecond)
{
    test::EditorRig rig;
    struct Case
    {
        const char* name;
        double ms;
        int dt;
    };
    // The step is rounded and held within 1 to 1000 ms: 16.6 gives 17, 10000 is cut to 1000, and
    // both 0 and -50 are raised to 1, so a clock that stands still or runs back never yields a
    // zero or negative step.
    const Case cases[] = { { "a frame", 16.6, 17 }, { "hidden ten seconds", 10000.0, 1000 }, { "no time", 0.0, 1 }, { "clock back", -50.0, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.tick (c.ms);
        EXPECT_EQ (rig.ed().tickState().lastDt, c.dt);
    }
}

TEST (EditorTick, LaneTitleHashFollowsNamesNotSteps)
{
    PatternModel base;
    base.lanes.resize (3);
    const auto h = editor::laneTitleHash (base);
    struct Case
    {
        const char* name;
        std::function<void (PatternModel&)> change;
        bool differs;
    };
    // Only the added hit must leave the hash alone; each other case alters a lane's name, role,
    // number or heard kind, or the count of lanes.
    const Case cases[] = {
        { "steps only", [] (PatternModel& m) { m.lanes[1].steps[3].push_back (Hit {}); }, false },
        { "renamed", [] (PatternModel& m) { m.lanes[0].customName = "BIG"; }, true },
        { "other role", [] (PatternModel& m) { m.lanes[2].role = Role::clap; }, true },
        { "duplicate number", [] (PatternModel& m) { m.lanes[1].labelNumber = 2; }, true },
        { "heard kind", [] (PatternModel& m) { m.lanes[1].heardKind = (SoundKind) 3; }, true },
        { "lane added", [] (PatternModel& m) { m.lanes.emplace_back(); }, true },
        { "lane removed", [] (PatternModel& m) { m.lanes.pop_back(); }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh copy for each case, so changes don't add up and each hash is compared with the
        // same three default lanes.
        auto m = base;
        c.change (m);
        EXPECT_EQ (editor::laneTitleHash (m) != h, c.differs);
    }
}

TEST (EditorTick, AStrayNoteIsReportedOnce)
{
    test::EditorRig rig;
    // The note enters through an audio block and the tick after it picks it up. Note 120 is C8
    // where middle C, note 60, is C3: 60 semitones are five octaves.
    rig.block (juce::MidiBuffer (juce::MidiMessage::noteOn (1, 120, 0.8f)));
    rig.tick();
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), juce::String::fromUTF8 ("120 \xc2\xb7 C8 \xe2\x80\x94 NO LANE"));
    // Cleared by hand, so text found after the next tick could only come from a second report.
    rig.ed().chromeSection().showCaption ({});
    rig.tick();
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().isEmpty()) << "the same stray note is not reported twice";
}

TEST (EditorTick, RetiredChopBankIsFreedOnlyAfterTheAudioThreadLetGoOfIt)
{
    test::EditorRig rig;
    auto& chops = fieldsOf (rig.p()).chopVoices;
    auto bank = std::make_shared<ChopBank::Bank>();
    std::weak_ptr<const ChopBank::Bank> watch = bank;
    // Moved in, so the test keeps no strong reference and the weak pointer expires as soon as the
    // last real owner lets go.
    chops.publishBank (std::move (bank));
    rig.block(); // the audio thread takes the bank
    rig.tick();  // no chop strip is open: the bank is withdrawn...
    EXPECT_FALSE (chops.hasBank());
    EXPECT_FALSE (watch.expired()) << "freed while the audio thread may still read it";
    // A tick with no block in between: ticks alone must not free the bank, however many pass.
    rig.tick();
    EXPECT_FALSE (watch.expired()) << "no block has confirmed the switch yet";
    rig.block(); // ...the audio thread switches away from it
    rig.tick();
    EXPECT_TRUE (watch.expired());
    EXPECT_EQ (chops.heldBanks(), 0u);
}

TEST (EditorTick, StandaloneStartsPlayingOnceWhenTheKitHasSounds)
{
    test::EditorRig rig (true);
    // This tick finds no sounds and must not use up the one automatic start, since the tick after
    // the kit loads still has to make it.
    rig.tick();
    EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load()) << "no kit has its sounds yet";
    ASSERT_TRUE (rig.loadFirstKit()) << "the factory pack has no kit";
    rig.tick();
    EXPECT_TRUE (fieldsOf (rig.p()).playRequest.load());
    EXPECT_TRUE (rig.p().hasAutoStarted());
    // The kit is still loaded, so the next tick differs from the one that started playback only in
    // that the start has already been made.
    rig.p().setPlaying (false);
    rig.tick();
    EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load()) << "only once per processor";
}

TEST (EditorTick, HeaderRepaintsOnlyWhenItsValuesChange)
{
    test::EditorRig rig;
    rig.tick();
    // Taken after a first tick, which may repaint to show the opening values.
    const auto repaints = rig.ed().tickState().repaints;
    rig.tick();
    rig.tick();
    EXPECT_EQ (rig.ed().tickState().repaints, repaints);
    // JUCE takes a normalised value from 0 to 1 here, not one in the parameter's own units.
    fieldsOf (rig.p()).parameters.getParameter (paramid::swing)->setValueNotifyingHost (0.9f);
    rig.tick();
    EXPECT_EQ (rig.ed().tickState().repaints, repaints + 1);
}
