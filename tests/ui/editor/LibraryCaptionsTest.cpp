// What the sound browser's keys say in the real window: the star key stars and unstars the open
// kit, the kit's key puts it on every lane (with the tour's cheer on its kits step), and a sound
// of a kit that is not on this machine says what using it takes.
#include "EditorRig.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "../../browsers/OneKitPack.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Opens the library page on its kit cards and the given card's kit by a click; its key.
juce::String openCard (test::EditorRig& rig, int card)
{
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::soundBrowser);
    auto& model = ed.libraryDesk().browser();
    model.openShelf (SoundBrowserModel::libraryShelf);
    auto& page = ed.librarySection().soundBrowserPage();
    if (! juce::isPositiveAndBelow (card, (int) model.kitCards.size()))
        return {};
    test::clickAt (page, page.cardOnPage (card).getCentre());
    return model.openKitKey;
}
} // namespace

TEST (LibraryCaptions, TheStarAndUseKeysOfAKitSayWhatTheyDid)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    rig.tick();
    auto& tour = ed.settingsSection().welcomeTour();
    tour.open (WelcomeTour::replay, WelcomeTour::kits);
    auto& model = ed.libraryDesk().browser();
    model.openShelf (SoundBrowserModel::libraryShelf);
    ASSERT_FALSE (model.kitCards.empty());
    const auto key = openCard (rig, 0);
    ASSERT_TRUE (key.isNotEmpty());
    const auto name = model.findKit (key)->name.toUpperCase();
    auto& page = ed.librarySection().soundBrowserPage();

    struct Case
    {
        const char* name;
        bool starred;
        juce::String caption;
    };
    for (const auto& c : { Case { "star", true, name + " IS STARRED" }, Case { "unstar", false, name + " IS NO LONGER STARRED" } })
    {
        SCOPED_TRACE (c.name);
        test::clickAt (page, page.headKeys().star.getCentre());
        EXPECT_EQ (model.starredKits.contains (key), c.starred);
        EXPECT_EQ (ed.chromeSection().caption().getText(), c.caption);
    }

    // The tour's kits step cheers the kit put on every lane.
    ASSERT_EQ (tour.stepNow(), WelcomeTour::kits);
    ASSERT_FALSE (tour.isNoteShowing());
    ASSERT_NE (model.lanesKitKey, key);
    ASSERT_EQ (model.openKitKey, key);
    test::clickAt (page, page.headKeys().action.getCentre());
    const auto& kits = fieldsOf (rig.p()).library.getKits();
    ASSERT_TRUE (juce::isPositiveAndBelow (rig.p().currentKitIndex(), (int) kits.size()));
    const auto& used = kits[(size_t) rig.p().currentKitIndex()];
    EXPECT_EQ (used.packId + ":" + used.kitId, key);
    EXPECT_EQ (model.lanesKitKey, key);
    EXPECT_EQ (ed.chromeSection().caption().getText(), used.kitName.toUpperCase() + " ON EVERY LANE");
    EXPECT_TRUE (tour.isNoteShowing()) << "Good pick.";
}

TEST (LibraryCaptions, ASoundOfAKitNotOnThisMachineSaysToDownloadIt)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    rig.tick();
    // A pack the library lists whose file has gone since.
    const auto file = test::writeOneKitPack (rig.root.root().getChildFile ("gone.pack"), "gone", "Gone Pack", "Gone Kit");
    ASSERT_TRUE (fieldsOf (rig.p()).library.addPack (file, PackSource::legacy));
    ed.libraryDesk().refreshLibrary();
    ed.setPanel (editor::Panel::soundBrowser);
    auto& model = ed.libraryDesk().browser();
    model.openKit ("gone:main", -1, true);
    ASSERT_EQ (model.openKitKey, "gone:main");
    ASSERT_FALSE (model.soundCells.empty());
    ASSERT_TRUE (file.deleteFile());

    auto& page = ed.librarySection().soundBrowserPage();
    test::clickAt (page, page.soundOnPage (0).getCentre());
    EXPECT_EQ (ed.chromeSection().caption().getText(), "DOWNLOAD THE KIT TO USE THIS SOUND");
}
