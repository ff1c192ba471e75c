#pragma once
// The standalone program's window: JUCE's standalone window around the editor. Under a window
// manager it has the system's title bar only, with the Options menu in a menu bar (without
// one, JUCE's own title bar with its Options and close buttons); a size the window manager sets
// reaches the editor at the editor's own aspect; without an audio output device a silent one
// paces the play clock and the transport is told nothing is heard; and closing it asks the
// application to quit, which saves first.
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#include "ui/toolkit/RefreshListener.h"

namespace dusker
{
namespace standalone
{
// The part of the area that content of the given aspect (width over height, under a strip of
// fixed height at its top) fills without being cropped, centred in it; the whole area when it
// is within two pixels of that shape already, so rounding never shrinks a window step by step.
juce::Rectangle<int> fitContent (juce::Rectangle<int> area, double aspect, int fixedTop);
} // namespace standalone

class StandaloneWindow final : public juce::StandaloneFilterWindow,
                               private juce::MenuBarModel,
                               private juce::ChangeListener,
                               private juce::Timer
{
public:
    // The settings hold the session and the audio setup; they outlive the window.
    StandaloneWindow (const juce::String& title, juce::PropertySet* settings, bool systemTitleBar);
    ~StandaloneWindow() override;

    // Writes the session, the audio setup and the window's place into the settings (the caller
    // writes the settings file).
    void saveSession();

    void closeButtonPressed() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void childBoundsChanged (juce::Component* child) override;
    juce::BorderSize<int> getContentComponentBorder() override;

private:
    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int index, const juce::String& name) override;
    void menuItemSelected (int itemId, int index) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void displayRefreshed();
    void timerCallback() override;
    // Whether the editor's tick holds the window's refresh.
    bool editorFollowsRefresh();
    // Where the window manager's frame has its top left corner: a new window is placed by it,
    // while the window itself reports the corner of its client area.
    juce::Point<int> framePosition();
    // The processor's editor, while it sits in the window's content; null otherwise.
    juce::AudioProcessorEditor* editorInContent();

    void showOutputState();

    // While the title bar changes, the content keeps its size, so the editor never sees one
    // that it did not ask for.
    bool holdContent = false;
    // While the editor refits itself to a size the window was given, the window keeps that size:
    // asking for the editor's passing sizes sends the window manager requests whose answers
    // arrive as new sizes from outside, and the exchange grows the window without end.
    bool followingWindow = false;
    // The waiting X events are handed on a few times a second: on the window's own refresh
    // while the editor's tick holds it, so that this wakes the message thread no more often than
    // the refresh does, and on a timer while the tick rests, so that the refresh can rest too.
    static constexpr int readEventsEveryMs = 100;
    juce::uint32 lastEventsReadMs = 0;
    RefreshListener refresh { *this, [this] { displayRefreshed(); } };
};
} // namespace dusker
