// The inputs that crashed the readers of take packs, saved takes, pictures, kit builder files,
// the systems' crash records and session text: each is refused with its caption (or read with
// the fault mended), nothing is written, and the reader works on after it.
#include <gtest/gtest.h>
#include "FuzzEntries.h"
#include "ReaderAftermath.h"
#include "RegressionInputs.h"
#include "TempDataRoot.h"

#include "core/LaneFactory.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "core/Utf8Check.h"
#include "core/XmlText.h"
#include "diagnostics/CrashRecords.h"
#include "diagnostics/SessionLog.h"
#include "export/MidiDrumImport.h"
#include "export/SavedTakes.h"
#include "export/TakePackBuilder.h"
#include "export/TakePackShelf.h"
#include "kitbuilder/KitBuilderService.h"
#include "kitbuilder/KitPrinter.h"
#include "kitbuilder/KitProject.h"
#include "library/PictureDecoding.h"
#include "mix/MixPresetStore.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ProcessorFields.h"

using namespace dusker;
using fuzz::regressionBytes;
using fuzz::selectedBytes;
using fuzz::entriesIn;
using fuzz::expectPlaysAndSaves;

namespace
{
// When toText gives no value the result is an empty string, so a caller cannot tell refused bytes
// from an empty input.
juce::String textOf (const juce::MemoryBlock& bytes)
{
    return utf8::toText (bytes.getData(), bytes.getSize()).value_or (juce::String());
}

// The smallest take that reads back: readSession refuses a session without lanes, so one kick lane
// goes in before the session is put under DUSKER_STATE and wrapped as take "A".
juce::ValueTree savedTake()
{
    juce::ValueTree state ("DUSKER_STATE");
    SessionState session;
    session.pattern.lanes = { makeLane (Role::kick) };
    state.appendChild (writeSession (session), nullptr);
    return takes::stateTreeFor ("A", state);
}

// A take pack as the program builds it.
juce::File builtPack (const juce::File& folder)
{
    takepack::BuildRequest request;
    request.id = "0123456789abcdef0123456789abcdef";
    request.name = "GOOD";
    request.takes.push_back ({ "A", savedTake(), {}, {}, 90.0, 1 });
    request.target = folder.getChildFile ("Good.zip");
    // EXPECT and not ASSERT, since gtest's fatal checks return without a value and so do not
    // compile in a function that returns a File. After a failure the target is still returned, and
    // the caller's own check on the opened pack stops the test.
    EXPECT_TRUE (takepack::build (request, [] { return false; }, [] (float) {}).wasOk());
    return request.target;
}

// gtest makes a new fixture for each test, so every test has its own data root and sees no files
// of another.
class ReaderRegressions : public ::testing::Test
{
protected:
    test::TempDataRoot root;
    // Only forms a path under the root. Nothing is created on disk, so the writer of a file has to
    // see to its folders.
    juce::File folder (const char* name) const { return root.root().getChildFile (name); }
};
} // namespace

