#pragma once
// What the library section answers the rest of the window: the sound browser, the grooves and the
// saved takes.
// The section implements it; the others reach it through the shell's library().
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
namespace editor
{
class LibraryRole
{
public:
    virtual ~LibraryRole() = default;

    // Its refreshes: the saved takes (the newest shown) and the sound browser synced.
    virtual void refreshSavedTakes (bool revealNew) = 0;
    virtual void syncSoundBrowser() = 0;
    // What the library section offers: the sound browser (its page and its workbench mode), the
    // grooves, the saved takes (their names and the browser's bounds in the window,
    // where a name field stays), the roll's pick and where the new-take popover opens (empty: the
    // band's slot).
    virtual void setBrowserWorkbench (bool on) = 0;
    virtual juce::String savedTakeName (const juce::File& file) const = 0;
    virtual juce::Rectangle<int> savedTakesArea() = 0;
    virtual void pickRollKitsInBrowser() = 0;
    virtual juce::Rectangle<int> newTakeAnchor() const noexcept = 0;
    // The saved takes opened from the band's TAKES key, a groove dropped on the lanes, the part
    // of the window the groove panel hides, the sound browser's place and whether it shows, its
    // deal of cards, its repaint, the take packs page's places in the window, the packs it
    // counts and a saved take shown.
    virtual void toggleSavedTakes() = 0;
    virtual void auditionGroove (const juce::String& id) = 0;
    virtual juce::Rectangle<int> grooveHiddenArea() = 0;
    // What the open panel hides of the lanes, in the window: the groove browser's part while it
    // shows, else the sound browser's.
    virtual juce::Rectangle<int> browserHiddenArea() = 0;
    virtual juce::Point<int> soundBrowserOrigin() = 0;
    virtual bool isSoundBrowserShown() = 0;
    virtual void dealSoundBrowser() = 0;
    virtual void repaintSoundBrowser() = 0;
    virtual juce::Rectangle<int> packsPageInWindow (juce::Rectangle<int> area) = 0;
    virtual void showPackCount (int packs, bool newPackWaiting) = 0;
    virtual void revealSavedTake (const juce::File& file) = 0;
    // The workbench's page in the browser: whether the browser shows, has settled or is leaving
    // the workbench, the picture of the workbench it holds while it moves, its name field, and
    // whether a compact browser leaves the band showing; what the browser or the groove panel's
    // hidden part lies over.
    virtual bool isSoundBrowserVisible() = 0;
    virtual bool isSoundBrowserSettled() = 0;
    virtual bool isBrowserLeavingWorkbench() = 0;
    virtual void setBrowserWorkbenchCover (const juce::Image& picture, bool show) = 0;
    virtual void showBrowserWorkbenchCover (bool show) = 0;
    virtual bool holdsBrowserWorkbenchCover() = 0;
    virtual juce::Rectangle<int> browserNameFieldArea() = 0;
    virtual bool browserLeavesBandShowing() = 0;
    virtual bool soundBrowserCovers (juce::Rectangle<int> area) = 0;
    virtual bool grooveBrowserHides (juce::Rectangle<int> area) = 0;

protected:
    LibraryRole() = default;
    LibraryRole (const LibraryRole&) = delete;
    LibraryRole& operator= (const LibraryRole&) = delete;
};
} // namespace editor
} // namespace dusker
