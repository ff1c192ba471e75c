// The settings section alone on a shell that answers nothing: made, wired and ticked without
// the window (the window places its overlays), and answering the others through its role.
#include "SectionAlone.h"
#include "ui/editor/settings/SettingsSection.h"
#include <gtest/gtest.h>

namespace dusker
{
TEST (SettingsSectionAlone, IsWiredAndTickedAndAnswersWhetherItsTourIsOpen)
{
    test::SectionAlone<editor::SettingsSection> rig;
    auto& s = rig.section;
    s.wireSettings();
    s.wireTour();
    rig.ticks();

    editor::SettingsRole& role = s;
    EXPECT_EQ (role.isTourOpen(), s.welcomeTour().isOpen());
}
} // namespace dusker