TEST_F (ReaderRegressions, ReceivedTakePacksThatCrashedAreRefusedAndLeaveNothing)
{
    struct Case
    {
        const char* name;
        const char* caption;
    };
    const Case cases[] = {
        { "takepack_member_invalid_utf8_ischildof_stack_overflow.zip", "NOT A TAKE PACK" },
        { "takepack_member_name_invalid_utf8.zip", "NOT A TAKE PACK" },
        { "takepack_member_path_lowercase_overread.zip", "NOT A TAKE PACK" },
        { "takepack_manifest_minus_quote_deep_nesting.zip", "MADE BY A NEWER TOLVA, OR NOT A TAKE PACK" },
        { "takepack_manifest_invalid_utf8_nestingfits_overread.zip", "MADE BY A NEWER TOLVA, OR NOT A TAKE PACK" },
        { "takepack_manifest_int64_overflow.zip", "MADE BY A NEWER TOLVA, OR NOT A TAKE PACK" },
    };
    const auto incoming = folder ("Take packs").getChildFile (".incoming");
    // The cases share one incoming folder, so the count at the end of each pass also covers what
    // earlier cases might have left behind.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto zip = fuzz::writeRegression (folder ("in").getChildFile (c.name), c.name);
        // The answer is not checked: this call only has to come back from the damaged bytes. What
        // the pack is taken for is checked on openPack below.
        takepack::looksLikeTakePack (zip);
        const auto opened = takepack::openPack (zip, incoming, takepack::defaultUnpackLimit);
        EXPECT_EQ (opened.result.getErrorMessage(), c.caption);
        EXPECT_EQ (opened.folder, juce::File());
        // A folder that was never made counts as 0 too, so this holds whether the reader cleaned
        // up after itself or refused before unpacking.
        EXPECT_EQ (entriesIn (incoming), 0);
    }

    // A pack made by the program still opens and is kept.
    const auto good = takepack::openPack (builtPack (folder ("out")), incoming, takepack::defaultUnpackLimit);
    // Fatal, because the opened pack is handed to the shelf next. The caption is printed to show
    // why a sound pack was refused.
    ASSERT_TRUE (good.result.wasOk()) << good.result.getErrorMessage();
    // The shelf's folder is the parent of the incoming folder used above, so the unpacked files
    // already lie inside it when keep is called.
    takepack::Shelf shelf (folder ("Take packs"));
    EXPECT_TRUE (shelf.keep (good).result.wasOk());
}

TEST_F (ReaderRegressions, APackWhoseTakeLiesInTheHomeFolderIsRefused)
{
    // The manifest names "~/take.ds9", which the pack does not hold but the home folder does.
    const auto away = root.home().getChildFile ("take.ds9");
    ASSERT_TRUE (away.getParentDirectory().createDirectory());
    // The file has to be there: a reader that took "~" for the home folder would then find a take
    // and accept the pack, and the caption below would not come. Without the file, the pack would
    // be refused either way.
    ASSERT_TRUE (away.replaceWithText ("a file of the user's"));
    const auto incoming = folder ("Take packs").getChildFile (".incoming");
    const auto zip = fuzz::writeRegression (folder ("in").getChildFile ("away.zip"), "takepack_manifest_take_in_home_folder.zip");
    const auto opened = takepack::openPack (zip, incoming, takepack::defaultUnpackLimit);
    EXPECT_EQ (opened.result.getErrorMessage(), "A TAKE IS MISSING FROM THE PACK");
    EXPECT_EQ (opened.folder, juce::File());
    EXPECT_EQ (entriesIn (incoming), 0);
    // A refused pack is cleared away, and that clearing must not reach the file outside the pack
    // folder either.
    EXPECT_EQ (away.loadFileAsString(), "a file of the user's");
}

