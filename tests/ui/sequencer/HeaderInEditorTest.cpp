// The pattern page's header in the window: the one- and two-bar view keys, halve and double
// with the hits they keep, the slicing toggle, and the ruler that seeks and marks the step
// under the pointer; each pressed with synthetic mouse events on the real panel.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "ui/sequencer/SequencerPanel.h"

using namespace dusker;

namespace
{
struct HeaderRig : test::EditorRig
{
    HeaderRig()
    {
        ed().setBounds (0, 0, 1100, 668);
        tick();
        panel().onHoverHelp = [this] (const juce::String& text) { help = text; };
        p().pattern.lanes[0].steps[2].push_back (Hit {});
        p().patternChanged();
    }
    SequencerPanel& panel() { return ed().sequencerPanelComponent(); }
    void press (juce::Rectangle<int> r)
    {
        const auto c = r.getCentre();
        panel().mouseDown (test::mouseAt (panel(), c.x, c.y));
        panel().mouseUp (test::mouseAt (panel(), c.x, c.y));
    }
    void hover (juce::Point<int> at) { panel().mouseMove (test::mouseAt (panel(), at.x, at.y)); }
    juce::String label() { return p().undoHistory.newest() != nullptr ? p().undoHistory.newest()->label : juce::String(); }
    juce::String help;
};
} // namespace

