#pragma once
// What the chrome section answers the rest of the window: the transport, kits, MIDI learn and what
// the frame shows.
// The section implements it; the others reach it through the shell's chrome().
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
namespace editor
{
class ChromeRole
{
public:
    virtual ~ChromeRole() = default;

    // The MIDI link menu of a learn slot, the transport, a library kit used, MIDI learn stopped.
    virtual void showMidiLinkMenu (int slot, juce::Rectangle<int> anchor) = 0;
    virtual void togglePlay() = 0;
    virtual void ensurePlaying() = 0;
    virtual bool useLibraryKit (int index) = 0;
    virtual void stopMidiLearn() = 0;
    // A lane listens for its MIDI note (the learn strip says so).
    virtual void listenForPadNote (int lane) = 0;
    // What the chrome section offers: a run of wheel steps on a control folding into one undo step.
    virtual void setWheelGesture() = 0;
    // What other sections show on the frame: the feel dials (true when they changed), the
    // settings key's update dot, the EXPORT key lit while its sheet shows, where the kit chooser
    // is, the caption's text, the hover help's switch and a caption saying a setting failed.
    virtual bool showFeelDials (const juce::String& label, juce::Colour colour, float swing, float loose) = 0;
    virtual void setUpdateOffered (bool offered) = 0;
    virtual void setExportSheetShowing (bool showing) = 0;
    virtual juce::Rectangle<int> kitChooserArea() const noexcept = 0;
    virtual juce::String captionText() const = 0;
    virtual bool isHoverHelpOn() const noexcept = 0;
    virtual void setHoverHelpOn (bool on) = 0;
    virtual void showCaptionFailure (const juce::String& text) = 0;
    virtual void raiseCaption() = 0;

protected:
    ChromeRole() = default;
    ChromeRole (const ChromeRole&) = delete;
    ChromeRole& operator= (const ChromeRole&) = delete;
};
} // namespace editor
} // namespace dusker
