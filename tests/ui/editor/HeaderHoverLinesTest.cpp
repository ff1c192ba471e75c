// The pattern page header's hover lines in the window's caption, one row a key: what the
// pointer over each view, loop-length and slicing key says, for loops of one, two and four bars.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/sequencer/SequencerPanel.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

// Each row sets the loop length, finds the key in the laid-out panel, moves the pointer to its
// centre and reads the caption. The same key can read differently by length: the halving key turns
// to the minimum at one bar, the doubling key to the maximum at four.
TEST (HeaderHoverLines, EachHeaderKeyExplainsItselfInTheCaption)
{
    struct Case
    {
        const char* expected;
        int bars;
        // A function rather than a rectangle, since the bounds can only be asked of a panel that
        // exists and already shows the row's loop.
        std::function<juce::Rectangle<int> (const SequencerPanel&)> key;
    };
    const Case cases[] = {
        { "SHOW ONE BAR", 2, [] (const SequencerPanel& s) { return s.viewButtonBounds (1); } },
        { "SHOW TWO BARS", 2, [] (const SequencerPanel& s) { return s.viewButtonBounds (2); } },
        { "LOOP IS ONE BAR", 1, [] (const SequencerPanel& s) { return s.viewButtonBounds (2); } },
        { "HALVE LOOP LENGTH", 2, [] (const SequencerPanel& s) { return s.loopButtonBounds (false); } },
        { "DOUBLE LOOP LENGTH", 2, [] (const SequencerPanel& s) { return s.loopButtonBounds (true); } },
        { "MINIMUM LOOP LENGTH", 1, [] (const SequencerPanel& s) { return s.loopButtonBounds (false); } },
        { "DOUBLE LOOP LENGTH", 1, [] (const SequencerPanel& s) { return s.loopButtonBounds (true); } },
        { "HALVE LOOP LENGTH", 4, [] (const SequencerPanel& s) { return s.loopButtonBounds (false); } },
        { "MAXIMUM LOOP LENGTH", 4, [] (const SequencerPanel& s) { return s.loopButtonBounds (true); } },
        { "TOGGLE NOTE SLICING", 2, [] (const SequencerPanel& s) { return s.slicingToggleBounds(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        test::EditorRig rig;
        auto& ed = rig.ed();
        ed.setBounds (0, 0, 1100, 668);
        // The length is written straight into the pattern, so patternChanged has to tell the
        // editor before the key is located.
        fieldsOf (rig.p()).pattern.bars = c.bars;
        ed.patternChanged();
        rig.tick();
        auto& panel = ed.patternSection().sequencerPanelComponent();
        const auto at = c.key (panel).getCentre();
        // An empty rectangle still has a centre, so without this check a missing key would be
        // hovered at a meaningless point.
        ASSERT_FALSE (c.key (panel).isEmpty());
        panel.mouseMove (test::mouseAt (panel, at.x, at.y));
        // No tick comes between the move and this read, so the caption has to change within the
        // mouse move itself.
        EXPECT_EQ (ed.chromeSection().caption().getText(), c.expected);
    }
}