TEST (HeaderInEditor, EachKeyOfTheHeaderDoesWhatItShows)
{
    HeaderRig rig;
    auto& p = rig.p();
    auto& panel = rig.panel();
    ASSERT_GT (panel.rowCount(), 0);
    struct Case
    {
        const char* name;
        std::function<juce::Rectangle<int>()> key;
        std::function<void()> check;
    };
    const Case cases[] = {
        { "two bars on a one-bar loop does nothing", [&] { return panel.viewButtonBounds (2); },
          [&] { EXPECT_EQ (panel.visibleBarCount(), 1); } },
        { "halve on one bar does nothing", [&] { return panel.loopButtonBounds (false); },
          [&] { EXPECT_EQ (p.pattern.bars, 1); } },
        { "double repeats the bar", [&] { return panel.loopButtonBounds (true); },
          [&] {
              EXPECT_EQ (p.pattern.bars, 2);
              EXPECT_EQ (rig.label(), "GROW TO 2 BARS");
              EXPECT_EQ (p.pattern.lanes[0].steps[18].size(), 1u) << "the new bar repeats the first";
          } },
        { "two bars shows both", [&] { return panel.viewButtonBounds (2); },
          [&] {
              EXPECT_EQ (panel.visibleBarCount(), 2);
              EXPECT_EQ (panel.gridOf (0)->getFirstStep(), 0);
          } },
        { "double again makes four bars", [&] { return panel.loopButtonBounds (true); },
          [&] { EXPECT_EQ (p.pattern.bars, 4); } },
        { "double on four bars does nothing", [&] { return panel.loopButtonBounds (true); },
          [&] { EXPECT_EQ (p.pattern.bars, 4); } },
        { "halve keeps the first half", [&] { return panel.loopButtonBounds (false); },
          [&] {
              EXPECT_EQ (p.pattern.bars, 2);
              EXPECT_EQ (rig.label(), "SHRINK TO 2 BARS");
              EXPECT_EQ (p.pattern.lanes[0].steps[2].size(), 1u);
          } },
        { "one bar shows one", [&] { return panel.viewButtonBounds (1); },
          [&] { EXPECT_EQ (panel.visibleBarCount(), 1); } },
        { "slicing on", [&] { return panel.slicingToggleBounds(); },
          [&] {
              EXPECT_TRUE (panel.isSlicing());
              EXPECT_EQ (rig.help, "CLICK TO SLICE A NOTE");
          } },
        { "slicing off", [&] { return panel.slicingToggleBounds(); },
          [&] {
              EXPECT_FALSE (panel.isSlicing());
              EXPECT_EQ (rig.help, "DRAW NOTES");
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto r = c.key();
        ASSERT_FALSE (r.isEmpty());
        rig.press (r);
        c.check();
    }
}

TEST (HeaderInEditor, TheRulerSeeksAndMarksTheStepUnderThePointer)
{
    HeaderRig rig;
    auto& p = rig.p();
    auto& panel = rig.panel();
    const auto ruler = panel.rulerBounds();
    ASSERT_FALSE (ruler.isEmpty());
    // A step's column starts where the ruler marks it.
    const auto atStep = [&] (int s) { return juce::Point<int> (panel.hitBounds (0, s).getX() + 1, 10); };

    // The marker is the only gold in the ruler while nothing plays.
    const auto goldInRuler = [&]
    {
        const auto image = test::snapshot (panel);
        int n = 0;
        for (int x = ruler.getX(); x < ruler.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, ruler.getCentreY());
            n += c.getRed() > c.getBlue() + 30 && c.getGreen() > c.getBlue() + 20 ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ (goldInRuler(), 0);
    rig.hover (atStep (5));
    EXPECT_EQ (panel.getHoverStep(), 5);
    EXPECT_EQ (rig.help, "PLAYS FROM HERE");
    EXPECT_GT (goldInRuler(), 0) << "the hover marker is drawn";

    rig.press ({ atStep (6), atStep (6) });
    EXPECT_FLOAT_EQ (p.clock.seekRequest.load(), 6.0f) << "the play position moves to the step";
    rig.block();
    EXPECT_NEAR (p.clock.displayPosition.load(), 6.0f, 1.0f);

    panel.mouseExit (test::mouseAt (panel, 0, 100));
    EXPECT_EQ (panel.getHoverStep(), -1);
    EXPECT_TRUE (rig.help.isEmpty());

    // Off the ruler (the view and loop keys) nothing seeks.
    p.clock.seekRequest = -1.0f;
    rig.hover (panel.loopLengthBounds().getTopLeft() + juce::Point<int> (4, 4));
    EXPECT_EQ (rig.help, "LOOP LENGTH");
    EXPECT_EQ (panel.stepAt (panel.loopLengthBounds().getCentre()), -1);
}

TEST (HeaderInEditor, TheViewFollowsThePlayHeadUnlessTheUserHoldsIt)
{
    HeaderRig rig;
    auto& p = rig.p();
    auto& panel = rig.panel();
    p.pattern.bars = 4;
    rig.ed().patternChanged();
    rig.tick (2000.0);
    const auto playAt = [&] (int step, double ms = 16.0)
    {
        p.clock.displayPosition = (float) step;
        p.clock.displayPlaying = true;
        rig.tick (ms);
    };
    struct Case
    {
        const char* name;
        std::function<void()> act;
        int firstBar;
    };
    const Case cases[] = {
        { "the view pages to the playing bar", [&] { playAt (20); }, 1 },
        { "and on with it", [&] { playAt (36); }, 2 },
        { "a bar key holds the view", [&] { rig.ed().keyPressed (juce::KeyPress ('1', {}, '1')); playAt (40); }, 0 },
        { "still held after a second", [&] { playAt (41, 1000.0); }, 0 },
        { "followed again after 1500 ms", [&] { playAt (42, 600.0); }, 2 },
        { "selected notes hold it", [&] { panel.setNoteSelection ({ { 0, 2, 0 } }); playAt (52, 2000.0); }, 2 },
        { "cleared, it follows", [&] { panel.clearSelection(); playAt (53, 2000.0); }, 3 },
        { "stopped, a page shown from elsewhere stays", [&] {
              p.clock.displayPosition = 0.0f;
              p.clock.displayPlaying = false;
              rig.tick (2000.0);
              panel.showBar (3, false);
              rig.tick();
          }, 3 },
        { "a stop's rewind takes it back to bar 1", [&] { panel.rewindView(); rig.tick(); }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.act();
        EXPECT_EQ (panel.getFirstBar(), c.firstBar);
    }
}
