// "WHAT IT IS", the menu of one sound of the open kit: a user kit's sound can be renamed, in its
// kit file and on the lanes that play it; every sound can be told what it is.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "OutsideReader.h"
#include "core/DataFolders.h"
#include "processor/DuskerProcessor.h"
#include "OneKitPack.h"
#include "processor/LibraryShelf.h"
#include "ui/browsers/LibraryMenus.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr const char* userKitId = "user.00112233445566778899aabbccddeeff";

// Sets up one user kit with a single kick and one imported pack, then drives the menus through
// hooks that record each request instead of opening any window. Every test gets a fresh set.
class UserSoundMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserKit kit;
        kit.id = userKitId;
        kit.name = "MINE";
        UserSample s;
        s.id = "u1";
        s.name = "Thud";
        s.role = Role::kick;
        const auto file = root.root().getChildFile ("u1.wav");
        writeSoxTone (file, { "-r", "44100" }, "60");
        // A fatal failure during set-up keeps the test body from running, so a tone that was not
        // written is reported here and not as a puzzling menu error.
        ASSERT_TRUE (file.existsAsFile());
        s.path = file.getFullPathName();
        kit.samples.push_back (s);
        ASSERT_TRUE (fieldsOf (processor).library.putUserKit (kit));
        const auto packFile = test::writeOneKitPack (root.root().getChildFile ("menu.pack"), "menu.pack", "Menu Pack", "Menu Kit");
        ASSERT_TRUE (processor.importPack (packFile).result.wasOk());
        // Has to name the pack that was just imported, since a test puts this sound on a lane.
        pack = { 0, "menu.pack", "kick1", "Kick One" };
    }

    // The functions capture this fixture and write into its members, so the menus holding them
    // must not outlive it.
    LibraryMenus::Hooks hooks()
    {
        LibraryMenus::Hooks h;
        h.caption = [this] (const juce::String& t) { captions.add (t); };
        h.showMenu = [this] (const juce::String& title, int width, std::vector<InkMenu::Item> items, juce::Rectangle<int>) {
            lastTitle = title;
            lastWidth = width;
            lastItems = std::move (items);
            ++menusShown;
        };
        // Keeps the callback instead of asking. A test plays the user's answer by calling
        // confirmName with the typed text.
        h.askName = [this] (juce::Rectangle<int>, const juce::String& text, std::function<void (const juce::String&)> done) {
            askedWith = text;
            confirmName = std::move (done);
        };
        // Only writes the choice down as "pack:sample=kind". The processor is not told, so a kind
        // chosen from the menu is not kept by it.
        h.setLaneKind = [this] (const juce::String& packId, const juce::String& sampleId, SoundKind kind) {
            kindSet = packId + ":" + sampleId + "=" + juce::String ((int) kind);
        };
        h.refreshAfterEdit = [this] { ++redraws; };
        return h;
    }

    // Searches afresh on each call, so a test sees the library as it stands after an edit. Null
    // means the kit or its sound is gone.
    const UserSample* userSample() const
    {
        if (const auto* kit = processor.getLibrary().findUserKit (userKitId))
            for (const auto& s : kit->samples)
                if (s.id == "u1")
                    return &s;
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the temporary data root is
    // there before the processor and the shelf, and outlasts both.
    test::TempDataRoot root;
    DuskerProcessor processor;
    LibraryShelf shelf { libraryShelfFile() };
    SoundChoice pack;
    juce::StringArray captions;
    juce::String lastTitle, askedWith, kindSet;
    int lastWidth = 0, menusShown = 0, redraws = 0;
    std::vector<InkMenu::Item> lastItems;
    std::function<void (const juce::String&)> confirmName;
    // Last, because it takes the processor and the shelf and its hooks write into the members
    // above.
    LibraryMenus menus { processor, shelf, hooks() };
};
} // namespace

