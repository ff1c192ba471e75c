// Opening and closing Tolva's window many times in the plug-in and the standalone program:
// nothing may stay behind on the processor or keep running.
#include "EditorRig.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Each thread of the process has one directory under /proc/self/task, so counting directories
// counts threads. Elsewhere it returns 0, and the comparison of thread counts below passes without
// testing anything.
int threadCount()
{
#if JUCE_LINUX
    return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
#else
    return 0;
#endif
}
} // namespace

TEST (EditorLifecycle, FiftyOpeningsInThePluginAndTheStandaloneLeaveNothingBehind)
{
    for (const bool standalone : { false, true })
    {
        SCOPED_TRACE (standalone ? "standalone" : "plug-in");
        test::EditorRig rig (standalone);
        // Closes the rig's own editor, so that the thread count that follows is taken with no
        // window open and each editor made in the loop is the only one.
        rig.editor.reset();
        EXPECT_EQ (rig.p().isStandalone(), standalone);
        const int threadsBefore = threadCount();
        for (int i = 0; i < 50; ++i)
        {
            std::unique_ptr<juce::AudioProcessorEditor> made (rig.p().createEditor());
            auto* ed = dynamic_cast<DuskerEditor*> (made.get());
            ASSERT_NE (ed, nullptr) << "the generic panel came instead of Tolva's window";
            EXPECT_EQ (rig.p().getActiveEditor(), nullptr); // the host registers it, not the factory
            EXPECT_TRUE (ed->isTimerRunning());
            EXPECT_EQ (ed->getWidth(), 1100);
            EXPECT_EQ (ed->getHeight(), 668);
            // Both ticks of one opening read the same time, 100 * i ms, so the second tick sees no
            // time pass.
            ed->hiResMs = [i] { return 100.0 * i; };
            ed->timerCallback();
            ed->timerCallback();
            // True for i = 0, 7, 14 and so on up to 49, eight of the fifty openings; the others
            // close without the test having set the flag.
            if (i % 7 == 0)
                fieldsOf (rig.p()).editorFade = true; // closing during a mix fade
            made.reset();
            EXPECT_FALSE (fieldsOf (rig.p()).editorFade.load()) << "output left ramped down";
            // The processor outlives each window, so a callback still set here could run after the
            // editor it reaches into is gone.
            EXPECT_FALSE ((bool) fieldsOf (rig.p()).takePackBuilder.onChange);
            EXPECT_FALSE (rig.p().editGesture());
        }
        EXPECT_EQ (threadCount(), threadsBefore);
        EXPECT_EQ (fieldsOf (rig.p()).meterFocusWord.load(), 0u) << "a focus of 0 is left without a counter step";
    }
}

TEST (EditorLifecycle, ClosingResetsAFocusAndCancelsLearning)
{
    test::EditorRig rig;
    // The high 32 bits are a counter and the low 32 bits the focus. Closing with counter 4 and
    // focus 3 must leave counter 5 and focus 0, which the check compares as one word.
    fieldsOf (rig.p()).meterFocusWord = (std::uint64_t (4) << 32) | 3u;
    fieldsOf (rig.p()).midiLearn.learnSlotArmed = 2;
    fieldsOf (rig.p()).padInput.learnNoteFor (1);
    rig.editor.reset();
    EXPECT_EQ (fieldsOf (rig.p()).meterFocusWord.load(), std::uint64_t (5) << 32);
    EXPECT_EQ (fieldsOf (rig.p()).midiLearn.learnSlotArmed.load(), -1);
    EXPECT_EQ (fieldsOf (rig.p()).padInput.noteLearnTarget(), -1);
}

TEST (EditorLifecycle, AFreshRollTakeNameIsReplacedAndOthersKept)
{
    struct Case
    {
        const char* name;
        juce::String before, after;
    };
    const Case cases[] = { { "empty", "", "TAKE 1" }, { "fresh roll", "FRESH ROLL", "TAKE 1" }, { "own", "NIGHT BUS", "NIGHT BUS" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        rig.editor.reset();
        fieldsOf (rig.p()).takeName = c.before;
        // The name is replaced while an editor is being created. That is why the rig's first
        // editor is closed before takeName is set, and a new one made after it.
        rig.editor.reset (dynamic_cast<DuskerEditor*> (rig.p().createEditor()));
        EXPECT_EQ (fieldsOf (rig.p()).takeName, c.after);
    }
}

TEST (EditorLifecycle, ASessionOpenedWhileTheWindowIsOpenRefreshesItAndClosingUnhooks)
{
    test::EditorRig rig;
    auto& p = rig.p();
    // Set by hand as a marker: openSession has to bring it back to -1 through the open window.
    fieldsOf (p).midiLearn.learnSlotArmed = 3;
    SessionState session;
    session.pattern = fieldsOf (p).pattern;
    p.openSession (std::move (session), true);
    EXPECT_EQ (fieldsOf (p).midiLearn.learnSlotArmed.load(), -1) << "the window did not hear of the new session";
    rig.editor.reset();
    EXPECT_FALSE ((bool) fieldsOf (p).onSessionReplaced);
    p.openSession (SessionState {}, true); // no window to call back
}
