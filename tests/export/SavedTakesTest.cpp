/*
 * Checks how takes and presets are saved, listed, renamed, filed into crates and deleted, working
 * on real files in a temporary folder or on a small disk. stateWith builds the host state to save,
 * and since it puts one hit in each bar, the bar count given doubles as the hit count the list
 * must report. Tests save through the takes functions, sometimes damage, move or re-date the files
 * by hand, and then compare the listing, the error messages and the name stored inside the file,
 * which can differ from the file's own name.
 */
#include <gtest/gtest.h>
#include "HostileNames.h"
#include "HostileXml.h"
#include "SmallDisk.h"
#include "TempFolder.h"
#include "core/LaneFactory.h"
#include "core/OutsideNames.h"
#include "core/SessionWriter.h"
#include "export/SavedTakes.h"
#include "export/TakePackManifest.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// A host state as the processor writes it: parameters with the tempo, and a session whose
// kick lane has a hit on step 3 of each of its bars.
juce::ValueTree stateWith (double bpm, int bars = 1)
{
    juce::ValueTree state ("DUSKER_STATE");
    juce::ValueTree parameters ("STATE");
    juce::ValueTree tempo ("PARAM");
    tempo.setProperty ("id", "bpm", nullptr);
    tempo.setProperty ("value", bpm, nullptr);
    parameters.appendChild (tempo, nullptr);
    state.appendChild (parameters, nullptr);
    SessionState session;
    session.pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare) };
    session.pattern.bars = bars;
    // Sixteen steps make a bar: four bars put hits on steps 3, 19, 35 and 51 of the kick lane,
    // counting from 0. The snare lane gets none.
    for (int b = 0; b < bars; ++b)
        session.pattern.lanes[0].steps[(size_t) (b * 16 + 3)].push_back (Hit {});
    state.appendChild (writeSession (session), nullptr);
    return state;
}

juce::String nameIn (const juce::File& file)
{
    const auto xml = juce::parseXML (file);
    return xml != nullptr ? xml->getStringAttribute ("name") : juce::String ("<unreadable>");
}

struct SavedTakesTest : ::testing::Test
{
    // Declared before folder, whose initialiser uses it; members are built in this order.
    TempFolder temp;
    juce::File folder = temp.path().getChildFile ("Presets");
};
} // namespace

TEST_F (SavedTakesTest, TakesNeverOverwriteAndNumberTheirNames)
{
    const auto state = stateWith (96.0);
    juce::File a, b, c;
    ASSERT_TRUE (takes::saveTake (folder, "Night", "lofi", state, &a).wasOk());
    ASSERT_TRUE (takes::saveTake (folder, "Night", "lofi", state, &b).wasOk());
    // Spaces around a name are trimmed before it is compared, so this is the third Night. The
    // number goes into both the file name and the name inside.
    ASSERT_TRUE (takes::saveTake (folder, "  Night ", "lofi", state, &c).wasOk());
    EXPECT_EQ (a.getFileName(), "Night.ds9");
    EXPECT_EQ (b.getFileName(), "Night 2.ds9");
    EXPECT_EQ (c.getFileName(), "Night 3.ds9");
    EXPECT_EQ (nameIn (c), "Night 3");
    EXPECT_EQ (a.getParentDirectory().getFileName(), "lofi");

    // A name already inside another file is taken too.
    ASSERT_TRUE (takes::savePreset (folder, "Day", {}, state).wasOk());
    juce::File renamed;
    ASSERT_TRUE (takes::renameTake (folder, folder.getChildFile ("Day.ds9"), "Dusk", &renamed).wasOk());
    // Now the file name Dusk.ds9 is free, but other.ds9 still calls itself Dusk inside, so the
    // next save has to look into the files to choose Dusk 2.
    ASSERT_TRUE (renamed.moveFileTo (folder.getChildFile ("other.ds9")));
    juce::File dusk;
    ASSERT_TRUE (takes::saveTake (folder, "Dusk", {}, state, &dusk).wasOk());
    EXPECT_EQ (dusk.getFileName(), "Dusk 2.ds9");

    // A long name makes room for its number; leading dots leave the file name only.
    const auto longName = juce::String::repeatedString ("a", 63) + "b";
    juce::File first, second, dotted;
    ASSERT_TRUE (takes::saveTake (folder, longName, {}, state, &first).wasOk());
    ASSERT_TRUE (takes::saveTake (folder, longName, {}, state, &second).wasOk());
    // The name of 63 a's and a b has 64 characters. Adding a space and a 2 would make 66, so the
    // last two letters give way: 62 + 2 is 64 again.
    EXPECT_EQ (nameIn (second), juce::String::repeatedString ("a", 62) + " 2");
    ASSERT_TRUE (takes::saveTake (folder, "..hidden", {}, state, &dotted).wasOk());
    EXPECT_EQ (dotted.getFileName(), "hidden.ds9");
    EXPECT_EQ (nameIn (dotted), "..hidden");

    struct Case
    {
        const char* name;
        bool preset;
        const char* text;
        bool validState;
        const char* message;
    };
    // Both kinds refuse a name with nothing usable in it, but a preset tells a blank name from one
    // made of punctuation, while a take made of dots is told to name itself first.
    const Case cases[] = {
        { "take of dots", false, "...", true, "Name this take first" },
        { "preset of dots", true, "..?", true, "That name has no letters or numbers in it" },
        { "unnamed preset", true, "  ", true, "Name this preset first" },
        { "nothing to save", false, "Fine", false, "There is nothing to save yet" },
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.name);
        const auto s = k.validState ? state : juce::ValueTree();
        const auto r = k.preset ? takes::savePreset (folder, k.text, {}, s) : takes::saveTake (folder, k.text, {}, s);
        EXPECT_EQ (r.getErrorMessage(), k.message);
    }

    // A preset of an existing name replaces it.
    ASSERT_TRUE (takes::savePreset (folder, "Day", {}, stateWith (100.0)).wasOk());
    ASSERT_TRUE (takes::savePreset (folder, "Day", {}, stateWith (101.0)).wasOk());
    // Neither a Day 2 nor a leftover beside Day.ds9 may exist; the Day saved earlier was renamed
    // and moved, so it does not count here.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "Day*"), 1);
}

