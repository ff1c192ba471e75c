// The kit chooser's cover in the real editor's top bar: the library kit's cover is its sound
// browser tile's, the catalogue's kit not installed shows veiled under a cloud, no kit the empty
// cover; running library downloads draw their ring over it and new phone items their dot.
#include <gtest/gtest.h>

#include "../../online/OnlineFixtures.h"
#include "../UiTestSupport.h"
#include "CatalogueEntry.h"
#include "EditorRig.h"
#include "online/BackendLibraryService.h"
#include "online/LibrarySync.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/toolkit/Palette.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
using CoverPainter = std::function<void (juce::Graphics&, juce::Rectangle<int>)>;

// The bar as the top bar's own painter draws it from the editor's state with the given cover.
juce::Image barWith (TopBar& bar, const TopBarState& state, const CoverPainter& cover)
{
    return test::paintInto (bar.getWidth(), bar.getHeight(), [&] (juce::Graphics& g) {
        paintTopBar (g, bar.getLocalBounds(), bar.getLayout(), state,
                     { bar.getHoverMask(), 0, bar.getHoverDrag(), bar.getMouseXYRelative() }, cover);
    });
}

CoverPainter tileCover (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit, bool veiled)
{
    return [&model, kit, veiled] (juce::Graphics& g, juce::Rectangle<int> r) {
        soundbrowser::paintThumb (g, model, kit, r.toFloat(), 3.0f);
        if (veiled)
            veilKitCover (g, r);
    };
}

struct CoverRig
{
    CoverRig()
    {
        EXPECT_TRUE (server.isRunning());
        juce::File farFile, slowFile;
        const auto far = test::oneKitEntry (sources.path(), farId, "Far", "1.0", farFile);
        const auto slow = test::oneKitEntry (sources.path(), slowId, "Slow", "1.0", slowFile);
        // The pack's address answers late: a requested download keeps running over the test.
        test::serveCatalogue (server, { far, slow }, slowFile, 3000);
        rig.ed().setBounds (0, 0, 1100, 668);
        rig.p().wireLibrarySync (std::make_unique<online::BackendLibraryService> (test::settingsFor (server)));
        sync = rig.p().getLibrarySync();
        EXPECT_NE (sync, nullptr);
        if (sync != nullptr)
            EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->refreshPending.load(); }, 8000));
        rig.ed().libraryDesk().refreshLibrary();
        rig.tick();
    }

    void useKit (const juce::String& packId, const juce::String& kitId)
    {
        fieldsOf (rig.p()).kitPackId = packId;
        fieldsOf (rig.p()).kitId = kitId;
        rig.tick();
    }

    TopBar& bar() { return rig.ed().chromeSection().topBarComponent(); }
    const SoundBrowserModel& model() { return rig.ed().libraryDesk().browser(); }

    testsupport::HttpsTestServer server;
    testsupport::TempFolder sources;
    const juce::String farId = "cover.far." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    const juce::String slowId = "cover.slow." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    test::EditorRig rig;
    LibrarySync* sync = nullptr;
};
} // namespace

