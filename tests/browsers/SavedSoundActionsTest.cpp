/*
 * Runs SavedSoundActions against a real SavedSounds store in a temporary data root, with hooks
 * that record what the editor would have shown. A test calls an action, finds an item in the
 * newest recorded menu, calls that item's own action, and then checks the caption and the store.
 * Name fields are answered at once from a preset text, so every flow runs straight through without
 * a message loop.
 */
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "core/DataFolders.h"
#include "processor/DuskerProcessor.h"
#include "ui/browsers/SavedSoundActions.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Drives the actions as the editor would, recording captions and the menus they open; a typed
// name answers the next inline name field.
class SavedSoundActionsTest : public ::testing::Test
{
protected:
    // Keeps what showMenu was given, including the items' callbacks, so a test can choose an item
    // after the menu call has returned.
    struct Menu
    {
        juce::String title;
        int width = 0;
        std::vector<InkMenu::Item> items;
        bool atPoint = false;
    };

    SavedSoundActions::Hooks hooks()
    {
        SavedSoundActions::Hooks h;
        h.caption = [this] (const juce::String& t) { captions.add (t); };
        h.refreshSavedSounds = [this] { ++refreshes; };
        h.offerCollection = [this] (const juce::String& id, juce::Rectangle<int>) { offered.add (id); };
        h.showMenu = [this] (const juce::String& title, int width, std::vector<InkMenu::Item> items, juce::Rectangle<int>, bool atPoint) {
            menus.push_back ({ title, width, std::move (items), atPoint });
        };
        // Answers before it returns, so typed has to be set before the action that asks for a
        // name.
        h.askName = [this] (juce::Rectangle<int>, const juce::String& text, std::function<void (const juce::String&)> done) {
            nameFieldText = text;
            done (typed);
        };
        h.openCollection = [this] (const juce::String& id) { opened.add (id); };
        // An id the store does not know gives an empty list.
        h.collectionSounds = [this] (const juce::String& id) {
            const auto* c = store.findCollection (id);
            return c == nullptr ? juce::StringArray() : c->sounds;
        };
        // Reports every sound as placed, so only an empty collection gives 0.
        h.useOnLanes = [] (const juce::String&, const juce::StringArray& s) { return s.size(); };
        // Turns "p:kick" into "KICK", the form the captions are checked against.
        h.soundName = [] (const juce::String& id) { return id.fromFirstOccurrenceOf (":", false, false).toUpperCase(); };
        return h;
    }

    // Searches only the newest menu, so a menu must have been opened first. A missing text is
    // recorded as a failure and gives a blank item, which lets the caller carry on without a null
    // check.
    const InkMenu::Item& item (const juce::String& text) const
    {
        for (const auto& i : menus.back().items)
            if (i.text == text)
                return i;
        static const InkMenu::Item none;
        ADD_FAILURE() << "no item " << text;
        return none;
    }

    // Declared ahead of the store, whose path is worked out from the data root during
    // construction.
    test::TempDataRoot root;
    SavedSounds store { dataRoot().getChildFile ("Saved sounds.json") };
    juce::StringArray captions, offered, opened;
    std::vector<Menu> menus;
    juce::String typed, nameFieldText;
    int refreshes = 0;
    // Declared last because it is built from the store, and its hooks write to the recorders
    // above.
    SavedSoundActions actions { store, hooks() };
};
} // namespace

