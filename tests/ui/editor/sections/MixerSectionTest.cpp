// The mixer section alone on a shell that answers nothing: made, wired, laid out and ticked
// without the window, and answering the others through its role.
#include "SectionAlone.h"
#include "ui/editor/mixer/MixerSection.h"
#include <gtest/gtest.h>

namespace dusker
{
TEST (MixerSectionAlone, IsWiredLaidOutAndTickedAndAnswersWhetherItsEffectPanelShows)
{
    test::SectionAlone<editor::MixerSection> rig;
    auto& s = rig.section;
    s.wireMixer();
    s.wireSoundRack();
    s.wireLaneEditor();
    s.wireFxPanel();
    s.wirePullEditor();
    s.layoutMixer();
    s.layoutSoundRack();
    s.layoutLaneEditor();
    rig.ticks();

    editor::MixerRole& role = s;
    EXPECT_FALSE (role.isFxPanelShown());
    role.dismissFxPanel();
    EXPECT_FALSE (role.isFxPanelShown());
    role.refreshMixer();
    role.refreshMixerDeck();
}
} // namespace dusker
