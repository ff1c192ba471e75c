/*
 * Checks how a user kit travels between its in-memory record, a value tree, a kit.tolvakit file
 * and a plain folder of sounds. Small builders write short WAV files into a temporary root and
 * assemble trees by hand, so each test can bend one detail of otherwise valid input. The tree
 * tests go through fromValueTree and toValueTree, the folder tests through saveToFolder and
 * loadFolder. The last argument of loadFolder separates a plain import (false) from recognising
 * whether a folder is a kit at all (true). Kit ids are compared after loading because they show
 * whether the kit file itself was read or the folder was merely scanned for audio.
 */
#include "library/UserKit.h"
#include "HostileXml.h"
#include "MisnamedAudio.h"
#include "PackTestSupport.h"

#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::test;

namespace
{
// The defaults give 0.2 * 22050 = 4410 mono frames. Missing parent folders are created first, so
// callers can name nested paths directly, and an existing file is replaced. The file is returned
// so that the call can be nested inside soundAt.
juce::File writeSound (const juce::File& f, double seconds = 0.2, double rate = 22050.0)
{
    const auto bytes = wavBytes (quantisedNoise (1, (int) (seconds * rate), 16, 9), rate);
    f.getParentDirectory().createDirectory();
    f.replaceWithData (bytes.getData(), bytes.getSize());
    return f;
}

// The default id and name satisfy the reader's header checks, so a test that changes one argument
// sees the effect of that argument alone.
juce::ValueTree kitTree (const juce::String& id = "user.abc", const juce::String& name = "Mine")
{
    juce::ValueTree t ("USER_KIT");
    t.setProperty ("id", id, nullptr);
    t.setProperty ("name", name, nullptr);
    return t;
}

// The row carries no detected role, kind or override, so the reader has to fill those in unless a
// test adds them. The path does not have to name an existing file for fromValueTree to keep the
// row.
juce::ValueTree sampleTree (const juce::String& path, const juce::String& id = "s1")
{
    juce::ValueTree c ("SAMPLE");
    c.setProperty ("id", id, nullptr);
    c.setProperty ("name", "Sound", nullptr);
    c.setProperty ("path", path, nullptr);
    return c;
}

// Only path and name are set; the id stays the fresh one from construction and the role stays at
// its closedHat default.
UserSample soundAt (const juce::File& f, const juce::String& name)
{
    UserSample s;
    s.path = f.getFullPathName();
    s.name = name;
    return s;
}
} // namespace

TEST (UserKit, NewRecordsHaveFreshIds)
{
    UserKit a, b;
    EXPECT_TRUE (a.id.startsWith ("user."));
    // Five characters for "user." plus 32 lower-case hex digits make 37. Sample ids have the same
    // 32-character length but no room for a prefix.
    EXPECT_EQ (a.id.length(), 37);
    EXPECT_TRUE (a.id.substring (5).containsOnly ("0123456789abcdef"));
    EXPECT_NE (a.id, b.id);
    EXPECT_EQ (a.source, "imported");
    // A negative hue lies outside the usable range and means none was chosen; toValueTree leaves
    // the property out in that case.
    EXPECT_EQ (a.coverHue, -1.0f);
    EXPECT_EQ (UserSample().role, Role::closedHat);
    EXPECT_EQ (UserSample().id.length(), 32);
}

