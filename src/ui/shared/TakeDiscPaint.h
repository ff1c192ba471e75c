#pragma once
// The paint routines the take panels share besides the disc itself (`paintTakeRecord`): a row
// of a sidebar list with its icon and count, the sunken well, the "…" options button and the
// sidebar with its search well. Stateless.
#include <juce_graphics/juce_graphics.h>
#include <vector>

namespace dusker
{
struct ListRow
{
    juce::String text;
    int icon = 0;     // 0 cloud, 1 screen, 2 star, 3 person, 4 clock, 5 folder, 6 crate box, 7 plus, 9 download, 13 trend
    int count = -1;   // -1: none
    bool selected = false, hovered = false, dim = false;
    int badge = 0;    // 0 none, 1 red, 2 gold, other ink
};

void paintListRow (juce::Graphics&, juce::Rectangle<int>, const ListRow&);
void paintInsetField (juce::Graphics&, juce::Rectangle<float>, float strength, float corner);
void paintMoreButton (juce::Graphics&, juce::Rectangle<float>, bool lit);
// The browsers' left sidebar in its fixed place: unless noCard its card; the search well at
// (21, 19, 176, 30) with its glyph and, with text, its clear cross; the rows (at rowRects when
// given, else 30 px apart from y 57 less rowScroll), clipped to the list and 9 px apart from row
// separatorBefore on (-1: the last), a separator above it; and a scroll thumb when they overflow
// (contentHeight when rowRects are given).
void paintSidePanel (juce::Graphics&, int height, const std::vector<ListRow>& rows, bool searchFocused, bool hasSearchText,
                     bool clearHovered, bool noCard, int rowScroll, int listHeight, int separatorBefore,
                     const std::vector<juce::Rectangle<int>>* rowRects, int contentHeight);
} // namespace dusker

namespace dusker
{
struct PatternModel;
struct Feel;
// The cream label of a disc: a play triangle or pause bars, or only a centre dot without them.
void paintPlayDot (juce::Graphics&, juce::Point<float> centre, float radius, bool showTransport, bool pauseGlyph);
// A take as a record: one ring per lane around a cream label, every hit an arc on its lane's
// ring where it plays in the loop: swing, the feel table, nudge and humanize placed the way the
// sequencer plays them (swing and humanize are the global amounts, feel the groove template,
// seed the humanize seed). Nothing below a radius of 4; ringsOnly draws the lanes without hits.
void paintTakeDisc (juce::Graphics&, juce::Point<float> centre, float radius, const PatternModel&, float rotationSteps,
                    bool showTransport, bool pauseGlyph, float swing, float humanize, std::uint64_t seed, const Feel* feel,
                    bool ringsOnly);
} // namespace dusker
