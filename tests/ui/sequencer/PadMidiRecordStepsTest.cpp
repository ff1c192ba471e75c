// The record options strip's menus in the running window: each opens under its key at its
// width, and the pad map and MIDI channel chosen in the COUNT menu are what the pads answer to
// when notes come through the processor.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "processor/PadMap.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
void click (juce::Component& c, juce::Point<int> at)
{
    c.mouseDown (test::mouseAt (c, at.x, at.y));
    c.mouseUp (test::mouseAt (c, at.x, at.y));
}

int rowOf (const InkMenu& menu, int level, const juce::String& text)
{
    const auto& items = menu.getLevels()[(size_t) level].items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].text == text)
            return (int) i;
    return -1;
}

// Opens the COUNT menu with a click on its key and follows the path of rows, opening each
// submenu as the pointer resting on it does and clicking the last row.
bool chooseInCountMenu (test::EditorRig& rig, const juce::StringArray& path)
{
    auto& ed = rig.ed();
    ed.mouseDown (test::mouseAt (ed, ed.patternSection().recordBarRects().countChip.getCentreX(), ed.patternSection().recordBarRects().countChip.getCentreY()));
    auto& menu = ed.inkMenu();
    for (int level = 0; level < path.size(); ++level)
    {
        if (! menu.isVisible() || (int) menu.getLevels().size() <= level)
            return false;
        const int row = rowOf (menu, level, path[level]);
        if (row < 0)
            return false;
        if (level + 1 < path.size())
            menu.openSubmenu (level, row);
        else
            click (menu, menu.rowBounds (level, row).getCentre());
    }
    return ! menu.isVisible();
}

// The lanes that one note on the channel makes play.
std::uint32_t lanesPlayedBy (test::EditorRig& rig, int channel, int note)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100), 0);
    rig.block (midi);
    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::noteOff (channel, note), 0);
    rig.block (off);
    return fieldsOf (rig.p()).padInput.takeLanesHit();
}
} // namespace

TEST (PadMidiRecordSteps, TheStripsMenusOpenUnderTheirKeysAtTheirWidths)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.patternSection().setPadsView (true);
    rig.settle();
    const auto& r = ed.patternSection().recordBarRects();
    struct Case
    {
        const char* name;
        juce::Rectangle<int> key;
        int width;
        const char* firstRow;
    };
    const Case cases[] { { "repeat rate", r.repeatValueChip, 120, "1/4" }, { "count-in and pads", r.countChip, 200, "OFF" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ed.mouseDown (test::mouseAt (ed, c.key.getCentreX(), c.key.getCentreY()));
        auto& menu = ed.inkMenu();
        ASSERT_TRUE (menu.isVisible());
        EXPECT_TRUE (menu.getHeading().isEmpty());
        const auto& root = menu.getLevels().front();
        EXPECT_EQ (root.items.front().text, c.firstRow);
        EXPECT_GE (root.bounds.getWidth(), c.width);
        EXPECT_GE (root.bounds.getY(), c.key.getBottom()) << "under its key";
        EXPECT_LE (std::abs (root.bounds.getX() - c.key.getX()), 24);
        menu.dismiss();
    }
}

TEST (PadMidiRecordSteps, PadsAnswerTheMapAndChannelChosenInTheCountMenu)
{
    test::EditorRig rig;
    auto& p = rig.p();
    rig.ed().patternSection().setPadsView (true);
    rig.settle();
    const int hits = test::hitCount (fieldsOf (p).pattern);

    ASSERT_TRUE (chooseInCountMenu (rig, { "Pads answer to", "CLASSIC MPC" }));
    EXPECT_EQ (fieldsOf (p).padMap, 2);
    ASSERT_TRUE (chooseInCountMenu (rig, { "Pads answer to", "Listens on", "CHANNEL 3" }));
    EXPECT_EQ (fieldsOf (p).padInput.settings().midiChannel, 3);
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), hits) << "pads only, the loop is untouched";

    const int mpc = laneMidiNote (fieldsOf (p).pattern, 2, 1), gm = laneMidiNote (fieldsOf (p).pattern, 0, 1);
    ASSERT_GE (mpc, 0);
    ASSERT_NE (mpc, gm);
    struct Case
    {
        const char* name;
        int channel, note;
        std::uint32_t lanes;
    };
    const Case cases[] {
        { "the map's note on the channel", 3, mpc, 1u << 1 },
        { "the map's note on another channel", 4, mpc, 0u },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (lanesPlayedBy (rig, c.channel, c.note), c.lanes);
    }
}
