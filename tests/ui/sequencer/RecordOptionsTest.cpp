/*
 * Builds the snap menu from a live processor and panel, compares the marked entry with the panel's
 * grid, and runs one entry's action to see the grid change. The option setters are then called
 * with values inside and outside their ranges and read back from the recorder, pad input and
 * metronome. The menu is built anew after each change, so that its marks reflect the new state.
 */
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/RecordOptions.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ProcessorFields.h"

using namespace dusker;

TEST (RecordOptions, TheSnapMenuMarksTheGridAndSetsIt)
{
    // Declared before the processor, so it is set up first and outlives it.
    test::TempDataRoot root;
    DuskerProcessor p;
    SequencerPanel panel;
    struct Case
    {
        float grid;
        const char* current;
    };
    for (const auto& c : { Case { 0.6667f, "1/16T" }, Case { 0.7f, "1/16" }, Case { 0.0f, "FREE" }, Case { 4.0f, "1/4" } })
    {
        SCOPED_TRACE (c.grid);
        panel.setGrid (c.grid);
        const auto items = recordoptions::snapMenu (p, panel, false);
        ASSERT_EQ (items.size(), 6u);
        for (const auto& item : items)
            EXPECT_EQ (item.selected, item.text == c.current) << item.text;
    }
    auto items = recordoptions::snapMenu (p, panel, false);
    items[5].action();
    EXPECT_EQ (panel.getGrid(), 0.0f);

    // With the pads face, the strength submenu; 0.5 marks 50%, 0.333 marks nothing.
    recordoptions::setRecordStrength (p, 50);
    items = recordoptions::snapMenu (p, panel, true);
    // Stops here on a wrong size, before item 6 is indexed.
    ASSERT_EQ (items.size(), 7u);
    EXPECT_EQ (items[6].text, "Recorded hits pull");
    EXPECT_TRUE (items[6].children[1].selected);
    auto s = fieldsOf (p).recorder.settings();
    s.strength = 0.333f;
    fieldsOf (p).recorder.setSettings (s);
    const auto pulled = recordoptions::snapMenu (p, panel, true);
    for (const auto& child : pulled[6].children)
        EXPECT_FALSE (child.selected);

    // The record options store their values within their ranges.
    recordoptions::setRepeatRate (p, 1.0f / 3.0f);
    EXPECT_NEAR (fieldsOf (p).padInput.repeatRateSteps(), 1.0f / 3.0f, 1e-6f);
    // Values out of range are moved to the nearest limit and not refused: 0.01 becomes 0.08, a
    // count-in of 5 becomes 2, a level of 150 becomes 1.0 and channel 17 becomes 16.
    recordoptions::setRepeatRate (p, 0.01f);
    EXPECT_NEAR (fieldsOf (p).padInput.repeatRateSteps(), 0.08f, 1e-6f);
    recordoptions::setCountIn (p, 5);
    EXPECT_EQ (fieldsOf (p).recorder.settings().countIn, 2);
    recordoptions::setClickLevel (p, 150);
    EXPECT_EQ (fieldsOf (p).metronome.level.load(), 1.0f);
    recordoptions::setMidiChannel (p, 17);
    EXPECT_EQ (fieldsOf (p).padInput.settings().midiChannel, 16);
}
