// The sound browser's bottom row in the real editor on the real services: DOWNLOAD IT fetches
// the catalogue's pack from the HTTPS test backend and installs it, IMPORT… opens its menu and
// imports what the chooser returns through the library's imports, UPDATE asks for the newer
// version of an installed pack, and TRY AGAIN fetches a failed catalogue again.
#include <gtest/gtest.h>

#include "../browsers/SoundBrowserPageFixture.h"
#include "../../online/OnlineFixtures.h"
#include "CatalogueEntry.h"
#include "EditorRig.h"
#include "MenuAndField.h"
#include "online/BackendLibraryService.h"
#include "online/LibrarySync.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Members go down in reverse order, so the editor and its processor are gone before the folder
// that holds the packs and the server they talk to. Keep the rig declared last.
struct RowRig
{
    testsupport::HttpsTestServer server;
    testsupport::TempFolder sources;
    test::EditorRig rig;

    RowRig() { rig.ed().setBounds (0, 0, 1100, 668); }

    // Set the server's replies before calling this. It returns once no refresh is pending, and the
    // tests read the first fetch's outcome, a catalogue or an error, straight afterwards.
    LibrarySync& connect()
    {
        rig.p().wireLibrarySync (std::make_unique<online::BackendLibraryService> (test::settingsFor (server)));
        auto* sync = rig.p().getLibrarySync();
        // EXPECT, not ASSERT: gtest's ASSERT leaves the function with a bare return, which one
        // that returns a reference cannot do.
        EXPECT_NE (sync, nullptr);
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->refreshPending.load(); }, 8000));
        return *sync;
    }

    // The shelf is opened explicitly because openLibrary shows LIBRARY only the first time. The
    // returned page belongs to the editor, so the reference is good for as long as the rig.
    SoundBrowserPage& openLibrary()
    {
        rig.ed().libraryDesk().openLibrary (0);
        auto& model = rig.ed().libraryDesk().browser();
        model.openShelf (SoundBrowserModel::libraryShelf);
        return rig.ed().librarySection().soundBrowserPage();
    }

    juce::String caption() { return rig.ed().chromeSection().caption().getText(); }

    // The function name must match exactly, while the id is looked for in the body's JSON text, so
    // it is found at whatever depth it sits. That relies on ids that cannot turn up by chance,
    // which uniqueId gives.
    bool postedFor (const juce::String& function, const juce::String& packId)
    {
        for (const auto& r : server.requests())
            if (r["function"].toString() == function && juce::JSON::toString (r["body"]).contains (packId))
                return true;
        return false;
    }
};

// The text field tells of its changes through the message loop.
void settle()
{
    // Messages are delivered in the order they were posted, so once this one has run, the earlier
    // ones have too. The callback shares ownership of the flag, since it may still run after the
    // wait has given up.
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    testsupport::runMessageLoopUntil ([done] { return *done; });
}

// Random 64 bits in hex keep tests and repeated runs from sharing a pack: "dawn" becomes
// "row.dawn." and up to 16 hex digits.
juce::String uniqueId (const char* stem)
{
    return juce::String ("row.") + stem + "." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
}
} // namespace