TEST_F (SavedSoundActionsTest, SavingOffersACollectionAndUnsavingFromCollectionsAsksFirst)
{
    actions.setSoundSaved ("p:kick", true, {});
    actions.setSoundSaved ("p:snare", true, {});
    actions.setSoundSaved ("p:kick", true, {}); // already saved: it keeps its place
    // New saves go to the front. Had the second save of kick moved it, kick would now come first.
    EXPECT_EQ (store.sounds, juce::StringArray ({ "p:snare", "p:kick" }));
    EXPECT_EQ (captions, juce::StringArray ({ "KICK IS SAVED", "SNARE IS SAVED", "KICK IS SAVED" }));
    // The repeated save offers a collection as well, which makes three.
    EXPECT_EQ (offered.size(), 3);

    actions.setSoundSaved ({}, true, {});
    EXPECT_EQ (captions.strings.getLast(), "NO SOUND TO SAVE.");

    typed = "kicks";
    actions.newCollection ({}, "p:kick");
    EXPECT_EQ (captions.strings.getLast(), "KICK IS IN KICKS");
    typed = "Kicks";
    // Names are compared without regard to case: "Kicks" clashes with "kicks" and becomes "Kicks
    // 2".
    actions.newCollection ({}, {});
    EXPECT_EQ (captions.strings.getLast(), "NEW COLLECTION · KICKS 2");
    ASSERT_EQ (opened.size(), 1);
    actions.showSaveToMenu ("p:kick", {}, false, true);
    item ("Kicks 2").action(); // into the second one
    EXPECT_EQ (captions.strings.getLast(), "IN KICKS 2");

    // Unsaving a sound that sits in collections removes nothing by itself. It opens the menu, and
    // the sound stays saved until an item is chosen.
    actions.setSoundSaved ("p:kick", false, {}); // in two collections: the menu decides
    ASSERT_EQ (menus.back().title, "SAVE TO");
    EXPECT_EQ (menus.back().width, 220);
    EXPECT_TRUE (item ("kicks").selected);
    EXPECT_TRUE (item ("New collection...").separatorBefore);
    EXPECT_EQ (item ("Remove from saved").detail, "And out of kicks, Kicks 2");
    EXPECT_TRUE (store.sounds.contains ("p:kick"));

    item ("kicks").action(); // out of that one only
    EXPECT_EQ (captions.strings.getLast(), "OUT OF KICKS");
    EXPECT_TRUE (store.sounds.contains ("p:kick"));
    // Kick is still in Kicks 2, and one collection is enough to bring the menu up again.
    actions.setSoundSaved ("p:kick", false, {});
    item ("Remove from saved").action();
    EXPECT_EQ (captions.strings.getLast(), "KICK IS NO LONGER SAVED");
    EXPECT_FALSE (store.sounds.contains ("p:kick"));
    for (const auto& c : store.collections)
        EXPECT_FALSE (c.sounds.contains ("p:kick"));

    const auto before = store.collections.size();
    // A name of spaces alone counts as no name, and no collection may be left behind.
    typed = "   ";
    actions.newCollection ({}, {});
    EXPECT_EQ (captions.strings.getLast(), "A COLLECTION NEEDS A NAME.");
    EXPECT_EQ (store.collections.size(), before);
}

TEST_F (SavedSoundActionsTest, CollectionMenuRenamesDeletesAndUsesAndAllOfItSurvivesANewProcessor)
{
    typed = "Night";
    actions.newCollection ({}, "p:kick");
    typed = "Empty";
    actions.newCollection ({}, {});
    // New collections go to the front, so Night, made first, is at index 1.
    const auto nightId = store.collections[1].id;
    const auto emptyId = store.collections[0].id;

    actions.showCollectionMenu (emptyId, {});
    EXPECT_EQ (menus.back().title, "EMPTY");
    EXPECT_FALSE (item ("Use on your lanes").enabled);
    // The menu item is disabled for an empty collection, but the action can also be called
    // directly and has to answer for itself.
    actions.useCollection (emptyId);
    EXPECT_EQ (captions.strings.getLast(), "NOTHING OF EMPTY IS HERE");

    actions.showCollectionMenu (nightId, {});
    EXPECT_TRUE (item ("Use on your lanes").enabled);
    item ("Use on your lanes").action();
    EXPECT_EQ (captions.strings.getLast(), "NIGHT ON YOUR LANES");
    typed = "Late Night";
    item ("Rename...").action();
    // The name field opens with the current name in it.
    EXPECT_EQ (nameFieldText, "Night");
    EXPECT_EQ (store.findCollection (nightId)->name, "Late Night");

    actions.showCollectionMenu (emptyId, {});
    item ("Delete collection...").action();
    // The first item only opens a second menu. The collection goes when the item there is chosen.
    ASSERT_EQ (menus.back().title, "DELETE EMPTY?");
    EXPECT_EQ (item ("Delete collection").detail, "Its sounds stay saved");
    item ("Cancel"); // exists and does nothing
    item ("Delete collection").action();
    EXPECT_EQ (captions.strings.getLast(), "EMPTY IS GONE · ITS SOUNDS STAY SAVED");

    // A collection deleted by another instance after the menu was built.
    actions.showCollectionMenu (nightId, {});
    // A second store on the same file plays the other instance. The first store is not told of the
    // change, so the caption below shows that the rename notices it by itself.
    SavedSounds other (store.file);
    other.load();
    ASSERT_TRUE (other.deleteCollection (nightId).wasOk());
    ASSERT_TRUE (other.addCollection ("c-kept", "Kept", "p:snare").wasOk());
    item ("Rename...").action();
    EXPECT_EQ (captions.strings.getLast(), "THAT COLLECTION IS GONE.");

    DuskerProcessor processor; // a new processor on the same data root reads it all back
    ASSERT_EQ (fieldsOf (processor).savedSounds.collections.size(), 1u);
    EXPECT_EQ (fieldsOf (processor).savedSounds.collections[0].name, "Kept");
    // Kick was saved by being put into Night and snare by being put into Kept. Both outlive the
    // deleted collections, newest first.
    EXPECT_EQ (fieldsOf (processor).savedSounds.sounds, juce::StringArray ({ "p:snare", "p:kick" }));
}
