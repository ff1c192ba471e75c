/*
 * User kits are followed from memory to their files and back: saving, importing, merging with a
 * session, removing and naming the file. The fixture gives a test its own data root and an index
 * already loaded from a kits folder that does not exist yet. Tests often open a second
 * LibraryIndex on the same folder, since that alone shows what reached the disk and not just what
 * the first one remembers. Failing cases matter as much as working ones, because a refused save
 * must leave both the list and the files as they were.
 */
#include "library/LibraryIndex.h"
#include "HostileXml.h"
#include "PackTestSupport.h"

#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::test;

namespace
{
// The parent folder has to exist before the file can be written, so it is made first and tests can
// name deep paths freely. What sets the sounds apart for the index is the file name, as the audio
// comes from the same call each time.
juce::File writeSound (const juce::File& f)
{
    const auto bytes = wavBytes (quantisedNoise (1, 2000, 16, 3), 22050.0);
    f.getParentDirectory().createDirectory();
    f.replaceWithData (bytes.getData(), bytes.getSize());
    return f;
}

// Without an id the one UserSample makes for itself is kept. classifyUserSample must come last,
// since it judges by the name: a file called kick0.wav comes out as a kick.
UserSample soundAt (const juce::File& f, const juce::String& id = {})
{
    UserSample s;
    if (id.isNotEmpty())
        s.id = id;
    s.path = f.getFullPathName();
    s.name = f.getFileNameWithoutExtension();
    classifyUserSample (s);
    return s;
}

class UserKitsIndex : public ::testing::Test
{
protected:
    // Loading from a folder that is not there yet is fine and does not create it; the first
    // successful save does.
    void SetUp() override { index.loadUserKits (kitsFolder); }

    // The sounds are real files at src/<name>/kick0.wav, kick1.wav and so on, so they classify as
    // kicks. Two kits of the same name share these files but are separate kits. With 0 sounds the
    // result is a kit that the index refuses to save.
    UserKit kitWith (const juce::String& name, int sounds)
    {
        UserKit k;
        k.name = name;
        for (int i = 0; i < sounds; ++i)
            k.samples.push_back (soundAt (writeSound (temp.root().getChildFile ("src/" + name + "/kick" + juce::String (i) + ".wav"))));
        return k;
    }

    // The folder is read anew on each call, so a repeated drop reaches importKits as a separate
    // UserKit that it has to match with the stored one.
    UserKit readFolder (const juce::File& folder)
    {
        UserKit k;
        EXPECT_TRUE (UserKit::loadFolder (folder, k, false));
        return k;
    }

    // The order of these members matters: they are initialised from top to bottom, and kitsFolder
    // asks temp for its root. They are destroyed in reverse, so the index is gone before the
    // temporary root is.
    TempDataRoot temp;
    const juce::File kitsFolder = temp.root().getChildFile ("Kits");
    LibraryIndex index;
};
} // namespace

TEST_F (UserKitsIndex, SavesOnlyNamedKitsWithSounds)
{
    // A name of nothing but spaces counts as no name.
    auto blank = kitWith ("   ", 1);
    EXPECT_FALSE (index.saveUserKit (blank));
    auto empty = kitWith ("Empty", 0);
    EXPECT_FALSE (index.putUserKit (empty));
    // Neither refusal may leave a trace on disk, not even an empty kits folder.
    EXPECT_FALSE (kitsFolder.exists());

    auto odd = kitWith ("Odd", 1);
    // Slash, colon and asterisk cannot all stand in a file name. They are taken out, which leaves
    // user.abcd, and a tag after "~" keeps the name apart from that of the plain id.
    odd.id = "user.a/b:c*d";
    ASSERT_TRUE (index.putUserKit (odd));
    // Its own file, apart from that of the plain id "user.abcd".
    EXPECT_TRUE (index.userKitFile (odd.id).getFileName().startsWith ("user.abcd~"));
    EXPECT_TRUE (index.userKitFile (odd.id).getFileName().endsWith (".tolvakit"));
    EXPECT_TRUE (index.userKitFile (odd.id).existsAsFile());
    EXPECT_GE (index.indexOfKit (odd.id, odd.id), 0);

    LibraryIndex again;
    // The folder exists by now because the kit above was saved. Files that do not parse are passed
    // over and must not keep the good kit from loading.
    kitsFolder.getChildFile ("broken.tolvakit").replaceWithText ("<USER_KIT id=");
    kitsFolder.getChildFile ("other.tolvakit").replaceWithText ("not xml at all");
    again.loadUserKits (kitsFolder);
    ASSERT_EQ (again.getUserKits().size(), 1u);
    EXPECT_EQ (again.getUserKits()[0].id, odd.id);
    EXPECT_EQ (again.getUserKits()[0].samples[0].path, odd.samples[0].path);
}

