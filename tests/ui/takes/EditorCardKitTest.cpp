// The kit card for kits of the library in the real editor: a kit tile's menu key opens the card
// of a user kit, the phone's kit, the chops kit or a built kit, each filled as its kind allows;
// the genre chips, name and artist save the user kit where a second instance reads them, REMOVE
// takes a user kit out of the library while its files stay (and is shut while the kit is on the
// lanes), SHOW IN EXPLORER hands the kit's folder to the file manager, and a kit whose folder
// moved is found again through the folder dialog.
#include "CardKitRig.h"
#include "MessageLoop.h"
#include "RecordingOpener.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// A user kit named Dusty with its card open from its tile.
struct EditorUserKitCard : ::testing::Test
{
    void SetUp() override
    {
        // `kit` is held by value, so the tests can still read its id, folder and sound paths once
        // the library has changed or dropped its own entry.
        kit = rig.addUserKit ({}, "Dusty");
        // A failed ASSERT in SetUp keeps the test body from running, so the tests below use the
        // card without checking again that it opened.
        ASSERT_TRUE (rig.pressKitMenu (kit.id));
        ASSERT_TRUE (rig.card().isVisible());
    }
    test::CardKitRig rig;
    UserKit kit;
};

// A juce::String made from a plain char pointer expects ASCII, so the three bytes of the ellipsis
// go through CharPointer_UTF8.
const juce::String findItsFolder (juce::CharPointer_UTF8 ("FIND ITS FOLDER\xe2\x80\xa6"));
} // namespace

