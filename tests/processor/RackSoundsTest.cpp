// The user's own sounds in the rack: files of every common format made by sox (and checked by
// soxi) placed on lanes, the captions of what cannot be placed, stacking, the twelve-lane limit,
// and chops kept in "MY CHOPS.pack" (reopened through PackFile, its FLAC checked by flac -t).
#include <gtest/gtest.h>
#include "OutsideReader.h"
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "library/PackFormat.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// What sox is asked to make, and what soxi and the import must then report. Left alone, the last
// fields give 0.3 s of a 220 Hz tone in integer samples.
struct SoxSound
{
    const char* type;
    int rate, channels, bits;
    bool floating = false;
    double seconds = 0.3;
    double hz = 220.0;
};

// Writes a decaying tone with sox; true when soxi reads back the rate and channel count.
bool writeWithSox (const juce::File& file, const SoxSound& s)
{
    file.getParentDirectory().createDirectory();
    // "-n" means no input file, since the synth effect makes the sound. Vorbis gets no "-b"
    // because a lossy stream has no bit depth.
    juce::StringArray args { "-n", "-r", juce::String (s.rate), "-c", juce::String (s.channels) };
    if (juce::String (s.type) != "vorbis")
        args.addArray ({ "-b", juce::String (s.bits) });
    if (s.floating)
        args.addArray ({ "-e", "floating-point" });
    // The fade has no rise and falls over 90% of the length, so 0.3 s of sound fades for 0.27 s. A
    // volume of 0.7 keeps the tone below full scale, yet well above the 0.3 that the import test
    // asks for.
    args.addArray ({ "-t", juce::String (s.type) == "vorbis" ? "ogg" : s.type, file.getFullPathName(), "synth",
                     juce::String (s.seconds), "sine", juce::String (s.hz), "fade", "q", "0", juce::String (s.seconds),
                     juce::String (s.seconds * 0.9), "vol", "0.7" });
    const auto sox = runTool ("sox", args);
    // A missing sox ends here too, so the caller's assertion fails instead of the test going on
    // without its file.
    if (! sox.started || sox.exitCode != 0)
        return false;
    const auto rate = runTool ("soxi", { "-r", file.getFullPathName() });
    const auto channels = runTool ("soxi", { "-c", file.getFullPathName() });
    return rate.output.trim() == juce::String (s.rate) && channels.output.trim() == juce::String (s.channels);
}

// Gives each test its own data root, a small content pack and a processor that reads it. The
// members depend on their order: content is derived from root, and p is declared last so that it
// is destroyed while the folders still exist.
class RackSoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pack must be on disk before the processor is constructed with its folder. An empty
        // File would mean that writing failed.
        ASSERT_NE (writeTestPack (content, "test.rack", { { "k", "kick", "KICK", 0.5f }, { "s", "snare", "SNARE", 0.5f },
                                                          { "h", "closedHat", "HAT", 0.5f } }),
                   juce::File());
        p = std::make_unique<DuskerProcessor> (content);
        open ({ Role::kick, Role::snare, Role::closedHat });
    }

    // Opens a session with one lane for each role, in the order given, all playing the test pack's
    // kit. Lane numbers in the tests are positions in that list.
    void open (std::initializer_list<Role> roles)
    {
        SessionState st;
        for (auto role : roles)
        {
            auto lane = makeLane (role);
            lane.ns = false;
            st.pattern.lanes.push_back (lane);
        }
        st.packId = "test.rack";
        st.kitId = "k1";
        p->openSession (std::move (st), true);
    }

    // Fills the rack with a given number of percussion lanes and names no kit, for tests that care
    // about the lane count and not the sound.
    void openLanes (int count)
    {
        SessionState st;
        for (int i = 0; i < count; ++i)
            st.pattern.lanes.push_back (makeLane (Role::perc));
        p->openSession (std::move (st), true);
    }

    // A drum-like mono sound of 8820 samples, 0.2 s at 44.1 kHz. It decays from about 0.6 to below
    // 0.002, so it ends without a click.
    std::shared_ptr<SampleData> chop (double hz)
    {
        auto s = std::make_shared<SampleData>();
        s->buffer.setSize (1, 8820);
        for (int i = 0; i < 8820; ++i)
            s->buffer.setSample (0, i, 0.6f * std::exp (-(float) i / 1500.0f) * std::sin ((float) (i * hz * 6.2831853 / 44100.0)));
        s->sampleRate = 44100.0;
        return s;
    }

    // Gives a path only. The folder appears when writeWithSox creates it.
    juce::File file (const juce::String& name) const { return root.root().getChildFile ("drops").getChildFile (name); }

    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Plugin").getChildFile ("Resources").getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

