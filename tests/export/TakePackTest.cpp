/*
 * Checks the take pack chain end to end: a BuildRequest becomes a zip, openPack unpacks that zip
 * into an incoming folder, and Shelf::keep takes the opened pack over. The builder's output is
 * read back both by outside programs (unzip, zipinfo) and by openPack. Malformed zips come from a
 * Python script instead, since they need duplicate names, climbing paths and false sizes. Captions
 * are compared word for word, so rewording one in the export code breaks these tests. The tests
 * share no state; those that touch the disk work in a TempFolder of their own.
 */
#include <gtest/gtest.h>
#include "OutsideReader.h"
#include "SmallDisk.h"
#include "TempFolder.h"
#include "core/LaneFactory.h"
#include "core/SessionWriter.h"
#include "export/SavedTakes.h"
#include "export/TakePackBuilder.h"
#include "export/TakePackStaging.h"
#include "export/TakePackShelf.h"
#include "export/WavWriter.h"
#include <juce_graphics/juce_graphics.h>
#include <thread>

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Crafts a zip with Python's zipfile: members [name, text or {"zeros": n}, "stored"|"deflated"],
// optionally declaring a member smaller than it is ("shrink": [index, size]).
const char* zipCrafter = R"PY(
import json, struct, sys, zipfile, warnings
warnings.simplefilter("ignore")
spec = json.load(open(sys.argv[2]))
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for name, content, how in spec["members"]:
        data = b"\0" * content["zeros"] if isinstance(content, dict) else content.encode()
        info = zipfile.ZipInfo(name)
        info.compress_type = zipfile.ZIP_STORED if how == "stored" else zipfile.ZIP_DEFLATED
        z.writestr(info, data)
if "shrink" in spec:
    index, size = spec["shrink"]
    raw = bytearray(open(sys.argv[1], "rb").read())
    with zipfile.ZipFile(sys.argv[1]) as z:
        info = z.infolist()[index]
    struct.pack_into("<I", raw, info.header_offset + 22, size)
    at = raw.find(b"PK\x01\x02")
    for i in range(index):
        n, m, k = struct.unpack_from("<HHH", raw, at + 28)
        at += 46 + n + m + k
    struct.pack_into("<I", raw, at + 24, size)
    open(sys.argv[1], "wb").write(bytes(raw))
)PY";

// The order name, content, method must match the tuple the script unpacks. Content is either text
// or an object with a "zeros" count, which the script expands itself so that a large member stays
// small in the JSON.
juce::var member (const juce::String& name, const juce::var& content, bool stored = false)
{
    return juce::Array<juce::var> { name, content, stored ? "stored" : "deflated" };
}

// Hands the members to the script through a JSON file next to the target and returns the target,
// so calls can sit inside a case table. shrink is [member index, size]: the script overwrites the
// uncompressed size in both the local header and the central directory, while the data itself
// stays as long as it was.
juce::File craftZip (const juce::File& file, const juce::Array<juce::var>& members, const juce::var& shrink = {})
{
    // Reference counted: the temporary var made for JSON::toString below takes ownership and frees
    // it, so spec must not be used after that line.
    auto* spec = new juce::DynamicObject();
    spec->setProperty ("members", members);
    // A default-constructed var is void, so the key is left out and the script skips its patching
    // step.
    if (! shrink.isVoid())
        spec->setProperty ("shrink", shrink);
    const auto specFile = file.getSiblingFile (file.getFileName() + ".json");
    specFile.replaceWithText (juce::JSON::toString (juce::var (spec), true));
    const auto run = runPython (zipCrafter, { file.getFullPathName(), specFile.getFullPathName() });
    specFile.deleteFile();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so only
    // compile in void functions. A failed script therefore marks the test as failed but still
    // returns the file.
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    return file;
}

// The state path has to name a member that the zip really holds, as openPack refuses a pack whose
// take is missing. The default matches the member that the hostile zip test adds.
juce::String manifestJson (const juce::String& id = "pack1", const juce::String& state = "Tolva/takes/01.ds9")
{
    return R"({"format":"tolva.takepack","version":1,"id":")" + id + R"(","name":"Beats","takes":[{"name":"A","state":")"
           + state + R"(","bars":2}]})";
}

// Builds the smallest real take, a session with one kick lane, through the same writeSession and
// stateTreeFor calls as the program, so that takes::readState accepts it when the pack is opened
// again.
juce::ValueTree savedTakeTree()
{
    juce::ValueTree state ("DUSKER_STATE");
    SessionState session;
    session.pattern.lanes = { makeLane (Role::kick) };
    state.appendChild (writeSession (session), nullptr);
    return takes::stateTreeFor ("A", state);
}

