// The kit card for kits of the library in the real editor: a kit tile's menu key opens the card
// of a user kit, the phone's kit, the chops kit or a built kit, each filled as its kind allows;
// the genre chips, name and artist save the user kit where a second instance reads them, and
// REMOVE takes a user kit out of the library while its files stay.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
bool writeWav (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    juce::AudioBuffer<float> buffer (1, 4410);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, 0.5f * std::sin ((float) i * 0.05f) * std::exp (-(float) i / 800.0f));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 24, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

struct CardKitRig : test::EditorRig
{
    CardKitRig() { ed().setBounds (0, 0, 1100, 668); }

    KitCard& card() { return ed().kitCardComponent(); }

    UserKit addUserKit (const juce::String& id, const juce::String& name, bool keepFolder = true)
    {
        const auto folder = root.root().getChildFile ("Kits on disk").getChildFile (name);
        UserKit kit;
        if (id.isNotEmpty())
            kit.id = id;
        kit.name = name;
        kit.creator = "Ada";
        kit.folder = folder.getFullPathName();
        kit.genres.add ("lofi");
        for (const auto* sound : { "kick.wav", "snare.wav" })
        {
            UserSample s;
            s.id = juce::String (sound).upToFirstOccurrenceOf (".", false, false);
            s.name = s.id;
            s.path = folder.getChildFile (sound).getFullPathName();
            EXPECT_TRUE (writeWav (folder.getChildFile (sound)));
            kit.samples.push_back (s);
        }
        EXPECT_TRUE (p().library.putUserKit (kit));
        if (! keepFolder)
        {
            EXPECT_TRUE (folder.moveFileTo (folder.getSiblingFile (name + " moved")));
        }
        return kit;
    }

    // Right of the tile's top edge is its menu key; the press and release are the user's.
    bool pressKitMenu (const juce::String& kitId)
    {
        // A second setPanel (4) would close the browser again; a closed browser takes no clicks.
        if (ed().panelModeNow() != 4)
            ed().setPanel (4);
        auto& page = ed().soundBrowserPage();
        auto& model = ed().libraryDesk().browser();
        model.rebuild (false);
        for (int i = 0; i < (int) model.kitCards.size(); ++i)
            if (model.kits[(size_t) model.kitCards[(size_t) i].index].key.upToFirstOccurrenceOf (":", false, false) == kitId)
            {
                const auto tile = page.cardOnPage (i);
                const juce::Point<int> at (tile.getRight() - 30, tile.getY() + 12);
                page.mouseDown (test::mouseAt (page, at.x, at.y));
                page.mouseUp (test::mouseAt (page, at.x, at.y));
                return true;
            }
        return false;
    }

    void pressOnCard (juce::Rectangle<int> local)
    {
        const auto at = local.getCentre() + card().getSlab().getPosition();
        card().mouseDown (test::mouseAt (card(), at.x, at.y));
        card().mouseUp (test::mouseAt (card(), at.x, at.y));
    }
};

// A user kit named Dusty with its card open from its tile.
struct EditorUserKitCard : ::testing::Test
{
    void SetUp() override
    {
        kit = rig.addUserKit ({}, "Dusty");
        ASSERT_TRUE (rig.pressKitMenu (kit.id));
        ASSERT_TRUE (rig.card().isVisible());
    }
    CardKitRig rig;
    UserKit kit;
};

const juce::String findItsFolder (juce::CharPointer_UTF8 ("FIND ITS FOLDER\xe2\x80\xa6"));
} // namespace