TEST_F (SavedTakesTest, HostileBlobCountsInATakeFileNeitherThrowNorLoseTheTake)
{
    juce::File file;
    ASSERT_TRUE (takes::saveTake (folder, "Shared", {}, stateWith (100.0, 2), &file).wasOk());
    testsupport::forEachHostileForm (file, [&] {
        std::vector<takes::SavedTake> list;
        // A fatal assertion leaves just this lambda, not the test around it, so a failure ends the
        // pass for the form at hand.
        ASSERT_NO_THROW (list = takes::listSaved (folder));
        ASSERT_EQ (list.size(), 1u);
        EXPECT_EQ (list[0].name, "Shared");
        EXPECT_EQ (list[0].hits, 2);
        juce::ValueTree state;
        ASSERT_NO_THROW (state = takes::readState (file));
        EXPECT_TRUE (state.isValid());
        juce::File renamed;
        ASSERT_NO_THROW (EXPECT_TRUE (takes::renameTake (folder, file, "Renamed", &renamed).wasOk()));
        EXPECT_EQ (takes::listSaved (folder)[0].name, "Renamed");
        // The rename moved the file; putting it back lets the next form find it at the path given
        // above.
        ASSERT_TRUE (renamed.moveFileTo (file));
    });
}

TEST_F (SavedTakesTest, ListRenameFileAndDelete)
{
    juce::File old, fresh, crated;
    ASSERT_TRUE (takes::saveTake (folder, "Old", {}, stateWith (80.0, 4), &old).wasOk());
    ASSERT_TRUE (takes::saveTake (folder, "Fresh", {}, stateWith (120.0), &fresh).wasOk());
    ASSERT_TRUE (takes::saveTake (folder, "Crated", "beats", stateWith (90.0), &crated).wasOk());
    const auto now = juce::Time::getCurrentTime();
    // The list runs from newest to oldest, so these dates fix its order: Fresh now, Future one
    // hour ago, Crated two, Old three.
    old.setLastModificationTime (now - juce::RelativeTime::hours (3));
    crated.setLastModificationTime (now - juce::RelativeTime::hours (2));
    // Damaged, oversized-looking and version 2 files never block the list.
    folder.getChildFile ("broken.ds9").replaceWithText ("<DUSKER_PRESET version=\"1\"><DUSKER_STATE>");
    // The text is well-formed XML, 200 elements deep, so it is not a syntax error that keeps it
    // out.
    folder.getChildFile ("deep.ds9").replaceWithText (juce::String::repeatedString ("<a>", 200) + juce::String::repeatedString ("</a>", 200));
    auto v2 = takes::stateTreeFor ("Future", stateWith (70.0));
    v2.setProperty ("version", 2, nullptr);
    ASSERT_TRUE (v2.createXml()->writeTo (folder.getChildFile ("future.ds9")));
    folder.getChildFile ("future.ds9").setLastModificationTime (now - juce::RelativeTime::hours (1));

    auto list = takes::listSaved (folder);
    // Six files lie in the folder and its crate; broken.ds9 and deep.ds9 are left out without an
    // error.
    ASSERT_EQ (list.size(), 4u);
    EXPECT_EQ (list[0].name, "Fresh");
    EXPECT_EQ (list[0].bpm, 120.0);
    EXPECT_EQ (list[1].name, "Future"); // listed, but not loaded
    EXPECT_EQ (list[2].name, "Crated");
    EXPECT_EQ (list[2].crate, "beats");
    EXPECT_EQ (list[3].name, "Old");
    EXPECT_EQ (list[3].hits, 4);
    EXPECT_EQ (list[3].lanes, 2);
    // Steps 3, 19, 35 and 51 all leave remainder 3 when divided by 16, so the four hits of the
    // kick meet in one preview cell.
    EXPECT_EQ (list[3].preview[0][3].size(), 4u); // four bars folded onto one
    EXPECT_FALSE (takes::readState (folder.getChildFile ("future.ds9")).isValid());
    EXPECT_FALSE (takes::readState (folder.getChildFile ("deep.ds9")).isValid());
    EXPECT_TRUE (takes::readState (fresh).isValid());

    // Renaming keeps the place in the list; a clash gives the rule's message.
    juce::File renamed;
    EXPECT_EQ (takes::renameTake (folder, old, "Fresh").getErrorMessage(), "A take with that name already exists in this crate");
    ASSERT_TRUE (takes::renameTake (folder, old, "OLD", &renamed).wasOk());
    EXPECT_EQ (renamed, old); // other letter case: the same file
    EXPECT_EQ (nameIn (old), "OLD");
    ASSERT_TRUE (takes::renameTake (folder, old, "Older", &renamed).wasOk());
    EXPECT_FALSE (old.exists());
    EXPECT_EQ (renamed.getFileName(), "Older.ds9");
    list = takes::listSaved (folder);
    // The list goes by modification time, so staying last shows that renaming keeps the file's old
    // date; a new one would put it first.
    EXPECT_EQ (list.back().name, "Older");
    EXPECT_EQ (takes::renameTake (folder, temp.path().getChildFile ("x.ds9"), "A").getErrorMessage(),
               "That is not one of your saved takes");

    // Crates: listed ignoring case, created once, filed into, removed only when empty.
    ASSERT_TRUE (takes::createCrate (folder, "Chill").wasOk());
    ASSERT_TRUE (takes::createCrate (folder, "lofi").wasOk());
    EXPECT_EQ (takes::createCrate (folder, "lofi").getErrorMessage(), "LOFI already exists");
    EXPECT_EQ (takes::createCrate (folder, "??").getErrorMessage(), "Name the crate first");
    // No createCrate call made beats: saving Crated did. A case-sensitive order would put Chill
    // first.
    EXPECT_EQ (takes::listCrates (folder).joinIntoString (","), "beats,Chill,lofi");
    ASSERT_TRUE (takes::fileIntoCrate (folder, fresh, "lofi").wasOk());
    const auto moved = folder.getChildFile ("lofi/Fresh.ds9");
    EXPECT_TRUE (moved.existsAsFile());
    // Filing a take where it already lies succeeds and is not a clash with itself.
    EXPECT_TRUE (takes::fileIntoCrate (folder, moved, "lofi").wasOk());
    // The name is free again in the top folder, since the first Fresh now lies in lofi and names
    // clash only within one crate. From here on fresh means the new file.
    ASSERT_TRUE (takes::saveTake (folder, "Fresh", {}, stateWith (1.0), &fresh).wasOk());
    EXPECT_EQ (takes::fileIntoCrate (folder, fresh, "lofi").getErrorMessage(),
               "A groove named Fresh already exists in that crate.");
    EXPECT_FALSE (takes::removeCrate (folder, "lofi"));
    EXPECT_TRUE (takes::removeCrate (folder, "Chill"));

    EXPECT_FALSE (takes::deleteSaved (folder, temp.path().getChildFile ("elsewhere.ds9")));
    EXPECT_TRUE (takes::deleteSaved (folder, moved));
    EXPECT_FALSE (moved.exists());
    EXPECT_TRUE (takes::removeCrate (folder, "lofi"));
}