TEST_F (RackSoundsTest, FilesOfEveryFormatLandOnTheLaneOrGiveTheirCaption)
{
    struct Case { const char* name; const char* file; SoxSound sox; const char* caption; };
    // The caption is the file name without extension, in capitals, except for the file that is too
    // long. The FLAC stream named k.wav must load as well, so the reader cannot go by the
    // extension.
    const Case made[] = {
        { "wav 22.05 kHz mono 8-bit", "a.wav", { "wav", 22050, 1, 8 }, "A" },
        { "wav 44.1 kHz stereo 16-bit", "b.wav", { "wav", 44100, 2, 16 }, "B" },
        { "wav 48 kHz mono 24-bit", "c.wav", { "wav", 48000, 1, 24 }, "C" },
        { "wav 96 kHz stereo float", "d.wav", { "wav", 96000, 2, 32, true }, "D" },
        { "flac 44.1 kHz stereo 16-bit", "e.flac", { "flac", 44100, 2, 16 }, "E" },
        { "flac 96 kHz mono 24-bit", "f.flac", { "flac", 96000, 1, 24 }, "F" },
        { "aiff 48 kHz stereo 16-bit", "g.aiff", { "aiff", 48000, 2, 16 }, "G" },
        { "aiff 22.05 kHz mono 8-bit", "h.aif", { "aiff", 22050, 1, 8 }, "H" },
        { "ogg 44.1 kHz stereo", "i.ogg", { "vorbis", 44100, 2, 16 }, "I" },
        { "ogg 22.05 kHz mono", "j.ogg", { "vorbis", 22050, 1, 16 }, "J" },
        { "flac data named .wav", "k.wav", { "flac", 48000, 2, 24 }, "K" },
        { "too long", "long.wav", { "wav", 22050, 1, 16, false, 25.0 }, "TOO LONG — THAT'S A LOOP, TRY THE LIFT" },
    };
    // All good files are made first because the cut ones below are taken from b.wav and e.flac.
    for (const auto& c : made)
        ASSERT_TRUE (writeWithSox (file (c.file), c.sox)) << c.name;

    ASSERT_TRUE (file ("empty.wav").create().wasOk());
    ASSERT_TRUE (file ("text.wav").replaceWithText ("RIFF but not really audio"));
    juce::MemoryBlock whole;
    ASSERT_TRUE (file ("b.wav").loadFileAsData (whole));
    // The RIFF header takes 12 bytes and the format chunk's own header 8 more, so byte 30 falls
    // within the format description, before any audio.
    ASSERT_TRUE (file ("cut.wav").replaceWithData (whole.getData(), 30)); // inside the header
    ASSERT_TRUE (file ("e.flac").loadFileAsData (whole));
    // A FLAC stream opens with a 4-byte marker, a 4-byte block header and 34 bytes of stream
    // information. Twenty bytes end inside that information.
    ASSERT_TRUE (file ("cut.flac").replaceWithData (whole.getData(), 20));
    const std::pair<const char*, const char*> broken[] = {
        { "empty.wav", "CAN'T READ EMPTY.WAV" }, { "text.wav", "CAN'T READ TEXT.WAV" },
        { "cut.wav", "CAN'T READ CUT.WAV" }, { "cut.flac", "CAN'T READ CUT.FLAC" },
    };

    // Imports one file to lane 1 and checks the outcome. A null sox marks a broken file, which
    // must be refused just like the long one.
    auto check = [&] (const char* name, const juce::String& caption, const SoxSound* sox)
    {
        SCOPED_TRACE (name);
        // A copy and not a reference, because the import changes this very lane.
        const auto before = fieldsOf (*p).pattern.lanes[1];
        const auto edits = fieldsOf (*p).editCount;
        const auto r = p->importSoundToLane (1, file (name));
        EXPECT_EQ (r.caption, caption);
        const auto& lane = fieldsOf (*p).pattern.lanes[1];
        // The long file lasts 25 s and the others 0.3 s, so 20 s separates those to be refused
        // from those to be placed.
        if (sox == nullptr || sox->seconds > 20.0)
        {
            EXPECT_FALSE (r.ok);
            EXPECT_EQ (lane.sample, before.sample);
            // A refused file must not count as an edit, or the user would get an undo step that
            // changes nothing.
            EXPECT_EQ (fieldsOf (*p).editCount, edits);
            return;
        }
        ASSERT_TRUE (r.ok);
        // A user's file is known by its full path, and the first two fields, which would name a
        // pack sound, stay empty.
        EXPECT_EQ (lane.sample, (SampleRef { {}, {}, file (name).getFullPathName(), true }));
        EXPECT_EQ (fieldsOf (*p).undoHistory.newest()->label, "IMPORT " + caption);
        // No message loop runs in between, so the new kit must already be in place when
        // importSoundToLane returns.
        const auto* kit = fieldsOf (*p).soundBank.getCurrent();
        ASSERT_NE (kit, nullptr);
        ASSERT_NE (kit->samples[1], nullptr);
        // The sound keeps the rate of its file: a 22050 Hz file stays at 22050 and is not
        // resampled on loading.
        EXPECT_DOUBLE_EQ (kit->samples[1]->sampleRate, (double) sox->rate);
        EXPECT_EQ (kit->samples[1]->buffer.getNumChannels(), sox->channels);
        // The length is compared in seconds because the number of samples depends on each file's
        // rate.
        EXPECT_NEAR (kit->samples[1]->buffer.getNumSamples() / kit->samples[1]->sampleRate, sox->seconds, 0.02);
        // The tone peaks near 0.7, so this fails if a decoder returns silence of the right length.
        EXPECT_GT (kit->samples[1]->buffer.getMagnitude (0, kit->samples[1]->buffer.getNumSamples()), 0.3f);
        EXPECT_EQ (kit->samples[0]->name, "KICK"); // the other lanes keep the kit's sounds
    };
    // The caption of the long file contains a dash outside ASCII, so it has to be read as UTF-8.
    for (const auto& c : made)
        check (c.file, juce::String::fromUTF8 (c.caption), &c.sox);
    for (const auto& [name, caption] : broken)
        check (name, caption, nullptr);
    // The session has three lanes, so lane 7 does not exist and the call returns without a
    // caption.
    EXPECT_EQ (p->importSoundToLane (7, file ("a.wav")).caption, "");
}