TEST (EditorCardKit, EachKindOfLibraryKitOpensItsCardFilledAsItsKindAllows)
{
    CardKitRig rig;
    rig.addUserKit ({}, "Dusty");
    rig.addUserKit ({}, "Wandered", false);
    rig.addUserKit ("user.phone", "Phone Sounds");
    chopsFolder().createDirectory();

    struct Case
    {
        const char* name;
        juce::String kitName;
        juce::String cardName, artist, folderLabel, removeHint;
        bool showArtist, nameReadOnly, coverLocked, showMadeFor, showExport, removable;
    };
    const Case cases[] = {
        { "a user kit", "Dusty", "Dusty", "Ada", "SHOW IN EXPLORER", "TAKE IT OUT OF YOUR LIBRARY", true, false, false, true, true, true },
        { "a user kit whose folder moved", "Wandered", "Wandered", "Ada", findItsFolder, "TAKE IT OUT OF YOUR LIBRARY", true, false, false, true, true, true },
        { "the phone's kit", "Phone Sounds", "Phone Sounds", "Ada", "SHOW IN EXPLORER", "TAKE IT OUT OF YOUR LIBRARY", false, true, false, true, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto* kit = [&]() -> const UserKit* {
            for (const auto& k : rig.p().library.getUserKits())
                if (k.name == c.kitName)
                    return &k;
            return nullptr;
        }();
        ASSERT_NE (kit, nullptr);
        ASSERT_TRUE (rig.pressKitMenu (kit->id));
        ASSERT_TRUE (rig.card().isVisible());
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
        EXPECT_TRUE (s.kitId.startsWith (kit->id));
        rig.card().escaped = true;
        rig.card().dismiss();
    }

    // The chops kit has a fixed name and cover, no genres and nothing to remove; a chip changes nothing.
    rig.ed().showCardKit ("user.chops:user.chops", { 500, 300, 40, 24 });
    ASSERT_TRUE (rig.card().isVisible());
    const auto& chops = rig.card().state;
    EXPECT_EQ (chops.name, "MY CHOPS");
    EXPECT_EQ (chops.folderLabel, "SHOW IN EXPLORER");
    EXPECT_TRUE (chops.nameReadOnly);
    EXPECT_TRUE (chops.coverLocked);
    EXPECT_FALSE (chops.showMadeFor);
    EXPECT_FALSE (chops.showExport);
    EXPECT_FALSE (chops.removable);
    EXPECT_FALSE (rig.ed().changeCardKit ([] (UserKit&) {}));
}

TEST_F (EditorUserKitCard, ChipsNameAndArtistSaveTheUserKitForTheNextInstance)
{
    auto& card = rig.card();

    // TRAP on, LO-FI off.
    const auto chips = card.chipAreas();
    ASSERT_EQ (chips.size(), KitCard::genres.size());
    rig.pressOnCard (chips[2]);
    rig.pressOnCard (chips[1]);
    const auto* saved = rig.p().library.findUserKit (kit.id);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->genres, juce::StringArray ("trap"));

    card.nameEditor().setText ("Dusty Two");
    card.artistEditor().setText ("Mo");
    rig.pressOnCard (card.doneArea());
    EXPECT_FALSE (card.isVisible());

    rig.restart();
    const auto* again = rig.p().library.findUserKit (kit.id);
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->name, "Dusty Two");
    EXPECT_EQ (again->creator, "Mo");
    EXPECT_EQ (again->genres, juce::StringArray ("trap"));
    EXPECT_EQ (again->samples.size(), 2u);
}

TEST_F (EditorUserKitCard, RemoveTakesTheUserKitOutOfTheLibraryAndLeavesItsFiles)
{
    auto& card = rig.card();
    // The first press arms REMOVE, the second confirms it.
    rig.pressOnCard (card.removeArea());
    rig.pressOnCard (card.removeArea());
    EXPECT_FALSE (card.isVisible());
    EXPECT_EQ (rig.p().library.findUserKit (kit.id), nullptr);
    EXPECT_EQ (rig.ed().caption().getText(), juce::String (juce::CharPointer_UTF8 ("REMOVED DUSTY \xc2\xb7 ITS FILES ARE UNTOUCHED")));
    EXPECT_TRUE (juce::File (kit.samples[0].path).existsAsFile());
    rig.restart();
    EXPECT_EQ (rig.p().library.findUserKit (kit.id), nullptr);
}

TEST (EditorCardKit, TheBuiltKitsCardShowsItsFootAndAFactoryKitKeepsItsMenu)
{
    CardKitRig rig;
    auto& builder = rig.p().getKitBuilder();
    builder.startNew ([] (const juce::String&) { return false; });
    builder.edit ("", [] (kit::KitProject& k) { k.name = "NIGHT CRATES"; }, {}, false);
    const auto id = builder.getProject().id;
    rig.ed().showCardKit (id + ":" + id, { 500, 300, 40, 24 });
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
    const auto& kits = rig.p().library.getKits();
    ASSERT_FALSE (kits.empty());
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
    auto& exportCard = rig.ed().kitExportCardComponent();
    ASSERT_TRUE (exportCard.isVisible());
    EXPECT_EQ (exportCard.state.name, "Dusty");
    EXPECT_EQ (exportCard.state.soundCount, 2);
    EXPECT_EQ (exportCard.state.fileName, "Dusty.zip");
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
