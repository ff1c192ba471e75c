#pragma once
// A loop rolled with G in the real editor at its base size, and the MIXER tab clicked.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/chrome/TopBar.h"
#include <gtest/gtest.h>

namespace dusker::test
{
inline void rollAndOpenMixer (EditorRig& rig)
{
    rig.ed().setBounds (0, 0, 1100, 668);
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
    auto& top = const_cast<TopBar&> (rig.ed().chromeSection().topBarComponent());
    const auto tab = top.getLayout().mixerTab.getCentre();
    top.mouseDown (mouseAt (top, tab.x, tab.y));
    top.mouseUp (mouseAt (top, tab.x, tab.y));
    EXPECT_EQ (rig.ed().pageNow(), 1);
}
} // namespace dusker::test