TEST_F (UserKitsIndex, ALongIdInAnotherScriptStillNamesAFileAndReadsBack)
{
    auto wide = kitWith ("Wide", 1);
    // The character takes three bytes in UTF-8, so the id has 105 characters but 305 bytes. A
    // limit on characters alone would let it through, while common file systems allow 255 bytes in
    // a name.
    wide.id = "user." + juce::String::repeatedString (juce::String::fromUTF8 ("\xe9\x9f\xb3"), 100);
    ASSERT_TRUE (index.putUserKit (wide));
    EXPECT_TRUE (index.userKitFile (wide.id).existsAsFile());
    EXPECT_LE (index.userKitFile (wide.id).getFileName().getNumBytesAsUTF8(), 255u);
    LibraryIndex again;
    again.loadUserKits (kitsFolder);
    ASSERT_EQ (again.getUserKits().size(), 1u);
    // The file name had to be shortened, so the full id can just come from what is written inside
    // the file.
    EXPECT_EQ (again.getUserKits()[0].id, wide.id);
}

TEST_F (UserKitsIndex, HostileBlobCountsInAKitFileNeitherThrowNorLoseTheKit)
{
    auto kit = kitWith ("Kept", 2);
    ASSERT_TRUE (index.putUserKit (kit));
    // A fresh index is used for each form, so nothing read from an earlier one can make the check
    // pass. An ASSERT in the lambda leaves that call and not the whole test.
    testsupport::forEachHostileForm (index.userKitFile (kit.id), [&] {
        LibraryIndex again;
        ASSERT_NO_THROW (again.loadUserKits (kitsFolder));
        ASSERT_EQ (again.getUserKits().size(), 1u);
        EXPECT_EQ (again.getUserKits()[0].id, kit.id);
        EXPECT_EQ (again.getUserKits()[0].samples.size(), 2u);
    });
}

TEST_F (UserKitsIndex, DroppingAFolderAgainKeepsOrUpdatesTheKit)
{
    const auto folder = temp.root().getChildFile ("Drops/Dusty Kit");
    writeSound (folder.getChildFile ("kick.wav"));
    writeSound (folder.getChildFile ("snare.wav"));
    auto first = index.importKits ({ readFolder (folder) });
    ASSERT_EQ (first.size(), 1u);
    EXPECT_EQ (first[0].status, LibraryIndex::ImportOutcome::added);
    EXPECT_EQ (first[0].soundCount, 2);
    const auto id = first[0].kitId;

    // The user renames the kit and sets a kind.
    auto kept = *index.findUserKit (id);
    kept.name = "Renamed";
    kept.samples[0].kindOverride = SoundKind::kick808;
    ASSERT_TRUE (index.putUserKit (kept));

    // The folder holds the same two sounds, so nothing is changed: the new name and the kind set
    // by hand survive, and the outcome reports the name the user chose.
    auto again = index.importKits ({ readFolder (folder) });
    EXPECT_EQ (again[0].status, LibraryIndex::ImportOutcome::alreadyHere);
    EXPECT_EQ (again[0].kitName, "Renamed");
    EXPECT_EQ (index.findUserKit (id)->samples[0].kindOverride, SoundKind::kick808);

    // A third file makes the same drop an update. It adds the hat to the stored kit under its old
    // id instead of making a second kit.
    writeSound (folder.getChildFile ("hat.wav"));
    auto updated = index.importKits ({ readFolder (folder) });
    EXPECT_EQ (updated[0].status, LibraryIndex::ImportOutcome::updated);
    EXPECT_EQ (updated[0].kitId, id);
    const auto* kit = index.findUserKit (id);
    ASSERT_EQ (kit->samples.size(), 3u);
    EXPECT_EQ (kit->name, "Renamed");
    const auto kickId = kept.samples[0].id;
    // The sound is looked up by id, since an update may put the sounds in another order.
    const auto found = std::find_if (kit->samples.begin(), kit->samples.end(), [&] (const UserSample& s) { return s.id == kickId; });
    ASSERT_NE (found, kit->samples.end());
    EXPECT_EQ (found->kindOverride, SoundKind::kick808);
    // Importing the folder by its path leads to the same kit too.
    EXPECT_EQ (index.importKitFile (folder.getFullPathName(), false), id);
}