TEST_F (RackSoundsTest, OwnFilesStackAsBAndCThenReplaceA)
{
    for (const auto* name : { "one.wav", "two.wav", "three.wav", "four.wav" })
        ASSERT_TRUE (writeWithSox (file (name), { "wav", 44100, 1, 16 }));
    EXPECT_EQ (p->addSoundAsLane (file ("gone.wav"), Role::kick, 0).caption, "COULD NOT FIND THAT SOUND");

    // Layer A plays the kit's sound: the first drop replaces it, even with B and C free.
    auto r = p->addSoundAsLane (file ("one.wav"), Role::kick, 0);
    EXPECT_TRUE (r.ok);
    EXPECT_EQ (r.caption, "ONE");
    // Layer A now holds the user's own file, so from here on a drop is stacked and does not
    // replace it.
    r = p->addSoundAsLane (file ("two.wav"), Role::kick, 0);
    EXPECT_EQ (r.caption, "STACKED ON ONE AS B");
    EXPECT_EQ (fieldsOf (*p).undoHistory.newest()->label, "STACK KICK ON ONE");
    r = p->addSoundAsLane (file ("three.wav"), Role::kick, 0);
    EXPECT_EQ (r.caption, "STACKED ON ONE AS C");
    const auto& lane = fieldsOf (*p).pattern.lanes[0];
    // layerOn, layerRefs and layerNames start at layer B, so index 1 is C. layerMix starts at A
    // and has three entries.
    EXPECT_EQ (lane.layerOn, (std::array<bool, 2> { true, true }));
    EXPECT_EQ (lane.layerRefs[1].externalPath, file ("three.wav").getFullPathName());
    // The id of an outside file is "ext:" and its path, which keeps it apart from the ids of pack
    // sounds.
    EXPECT_EQ (lane.layerRefs[1].sampleId, "ext:" + file ("three.wav").getFullPathName());
    EXPECT_EQ (lane.layerNames[0], "TWO");
    EXPECT_EQ (lane.layerMix, (std::array<float, 3> { 1.0f, 1.0f, 1.0f }));
    EXPECT_TRUE (lane.hand.on);
    EXPECT_TRUE (lane.handTouched);
    const auto* kit = fieldsOf (*p).soundBank.getCurrent();
    ASSERT_NE (kit, nullptr);
    EXPECT_NE (kit->layerSamples[0], nullptr);
    EXPECT_NE (kit->layerSamples[1], nullptr);

    // With B and C taken, the fourth file becomes the new layer A, so the caption is its plain
    // name again.
    r = p->addSoundAsLane (file ("four.wav"), Role::kick, 0);
    EXPECT_EQ (r.caption, "FOUR");
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].sample.externalPath, file ("four.wav").getFullPathName());

    // Each drop was one undo step.
    p->undo();
    // One undo has to bring back the earlier layer A together with the stack, not the path alone.
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].sample.externalPath, file ("one.wav").getFullPathName());
    EXPECT_TRUE (fieldsOf (*p).pattern.lanes[0].layerOn[1]);
}

