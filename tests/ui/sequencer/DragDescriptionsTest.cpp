/*
 * Covers the text that a dragged chop or sound carries and the card shown beside the pointer.
 * Descriptions come from the builders or are written by hand as prefix, index, @ and instance, and
 * are then read back against a list of 16. An index returns when kind, instance and range fit;
 * otherwise the reader gives nullopt.
 */
#include <gtest/gtest.h>
#include "ui/sequencer/DragDescriptions.h"

using namespace dusker;

TEST (DragDescriptions, OnlyOwnInRangeDragsAreRead)
{
    const auto self = newDragInstance(), other = newDragInstance();
    ASSERT_NE (self, other);
    struct Case
    {
        const char* name;
        juce::var description;
        bool chop;
        std::optional<int> expected;
    };
    // The last entry's number is too big for a 32-bit int and must be refused, not wrapped into
    // range.
    const Case cases[] = {
        { "own chop", chopDragDescription (12, self), true, 12 },
        { "own sound", soundDragDescription (3, self), false, 3 },
        { "workbench sound", soundDragDescription (dragtext::workbenchSound, self), false, dragtext::workbenchSound },
        { "another editor's chop", chopDragDescription (12, other), true, std::nullopt },
        { "a sound read as a chop", soundDragDescription (1, self), true, std::nullopt },
        { "beyond the list", chopDragDescription (20, self), true, std::nullopt },
        { "negative", juce::var ("tolva-chop:-3@" + self), true, std::nullopt },
        { "no number", juce::var ("tolva-chop:@" + self), true, std::nullopt },
        { "not a number", juce::var ("tolva-chop:x1@" + self), true, std::nullopt },
        { "without an instance", juce::var ("tolva-chop:2"), true, std::nullopt },
        { "not a string", juce::var (5), true, std::nullopt },
        { "huge", juce::var ("tolva-sound:99999999999@" + self), false, std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto read = c.chop ? parseChopDrag (c.description, self, 16) : parseSoundDrag (c.description, self, 16);
        EXPECT_EQ (read, c.expected);
    }
}

TEST (DragDescriptions, TheCardStaysBesideThePointerInsideTheLayer)
{
    const juce::Rectangle<int> layer (0, 0, 1100, 668);
    EXPECT_EQ (dropCardBounds (layer, { 100, 100 }, std::nullopt), juce::Rectangle<int> (118, 120, 300, 66));
    // Under a target; near the bottom it goes above the pointer.
    EXPECT_EQ (dropCardBounds (layer, { 100, 100 }, juce::Rectangle<int> (80, 90, 100, 30)).getY(), 126);
    // Below the pointer the card would end at 640 + 20 + 66 = 726, past 668, so it sits 12 px
    // above: 640 - 12 - 66 = 562. Its right edge stops 8 px inside the layer, at 1092.
    EXPECT_EQ (dropCardBounds (layer, { 1090, 640 }, std::nullopt), juce::Rectangle<int> (792, 562, 300, 66));
    EXPECT_TRUE (dropCardBounds ({ 0, 0, 400, 16 }, { 10, 10 }, std::nullopt).isEmpty());
}