TEST_F (UserKitsIndex, ImportedNamesAreMadeUnique)
{
    auto a = kitWith ("Drums", 1);
    ASSERT_TRUE (index.putUserKit (a));
    int drops = 0;
    auto importAs = [&] (const juce::String& parent)
    {
        auto k = kitWith ("drums", 1);
        // A new number for each drop gives a new folder, so the import counts as another kit and
        // not as the same one dropped again. The parent folder's name is what ends up in the
        // brackets.
        k.folder = temp.root().getChildFile (parent).getChildFile ("drop" + juce::String (++drops)).getFullPathName();
        return index.importKits ({ k })[0];
    };
    // "drums" clashes with "Drums" although the case differs. The parent's name is added first,
    // and when that is taken as well a number from 2 upwards follows.
    EXPECT_EQ (importAs ("Vault").kitName, "drums (Vault)");
    EXPECT_EQ (importAs ("Vault").kitName, "drums (Vault) 2");
    EXPECT_EQ (importAs ("Vault").kitName, "drums (Vault) 3");

    // The name already ends in the parent's name, so no second "(Vault)" is added. The plain form,
    // 2 and 3 are taken, which leaves 4.
    auto suffixed = kitWith ("Drums (Vault)", 1);
    suffixed.folder = temp.root().getChildFile ("Vault/x").getFullPathName();
    EXPECT_EQ (index.importKits ({ suffixed })[0].kitName, "Drums (Vault) 4");
}

TEST_F (UserKitsIndex, AddsAndUpdatesSounds)
{
    std::vector<UserSample> many;
    const auto file = writeSound (temp.root().getChildFile ("src/one.wav"));
    // The sounds share one file but have ids of their own, s0 to s599, so they count as 600. A kit
    // holds no more than 512 of them.
    for (int i = 0; i < 600; ++i)
        many.push_back (soundAt (file, "s" + juce::String (i)));
    ASSERT_TRUE (index.addToUserKit ("user.phone", "PHONE", "phone", many));
    const auto* kit = index.findUserKit ("user.phone");
    ASSERT_NE (kit, nullptr);
    EXPECT_EQ (kit->samples.size(), 512u);
    EXPECT_EQ (kit->source, "phone");

    // The id is the same but the path is new. A sound is not moved to another file while the one
    // it has still exists.
    auto moved = soundAt (writeSound (temp.root().getChildFile ("src/two.wav")), "s0");
    EXPECT_FALSE (index.addToUserKit ("user.phone", "PHONE", "phone", { moved })); // old file still there

    // A copy is taken before the update. The path set on it must have no effect, as the check
    // against the first file shows.
    auto changed = kit->samples[0];
    changed.name = "NEW NAME";
    changed.path = "/elsewhere.wav";
    ASSERT_TRUE (index.updateUserSamples ("user.phone", { changed }));
    // The pointer is fetched again because the update changes the stored kit. The changed sound,
    // first before, now stands at the end of the list.
    kit = index.findUserKit ("user.phone");
    EXPECT_EQ (kit->samples.back().id, "s0");
    EXPECT_EQ (kit->samples.back().name, "NEW NAME");
    EXPECT_EQ (kit->samples.back().path, file.getFullPathName());
    EXPECT_FALSE (index.updateUserSamples ("user.none", { changed }));
}

