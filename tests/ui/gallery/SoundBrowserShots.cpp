// The sound browser: the library grid with every card state, hovered cards, a search, an open
// kit with its facts and columns, and the empty library.
#include "Gallery.h"
#include "browsers/SoundBrowserPageFixture.h"
#include "MessageLoop.h"
#include "ui/browsers/ExploreLayout.h"
#include "ui/browsers/KitStateBadge.h"
#include "ui/browsers/LibraryKey.h"
#include "ui/toolkit/Pictures.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker::gallery
{
namespace
{
// A cover as a pack would carry it: a sunset of two colours with a ring, encoded as PNG.
juce::MemoryBlock coverPng (juce::Colour top, juce::Colour bottom)
{
    juce::Image image (juce::Image::RGB, 256, 256, false);
    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, 256.0f, false));
        g.fillAll();
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.drawEllipse (64.0f, 64.0f, 128.0f, 128.0f, 10.0f);
    }
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// The bodies with nothing to show, each saying why: no own kits, the library out of reach, no
// starred sounds, an empty collection, nothing used yet.
void addEmptyStateShots (Gallery& gallery)
{
    const std::pair<const char*, std::function<void (SoundBrowserModel&)>> states[] = {
        { "sound-browser-empty-own-kits", [] (SoundBrowserModel& m) { m.showLibrary (2); } },
        { "sound-browser-empty-offline", [] (SoundBrowserModel& m) {
              SoundBrowserModel::SyncStatus status;
              status.message = "CANNOT REACH THE LIBRARY";
              m.setSyncStatus (status);
              m.showLibrary (0);
          } },
        { "sound-browser-empty-starred-sounds", [] (SoundBrowserModel& m) { m.openShelf (SoundBrowserModel::collectionsShelf); } },
        { "sound-browser-empty-collection", [] (SoundBrowserModel& m) {
              m.setCollections ({ { "c1", "Dusty Snares", {} } }, {});
              m.openCollection ("c1");
          } },
        { "sound-browser-empty-recent", [] (SoundBrowserModel& m) { m.openShelf (SoundBrowserModel::recentShelf); } },
    };
    for (const auto& [name, state] : states)
    {
        SoundBrowserModel model;
        SoundBrowserPage page (model);
        model.onRebuilt = [&page] { page.resultsChanged(); };
        page.setSize (1100, 700);
        state (model);
        gallery.add (name, componentShot (page));
    }
}

// The library keys in each look with each icon, at rest and hovered, and a card's two state badges.
void addKeysAndBadgesShot (Gallery& gallery)
{
    const juce::uint32 colours[] = { 0xff191309, 0xffe04a30, 0xffd2a951, 0xffefe6cf, 0x00000000 };
    const char* labels[] = { "NO ICON", "RESET", "DOWNLOAD", "NEW KIT", "SHOW", "REMOVE", "UPDATE" };
    juce::Image image (juce::Image::ARGB, 7 * 130 + 20, 2 * 5 * 40 + 70, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xffece1c6));
    for (int hovered = 0; hovered < 2; ++hovered)
        for (int c = 0; c < 5; ++c)
            for (int icon = 0; icon < 7; ++icon)
                librail::paintKey (g, { 10.0f + 130.0f * (float) icon, 10.0f + 40.0f * (float) (hovered * 5 + c), 120.0f, 30.0f },
                                   labels[icon], juce::Colour (colours[c]), hovered == 1, icon);
    SoundBrowserModel::Kit kit;
    for (const float progress : { -1.0f, 0.4f })
    {
        kit.progress = progress;
        const auto word = soundbrowser::kitStateWord (kit);
        soundbrowser::paintStateBadge (g, word, soundbrowser::stateBadgeBounds (word, progress < 0.0f ? 200.0f : 320.0f, 420.0f));
    }
    gallery.add ("sound-browser-keys-and-badges", image);
}