TEST_F (ReaderRegressions, ManifestsAndTheShelfRegistryWithHugeNumbersAreRefused)
{
    const auto manifest = selectedBytes ("takefiles_manifest_int64_overflow.sel1.json");
    takepack::Manifest m;
    // The same bytes go through both ways in: first as text, then as a manifest lying in an
    // unpacked folder.
    EXPECT_FALSE (takepack::parseManifestText (textOf (manifest), m));
    const auto packFolder = folder ("pack");
    // The parent is taken from the member's own path, so this also works when the manifest lies in
    // a subfolder of the pack.
    packFolder.getChildFile (takepack::manifestMember).getParentDirectory().createDirectory();
    packFolder.getChildFile (takepack::manifestMember).replaceWithData (manifest.getData(), manifest.getSize());
    EXPECT_FALSE (takepack::readPackFolder (packFolder, m));

    // The registry is read as missing: the kept pack shows as opened, and nothing is written.
    const auto shelfFolder = folder ("Take packs");
    takepack::Shelf shelf (shelfFolder);
    ASSERT_TRUE (shelf.keep (takepack::openPack (builtPack (folder ("out")), shelfFolder.getChildFile (".incoming"),
                                                 takepack::defaultUnpackLimit))
                     .result.wasOk());
    // The damaged registry goes in after keep, over anything the first shelf wrote there. The
    // second Shelf starts from the disk, so nothing the first one holds in memory can hide the bad
    // file.
    const auto registry = fuzz::writeRegression (shelfFolder.getChildFile ("packs.json"), "takepack_shelf_packs_json_int64_overflow.json");
    takepack::Shelf again (shelfFolder);
    again.refresh();
    // Fatal, since packs[0] is read next and would be out of bounds on an empty shelf.
    ASSERT_EQ (again.packs.size(), 1u);
    EXPECT_TRUE (again.packs[0].opened);
    EXPECT_EQ (again.newCount(), 0);
    juce::MemoryBlock after;
    registry.loadFileAsData (after);
    // Compared byte for byte, so a refresh that wrote the registry anew, even with equal content
    // in another layout, would fail here.
    EXPECT_EQ (after, regressionBytes ("takepack_shelf_packs_json_int64_overflow.json"));
}

TEST_F (ReaderRegressions, TakePackPathsStayInsideThePackFolder)
{
    // getChildFile takes a path that starts with '~' for the home folder.
    takepack::Pack pack;
    // The folder is never created: these checks look at paths alone.
    pack.folder = folder ("pack");
    pack.takes.push_back ({ "A", "~/escape.ds9", "~", {}, 0.0, 1 });
    // The "~" stays as an ordinary folder name: "pack" and "~/escape.ds9" give
    // "pack/~/escape.ds9", not a file in the home folder. The audio path below is the bare "~",
    // which has no slash after it.
    EXPECT_EQ (pack.takeStateFile (0).getFullPathName(), pack.folder.getFullPathName() + "/~/escape.ds9");
    EXPECT_TRUE (pack.takeStateFile (0).isAChildOf (pack.folder));
    EXPECT_TRUE (pack.takeAudioFile (0).isAChildOf (pack.folder));
    // An empty member name gives no file at all and not the pack folder itself, so a take without
    // audio cannot lead a caller to the whole folder.
    EXPECT_EQ (takepack::memberFile (pack.folder, {}), juce::File());
}

