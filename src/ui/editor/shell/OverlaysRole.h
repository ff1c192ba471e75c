#pragma once
// The window's floating layers: the one menu, the overlays Escape closes, their order and
// place, and the scrim under them.
// The window implements it; its sections reach it through the shell's overlays().
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class InkMenu;
namespace editor
{
class OverlaysRole
{
public:
    virtual ~OverlaysRole() = default;

    virtual void layoutOverlays() = 0;
    virtual void hideScrim() = 0;
    // The floating layers brought back over the workbench's page and band.
    virtual void raiseOverWorkbench() = 0;
    virtual InkMenu& inkMenu() noexcept = 0;
    virtual void dismissOverlays (const juce::Component* except) = 0;
    virtual bool closeTopOverlay() = 0;
    virtual void raiseFloatingLayers() = 0;

protected:
    OverlaysRole() = default;
    OverlaysRole (const OverlaysRole&) = delete;
    OverlaysRole& operator= (const OverlaysRole&) = delete;
};
} // namespace editor
} // namespace dusker