juce::String takeText()
{
    return savedTakeTree().toXmlString();
}

// Counts files as well as folders, direct children only. Hidden entries count too, because
// ignoreHiddenFiles is not passed, so a leftover staging folder whose name starts with a dot shows
// up in the number.
int childFolders (const juce::File& folder)
{
    return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
}

// Writes a mono file with a single non-zero sample at the start, so it is not entirely silent. The
// length must come to at least one sample for setSample to be valid; 0.2 seconds gives 8820
// samples.
bool writeSilence (const juce::File& file, double seconds)
{
    juce::AudioBuffer<float> b (1, (int) (44100 * seconds));
    b.clear();
    b.setSample (0, 0, 0.5f);
    return writeWav (b, 44100.0, file, 0.0, 0, nullptr);
}
} // namespace

TEST (TakePackManifest, ReadsOnlyWhatItCanTrust)
{
    struct Case
    {
        const char* name;
        juce::String json;
        bool accepted;
    };
    // A valid takes list shared by the refused cases, so that the version, the format or the id is
    // the only thing that can get them refused.
    const juce::String takes = R"("takes":[{"state":"Tolva/takes/01.ds9"}])";
    // The format name is compared with its letter case, and an id may hold neither a dot nor a
    // blank nor 65 characters. A manifest whose takes all lack a usable state path is refused as a
    // whole.
    const Case cases[] = {
        { "plain", manifestJson(), true },
        { "version 2", R"({"format":"tolva.takepack","version":2,"id":"a",)" + takes + "}", false },
        { "format case", R"({"format":"Tolva.takepack","version":1,"id":"a",)" + takes + "}", false },
        { "id with a dot", R"({"format":"tolva.takepack","version":1,"id":"a.b",)" + takes + "}", false },
        { "id with a blank", R"({"format":"tolva.takepack","version":1,"id":"a b",)" + takes + "}", false },
        { "id of 65", R"({"format":"tolva.takepack","version":1,"id":")" + juce::String::repeatedString ("a", 65) + "\"," + takes + "}", false },
        { "no usable take", R"({"format":"tolva.takepack","version":1,"id":"a","takes":[{"state":"../x.ds9"},{"name":"n"}]})", false },
        { "too deep", juce::String::repeatedString ("[", 33) + juce::String::repeatedString ("]", 33), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        takepack::Manifest m;
        // Filled in beforehand to show that a refused manifest leaves the caller's object as it
        // was.
        m.id = "untouched";
        EXPECT_EQ (takepack::parseManifestText (c.json, m), c.accepted);
        if (! c.accepted)
            EXPECT_EQ (m.id, "untouched");
    }

    // 300 takes, more than the 256 that are kept. Take 0 has values below the range (bpm -5, bars
    // 0), take 1 values above it (bpm 1200, bars 12), and the rest give no bars at all.
    juce::String many;
    for (int i = 0; i < 300; ++i)
        many << (i > 0 ? "," : "") << R"({"state":"t/)" << i << R"(.ds9","bpm":)" << (i == 0 ? -5 : 1200)
             << (i == 0 ? R"(,"bars":0)" : (i == 1 ? R"(,"bars":12)" : "")) << "}";
    // The long run of brackets sits inside a quoted string, so it must not count as nesting depth.
    // The id has blanks around it that are trimmed, and the empty name falls back to a default.
    const auto text = R"({"format":"tolva.takepack","version":1,"id":"  ok-1_A  ","name":"",)"
                      R"("quoted":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[","takes":[)" + many + R"(],)"
                      R"("sounds":[{"id":"a/b","file":"s.wav"},{"id":"k","file":""},{"id":"k2","file":"Tolva\\sounds\\k2.wav"}]})";
    takepack::Manifest m;
    ASSERT_TRUE (takepack::parseManifestText (text, m));
    EXPECT_EQ (m.id, "ok-1_A");
    EXPECT_EQ (m.name, "Take pack");
    ASSERT_EQ (m.takes.size(), 256u);
    // Out-of-range numbers are clamped and do not cost the take: -5 becomes 0, 1200 becomes 999, 0
    // bars becomes 1 and 12 bars becomes 8. Missing bars count as 1.
    EXPECT_EQ (m.takes[0].bpm, 0.0);
    EXPECT_EQ (m.takes[1].bpm, 999.0);
    EXPECT_EQ (m.takes[0].bars, 1);
    EXPECT_EQ (m.takes[1].bars, 8);
    EXPECT_EQ (m.takes[2].bars, 1);
    // One of three sounds survives: "a/b" is no valid id and "k" has an empty file. The survivor's
    // backslashes, doubled in the JSON as escapes, come back as forward slashes.
    ASSERT_EQ (m.sounds.size(), 1u);
    EXPECT_EQ (m.sounds[0].file, "Tolva/sounds/k2.wav");

    // Written and read back.
    m.by = "Someone";
    // JUCE counts months from 0, so 4 is May. The 789 milliseconds are there to show that the
    // written date keeps them.
    m.made = juce::Time (2024, 4, 1, 12, 34, 56, 789);
    takepack::Manifest back;
    ASSERT_TRUE (takepack::parseManifestText (takepack::manifestText (m), back));
    EXPECT_EQ (back.by, "Someone");
    EXPECT_EQ (back.made, m.made);
    EXPECT_EQ (back.takes.size(), 256u);
    // The manifest text uses Windows line ends.
    EXPECT_TRUE (takepack::manifestText (m).contains ("\r\n"));
}

