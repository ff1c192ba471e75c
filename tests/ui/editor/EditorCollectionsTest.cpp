// Saved sounds and collections through the sound browser in the real editor: a sound row's save
// star saves the sound and offers a collection, scrolling takes the offer away, an open
// collection's USE key puts its sounds on the lanes (heard through processBlock), and its head
// cover and its rail row open the menu that renames and deletes it.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "EditorRig.h"
#include "LoudestBlock.h"
#include "MenuAndField.h"
#include "MessageLoop.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
int railRowOf (const SoundBrowserModel& model, SoundBrowserModel::RailRow::Kind kind, const juce::String& label)
{
    for (int i = 0; i < (int) model.railRows.size(); ++i)
        if (model.railRows[(size_t) i].kind == kind && (label.isEmpty() || model.railRows[(size_t) i].label == label))
            return i;
    return -1;
}

struct CollectionsRig : test::EditorRig
{
    CollectionsRig()
    {
        ed().setBounds (0, 0, 1100, 668);
        tick();
        ed().libraryDesk().openLibrary (0);
    }
    SoundBrowserPage& page() { return ed().librarySection().soundBrowserPage(); }
    SoundBrowserModel& model() { return ed().libraryDesk().browser(); }
    void hover (juce::Point<int> p) { page().mouseMove (test::mouseAt (page(), p.x, p.y)); }
    // The rail's row with that kind (and label), COLLECTIONS unfolded first.
    juce::Rectangle<int> railRow (SoundBrowserModel::RailRow::Kind kind, const juce::String& label = {})
    {
        if (railRowOf (model(), kind, label) < 0 || page().railLayout().visible[(size_t) railRowOf (model(), kind, label)].isEmpty())
        {
            const int section = railRowOf (model(), SoundBrowserModel::RailRow::sectionRow, "COLLECTIONS");
            if (section >= 0)
                test::clickAt (page(), page().railLayout().visible[(size_t) section].getCentre());
            for (int i = 0; i < 100; ++i)
                page().stepSectionFolds (16.0f);
        }
        const int row = railRowOf (model(), kind, label);
        return row < 0 ? juce::Rectangle<int>() : page().railLayout().visible[(size_t) row];
    }
};
} // namespace

TEST (EditorCollections, theSaveStarSavesTheSoundAndAScrollTakesTheOfferAway)
{
    CollectionsRig rig;
    auto& model = rig.model();
    model.openShelf (SoundBrowserModel::libraryShelf);
    ASSERT_FALSE (model.kitCards.empty());
    test::clickAt (rig.page(), rig.page().cardOnPage (0).getCentre());
    ASSERT_FALSE (model.soundCells.empty());
    const auto& sound = model.sounds[(size_t) model.soundCells[0].index];
    const auto id = sound.id;
    const auto star = rig.page().saveStarOnPage (0).toNearestInt();
    ASSERT_FALSE (star.isEmpty()) << "a factory sound on this device can be saved";
    rig.hover (star.getCentre());
    EXPECT_EQ (rig.page().hovered().region, SoundBrowserModel::soundSave);
    EXPECT_EQ (rig.page().hoverText (rig.page().hovered()), "SAVE THIS SOUND");
    EXPECT_FALSE (fieldsOf (rig.p()).savedSounds.sounds.contains (id));

    test::clickAt (rig.page(), star.getCentre());
    EXPECT_TRUE (fieldsOf (rig.p()).savedSounds.sounds.contains (id)) << "the star saved the sound in the shared store";
    EXPECT_TRUE (model.savedSoundIds.contains (id)) << "and the browser shows it saved";
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().endsWith (" IS SAVED")) << rig.ed().chromeSection().caption().getText();
    auto& offer = rig.ed().libraryDesk().collectionOffer();
    EXPECT_TRUE (offer.isVisible()) << "a saved sound is offered a collection";

    // Scrolling the list (here back out of the kit, which restores the list's scroll) moves the
    // row the offer points at: the offer goes.
    test::clickAt (rig.page(), rig.page().backButton().getCentre());
    EXPECT_TRUE (model.openKitKey.isEmpty());
    EXPECT_FALSE (offer.isVisible());

    // A click on a saved sound's star in no collection takes it out of the saved sounds.
    test::clickAt (rig.page(), rig.page().cardOnPage (0).getCentre());
    const auto again = rig.page().saveStarOnPage (0).toNearestInt();
    test::clickAt (rig.page(), again.getCentre());
    EXPECT_FALSE (fieldsOf (rig.p()).savedSounds.sounds.contains (id));
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().endsWith (" IS NO LONGER SAVED")) << rig.ed().chromeSection().caption().getText();
    // A wheel over the list with the offer up dismisses it too.
    test::clickAt (rig.page(), again.getCentre());
    ASSERT_TRUE (offer.isVisible());
    const auto list = rig.page().soundOnPage (0).getCentre();
    const int limit = model.listTop + model.contentHeight - rig.page().listViewBottom();
    if (limit > 0)
    {
        rig.page().mouseWheelMove (test::mouseAt (rig.page(), list.x, list.y), test::wheel (-0.5f));
        EXPECT_GT (model.listScroll, 0);
        EXPECT_FALSE (offer.isVisible());
    }
}