// Two kits whose covers the picture thread decoded: their cards show the pictures, the others
// their generated covers.
void addCoverShot (Gallery& gallery)
{
    test::SoundBrowserPageFixture f (8);
    const std::pair<const char*, juce::MemoryBlock> covers[] = {
        { "own-kit", coverPng (juce::Colour (0xff2b6f8f), juce::Colour (0xfff2a65a)) },
        { "remote", coverPng (juce::Colour (0xff5a2b8f), juce::Colour (0xffe04a30)) },
    };
    for (const auto& [packId, bytes] : covers)
        cachedPictureBytes (coverPictureCache(), packId, [b = bytes] { return b; });
    finishPictureDecodes();
    f.page.resultsChanged();
    gallery.add ("sound-browser-covers", componentShot (f.page));
    for (const auto& cover : covers)
        coverPictureCache().erase (cover.first);
}
// The EXPLORE home and a genre view, the rail with both sections unfolded, the genre tabs of the
// library and the drop target of a folder dragged over the page.
void addExploreShots (Gallery& gallery)
{
    test::SoundBrowserPageFixture f (12);
    f.listInCatalogue();
    f.model.setCollections ({ { "c1", "Dusty Snares", { "own-kit:1" } }, { "c2", "Night", {} } }, { "own-kit:0" });
    f.model.openShelf (SoundBrowserModel::collectionsShelf);
    f.model.openShelf (SoundBrowserModel::exploreShelf);
    gallery.add ("sound-browser-explore", componentShot (f.page));
    f.model.openExploreSection (2, {});
    gallery.add ("sound-browser-explore-new", componentShot (f.page));
    f.model.openExploreSection (6, "jazz");
    gallery.add ("sound-browser-explore-genre", componentShot (f.page));
    f.model.openExploreSection (5, {});
    gallery.add ("sound-browser-explore-producers", componentShot (f.page));
    f.model.openShelf (SoundBrowserModel::libraryShelf);
    gallery.add ("sound-browser-rail-and-genre-tabs", componentShot (f.page));
    const juce::StringArray folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName() };
    f.page.fileDragEnter (folder, 600, 200);
    gallery.add ("sound-browser-drop-target", componentShot (f.page));
    f.page.fileDragExit (folder);
}
// The library list with the bottom row's NEW KIT button, hovered; then the whole row after a
// failed sync with kits to fetch and packs to update, IMPORT… hovered.
void addNewKitShot (Gallery& gallery)
{
    test::SoundBrowserPageFixture f (8);
    f.page.onNewKit = [] {};
    f.model.openShelf (SoundBrowserModel::libraryShelf);
    const auto button = f.page.newKitButton();
    f.page.mouseMove (test::mouseAt (f.page, button.getCentreX(), button.getCentreY()));
    gallery.add ("sound-browser-new-kit", componentShot (f.page));
    f.page.onImport = [] (juce::Rectangle<int>) {};
    SoundBrowserModel::SyncStatus sync;
    sync.connected = true;
    sync.downloadable = 3;
    sync.updatesReady = 2;
    f.model.setSyncStatus (sync);
    const auto import = f.page.bottomButton (SoundBrowserModel::importButton);
    f.page.mouseMove (test::mouseAt (f.page, import.getCentreX(), import.getCentreY()));
    gallery.add ("sound-browser-bottom-row", componentShot (f.page));
    sync.message = "THE LIBRARY COULD NOT BE REACHED";
    sync.updatesReady = 0;
    f.model.setSyncStatus (sync);
    gallery.add ("sound-browser-bottom-row-retry", componentShot (f.page));
}