TEST (EditorSoundBrowserRow, downloadItFetchesTheCataloguePackAndInstallsIt)
{
    RowRig r;
    ASSERT_TRUE (r.server.isRunning());
    const auto packId = uniqueId ("dawn");
    juce::File source;
    // The call fills in source with the pack's file, which serveCatalogue then needs beside the
    // entry that describes it.
    const auto entry = test::oneKitEntry (r.sources.path(), packId, "Dawn", "1.0", source);
    test::serveCatalogue (r.server, { entry }, source, 0);
    ASSERT_TRUE (r.rig.loadFirstKit());
    auto& sync = r.connect();
    ASSERT_EQ (sync.catalogueError, "");
    auto& page = r.openLibrary();
    auto& model = r.rig.ed().libraryDesk().browser();
    ASSERT_EQ (model.syncStatus.downloadable, 1);

    const auto button = page.bottomButton (SoundBrowserModel::downloadAll);
    ASSERT_FALSE (button.isEmpty());
    // Stays empty if the row has no such button, and the comparison below then fails.
    juce::String text;
    for (const auto& b : page.bottomButtons())
        if (b.region == SoundBrowserModel::downloadAll)
            text = b.text;
    // The size comes from the entry, so the test holds whatever the pack weighs. The upper-casing
    // covers the size's unit as well as the words.
    EXPECT_EQ (text, (juce::String::fromUTF8 ("DOWNLOAD IT \xc2\xb7 ") + formatByteSize (entry.bytes)).toUpperCase());
    test::clickAt (page, button.getCentre());
    // No message loop has run since the click, so the caption and the disc must both be set within
    // the click itself.
    EXPECT_EQ (r.caption(), "DOWNLOADING 1 KIT");
    EXPECT_EQ (page.disc().kitKey, packId + ":main") << "the fetched card's disc comes out";

    bool installed = false;
    // The condition is never true, so each turn just runs the message loop for 10 ms, and the tick
    // then lets the editor take up what arrived. 1500 turns give the download and install about 15
    // seconds.
    for (int i = 0; i < 1500 && ! installed; ++i)
    {
        testsupport::runMessageLoopUntil ([] { return false; }, 10);
        r.rig.tick();
        // The kit is looked up again on each turn instead of keeping the pointer, as the model's
        // list can be rebuilt in between.
        const auto* kit = model.findKit (packId + ":main");
        // A listed kit is not enough: it must be available, have a place in the library, and the
        // sync must have finished, so that the checks after the loop do not run in the middle of
        // its work.
        installed = kit != nullptr && kit->availability == 0 && kit->libraryIndex >= 0 && ! sync.isBusy();
    }
    ASSERT_TRUE (installed) << "the pack verified and went into the library";
    EXPECT_TRUE (fieldsOf (r.rig.p()).library.packFile (packId).existsAsFile());
    EXPECT_TRUE (page.bottomButton (SoundBrowserModel::downloadAll).isEmpty()) << "nothing is left to fetch";
}

TEST (EditorSoundBrowserRow, importOpensItsMenuAndImportsWhatTheChooserReturns)
{
    RowRig r;
    auto& page = r.openLibrary();
    auto& ed = r.rig.ed();
    struct Asked { juce::String title, patterns; int flags = 0; };
    std::vector<Asked> asked;
    juce::Array<juce::File> answer;
    // Takes the place of the system's file dialog: it notes what was asked and answers within the
    // same call, so results can be checked right after a row is chosen. The answer is read at that
    // moment and must be set before the row is chosen.
    ed.libraryDesk().imports().chooseFiles = [&] (const juce::String& title, const juce::String& patterns, int flags,
                                                  std::function<void (const juce::Array<juce::File>&)> chosen) {
        asked.push_back ({ title, patterns, flags });
        chosen (answer);
    };
    const auto button = page.bottomButton (SoundBrowserModel::importButton);
    ASSERT_FALSE (button.isEmpty()) << "the editor offers IMPORT…";
    test::clickAt (page, button.getCentre());
    ASSERT_TRUE (ed.inkMenu().isVisible());
    // Joining the rows checks their number and order along with their texts.
    EXPECT_EQ (test::rowTexts (ed).joinIntoString ("|"),
               juce::String::fromUTF8 ("Folders of sounds\xe2\x80\xa6|Kits made for Tolva\xe2\x80\xa6"));

    // A kit file and a stray text file: the pack goes in, the text file is dropped.
    const auto packId = uniqueId ("dusk");
    const auto pack = test::writeOneKitPack (r.sources.path().getChildFile ("dusk.pack"), packId, "Dusk Pack", "Dusk Kit");
    const auto stray = r.sources.path().getChildFile ("notes.txt");
    ASSERT_TRUE (stray.replaceWithText ("not a kit"));
    // The replaced chooser does not apply the "*.pack" pattern, so the text file does reach the
    // import, which has to drop it itself.
    answer = { pack, stray };
    ASSERT_TRUE (test::chooseRow (ed, juce::String::fromUTF8 ("Kits made for Tolva\xe2\x80\xa6")));
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].title, "Add kits made for Tolva");
    EXPECT_EQ (asked[0].patterns, "*.pack");
    // Just these two bits are tested, so the other chooser flags may change freely.
    EXPECT_NE (asked[0].flags & juce::FileBrowserComponent::canSelectFiles, 0);
    EXPECT_EQ (asked[0].flags & juce::FileBrowserComponent::canSelectDirectories, 0);
    // The caption names the kit, "Dusk Kit", and not the pack, "Dusk Pack".
    EXPECT_EQ (r.caption(), "DUSK KIT IS IN YOUR LIBRARY");
    EXPECT_TRUE (fieldsOf (r.rig.p()).library.packFile (packId).existsAsFile());
    EXPECT_EQ (ed.libraryDesk().browser().openKitKey, packId + ":main") << "the one imported kit opens";

    // A folder of sounds goes to the kit importer on its own thread.
    ed.libraryDesk().browser().closeKit();
    const auto folder = r.sources.path().getChildFile ("Tape Drums");
    ASSERT_TRUE (folder.createDirectory());
    // 4800 samples at 48 kHz are a tenth of a second: a sine of about 535 Hz that decays from 0.6
    // to about 0.005, so the file ends close to silence as a drum hit does.
    juce::AudioBuffer<float> hit (1, 4800);
    for (int i = 0; i < hit.getNumSamples(); ++i)
        hit.setSample (0, i, 0.6f * std::sin (0.07f * (float) i) * std::exp (-0.001f * (float) i));
    for (const auto* name : { "kick.wav", "snare.wav" })
    {
        juce::WavAudioFormat wav;
        // The writer owns the stream. Leaving scope at the end of each turn completes the WAV
        // header and closes the file, so both files are whole before the import reads them.
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (folder.getChildFile (name)),
                                                                         48000.0, 1, 24, {}, 0));
        ASSERT_NE (w, nullptr);
        w->writeFromAudioSampleBuffer (hit, 0, hit.getNumSamples());
    }
    answer = { folder };
    // Asked for again, since opening and closing the kit may have moved the row.
    const auto again = page.bottomButton (SoundBrowserModel::importButton);
    test::clickAt (page, again.getCentre());
    ASSERT_TRUE (test::chooseRow (ed, juce::String::fromUTF8 ("Folders of sounds\xe2\x80\xa6")));
    ASSERT_EQ (asked.size(), 2u);
    EXPECT_EQ (asked[1].title, "Import folders of sounds");
    EXPECT_EQ (asked[1].patterns, "");
    EXPECT_NE (asked[1].flags & juce::FileBrowserComponent::canSelectDirectories, 0);
    // The importer finishes on its own thread, so the caption is checked on every turn, for about
    // 8 seconds at most, and the loop stops as soon as it matches.
    bool added = false;
    for (int i = 0; i < 800 && ! added; ++i)
    {
        testsupport::runMessageLoopUntil ([] { return false; }, 10);
        r.rig.tick();
        added = r.caption() == "TAPE DRUMS ADDED";
    }
    EXPECT_TRUE (added) << r.caption();
}