TEST_F (SavedTakesTest, TakesSavedAtTheSameMomentListByNameThenPath)
{
    const auto state = stateWith (96.0);
    const auto now = juce::Time::getCurrentTime();
    struct Saved
    {
        const char* name;
        const char* crate;
        int minutesAgo;
    };
    // Written in an order unlike the listed one, so the listing has to sort the ties itself.
    const Saved saves[] = { { "Beta", "TAKES", 5 }, { "Alpha", "ZED", 5 }, { "Newest", "TAKES", 0 },
                            { "Alpha", "TAKES", 5 }, { "alpha", "BEATS", 5 } };
    for (const auto& s : saves)
    {
        juce::File written;
        ASSERT_TRUE (takes::saveTake (folder, s.name, s.crate, state, &written).wasOk());
        // Every date derives from the one now, so the four files at five minutes tie exactly.
        written.setLastModificationTime (now - juce::RelativeTime::minutes (s.minutesAgo));
    }
    const auto list = takes::listSaved (folder);
    ASSERT_EQ (list.size(), 5u);
    // Names compare with case, capitals first, which puts alpha last. Were the path compared
    // before the name, alpha in BEATS would lead the tied ones.
    const std::vector<std::pair<juce::String, juce::String>> expected {
        { "Newest", "TAKES" }, { "Alpha", "TAKES" }, { "Alpha", "ZED" }, { "Beta", "TAKES" }, { "alpha", "BEATS" }
    };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (list[i].name, expected[i].first);
        EXPECT_EQ (list[i].crate, expected[i].second);
    }
}