TEST (EditorCardKit, EachKindOfLibraryKitOpensItsCardFilledAsItsKindAllows)
{
    test::CardKitRig rig;
    rig.addUserKit ({}, "Dusty");
    rig.addUserKit ({}, "Wandered", false);
    // The explicit id is what sets this kit apart from the two above; its name plays no part in
    // its kind.
    rig.addUserKit ("user.phone", "Phone Sounds");
    chopsFolder().createDirectory();

    struct Case
    {
        const char* name;
        juce::String kitName;
        juce::String cardName, artist, folderLabel, removeHint;
        bool showArtist, nameReadOnly, coverLocked, showMadeFor, showExport, removable;
    };
    // The six flags at the end of each row are matched to the fields by position: showArtist,
    // nameReadOnly, coverLocked, showMadeFor, showExport, removable. Reordering those fields would
    // still compile and quietly shift what each row expects. The phone's kit differs from the
    // other two in the first three only.
    const Case cases[] = {
        { "a user kit", "Dusty", "Dusty", "Ada", "SHOW IN FILE MANAGER", "TAKE IT OUT OF YOUR LIBRARY", true, false, false, true, true, true },
        { "a user kit whose folder moved", "Wandered", "Wandered", "Ada", findItsFolder, "TAKE IT OUT OF YOUR LIBRARY", true, false, false, true, true, true },
        { "the phone's kit", "Phone Sounds", "Phone Sounds", "Ada", "SHOW IN FILE MANAGER", "TAKE IT OUT OF YOUR LIBRARY", false, true, false, true, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Kits are found by name because the first two were added without an id of their own. No
        // match gives null, which the ASSERT below turns into a failure of this row.
        const auto* kit = [&]() -> const UserKit* {
            for (const auto& k : fieldsOf (rig.p()).library.getUserKits())
                if (k.name == c.kitName)
                    return &k;
            return nullptr;
        }();
        ASSERT_NE (kit, nullptr);
        ASSERT_TRUE (rig.pressKitMenu (kit->id));
        ASSERT_TRUE (rig.card().isVisible());
        // A tile's menu key opens either the card or the ink menu, never both for these kits; the
        // factory kit further down is the opposite case.
        EXPECT_FALSE (rig.ed().inkMenu().isVisible());
        const auto& s = rig.card().state;
        EXPECT_EQ (s.name, c.cardName);
        EXPECT_EQ (s.artist, c.artist);
        EXPECT_EQ (s.folderLabel, c.folderLabel);
        EXPECT_EQ (s.removeHint, c.removeHint);
        EXPECT_EQ (s.showArtist, c.showArtist);
        EXPECT_EQ (s.nameReadOnly, c.nameReadOnly);
        EXPECT_EQ (s.coverLocked, c.coverLocked);
        EXPECT_EQ (s.showMadeFor, c.showMadeFor);
        EXPECT_EQ (s.showExport, c.showExport);
        EXPECT_EQ (s.removable, c.removable);
        EXPECT_TRUE (s.madeFor.contains ("lofi"));
        // The card's id is longer than the library's: it has the form "pack:kit", as in the
        // "user.chops:user.chops" used below.
        EXPECT_TRUE (s.kitId.startsWith (kit->id));
        rig.card().escaped = true;
        // The card is closed at the end of each pass, otherwise the visibility check of the next
        // row would pass on a card left over from this one.
        rig.card().dismiss();
    }

    // The chops kit has a fixed name and cover, no genres and nothing to remove; a chip changes nothing.
    rig.ed().takesSection().showCardKit ("user.chops:user.chops", { 500, 300, 40, 24 });
    ASSERT_TRUE (rig.card().isVisible());
    const auto& chops = rig.card().state;
    EXPECT_EQ (chops.name, "MY CHOPS");
    EXPECT_EQ (chops.folderLabel, "SHOW IN FILE MANAGER");
    EXPECT_TRUE (chops.nameReadOnly);
    EXPECT_TRUE (chops.coverLocked);
    EXPECT_FALSE (chops.showMadeFor);
    EXPECT_FALSE (chops.showExport);
    EXPECT_FALSE (chops.removable);
    // The edit handed in is empty, so only the return value counts here: false means that the kit
    // on the card takes no changes.
    EXPECT_FALSE (rig.ed().takesSection().changeCardKit ([] (UserKit&) {}));
}

TEST_F (EditorUserKitCard, ChipsNameAndArtistSaveTheUserKitForTheNextInstance)
{
    auto& card = rig.card();

    // TRAP on, LO-FI off.
    const auto chips = card.chipAreas();
    // The chips are pressed by index, so there must be one for each genre, in the order of
    // KitCard::genres.
    ASSERT_EQ (chips.size(), KitCard::genres.size());
    rig.pressOnCard (chips[2]);
    // The rig's kit starts with lofi. Pressing chip 2 adds trap and pressing chip 1 takes lofi
    // away, which leaves exactly "trap"; the comparison below fails on any genre left over.
    rig.pressOnCard (chips[1]);
    // The library is read before DONE is pressed, which shows that a chip saves at once.
    const auto* saved = fieldsOf (rig.p()).library.findUserKit (kit.id);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->genres, juce::StringArray ("trap"));

    card.nameEditor().setText ("Dusty Two");
    card.artistEditor().setText ("Mo");
    rig.pressOnCard (card.doneArea());
    EXPECT_FALSE (card.isVisible());

    rig.restart();
    // The kit is looked up again after the restart, as `saved` points into the library of the
    // earlier instance.
    const auto* again = fieldsOf (rig.p()).library.findUserKit (kit.id);
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->name, "Dusty Two");
    EXPECT_EQ (again->creator, "Mo");
    EXPECT_EQ (again->genres, juce::StringArray ("trap"));
    // Saving the name, artist and genres must not lose the kit's two sounds.
    EXPECT_EQ (again->samples.size(), 2u);
}

TEST_F (EditorUserKitCard, AKitThatCannotBeSavedSaysSoAndKeepsWhatItWas)
{
    // A folder with a file in it where the kit's file goes: it cannot be replaced.
    const auto own = fieldsOf (rig.p()).library.userKitFile (kit.id);
    ASSERT_TRUE (own.deleteFile());
    // create() also makes missing parent folders, so the path of the kit's file becomes a folder
    // that is not empty.
    ASSERT_TRUE (own.getChildFile ("in the way").create().wasOk());
    // `before` is a copy of the list, not a reference; otherwise the check below would compare the
    // live genres with themselves.
    const auto before = fieldsOf (rig.p()).library.findUserKit (kit.id)->genres;
    rig.pressOnCard (rig.card().chipAreas()[2]);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "COULD NOT SAVE KIT");
    EXPECT_EQ (fieldsOf (rig.p()).library.findUserKit (kit.id)->genres, before);
    own.deleteRecursively();
}

