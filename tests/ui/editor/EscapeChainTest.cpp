// Escape's chain on the pattern page after the overlays: note slicing, then the note
// selection, then the lane selection, one a press; and a page switch closes the note editor
// and the add-lane picker.
#include "EditorRig.h"
#include "ui/sequencer/StepNoteEditor.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
const juce::KeyPress escape (juce::KeyPress::escapeKey);

StepNoteEditor& noteEditorOf (DuskerEditor& ed)
{
    for (auto* child : ed.getChildren())
        if (auto* n = dynamic_cast<StepNoteEditor*> (child))
            return *n;
    throw std::runtime_error ("no note editor");
}
} // namespace

TEST (EscapeChain, EachEscapeClearsOneSelectionOfThePage)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& panel = ed.sequencerPanelComponent();
    ed.setBounds (0, 0, 1100, 668);
    rig.p().pattern.lanes[0].steps[3].push_back (Hit {});
    ed.patternChanged();
    panel.clickLane (1, {});
    panel.clickLane (2, juce::ModifierKeys::commandModifier);
    panel.setNoteSelection ({ { 0, 3, 0 } });
    panel.setSlicing (true);
    ASSERT_EQ (panel.selectedLaneMask(), 0b110u);

    struct Case
    {
        const char* name;
        bool slicing, notes;
        unsigned lanes;
    };
    for (const auto& c : { Case { "slicing goes first", false, true, 0b110u }, Case { "then the notes", false, false, 0b110u },
                           Case { "then the lanes", false, false, 0u } })
    {
        SCOPED_TRACE (c.name);
        EXPECT_TRUE (ed.keyPressed (escape));
        EXPECT_EQ (panel.isSlicing(), c.slicing);
        EXPECT_EQ (! panel.getNoteSelection().empty(), c.notes);
        EXPECT_EQ (panel.selectedLaneMask(), c.lanes);
    }
    EXPECT_TRUE (ed.topBarComponent().state.selectedLanesLabel.isEmpty()) << "the feel dials act on the loop again";
    EXPECT_FALSE (ed.keyPressed (escape)) << "nothing left: the host may have it";
}

TEST (EscapeChain, APageSwitchClosesTheNoteEditorAndTheAddLanePicker)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& panel = ed.sequencerPanelComponent();
    ed.setBounds (0, 0, 1100, 668);
    rig.tick();
    rig.p().pattern.lanes[0].steps[3].push_back (Hit {});
    ed.patternChanged();
    ASSERT_TRUE (panel.onOpenNoteEditor);
    panel.onOpenNoteEditor (0, 3);
    auto& note = noteEditorOf (ed);
    ASSERT_TRUE (note.isVisible());
    panel.laneDeck().openPicker();
    ASSERT_TRUE (panel.laneDeck().pickerIsOpen());

    ed.setPage (1);
    EXPECT_FALSE (note.isVisible());
    EXPECT_FALSE (panel.laneDeck().pickerIsOpen());
}
