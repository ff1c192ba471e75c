#pragma once
// The shade over the band between an open browser drawer and the transport bar: it marks where
// the drawer ends over the lanes. Where the drawer's edge lies, when the shade shows, and its
// look; the catcher over that band draws it.
#include "ui/editor/shell/PagesAndPanels.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::drawershade
{
// The two drawers as the editor sees them, tops in editor coordinates.
struct Drawers
{
    editor::Panel panel = editor::Panel::none;
    bool patternPage = true;
    bool grooveShowing = false, grooveExpanded = false;
    int grooveTop = 0;
    bool soundShowing = false, soundCompact = false, soundWide = false;
    int soundTop = 0;
};

// The groove browser's lower edge while it is the side panel (grooves or saved takes), else 0.
int grooveEdge (const Drawers&);
// The lower edge of whichever drawer is the side panel, else 0.
int edgeOf (const Drawers&);
// Only on the pattern page, and only while the edge lies strictly inside the pages.
bool shows (const Drawers&, int bandBottom);

void paint (juce::Graphics&, juce::Rectangle<int> band);
} // namespace dusker::drawershade
