// The sound section alone on a shell that answers nothing: made, wired, laid out and ticked
// without the window, and answering the others through its role.
#include "SectionAlone.h"
#include "ui/editor/sound/SoundSection.h"
#include <gtest/gtest.h>

namespace dusker
{
TEST (SoundSectionAlone, IsWiredLaidOutAndTickedAndAnswersTheAmbianceArming)
{
    test::SectionAlone<editor::SoundSection> rig;
    auto& s = rig.section;
    rig.shell.window_.addAndMakeVisible (s.soundBandView());
    s.wireSoundBand();
    s.breakFlow().attach();
    s.wireChopPanelRequests();
    s.layoutSoundBand();
    s.breakFlow().layout (rig.shell.layoutRegions_.chopKey, rig.shell.layoutRegions_.machineBand);
    rig.ticks();

    editor::SoundRole& role = s;
    EXPECT_FALSE (role.isChopStripOpen());
    EXPECT_FALSE (role.isAmbianceArmed());
    role.setAmbianceArmed (true);
    EXPECT_TRUE (role.isAmbianceArmed());
    EXPECT_FALSE (role.isAmbianceRecording()) << "arming records nothing yet";
}
} // namespace dusker
