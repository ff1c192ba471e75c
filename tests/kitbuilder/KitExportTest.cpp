/*
 * Exports kits to zip files and checks them with outside tools as well as with the program's own
 * pack reader. A request is built from a builder project, from a user kit or by hand; it then goes
 * either through FileBuilder, which works in the background and is polled for its state, or
 * straight to exportKitFiles, which returns its result. The tests then unpack entries and compare
 * names, counts and formats. The fixture supplies the temporary folder that holds sources,
 * archives and extracted files.
 */
#include "OutsideReader.h"
#include "TempFolder.h"
#include "kitbuilder/KitBuilderService.h"
#include "kitbuilder/KitExport.h"
#include "library/PackFile.h"
#include "library/PackFormat.h"
#include "processor/BuiltSoundRender.h"
#include <gtest/gtest.h>

namespace dusker::kit
{
namespace
{
// A quarter of a second of sine at the given frequency, 16-bit and 44.1 kHz. The export test
// counts on these figures when it finds 24 bits and an unchanged rate.
juce::File soxTone (const juce::File& folder, const juce::String& name, const juce::String& hz)
{
    const auto file = folder.getChildFile (name);
    const auto run = testsupport::runTool ("sox", { "-n", "-r", "44100", "-b", "16", file.getFullPathName(), "synth",
                                                    "0.25", "sine", hz, "fade", "0", "0.25", "0.2" });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    return file;
}

FileBuilder::State awaitExport (FileBuilder& builder)
{
    // Waits at most about 10 seconds, 2000 times 5 ms. On a timeout it returns the working state,
    // so the caller's check fails and the test does not hang.
    for (int i = 0; i < 2000 && (builder.state() == FileBuilder::working); ++i)
        juce::Thread::sleep (5);
    return builder.state();
}

TEST (KitExport, NamesAreFileSafe)
{
    struct Case { const char* name; juce::String got, want; };
    // Title casing applies only to names all in capitals, so "Open HAT" stays. A run of unusable
    // characters becomes one underscore and none is left at the end: "808 (dark)" gives
    // "808_dark". A name with nothing usable falls back to a fixed word, so no entry is ever
    // nameless.
    const Case cases[] = {
        { "title case", titleCaseIfAllCaps ("OPEN HAT 2"), "Open Hat 2" },
        { "mixed case kept", titleCaseIfAllCaps ("Open HAT"), "Open HAT" },
        { "kit name", exportName ("MY KIT!"), "My_Kit" },
        { "blank kit", exportName ("  "), "Untitled_Kit" },
        { "symbols", soundFileName ("%%%"), "Sound" },
        { "runs of symbols", soundFileName ("808 (dark)"), "808_dark" },
        { "folder of symbols", categoryFolderName ("***"), "Sounds" },
        { "folder", categoryFolderName ("HI-HATS"), "Hi-Hats" },
        { "prefix", exportBaseName ("KIT", "my pack"), "my_pack_Kit" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.got, c.want);
    }
}

struct Export : ::testing::Test
{
    std::unique_ptr<KitBuilderService> makeService()
    {
        KitBuilderSetup setup;
        setup.render = renderBuiltSound;
        // No timer and no hooks: the service serves only as the holder of a project, and nothing
        // in these tests ticks it.
        setup.startTimer = false;
        return std::make_unique<KitBuilderService> (temp.path().getChildFile ("Built Kits"), KitBuilderHooks {}, setup);
    }
    juce::String zipinfo (const juce::File& zip) { return testsupport::runTool ("zipinfo", { zip.getFullPathName() }).output; }
    juce::File extract (const juce::File& zip, const juce::String& entry, const juce::String& as)
    {
        const auto out = temp.path().getChildFile (as);
        // The shell redirect writes the entry's bytes straight to a file, so binary data does not
        // pass through the captured output. The single quotes keep names with spaces, such as
        // "DESK KIT/cover.png", in one piece. An entry that is not in the zip gives a non-zero
        // exit code.
        const auto run = testsupport::runTool ("sh", { "-c", "unzip -p '" + zip.getFullPathName() + "' '" + entry + "' > '"
                                                                 + out.getFullPathName() + "'" });
        EXPECT_EQ (run.exitCode, 0u) << run.output;
        return out;
    }