TEST (TakePackManifest, PathsNamesAndJunk)
{
    // Returns the cleaned path with forward slashes and no empty parts, or an empty string when
    // the path is refused. Callers must treat empty as "skip this member".
    EXPECT_EQ (takepack::safeMemberPath ("Tolva\\takes\\01.ds9"), "Tolva/takes/01.ds9");
    EXPECT_EQ (takepack::safeMemberPath ("a//b"), "a/b");
    // A path is refused as a whole when it climbs, is absolute, has a colon or has a part starting
    // with a dot; "a/../b" is not resolved to "b" even though it would stay inside.
    for (const auto* bad : { "../x", "/x", "C:x", "a/.hidden", "", "a/../b" })
        EXPECT_EQ (takepack::safeMemberPath (bad), "") << bad;
    EXPECT_EQ (takepack::safeFileName ("  ..a/b?c  "), "abc");
    EXPECT_EQ (takepack::safeFileName ("???"), "Take pack");
    EXPECT_TRUE (takepack::isJunkMember ("__MACOSX/Tolva/pack.json"));
    EXPECT_TRUE (takepack::isJunkMember ("Pack/__MACOSX/x"));
    EXPECT_TRUE (takepack::isJunkMember ("Pack/.DS_Store"));
    EXPECT_FALSE (takepack::isJunkMember ("Pack/Tolva/pack.json"));
}

