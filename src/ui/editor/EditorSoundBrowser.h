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
    // Shows the page over the given area (refreshing the rows), or the expanded area while the
    // page is expanded, or hides it.
    void show (bool on, juce::Rectangle<int> area, juce::Rectangle<int> expandedArea);
    // Escape on the page: an open kit closes first; false when there was nothing to close.
    bool escape();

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
    juce::Rectangle<int> normal, expanded;
};
} // namespace dusker