TEST_F (UserSoundMenuTest, OnlyAUserKitSoundOffersRenameAndOnlyThenTheKindsStartWithASeparator)
{
    const std::vector<SoundChoice> choices { { 0, userKitId, "u1", "Thud" }, pack };
    struct Case
    {
        const char* name;
        int choice;
        bool opens, rename;
    };
    // The choice is an index into the two sounds, so -1 and 2 lie just outside on either side and
    // must open nothing.
    const Case cases[] = {
        { "user kit sound", 0, true, true },
        { "downloaded pack sound", 1, true, false },
        { "before the list", -1, false, false },
        { "past the list", 2, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The fixture is shared by all cases of the loop; without the reset, an earlier menu would
        // count for a case that opens none.
        menusShown = 0;
        lastItems.clear();
        menus.showUserSoundMenu (choices, c.choice, {});
        ASSERT_EQ (menusShown, c.opens ? 1 : 0);
        if (! c.opens)
            continue;
        EXPECT_EQ (lastTitle, "WHAT IT IS");
        EXPECT_EQ (lastWidth, 190);
        ASSERT_GE (lastItems.size(), 3u);
        EXPECT_EQ (lastItems[0].text == "Rename sound", c.rename);
        // The rename row, when present, pushes the kinds down by one. The separator divides the
        // two, so it is expected only when there is a rename row above it.
        const auto& firstKind = lastItems[c.rename ? 1 : 0];
        EXPECT_TRUE (firstKind.isSubmenuRow());
        EXPECT_EQ (firstKind.separatorBefore, c.rename);
    }
}

TEST_F (UserSoundMenuTest, ARenamedSoundKeepsItsNameInItsKitFileAndOnTheLanesPlayingIt)
{
    processor.setLaneSound (0, userKitId, "u1");
    // A second lane with another sound shows that the rename reaches only the lanes playing the
    // renamed one.
    processor.setLaneSound (1, pack.packId, pack.sampleId);
    const auto otherLaneName = fieldsOf (processor).pattern.lanes[1].name;
    const std::vector<SoundChoice> choices { { 0, userKitId, "u1", "Thud" } };
    menus.showUserSoundMenu (choices, 0, {});
    ASSERT_EQ (lastItems[0].text, "Rename sound");
    // Picking the row only asks for a name, with the current one filled in. Nothing changes until
    // the answer comes back.
    lastItems[0].action();
    EXPECT_EQ (askedWith, "Thud");
    ASSERT_TRUE (confirmName != nullptr);
    // The outer spaces are dropped before the name is stored, so the kit, the lane and the undo
    // label all get "Big Thud".
    confirmName ("  Big Thud  ");

    ASSERT_NE (userSample(), nullptr);
    EXPECT_EQ (userSample()->name, "Big Thud");
    EXPECT_EQ (fieldsOf (processor).pattern.lanes[0].name, "Big Thud");
    EXPECT_EQ (fieldsOf (processor).pattern.lanes[1].name, otherLaneName);
    EXPECT_EQ (redraws, 1);
    // The rename names its own undo step.
    ASSERT_NE (fieldsOf (processor).undoHistory.newest(), nullptr);
    EXPECT_EQ (fieldsOf (processor).undoHistory.newest()->label, "RENAME BIG THUD");
    EXPECT_TRUE (captions.isEmpty());

    // A second processor has to load the library for itself, which shows that the new name was
    // saved and not just changed in memory.
    DuskerProcessor again;
    const auto* kit = fieldsOf (again).library.findUserKit (userKitId);
    ASSERT_NE (kit, nullptr);
    ASSERT_EQ (kit->samples.size(), 1u);
    EXPECT_EQ (kit->samples[0].name, "Big Thud");
}

TEST_F (UserSoundMenuTest, ANameThatCannotBeKeptSaysSoAndAnEmptyOneChangesNothing)
{
    struct Case
    {
        const char* name;
        const char* sampleId;
        const char* typed;
        const char* caption;
    };
    // A blank name is taken as no change and stays silent, while a sound that has left its kit
    // gives a message. The rename row appears in both cases, because it depends on the kit being
    // the user's own.
    const Case cases[] = {
        { "blank name", "u1", "   ", "" },
        { "sound gone from its kit", "gone", "New", "COULD NOT SAVE SOUND" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        captions.clear();
        const std::vector<SoundChoice> choices { { 0, userKitId, c.sampleId, "Thud" } };
        menus.showUserSoundMenu (choices, 0, {});
        ASSERT_EQ (lastItems[0].text, "Rename sound");
        lastItems[0].action();
        confirmName (c.typed);
        EXPECT_EQ (captions.joinIntoString ("|"), c.caption);
        EXPECT_EQ (userSample()->name, "Thud");
        // This count is not reset between cases, so it must stay at 0 through both: a rename that
        // did not happen redraws nothing.
        EXPECT_EQ (redraws, 0);
    }
}

// Choosing a kind goes to the editor with the sound; "let it decide" is offered once one is kept.
TEST_F (UserSoundMenuTest, AKindChoiceNamesTheSoundAndLetItDecideNeedsAKeptKind)
{
    const std::vector<SoundChoice> choices { { 0, userKitId, "u1", "Thud" } };
    // Looks through the rows of the latest menu, top level only, so the same check serves before
    // and after a kind is kept.
    const auto hasDecide = [this] {
        for (const auto& i : lastItems)
            if (i.text == "LET TOLVA DECIDE")
                return true;
        return false;
    };
    menus.showUserSoundMenu (choices, 0, {});
    EXPECT_FALSE (hasDecide());
    // Row 0 is the rename, so the first group of kinds is row 1. The reference points into the
    // recorded rows and is good only until the next menu replaces them.
    const auto& part = lastItems[1];
    ASSERT_FALSE (part.children.empty());
    part.children.front().action();
    EXPECT_TRUE (kindSet.startsWith (juce::String (userKitId) + ":u1="));
    // The start of the text proves which sound was sent; this proves that the kind sent is not 0.
    EXPECT_NE (kindSet, juce::String (userKitId) + ":u1=0");

    // Set on the processor directly, because the hook merely records a choice and the menu would
    // still find no kept kind.
    ASSERT_TRUE (processor.setSoundKind (userKitId, "u1", SoundKind::snare));
    menus.showUserSoundMenu (choices, 0, {});
    EXPECT_TRUE (hasDecide());
}