TEST_F (EditorUserKitCard, RemoveTakesTheUserKitOutOfTheLibraryAndLeavesItsFiles)
{
    auto& card = rig.card();
    // The first press arms REMOVE, the second confirms it.
    rig.pressOnCard (card.removeArea());
    rig.pressOnCard (card.removeArea());
    EXPECT_FALSE (card.isVisible());
    EXPECT_EQ (fieldsOf (rig.p()).library.findUserKit (kit.id), nullptr);
    // The space after \xb7 ends the escape. A hex digit straight after it would be read as part of
    // the escape.
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), juce::String (juce::CharPointer_UTF8 ("REMOVED DUSTY \xc2\xb7 ITS FILES ARE UNTOUCHED")));
    EXPECT_TRUE (juce::File (kit.samples[0].path).existsAsFile());
    // The restart shows that the removal was stored and did not just change the list in memory.
    rig.restart();
    EXPECT_EQ (fieldsOf (rig.p()).library.findUserKit (kit.id), nullptr);
}

TEST (EditorCardKit, TheBuiltKitsCardShowsItsFootAndAFactoryKitKeepsItsMenu)
{
    test::CardKitRig rig;
    auto& builder = rig.p().getKitBuilder();
    builder.startNew ([] (const juce::String&) { return false; });
    // The project gets a name but no sounds, which is why the card offers no export below.
    builder.edit ("", [] (kit::KitProject& k) { k.name = "NIGHT CRATES"; }, {}, false);
    const auto id = builder.getProject().id;
    rig.ed().takesSection().showCardKit (id + ":" + id, { 500, 300, 40, 24 });
    ASSERT_TRUE (rig.card().isVisible());
    const auto& s = rig.card().state;
    EXPECT_EQ (s.name, "NIGHT CRATES");
    EXPECT_EQ (s.kitId, id + ":" + id);
    EXPECT_TRUE (s.showFoot);
    EXPECT_EQ (s.removeHint, "SEND IT TO THE TRASH");
    EXPECT_FALSE (s.showExport) << "a kit with no sound has nothing to export";
    EXPECT_TRUE (s.removable);
    rig.card().escaped = true;
    rig.card().dismiss();

    // A factory kit has no card: its tile's menu key opens the library's kit menu.
    const auto& kits = fieldsOf (rig.p()).library.getKits();
    ASSERT_FALSE (kits.empty());
    // This check needs the first kit in the list to be a factory kit.
    ASSERT_TRUE (rig.pressKitMenu (kits.front().packId));
    EXPECT_FALSE (rig.card().isVisible());
    EXPECT_TRUE (rig.ed().inkMenu().isVisible());
}

TEST_F (EditorUserKitCard, ExportFromTheCardMakesTheKitsZipOnTheExportCard)
{
    auto& card = rig.card();
    ASSERT_TRUE (card.state.showExport);
    rig.pressOnCard (card.exportArea());
    EXPECT_FALSE (card.isVisible());
    auto& exportCard = rig.ed().takesSection().kitExportCardComponent();
    ASSERT_TRUE (exportCard.isVisible());
    EXPECT_EQ (exportCard.state.name, "Dusty");
    EXPECT_EQ (exportCard.state.soundCount, 2);
    EXPECT_EQ (exportCard.state.fileName, "Dusty.zip");
    // The zip is made while the message loop runs. Waiting for any state other than `making` lets
    // a failed build end the wait early, and the next line then prints its error.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return exportCard.buildState != KitExportCard::making; }, 20000));
    ASSERT_EQ (exportCard.buildState, KitExportCard::ready) << exportCard.errorText;
    const auto zip = exportCard.kitFile();
    ASSERT_TRUE (zip.existsAsFile());
    juce::ZipFile archive (zip);
    int wavs = 0;
    for (int i = 0; i < archive.getNumEntries(); ++i)
        wavs += archive.getEntry (i)->filename.endsWithIgnoreCase (".wav") ? 1 : 0;
    EXPECT_EQ (wavs, 2);
}