TEST_F (ReaderRegressions, SessionFieldsThatStartWithWhiteSpaceAreReadAsNumbers)
{
    // A session the program writes, with its bus's and a lane's "assist" moved on by a blank.
    SessionState written;
    written.pattern.lanes = { makeLane (Role::kick) };
    // The bus and the lane get different numbers, so a reader that swapped the two fields would be
    // seen.
    written.pattern.master.assist.modulesOn = 5;
    written.pattern.lanes[0].assist.modulesOn = 9;
    auto tree = writeSession (written);
    auto bus = tree.getChildWithName ("BUS");
    auto lane = tree.getChildWithName ("LANES").getChild (0);
    // Setting a property on an invalid tree changes nothing, so without this check the blanks
    // might never get into the text and the test would pass on a plain session.
    ASSERT_TRUE (bus.isValid() && lane.isValid());
    // A ValueTree is a handle to shared data, so changing bus and lane here changes the nodes
    // inside tree, which is written out as text below. The bus gets " 5" and the lane a tab, a
    // space and 9.
    bus.setProperty ("assist", " " + bus["assist"].toString(), nullptr);
    lane.setProperty ("assist", "\t " + lane["assist"].toString(), nullptr);
    const auto xml = parseXmlText (tree.toXmlString());
    ASSERT_NE (xml, nullptr);
    SessionState read;
    ASSERT_TRUE (readSession (juce::ValueTree::fromXml (*xml), read));
    EXPECT_EQ (read.pattern.master.assist.modulesOn, 5);
    EXPECT_EQ (read.pattern.lanes.at (0).assist.modulesOn, 9);

    // The inputs that found it: the one with a lane reads; those with only a bus have no lanes
    // and are refused once read as far as the bus.
    const auto laneInput = parseXmlText (textOf (regressionBytes ("session_lane_assist_trimstart_uaf.xml")));
    ASSERT_NE (laneInput, nullptr);
    // read still holds 9 from the session above, so the 1 below shows that this input's lane took
    // its place.
    ASSERT_TRUE (readSession (juce::ValueTree::fromXml (*laneInput), read));
    EXPECT_EQ (read.pattern.lanes.at (0).assist.modulesOn, 1);
    for (const char* name : { "session_bus_assist_trimstart_uaf.xml", "session_bus_assist_trimstart_uaf.fuzzer.xml",
                              "session_bus_assist_trimstart_uaf.fuzzer-original.xml" })
    {
        SCOPED_TRACE (name);
        // An input that does not even parse as XML is already refused, so only those that parse go
        // on to readSession.
        if (const auto parsed = parseXmlText (textOf (regressionBytes (name))))
        {
            SessionState state;
            // A marker: a refused read must leave the caller's session as it was, not half filled
            // from the fields read before the refusal.
            state.grooveName = "KEPT";
            EXPECT_FALSE (readSession (juce::ValueTree::fromXml (*parsed), state));
            EXPECT_EQ (state.grooveName, "KEPT");
        }
    }

    // The same field through host state, a saved take and a mix preset's racks.
    DuskerProcessor p;
    // setStateInformation returns nothing, so a refusal can only be seen by this name staying in
    // place.
    fieldsOf (p).takeName = "KEPT";
    const auto state = regressionBytes ("state_bus_assist_trimstart_uaf.bin");
    p.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (fieldsOf (p).takeName, "KEPT");
    expectPlaysAndSaves (p);

    for (const char* name : { "take_bus_assist_trimstart_uaf.ds9", "take_bus_assist_trimstart_uaf.takefiles-sel0.bin" })
    {
        SCOPED_TRACE (name);
        // Both inputs use the same path, the second replacing the first.
        const auto file = folder ("takes").getChildFile ("take.ds9");
        if (juce::String (name).endsWith (".bin"))
            fuzz::writeSelected (file, name);
        else
            fuzz::writeRegression (file, name);
        const auto taken = takes::readState (file);
        // The file itself still reads as a tree. The refusal comes one step later, when readTake
        // looks at the session inside it.
        ASSERT_TRUE (taken.isValid());
        Take take;
        EXPECT_FALSE (p.readTake (taken, take));
    }

    const auto presetsFile = fuzz::writeRegression (folder ("Mix presets.json"), "mixpresets_racks_bus_assist_trimstart_uaf.json");
    mixpreset::Store presets (presetsFile);
    presets.load();
    EXPECT_TRUE (presets.presets().empty());
    juce::MemoryBlock after;
    presetsFile.loadFileAsData (after);
    // Loading a file whose presets are dropped must not save the empty list over it, so the user's
    // file stays as it was.
    EXPECT_EQ (after, regressionBytes ("mixpresets_racks_bus_assist_trimstart_uaf.json"));
}

