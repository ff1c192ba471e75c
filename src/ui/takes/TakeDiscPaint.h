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
    int icon = 0;     // 3 person, 5 folder, 6 crate box, 7 plus, 9 download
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
// A take as a record: one ring per lane around a cream label, every hit an arc on its lane's
// ring where it falls in the loop (swing and nudge included, the feel table and humanize not).
// Nothing below a radius of 4; ringsOnly draws the lanes without their hits.
void paintTakeDisc (juce::Graphics&, juce::Point<float> centre, float radius, const PatternModel&, float rotationSteps,
                    bool showTransport, bool pauseGlyph, bool ringsOnly);
} // namespace dusker