TEST (TakePack, BuildsAPackOutsideReadersAcceptAndOpensItAgain)
{
    TempFolder temp;
    const auto sounds = temp.path().getChildFile ("sounds");
    // The upper-case extension must be accepted, and the packed file is named after the sound's
    // id, hence hit.wav in the listing below.
    ASSERT_TRUE (writeSilence (sounds.getChildFile ("Hit.WAV"), 0.5));
    // Too long to be packed. Like the text file below it, this sound is left out without failing
    // the build, so only one of the three sounds appears in the manifest.
    ASSERT_TRUE (writeSilence (sounds.getChildFile ("long.wav"), 25.0));
    sounds.getChildFile ("notes.txt").replaceWithText ("not audio");
    const auto cover = temp.path().getChildFile ("cover.png");
    {
        // Wider than high on purpose: the cover is expected back as a 2000 x 2000 JPEG, the square
        // that a height of 2000 allows. The inner block closes the stream so the PNG is fully on
        // disk before the build reads it.
        juce::Image picture (juce::Image::RGB, 3000, 2000, true);
        juce::PNGImageFormat png;
        juce::FileOutputStream out (cover);
        ASSERT_TRUE (png.writeImageToStream (picture, out));
    }

    takepack::BuildRequest request;
    request.id = "0123456789abcdef0123456789abcdef";
    request.name = "Night Pack";
    request.by = "Me";
    request.cover = cover;
    request.target = temp.path().getChildFile ("Export/Take packs/Night Pack.zip");
    // Both takes carry the same name, so the second one's files must get a number ("TAKE 1
    // 2.mid"). Only the first has writeAudio set; without it a take has no audio file and an empty
    // audio field in the manifest.
    for (int i = 0; i < 2; ++i)
    {
        takepack::BuildTake take;
        take.name = "TAKE 1";
        take.tree = savedTakeTree();
        take.bpm = 92.0;
        take.bars = 2;
        if (i == 0)
            take.writeAudio = [] (const juce::File& f, const takepack::CancelTest&) { return writeSilence (f, 0.2); };
        take.writeMidi = [] (const juce::File& f, const takepack::CancelTest&) { return f.replaceWithText ("MThd"); };
        request.takes.push_back (take);
    }
    request.sounds = { { "hit", sounds.getChildFile ("Hit.WAV"), "Hit" },
                       { "long", sounds.getChildFile ("long.wav"), "Long" },
                       { "txt", sounds.getChildFile ("notes.txt"), "Text" } };

    std::vector<float> steps;
    // The cancel test always answers no, so the build runs through, and the steps it reports must
    // end at exactly 1.
    const auto built = takepack::build (request, [] { return false; }, [&] (float f) { steps.push_back (f); });
    ASSERT_TRUE (built.wasOk()) << built.getErrorMessage();
    EXPECT_EQ (steps.back(), 1.0f);
    const auto zip = request.target;
    EXPECT_EQ (childFolders (zip.getParentDirectory()), 1); // no staging folder, no .part left

    const auto test = runTool ("unzip", { "-t", zip.getFullPathName() });
    EXPECT_EQ (test.exitCode, 0u) << test.output;
    const auto listing = runTool ("zipinfo", { zip.getFullPathName() });
    ASSERT_EQ (listing.exitCode, 0u) << listing.output;
    juce::StringArray names;
    // Picks the entries out of zipinfo's listing by the pack's root folder. The heading with the
    // archive's own path does not match, since "Night Pack.zip" has no slash after the name. The
    // word "stor" in the method column marks a member that was not deflated.
    for (const auto& line : juce::StringArray::fromLines (listing.output))
        if (line.contains ("Night Pack/"))
        {
            const auto name = line.fromFirstOccurrenceOf ("Night Pack/", false, false);
            names.add (name + (line.contains (" stor ") ? " stored" : " deflated"));
        }
    // This fixes the order as well as the names: plain character order, where the blank in "TAKE 1
    // 2.mid" sorts before the dot in "TAKE 1.mid". WAV and JPEG members are stored, the others
    // deflated.
    EXPECT_EQ (names.joinIntoString (", "),
               "TAKE 1 2.mid deflated, TAKE 1.mid deflated, TAKE 1.wav stored, Tolva/cover.jpg stored, "
               "Tolva/pack.json deflated, Tolva/sounds/hit.wav stored, Tolva/takes/01.ds9 deflated, "
               "Tolva/takes/02.ds9 deflated");

    const auto opened = takepack::openPack (zip, temp.path().getChildFile ("Take packs/.incoming"), takepack::defaultUnpackLimit);
    ASSERT_TRUE (opened.result.wasOk()) << opened.result.getErrorMessage();
    const auto& m = opened.manifest;
    EXPECT_EQ (m.name, "Night Pack");
    ASSERT_EQ (m.takes.size(), 2u);
    EXPECT_EQ (m.takes[0].audio, "TAKE 1.wav");
    EXPECT_EQ (m.takes[1].audio, "");
    EXPECT_EQ (m.takes[1].midi, "TAKE 1 2.mid");
    EXPECT_EQ (m.takes[1].state, "Tolva/takes/02.ds9");
    EXPECT_EQ (m.takes[0].bars, 2);
    ASSERT_EQ (m.sounds.size(), 1u);
    EXPECT_EQ (m.sounds[0].file, "Tolva/sounds/hit.wav");
    EXPECT_TRUE (takes::readState (opened.folder.getChildFile (m.takes[1].state)).isValid());
    const auto picture = juce::ImageFileFormat::loadFrom (opened.folder.getChildFile ("Tolva/cover.jpg"));
    EXPECT_EQ (picture.getWidth(), 2000);
    EXPECT_EQ (picture.getHeight(), 2000);
    EXPECT_TRUE (takepack::looksLikeTakePack (zip));

    // Nothing ticked, and a folder that cannot be made.
    takepack::BuildRequest none;
    none.target = zip;
    EXPECT_EQ (takepack::build (none, [] { return false; }, {}).getErrorMessage(), "NO TAKES TICKED");
    // A plain file stands where the target's parent folder would have to be, so creating that
    // folder fails.
    temp.path().getChildFile ("blocked").replaceWithText ("a file");
    request.target = temp.path().getChildFile ("blocked/x.zip");
    EXPECT_EQ (takepack::build (request, [] { return false; }, {}).getErrorMessage(), "COULD NOT MAKE THE PACK HERE");
}

