#pragma once
// A loop rolled with G in the real editor at its base size, and the MIXER tab clicked.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/chrome/TopBar.h"
#include "ui/mixer/MixerPanel.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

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
    EXPECT_EQ (rig.ed().pageNow(), editor::Page::mixer);
}
// A loop rolled from the seed on, the mixer open and every lane but the first muted.
inline void openMixerOnTheFirstLane (EditorRig& rig, std::uint64_t seed)
{
    rig.ed().patternSection().loopRoller().nextSeed = [seed]() mutable { return seed++; };
    rollAndOpenMixer (rig);
    auto& lanes = fieldsOf (rig.p()).pattern.lanes;
    for (size_t i = 1; i < lanes.size(); ++i)
        lanes[i].muted = true;
}

// A real pointer on the mixer: it moves there, presses, drags through the points and lets go at
// the last.
inline void mixerGesture (MixerPanel& m, juce::Point<int> from, std::initializer_list<juce::Point<int>> through)
{
    m.mouseMove (mouseAt (m, from.x, from.y, {}));
    m.mouseDown (mouseAt (m, from.x, from.y));
    auto last = from;
    for (auto p : through)
        m.mouseDrag (mouseAt (m, (last = p).x, p.y));
    m.mouseUp (mouseAt (m, last.x, last.y, {}));
}
} // namespace dusker::test