TEST_F (ReaderRegressions, HostParameterValuesWithHugeExponentsAreDropped)
{
    for (const char* name : { "state_param_value_exponent_overflow.bin", "state_bare_param_state_exponent_overflow.bin",
                              "state_param_value_exponent_overflow.fuzzer-original.bin" })
    {
        SCOPED_TRACE (name);
        // A new processor for each input, so neither the 0.25 nor a state taken from one input
        // carries over to the next.
        DuskerProcessor p;
        auto* duck = fieldsOf (p).parameters.getParameter (paramid::duckRelease);
        ASSERT_NE (duck, nullptr);
        // Starts from a known finite value, so a value that is not finite afterwards can only have
        // come from the state.
        duck->setValueNotifyingHost (0.25f);
        const auto bytes = regressionBytes (name);
        p.setStateInformation (bytes.getData(), (int) bytes.getSize());
        EXPECT_TRUE (std::isfinite (duck->getValue()));
        // The value must not stay behind as text in the parameter tree either. A missing child or
        // property reads as void, which is no string, so a dropped value passes as well as one
        // turned into a number.
        EXPECT_FALSE (fieldsOf (p).parameters.state.getChildWithProperty ("id", paramid::duckRelease)["value"].isString());
        expectPlaysAndSaves (p);
    }

    // A value that reads is still taken, as a number.
    DuskerProcessor p;
    const juce::String text = R"(<STATE><PARAM id="duckRelease" value="0.3"/></STATE>)";
    juce::MemoryBlock state;
    // Puts the XML into the binary form that JUCE hosts hand back. The parse result is used
    // without a check because the text is the literal above.
    juce::AudioProcessor::copyXmlToBinary (*parseXmlText (text), state);
    p.setStateInformation (state.getData(), (int) state.getSize());
    // The raw value is in the parameter's own units, as the state stores it, whereas getValue
    // above runs from 0 to 1. The small tolerance covers the step from decimal text to float.
    EXPECT_NEAR (fieldsOf (p).parameters.getRawParameterValue (paramid::duckRelease)->load(), 0.3f, 1e-6f);
}

TEST_F (ReaderRegressions, GifPicturesAreDecodedSafelyOrRefused)
{
    // The header's screen is small but the frame asks for 12.9 GB: refused before any allocation.
    const auto huge = regressionBytes ("picture_gif_12gb_allocation.gif");
    EXPECT_FALSE (decodePicture (huge.getData(), huge.getSize(), 50000000).isValid());
    const auto damaged = regressionBytes ("picture_gif_lzw_heap_overflow.gif");
    EXPECT_FALSE (decodePicture (damaged.getData(), damaged.getSize(), 50000000).isValid());

    // A GIF the system's tools write: interlaced, one transparent pixel.
    const auto good = fuzz::inputBytes (fuzz::fuzzFolder().getChildFile ("corpus/picture/picture.gif"));
    const auto image = decodePicture (good.getData(), good.getSize(), 50000000);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 3);
    EXPECT_EQ (image.getHeight(), 2);
    // The picture has both an opaque and a fully transparent pixel in its first row, and the last
    // pixel, (2, 1), shows that the second row was decoded too.
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (1, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (2, 1), juce::Colours::red);
    // The same bytes that were accepted above are refused by the limit alone: 3 x 2 makes 6 pixels
    // and the limit is 5.
    EXPECT_FALSE (decodePicture (good.getData(), good.getSize(), 5).isValid());
}

