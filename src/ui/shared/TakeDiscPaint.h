#pragma once
// The paint routines the take panels share besides the disc itself (`paintTakeRecord`): a row
// of a sidebar list with its icon and count, the sunken well, the "…" options button and the
// sidebar's search well. Stateless.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
struct ListRow
{
    juce::String text;
    int icon = 0;     // 0 cloud, 1 screen, 2 star, 3 person, 4 clock, 5 folder, 6 crate box, 7 plus, 9 download
    int count = -1;   // -1: none
    bool selected = false, hovered = false, dim = false;
    int badge = 0;    // 0 none, 1 red, 2 gold, other ink
};

void paintListRow (juce::Graphics&, juce::Rectangle<int>, const ListRow&);
void paintInsetField (juce::Graphics&, juce::Rectangle<float>, float strength, float corner);
void paintMoreButton (juce::Graphics&, juce::Rectangle<float>, bool lit);
// The search well at (21, 19, 176, 30) with its glyph and, with text, its clear cross.
void paintSearchWell (juce::Graphics&, bool focused, bool hasText, bool clearHovered);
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
