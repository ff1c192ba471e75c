/*
 * Works out where an open drawer ends and paints the shade below that edge. The functions build on
 * each other: shows asks edgeOf, which asks grooveEdge first, and 0 stands for no drawer all the
 * way up.
 */
#include "ui/editor/shell/DrawerShade.h"
#include "ui/toolkit/Palette.h"

namespace dusker::drawershade
{
int grooveEdge (const Drawers& d)
{
    // With grooveTop 100 the edge is 378, or 664 when expanded.
    if ((d.panel == editor::Panel::grooves || d.panel == editor::Panel::savedTakes) && d.grooveShowing)
        return d.grooveTop + (d.grooveExpanded ? 564 : 278);
    return 0;
}

int edgeOf (const Drawers& d)
{
    if (const int edge = grooveEdge (d); edge != 0)
        return edge;
    // Compact wins if both size flags are set.
    if (d.panel == editor::Panel::soundBrowser && d.soundShowing)
        return d.soundTop + (d.soundCompact ? 140 : d.soundWide ? 564 : 278);
    return 0;
}

bool shows (const Drawers& d, int bandBottom)
{
    const int edge = edgeOf (d);
    return d.patternPage && edge > 0 && edge < bandBottom;
}

void paint (juce::Graphics& g, juce::Rectangle<int> band)
{
    if (band.isEmpty())
        return;
    g.setColour (palette::ink.withAlpha (0.22f));
    // An even wash covers the band first; the darker lip, at most 10 px high, then fades out over
    // its top.
    g.fillRect (band);
    // The drawer's own shadow falls on the first pixels below its edge.
    const auto lip = band.withHeight (juce::jmin (10, band.getHeight())).toFloat();
    g.setGradientFill (juce::ColourGradient (palette::black.withAlpha (0.3f), 0.0f, lip.getY(), palette::black.withAlpha (0.0f),
                                             0.0f, lip.getBottom(), false));
    g.fillRect (lip);
}
} // namespace dusker::drawershade