TEST_F (ReaderRegressions, KitBuilderFilesThatCrashedReadAsMissing)
{
    const auto kits = folder ("Built Kits");
    const auto buildFile = fuzz::writeRegression (kits.getChildFile ("user.built.x").getChildFile ("build.xml"),
                                                  "kitbuilder_build_xml_header_overread.xml");
    kit::BuiltKitPeek peek;
    EXPECT_FALSE (kit::peekBuiltKit (buildFile, peek));
    EXPECT_EQ (kit::readKitXml (buildFile), nullptr);
    // Replaces the first input at the same path. This damaged build.xml then stays in the kits
    // folder while the services below are made over it.
    fuzz::writeSelected (buildFile, "kitbuilder_build_xml_header_overread.sel0.bin");
    EXPECT_FALSE (kit::peekBuiltKit (buildFile, peek));

    kit::KitBuilderSetup setup;
    setup.startTimer = false;
    for (const char* name : { "kitbuilder_mic_json_int64_overflow.json", "kitbuilder_mic_json_deep_nesting.sel1.json.gz" })
    {
        SCOPED_TRACE (name);
        // Each input replaces the mic.json that the pass before left with channel 3, so the
        // channel 0 expected below comes from refusing the bad file and not from an earlier
        // choice.
        const auto mic = kits.getChildFile ("mic.json");
        if (juce::String (name).contains (".sel1."))
            fuzz::writeSelected (mic, name);
        else
            fuzz::writeRegression (mic, name);
        {
            // The inner scope ends this service before the next one is made, so the channel and
            // input that the second one reports must have come from the disk.
            kit::KitBuilderService service (kits, {}, setup);
            EXPECT_EQ (service.getMicChannel(), 0);
            EXPECT_TRUE (service.micIsListening());
            EXPECT_FALSE (kit::peekBuiltKit (buildFile, peek));
            // The choice made now is kept.
            service.setMicInput ("INPUT", 3);
        }
        kit::KitBuilderService again (kits, {}, setup);
        EXPECT_EQ (again.getMicChannel(), 3);
        EXPECT_EQ (again.getMicInput(), "INPUT");
    }

    // A kit the builder saves peeks as before.
    kit::KitBuilderService service (kits, {}, setup);
    // startNew has to save at once, since the peek on the next line reads build.xml from the disk.
    // The project's id is also the name of its folder.
    service.startNew ({});
    ASSERT_TRUE (kit::peekBuiltKit (kits.getChildFile (service.getProject().id).getChildFile ("build.xml"), peek));
    EXPECT_EQ (peek.id, service.getProject().id);
}