TEST (TopBarCover, eachKitStateDrawsItsCover)
{
    CoverRig f;
    ASSERT_NE (f.sync, nullptr);
    ASSERT_FALSE (fieldsOf (f.rig.p()).library.getKits().empty());
    const auto& first = fieldsOf (f.rig.p()).library.getKits().front();

    struct Case
    {
        const char* name;
        juce::String packId, kitId;
        bool notInstalled;
        bool tile; // the sound browser's tile of the kit is the cover, else the empty cover
    };
    const Case cases[] = {
        { "a library kit shows its tile's cover", first.packId, first.kitId, false, true },
        { "the catalogue's kit not installed shows veiled under a cloud", f.farId, "main", true, true },
        { "a kit neither in the library nor in the catalogue shows the empty cover", "cover.nowhere", "main", false, false },
        { "a kit of a listed pack that lists no such kit shows the empty cover", f.farId, "other", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        f.useKit (c.packId, c.kitId);
        const auto& state = f.bar().state;
        EXPECT_EQ (state.kitNotInstalled, c.notInstalled);
        CoverPainter expected;
        if (c.tile)
        {
            const auto* kit = f.model().findKit (c.packId + ":" + c.kitId);
            ASSERT_NE (kit, nullptr) << "the sound browser lists the kit";
            expected = tileCover (f.model(), *kit, c.notInstalled);
        }
        const auto shown = test::snapshot (f.bar());
        EXPECT_TRUE (test::samePixels (shown, barWith (f.bar(), state, expected)));
        // The cover is not left empty where it should show a kit.
        const auto cover = f.bar().getLayout().kitCover;
        EXPECT_EQ (c.tile, ! test::samePixels (shown.getClippedImage (cover),
                                               barWith (f.bar(), state, {}).getClippedImage (cover)));
        // The veil lightens the cover; only the cloud is dark on it.
        int dark = 0;
        const auto cloud = juce::Rectangle<int> (14, 14).withCentre (cover.getCentre());
        for (int y = cloud.getY(); y < cloud.getBottom(); ++y)
            for (int x = cloud.getX(); x < cloud.getRight(); ++x)
                dark += shown.getPixelAt (x, y).getBrightness() < 0.3f ? 1 : 0;
        if (c.notInstalled)
            EXPECT_GT (dark, 10) << "the cloud";
    }
}

TEST (TopBarCover, runningDownloadsRingTheCoverAndNewPhoneItemsDotIt)
{
    CoverRig f;
    ASSERT_NE (f.sync, nullptr);
    ASSERT_FALSE (fieldsOf (f.rig.p()).library.getKits().empty());
    const auto& first = fieldsOf (f.rig.p()).library.getKits().front();
    f.useKit (first.packId, first.kitId);
    const auto cover = f.bar().getLayout().kitCover;
    const auto* found = f.model().findKit (first.packId + ":" + first.kitId);
    ASSERT_NE (found, nullptr);
    const auto kit = *found; // the model rebuilds its rows as the download moves
    const auto before = test::snapshot (f.bar());
    EXPECT_TRUE (f.bar().state.downloadText.isEmpty());

    ASSERT_TRUE (f.sync->requestPack (f.slowId).wasOk());
    f.rig.tick();
    const auto& state = f.bar().state;
    EXPECT_TRUE (state.downloadText.isNotEmpty()) << "the editor hands the bar the downloads' summary";
    EXPECT_EQ (state.downloadCount, 1);
    const auto ringed = test::snapshot (f.bar());
    EXPECT_TRUE (test::samePixels (ringed, barWith (f.bar(), state, tileCover (f.model(), kit, false))));
    // The arc starts at the top of the ring, in gold; the cover under it is veiled dark.
    const auto c = cover.getCentre();
    EXPECT_TRUE (test::near (ringed.getPixelAt (c.x, c.y - 9), palette::gold, 40)) << ringed.getPixelAt (c.x, c.y - 9).toDisplayString (true);
    EXPECT_NE (ringed.getPixelAt (c.x - 9, c.y), before.getPixelAt (c.x - 9, c.y));
    EXPECT_LT (ringed.getPixelAt (c.x + 3, c.y + 3).getBrightness(), 0.45f);

    f.sync->cancelPack (f.slowId);
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] {
        f.rig.tick();
        return f.bar().state.downloadText.isEmpty();
    }, 10000)) << "the ring goes with the download";
    EXPECT_TRUE (test::samePixels (test::snapshot (f.bar()).getClippedImage (cover), before.getClippedImage (cover)));

    const juce::Point<int> dot (cover.getRight() + 1, cover.getY() - 1);
    EXPECT_FALSE (test::near (before.getPixelAt (dot.x, dot.y), palette::gold));
    f.rig.ed().libraryDesk().browser().setPhoneCounts (2, 1);
    f.rig.tick();
    EXPECT_EQ (f.bar().state.phoneItems, 2);
    EXPECT_EQ (f.bar().state.phoneKits, 1);
    EXPECT_TRUE (test::near (test::snapshot (f.bar()).getPixelAt (dot.x, dot.y), palette::gold)) << "the inbox dot";
}