TEST (UserKit, RefusesTreesThatAreNoKitAndLeavesTheOutputAlone)
{
    struct Case { const char* name; juce::ValueTree tree; };
    const Case cases[] = {
        { "wrong type", juce::ValueTree ("KIT") },
        { "id without prefix", kitTree ("pack.abc") },
        { "id prefix in other case", kitTree ("User.abc") },
        { "empty name", kitTree ("user.abc", "") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UserKit out;
        out.name = "untouched";
        // A ValueTree is a handle to shared data, so this copy serves to get a non-const handle
        // and the row below also lands in the case's own tree. Each case is visited once, so it
        // gains exactly one row. With a valid row present, a refusal can come only from the kit's
        // type, id or name.
        auto tree = c.tree;
        tree.appendChild (sampleTree ("/tmp/x.wav"), nullptr);
        EXPECT_FALSE (UserKit::fromValueTree (tree, out));
        // A caller may pass in a kit it already holds, so a refused tree must not overwrite it.
        EXPECT_EQ (out.name, "untouched");
    }
}

// Nearly every field gets a value different from its default, because a field the writer or reader
// forgot would otherwise come back equal by accident.
TEST (UserKit, RoundTripsEverythingThroughTheTree)
{
    TempDataRoot temp;
    const auto a = writeSound (temp.root().getChildFile ("a/Kick 01.wav"));
    UserKit kit;
    kit.name = "Round";
    kit.category = "cat";
    kit.breakPath = "/tmp/break.wav";
    kit.source = "custom";
    kit.bpm = 91.5;
    kit.genres = { "boomBap", "lofi" };
    kit.artwork = "/tmp/cover.png";
    kit.coverSought = true;
    kit.coverDesign = "stripes";
    kit.coverHue = 0.25f;
    kit.coverRoll = 3;
    kit.creator = "me";
    auto s = soundAt (a, "Kick 01");
    s.kind = SoundKind::kick;
    s.conf = 0.7f;
    s.loop = true;
    s.kbpm = 90;
    // Only the kind override is set here, not the numeric role override. The writer derives the
    // latter from it, which is why the tree holds the number of Role::clap and the reloaded sample
    // has both.
    s.kindOverride = SoundKind::clap;
    s.heard = 2;
    s.decayMs = 120;
    s.pitchHz = 60;
    s.start = 1.5;
    s.end = 2.0;
    s.group = "g";
    kit.samples.push_back (s);

    const auto tree = UserKit::toValueTree (kit);
    // The sample's role was left at closedHat, so "kick" here shows that the written role follows
    // the sample's kind rather than its role field.
    EXPECT_EQ (tree.getChild (0)["detected"].toString(), "kick");
    EXPECT_EQ ((int) tree.getChild (0)["override"], (int) Role::clap);

    UserKit back;
    // Going through XML turns every property into text, so numbers and flags must survive being
    // parsed back from strings. Reading the tree directly would keep their original types and miss
    // that.
    ASSERT_TRUE (UserKit::fromValueTree (juce::ValueTree::fromXml (*tree.createXml()), back));
    EXPECT_EQ (back.id, kit.id);
    EXPECT_EQ (back.source, "custom");
    EXPECT_EQ (back.breakPath, kit.breakPath);
    EXPECT_EQ (back.bpm, 91.5);
    EXPECT_EQ (back.genres, kit.genres);
    EXPECT_EQ (back.artwork, kit.artwork);
    EXPECT_TRUE (back.coverSought);
    EXPECT_EQ (back.coverDesign, "stripes");
    EXPECT_FLOAT_EQ (back.coverHue, 0.25f);
    EXPECT_EQ (back.coverRoll, 3);
    EXPECT_EQ (back.creator, "me");
    ASSERT_EQ (back.samples.size(), 1u);
    const auto& r = back.samples[0];
    EXPECT_EQ (r.id, s.id);
    EXPECT_EQ (r.path, a.getFullPathName());
    EXPECT_EQ (r.role, Role::kick);
    EXPECT_EQ (r.override, (int) Role::clap);
    EXPECT_EQ (r.kind, SoundKind::kick);
    EXPECT_FLOAT_EQ (r.conf, 0.7f);
    EXPECT_TRUE (r.loop);
    EXPECT_EQ (r.kbpm, 90.0);
    EXPECT_EQ (r.kindOverride, SoundKind::clap);
    EXPECT_EQ (r.heard, 2);
    EXPECT_FLOAT_EQ (r.decayMs, 120.0f);
    EXPECT_FLOAT_EQ (r.pitchHz, 60.0f);
    EXPECT_EQ (r.start, 1.5);
    EXPECT_EQ (r.end, 2.0);
    EXPECT_EQ (r.group, "g");

    // Optional properties are written only when they hold something, so a kit without genres or
    // cover details must not carry any of these keys.
    UserKit plain;
    plain.name = "Plain";
    const auto minimal = UserKit::toValueTree (plain);
    for (auto* key : { "genres", "artwork", "coverSought", "coverDesign", "coverHue", "coverRoll", "creator" })
        EXPECT_FALSE (minimal.hasProperty (key)) << key;
}

TEST (UserKit, ReadsSampleRowsLeniently)
{
    TempDataRoot temp;
    const auto file = writeSound (temp.root().getChildFile ("Snares/zorp.wav"));
    auto tree = kitTree();
    // Each call starts from a valid row for the same file and then adds or replaces properties, so
    // the rows differ only in what is listed. The order of the calls fixes the sample indices
    // checked further down.
    auto add = [&] (const juce::String& id, std::initializer_list<std::pair<const char*, juce::var>> props)
    {
        auto c = sampleTree (file.getFullPathName(), id);
        for (const auto& [key, value] : props)
            c.setProperty (key, value, nullptr);
        tree.appendChild (c, nullptr);
    };
    // An unrecognised role word falls back to closedHat, even though the row's kind says kick. The
    // row itself is kept.
    add ("bad role", { { "detected", "drums" }, { "kind", "kick" } });
    // Overrides are clamped to -1..13 instead of costing the row: 99 becomes 13 and -7 becomes -1.
    // The 30-digit text exceeds any int and must also end at 13, not wrap round to some other
    // role.
    add ("override high", { { "override", 99 }, { "kind", "kick" } });
    add ("override low", { { "override", -7 }, { "kind", "kick" } });
    add ("override huge", { { "override", "123456789012345678901234567890" }, { "kind", "kick" } });
    add ("override ride", { { "override", (int) Role::ride }, { "kind", "kick" } });
    // A kind stated as unknown is respected, so the "Snares" folder does not turn it into a snare
    // as it does for the next row, which states no kind. The confidence of 3.0 is limited to 1.0.
    add ("unknown kind", { { "kind", "unknown" }, { "conf", 3.0 } });
    add ("classified", {});
    // These three rows are skipped without failing the kit: a foreign type, an empty path and an
    // empty id. Ten children go in and seven samples come out.
    tree.appendChild (juce::ValueTree ("OTHER"), nullptr);
    tree.appendChild (sampleTree ("", "no path"), nullptr);
    tree.appendChild (sampleTree (file.getFullPathName(), ""), nullptr);
    // The list is split at commas, trimmed and stripped of blank entries, leaving "a" and "b".
    tree.setProperty ("genres", " a , ,b,  ", nullptr);

    UserKit kit;
    ASSERT_TRUE (UserKit::fromValueTree (tree, kit));
    ASSERT_EQ (kit.samples.size(), 7u);
    EXPECT_EQ (kit.genres, juce::StringArray ({ "a", "b" }));
    EXPECT_EQ (kit.samples[0].role, Role::closedHat);
    EXPECT_EQ (kit.samples[1].override, 13);
    EXPECT_EQ (kit.samples[2].override, -1);
    EXPECT_EQ (kit.samples[3].override, 13);
    EXPECT_EQ (kit.samples[5].kind, SoundKind::unknown);
    EXPECT_EQ (kit.samples[5].conf, 1.0f);
    EXPECT_EQ (kit.samples[6].kind, SoundKind::snare); // from the folder name
    EXPECT_EQ (kit.samples[6].heard, 0);

    const auto written = UserKit::toValueTree (kit);
    EXPECT_EQ ((int) written.getChild (1)["override"], 13); // kept, not dropped
    EXPECT_EQ ((int) written.getChild (4)["override"], (int) Role::ride);
    EXPECT_FALSE (written.getChild (5).hasProperty ("kind"));
}

TEST (UserKit, BreakKitsTakeTheirRolesKind)
{
    auto tree = kitTree();
    // The source has to be "break" for this rule to apply. The row states no kind and its file
    // name gives no hint, so openHat can come only from the detected role, with a fixed confidence
    // of 0.85.
    tree.setProperty ("source", "break", nullptr);
    auto c = sampleTree ("/tmp/chop1.wav");
    c.setProperty ("detected", "openHat", nullptr);
    tree.appendChild (c, nullptr);
    UserKit kit;
    ASSERT_TRUE (UserKit::fromValueTree (tree, kit));
    EXPECT_EQ (kit.samples[0].kind, SoundKind::openHat);
    EXPECT_FLOAT_EQ (kit.samples[0].conf, 0.85f);
    EXPECT_EQ (kit.samples[0].heard, 2);
}

TEST (UserKit, PathsWithAndWithoutAFolder)
{
    TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("kit");
    const auto inside = writeSound (folder.getChildFile ("sub/kick.wav"));
    auto tree = kitTree();
    // Artwork paths pass the same device check as sounds; the kit still loads, with its artwork
    // cleared.
    tree.setProperty ("artwork", "/dev/zero", nullptr);
    tree.appendChild (sampleTree ("sub/kick.wav", "relative"), nullptr);
    tree.appendChild (sampleTree ("/dev/random", "device"), nullptr);
    tree.appendChild (sampleTree ("/proc/self/environ", "system"), nullptr);
    tree.appendChild (sampleTree (inside.getFullPathName(), "absolute"), nullptr);

    // With no folder to resolve against, the relative row is dropped along with the device and
    // system paths, leaving only the absolute one.
    UserKit noFolder;
    ASSERT_TRUE (UserKit::fromValueTree (tree, noFolder));
    ASSERT_EQ (noFolder.samples.size(), 1u);
    EXPECT_EQ (noFolder.samples[0].id, "absolute");
    EXPECT_TRUE (noFolder.artwork.isEmpty());

    UserKit withFolder;
    ASSERT_TRUE (UserKit::fromValueTree (tree, withFolder, folder));
    // Given the folder, "sub/kick.wav" resolves to the same file as the absolute row. Row order is
    // kept, so these are the first and last samples.
    EXPECT_EQ (withFolder.samples[0].path, inside.getFullPathName());
    EXPECT_EQ (withFolder.samples.back().path, inside.getFullPathName());
    // Writing with a folder turns paths inside it back into relative ones, so the saved kit does
    // not depend on where the folder lies.
    EXPECT_EQ (UserKit::toValueTree (withFolder, folder).getChild (0)["path"].toString(), "sub/kick.wav");
}

TEST (UserKit, ReadsAtMost512Sounds)
{
    auto tree = kitTree();
    // Ids and paths are all different, so the 88 rows lost from 600 can be put down to the cap and
    // not to duplicates. The excess is cut off and the kit is still accepted.
    for (int i = 0; i < 600; ++i)
        tree.appendChild (sampleTree ("/tmp/s" + juce::String (i) + ".wav", "s" + juce::String (i)), nullptr);
    UserKit kit;
    ASSERT_TRUE (UserKit::fromValueTree (tree, kit));
    EXPECT_EQ (kit.samples.size(), 512u);
}

TEST (UserKit, SavesAndReloadsAKitFolder)
{
    TempDataRoot temp;
    UserKit kit;
    kit.name = "Saved";
    // The colon in the name is not allowed in file names on some platforms, so saving must still
    // arrive at a file that exists and can be found again.
    kit.samples.push_back (soundAt (writeSound (temp.root().getChildFile ("src/Kick.wav")), "Big: Kick"));
    kit.samples.push_back (soundAt (writeSound (temp.root().getChildFile ("src/Snare.wav")), "Snare"));
    const auto folder = temp.root().getChildFile ("out/Saved");
    ASSERT_TRUE (UserKit::saveToFolder (kit, folder));
    ASSERT_TRUE (folder.getChildFile ("kit.tolvakit").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("kit.tolvakit").loadFileAsString().startsWith ("<?xml"));

    UserKit back;
    ASSERT_TRUE (UserKit::loadFolder (folder, back, false));
    EXPECT_EQ (back.id, kit.id);
    EXPECT_EQ (back.folder, folder.getFullPathName());
    ASSERT_EQ (back.samples.size(), 2u);
    for (const auto& s : back.samples)
    {
        // Saving copies the sounds into the kit folder. The reloaded paths must point at those
        // copies, not at the sources under src.
        EXPECT_TRUE (juce::File (s.path).isAChildOf (folder)) << s.path;
        EXPECT_TRUE (juce::File (s.path).existsAsFile());
    }

    // A row climbing out of the folder is removed before the kit is read.
    auto xml = juce::XmlDocument::parse (folder.getChildFile ("kit.tolvakit"));
    ASSERT_NE (xml, nullptr);
    // From out/Saved this path leads to the real src/Kick.wav. The row is therefore lost because
    // it leaves the folder, not because its file is missing.
    xml->getChildElement (0)->setAttribute ("path", "../../src/Kick.wav");
    ASSERT_TRUE (xml->writeTo (folder.getChildFile ("kit.tolvakit")));
    UserKit climbed;
    ASSERT_TRUE (UserKit::loadFolder (folder, climbed, false));
    // The matching id shows that the kit file was still used. A fallback scan of the folder would
    // give a fresh id and find both audio files.
    EXPECT_EQ (climbed.id, kit.id);
    EXPECT_EQ (climbed.samples.size(), 1u);

    // One source that cannot be found makes the whole save fail, even though the other sound is
    // still there.
    UserKit missing = kit;
    missing.samples[0].path = temp.root().getChildFile ("gone.wav").getFullPathName();
    EXPECT_FALSE (UserKit::saveToFolder (missing, temp.root().getChildFile ("out/Other")));
}

TEST (UserKit, InfersKitsFromFolders)
{
    TempDataRoot temp;
    auto folderWith = [&] (const juce::String& name, const juce::StringArray& files)
    {
        const auto f = temp.root().getChildFile (name);
        for (const auto& file : files)
            writeSound (f.getChildFile (file));
        return f;
    };
    struct Case { const char* name; juce::File folder; bool accepted; };
    // The first four folders hold the same three files, so their name alone decides: a name for
    // one kind or for loops refuses them, and the word "Kit" outweighs that. The others have
    // neutral names and fail on content: a single kind, fewer than three sounds, or too few
    // recognised ones.
    const Case cases[] = {
        { "kick, snare and hat", folderWith ("Lofi Set", { "kick.wav", "snare.wav", "hat.wav" }), true },
        { "named after one kind", folderWith ("Snares", { "kick.wav", "snare.wav", "hat.wav" }), false },
        { "named loops", folderWith ("Loops", { "kick.wav", "snare.wav", "hat.wav" }), false },
        { "one kind but called a kit", folderWith ("Snares Kit", { "kick.wav", "snare.wav", "hat.wav" }), true },
        { "three kicks", folderWith ("Set A", { "kick 1.wav", "kick 2.wav", "kick 3.wav" }), false },
        { "two sounds", folderWith ("Set B", { "kick.wav", "snare.wav" }), false },
        { "mostly unknown", folderWith ("Set C", { "kick.wav", "zorp.wav", "blip.wav", "perc.wav" }), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UserKit kit;
        EXPECT_EQ (UserKit::loadFolder (c.folder, kit, true), c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ (kit.source, "inferred");
            EXPECT_EQ (kit.name, c.folder.getFileName());
            EXPECT_EQ (kit.samples.size(), 3u);
            // Samples come out sorted by path, here hat, kick, snare, so the result does not hang
            // on the order in which the file system lists them.
            EXPECT_LT (kit.samples[0].path.compare (kit.samples[1].path), 0);
        }
    }
}

// A plain import takes sounds from the folder and one level below it, so sub/deeper is passed
// over. Files that do not qualify are skipped and the import still succeeds with the other two.
TEST (UserKit, ImportsFoldersWithinTheirLimits)
{
    TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("Import");
    writeSound (folder.getChildFile ("one.wav"));
    writeSound (folder.getChildFile ("sub/two.wav"));
    writeSound (folder.getChildFile ("sub/deeper/three.wav"));
    // At 21 seconds this sound is too long to be taken, whereas the others last 0.2 seconds. The
    // low rate keeps it to 168000 frames.
    writeSound (folder.getChildFile ("long.wav"), 21.0, 8000.0);
    folder.getChildFile ("notes.txt").replaceWithText ("x");
    UserKit kit;
    ASSERT_TRUE (UserKit::loadFolder (folder, kit, false));
    EXPECT_EQ (kit.source, "imported");
    ASSERT_EQ (kit.samples.size(), 2u);
    EXPECT_EQ (juce::File (kit.samples[0].path).getFileName(), "one.wav");
    EXPECT_EQ (juce::File (kit.samples[1].path).getFileName(), "two.wav");

    const auto crowded = temp.root().getChildFile ("Crowded Kit");
    writeSound (crowded.getChildFile ("kick.wav"));
    writeSound (crowded.getChildFile ("snare.wav"));
    writeSound (crowded.getChildFile ("hat.wav"));
    // Text files count towards the limit for recognised kits as well. Three sounds and 94 notes
    // make 97 files, which is refused; deleting one leaves 96, which is accepted.
    for (int i = 0; i < 94; ++i)
        crowded.getChildFile ("note" + juce::String (i) + ".txt").replaceWithText ("x");
    UserKit inferred;
    EXPECT_FALSE (UserKit::loadFolder (crowded, inferred, true)); // 97 files
    crowded.getChildFile ("note0.txt").deleteFile();
    EXPECT_TRUE (UserKit::loadFolder (crowded, inferred, true));

    const auto huge = temp.root().getChildFile ("Huge");
    writeSound (huge.getChildFile ("kick.wav"));
    // The plain import has a limit of its own. These 1024 files, 256 in each of four subfolders,
    // plus the kick make 1025, and the whole folder is refused rather than read in part.
    for (int i = 0; i < 1024; ++i)
        huge.getChildFile ("d" + juce::String (i % 4) + "/f" + juce::String (i) + ".txt").create();
    EXPECT_FALSE (UserKit::loadFolder (huge, inferred, false));
    EXPECT_FALSE (UserKit::loadFolder (temp.root().getChildFile ("nothing here"), inferred, false));
}

TEST (UserKit, AudioFileNamesAndDevicePaths)
{
    EXPECT_TRUE (isAudioFile (juce::File ("/x/a.WAV")));
    EXPECT_TRUE (isAudioFile (juce::File ("/x/a.caf")));
    EXPECT_FALSE (isAudioFile (juce::File ("/x/a.txt")));
    // A file merely called "wav" has no extension, so it does not count as audio.
    EXPECT_FALSE (isAudioFile (juce::File ("/x/wav")));
    EXPECT_TRUE (isDevicePath ("/dev/sda"));
    EXPECT_TRUE (isDevicePath ("//./pipe"));
    EXPECT_TRUE (isDevicePath ("\\\\.\\COM1"));
    // "dev" matters only at the root of the path; a user's folder of that name is ordinary.
    EXPECT_FALSE (isDevicePath ("/home/dev/x.wav"));
    // Drive-letter paths count as absolute on every platform, so a kit written on Windows is not
    // taken for a relative one elsewhere.
    EXPECT_TRUE (isAbsoluteKitPath ("C:\\x.wav"));
    EXPECT_TRUE (isAbsoluteKitPath ("/x.wav"));
    EXPECT_FALSE (isAbsoluteKitPath ("x.wav"));
}

TEST (UserKit, DamagedKitFilesNeverBreakTheReader)
{
    TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("Damaged Kit");
    UserKit kit;
    kit.name = "Damaged";
    kit.genres = { "lofi", "house" };
    kit.samples.push_back (soundAt (writeSound (temp.root().getChildFile ("src/kick.wav")), "Kick"));
    kit.samples.push_back (soundAt (writeSound (temp.root().getChildFile ("src/snare.wav")), "Snare"));
    ASSERT_TRUE (UserKit::saveToFolder (kit, folder));
    const auto original = folder.getChildFile ("kit.tolvakit").loadFileAsString();

    // The fixed seed repeats the same damage from run to run, so a failing round can be
    // reproduced.
    juce::Random random (4242);
    for (int round = 0; round < 300; ++round)
    {
        // Every round starts again from the intact text, so damage does not pile up until nothing
        // resembles a kit file any more.
        auto text = original;
        const int edits = 1 + random.nextInt (6);
        for (int e = 0; e < edits; ++e)
        {
            // nextInt needs a positive bound. Six edits remove at most three characters each, 18
            // in all, so the text never runs empty.
            const int at = random.nextInt (text.length());
            const char* pieces[] = { "<", ">", "\"", "&", "/", "=", "..", "<USER_KIT>", "99999999999999999999", "" };
            // The bound of 10 must match the number of pieces. Each edit inserts one piece at the
            // chosen position and drops zero to three of the characters that followed it.
            text = text.substring (0, at) + pieces[random.nextInt (10)] + text.substring (at + random.nextInt (4));
        }
        folder.getChildFile ("kit.tolvakit").replaceWithText (text);
        // Either result is acceptable for a damaged file; what counts is that the call returns and
        // that any kit it does yield stays inside its folder.
        UserKit out;
        // Whether from the kit file or from the audio files, no sound lies outside the folder.
        if (UserKit::loadFolder (folder, out, false))
        {
            for (const auto& s : out.samples)
                EXPECT_TRUE (juce::File (s.path).isAChildOf (folder)) << s.path;
        }
    }
}

TEST (UserKit, HostileBlobCountsInAKitFileNeitherThrowNorLoseTheKit)
{
    TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("Shared Kit");
    UserKit kit;
    kit.name = "Shared";
    kit.samples.push_back (soundAt (writeSound (temp.root().getChildFile ("src/kick.wav")), "Kick"));
    kit.samples.push_back (soundAt (writeSound (temp.root().getChildFile ("src/snare.wav")), "Snare"));
    ASSERT_TRUE (UserKit::saveToFolder (kit, folder));
    testsupport::forEachHostileForm (folder.getChildFile ("kit.tolvakit"), [&] {
        UserKit back;
        bool read = false;
        // The flag is declared outside so that the result outlives the macro's own block. A failed
        // ASSERT leaves only this callback, not the whole test.
        ASSERT_NO_THROW (read = UserKit::loadFolder (folder, back, false));
        ASSERT_TRUE (read);
        // As the id is stored in the kit file, equality rules out a silent fallback to scanning
        // the audio files, which would also find two sounds.
        EXPECT_EQ (back.id, kit.id);
        EXPECT_EQ (back.samples.size(), 2u);
    });
}

TEST (UserKit, FolderKitsReadMisnamedSoundsAndWalkLinkLoopsOnce)
{
    TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("Downloaded Kit");
    // The extension says WAV but the content is another format, so the sounds are found by name
    // and must then be read by what they contain.
    ASSERT_TRUE (writeAudioAs (folder.getChildFile ("Kick.wav"), "aiff"));
    ASSERT_TRUE (writeAudioAs (folder.getChildFile ("Snare.wav"), "flac"));
    ASSERT_TRUE (writeAudioAs (folder.getChildFile ("sub/Clap.wav"), "aiff"));
    writeSound (folder.getChildFile ("Hat.wav"));
    // A folder linking back to the kit and one linking back to itself.
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("sub/back"), false));
    // createSymbolicLink is called on the target and takes the link's place as its argument, so
    // sub/self leads back to sub. If links were followed without remembering visited folders,
    // sounds would be listed repeatedly.
    ASSERT_TRUE (folder.getChildFile ("sub").createSymbolicLink (folder.getChildFile ("sub/self"), false));

    for (const bool infer : { false, true })
    {
        SCOPED_TRACE (infer ? "inferred" : "imported");
        UserKit kit;
        ASSERT_TRUE (UserKit::loadFolder (folder, kit, infer));
        juce::StringArray names;
        for (const auto& s : kit.samples)
            names.add (juce::File (s.path).getFileName());
        // Recognition looks at the top folder only, so Clap is missing there. The import adds it
        // last, because a folder's own files come before those of its subfolders.
        EXPECT_EQ (names.joinIntoString (","), infer ? "Hat.wav,Kick.wav,Snare.wav" : "Hat.wav,Kick.wav,Snare.wav,Clap.wav");
    }
}

TEST (UserKit, FolderKitsStopAtTheirFolderLimit)
{
    TempDataRoot temp;
    struct Case { const char* name; int folders; bool accepted; };
    // The two cases sit on either side of the limit. The subfolders are empty and the kick is
    // present in both, so the folder count alone separates acceptance from refusal.
    const Case cases[] = { { "256 folders", 256, true }, { "257 folders", 257, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto folder = temp.root().getChildFile (c.name);
        writeSound (folder.getChildFile ("kick.wav"));
        for (int i = 0; i < c.folders; ++i)
            ASSERT_TRUE (folder.getChildFile ("empty " + juce::String (i)).createDirectory());
        UserKit kit;
        EXPECT_EQ (UserKit::loadFolder (folder, kit, false), c.accepted);
    }
}