TEST_F (ReaderRegressions, CrashRecordTimesOutOfRangeReadAsUnknown)
{
    struct Case
    {
        const char* name;
        juce::String text;
        juce::int64 ms;
    };
    // In the plain case 21:07:09.12 at +0100 is 20:07:09.120 in UTC. juce::Time counts months from
    // 0, so 2 is March, and the last argument, false, asks for UTC. In all other cases 0 means
    // that the time is unknown, whichever field is out of range.
    const Case cases[] = {
        { "plain", "2025-03-04 21:07:09.12 +0100", juce::Time (2025, 2, 4, 20, 7, 9, 120, false).toMilliseconds() },
        { "seconds far out of range", "2025-03-04 21:07:2.5e51", 0 },
        { "seconds not a number", "2025-03-04 21:07:nan", 0 },
        { "negative seconds", "2025-03-04 21:07:-1", 0 },
        { "month 13", "2025-13-04 21:07:09", 0 },
        { "a year of eleven digits", "99999999999-03-04 21:07:09", 0 },
        { "hour 24", "2025-03-04 24:00:00", 0 },
        { "the fuzzer's", textOf (regressionBytes ("diagnostics_ips_time_int_overflow.ips")), 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (diagnostics::parseIpsTime (c.text), c.ms);
    }

    // As a crash record among others, it is not taken for a crash of this program.
    diagnostics::OwnImages own;
    own.names.add ("Tolva");
    const auto reports = folder ("reports");
    fuzz::writeRegression (reports.getChildFile ("Host-2026-12-27-230000.ips"), "diagnostics_ips_time_int_overflow.ips");
    fuzz::writeSelected (reports.getChildFile ("Host-2026-12-27-230001.ips"), "diagnostics_ips_time_int_overflow.sel2.bin");
    // Both records lie in the folder for this one scan, so found stays false only if neither of
    // them is taken.
    EXPECT_FALSE (diagnostics::scanOsCrashLogs (7, 0, own, { reports }).found);
}

TEST_F (ReaderRegressions, HangSilencesInTheSessionLogReadWithoutOverflow)
{
    const juce::String open = "2026-12-28T02:48:41.647Z  [pid 388]  SESSION OPEN  standalone seed\n";
    // The silence is passed as text, so exponents that no double can hold reach the parser just as
    // written. The line has the same pid as the SESSION OPEN line before it, and together they
    // must make one run.
    const auto hang = [&open] (const char* silence)
    {
        return open + "2026-12-28T02:48:42.647Z  [pid 388]  HANG  message thread silent " + silence
               + " s  doing: loading a kit\n";
    };
    struct Case
    {
        const char* name;
        juce::String log;
        double seconds;
    };
    // 4294967297 is 2^32 + 1, so an exponent cut to 32 bits would become 1 and give 10 seconds, or
    // 0.1 for the negative one. Read in full, the values go to infinity and to 0.
    const Case cases[] = {
        { "plain", hang ("2.5"), 2.5 },
        { "an exponent past any number", hang ("1e4294967297"), std::numeric_limits<double>::infinity() },
        { "a negative exponent past any number", hang ("1e-4294967297"), 0.0 },
        { "the regression input", textOf (selectedBytes ("diagnostics_session_log_hang_exponent_overflow.sel0.log")),
          std::numeric_limits<double>::infinity() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto runs = diagnostics::parseSessionLog (c.log, [] (int) { return false; }, true);
        ASSERT_EQ (runs.size(), 1u);
        EXPECT_TRUE (runs[0].hung);
        EXPECT_EQ (runs[0].doing, "loading a kit");
        // Plain equality also works for infinity, where a check on the difference would meet
        // infinity minus infinity, which is not a number.
        EXPECT_EQ (runs[0].silentSeconds, c.seconds);
    }
}

TEST_F (ReaderRegressions, MidiNoteNumbersPast127AreDroppedAndEndNoOtherNote)
{
    // Channel 2's note 72 sounds two quarters; a channel 1 "note" 200 between its on and off
    // once landed on channel 2's note 72 in the table of following events and cut it to one.
    // Channel 2 is played as channel 10 here (its status bytes 0x91 and 0x81 as 0x99 and 0x89),
    // since a file without channel 10 or a track named for drums is no drum file.
    auto bytes = fuzz::regressionBytes ("midi_note_number_past_127_ends_another_note.mid");
    // This goes over every byte and does not parse events, so it suits only an input in which 0x91
    // and 0x81 occur nowhere but as status bytes. Adding 8 moves the channel from 2 to 10 and
    // keeps note-on and note-off apart.
    for (size_t i = 0; i < bytes.getSize(); ++i)
        if (auto& b = static_cast<juce::uint8*> (bytes.getData())[i]; b == 0x91 || b == 0x81)
            b = (juce::uint8) (b + 8);
    const auto past127 = folder ("in").getChildFile ("past127.mid");
    ASSERT_TRUE (past127.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (past127.replaceWithData (bytes.getData(), bytes.getSize()));
    const auto read = readDrumNotes (past127);
    ASSERT_TRUE (read.ok) << read.caption;
    // One note is left: the note 200 is dropped altogether and not folded back into the range 0 to
    // 127.
    ASSERT_EQ (read.notes.size(), 1u);
    EXPECT_EQ (read.notes[0].role, roleForDrumNote (72));
    EXPECT_EQ (read.notes[0].position, 0.0);
    // Four units make a quarter, so two quarters give 8.0. A note cut to one quarter would give
    // 4.0.
    EXPECT_EQ (read.notes[0].length, 8.0);

    // The file the fuzzer found: such notes past the table, then one kick far past four bars,
    // so the loop is four bars and empty.
    DuskerProcessor p;
    const auto imported = p.importMidiFile (fuzz::writeRegression (folder ("in").getChildFile ("fuzzer.mid"),
                                                                  "midi_note_number_past_127_index_overflow.mid"));
    ASSERT_TRUE (imported.ok) << imported.caption;
    // Lanes may exist without any hits, so the hits in every step are counted and not the lanes.
    // The import still reports ok although nothing falls inside the loop.
    int hits = 0;
    for (const auto& lane : fieldsOf (p).pattern.lanes)
        for (const auto& step : lane.steps)
            hits += (int) step.size();
    EXPECT_EQ (hits, 0);
    EXPECT_EQ (fieldsOf (p).pattern.bars, 4);
    expectPlaysAndSaves (p);
}