// Each part of a take pack that is not written fails the build with its caption, and the pack
// built before stays as it was: the pack is built on a nearly full disk whose last 300 KB take
// every part but the large one.
TEST (TakePack, APartNotWrittenFailsTheBuildAndKeepsTheOldPack)
{
    // A 64 KB trial disk decides about skipping before any of the larger files below are made.
    if (! test::SmallDisk (65536).mounted())
        GTEST_SKIP() << "a small disk of its own needs a tmpfs mount, which needs root";
    TempFolder temp;
    const auto small = temp.path().getChildFile ("Hit.wav"), large = temp.path().getChildFile ("Long.wav");
    ASSERT_TRUE (writeSilence (small, 0.2));
    // 12 seconds are 529200 samples, more than the 307200 bytes left free even at one byte each,
    // yet short enough to be packed and not left out like the 25 second sound above.
    ASSERT_TRUE (writeSilence (large, 12.0));
    const auto plainCover = temp.path().getChildFile ("plain.png"), noisyCover = temp.path().getChildFile ("noisy.png");
    for (const auto& [file, noisy] : { std::pair (plainCover, false), std::pair (noisyCover, true) })
    {
        juce::Image picture (juce::Image::RGB, 1600, 1600, true);
        juce::Random random (7);
        // Random opaque pixels hardly compress, so this cover outgrows the free space, while the
        // plain black one shrinks to very little. The fixed seed gives the same picture on every
        // run.
        if (noisy)
            for (int y = 0; y < 1600; ++y)
                for (int x = 0; x < 1600; ++x)
                    picture.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));
        juce::FileOutputStream out (file);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }

    struct Case
    {
        const char* name;
        bool audioWritten, midiWritten;
        juce::File sound, cover;
        const char* caption;
    };
    // Each row spoils one part and keeps the other three small and working, so the caption can
    // only come from that part. Captions show the take's and the sound's name in capitals.
    const Case cases[] = { { "the audio", false, true, small, plainCover, "COULD NOT WRITE THE AUDIO OF TAKE 1" },
                           { "the MIDI", true, false, small, plainCover, "COULD NOT WRITE THE MIDI OF TAKE 1" },
                           { "a sound", true, true, large, plainCover, "COULD NOT WRITE THE SOUND HIT" },
                           { "the cover", true, true, small, noisyCover, "COULD NOT WRITE THE COVER" } };
    test::SmallDisk disk (8 << 20);
    const auto target = disk.folder().getChildFile ("Take packs/Night Pack.zip");
    ASSERT_TRUE (target.getParentDirectory().createDirectory());
    // Written before the disk is filled, and compared as text after each failed build. It need not
    // be a real zip, because the build must not touch it.
    ASSERT_TRUE (target.replaceWithText ("the pack built before"));
    {
        // Lives at the root of the small disk, outside the packs folder, so it does not add to the
        // child count below. Closing the block flushes it, so the space is really taken when the
        // builds start.
        juce::FileOutputStream filler (disk.folder().getChildFile ("filler"));
        const auto room = disk.folder().getBytesFreeOnVolume() - 300 * 1024;
        const juce::HeapBlock<char> zeros (65536, true);
        // The last piece is cut to what is left, so that 300 KB stay free and not up to 64 KB
        // less.
        for (juce::int64 left = room; left > 0; left -= 65536)
            ASSERT_TRUE (filler.write (zeros, (size_t) std::min<juce::int64> (left, 65536)));
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        takepack::BuildRequest request;
        request.id = "0123456789abcdef0123456789abcdef";
        request.name = "Night Pack";
        request.cover = c.cover;
        request.target = target;
        takepack::BuildTake take;
        take.name = "Take 1";
        take.tree = savedTakeTree();
        // A false flag short-circuits, so the callback reports failure without creating a file.
        // Holding c by reference is fine because build calls it before returning, within the same
        // loop pass.
        take.writeAudio = [&c] (const juce::File& f, const takepack::CancelTest&) { return c.audioWritten && writeSilence (f, 0.2); };
        take.writeMidi = [&c] (const juce::File& f, const takepack::CancelTest&) { return c.midiWritten && f.replaceWithText ("MThd"); };
        request.takes.push_back (take);
        request.sounds = { { "hit", c.sound, "Hit" } };

        EXPECT_EQ (takepack::build (request, [] { return false; }, {}).getErrorMessage(), c.caption);
        EXPECT_EQ (target.loadFileAsString(), "the pack built before");
        EXPECT_EQ (childFolders (target.getParentDirectory()), 1) << "no staging folder left";
    }
}

