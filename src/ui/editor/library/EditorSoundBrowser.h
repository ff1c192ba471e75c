#pragma once
// The editor's share of the sound browser page: the page over the library's model, shown while
// the side panel is the sound browser, and its clicks bound to the library's operations and the
// processor's sound preview.
#include "ui/browsers/SoundBrowserPage.h"

namespace dusker
{
class DuskerProcessor;
class EditorLibrary;

class EditorSoundBrowser
{
public:
    EditorSoundBrowser (DuskerProcessor& processor, EditorLibrary& library);

    SoundBrowserPage& page() noexcept { return browserPage; }
    // Shows the page (refreshing the rows) as a full-width panel under the top bar, over the
    // band and the top of the lanes, which stay usable below it; or hides it.
    void show (bool on);
    // The panel's areas in the editor: normal, and expanded over the editor's whole body.
    static juce::Rectangle<int> normalArea() { return { 0, 44, 1100, 278 }; }
    static juce::Rectangle<int> expandedArea() { return { 0, 44, 1100, 564 }; }
    // The kit workbench lies over the page expanded in its workbench mode; leaving it gives the
    // page back the size it had before.
    void setWorkbench (bool on);
    // A sound dragged out of the workbench leaves the page compact until the drag ends.
    void stepAsideForDrag (bool on);
    // After each step of the page's size (true while it still moves), once it is placed.
    std::function<void (bool moving)> onLayout;
    // Escape on the page: an open kit closes first; false when there was nothing to close.
    bool escape();
    // The lane a chosen sound goes to and the sounds it plays: the page marks them.
    void setSoundTarget (const SoundBrowserModel::SoundTarget& target);

    // The drag description of a sound row of the page ("tolva-sound:" with this editor's token).
    juce::String dragDescription (int soundIndex) const;
    const juce::String& dragInstance() const noexcept { return instance; }
    int soundChoiceCount() const;

private:
    void follow();

    DuskerProcessor& dusker;
    EditorLibrary& library;
    SoundBrowserPage browserPage;
    juce::String instance;
    bool wasExpanded = false, asideForDrag = false;
};
} // namespace dusker