TEST_F (RackSoundsTest, NewLanesUpToTwelve)
{
    ASSERT_TRUE (writeWithSox (file ("shaky.wav"), { "wav", 44100, 1, 16 }));
    // Eleven lanes leave one free place, so the first drop fits and the second does not.
    openLanes (11);
    // A lane index of -1 asks for a new lane.
    auto r = p->addSoundAsLane (file ("shaky.wav"), Role::shaker, -1);
    ASSERT_TRUE (r.ok) << r.caption;
    EXPECT_EQ (r.caption, "NEW LANE SHAKER"); // the lane's title
    // The lane's own name comes from the file, while the caption and the undo label use the role.
    EXPECT_EQ (fieldsOf (*p).pattern.lanes.back().name, "SHAKY");
    EXPECT_EQ (fieldsOf (*p).pattern.lanes.size(), 12u);
    EXPECT_EQ (fieldsOf (*p).pattern.lanes.back().role, Role::shaker);
    EXPECT_EQ (fieldsOf (*p).undoHistory.newest()->label, "ADD SHAKER");
    // The twelve lanes are numbered 0 to 11, so index 12 points past the last one and asks for a
    // lane that no longer fits.
    EXPECT_EQ (p->addSoundAsLane (file ("shaky.wav"), Role::shaker, 12).caption, "THE RACK IS FULL");
    EXPECT_EQ (fieldsOf (*p).pattern.lanes.size(), 12u);
}