// A search typed into the box; an open kit's head in each state of its action key; its ABOUT
// view; the expanded page with the dismiss tab hovered.
void addSearchHeadAndPanelShots (Gallery& gallery)
{
    {
        test::SoundBrowserPageFixture f (8);
        for (auto c : juce::String ("extra"))
            f.page.searchBox().keyPressed (juce::KeyPress ((int) c, 0, c));
        // The field tells of its change through the message loop.
        auto told = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([told] { *told = true; });
        testsupport::runMessageLoopUntil ([told] { return *told; });
        gallery.add ("sound-browser-search-box", componentShot (f.page));
    }
    for (const auto* name : { "Remote", "Too Big", "Installing", "Failed", "Own Kit" })
    {
        test::SoundBrowserPageFixture f;
        f.model.openKit (f.model.kits[(size_t) f.cardOf (name)].key, -1, true);
        const auto action = f.page.headKeys().action;
        f.page.mouseMove (test::mouseAt (f.page, action.getCentreX(), action.getCentreY()));
        gallery.add ("sound-browser-head-" + juce::String (name).toLowerCase().replaceCharacter (' ', '-'), componentShot (f.page));
    }
    {
        test::SoundBrowserPageFixture f;
        auto& own = f.model.kits[1];
        own.isSynced = true;
        own.updateReady = true;
        own.latestVersion = "2.1";
        own.version = "1.4";
        own.description = "Eight hits cut from one afternoon of tape, for slow loops.";
        own.license = "Free to use in your own music.";
        f.model.openKit ("own-kit:k", -1, true);
        f.model.aboutOpen = true;
        f.model.rebuild (true);
        const auto key = f.page.detailKeyOnPage (0);
        f.page.mouseMove (test::mouseAt (f.page, key.getCentreX(), key.getCentreY()));
        gallery.add ("sound-browser-about", componentShot (f.page));
    }
    {
        // The LIBRARY row's dot: new sounds from the phone (its bar: kits installing).
        test::SoundBrowserPageFixture f (8);
        f.model.setPhoneCounts (2, 0);
        f.page.resultsChanged();
        gallery.add ("sound-browser-rail-phone", componentShot (f.page));
    }
    {
        // A long library with its scrollbar, scrolled half way.
        test::SoundBrowserPageFixture f (40);
        f.page.mouseWheelMove (test::mouseAt (f.page, 600, 300), test::wheel (-1.5f));
        gallery.add ("sound-browser-list-scrollbar", componentShot (f.page));
    }
    {
        // An open kit of twelve kinds: the columns' scrollbar under them, its thumb hovered.
        test::SoundBrowserPageFixture f;
        f.addFourKinds();
        f.model.openKit ("own-kit:k", -1, true);
        const auto thumb = f.page.columnThumb().getCentre().roundToInt();
        f.page.mouseMove (test::mouseAt (f.page, thumb.x, thumb.y));
        gallery.add ("sound-browser-column-scrollbar", componentShot (f.page));
    }
    {
        test::SoundBrowserPageFixture f (12);
        f.page.setSize (1100, 564);
        f.page.setExpanded (true);
        const auto tab = f.page.dismissTab();
        f.page.mouseMove (test::mouseAt (f.page, tab.getCentreX(), tab.getCentreY()));
        gallery.add ("sound-browser-expanded", componentShot (f.page));
    }
}
// The page picking the roll's kits: DONE, two chosen kits' tiles and their badged cards.
void addRollWithShot (Gallery& gallery)
{
    test::SoundBrowserPageFixture f (4);
    f.model.setRollWithPick (true, { "own-kit:k", "lanes-kit:k" }, 0xffc43b22);
    gallery.add ("sound-browser-roll-with", componentShot (f.page));
}
} // namespace

void addEditorSoundBrowserShots (Gallery& gallery, DuskerEditor& editor, const std::function<void()>& settle)
{
    editor.setPanel (editor::Panel::soundBrowser);
    settle();
    gallery.add ("editor-sound-browser", componentShot (editor));
    editor.librarySection().pickRollKitsInBrowser();
    auto& model = editor.libraryDesk().browser();
    if (! model.kitCards.empty())
        test::clickAt (editor.librarySection().soundBrowserPage(), editor.librarySection().soundBrowserPage().cardOnPage (0).getCentre());
    settle();
    gallery.add ("editor-sound-browser-roll-with", componentShot (editor));
    editor.setPanel (editor::Panel::none);
    settle();
}

