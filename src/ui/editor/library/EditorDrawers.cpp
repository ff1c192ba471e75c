// The browser drawers that slide over the pattern page: the catcher over the band below the open
// groove browser (a click there closes the panel), the shade below either drawer's edge and the
// drawer layers' order.
#include "ui/editor/library/LibrarySection.h"

namespace dusker
{
namespace
{
// The top of the transport bar at the base size: the band below a drawer ends there.
constexpr int bandBottom = 608;
} // namespace

void editor::LibrarySection::wireDrawerLayers()
{
    libraryCatcher.onClick = [this] {
        if (shell.pages().panelModeNow() == editor::Panel::grooves || shell.pages().panelModeNow() == editor::Panel::soundBrowser || shell.pages().panelModeNow() == editor::Panel::savedTakes)
            shell.pages().setPanel (editor::Panel::none);
    };
    // A drop onto the lanes below the drawer must reach them.
    libraryCatcher.isDragging = [this] { return shell.dragContainer().isDragAndDropActive(); };
    shell.window().addAndMakeVisible (libraryCatcher);
    orderDrawerLayers();
    updateDrawerMetrics();
}

drawershade::Drawers editor::LibrarySection::drawersNow()
{
    drawershade::Drawers d;
    d.panel = shell.pages().panelModeNow();
    d.patternPage = shell.pages().pageNow() == editor::Page::pattern;
    d.grooveShowing = grooveView.isVisible();
    d.grooveExpanded = grooveView.isExpanded();
    d.grooveTop = grooveView.getY();
    const auto& sounds = soundBrowser.page();
    d.soundShowing = sounds.isVisible();
    d.soundCompact = sounds.isCompact();
    d.soundWide = sounds.sizeAnimation().wide.target;
    d.soundTop = sounds.getY();
    return d;
}

void editor::LibrarySection::updateDrawerMetrics()
{
    auto& c = libraryCatcher;
    if (c.getBounds() != shell.window().getLocalBounds())
        c.setBounds (shell.window().getLocalBounds());
    // Only a drawer that is the side panel has an edge: off those panels the drawers' own
    // bounds and flags are not read.
    const bool drawerPanel = shell.pages().panelModeNow() == editor::Panel::grooves || shell.pages().panelModeNow() == editor::Panel::soundBrowser || shell.pages().panelModeNow() == editor::Panel::savedTakes;
    drawershade::Drawers drawers;
    drawers.panel = shell.pages().panelModeNow();
    if (drawerPanel)
    {
        drawers = drawersNow();
        ++shell.tickState().drawerReads;
    }
    // The lanes below the sound browser stay usable (a sound is picked for the lane clicked), so
    // only the groove browser's drawer closes on a press below it.
    const int edge = drawershade::grooveEdge (drawers);
    c.bandTop = edge;
    c.bandBottom = bandBottom;
    c.catching = shell.pages().pageNow() == editor::Page::pattern && edge > 0 && edge < bandBottom;

    const auto before = c.shadeBand();
    c.shade = drawershade::shows (drawers, bandBottom);
    c.shadeTop = drawershade::edgeOf (drawers);
    if (const auto after = c.shadeBand(); after != before)
        c.repaint (before.getUnion (after));
}

void editor::LibrarySection::orderDrawerLayers()
{
    juce::Component* sounds = &soundBrowser.page();
    juce::Component* grooves = &grooveView;
    auto* lower = shell.window().getIndexOfChildComponent (sounds) < shell.window().getIndexOfChildComponent (grooves) ? sounds : grooves;
    libraryCatcher.toBehind (lower);
    shell.pattern().putFaceSwitchBehind (libraryCatcher);
}
} // namespace dusker