TEST_F (RackSoundsTest, SamplesAreCopiedUnderAFreeNameWhenAsked)
{
    ASSERT_TRUE (writeWithSox (file ("snap.wav"), { "wav", 44100, 1, 16 }));
    // With this on, a lane refers to the copy in the samples folder, so it still plays if the user
    // moves the original.
    fieldsOf (*p).copyImportedSamples = true;
    ASSERT_TRUE (p->importSoundToLane (0, file ("snap.wav")).ok);
    ASSERT_TRUE (p->importSoundToLane (1, file ("snap.wav")).ok);
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].sample.externalPath, samplesFolder().getChildFile ("snap.wav").getFullPathName());
    // The second import gets a file of its own although its content is the same: names are made
    // free by a number, and the first copy is not reused.
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[1].sample.externalPath, samplesFolder().getChildFile ("snap2.wav").getFullPathName());
    EXPECT_TRUE (samplesFolder().getChildFile ("snap2.wav").hasIdenticalContentTo (file ("snap.wav")));
    // Dropping the copy itself does not copy it again.
    ASSERT_TRUE (p->importSoundToLane (2, samplesFolder().getChildFile ("snap.wav")).ok);
    // Two files after three imports show that a sound already in the samples folder is used where
    // it lies.
    EXPECT_EQ (samplesFolder().getNumberOfChildFiles (juce::File::findFiles), 2);
}

TEST_F (RackSoundsTest, AnAmbianceLaneGetsItsBedHitOnImport)
{
    ASSERT_TRUE (writeWithSox (file ("hum.wav"), { "wav", 44100, 1, 16, false, 3.0 }));
    // A hitStep of -1 leaves the lane empty. The other hits lie outside the loop: one bar ends
    // before step 16, so step 20 is not heard, and four bars end before step 64, so step 70 is not
    // either.
    struct Case { const char* name; int bars; int hitStep; bool dropped; };
    const Case cases[] = {
        { "an empty lane", 1, -1, false },
        { "a hit past the first bar", 1, 20, false },
        { "dropped on a two-bar lane", 2, -1, true },
        { "a hit past four bars", 4, 70, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        open ({ Role::kick, Role::ambiance });
        fieldsOf (*p).pattern.bars = c.bars;
        fieldsOf (*p).pattern.lanes[1].steps = {};
        if (c.hitStep >= 0)
            fieldsOf (*p).pattern.lanes[1].steps[(size_t) c.hitStep].push_back ({});
        // Importing to the lane and dropping on it are separate calls, and both must add the bed
        // hit.
        const auto r = c.dropped ? p->addSoundAsLane (file ("hum.wav"), Role::ambiance, 1) : p->importSoundToLane (1, file ("hum.wav"));
        ASSERT_TRUE (r.ok) << r.caption;
        const auto& lane = fieldsOf (*p).pattern.lanes[1];
        // A hit beyond the loop does not count as one, so step 0 must be filled in those cases
        // too.
        ASSERT_EQ (lane.steps[0].size(), 1u) << "the bed starts the loop";
        EXPECT_FLOAT_EQ (lane.steps[0][0].v, 0.8f);
        EXPECT_EQ (lane.steps[0][0].ly, hitlimit::allLayers);
        EXPECT_FALSE (lane.hand.on) << "a bed takes no hit response";
    }
}

TEST_F (RackSoundsTest, ChopsReplaceLanesOfTheirRolesOrAddLanes)
{
    // One pick for each lane of the open session, so with replacing switched on no lane has to be
    // added.
    std::vector<ChopPick> picks { { chop (60), Role::kick, {} }, { chop (200), Role::snare, {} },
                                  { chop (5000), Role::closedHat, {} } };
    std::vector<juce::File> written;
    auto r = p->addSoundsAsLanes (picks, "Amen", &written, true);
    ASSERT_TRUE (r.ok) << r.caption;
    EXPECT_EQ (r.caption, "REPLACED 3 LANE SOUNDS");
    EXPECT_EQ (fieldsOf (*p).pattern.lanes.size(), 3u);
    // The files are listed in the order of the picks, which the index checks below depend on.
    ASSERT_EQ (written.size(), 3u);
    EXPECT_EQ (written[0], chopsFolder().getChildFile ("KICK AMEN.wav"));
    // The lane plays the written WAV file, so the chop is still there when the session is opened
    // again.
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[1].sample.externalPath, written[1].getFullPathName());
    EXPECT_EQ (fieldsOf (*p).undoHistory.newest()->label, "USE 3 DRUMS FROM THE BREAK");
    EXPECT_EQ (runTool ("soxi", { "-b", written[0].getFullPathName() }).output.trim(), "24");

    // No lane has the clap role, so this pick needs a new lane while the other three replace
    // again.
    picks.push_back ({ chop (900), Role::clap, {} });
    r = p->addSoundsAsLanes (picks, "Amen", &written, true);
    EXPECT_EQ (r.caption, "REPLACED 3 LANE SOUNDS / ADDED 1 EMPTY LANES");
    // The list is started afresh on each call, so index 0 is the new kick. The name was taken,
    // hence the 2.
    EXPECT_EQ (written[0], chopsFolder().getChildFile ("KICK AMEN 2.wav"));
    EXPECT_EQ (fieldsOf (*p).pattern.lanes.size(), 4u);

    struct Case { int lanes; size_t picks; const char* caption; };
    // The limit is twelve lanes: with 9 in use there is room for 3, so 5 picks are too many. With
    // 11 in use the caption changes to the singular.
    const Case full[] = { { 9, 5, "ONLY ROOM FOR 3 MORE LANES" }, { 11, 2, "ONLY ROOM FOR 1 MORE LANE" }, { 12, 1, "THE RACK IS FULL" } };
    for (const auto& c : full)
    {
        SCOPED_TRACE (c.caption);
        openLanes (c.lanes);
        const auto files = chopsFolder().getNumberOfChildFiles (juce::File::findFiles);
        std::vector<ChopPick> many (c.picks, ChopPick { chop (300), Role::tom, {} });
        EXPECT_EQ (p->addSoundsAsLanes (many, "", nullptr, false).caption, c.caption);
        // A batch that does not fit is refused as a whole: 9 lanes stay 9 and are not filled up to
        // 12.
        EXPECT_EQ ((int) fieldsOf (*p).pattern.lanes.size(), c.lanes);
        EXPECT_EQ (chopsFolder().getNumberOfChildFiles (juce::File::findFiles), files); // nothing written
    }
    openLanes (0);
    EXPECT_EQ (p->addSoundsAsLanes ({}, "", nullptr, false).caption, "NOTHING TO ADD");
    // A pick without sound data is passed over, which leaves this list as good as empty.
    EXPECT_EQ (p->addSoundsAsLanes ({ { nullptr, Role::kick, {} } }, "", nullptr, false).caption, "NOTHING TO ADD");
    r = p->addSoundsAsLanes ({ { chop (60), Role::kick, {} } }, "", &written, false);
    EXPECT_EQ (r.caption, "ADDED AS A NEW LANE");
    // With no title given, BREAK takes its place in the file name.
    EXPECT_EQ (written[0], chopsFolder().getChildFile ("KICK BREAK.wav"));
    r = p->addSoundsAsLanes ({ { chop (60), Role::kick, {} }, { chop (60), Role::ride, {} } }, "", nullptr, false);
    EXPECT_EQ (r.caption, "2 DRUMS ADDED AS NEW LANES");
}

