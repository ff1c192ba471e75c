// A new session reaches every section of the window through one notice: MIDI learning stops
// whichever way the session came, and only a session the processor replaced ends the ambiance
// well armed for the old one.
#include "EditorRig.h"
#include "core/LaneFactory.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
void armLearningAndWell (test::EditorRig& rig)
{
    fieldsOf (rig.p()).midiLearn.learnSlotArmed = 2;
    fieldsOf (rig.p()).padInput.learnNoteFor (1);
    auto& sound = rig.ed().soundSection();
    sound.ambianceArmed = true;
    sound.armedAmbianceLane = 0;
}
} // namespace

TEST (SessionNotice, AReplacedSessionStopsLearningAndEndsTheArmedWell)
{
    test::EditorRig rig;
    armLearningAndWell (rig);
    ASSERT_TRUE ((bool) fieldsOf (rig.p()).onSessionReplaced);
    fieldsOf (rig.p()).onSessionReplaced();
    EXPECT_LT (fieldsOf (rig.p()).midiLearn.learnSlotArmed.load(), 0);
    EXPECT_LT (fieldsOf (rig.p()).padInput.noteLearnTarget(), 0);
    EXPECT_FALSE (rig.ed().soundSection().ambianceArmed);
    EXPECT_EQ (rig.ed().soundSection().armedAmbianceLane, -1);
}

TEST (SessionNotice, AnUndoneStepStopsLearningAndKeepsTheArmedWell)
{
    test::EditorRig rig;
    fieldsOf (rig.p()).pattern.lanes.push_back (makeLane (Role::kick));
    rig.p().patternChanged();
    armLearningAndWell (rig);
    ASSERT_TRUE (rig.ed().undo());
    EXPECT_LT (fieldsOf (rig.p()).midiLearn.learnSlotArmed.load(), 0);
    EXPECT_LT (fieldsOf (rig.p()).padInput.noteLearnTarget(), 0);
    EXPECT_TRUE (rig.ed().soundSection().ambianceArmed);
    EXPECT_EQ (rig.ed().soundSection().armedAmbianceLane, 0);
}
