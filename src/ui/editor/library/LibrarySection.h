#pragma once
// The window's library area: the sound browser over the library's model, the groove browser
// (side panel 3), the saved-takes browser inside it (side panel 5), the catcher and shade below
// the open drawer, and the preview level the browser's cover follows. It reaches the rest of the
// window through the shell.
#include "core/PackGrooves.h"
#include "export/SavedTakes.h"
#include "ui/browsers/GrooveBrowser.h"
#include "ui/editor/library/EditorSoundBrowser.h"
#include "ui/editor/shell/CollectionOffer.h"
#include "ui/editor/shell/DrawerShade.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/LibraryRole.h"
#include "ui/editor/shell/PagesAndPanels.h"
#include "ui/editor/shell/Section.h"
#include "ui/takes/SavedTakesBrowser.h"

namespace dusker
{
class DuskerProcessor;
class EditorLibrary;
} // namespace dusker

namespace dusker::editor
{
class LibrarySection : public Section, public LibraryRole
{
public:
    LibrarySection (EditorShell& shell, DuskerProcessor& dusker);

    // The library: the sound browser's page over the library's model and the operations it
    // calls (EditorSoundBrowser.cpp).
    SoundBrowserPage& soundBrowserPage() noexcept { return soundBrowser.page(); }
    EditorSoundBrowser& soundBrowserShare() noexcept { return soundBrowser; }
    void wireSoundBrowserDrags();
    void wireSoundBrowserKeys();
    void wireSoundBrowserRollWith();
    void syncRollWithPick();
    // The sound browser picking the kits the roll draws from (EditorSoundBrowser.cpp).
    void pickRollKitsInBrowser() override;
    // The page's place, whether it shows, its deal of cards and its workbench mode.
    juce::Point<int> soundBrowserOrigin() override { return soundBrowser.page().getPosition(); }
    bool isSoundBrowserShown() override;
    void dealSoundBrowser() override { soundBrowser.page().startDeal(); }
    void setBrowserWorkbench (bool on) override { soundBrowser.setWorkbench (on); }
    // The workbench's page in the browser: whether the browser shows, has settled or is leaving
    // the workbench, the picture of the workbench it holds while it moves, and its name field.
    void repaintSoundBrowser() override { soundBrowser.page().repaint(); }
    bool isSoundBrowserVisible() override { return soundBrowser.page().isVisible(); }
    bool isSoundBrowserSettled() override { return soundBrowser.page().isSettled(); }
    bool isBrowserLeavingWorkbench() override;
    void setBrowserWorkbenchCover (const juce::Image& picture, bool show) override { soundBrowser.page().setWorkbenchCover (picture, show); }
    void showBrowserWorkbenchCover (bool show) override { soundBrowser.page().showWorkbenchCover (show); }
    bool holdsBrowserWorkbenchCover() override { return soundBrowser.page().holdsWorkbenchCover(); }
    juce::Rectangle<int> browserNameFieldArea() override;
    // A compact browser, open or opening, leaves the band under it showing.
    bool browserLeavesBandShowing() override;
    // Whether the browser, or the groove panel's hidden part, lies over an area of the window.
    bool soundBrowserCovers (juce::Rectangle<int> area) override;
    bool grooveBrowserHides (juce::Rectangle<int> area) override;
    // The sound browser is told the selected lane, its layer and its layers' sounds
    // (EditorSoundBrowserSync.cpp).
    void syncSoundBrowser() override;

