// What keeps waking the message thread while the window stands still: the processor's own
// drain of learned controllers rests while an editor's tick takes them, and comes back when the
// window closes, so a host with no window still follows its controllers.
#include "EditorRig.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/MidiLinkMenu.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (EditorIdleTimers, LearnedControllersAreTakenByTheTickWhileTheWindowIsOpen)
{
    test::EditorRig rig;
    auto& p = rig.p();
    EXPECT_FALSE (p.appliesControllersItself()) << "the open window's tick takes them";

    const int slot = learnSlotOf (paramid::ghosts);
    ASSERT_GE (slot, 0);
    p.setLearnedController (slot, 30);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 30, 127), 0);
    rig.block (midi);
    rig.tick();
    EXPECT_NEAR (p.parameters.getParameter (paramid::ghosts)->getValue(), 1.0f, 1e-4);

    rig.editor.reset();
    EXPECT_TRUE (p.appliesControllersItself()) << "with no window the processor drains them again";
}