TEST_F (UserKitsIndex, RemovesKitsAndUnsharedCovers)
{
    const auto covers = kitsFolder.getChildFile ("Covers");
    const auto sharedCover = covers.getChildFile ("shared.png"), ownCover = covers.getChildFile ("own.png");
    const auto outside = temp.root().getChildFile ("outside.png");
    for (auto f : { sharedCover, ownCover, outside })
    {
        f.getParentDirectory().createDirectory();
        f.replaceWithText ("png");
    }
    auto a = kitWith ("A", 1), b = kitWith ("B", 1), c = kitWith ("C", 1), d = kitWith ("D", 1);
    // The four kits cover the cases: a cover two kits share, one in Covers used by a single kit,
    // and one outside the kits folder.
    a.artwork = b.artwork = sharedCover.getFullPathName();
    c.artwork = ownCover.getFullPathName();
    d.artwork = outside.getFullPathName();
    for (const auto& k : { a, b, c, d })
        ASSERT_TRUE (index.putUserKit (k));

    EXPECT_TRUE (index.removeUserKit (a.id));
    EXPECT_FALSE (index.userKitFile (a.id).exists());
    // Kit B still shows this cover, so removing A leaves it. C was the last user of its own cover,
    // which goes with it.
    EXPECT_TRUE (sharedCover.exists());
    EXPECT_TRUE (index.removeUserKit (c.id));
    EXPECT_FALSE (ownCover.exists());
    EXPECT_TRUE (index.removeUserKit (d.id));
    // A picture outside the Covers folder belongs to the user and stays, even though no kit shows
    // it now.
    EXPECT_TRUE (outside.exists());
    EXPECT_FALSE (index.removeUserKit (d.id));
    EXPECT_EQ (index.getUserKits().size(), 1u);
    EXPECT_EQ (index.indexOfKit (a.id, a.id), -1);
}

TEST_F (UserKitsIndex, SessionKitsMergeWithoutOverwritingSavedOnes)
{
    auto saved = kitWith ("Saved", 1);
    ASSERT_TRUE (index.putUserKit (saved));
    // The copy has the same id as the saved kit, so the two meet when the session is adopted.
    auto sessionCopy = saved;
    sessionCopy.name = "Old name from a session";
    auto sessionOnly = kitWith ("Session only", 1);

    index.adoptSessionKits (LibraryIndex().userKitsState ({}));
    juce::ValueTree tree ("USER_KITS");
    tree.appendChild (UserKit::toValueTree (sessionCopy), nullptr);
    tree.appendChild (UserKit::toValueTree (sessionOnly), nullptr);
    // A child without an id or sounds is skipped, which the count of 2 below confirms.
    tree.appendChild (juce::ValueTree ("USER_KIT"), nullptr);
    index.adoptSessionKits (tree);
    EXPECT_EQ (index.findUserKit (saved.id)->name, "Saved");
    ASSERT_NE (index.findUserKit (sessionOnly.id), nullptr);
    // A kit known from a session alone lives in memory and is not written to the kits folder.
    EXPECT_FALSE (index.userKitFile (sessionOnly.id).exists());

    // As this kit has no file of its own, the later session may replace it, unlike the saved one
    // above.
    auto newer = sessionOnly;
    newer.name = "Session only, renamed";
    juce::ValueTree second ("USER_KITS");
    second.appendChild (UserKit::toValueTree (newer), nullptr);
    index.adoptSessionKits (second);
    EXPECT_EQ (index.findUserKit (sessionOnly.id)->name, "Session only, renamed");
    EXPECT_EQ (index.getUserKits().size(), 2u);

    // The state holds just the kits whose ids are asked for, so the saved kit is not in it.
    const auto state = index.userKitsState ({ sessionOnly.id });
    ASSERT_EQ (state.getNumChildren(), 1);
    EXPECT_EQ (state.getChild (0)["id"].toString(), sessionOnly.id);
}