// What a build cut off by a kill left: its hidden staging folder goes at the next start, one of
// an older version (which names no process) once it is an hour old; a running build's and the
// packs stay.
TEST (TakePack, TheStagingOfACutOffBuildIsSwept)
{
    TempFolder temp;
    const auto packs = temp.path().getChildFile ("Take packs");
    const auto id = [] { return ".build-" + juce::Uuid().toString(); };
    // The suffix after the id is a process number; this one lies above the highest that Linux
    // hands out (4194304), so its owner counts as dead whatever the folder's age.
    const auto cutOff = packs.getChildFile (id() + ".999999999");
    // Named by the builder's own function in this live process, so the sweep must take it for a
    // running build.
    const auto running = packs.getChildFile (takepack::stagingName());
    // Two folders of the form without a process number, alike except for their age, which is all
    // the sweep can judge them by.
    const auto olderCutOff = packs.getChildFile (id()), olderYoung = packs.getChildFile (id());
    const auto pack = packs.getChildFile ("Night Pack.zip");
    for (const auto& f : { cutOff, running, olderCutOff, olderYoung })
        ASSERT_TRUE (f.getChildFile ("Tolva/takes/01.ds9").create().wasOk());
    ASSERT_TRUE (pack.replaceWithText ("a pack"));
    const auto old = juce::Time::getCurrentTime() - juce::RelativeTime::hours (2.0);
    // Must come after the files are created, since adding a child renews a folder's modification
    // time. The pack is aged as well, to show that age alone does not get something swept.
    for (const auto& f : { olderCutOff, pack })
        ASSERT_TRUE (f.setLastModificationTime (old));
    EXPECT_EQ (takepack::sweepStaleStaging (packs), 2);
    EXPECT_FALSE (cutOff.exists());
    EXPECT_FALSE (olderCutOff.exists());
    EXPECT_TRUE (running.isDirectory());
    EXPECT_TRUE (olderYoung.isDirectory());
    EXPECT_TRUE (pack.existsAsFile());
}

TEST (TakePack, HostileZipsAreRefusedAndLeaveNothingBehind)
{
    TempFolder temp;
    const auto incoming = temp.path().getChildFile ("incoming");
    const auto take = takeText();
    // The two members of a valid pack, optionally below a wrapping folder. Further members are
    // appended to it, so the first extra one has index 2, which the shrink pairs below rely on.
    const auto good = [&] (const juce::String& root = {})
    {
        return juce::Array<juce::var> { member (root + "Tolva/pack.json", manifestJson()), member (root + "Tolva/takes/01.ds9", take) };
    };
    juce::Array<juce::var> manyEntries = good();
    // Together with the two members of good() this makes maxEntries + 2 entries. They are tiny, so
    // only their number can cause the refusal.
    for (int i = 0; i < takepack::maxEntries; ++i)
        manyEntries.add (member ("Tolva/sounds/" + juce::String (i), "x", true));
    auto dup = good();
    dup.add (member ("Tolva/takes/01.ds9", "<other/>"));
    auto caseDup = good();
    // Differs from the real take only in letter case; on a disk that ignores case, one of the two
    // would overwrite the other.
    caseDup.add (member ("Tolva/Takes/01.DS9", "<other/>"));
    auto bomb = good();
    // The Ptr keeps the new object alive until the var holds its own reference. The zeros count is
    // then set through the array, and the script turns it into 4000000 bytes that deflate to a few
    // kilobytes.
    bomb.add (member ("Tolva/sounds/bomb.wav", juce::DynamicObject::Ptr (new juce::DynamicObject()).get()));
    bomb.getReference (2)[1].getDynamicObject()->setProperty ("zeros", 4000000);
    auto longer = good();
    longer.add (member ("Tolva/sounds/long.wav", juce::String::repeatedString ("z", 5000), true));
    auto missing = juce::Array<juce::var> { member ("Tolva/pack.json", manifestJson()) };

    struct Case
    {
        const char* name;
        juce::File zip;
        juce::int64 limit;
        const char* caption;
    };
    const auto file = [&] (const char* n) { return temp.path().getChildFile (n); };
    // The bomb appears twice. Declared honestly, it exceeds the case's limit of 1000000 bytes and
    // is too big; declared as 1000 bytes under the default limit, it is refused because the data
    // runs past its stated size. The stored member does the same with 5000 bytes declared as 100.
    std::vector<Case> cases = {
        { "gone", file ("gone.zip"), takepack::defaultUnpackLimit, "THE FILE IS GONE" },
        { "only junk manifests", craftZip (file ("junk.zip"), { member ("__MACOSX/Tolva/pack.json", manifestJson()) }),
          takepack::defaultUnpackLimit, "NOT A TAKE PACK" },
        { "more entries than the cap", craftZip (file ("many.zip"), manyEntries), takepack::defaultUnpackLimit,
          "TOO BIG TO BE A TAKE PACK" },
        { "duplicate names", craftZip (file ("dup.zip"), dup), takepack::defaultUnpackLimit, "NOT A TAKE PACK" },
        { "duplicates but for letter case", craftZip (file ("case.zip"), caseDup), takepack::defaultUnpackLimit,
          "NOT A TAKE PACK" },
        { "deflate bomb past the limit", craftZip (file ("bomb.zip"), bomb), 1000000, "TOO BIG TO BE A TAKE PACK" },
        { "member longer than declared", craftZip (file ("longer.zip"), longer, juce::Array<juce::var> { 2, 100 }),
          takepack::defaultUnpackLimit, "NOT A TAKE PACK" },
        { "bomb that declares little", craftZip (file ("liar.zip"), bomb, juce::Array<juce::var> { 2, 1000 }),
          takepack::defaultUnpackLimit, "NOT A TAKE PACK" },
        { "damaged manifest", craftZip (file ("damaged.zip"), { member ("Tolva/pack.json", "{\"format\": \"tolva.take"),
                                                                 member ("Tolva/takes/01.ds9", take) }),
          takepack::defaultUnpackLimit, "MADE BY A NEWER TOLVA, OR NOT A TAKE PACK" },
        { "a take missing", craftZip (file ("missing.zip"), missing), takepack::defaultUnpackLimit,
          "A TAKE IS MISSING FROM THE PACK" },
    };
    {
        const auto whole = craftZip (file ("whole.zip"), good());
        juce::MemoryBlock data;
        whole.loadFileAsData (data);
        // A zip's central directory sits at its end, so the first half of a good pack has members
        // but no index to find them by.
        file ("cut.zip").replaceWithData (data.getData(), data.getSize() / 2);
        cases.push_back ({ "truncated", file ("cut.zip"), takepack::defaultUnpackLimit, "NOT A TAKE PACK" });
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto opened = takepack::openPack (c.zip, incoming, c.limit);
        EXPECT_EQ (opened.result.getErrorMessage(), c.caption);
        // A refused pack hands back no folder, and the incoming folder, shared by all the cases,
        // must be empty again after each one.
        EXPECT_EQ (opened.folder, juce::File());
        EXPECT_EQ (childFolders (incoming), 0);
    }

    // Climbing and absolute members are skipped, never written outside; a wrapped pack opens
    // from its own folder and a top-level manifest wins.
    auto evil = good ("Wrap/");
    evil.add (member ("Wrap/../escaped.txt", "x"));
    evil.add (member ("/abs.txt", "x"));
    evil.add (member ("Wrap/C:drive.txt", "x"));
    const auto opened = takepack::openPack (craftZip (file ("evil.zip"), evil), incoming, takepack::defaultUnpackLimit);
    ASSERT_TRUE (opened.result.wasOk()) << opened.result.getErrorMessage();
    EXPECT_FALSE (incoming.getChildFile ("escaped.txt").exists());
    EXPECT_FALSE (temp.path().getChildFile ("escaped.txt").exists());
    // Just the manifest and the take: the three bad members are skipped while the rest of the pack
    // still opens.
    EXPECT_EQ (opened.folder.findChildFiles (juce::File::findFiles, true, "*").size(), 2);
}

