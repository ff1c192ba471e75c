// Saving a take into a crate from the real window: the crate menu, a new crate named inline,
// the take named inline; a processor started afterwards lists the saved takes newest first in
// their crates and plays the loaded one.
#include "../editor/EditorRig.h"
#include "../editor/LoudestBlock.h"
#include "../editor/MenuAndField.h"
#include "../UiTestSupport.h"
#include "export/SavedTakes.h"
#include "ui/takes/CrateLabel.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
void clickSave (DuskerEditor& ed)
{
    auto& band = ed.patternSection().machineBand();
    const auto at = test::mouseAt (band, 905 - band.getX(), 69 - band.getY());
    band.mouseDown (at);
    band.mouseUp (at);
}
} // namespace

TEST (CrateLabel, AllCapitalsStayOthersAreTitleCased)
{
    struct Case
    {
        const char* crate;
        const char* label;
    };
    const Case cases[] = {
        { "DRUMS", "DRUMS" },
        { "old-school_beats", "Old-School_Beats" },
        { "Lo Fi", "Lo Fi" },
        { "lo fi", "Lo Fi" },
        { "mIxEd case", "Mixed Case" },
        { "808s", "808s" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.crate);
        EXPECT_EQ (crateLabel (c.crate), juce::String (c.label));
    }
}

TEST (SaveToCrate, ATakeSavedInANewCrateIsListedAndPlaysInTheNextSession)
{
    test::EditorRig rig;
    auto* ed = &rig.ed();
    {
        auto& band = ed->patternSection().machineBand();
        const auto roll = test::mouseAt (band, 70 - band.getX(), 114 - band.getY());
        band.mouseDown (roll);
        band.mouseUp (roll);
        rig.tick();
    }
    ASSERT_GT (test::hitCount (fieldsOf (rig.p()).pattern), 0);
    const int hits = test::hitCount (fieldsOf (rig.p()).pattern);

    // No crates yet: My takes and a new crate.
    clickSave (*ed);
    ASSERT_TRUE (ed->inkMenu().isVisible());
    EXPECT_EQ (test::rowTexts (*ed), (juce::StringArray { "My takes", "New crate..." }));
    ASSERT_TRUE (test::chooseRow (*ed, "New crate..."));
    ASSERT_TRUE (test::nameInField (*ed, "lo fi nights"));
    EXPECT_EQ (ed->chromeSection().caption().getText(), "NEW CRATE LO FI NIGHTS");
    ASSERT_NE (test::openField (*ed), nullptr) << "the take is named next";
    EXPECT_EQ (test::openField (*ed)->getText(), "TAKE 1");
    ASSERT_TRUE (test::nameInField (*ed, "Night Ride"));
    EXPECT_EQ (ed->chromeSection().caption().getText(), "SAVED NIGHT RIDE TO LO FI NIGHTS");
    // As if saved a minute before the next one, so the order does not rest on the clock's grain.
    for (const auto& entry : takes::listSaved (presetsFolder()))
        entry.file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (1));

    // The crate is offered from now on, under its label; this one goes to My takes.
    clickSave (*ed);
    EXPECT_EQ (test::rowTexts (*ed), (juce::StringArray { "My takes", "Lo Fi Nights", "New crate..." }));
    ASSERT_TRUE (test::chooseRow (*ed, "My takes"));
    ASSERT_TRUE (test::nameInField (*ed, "Morning"));
    EXPECT_EQ (ed->chromeSection().caption().getText(), "SAVED MORNING TO MY TAKES");
    // A crate of the same name again is no failure and no second folder.
    EXPECT_TRUE (ed->patternSection().newCrate ("lo fi nights", false).wasOk());

    // Quit; a new processor and window on the same data folders.
    rig.restart();
    ed = &rig.ed();
    EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), 0) << "the new session starts empty";

    auto saved = takes::listSaved (presetsFolder());
    ASSERT_EQ (saved.size(), 2u);
    EXPECT_EQ (saved[0].name, "Morning") << "newest first";
    EXPECT_EQ (crateLabel (saved[0].crate), "TAKES");
    EXPECT_EQ (saved[1].name, "Night Ride");
    EXPECT_EQ (crateLabel (saved[1].crate), "Lo Fi Nights");
    EXPECT_EQ (takes::listCrates (presetsFolder()).size(), 2u);

    EXPECT_LT (test::loudestBlock (rig, 50), 1.0e-4f);
    ed->patternSection().loadSavedTake (saved[1].file.getFullPathName());
    EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), hits);
    EXPECT_GT (test::loudestBlock (rig, 400), 0.01f) << "its hits play";
    EXPECT_TRUE (fieldsOf (rig.p()).clock.displayPlaying.load());

    // A file that is not a take leaves the session and names itself.
    const auto junk = presetsFolder().getChildFile ("junk.ds9");
    ASSERT_TRUE (junk.replaceWithText ("not xml"));
    ed->patternSection().loadSavedTake (junk.getFullPathName());
    EXPECT_EQ (ed->chromeSection().caption().getText(), "COULD NOT READ JUNK");
    EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), hits);
}

TEST (SaveToCrate, TheTakeMenusSaveRowOpensTheCrateMenuOnceTheTakeMenuHasClosed)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& band = ed.patternSection().machineBand();
    const auto roll = test::mouseAt (band, 70 - band.getX(), 114 - band.getY());
    band.mouseDown (roll);
    band.mouseUp (roll);
    rig.tick();
    ASSERT_EQ (fieldsOf (rig.p()).takes.size(), 1u);

    ed.patternSection().showTakeMenu (0, band.takeDiscBounds (0) + band.getPosition());
    ASSERT_TRUE (test::chooseRow (ed, "Save to crate..."));
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([done] { return *done; }));
    ASSERT_TRUE (ed.inkMenu().isVisible());
    EXPECT_EQ (test::rowTexts (ed), (juce::StringArray { "My takes", "New crate..." }));
    ASSERT_TRUE (test::chooseRow (ed, "My takes"));
    ASSERT_TRUE (test::nameInField (ed, "Kept"));
    EXPECT_EQ (ed.chromeSection().caption().getText(), "SAVED KEPT TO MY TAKES");
}
} // namespace dusker