    // The saved-takes browser, side panel 5, and the saved takes it lists (EditorSavedTakes.cpp).
    SavedTakesBrowser& savedTakesBrowser() noexcept { return savedTakes; }
    void toggleSavedTakes() override;
    void refreshSavedTakes (bool revealNew) override;
    void placeSavedTake (const juce::String& path, bool patternOnly);
    void showSavedTakeMenu (const juce::String& path, juce::Rectangle<int> anchor);
    void wireSavedTakes();
    juce::String savedTakeName (const juce::File& file) const override;
    // The take packs page's places in the window, the packs the rail counts, a saved take shown,
    // and the browser's bounds in the window (where a name field stays).
    juce::Rectangle<int> packsPageInWindow (juce::Rectangle<int> area) override;
    void showPackCount (int packs, bool newPackWaiting) override;
    void revealSavedTake (const juce::File& file) override { savedTakes.revealTake (file); }
    juce::Rectangle<int> savedTakesArea() override;
    // The groove browser, side panel 3: the factory grooves and saved takes it lists, auditions
    // onto the lanes, keeping one as a take and an entry's record menu (EditorGrooves.cpp).
    GrooveBrowser& grooveBrowser() noexcept { return grooveView; }
    void refreshGrooveList();
    void auditionGroove (const juce::String& id) override;
    // The part of the window the open panel hides.
    juce::Rectangle<int> grooveHiddenArea() override;
    juce::Rectangle<int> browserHiddenArea() override;
    void keepGroove();
    void showRecordMenu (const juce::String& id, juce::Rectangle<int> anchor);
    void setGrooveLiked (const juce::String& id, bool liked);
    juce::StringArray likedGrooveIds() const;
    void wireGrooveBrowser();
    void lowerLanes();
    void showGrooveBrowser (editor::Panel mode);
    void tickGrooveBrowser();
    // Where the new-take popover opens; empty: the band's slot.
    juce::Rectangle<int> newTakeAnchor() const noexcept override { return grooveDesk.newTakeAnchor; }
    // The catcher over the band below an open browser drawer, and the drawer layers' order
    // (EditorDrawers.cpp).
    void wireDrawerLayers();
    void updateDrawerMetrics();
    void orderDrawerLayers();
    // The sound browser's playing cover follows the library preview's loudness.
    void followPreviewLevel();

    // Its share of the window's tick, notices, Escape and keys (EditorLibraryShare.cpp).
    TickPoints tickPoints() const noexcept override;
    void tick (TickPoint at, int dt, double now) override;
    void changed (What what) override;
    bool escape (EscapeRound round) override;
    bool key (const juce::KeyPress& key, KeyRound round) override;

private:
    drawershade::Drawers drawersNow();
    juce::Image captureBandImage();
    void keepTakeFromBrowser();
    void refreshGrooveHead();
    juce::String currentGrooveId();
    const std::vector<PackGrooves>& packGrooves();
    const takes::SavedTake* listedSavedTake (const juce::String& path) const;
    void confirmDeleteSavedTake (const juce::File& file, const juce::String& shown, juce::Rectangle<int> anchor);
    void removeSavedTake (const juce::File& file);
    void fileSavedTake (const juce::File& file, const juce::String& crate);
    void retargetSavedTake (const juce::File& from, const juce::File& to);
    void sendSavedTakesAsPack (const juce::String& crate, juce::Rectangle<int> anchor);

    EditorShell& shell;
    DuskerProcessor& dusker;
    EditorLibrary& library;

    SavedTakesBrowser savedTakes;
    GrooveBrowser grooveView;
    struct GrooveDesk
    {
        juce::String signature;                // of the list the browser holds
        std::uint64_t shownEdits = ~std::uint64_t {}; // the edit the head last showed
        int pushDown = 0;                      // the lanes lowered under the open panel
        juce::Rectangle<int> newTakeAnchor;    // where the new-take popover opens; empty: the band's slot
        std::vector<PackGrooves> packs;        // the packs' groove banks, as the library was at packsRevision
        std::uint64_t packsRevision = ~std::uint64_t {};
        juce::String packGroove;               // the id of the pack groove loaded last; empty: none
    } grooveDesk;
    LibraryCatcher libraryCatcher;
    std::vector<takes::SavedTake> savedList; // what the store listed last
    EditorSoundBrowser soundBrowser;

    JUCE_DECLARE_NON_COPYABLE (LibrarySection)
};
} // namespace dusker::editor