// The cards mid-deal, as the welcome tour shows the library; and the explore page while a
// sound of its top ranked kit is heard.
void addDealAndPlayingShots (Gallery& gallery)
{
    {
        test::SoundBrowserPageFixture f (8);
        double t = 0.0;
        f.page.now = [&] { return t; };
        f.page.startDeal();
        t = 420.0;
        gallery.add ("sound-browser-deal", componentShot (f.page));
    }
    test::SoundBrowserPageFixture f (12);
    f.listInCatalogue();
    f.page.now = [] { return 1000.0; };
    f.model.openShelf (SoundBrowserModel::exploreShelf);
    const auto& top = f.model.explore->ranked;
    if (top.empty())
        return;
    const auto kit = f.model.kits[(size_t) top[0].kit];
    f.addSoundsOf (kit.packId, 3);
    f.model.openKit (kit.key, -1, true);
    if (! f.model.soundCells.empty())
    {
        const auto cell = f.page.soundOnPage (0).getCentre();
        f.page.mouseDown (test::mouseAt (f.page, cell.x, cell.y));
        f.page.mouseUp (test::mouseAt (f.page, cell.x, cell.y));
    }
    f.model.openShelf (SoundBrowserModel::exploreShelf);
    f.page.setPreviewLevel (0.7f);
    gallery.add ("sound-browser-explore-playing", componentShot (f.page));
}

void addSoundBrowserShots (Gallery& gallery)
{
    {
        test::SoundBrowserPageFixture f (8);
        gallery.add ("sound-browser-library", componentShot (f.page));
        const auto own = f.page.cardOnPage (f.cardOf ("Own Kit"));
        const auto remote = f.page.cardOnPage (f.cardOf ("Remote"));
        const auto now = juce::Time::getCurrentTime();
        const auto move = [&] (juce::Point<int> p) {
            f.page.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), {}, 1.0f, 0, 0, 0, 0,
                                                &f.page, &f.page, now, p.toFloat(), now, 0, false));
        };
        move (own.getCentre());
        gallery.add ("sound-browser-card-hover-own", componentShot (f.page));
        move ({ remote.getCentreX(), remote.getBottom() - 20 });
        gallery.add ("sound-browser-card-hover-download", componentShot (f.page));
        double t = 0.0;
        f.page.now = [&] { return t; };
        f.model.setKitProgress ("remote", 0.6f, 24 * 1024 * 1024);
        f.page.startDisc ("remote:k");
        for (int i = 0; i < 40; ++i)
        {
            t += 16.0;
            f.page.stepCardAnimations (16.0f);
        }
        gallery.add ("sound-browser-card-disc", componentShot (f.page));
    }
    {
        test::SoundBrowserPageFixture f;
        f.model.setSearchText ("clap");
        gallery.add ("sound-browser-search", componentShot (f.page));
    }
    {
        test::SoundBrowserPageFixture f;
        f.model.kits[1].description = "Eight hits cut from one afternoon of tape, for slow loops.";
        f.model.kits[1].license = "Free to use in your own music.";
        f.model.openKit ("own-kit:k", -1, true);
        gallery.add ("sound-browser-open-kit", componentShot (f.page));
    }
    {
        test::SoundBrowserPageFixture f;
        f.model.kitSource = 3;
        f.model.starredKits.clear();
        f.model.rebuild (true);
        gallery.add ("sound-browser-empty", componentShot (f.page));
    }
    {
        test::SoundBrowserPageFixture f;
        f.model.setSearchText ("zzzz");
        gallery.add ("sound-browser-search-empty", componentShot (f.page));
    }
    {
        test::SoundBrowserPageFixture f; // no catalogue listed
        f.model.openShelf (SoundBrowserModel::exploreShelf);
        gallery.add ("sound-browser-explore-empty", componentShot (f.page));
    }
    addEmptyStateShots (gallery);
    addKeysAndBadgesShot (gallery);
    addCoverShot (gallery);
    addExploreShots (gallery);
    addNewKitShot (gallery);
    addSearchHeadAndPanelShots (gallery);
    addRollWithShot (gallery);
    addDealAndPlayingShots (gallery);
}
} // namespace dusker::gallery
