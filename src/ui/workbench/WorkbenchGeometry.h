#pragma once
// The kit workbench's fixed layout and its scroll maths: six category columns of 121 px steps
// beside the recordings column, 38 px rows under a 34 px new-sound slot, and the rail under
// the strip when there are more categories than fit.
#include <juce_graphics/juce_graphics.h>

namespace dusker::workbench
{
constexpr int columnWidth = 117;
constexpr int gap = 4;
constexpr int step = columnWidth + gap;
constexpr int visibleColumns = 6;
constexpr int stripLeft = 343, stripRight = 1065;
constexpr int top = 50, headBottom = 73, listTop = 74, bottom = 374;
constexpr int rowHeight = 38, tileHeight = 34, firstTileY = 112;
constexpr int listWindow = 300;
constexpr int recordingsX = 222, recordingsWidth = 109;

inline const juce::Rectangle<int> railBounds { stripLeft, 380, stripRight - stripLeft, 10 };

// The strip's furthest scroll for that many categories: none while six or fewer.
int maxScroll (int categories) noexcept;
// A column list's furthest scroll: the slot and seven rows fit the window.
int maxListScroll (int sounds) noexcept;
// The list scroll that shows row k inside the window, moving the current one as little as can be.
float revealListScroll (float current, int k, int sounds) noexcept;
// Where a release at that y lands among n tiles: before the first tile whose middle lies below.
int insertIndex (int y, int n, float listScroll) noexcept;

struct Rail
{
    juce::Rectangle<float> track, thumb;
    float travel = 1.0f;
};
Rail railGeometry (juce::Rectangle<int> bounds, int count, int visible, float scroll) noexcept;
// 0 off the rail, 1 before the thumb, 2 on it, 3 after it.
int railPart (const Rail& rail, juce::Point<int> p) noexcept;

// Snaps a scroll to a whole column inside the strip's range.
float snapToColumn (float scroll, int categories) noexcept;
} // namespace dusker::workbench
