// How the window keeps to its screen: the room the display's work area leaves it, the scale it
// opens at, the grip held to the room and sizes set from outside taken as a scale.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
editorscale::Room DuskerEditor::screenRoom (bool fromWindowCorner) const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    editorscale::Placement at;
    if (isShowing())
    {
        // The window the editor sits in, with its native frame when it has one.
        auto* top = getTopLevelComponent();
        auto window = top->getScreenBounds();
        if (auto* peer = top->getPeer())
            if (const auto frame = peer->getFrameSizeIfPresent())
                frame->addTo (window);
        at.window = window.toFloat();
        at.editor = localAreaToGlobal (getLocalBounds().toFloat());
    }
    const auto* display = at.window.isEmpty() ? displays.getPrimaryDisplay() : displays.getDisplayForRect (at.window.toNearestInt());
    if (display == nullptr)
        return {};
    at.workArea = display->userArea.toFloat();
    const auto* parent = getParentComponent();
    at.outer = scales.host * (parent != nullptr ? parent->localAreaToGlobal (juce::Rectangle<float> (1000.0f, 1000.0f)).getWidth() / 1000.0f : 1.0f);
    return editorscale::roomOf (at, fromWindowCorner);
}

void DuskerEditor::scaleFromGrip (float scale)
{
    applyUiScale (editorscale::fittedScale (scale, screenRoom (true)), false);
}

bool DuskerEditor::fitOutsideSize()
{
    // The editor sizes itself to 1100 x 668; a pixel off is the rounding of the window around it.
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0 || (std::abs (w - editorlayout::width) <= 1 && std::abs (h - editorlayout::height) <= 1))
        return false;
    // The size set, in pixels of the interface at scale 1: the component around the editor's
    // where the editor fills it (a host's view), which holds the size before the editor's own
    // pixels round it; else the editor's size at its scale.
    auto size = juce::Point<float> ((float) w, (float) h) * scales.ui;
    if (const auto* parent = getParentComponent(); parent != nullptr && scales.host > 0.0f)
    {
        const auto around = parent->getLocalBounds(), filled = getBoundsInParent();
        if (std::abs (around.getWidth() - filled.getWidth()) <= 2 && std::abs (around.getHeight() - filled.getHeight()) <= 2)
            size = juce::Point<float> ((float) around.getWidth(), (float) around.getHeight()) / scales.host;
    }
    applyUiScale (editorscale::fittedScale (editorscale::scaleOfSize (size.x, size.y, scales.ui), screenRoom (false)), true);
    return true;
}

void DuskerEditor::fitOnScreen()
{
    applyUiScale (editorscale::openingScale (scales.ui, screenRoom (false)), false);
}
} // namespace dusker