TEST_F (SavedTakesTest, HostileNamesAndCratesLandInsideTheFolderAndAreListed)
{
    const auto state = stateWith (100.0);
    int saved = 0;
    for (const auto& c : hostileNames())
    {
        SCOPED_TRACE (c.label);
        juce::File file;
        const auto r = takes::saveTake (folder, c.text, c.text, state, &file);
        // The expected outcome comes from legalName: a name it reduces to nothing must be refused
        // and the rest saved.
        if (takes::legalName (c.text).isEmpty())
        {
            EXPECT_TRUE (r.failed());
            continue;
        }
        ASSERT_TRUE (r.wasOk()) << r.getErrorMessage();
        ++saved;
        EXPECT_TRUE (file.isAChildOf (folder)) << file.getFullPathName();
        EXPECT_TRUE (outside::isPlainFileName (file.getFileName()));
        EXPECT_TRUE (outside::isPlainFileName (takepack::safeFileName (c.text) + ".zip"));
    }
    EXPECT_EQ ((int) takes::listSaved (folder).size(), saved);
    // The one entry is Presets itself; anything else would be a file that escaped beside it.
    EXPECT_EQ (temp.path().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

// A presets folder the disk will not write says which folder and why, in words a caption can
// show whole: never the full path, which a caption cuts.
TEST (SavedTakes, AFolderThatCannotBeWrittenIsNamedWithTheReason)
{
    dusker::test::SmallDisk disk (1 << 20);
    if (! disk.mounted())
        GTEST_SKIP() << "a disk of its own needs a tmpfs mount, which needs root";
    const auto presets = disk.folder().getChildFile ("Presets");
    ASSERT_TRUE (presets.createDirectory().wasOk());
    ASSERT_TRUE (disk.setReadOnly (true));
    // The two bytes c2 b7 are one middle dot in UTF-8, so this part needs fromUTF8; the plain
    // juce::String constructor expects ASCII.
    const juce::String said = juce::String ("Could not write to Presets") + juce::String::fromUTF8 (" \xc2\xb7 it cannot be written");
    EXPECT_EQ (takes::saveTake (presets, "Loud", {}, stateWith (92.0)).getErrorMessage(), said);
    EXPECT_EQ (takes::savePreset (presets, "Loud", {}, stateWith (92.0), nullptr).getErrorMessage(), said);
    ASSERT_TRUE (disk.setReadOnly (false));
}
