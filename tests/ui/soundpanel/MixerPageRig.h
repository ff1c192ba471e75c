#pragma once
// The real editor on its mixer page over a generated loop whose lanes have no channel effects,
// and a click on a strip's name box, away from its controls.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/chrome/TopBar.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker::test
{
struct MixerPageRig
{
    MixerPageRig()
    {
        rig.ed().setBounds (0, 0, 1100, 668);
        rig.ed().patternSection().loopRoller().nextSeed = [] { return 0x5eed0101ull; };
        EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
        EXPECT_GE (fieldsOf (rig.p()).pattern.lanes.size(), 2u);
        for (auto& lane : fieldsOf (rig.p()).pattern.lanes)
        {
            lane.modules = SoundModules();
            lane.modules.insertedMask = 0;
            lane.saturate = lane.dust = lane.reverb = 0.0f;
            lane.eq = LaneEQ();
        }
        rig.p().patternChanged();
        auto& top = const_cast<TopBar&> (rig.ed().chromeSection().topBarComponent());
        const auto tab = top.getLayout().mixerTab.getCentre();
        top.mouseDown (mouseAt (top, tab.x, tab.y));
        top.mouseUp (mouseAt (top, tab.x, tab.y));
        EXPECT_EQ (rig.ed().pageNow(), editor::Page::mixer);
    }
    DuskerEditor& ed() { return rig.ed(); }
    void clickStrip (int lane)
    {
        auto& mixer = ed().mixerSection().mixerPanel();
        const auto at = mixer.stripLayouts()[(size_t) lane].nameBox.getCentre();
        mixer.mouseDown (mouseAt (mixer, at.x, at.y));
        mixer.mouseUp (mouseAt (mixer, at.x, at.y));
        rig.tick();
    }
    EditorRig rig;
};
} // namespace dusker::test