TEST (EditorSoundBrowserRow, updateAsksForTheNewerVersionOfAnInstalledPack)
{
    RowRig r;
    ASSERT_TRUE (r.server.isRunning());
    const auto packId = uniqueId ("noon");
    juce::File installed;
    // The returned entry is dropped: this version is only installed from its file and never
    // offered by the server.
    test::oneKitEntry (r.sources.path(), packId, "Noon", "1.0", installed);
    ASSERT_TRUE (r.rig.p().importPack (installed).result.wasOk());
    juce::File newer;
    // Both versions carry the same pack id, so the newer one gets its own folder to keep the files
    // apart.
    ASSERT_TRUE (r.sources.path().getChildFile ("v9").createDirectory());
    const auto entry = test::oneKitEntry (r.sources.path().getChildFile ("v9"), packId, "Noon", "9.0", newer);
    test::serveCatalogue (r.server, { entry }, newer, 0);
    // Connecting after the import lets the catalogue's 9.0 be compared with the installed 1.0,
    // which makes the one update expected below.
    r.connect();
    auto& page = r.openLibrary();
    ASSERT_EQ (r.rig.ed().libraryDesk().browser().syncStatus.updatesReady, 1);
    const auto button = page.bottomButton (SoundBrowserModel::updatePacks);
    ASSERT_FALSE (button.isEmpty());
    test::clickAt (page, button.getCentre());
    EXPECT_EQ (r.caption(), "UPDATING 1 PACK");
    // The test ends at the request for the pack's address; the download and install that follow
    // are covered by the DOWNLOAD IT test.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return r.postedFor ("pack-url", packId); }, 8000))
        << "the download of the newer version was asked for";
}

