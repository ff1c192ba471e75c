// The browser drawers that slide over the pattern page: the catcher over the band below the open
// groove browser (a click there closes the panel) and the drawer layers' order.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
namespace
{
// The top of the transport bar at the base size: the band below a drawer ends there.
constexpr int bandBottom = 608;
} // namespace

void DuskerEditor::wireDrawerLayers()
{
    libraryCatcher.onClick = [this] {
        if (panelMode == 3 || panelMode == 4 || panelMode == 5)
            setPanel (0);
    };
    // A drop onto the lanes below the drawer must reach them.
    libraryCatcher.isDragging = [this] { return isDragAndDropActive(); };
    addAndMakeVisible (libraryCatcher);
    orderDrawerLayers();
    updateDrawerMetrics();
}

void DuskerEditor::updateDrawerMetrics()
{
    if (libraryCatcher.getBounds() != getLocalBounds())
        libraryCatcher.setBounds (getLocalBounds());
    // The lanes below the sound browser stay usable (a sound is picked for the lane clicked), so
    // only the groove browser's drawer closes on a press below it.
    int edge = 0;
    if ((panelMode == 3 || panelMode == 5) && grooveView.isVisible())
        edge = grooveView.getY() + (grooveView.isExpanded() ? 564 : 278);
    libraryCatcher.bandTop = edge;
    libraryCatcher.bandBottom = bandBottom;
    libraryCatcher.catching = page == 0 && edge > 0 && edge < bandBottom;
}

void DuskerEditor::orderDrawerLayers()
{
    juce::Component* sounds = &soundBrowser.page();
    juce::Component* grooves = &grooveView;
    auto* lower = getIndexOfChildComponent (sounds) < getIndexOfChildComponent (grooves) ? sounds : grooves;
    libraryCatcher.toBehind (lower);
    faceSwitch.toBehind (&libraryCatcher);
}
} // namespace dusker
