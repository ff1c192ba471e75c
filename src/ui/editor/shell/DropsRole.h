#pragma once
// Files and sounds dropped on the window: where a drag over a section lands, a sound placed on a
// lane and the menu of a new lane.
// The window implements it; its sections reach it through the shell's drops().
#include "core/Role.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class SoundDropTargets;
struct SampleRef;
struct SoundPlacement;
namespace editor
{
class DropsRole
{
public:
    virtual ~DropsRole() = default;

    // Files dragged over the chop strip: the window's drop layer decides where they land.
    virtual void externalFileDrag (const juce::StringArray& files) = 0;
    virtual void probeDroppedFiles (const juce::StringArray& files, juce::Point<int> position) = 0;
    virtual bool dropSoundFiles (const juce::StringArray& files, juce::Point<int> position) = 0;
    virtual const SoundDropTargets& dropTargets() const noexcept = 0;
    virtual void endExternalDrag() = 0;
    virtual bool placeSound (const SampleRef& ref, Role role, const juce::String& name, SoundPlacement& placement) = 0;
    virtual void showAddLaneMenu (juce::Rectangle<int> anchor) = 0;

protected:
    DropsRole() = default;
    DropsRole (const DropsRole&) = delete;
    DropsRole& operator= (const DropsRole&) = delete;
};
} // namespace editor
} // namespace dusker