TEST (EditorSoundBrowserRow, tryAgainFetchesAFailedCatalogueAgain)
{
    RowRig r;
    ASSERT_TRUE (r.server.isRunning());
    r.server.reply ("catalogue", 500, juce::JSON::parse ("{\"error\":\"down\"}"));
    auto& sync = r.connect();
    ASSERT_NE (sync.catalogueError, "");
    auto& page = r.openLibrary();
    // Opening the library asks for a stale catalogue again; that fails too.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync.refreshPending.load(); }, 8000));
    // This test calls no tick, so the desk is told directly to take over the sync's state before
    // the row is read.
    r.rig.ed().libraryDesk().refreshSyncState();
    const auto button = page.bottomButton (SoundBrowserModel::retrySync);
    ASSERT_FALSE (button.isEmpty()) << "a failed sync offers TRY AGAIN";

    juce::File source;
    const auto entry = test::oneKitEntry (r.sources.path(), uniqueId ("dusk"), "Dusk", "1.0", source);
    // Served only now that both earlier fetches have failed, so a good catalogue can only come
    // from the click.
    test::serveCatalogue (r.server, { entry }, source, 0);
    test::clickAt (page, button.getCentre());
    // Both halves are needed: right after the click no refresh may be pending yet while the old
    // error still stands, and the error is read only when no fetch is running.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync.refreshPending.load() && sync.catalogueError.isEmpty(); }, 8000));
    r.rig.ed().libraryDesk().refreshSyncState();
    EXPECT_TRUE (page.bottomButton (SoundBrowserModel::retrySync).isEmpty()) << "the catalogue came: no TRY AGAIN";
    EXPECT_EQ (r.rig.ed().libraryDesk().browser().syncStatus.downloadable, 1);
}

// The search box, the view toggle and the dismiss tab in the real editor: Ctrl+F is the box's,
// typing filters the factory pack's sounds, EXPAND gives the page the editor's whole body and
// COMPACT VIEW takes it back, and the dismiss tab and Escape in the box close the panel.
TEST (EditorSoundBrowserRow, searchExpandAndDismissInTheEditor)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ed.libraryDesk().openLibrary (0);
    auto& page = ed.librarySection().soundBrowserPage();
    auto& model = ed.libraryDesk().browser();
    ASSERT_TRUE (page.isVisible());
    const auto normal = page.getBounds();
    EXPECT_EQ (normal, EditorSoundBrowser::normalArea());

    // Where scripts/screenshots clicks in the window: the box, its clear key, EXPAND, COMPACT VIEW.
    const auto pos = page.getPosition();
    // The page's rectangles are relative to the page, so its position is added to compare them
    // with points in the window.
    EXPECT_TRUE ((page.searchBox().getBounds() + pos).contains (109, 78)) << (page.searchBox().getBounds() + pos).toString();
    EXPECT_TRUE ((page.viewToggle() + pos).contains (550, 305)) << (page.viewToggle() + pos).toString();
    // JUCE's commandModifier is Ctrl on Windows and Linux and Command on macOS.
    EXPECT_TRUE (ed.keyPressed (juce::KeyPress ('F', juce::ModifierKeys::commandModifier, 'f'))) << "Ctrl+F is the box's";
    for (auto c : juce::String ("kick"))
        page.searchBox().keyPressed (juce::KeyPress ((int) c, 0, c));
    settle();
    EXPECT_EQ (model.searchText, "kick");
    ASSERT_FALSE (model.soundCells.empty()) << "the factory pack's kicks match";
    EXPECT_EQ (model.headTitle, "RESULTS");
    EXPECT_TRUE ((page.clearSearchButton() + pos).contains (182, 78)) << (page.clearSearchButton() + pos).toString();
    // There is no settle after this click: unlike typing, the clear key must empty the model's
    // search at once.
    test::clickAt (page, page.clearSearchButton().getCentre());
    EXPECT_EQ (model.searchText, "");

    test::clickAt (page, page.viewToggle().getCentre());
    EXPECT_TRUE (model.expanded);
    // The top 44 pixels stay uncovered, and 44 + 564 = 608 leaves 60 of the 668 free at the
    // bottom.
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 44, 1100, 564)) << "expanded over the editor's body";
    // The position is read again because expanding moved the page and pos holds the old one. With
    // the page at y 44, window y 591 is 547 within the page.
    EXPECT_TRUE ((page.viewToggle() + page.getPosition()).contains (550, 591)) << (page.viewToggle() + page.getPosition()).toString();
    test::clickAt (page, page.viewToggle().getCentre());
    EXPECT_FALSE (model.expanded);
    EXPECT_EQ (page.getBounds(), normal);

    test::clickAt (page, page.dismissTab().getCentre());
    EXPECT_FALSE (page.isVisible()) << "the dismiss tab closes the panel";
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    ed.libraryDesk().openLibrary (0);
    ASSERT_TRUE (page.isVisible());
    page.searchBox().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // Escape in the box takes effect through the message loop, whereas the dismiss tab closed the
    // panel within its click.
    settle();
    EXPECT_FALSE (page.isVisible()) << "so does Escape in the search box";
}