    testsupport::TempFolder temp;
};

TEST_F (Export, AProjectExportsAsAStoredZipWithCoverAndPack)
{
    auto service = makeService();
    service->startNew ({});
    service->edit ("NAME", [] (KitProject& p) { p.name = "DESK KIT"; }, {}, false);
    const auto kick = soxTone (temp.path(), "Kick.wav", "60");
    const auto hat = soxTone (temp.path(), "Hat.wav", "6000");
    // The same file twice gives two sounds, "Kick" and "Kick 01", which later become two separate
    // entries in the zip.
    ASSERT_EQ (service->dropFiles ({ kick.getFullPathName(), kick.getFullPathName() }, "kicks", {}, 0).size(), 2);
    ASSERT_EQ (service->dropFiles ({ hat.getFullPathName() }, "hats", {}, 0).size(), 1);
    service->addTakeFrom (kick, "TAKE"); // recordings are no part of an export

    KitFileOptions options;
    options.creator = "ME";
    // The folders "Export/Kits" do not exist yet; the export has to create them.
    const auto destination = temp.path().getChildFile ("Export/Kits/" + exportName ("DESK KIT") + ".zip");
    auto request = exportRequestFromProject (*service, options, destination);
    // Two groups and three sounds: the empty categories and the take do not reach the request.
    ASSERT_EQ (request->groups.size(), 2u);
    EXPECT_EQ (request->groups[0].name, "KICKS");
    EXPECT_EQ (request->sounds.size(), 3u);
    EXPECT_FALSE (request->coverIsPicture);
    EXPECT_TRUE (request->id.startsWith ("built."));

    FileBuilder builder (renderBuiltSound);
    builder.request (request);
    ASSERT_EQ (awaitExport (builder), FileBuilder::done) << builder.status();
    EXPECT_EQ (builder.resultFile(), destination);
    EXPECT_EQ (builder.soundCount(), 3);

    const auto test = testsupport::runTool ("unzip", { "-t", destination.getFullPathName() });
    EXPECT_EQ (test.exitCode, 0u) << test.output;
    const auto listing = zipinfo (destination);
    for (const auto* entry : { "DESK KIT/Kicks/Desk_Kit_Kick.wav", "DESK KIT/Kicks/Desk_Kit_Kick_01.wav",
                               "DESK KIT/Hi-Hats/Desk_Kit_Hat.wav", "DESK KIT/cover.png", "DESK KIT/Desk_Kit.pack" })
        EXPECT_TRUE (listing.contains (entry)) << entry << "\n" << listing;
    // zipinfo prints "defN" for a deflated entry, so its absence shows that nothing was
    // compressed.
    EXPECT_FALSE (listing.contains ("defN")) << listing; // every entry stored
    EXPECT_FALSE (listing.contains ("/ ")) << listing;   // no folder entries
    // Three sounds, the cover and the pack make five.
    EXPECT_TRUE (listing.contains ("5 files")) << listing;

    const auto cover = extract (destination, "DESK KIT/cover.png", "cover.png");
    // The project has no artwork, so this cover is one the export drew itself, at full size.
    EXPECT_EQ (testsupport::runTool ("identify", { "-format", "%w %h %m", cover.getFullPathName() }).output.trim(),
               "3000 3000 PNG");
    const auto wav = extract (destination, "DESK KIT/Kicks/Desk_Kit_Kick.wav", "kick.wav");
    // The loose sounds are written as 24-bit files although the source has 16, and the sample rate
    // stays that of the source.
    EXPECT_EQ (testsupport::runTool ("soxi", { "-b", wav.getFullPathName() }).output.trim(), "24");
    EXPECT_EQ (testsupport::runTool ("soxi", { "-r", wav.getFullPathName() }).output.trim(), "44100");

    PackFile pack;
    ASSERT_TRUE (pack.open (extract (destination, "DESK KIT/Desk_Kit.pack", "kit.pack")));
    const auto& manifest = pack.getManifest();
    EXPECT_EQ (manifest.packName, "DESK KIT");
    EXPECT_EQ (manifest.version, "1.0");
    ASSERT_EQ (manifest.samples.size(), 3u);
    ASSERT_EQ (manifest.kits.size(), 1u);
    // Both kicks could fill the role; the first in the request's order gets it.
    EXPECT_EQ (manifest.kits[0].samplesByRole["kick"], request->sounds[0].id);
    // Two groups give two swatches, written as six hex digits without an alpha part.
    EXPECT_EQ (manifest.kits[0].swatches, juce::StringArray ({ "E2553D", "E0AA3C" }));
    EXPECT_EQ (manifest.samples[0].kind, "kick");
    EXPECT_FALSE (pack.chunk (packformat::coverChunk).isEmpty());
    for (const auto& sample : manifest.samples)
    {
        SCOPED_TRACE (sample.id.toStdString());
        EXPECT_NE (pack.loadSample (sample.id), nullptr);
        // The sample's offset counts from the start of this chunk's data, not from the start of
        // the pack. Cutting the bytes out by offset and size lets the flac tool confirm that each
        // piece is a complete stream by itself, which loadSample alone would not show.
        const auto blob = pack.chunk (packformat::fourcc ("SMPL"));
        const auto flac = temp.path().getChildFile ("one.flac");
        flac.replaceWithData (static_cast<const char*> (blob.getData()) + sample.offset, (size_t) sample.size);
        EXPECT_EQ (testsupport::runTool ("flac", { "-t", "-s", flac.getFullPathName() }).exitCode, 0u);
        EXPECT_EQ (testsupport::runTool ("soxi", { "-b", flac.getFullPathName() }).output.trim(), "16");
    }

    // A second export of the same kit, cancelled at once, leaves the first zip as it was.
    const auto before = destination.getLastModificationTime();
    builder.request (request);
    // The cancel must show as idle at once, even if the work has already begun.
    builder.cancel();
    EXPECT_EQ (builder.state(), FileBuilder::idle);
    // Gives work that was still under way time to finish. A late result must neither change the
    // state again nor replace the zip.
    juce::Thread::sleep (300);
    EXPECT_EQ (builder.state(), FileBuilder::idle);
    EXPECT_EQ (builder.status(), "");
    EXPECT_EQ (destination.getLastModificationTime(), before);
}

TEST_F (Export, ArchiveRulesOnAHandMadeRequest)
{
    const auto tone = soxTone (temp.path(), "t.wav", "200");
    KitFileRequest request;
    request.name = "MY KIT!";
    request.id = "kit.x";
    // The fields are name, colour, folder and count. The two names differ only in case, so both
    // groups lead to the same folder, "Kicks".
    request.groups = { { "KICKS", 0xffe2553d, 0, 3 }, { "kicks", 0x80ffffff, 0, 1 } };
    const auto sound = [&] (int group, const juce::String& name, bool withFile) {
        KitFileSound s;
        s.group = group;
        s.name = name;
        // The group number keeps the ids apart: "Kick0", "kick0" and "KICK1" stay different even
        // where the file names collide.
        s.id = name + juce::String (group);
        s.kind = SoundKind::kick;
        s.input.asIs = true;
        if (withFile)
            s.rawFiles[0] = tone;
        return s;
    };
    // The third sound has no raw file, so it is skipped and the count is 3. Names are compared
    // without regard to case: "kick" gets _2, and "KICK", title-cased to "Kick", gets _3.
    request.sounds = { sound (0, "Kick", true), sound (0, "kick", true), sound (0, "gone", false), sound (1, "KICK", true) };
    request.destination = temp.path().getChildFile ("out/deeper/kit.zip");
    // This call does the whole export on the calling thread, so the result can be checked right
    // away. The empty second argument means that nothing can stop it.
    const auto result = exportKitFiles (request, {}, renderBuiltSound);
    ASSERT_TRUE (result.ok) << result.message;
    EXPECT_EQ (result.count, 3);
    // The top folder keeps the kit's name as typed, "MY KIT!", while the file names use the
    // cleaned form, "My_Kit".
    const auto listing = zipinfo (request.destination);
    // kick and KICK collide with Kick, also from a group spelled "kicks".
    for (const auto* entry : { "MY KIT!/Kicks/My_Kit_Kick.wav", "MY KIT!/Kicks/My_Kit_kick_2.wav",
                               "MY KIT!/Kicks/My_Kit_Kick_3.wav" })
        EXPECT_TRUE (listing.contains (entry)) << entry << "\n" << listing;
    EXPECT_FALSE (listing.contains ("cover")); // a null cover writes none
    EXPECT_TRUE (listing.contains ("4 files")) << listing;

    KitFileRequest empty;
    empty.destination = temp.path().getChildFile ("none.zip");
    EXPECT_EQ (exportKitFiles (empty, {}, renderBuiltSound).message, "NOTHING TO EXPORT YET");
    // The callback asks to stop from the start, so even a request that exported well a moment ago
    // ends with this message.
    EXPECT_EQ (exportKitFiles (request, [] { return true; }, renderBuiltSound).message, "STOPPED");
    EXPECT_FALSE (empty.destination.exists());
}

// A user kit's samples may lie anywhere; the exported zip carries each of them, so the kit opens
// on another machine with every sound.
TEST_F (Export, UserKitsExportEverySampleWhereverItLies)
{
    const auto kitFolder = temp.path().getChildFile ("Kits/Mine");
    kitFolder.createDirectory();
    const auto elsewhere = temp.path().getChildFile ("Desktop/Loose");
    elsewhere.createDirectory();
    const auto inside = soxTone (kitFolder, "Snare One.wav", "300");
    const auto outside = soxTone (elsewhere, "Private.wav", "300");
    const auto hat = soxTone (elsewhere, "Hat.wav", "6000");
    UserKit kit;
    kit.id = "user.abc";
    kit.name = "MINE";
    kit.folder = kitFolder.getFullPathName();
    for (const auto& file : { inside, outside, hat })
    {
        UserSample s;
        // The sample's name is left unset, so entry names such as "Mine_Snare_One.wav" have to
        // come from the id or the file name, which read the same here.
        s.id = file.getFileNameWithoutExtension();
        s.path = file.getFullPathName();
        s.kind = file == hat ? SoundKind::closedHat : SoundKind::snare;
        s.role = file == hat ? Role::closedHat : Role::snare;
        kit.samples.push_back (s);
    }
    UserSample missing;
    missing.id = "gone";
    missing.path = elsewhere.getChildFile ("Gone.wav").getFullPathName();
    missing.role = Role::snare;
    kit.samples.push_back (missing);

    KitFileOptions options;
    // Only "Kits" is listed, while two of the samples lie under "Desktop". They must be exported
    // all the same.
    options.allowedFolders.add (temp.path().getChildFile ("Kits"));
    const auto destination = temp.path().getChildFile ("Export/Kits/Mine.zip");
    auto request = exportRequestFromUserKit (kit, options, destination);
    // The "user." prefix is swapped for "kit." and the rest of the id is kept.
    EXPECT_EQ (request->id, "kit.abc");
    ASSERT_EQ (request->groups.size(), 2u);
    EXPECT_EQ (request->groups[0].name, "SNARES");
    EXPECT_EQ (request->groups[0].colour, 0xff3fb6a4u);
    EXPECT_EQ (request->groups[0].folder, 1);
    // The missing sample also has the snare role, but the group counts only the two snares whose
    // files exist.
    EXPECT_EQ (request->groups[0].count, 2);
    ASSERT_EQ (request->sounds.size(), 3u); // the one whose file is gone has nothing to carry
    EXPECT_EQ (request->sounds[1].rawFiles[0], outside);

    FileBuilder builder (renderBuiltSound);
    builder.request (request);
    ASSERT_EQ (awaitExport (builder), FileBuilder::done) << builder.status();
    EXPECT_EQ (builder.soundCount(), 3);

    // Opened elsewhere: the zip moved away, the loose files gone.
    const auto moved = temp.path().getChildFile ("Other Machine/Mine.zip");
    ASSERT_TRUE (moved.getParentDirectory().createDirectory());
    ASSERT_TRUE (destination.moveFileTo (moved));
    // With every source file deleted, a sample can load only if its audio is inside the pack.
    ASSERT_TRUE (elsewhere.deleteRecursively());
    ASSERT_TRUE (kitFolder.deleteRecursively());
    PackFile pack;
    ASSERT_TRUE (pack.open (extract (moved, "MINE/Mine.pack", "mine.pack")));
    const auto& manifest = pack.getManifest();
    ASSERT_EQ (manifest.samples.size(), 3u);
    for (const auto& sample : manifest.samples)
    {
        SCOPED_TRACE (sample.id.toStdString());
        EXPECT_NE (pack.loadSample (sample.id), nullptr);
    }
    const auto listing = zipinfo (moved);
    for (const auto* entry : { "MINE/Snares/Mine_Snare_One.wav", "MINE/Snares/Mine_Private.wav", "MINE/Hats/Mine_Hat.wav" })
        EXPECT_TRUE (listing.contains (entry)) << entry << "\n" << listing;

    kit.source = "phone";
    request = exportRequestFromUserKit (kit, {}, destination);
    // For a phone kit the id is built on a sample's id, "Hat", and not on "user.abc". The files
    // are gone by now, so making the id cannot depend on them.
    EXPECT_EQ (request->id, "phone.Hat");
}

// A sample that is there but cannot be read keeps the kit from being called done, and the
// status names what would have been left out.
TEST_F (Export, AnUnreadableSampleIsNamedAndTheExportIsNotDone)
{
    const auto good = soxTone (temp.path(), "Snare.wav", "300");
    const auto broken = temp.path().getChildFile ("Broken.wav");
    // The file exists but holds only text. That is enough to get it into the request, unlike a
    // missing file, which is dropped there; the fault shows only when the export reads it.
    ASSERT_TRUE (broken.replaceWithText ("RIFF but no audio"));
    UserKit kit;
    kit.id = "user.abc";
    kit.name = "MINE";
    for (const auto& file : { good, broken })
    {
        UserSample s;
        s.id = file.getFileNameWithoutExtension();
        s.name = file.getFileNameWithoutExtension();
        s.path = file.getFullPathName();
        s.kind = SoundKind::snare;
        s.role = Role::snare;
        kit.samples.push_back (s);
    }
    const auto destination = temp.path().getChildFile ("Export/Kits/Mine.zip");
    auto request = exportRequestFromUserKit (kit, {}, destination);
    ASSERT_EQ (request->sounds.size(), 2u);
    FileBuilder builder (renderBuiltSound);
    builder.request (request);
    EXPECT_EQ (awaitExport (builder), FileBuilder::failed);
    // The status uses the sample's name in capitals, so the user can tell which sound to replace.
    EXPECT_EQ (builder.status(), "COULDN'T READ BROKEN");
    EXPECT_EQ (builder.resultFile(), juce::File());
    // The good snare comes first in the kit, yet no zip with just that one sound may be left
    // behind.
    EXPECT_FALSE (destination.exists());
}
} // namespace
} // namespace dusker::kit