TEST_F (RackSoundsTest, MyChopsPackHoldsTheKitRolesAndItsFlacIsSound)
{
    // Two kicks with the same title test the numbering of names, and the ride has a role that the
    // chops kit does not take.
    for (auto [role, hz] : { std::pair { Role::kick, 60.0 }, { Role::snare, 200.0 }, { Role::kick, 70.0 }, { Role::ride, 3000.0 } })
        ASSERT_NE (p->saveChop (*chop (hz), role, "Funky Drummer"), juce::File());
    EXPECT_TRUE (chopsFolder().getChildFile ("RIDE FUNKY DRUMMER.wav").existsAsFile()); // written, not in the kit

    PackFile pack;
    ASSERT_TRUE (pack.open (chopsFolder().getChildFile ("MY CHOPS.pack")));
    const auto& m = pack.getManifest();
    EXPECT_EQ (m.packId, "user.chops");
    EXPECT_EQ (m.packName, "MY CHOPS");
    ASSERT_EQ (m.kits.size(), 1u);
    const auto& kit = m.kits[0];
    EXPECT_EQ (kit.id, "user.chops.kit");
    EXPECT_EQ (kit.vibeTag, "CUT FROM RECORDS");
    // Both kicks and the snare count as one-shots; the ride is left out.
    EXPECT_EQ (kit.meta, juce::String::fromUTF8 ("3 ONE-SHOTS · CUT BY YOU"));
    EXPECT_EQ (kit.swatches, (juce::StringArray { "E2553D", "3FB6A4" }));
    ASSERT_EQ (m.samples.size(), 3u);
    juce::StringArray kicks;
    // Both kicks are in the pack but the kit can name just one. The test takes the last from the
    // same kind of folder listing, so it does not rely on a fixed order of files.
    for (const auto& f : chopsFolder().findChildFiles (juce::File::findFiles, false, "KICK *.wav"))
        kicks.add (f.getFileNameWithoutExtension());
    EXPECT_EQ (kit.samplesByRole["kick"], kicks[kicks.size() - 1]); // the later file in the listing
    EXPECT_EQ (kit.samplesByRole["snare"], "SNARE FUNKY DRUMMER");
    for (const auto& s : m.samples)
    {
        SCOPED_TRACE (s.id);
        EXPECT_EQ (s.kind, s.role == "kick" ? "kick" : "snare");
        EXPECT_FLOAT_EQ (s.conf, 0.85f);
        EXPECT_NE (pack.loadSample (s.id), nullptr);
    }
    // The pack must be in the running processor's library as soon as the chops are saved. A
    // negative index would mean that the kit was not found.
    EXPECT_GE (fieldsOf (*p).library.indexOfKit ("user.chops", "user.chops.kit"), 0);
    EXPECT_EQ (fieldsOf (*p).library.packSource ("user.chops"), PackSource::mine);

    // Every stored sound is a FLAC stream an outside decoder accepts.
    const auto blob = pack.chunk (packformat::samplesChunk);
    for (const auto& s : m.samples)
    {
        SCOPED_TRACE (s.id);
        const auto flac = root.root().getChildFile (s.id + ".flac");
        // Offsets count from the start of the samples chunk. The range is checked before the
        // pointer is moved, so a wrong entry fails the test and does not read past the data.
        ASSERT_LE (s.offset + s.size, (juce::int64) blob.getSize());
        ASSERT_TRUE (flac.replaceWithData (static_cast<const char*> (blob.getData()) + s.offset, (size_t) s.size));
        // "-t" decodes the whole stream without writing a file, and "-s" leaves only errors in the
        // output shown on failure.
        const auto test = runTool ("flac", { "-t", "-s", flac.getFullPathName() });
        EXPECT_EQ (test.exitCode, 0u) << test.output;
    }

    // A processor started later adopts the pack.
    DuskerProcessor later (content);
    EXPECT_EQ (fieldsOf (later).library.packSource ("user.chops"), PackSource::mine);
    EXPECT_GE (fieldsOf (later).library.indexOfKit ("user.chops", "user.chops.kit"), 0);
}

TEST_F (RackSoundsTest, ASoundOfAnotherFamilyGetsAHint)
{
    // Half a second at 50 Hz, low enough to be taken for a kick.
    ASSERT_TRUE (writeWithSox (file ("thump.wav"), { "wav", 44100, 1, 16, false, 0.5, 50.0 }));
    const auto onSnare = p->importSoundToLane (1, file ("thump.wav"));
    ASSERT_TRUE (onSnare.ok);
    // The hint does not stop the import: the sound is placed and the note comes along with the
    // result.
    EXPECT_TRUE (onSnare.note.startsWith ("SOUNDS LIKE ")) << onSnare.note;
    const auto onKick = p->importSoundToLane (0, file ("thump.wav"));
    ASSERT_TRUE (onKick.ok);
    // The same file on the kick lane gives no note, so the hint depends on the lane's role and not
    // on the sound alone.
    EXPECT_EQ (onKick.note, "");
}
