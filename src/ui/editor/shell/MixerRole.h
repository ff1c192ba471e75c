#pragma once
// What the mixer section answers the rest of the window: its refreshes, the focus shown in its
// panels and the effect panel.
// The section implements it; the others reach it through the shell's mixer().
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <map>

namespace dusker
{
struct Lane;
namespace editor
{
class MixerRole
{
public:
    virtual ~MixerRole() = default;

    // Its refreshes, and the lane's focus shown in its panels.
    virtual void refreshMixer() = 0;
    virtual void refreshMixerDeck() = 0;
    virtual void showFocusInPanels (int lane) = 0;
    // What the mixer section offers: the effect panel the workbench opens on a built sound, the
    // master's values it shows, and an open master panel following a controller.
    virtual std::map<juce::String, float> masterEffectValues() const = 0;
    virtual void followMasterEffects() = 0;
    // The effect panel as the workbench opens it on a built sound (with the master's values).
    virtual bool isFxPanelShown() const = 0;
    virtual void dismissFxPanel() = 0;
    virtual void openFxPanelOn (std::function<Lane*()> findLane, int module, juce::Colour accent, juce::Rectangle<int> anchor) = 0;

protected:
    MixerRole() = default;
    MixerRole (const MixerRole&) = delete;
    MixerRole& operator= (const MixerRole&) = delete;
};
} // namespace editor
} // namespace dusker
