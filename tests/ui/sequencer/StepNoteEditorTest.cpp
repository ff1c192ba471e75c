// The note editor on a live lane: opened from a double-click on the page, it edits the step's
// hits in place, walks between steps, closes on a new pattern and follows a new session.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/SequencerPage.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
Hit hitAt (float t, float v = 0.8f)
{
    Hit h;
    h.t = t;
    h.v = v;
    return h;
}

class NoteEditorRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setBounds (0, 0, 1100, 668);
        window.addAndMakeVisible (panel);
        panel.setBounds (0, 184, 1100, 400);
        window.addChildComponent (editor);
        page.setNoteEditor (&editor);
        page.onHover = [this] (const juce::String& c) { hover = c; };
        page.connect();
        loop (3, 1);
    }
    void loop (int lanes, int bars)
    {
        fieldsOf (p).pattern.lanes.clear();
        for (int i = 0; i < lanes; ++i)
        {
            auto lane = makeLane (i == 0 ? Role::kick : Role::snare);
            lane.steps = {};
            fieldsOf (p).pattern.lanes.push_back (lane);
        }
        fieldsOf (p).pattern.bars = bars;
        p.patternChanged();
        page.patternChanged();
    }
    // A press inside the panel at panel coordinates.
    void press (juce::Point<float> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto pt = at + editor.getSlab().getPosition().toFloat();
        editor.mouseDown (test::mouseAt (editor, pt, mods));
        editor.mouseUp (test::mouseAt (editor, pt, mods));
    }
    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        const auto o = editor.getSlab().getPosition().toFloat();
        editor.mouseDown (test::mouseAt (editor, from + o));
        editor.mouseDrag (test::mouseAt (editor, to + o));
        editor.mouseUp (test::mouseAt (editor, to + o));
    }
    StepHits& hits (int lane, int step) { return fieldsOf (p).pattern.lanes[(size_t) lane].steps[(size_t) step]; }
    static juce::Point<float> column (float t, float y = 140.0f)
    {
        return { 44.0f + StepNoteEditor::columnWidth * (1.0f + t), y };
    }

    test::TempDataRoot root;
    DuskerProcessor p;
    juce::Component window;
    SequencerPanel panel;
    StepNoteEditor editor;
    SequencerPage page { p, panel };
    juce::String hover;
};
} // namespace