TEST (EditorCardKit, AUserKitWhoseFolderMovedIsFoundThroughTheFolderDialog)
{
    test::CardKitRig rig;
    const auto kit = rig.addUserKit ({}, "Wandered", false);
    const auto moved = juce::File (kit.folder).getSiblingFile ("Wandered moved");
    std::vector<exportsave::Ask> asks;
    juce::File answer;
    // This stands in for the folder dialog and replies before it returns, so the checks can follow
    // the press directly. It reads `answer` by reference, so each pass sets its own reply.
    rig.ed().takesSection().chooseExportTarget = [&] (const exportsave::Ask& ask, exportsave::Answer reply)
    {
        asks.push_back (ask);
        reply (answer);
    };

    // A dismissed dialog changes nothing; the folder picked re-points every sound found there.
    for (const auto& picked : { juce::File(), moved })
    {
        SCOPED_TRACE (picked.getFullPathName());
        answer = picked;
        ASSERT_TRUE (rig.pressKitMenu (kit.id));
        // On the second pass this also proves that the dismissed dialog left the kit unfound,
        // which is why the empty answer comes first.
        ASSERT_EQ (rig.card().state.folderLabel, findItsFolder);
        rig.pressOnCard (rig.card().folderArea());
        ASSERT_FALSE (asks.empty());
        EXPECT_EQ (asks.back().title, "Where is Wandered?");
        EXPECT_TRUE (asks.back().folder);
        rig.card().escaped = true;
        rig.card().dismiss();
    }
    EXPECT_EQ (asks.size(), 2u);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "WANDERED IS FOUND");

    rig.restart();
    const auto* found = fieldsOf (rig.p()).library.findUserKit (kit.id);
    ASSERT_NE (found, nullptr);
    EXPECT_EQ (juce::File (found->folder), moved);
    ASSERT_EQ (found->samples.size(), 2u);
    for (const auto& sample : found->samples)
    {
        EXPECT_TRUE (juce::File (sample.path).isAChildOf (moved)) << sample.path;
        EXPECT_TRUE (juce::File (sample.path).existsAsFile());
    }
    ASSERT_TRUE (rig.pressKitMenu (kit.id));
    EXPECT_EQ (rig.card().state.folderLabel, "SHOW IN FILE MANAGER");
}

TEST (EditorCardKit, ShowInExplorerHandsTheKitsFolderToTheFileManager)
{
    test::CardKitRig rig;
    // The space, apostrophe and quotes are characters a command line would split or swallow; the
    // path is expected below as one whole argument.
    const auto user = rig.addUserKit ({}, "Dusty 'n \"Co\"");
    const auto phone = rig.addUserKit ("user.phone", "Phone Sounds");
    struct Case
    {
        const char* name;
        juce::String kitId;
        juce::File shown;
    };
    // The phone's kit is expected to open the folder its first sound lies in, not a folder
    // recorded for the kit.
    const Case cases[] = {
        { "a user kit shows its folder", user.id, juce::File (user.folder) },
        { "the phone's kit shows the folder of its first sound", phone.id, juce::File (phone.samples[0].path).getParentDirectory() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new recorder for each row keeps the arguments of one launch out of the next row's
        // comparison.
        testsupport::RecordingOpener opener;
        ASSERT_TRUE (rig.pressKitMenu (c.kitId));
        ASSERT_EQ (rig.card().state.folderLabel, "SHOW IN FILE MANAGER");
        rig.pressOnCard (rig.card().folderArea());
        EXPECT_EQ (opener.arguments(), juce::StringArray (c.shown.getFullPathName()));
        rig.card().escaped = true;
        rig.card().dismiss();
    }
}

TEST (EditorCardKit, RemoveIsDisabledWhileTheKitPlaysOnTheLanes)
{
    test::CardKitRig rig;
    const auto kit = rig.addUserKit ({}, "Dusty");
    const auto& kits = fieldsOf (rig.p()).library.getKits();
    // loadKit takes a position in the library's list, not an id, so the kit's row is found first
    // and turned into an index.
    const auto row = std::find_if (kits.begin(), kits.end(), [&] (const LibraryKit& k) { return k.packId == kit.id; });
    ASSERT_NE (row, kits.end());
    ASSERT_TRUE (rig.p().loadKit ((int) (row - kits.begin())));
    rig.block();

    ASSERT_TRUE (rig.pressKitMenu (kit.id));
    auto& card = rig.card();
    EXPECT_FALSE (card.state.removable);
    EXPECT_EQ (card.state.cannotRemoveHint, "ON YOUR LANES");
    // removeArea is measured from the slab's corner while mouseMove wants card coordinates. With
    // the slab at (40, 30), a centre at (100, 200) becomes (140, 230).
    const auto at = card.removeArea().getCentre() + card.getSlab().getPosition();
    card.mouseMove (test::mouseAt (card, at.x, at.y));
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "ON YOUR LANES");
    rig.pressOnCard (card.removeArea());
    // Two presses are what removes a kit that may go; one would only arm REMOVE and prove nothing.
    rig.pressOnCard (card.removeArea());
    EXPECT_NE (fieldsOf (rig.p()).library.findUserKit (kit.id), nullptr) << "a kit on the lanes stays in the library";
}
