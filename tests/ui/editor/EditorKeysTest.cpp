// The editor's keyboard: pad keys with held keys, transport, undo and redo, roll and learn.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using K = juce::KeyPress;

namespace
{
// The character goes in twice, as key code and as text, with its case kept, so 'X' and 'z' arrive
// as they would be typed, one upper and one lower case.
K letter (char c, juce::ModifierKeys mods = {})
{
    return K ((int) c, mods, (juce::juce_wchar) c);
}

} // namespace

// The return value of keyPressed tells whether the editor used the key. A pad key with a lane is
// used, also when it repeats while held; one past the last lane is left for others.
TEST (EditorKeys, PadKeysPlayTheirLaneOnceWhileHeld)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ASSERT_EQ (fieldsOf (rig.p()).pattern.lanes.size(), 3u);
    struct Case
    {
        const char* name;
        char key;
        int lane; // -1: no lane
    };
    const Case cases[] = { { "Z first pad", 'z', 0 }, { "X upper", 'X', 1 }, { "C third", 'c', 2 }, { "A beyond the lanes", 'a', -1 },
                           { "R last pad", 'r', -1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The cases share one editor and the masks are compared whole, so a bit left over from an
        // earlier key would fail the next case.
        ed.focusLost (juce::Component::focusChangedDirectly);
        EXPECT_EQ (ed.keyPressed (letter (c.key)), c.lane >= 0);
        // One bit per lane: lane 2 gives 1u << 2 = 4. The -1 is sorted out first, since shifting
        // by a negative count is undefined.
        const auto expected = c.lane >= 0 ? 1u << c.lane : 0u;
        EXPECT_EQ (ed.heldPadKeyMask(), expected);
        EXPECT_EQ (fieldsOf (rig.p()).padInput.heldPadMask(), expected);
        if (c.lane < 0)
            continue;
        // Held: used and ignored; the pad sounded once.
        EXPECT_TRUE (ed.keyPressed (letter (c.key)));
        // The audio block has to run before the tick, as the flash is read from what the tick
        // gathered afterwards.
        rig.block();
        rig.tick();
        EXPECT_EQ (ed.tickState().padFlashMask, expected) << "one flash for the pad";
        // Released (no key is down in a test): the held bit clears in both masks.
        ed.keyStateChanged (false);
        EXPECT_EQ (ed.heldPadKeyMask(), 0u);
        EXPECT_EQ (fieldsOf (rig.p()).padInput.heldPadMask(), 0u);
    }
}

// The rig's flag picks the mode: true for a window that owns its transport, false for one that
// follows a host. The first rig lives in its own scope, so it is gone before the second is built.
TEST (EditorKeys, SpaceTogglesTheOwnTransportButNotTheHostsOne)
{
    {
        test::EditorRig standalone (true);
        EXPECT_TRUE (standalone.ed().keyPressed (K (K::spaceKey)));
        EXPECT_TRUE (fieldsOf (standalone.p()).playRequest.load());
        EXPECT_TRUE (standalone.ed().keyPressed (K (K::spaceKey)));
        EXPECT_FALSE (fieldsOf (standalone.p()).playRequest.load());
    }
    test::EditorRig plugin (false);
    // Without this precondition the refused key below would say nothing about a host's transport.
    ASSERT_TRUE (plugin.p().followsHostTempo());
    EXPECT_FALSE (plugin.ed().keyPressed (K (K::spaceKey))) << "the host keeps its transport key";
    EXPECT_FALSE (fieldsOf (plugin.p()).playRequest.load());
}

TEST (EditorKeys, UndoAndRedoCarryTheirLabels)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    // Counts are compared with this base, so the test does not depend on what the history holds
    // when the rig opens.
    const int base = fieldsOf (p).undoHistory.undoCount();
    // The pattern is changed first and reported second: refreshAfterEdit records the edit already
    // made, under the given label.
    fieldsOf (p).pattern.lanes[0].steps[4].push_back (Hit {});
    ed.refreshAfterEdit ("ADD HIT", false);
    ASSERT_EQ (fieldsOf (p).undoHistory.undoCount(), base + 1);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "ADD HIT");
    // The transport bar's view is checked after a tick here and again after the undo, so its flags
    // have had a chance to follow the history.
    rig.tick();
    EXPECT_TRUE (ed.chromeSection().transportBarComponent().getView().undoAvailable);
    EXPECT_FALSE (ed.chromeSection().transportBarComponent().getView().redoAvailable);

    // The command modifier is Cmd on macOS and Ctrl elsewhere. Adding shift to the same letter
    // turns undo into redo.
    EXPECT_TRUE (ed.keyPressed (letter ('z', juce::ModifierKeys::commandModifier)));
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 0);
    rig.tick();
    EXPECT_TRUE (ed.chromeSection().transportBarComponent().getView().redoAvailable);
    EXPECT_TRUE (ed.keyPressed (letter ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier)));
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 1);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "ADD HIT");
    EXPECT_FALSE (ed.redo()) << "nothing left to redo";
}