TEST_F (NoteEditorRig, ADoubleClickOpensItOnTheStepAndEditsGoToTheLoop)
{
    hits (1, 4) = { hitAt (0.0f) };
    hits (1, 4)[0].gate = 0.25f;
    page.patternChanged();
    auto* grid = panel.gridOf (1);
    const int x = juce::roundToInt (4.1f * grid->stepWidth());
    grid->mouseDoubleClick (test::mouseAt (*grid, x, grid->getHeight() - 3));
    ASSERT_TRUE (editor.isVisible());
    EXPECT_EQ (page.noteLane(), 1);
    EXPECT_EQ (page.noteStep(), 4);
    EXPECT_EQ (editor.title(), juce::String::fromUTF8 ("SNARE \xc2\xb7 STEP 5"));
    EXPECT_EQ (editor.getSlab().getWidth(), 540);
    EXPECT_GE (editor.getSlab().getY(), 10);

    // A click in the edited column places a hit off the feel, a quarter step long.
    const auto steps = fieldsOf (p).undoHistory.undoCount();
    press (column (0.5f));
    ASSERT_EQ (hits (1, 4).size(), 2u);
    EXPECT_NEAR (hits (1, 4)[1].t, 0.5f, 1e-6f);
    EXPECT_NEAR (hits (1, 4)[1].gate, 0.25f, 1e-6f);
    EXPECT_FALSE (hits (1, 4)[1].followsFeel);
    EXPECT_GT (fieldsOf (p).undoHistory.undoCount(), steps);
    EXPECT_EQ (panel.gridOf (1)->layoutBlocks (0.0f).size(), 2u);

    // Velocity drag of the first hit's top, then chance and conditions for the whole step.
    editor.setCondition (0);
    drag ({ column (0.0f).x + 3.0f, 148.0f - 96.0f * 0.8f }, { column (0.0f).x + 3.0f, 148.0f - 96.0f * 0.5f });
    EXPECT_NEAR (hits (1, 4)[0].v, 0.5f, 0.011f);
    editor.deleteHit (-1);
    press ({ 100.0f, 100.0f }, juce::ModifierKeys::leftButtonModifier); // the empty timeline of the previous step
    EXPECT_EQ (page.noteStep(), 3);
    editor.goToStep (4);
    editor.setChance (0.0f);
    for (const auto& h : hits (1, 4))
        EXPECT_EQ (h.p, 0.05f); // no hit selected: every hit, never below 5 %
    hits (1, 4)[0].cond = 6;
    press ({ 380.0f, 200.0f }, juce::ModifierKeys::rightButtonModifier); // right-click on WHEN
    EXPECT_EQ (passConditionName (hits (1, 4)[0].cond), "4TH OF 4");
    EXPECT_EQ (passConditionName (42), "EVERY PASS");

    // Hits per step: one hit with the earliest hit's values.
    press ({ 33.0f, 200.0f });
    ASSERT_EQ (hits (1, 4).size(), 1u);
    EXPECT_EQ (hits (1, 4)[0].gate, -1.0f);
    EXPECT_EQ (hits (1, 4)[0].t, 0.0f);

    // Keys: Up is not taken without a selection; Delete always is.
    EXPECT_FALSE (editor.panelKeyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_TRUE (editor.panelKeyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (hits (1, 4).size(), 1u);

    // Hover reads the controls.
    const auto o = editor.getSlab().getPosition().toFloat();
    editor.mouseMove (test::mouseAt (editor, o + juce::Point<float> (270.0f, 200.0f)));
    EXPECT_EQ (hover, "PLAY CHANCE: 5%");
    editor.mouseMove (test::mouseAt (editor, o + column (0.5f, 60.0f)));
    EXPECT_EQ (hover, "CLICK TO PLACE A HIT");
}

TEST_F (NoteEditorRig, WalkingPastTheLoopEndWrapsAndPagesTheSequencer)
{
    loop (1, 4);
    panel.setVisibleBars (1);
    hits (0, 63) = { hitAt (0.0f) };
    page.patternChanged();
    panel.showBar (3, false);
    page.openNoteEditor (0, 63);
    EXPECT_EQ (editor.title(), juce::String::fromUTF8 ("KICK \xc2\xb7 BAR 4 \xc2\xb7 STEP 16"));
    editor.panelKeyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (page.noteStep(), 0);
    EXPECT_EQ (panel.getFirstBar(), 0);
    EXPECT_EQ (editor.title(), juce::String::fromUTF8 ("KICK \xc2\xb7 BAR 1 \xc2\xb7 STEP 1"));

    // A new hit near the loop's end never runs past it.
    page.openNoteEditor (0, 63);
    press (column (0.9f));
    EXPECT_LE (hits (0, 63).back().t + hits (0, 63).back().gate, 1.0f + 1e-5f);
}

TEST_F (NoteEditorRig, ItClosesOnANewPatternAndFollowsANewSession)
{
    hits (2, 6) = { hitAt (0.0f) };
    page.patternChanged();
    page.openNoteEditor (2, 6);
    ASSERT_TRUE (editor.isVisible());
    page.patternChanged();
    EXPECT_FALSE (editor.isVisible());
    EXPECT_EQ (page.noteLane(), -1);

    // A new session with the lane: the editor now edits the new loop's hits.
    page.openNoteEditor (2, 6);
    auto session = fieldsOf (p).pattern;
    session.lanes[2].steps[6] = { hitAt (0.25f), hitAt (0.75f) };
    fieldsOf (p).pattern = session;
    page.sessionChanged();
    ASSERT_TRUE (editor.isVisible());
    ASSERT_NE (editor.stepHits(), nullptr);
    EXPECT_EQ (editor.stepHits()->size(), 2u);

    // A new session without the lane closes it.
    fieldsOf (p).pattern.lanes.resize (2);
    page.sessionChanged();
    EXPECT_FALSE (editor.isVisible());

    // Even without being told, it never reaches into lanes that are gone.
    loop (3, 1);
    page.openNoteEditor (2, 0);
    fieldsOf (p).pattern.lanes.resize (1);
    fieldsOf (p).pattern.lanes.shrink_to_fit();
    EXPECT_EQ (editor.stepHits(), nullptr);
    press (column (0.5f));
    editor.setHitsPerStep (4);
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), 1u);
    EXPECT_EQ (test::snapshot (window).getWidth(), 1100);
}