TEST (TakePack, TheShelfKeepsReplacesMarksAndRemoves)
{
    TempFolder temp;
    const auto shelfFolder = temp.path().getChildFile ("Take packs");
    takepack::Shelf shelf (shelfFolder);
    // Crafts a pack with the fixed id "pack1" and a chosen maker, then opens it into the shelf's
    // own incoming folder, ready to be handed to keep.
    const auto pack = [&] (const juce::String& by)
    {
        const auto zip = temp.path().getChildFile ("p.zip");
        zip.deleteFile();
        const auto json = R"({"format":"tolva.takepack","version":1,"id":"pack1","name":"Beats","by":")" + by
                          + R"(","made":"2024-05-01T12:00:00.000+00:00","takes":[{"state":"Tolva/takes/01.ds9"}]})";
        craftZip (zip, { member ("Tolva/pack.json", json), member ("Tolva/takes/01.ds9", takeText()) });
        return takepack::openPack (zip, shelfFolder.getChildFile (".incoming"), takepack::defaultUnpackLimit);
    };

    auto kept = shelf.keep (pack ("Me"));
    ASSERT_TRUE (kept.result.wasOk()) << kept.result.getErrorMessage();
    EXPECT_FALSE (kept.replaced);
    EXPECT_EQ (shelf.newCount(), 1);
    // The same id from the same maker is an update: it replaces the kept pack and adds no second
    // entry.
    kept = shelf.keep (pack ("Me"));
    EXPECT_TRUE (kept.replaced);
    EXPECT_EQ (shelf.packs.size(), 1u);
    // The same id from another maker is refused, and the kept pack stays. The incoming folder must
    // be empty afterwards, so a refused pack's files are cleared away too.
    EXPECT_EQ (shelf.keep (pack ("Someone else")).result.getErrorMessage(), "COULD NOT KEEP THE PACK");
    EXPECT_EQ (shelf.find ("pack1")->by, "Me");
    EXPECT_EQ (childFolders (shelfFolder.getChildFile (".incoming")), 0);

    // When the new folder cannot be moved in, the kept one goes back and the keep fails.
    auto vanished = pack ("Me");
    // Deleting the opened folder makes the move into the shelf fail at a point where a pack with
    // the same id is already there.
    vanished.folder.deleteRecursively();
    EXPECT_EQ (shelf.keep (std::move (vanished)).result.getErrorMessage(), "COULD NOT KEEP THE PACK");
    EXPECT_TRUE (shelfFolder.getChildFile ("pack1/Tolva/pack.json").existsAsFile());

    shelf.markOpened ("pack1");
    EXPECT_EQ (shelf.newCount(), 0);
    const auto* p = shelf.find ("pack1");
    ASSERT_NE (p, nullptr);
    EXPECT_TRUE (p->takeStateFile (0).existsAsFile());
    // An index outside the takes gives an empty File; with one take only 0 is valid.
    EXPECT_EQ (p->takeStateFile (-1), juce::File());
    EXPECT_EQ (p->takeStateFile (1), juce::File());

    // A folder the registry does not know shows as opened; one whose id differs is not listed.
    auto stranger = pack ("Other");
    // The manifest inside still says "pack1" while the folder is called "pack1-copy", and that
    // mismatch keeps it off the list.
    ASSERT_TRUE (stranger.folder.moveFileTo (shelfFolder.getChildFile ("pack1-copy")));
    // A second Shelf shares no memory with the first, so what it lists after refresh comes from
    // the disk.
    takepack::Shelf again (shelfFolder);
    again.refresh();
    ASSERT_EQ (again.packs.size(), 1u);
    EXPECT_TRUE (again.packs[0].opened);
    EXPECT_GT (again.revision, 0u);

    EXPECT_TRUE (shelf.remove ("pack1"));
    EXPECT_FALSE (shelfFolder.getChildFile ("pack1").exists());
    // Removing a pack that is already gone reports false.
    EXPECT_FALSE (shelf.remove ("pack1"));
}

