// A kit of the online catalogue downloaded from the sound browser in the real editor: the
// catalogue comes from the HTTPS test backend on 127.0.0.1, a click on the card's action strip
// starts the download and the record disc, the disc opens with the progress the editor's tick
// reports, and the card turns into an installed kit once the pack verified.
#include <gtest/gtest.h>

#include "../browsers/SoundBrowserPageFixture.h"
#include "../../online/OnlineFixtures.h"
#include "EditorRig.h"
#include "CatalogueEntry.h"
#include "online/BackendLibraryService.h"
#include "online/LibrarySync.h"
#include "ui/browsers/KitCardPaint.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
int cardOf (const SoundBrowserModel& model, const juce::String& key)
{
    for (int i = 0; i < (int) model.kitCards.size(); ++i)
        if (model.kits[(size_t) model.kitCards[(size_t) i].index].key == key)
            return i;
    return -1;
}
} // namespace

TEST (EditorSoundBrowserDownload, aCatalogueKitDownloadsWithItsDiscAndInstalls)
{
    testsupport::HttpsTestServer server;
    ASSERT_TRUE (server.isRunning());
    testsupport::TempFolder sources;
    const auto packId = "browser.night." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    juce::File source;
    const auto entry = test::oneKitEntry (sources.path(), packId, "Night", "1.0", source);
    // A slow reply keeps the download running over several ticks.
    test::serveCatalogue (server, { entry }, source, 300);

    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    // A factory kit is on the lanes, so the downloaded kit stays a card to use.
    ASSERT_TRUE (rig.loadFirstKit());
    rig.p().wireLibrarySync (std::make_unique<online::BackendLibraryService> (test::settingsFor (server)));
    auto* sync = rig.p().getLibrarySync();
    ASSERT_NE (sync, nullptr);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->refreshPending.load(); }, 8000));
    ASSERT_EQ (sync->catalogueError, "");

    ed.libraryDesk().openLibrary (0);
    auto& page = ed.librarySection().soundBrowserPage();
    auto& model = ed.libraryDesk().browser();
    ASSERT_TRUE (page.isVisible());
    model.openShelf (SoundBrowserModel::libraryShelf);
    const auto key = packId + ":main";
    int card = cardOf (model, key);
    ASSERT_GE (card, 0) << "the catalogue's kit shows as a card";
    const auto* kit = model.findKit (key);
    ASSERT_NE (kit, nullptr);
    EXPECT_NE (kit->availability, 0) << "not on this device yet";

    const auto cover = page.cardOnPage (card);
    const juce::Point<int> strip { cover.getCentreX(), cover.getBottom() - 20 };
    ASSERT_EQ (page.regionAt (strip).region, SoundBrowserModel::cardAction);
    page.mouseMove (test::mouseAt (page, strip.x, strip.y));
    test::clickAt (page, strip);
    EXPECT_EQ (page.disc().kitKey, key) << "the record disc comes out with the click";

    // The editor's tick carries the download's progress to the card; the disc opens with it.
    float opened = 0.0f;
    bool installed = false;
    for (int i = 0; i < 1500 && ! installed; ++i)
    {
        testsupport::runMessageLoopUntil ([] { return false; }, 10);
        rig.tick();
        page.stepCardAnimations (16.0f);
        opened = juce::jmax (opened, page.disc().open);
        const auto* now = model.findKit (key);
        installed = now != nullptr && now->availability == 0 && now->libraryIndex >= 0 && ! sync->isBusy();
    }
    ASSERT_TRUE (installed) << "the card installs once the pack verified";
    EXPECT_GT (opened, 0.2f) << "the disc moved while the download ran";
    EXPECT_TRUE (fieldsOf (rig.p()).library.packFile (packId).existsAsFile());
    card = cardOf (model, key);
    ASSERT_GE (card, 0);
    EXPECT_EQ (soundbrowser::cardActionLabel (model, *model.findKit (key)), "USE KIT") << "an installed kit's strip loads it";
    for (int i = 0; i < 200 && page.disc().kitKey.isNotEmpty(); ++i)
    {
        rig.tick();
        page.stepCardAnimations (16.0f);
    }
    EXPECT_TRUE (page.disc().kitKey.isEmpty()) << "the disc closes once the kit is installed";
}