TEST (EditorCollections, anOpenCollectionIsUsedOnTheLanesRenamedAndDeleted)
{
    CollectionsRig rig;
    ASSERT_TRUE (rig.loadFirstKit());
    const auto* kit = fieldsOf (rig.p()).soundBank.getCurrent();
    const auto key = kit->packIds[0] + ":" + kit->sampleIds[0];
    // The lanes hold another sound of the kit where the collection's sound would go.
    auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
    lane.sample.sampleId = kit->sampleIds[1];
    for (auto& l : fieldsOf (rig.p()).pattern.lanes)
        for (int step = 0; step < (int) l.steps.size(); step += 4)
            l.steps[(size_t) step].push_back (Hit {});
    rig.p().reloadLaneSamples();
    rig.p().patternChanged();
    ASSERT_TRUE (fieldsOf (rig.p()).savedSounds.addCollection ("c1", "Dusty", key).wasOk());
    rig.ed().libraryDesk().refreshSavedSounds();
    auto& model = rig.model();
    auto& ed = rig.ed();

    const auto row = rig.railRow (SoundBrowserModel::RailRow::collectionRow, "c1");
    ASSERT_FALSE (row.isEmpty());
    test::clickAt (rig.page(), row.getCentre());
    ASSERT_TRUE (model.collectionOpen());
    EXPECT_EQ (model.headTitle, "DUSTY");
    const auto use = rig.page().headKeys().action;
    ASSERT_FALSE (use.isEmpty()) << "an open collection with sounds has its USE key";
    EXPECT_EQ (rig.page().headKeys().actionText, "USE");
    rig.hover (use.getCentre());
    EXPECT_EQ (rig.page().hoverText (rig.page().hovered()), "PUT IT ON YOUR LANES");

    EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load());
    EXPECT_EQ (test::loudestBlock (rig, 4), 0.0f) << "silent while stopped";
    const int undoBefore = fieldsOf (rig.p()).undoHistory.undoCount();
    test::clickAt (rig.page(), use.getCentre());
    EXPECT_EQ (ed.chromeSection().caption().getText(), "DUSTY ON YOUR LANES");
    const auto& lanes = fieldsOf (rig.p()).pattern.lanes;
    EXPECT_TRUE (std::any_of (lanes.begin(), lanes.end(), [&] (const Lane& l) {
        return l.sample.packId + ":" + l.sample.sampleId == key;
    })) << "a lane of the sound's kind took it";
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount() - undoBefore, 1) << "as one undo step";
    EXPECT_TRUE (fieldsOf (rig.p()).playRequest.load()) << "using a collection starts the loop";
    // The lanes' new sound decodes on the loader's thread; the loop plays on meanwhile.
    float peak = 0.0f;
    testsupport::runMessageLoopUntil ([&] {
        rig.tick();
        peak = juce::jmax (peak, test::loudestBlock (rig, 20));
        return peak > 0.001f;
    }, 5000);
    EXPECT_GT (peak, 0.001f) << "and the lanes are heard through processBlock";

    // The head cover opens the collection's menu; Rename... takes a new name in the field.
    const juce::Point<int> cover { 277, 27 };
    rig.hover (cover);
    EXPECT_EQ (rig.page().hovered().region, SoundBrowserModel::headCover);
    EXPECT_EQ (rig.page().hoverText (rig.page().hovered()), "COLLECTION OPTIONS");
    test::clickAt (rig.page(), cover);
    ASSERT_TRUE (ed.inkMenu().isVisible());
    EXPECT_EQ (ed.inkMenu().getHeading(), "DUSTY");
    EXPECT_EQ (test::rowTexts (ed), juce::StringArray ({ "Use on your lanes", "Rename...", "Delete collection..." }));
    ASSERT_TRUE (test::chooseRow (ed, "Rename..."));
    ASSERT_TRUE (test::nameInField (ed, "Grit"));
    ASSERT_NE (fieldsOf (rig.p()).savedSounds.findCollection ("c1"), nullptr);
    EXPECT_EQ (fieldsOf (rig.p()).savedSounds.findCollection ("c1")->name, "Grit");
    EXPECT_EQ (model.headTitle, "GRIT") << "the browser shows the new name";

    // The rail row's right button opens the same menu; deleting asks first.
    const auto gritRow = rig.railRow (SoundBrowserModel::RailRow::collectionRow, "c1");
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    rig.page().mouseDown (test::mouseAt (rig.page(), gritRow.getCentreX(), gritRow.getCentreY(), right));
    rig.page().mouseUp (test::mouseAt (rig.page(), gritRow.getCentreX(), gritRow.getCentreY(), right));
    ASSERT_TRUE (ed.inkMenu().isVisible());
    EXPECT_EQ (ed.inkMenu().getHeading(), "GRIT");
    ASSERT_TRUE (test::chooseRow (ed, "Delete collection..."));
    EXPECT_EQ (ed.inkMenu().getHeading(), "DELETE GRIT?");
    ASSERT_TRUE (test::chooseRow (ed, "Delete collection"));
    EXPECT_EQ (fieldsOf (rig.p()).savedSounds.findCollection ("c1"), nullptr);
    EXPECT_TRUE (fieldsOf (rig.p()).savedSounds.sounds.contains (key)) << "its sounds stay saved";
    EXPECT_EQ (ed.chromeSection().caption().getText(), juce::String::fromUTF8 ("GRIT IS GONE \xc2\xb7 ITS SOUNDS STAY SAVED"));
    EXPECT_FALSE (model.collectionOpen()) << "the browser leaves the deleted collection";
    EXPECT_LT (railRowOf (model, SoundBrowserModel::RailRow::collectionRow, "c1"), 0) << "and its rail row";
}