TEST (EditorKeys, EscapeStopsMidiLearnAndShiftKeysToggle)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    EXPECT_FALSE (ed.keyPressed (K (K::escapeKey))) << "nothing to close: the host may have it";
    // Any slot from 0 up means a controller is being listened for; -1 means none is.
    fieldsOf (p).midiLearn.learnSlotArmed = 4;
    EXPECT_TRUE (ed.keyPressed (K (K::escapeKey)));
    EXPECT_EQ (fieldsOf (p).midiLearn.learnSlotArmed.load(), -1);

    // The metronome's first state is read rather than assumed, so only the change counts. Note
    // repeat is checked against fixed values, which needs it to start off.
    const bool click = fieldsOf (p).metronome.on.load();
    EXPECT_TRUE (ed.keyPressed (letter ('K', juce::ModifierKeys::shiftModifier)));
    EXPECT_NE (fieldsOf (p).metronome.on.load(), click);
    EXPECT_TRUE (ed.keyPressed (letter ('T', juce::ModifierKeys::shiftModifier)));
    EXPECT_TRUE (fieldsOf (p).padInput.noteRepeat());
    EXPECT_TRUE (ed.keyPressed (letter ('T', juce::ModifierKeys::shiftModifier)));
    EXPECT_FALSE (fieldsOf (p).padInput.noteRepeat());
}

// One Escape does one thing. With slot 2 armed and a panel open, the first press sets the slot to
// -1 and leaves the panel; the second closes the panel.
TEST (EditorKeys, EscapeStopsMidiLearnBeforeItClosesAnOverlay)
{
    struct Case
    {
        const char* name;
        editor::Panel panel;
    };
    for (const auto& c : { Case { "the settings", editor::Panel::settings }, Case { "the sound browser", editor::Panel::soundBrowser },
                           Case { "the saved takes", editor::Panel::savedTakes } })
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& ed = rig.ed();
        ed.setBounds (0, 0, 1100, 668);
        ed.setPanel (c.panel);
        // If the panel had not opened, the final check for no panel would pass without Escape
        // having closed anything.
        ASSERT_EQ (ed.panelModeNow(), c.panel);
        fieldsOf (rig.p()).midiLearn.learnSlotArmed = 2;
        EXPECT_TRUE (ed.keyPressed (K (K::escapeKey)));
        EXPECT_EQ (fieldsOf (rig.p()).midiLearn.learnSlotArmed.load(), -1) << "listening stops first";
        EXPECT_EQ (ed.panelModeNow(), c.panel) << "the panel stays for the next Escape";
        EXPECT_TRUE (ed.keyPressed (K (K::escapeKey)));
        EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    }
}

// The refused key must return false as well as change nothing, so that the key stays free for
// others on the mixer page.
TEST (EditorKeys, GRollsTheLoopOnThePatternPageOnly)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ASSERT_EQ (test::hitCount (fieldsOf (p).pattern), 0);
    EXPECT_TRUE (ed.keyPressed (letter ('g')));
    EXPECT_GT (test::hitCount (fieldsOf (p).pattern), 0) << "an empty pattern can be rolled";
    ed.setPage (editor::Page::mixer);
    const auto before = test::hitCount (fieldsOf (p).pattern);
    // The hit count alone could come out equal after a new roll; the undo count would still show
    // that one took place.
    const auto steps = fieldsOf (p).undoHistory.undoCount();
    EXPECT_FALSE (ed.keyPressed (letter ('g')));
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), before);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps);
}

// Two rules in one window: edits between press and release share an undo step, and clearing a
// hover text removes only a hover text.
TEST (EditorKeys, AMouseGestureIsOneUndoStepAndHoverHelpNeverHidesAReport)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    const int steps = fieldsOf (p).undoHistory.undoCount();
    auto& bar = ed.chromeSection().transportBarComponent();
    // The window registers the bridge for every press inside it.
    DuskerEditor::UndoGestureBridge bridge;
    // The bridge is built by hand here, so both pointers are set before it gets its first mouse
    // event.
    bridge.processor = &p;
    bridge.editor = &ed;
    bridge.mouseDown (test::mouseAt (bar, 10, 10));
    // Outside a gesture each of these reports would push its own step, as a single ADD HIT does in
    // the undo test. Between press and release the three together add one.
    for (int i = 0; i < 3; ++i)
    {
        fieldsOf (p).pattern.lanes[0].steps[(size_t) i].push_back (Hit {});
        ed.refreshAfterEdit ("ADD HIT", false);
    }
    bridge.mouseUp (test::mouseAt (bar, 10, 10));
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1);
    // The release must also end the gesture, or later edits would go on merging into this step.
    EXPECT_FALSE (p.editGesture());

    ed.chromeSection().showCaption ("ROLLED");
    // An empty hover text means the pointer has left. ROLLED is a report and stays; PLAY OR PAUSE
    // then replaces it, and the next empty text clears the caption without bringing ROLLED back.
    ed.chromeSection().showHoverHelp ({});
    EXPECT_EQ (ed.chromeSection().caption().getText(), "ROLLED");
    ed.chromeSection().showHoverHelp ("PLAY OR PAUSE");
    EXPECT_EQ (ed.chromeSection().caption().getText(), "PLAY OR PAUSE");
    ed.chromeSection().showHoverHelp ({});
    EXPECT_TRUE (ed.chromeSection().caption().getText().isEmpty());
}