TEST_F (UserKitsIndex, CoversReachedThroughLinksOrDotsOutsideTheCoversFolderStay)
{
    // Artwork paths may come from a saved session: only what really lies in "Covers" goes.
    const auto outsideFolder = temp.root().getChildFile ("precious");
    const auto precious = outsideFolder.getChildFile ("photo.jpg");
    ASSERT_TRUE (outsideFolder.createDirectory());
    ASSERT_TRUE (precious.replaceWithText ("jpg"));
    const auto covers = kitsFolder.getChildFile ("Covers");
    ASSERT_TRUE (covers.createDirectory());
    const auto link = covers.getChildFile ("link");
    // The link stands inside Covers and points to the folder outside, so a path through it looks
    // like a cover until it is resolved.
    ASSERT_TRUE (outsideFolder.createSymbolicLink (link, true));

    struct Case { const char* name; juce::String artwork; };
    // Both paths start with the text of the Covers path. The second climbs out of Covers and then
    // out of Kits, which leads to precious under the root. A comparison of the path text alone
    // would delete the photo in both cases.
    const Case cases[] = {
        { "through a link", link.getChildFile ("photo.jpg").getFullPathName() },
        { "with dots", covers.getFullPathName() + "/../../precious/photo.jpg" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto k = kitWith ("Linked", 1);
        k.artwork = c.artwork;
        ASSERT_TRUE (index.putUserKit (k));
        EXPECT_TRUE (index.removeUserKit (k.id));
        EXPECT_TRUE (precious.existsAsFile());
    }
}

TEST_F (UserKitsIndex, ASessionDoesNotReplaceAKitWhoseFileIsOnDisk)
{
    // The first index must have read the folder before the other one writes to it, so that it
    // knows nothing of the kit but finds its file there.
    index.loadUserKits (kitsFolder);
    auto local = kitWith ("Local", 1);
    // Written by another instance after this one read the folder.
    LibraryIndex other;
    other.loadUserKits (kitsFolder);
    ASSERT_TRUE (other.putUserKit (local));
    const auto bytes = index.userKitFile (local.id).loadFileAsString();

    auto older = local;
    older.name = "Older session copy";
    juce::ValueTree tree ("USER_KITS");
    tree.appendChild (UserKit::toValueTree (older), nullptr);
    index.adoptSessionKits (tree);
    // The kit is not taken from the session at all: adopting the older copy would hide the newer
    // one on disk, and a later save could overwrite it.
    EXPECT_EQ (index.findUserKit (local.id), nullptr);
    EXPECT_EQ (index.userKitFile (local.id).loadFileAsString(), bytes);
}

TEST_F (UserKitsIndex, HeardKindsAreWrittenIntoEverySoundOfThatId)
{
    auto k = kitWith ("Heard", 2);
    // Two sounds with one id: the loop below checks that both take the result and not just the
    // first found.
    k.samples[1].id = k.samples[0].id;
    ASSERT_TRUE (index.putUserKit (k));
    LibraryIndex::Heard h;
    h.sampleId = k.samples[0].id;
    // The reading says closed hat at 0.55, while the name says kick.
    h.reading.kind = SoundKind::closedHat;
    h.reading.conf = 0.55f;
    h.reading.family = analysis::drumfamily::hatOrShaker;
    h.reading.familyConf = 0.9f;
    h.reading.shape = analysis::soundshape::oneShot;
    h.decayMs = 80;
    h.pitchHz = 0;
    // An empty list changes nothing and gives false, as does an unknown kit at the end.
    EXPECT_FALSE (index.applyHeard (k.id, {}));
    ASSERT_TRUE (index.applyHeard (k.id, { h }));
    for (const auto& s : index.findUserKit (k.id)->samples)
    {
        EXPECT_EQ (s.heard, 2);
        EXPECT_EQ (s.decayMs, 80.0f);
        EXPECT_EQ (s.kind, SoundKind::kick); // a confident name holds against the sound
    }
    EXPECT_FALSE (index.applyHeard ("user.none", { h }));
}

TEST_F (UserKitsIndex, OutcomesCountUnsureSounds)
{
    auto k = kitWith ("Unsure", 3);
    // Sounds 0 and 2 count as unsure, one for its unknown kind and one for its confidence of 0.1.
    // Sound 1 has just 0.2, but a role set by hand settles it, so the count is 2 of 3.
    k.samples[0].kind = SoundKind::unknown;
    k.samples[1].conf = 0.2f;
    k.samples[1].override = (int) Role::snare;
    k.samples[2].conf = 0.1f;
    const auto outcome = index.importKits ({ k })[0];
    EXPECT_EQ (outcome.soundCount, 3);
    EXPECT_EQ (outcome.unsureCount, 2);

    // A kit without sounds is reported as notSaved in its outcome, so a batch can name the kits
    // that failed.
    UserKit failing;
    failing.name = "No sounds";
    EXPECT_EQ (index.importKits ({ failing })[0].status, LibraryIndex::ImportOutcome::notSaved);
}

TEST_F (UserKitsIndex, ImportsKitFolders)
{
    const auto folder = temp.root().getChildFile ("Folder Kit");
    writeSound (folder.getChildFile ("kick.wav"));
    const auto id = index.importKitFile (folder.getFullPathName(), false);
    ASSERT_TRUE (id.startsWith ("user."));
    EXPECT_TRUE (index.userKitFile (id).existsAsFile());
    // A missing folder and a relative path both give an empty id.
    EXPECT_EQ (index.importKitFile (temp.root().getChildFile ("none").getFullPathName(), false), "");
    EXPECT_EQ (index.importKitFile ("relative/path", false), "");
}

TEST_F (UserKitsIndex, AKitsFolderThatCannotBeWrittenLeavesTheListUnchanged)
{
    auto kept = kitWith ("Kept", 1);
    ASSERT_TRUE (index.putUserKit (kept));
    const auto rowsBefore = index.getKits().size();

    // The kit's file cannot be replaced (a folder stands in its place): the old state stays.
    auto blocked = kitWith ("Blocked", 1);
    // userKitFile works out the path for a kit that was not saved yet, so a folder can be put
    // there first. The file inside keeps that folder from being removed as an empty one would be.
    ASSERT_TRUE (index.userKitFile (blocked.id).createDirectory());
    index.userKitFile (blocked.id).getChildFile ("inside").replaceWithText ("x");
    EXPECT_FALSE (index.putUserKit (blocked));
    EXPECT_EQ (index.importKits ({ blocked })[0].status, LibraryIndex::ImportOutcome::notSaved);
    EXPECT_EQ (index.findUserKit (blocked.id), nullptr);
    // Comparing the number of rows shows that the failed kit did not slip into the list, even
    // though it was missing as a user kit.
    EXPECT_EQ (index.getKits().size(), rowsBefore);

    // A kits folder that cannot be made at all.
    LibraryIndex elsewhere;
    // A plain file stands where the kits folder should be, so the folder cannot be made.
    const auto notAFolder = temp.root().getChildFile ("plain file");
    notAFolder.replaceWithText ("x");
    elsewhere.loadUserKits (notAFolder);
    EXPECT_FALSE (elsewhere.putUserKit (kitWith ("Nowhere", 1)));
    // The sounds come from a kit that was saved before, so the failure is due to the folder and
    // not to them. The new kit must not stay in memory either.
    EXPECT_FALSE (elsewhere.addToUserKit ("user.x", "X", "phone", kept.samples));
    EXPECT_TRUE (elsewhere.getUserKits().empty());
    EXPECT_TRUE (elsewhere.getKits().empty());
}

// Ids that differ only in characters a file name cannot hold, or past its 128 characters,
// each get their own file; a plain id keeps the name it always had.
TEST_F (UserKitsIndex, EachKitIdHasItsOwnFile)
{
    // With 145 characters the id is past the limit by itself, and the digits added below differ at
    // place 146. Cutting the name to length would give both ids the same file.
    const juce::String longId = "user." + juce::String::repeatedString ("a", 140);
    struct Case { const char* name; juce::String first, second; };
    const Case cases[] = {
        { "a colon", "user.a:b", "user.ab" },
        { "slash and question mark", "user.x/y?", "user.xy" },
        { "past 128 characters", longId + "1", longId + "2" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto one = kitWith ("One", 1), two = kitWith ("Two", 1);
        one.id = c.first;
        two.id = c.second;
        ASSERT_TRUE (index.putUserKit (one));
        ASSERT_TRUE (index.putUserKit (two));
        EXPECT_NE (index.userKitFile (one.id), index.userKitFile (two.id));
        // The slash in one of the ids must not turn into a folder below the kits folder.
        EXPECT_EQ (index.userKitFile (one.id).getParentDirectory(), kitsFolder);
        EXPECT_LE (index.userKitFile (one.id).getFileName().length(), 128);

        LibraryIndex reread;
        reread.loadUserKits (kitsFolder);
        ASSERT_NE (reread.findUserKit (one.id), nullptr);
        ASSERT_NE (reread.findUserKit (two.id), nullptr);
        EXPECT_EQ (reread.findUserKit (one.id)->name, "One");

        // Removing the second kit must leave the file of the first. The first goes afterwards, so
        // the next case starts without kits.
        ASSERT_TRUE (index.removeUserKit (two.id));
        EXPECT_TRUE (index.userKitFile (one.id).existsAsFile());
        ASSERT_TRUE (index.removeUserKit (one.id));
    }
    // This kit is not saved: the name follows from the id alone.
    const auto plain = kitWith ("Plain", 1);
    EXPECT_EQ (index.userKitFile (plain.id).getFileName(), plain.id + ".tolvakit");
}

// A kit saved before under the name its id shared is read and moves to its own file, so a
// kit of the plain id no longer overwrites or deletes it: an id with a character a file name
// cannot hold, a capitalised id under its old bare name or (from a system that ignores case)
// under the lower-case name another kit had first. A kit already in its own file stays there.
TEST_F (UserKitsIndex, AKitSavedUnderItsSharedNameMovesToItsOwn)
{
    // storedAs is the name the file has before the index opens the folder, and plainId is the
    // other kit that has a claim to that name.
    struct Case { const char* name; juce::String id, storedAs, plainId; bool ownAlreadyThere; };
    const Case cases[] = {
        { "an illegal character", "user.a:b", "user.ab.tolvakit", "user.ab", false },
        { "a capital, its old bare name", "user.built.ABC", "user.built.ABC.tolvakit", "user.built.abc", false },
        { "a capital, the lower-case name", "user.built.ABC", "user.built.abc.tolvakit", "user.built.abc", false },
        { "a stale copy beside its own", "user.built.ABC", "user.built.ABC.tolvakit", "user.built.abc", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The cases share names, so the folder is emptied before each one.
        kitsFolder.deleteRecursively();
        ASSERT_TRUE (kitsFolder.createDirectory());
        auto old = kitWith ("Old", 1);
        old.id = c.id;
        // Both copies have the same id, and the name tells afterwards which of them was read.
        auto stale = old;
        stale.name = "Stale";
        const auto sharedName = kitsFolder.getChildFile (c.storedAs);
        // The tree is written straight to the old name, as putUserKit would choose the kit's own
        // file.
        ASSERT_TRUE (UserKit::toValueTree (c.ownAlreadyThere ? stale : old).createXml()->writeTo (sharedName));
        if (c.ownAlreadyThere)
            ASSERT_TRUE (UserKit::toValueTree (old).createXml()->writeTo (index.userKitFile (old.id)));

        LibraryIndex opened;
        opened.loadUserKits (kitsFolder);
        ASSERT_EQ (opened.getUserKits().size(), 1u);
        EXPECT_EQ (opened.getUserKits()[0].name, "Old");
        EXPECT_EQ (sharedName.existsAsFile(), c.ownAlreadyThere); // a stale copy is left, not read
        EXPECT_TRUE (opened.userKitFile (old.id).existsAsFile());

        // Saving and removing the plain kit works on the shared name. If the old kit still lived
        // there, it would be overwritten and then deleted.
        auto plain = kitWith ("Plain", 1);
        plain.id = c.plainId;
        ASSERT_TRUE (opened.putUserKit (plain));
        ASSERT_TRUE (opened.removeUserKit (plain.id));
        LibraryIndex reread;
        reread.loadUserKits (kitsFolder);
        // A new index reads the disk, so this shows that the old kit's file came through both
        // steps.
        ASSERT_EQ (reread.getUserKits().size(), 1u);
        EXPECT_EQ (reread.getUserKits()[0].name, "Old");
    }
}

// Where file names ignore letter case (and fold accents or normalise), two ids must still not
// meet in one file: only plain lower-case ASCII ids keep their bare name.
TEST_F (UserKitsIndex, KitFileNamesStayApartWhereLetterCaseIsIgnored)
{
    struct Case { const char* name; juce::String id; bool bare; };
    std::vector<Case> cases = {
        { "the phone kit", "user.phone", true },
        { "a made kit", "user.0123456789abcdef0123456789abcdef", true },
        { "a built kit in lower case", "user.built.abc-_1", true },
        { "a built kit in capitals", "user.built.ABC-_1", false },
        { "one capital", "user.Phone", false },
        { "an accent", juce::String::fromUTF8 ("user.\xc3\xa9t\xc3\xa9"), false },
        { "its capital", juce::String::fromUTF8 ("user.\xc3\x89T\xc3\x89"), false },
        { "an illegal character", "user.a:b", false },
    };
    // An id written as another id's tagged name keeps away from it too.
    const juce::String mimic = index.userKitFile ("user.a:b").getFileNameWithoutExtension();
    cases.push_back ({ "a tagged name as id", mimic, false });

    // Names are compared in lower case, as a file system that ignores case would see them, so the
    // check works on one that does not.
    std::map<juce::String, juce::String> folded; // lower-case file name -> id
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = index.userKitFile (c.id);
        EXPECT_EQ (file.getParentDirectory(), kitsFolder);
        EXPECT_LE (file.getFileName().length(), 128);
        EXPECT_EQ (file.getFileName() == c.id + ".tolvakit", c.bare);
        // emplace gives false in second when the name is taken already, and the message then names
        // the id that had it first.
        EXPECT_TRUE (folded.emplace (file.getFileName().toLowerCase(), c.id).second)
            << "shares " << file.getFileName() << " with " << folded[file.getFileName().toLowerCase()];
        auto kit = kitWith (c.name, 1);
        kit.id = c.id;
        ASSERT_TRUE (index.putUserKit (kit));
    }

    LibraryIndex reread;
    reread.loadUserKits (kitsFolder);
    EXPECT_EQ (reread.getUserKits().size(), cases.size());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_NE (reread.findUserKit (c.id), nullptr);
        // The kits were named after their cases, so a matching name shows that the id leads to its
        // own content and not to that of another kit.
        EXPECT_EQ (reread.findUserKit (c.id)->name, c.name);
        ASSERT_TRUE (reread.removeUserKit (c.id));
        EXPECT_FALSE (reread.userKitFile (c.id).exists());
    }
    // Each kit removed its own file, so one left over would be a name that removal did not find.
    EXPECT_TRUE (kitsFolder.findChildFiles (juce::File::findFiles, false, "*.tolvakit").isEmpty());
}

// A sound whose file could not be opened stays unheard, so it is listened to another time.
TEST_F (UserKitsIndex, AnUnopenedSoundStaysUnheard)
{
    auto k = kitWith ("Unopened", 2);
    ASSERT_TRUE (index.putUserKit (k));
    LibraryIndex::Heard failed, heard;
    failed.sampleId = k.samples[0].id;
    // The other result keeps opened as Heard sets it, so just the first stands for a file that
    // could not be read.
    failed.opened = false;
    heard.sampleId = k.samples[1].id;
    // With nothing but a failed sound there is nothing to store and the call gives false. Beside a
    // sound that was heard the failed one is skipped, and its heard field stays 0.
    EXPECT_FALSE (index.applyHeard (k.id, { failed }));
    ASSERT_TRUE (index.applyHeard (k.id, { failed, heard }));
    const auto& samples = index.findUserKit (k.id)->samples;
    EXPECT_EQ (samples[0].heard, 0);
    EXPECT_EQ (samples[1].heard, 2);
}