TEST (TakePack, TheBuilderDropsSupersededBuilds)
{
    // Declared first so that it is destroyed last, after the builder.
    juce::ScopedJuceInitialiser_GUI gui;
    TempFolder temp;
    takepack::Builder builder;
    std::atomic<int> started { 0 };
    // Makes a request whose audio step takes about waits times 2 ms and asks between the sleeps
    // whether it was cancelled, so a dropped build can end early by returning false.
    const auto slowRequest = [&] (const juce::String& name, int waits)
    {
        auto r = std::make_shared<takepack::BuildRequest>();
        r->id = "p";
        r->name = name;
        r->target = temp.path().getChildFile (name + ".zip");
        takepack::BuildTake take;
        take.name = "A";
        take.tree = savedTakeTree();
        take.writeAudio = [&started, waits] (const juce::File& f, const takepack::CancelTest& cancelled)
        {
            ++started;
            for (int i = 0; i < waits; ++i)
            {
                if (cancelled())
                    return false;
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            }
            return writeSilence (f, 0.05);
        };
        r->takes.push_back (take);
        return r;
    };
    // 100000 waits of 2 ms are at least 200 seconds, so this build cannot finish by itself within
    // the test.
    builder.request (slowRequest ("first", 100000));
    EXPECT_EQ (builder.state.load(), takepack::Builder::building);
    // Waits, for about 2 seconds of sleeping, until the first build is inside its audio step. The
    // second request then has to interrupt running work and not just replace a waiting request.
    for (int i = 0; i < 1000 && started.load() == 0; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    builder.request (slowRequest ("second", 1));
    // Allows about 5 seconds, far less than the first build needs, so reaching done shows that it
    // was dropped and not waited for.
    for (int i = 0; i < 2500 && builder.state.load() == takepack::Builder::building; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    EXPECT_EQ (builder.state.load(), takepack::Builder::done);
    EXPECT_EQ (builder.result().getFileName(), "second.zip");
    EXPECT_FALSE (temp.path().getChildFile ("first.zip").exists());
    EXPECT_EQ (builder.progress.load(), 1.0f);
    // Cancelling after a finished build puts the builder back to idle and clears its result.
    builder.cancel();
    EXPECT_EQ (builder.state.load(), takepack::Builder::idle);
    EXPECT_EQ (builder.result(), juce::File());
}
