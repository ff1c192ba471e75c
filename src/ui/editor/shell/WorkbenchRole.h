#pragma once
// What the workbench section answers the rest of the window: whether it is open, its recording
// sources and its answers to the chop panel.
// The section implements it; the others reach it through the shell's workbench().
#include "ui/sound/SoundBand.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

namespace dusker
{
namespace kit
{
class CaptureSource;
}
namespace editor
{
class WorkbenchRole
{
public:
    virtual ~WorkbenchRole() = default;

    // What the workbench section offers: whether it is open, an edit of the effect panel open on
    // a built sound, the recording sources the break and the ambiance record from (the mic and
    // the phone), its answers to its chop panel (its record key, mic menu and sound list), and
    // throwing a built kit away.
    virtual bool isInWorkbench() const noexcept = 0;
    virtual void commitKitEffect() = 0;
    virtual bool micReady (std::function<void()> afterGrant) = 0;
    virtual std::unique_ptr<kit::CaptureSource> makeMicCapture() = 0;
    virtual bool phoneReady (bool captionWhenNot) = 0;
    virtual bool waitsForPhone() = 0;
    virtual void followPhoneWaits (bool landedChanged) = 0;
    virtual void recordAmbianceOnPhone() = 0;
    virtual bool ambianceOnPhone() const noexcept = 0;
    // Stops waiting for an ambiance from the phone; true when one was awaited.
    virtual bool endAmbianceOnPhone() = 0;
    virtual void showPhoneWell (SoundBand::WellState& state) = 0;
    virtual bool layerRecordArmed() const noexcept = 0;
    virtual void kitRecord (bool newSound) = 0;
    virtual void showKitMicMenu (juce::Rectangle<int> anchor) = 0;
    virtual void revealKitSound (const juce::String& soundId) = 0;
    virtual void deleteBuiltKit (const juce::String& kitId) = 0;
    // The chop strip's and the ambiance row's input menus and phone key, the sound browser's
    // NEW KIT key, and the browser's layout the workbench's page follows.
    virtual void showBreakMicMenu (juce::Rectangle<int> anchor) = 0;
    virtual void recordBreakOnPhone() = 0;
    virtual void showAmbianceMicMenu (juce::Rectangle<int> anchor) = 0;
    virtual void startBuiltKit() = 0;
    virtual void browserLayoutChanged (bool moving) = 0;

protected:
    WorkbenchRole() = default;
    WorkbenchRole (const WorkbenchRole&) = delete;
    WorkbenchRole& operator= (const WorkbenchRole&) = delete;
};
} // namespace editor
} // namespace dusker
