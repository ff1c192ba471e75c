#pragma once
// The real editor on a fresh data root with the factory pack, one roll made with G and the
// MIXER tab clicked; its steps play a block and tick as the running program would.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include "processor/UndoHistory.h"
#include "ui/chrome/TopBar.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker::test
{
struct MixerRig
{
    explicit MixerRig (std::uint64_t seed = 0x5eed0001ull)
    {
        rig.ed().patternSection().loopRoller().nextSeed = [seed]() mutable { return seed++; };
        rig.ed().setBounds (0, 0, 1100, 668);
        EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
        EXPECT_FALSE (fieldsOf (rig.p()).pattern.lanes.empty());
        // The MIXER tab, clicked in the top bar.
        auto& top = const_cast<TopBar&> (rig.ed().chromeSection().topBarComponent());
        const auto tab = top.getLayout().mixerTab.getCentre();
        top.mouseDown (test::mouseAt (top, tab.x, tab.y));
        top.mouseUp (test::mouseAt (top, tab.x, tab.y));
        EXPECT_EQ (rig.ed().pageNow(), editor::Page::mixer);
    }

    // Plays a block and steps the tick, as the running program would.
    void step()
    {
        rig.block();
        rig.tick (10.0);
    }

    // Steps until the run reaches its result; false when it did not within the time.
    bool runToResult()
    {
        return testsupport::runMessageLoopUntil ([this] { step(); return ed().mixerSection().autoMixRun().stage() == 9 && ! ed().mixerSection().autoMixRun().fading(); },
                                                 120000);
    }

    void pressAutoMix()
    {
        auto& bar = ed().mixerSection().autoMixBar();
        bar.mouseDown (test::mouseAt (bar, 100, 40));
        bar.mouseUp (test::mouseAt (bar, 100, 40));
    }

    void pressShow (juce::Rectangle<int> key)
    {
        auto& show = ed().mixerSection().autoMixShow();
        const auto c = key.getCentre();
        show.mouseDown (test::mouseAt (show, c.x, c.y));
        show.mouseUp (test::mouseAt (show, c.x, c.y));
    }

    juce::ValueTree state() const { return undoComparisonTree (rig.processor->captureUndoState()); }
    DuskerEditor& ed() { return rig.ed(); }
    DuskerProcessor& p() { return rig.p(); }
    juce::String newestLabel() const { return fieldsOf (*rig.processor).undoHistory.newest()->label; }

    test::EditorRig rig;
};
} // namespace dusker::test
