// The sound band's status card and kit chips and the export handles look again only once what
// they show moved; a change of each still shows on the next tick.
#include "../sound/SoundBandRig.h"
#include "../takes/PlainKitLoop.h"
#include "ui/browsers/LayerOrigin.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// One step of a table-driven test: apply makes the change, what names it in a failure's trace.
// Steps run in array order on one rig, so each starts from the state the step before it left.
struct Change
{
    const char* what;
    std::function<void()> apply;
};
} // namespace

TEST (EditorTickSoundIdle, TheMissingKitIsLookedUpOnlyAfterTheKitAskedForOrTheLibraryMoved)
{
    test::SoundBandRig rig;
    ASSERT_TRUE (rig.loaded);
    auto& p = rig.p();
    const auto& t = rig.ed().tickState();
    rig.show (0);
    // Counted from after the first show, so the lookup that fills the card is already in the
    // number. The reference t follows the live tick state, so later reads see new counts.
    const auto looked = t.missingKitLookups;
    ASSERT_GT (looked, 0u) << "the card is fed";
    for (int i = 0; i < 5; ++i)
        rig.tick();
    EXPECT_EQ (t.missingKitLookups, looked) << "nothing moved: the library is not searched";

    const auto own = fieldsOf (p).kitPackId;
    // The order matters: the session asks for "gone.kit" first, so the rebuild and the saved kit
    // of that id both happen while it is the kit wanted. The last step puts the first id back,
    // which is why no id may be left missing after the loop.
    const Change changes[] = {
        { "the session asks for a kit not here", [&] { fieldsOf (p).kitPackId = "gone.kit"; } },
        { "the library's packs moved", [&] { fieldsOf (p).library.rebuild(); } },
        { "a user kit of that id is saved", [&] { UserKit k; k.id = "gone.kit"; k.name = "Gone"; k.samples.resize (1);
                                                 fieldsOf (p).library.saveUserKit (k); } },
        { "back to the kit it had", [&] { fieldsOf (p).kitPackId = own; } },
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.what);
        const auto before = t.missingKitLookups;
        c.apply();
        rig.tick();
        EXPECT_EQ (t.missingKitLookups, before + 1);
        // Compared with the processor's own answer instead of a literal, so one check serves the
        // steps where the kit is missing and those where it is found.
        EXPECT_EQ (t.missingKitId, p.unknownKitId());
    }
    EXPECT_TRUE (t.missingKitId.isEmpty());
}

TEST (EditorTickSoundIdle, TheLayersKitChipsAreWorkedOutOnlyAfterTheirLaneTheLibraryOrTheModelMoved)
{
    test::SoundBandRig rig;
    ASSERT_TRUE (rig.loaded);
    auto& p = rig.p();
    auto& band = rig.band();
    const auto& t = rig.ed().tickState();
    // Lane 2's sound stands in for a sound of a kit not on this device.
    auto& lane = fieldsOf (p).pattern.lanes[1];
    lane.matches[0].ref = { "band.gone", "kick1", {}, false };
    lane.matches[0].name = "Gone Kit";
    p.patternChanged();
    rig.show (0);
    const auto fed = t.layerKitFeeds;
    for (int i = 0; i < 5; ++i)
        rig.tick();
    EXPECT_EQ (t.layerKitFeeds, fed) << "nothing moved: the layers' origins are not read";

    // The counter alone would also rise if the chips were fed old values, so this works out each
    // layer's origin again and compares label and state. The selected lane is read on each call
    // because the first change moves it.
    const auto shownIsFresh = [&]
    {
        const int sel = rig.ed().patternSection().selectedLaneNow();
        for (int k = 0; k < layerCount; ++k)
        {
            const auto o = layerorigin::of (fieldsOf (p).pattern.lanes[(size_t) sel], k, fieldsOf (p).library, p.getLibrarySync());
            if (! (band.shownLayerKits()[(size_t) k] == SoundBand::LayerKit { o.label, o.state }))
                return false;
        }
        return true;
    };
    // Lane index 1 is selected first and stays selected: the last step renames a sound of that
    // lane, and the label check after the loop sees it only while that lane is shown.
    const Change changes[] = {
        { "another lane is selected", [&] { rig.ed().patternSection().selectLane (1); } },
        { "the library's packs moved", [&] { fieldsOf (p).library.rebuild(); } },
        { "the model moved", [&] { fieldsOf (p).pattern.lanes[1].matches[0].name = "Other Kit"; p.patternChanged(); } },
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.what);
        const auto before = t.layerKitFeeds;
        c.apply();
        rig.tick();
        // More than one feed per change is accepted here, unlike the missing kit's lookup, which
        // must rise by exactly one.
        EXPECT_GT (t.layerKitFeeds, before);
        EXPECT_TRUE (shownIsFresh());
    }
    EXPECT_EQ (band.shownLayerKits()[0].label, "Other Kit");
}

TEST (EditorTickSoundIdle, HiddenExportHandlesRepaintOnlyWhenTheBounceGoesStaleOrCurrent)
{
    test::EditorRig rig;
    test::plainKitLoop (rig, { { 0, 4, 8, 12 } });
    auto& p = rig.p();
    auto& ed = rig.ed();
    auto& h = ed.takesSection().exportHandlesComponent();
    // Waits until the processor matches its saved state, at most 800 x 5 ms = 4 seconds; the
    // assert below ends the test if that never happens.
    for (int i = 0; i < 800 && ! p.matchesSavedState(); ++i)
        juce::Thread::sleep (5);
    ASSERT_TRUE (p.matchesSavedState());
    ed.patternSection().setPadsView (true);
    ed.resized();
    ASSERT_FALSE (h.isVisible()) << "hidden handles are never painted";
    rig.tick();

    // The service's own flag: no bounce is current until the next one is published.
    for (const bool ready : { false, true })
    {
        SCOPED_TRACE (ready ? "current" : "stale");
        fieldsOf (p).exportService->ready = ready;
        const auto repaints = h.readinessRepaints;
        for (int i = 0; i < 5; ++i)
            rig.tick();
        EXPECT_EQ (h.readinessRepaints, repaints + 1) << "one repaint for the change, none for the ticks after it";
        EXPECT_EQ (h.drawnReady, ready);
    }
}
