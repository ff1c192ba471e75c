// Ambiance lanes: their labels, the band fingerprint saved sessions carry, bed plans and loop
// windows, loading recordings, the ambiance roll and the tempo watch through the message loop.
#include <gtest/gtest.h>
#include "MessageLoop.h"
#include "OutsideReader.h"
#include "RollLibrary.h"
#include "TempDataRoot.h"
#include "core/BedPlan.h"
#include "core/LaneFactory.h"
#include "processor/AmbianceNames.h"
#include "processor/DuskerProcessor.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// A steady noise bed of the given length, as a 16-bit WAV.
bool writeBed (const juce::File& file, double seconds, double rate = 8000.0)
{
    // Mono, with a fixed seed so that each run writes the same samples, all within 0.2 of zero.
    // Three seconds at the default rate make 24000 samples.
    juce::AudioBuffer<float> audio (1, (int) (seconds * rate));
    juce::Random random (7);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, 0.2f * (random.nextFloat() * 2.0f - 1.0f));
    // The stream can't create missing folders, so this has to come before it is opened.
    file.getParentDirectory().createDirectory();
    std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream());
    if (stream == nullptr)
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 1, 16, {}, 0));
    if (writer == nullptr)
        return false;
    // The writer owns the stream once createWriterFor has succeeded. Releasing it before the null
    // check would leak it on failure, and not releasing it would delete it twice.
    stream.release();
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// Counts hits over all steps, not steps in use: two hits on one step count as two.
int hitCount (const Lane& lane)
{
    int n = 0;
    for (const auto& s : lane.steps)
        n += (int) s.size();
    return n;
}
} // namespace

TEST (AmbianceNames, LabelsComeFromTheFirstTellingWord)
{
    // "room tone" keeps both words while "room 1" gives only ROOM. Leading numbers, underscores
    // and brackets don't get in the way, and a name with nothing telling in it, or an empty one,
    // falls back to AMBIANCE.
    const std::pair<const char*, const char*> cases[] = {
        { "Rain_on_roof 02.wav", "RAIN" },
        { "room tone 3", "ROOM TONE" },
        { "room 1", "ROOM" },
        { "01 ambience loop", "AMBIANCE" },
        { "the_field recording (stereo).wav", "AMBIANCE" },
        { "12:30 [my] take-of thunderstormsovercity.wav", "THUNDERSTORM" },
        { "", "AMBIANCE" },
    };
    for (const auto& [text, label] : cases)
        EXPECT_EQ (ambianceNameFromFile (text), label) << text;

    // The label needs a sound as well as a name: with ns set and no layer on, "Rain at night" is
    // ignored. Switching on one layer is enough to bring RAIN back.
    auto lane = makeLane (Role::ambiance);
    lane.name = "Rain at night";
    lane.ns = false;
    EXPECT_EQ (ambianceLaneLabel (lane), "RAIN");
    lane.ns = true;
    EXPECT_EQ (ambianceLaneLabel (lane), "AMBIANCE") << "no layer in use";
    lane.layerOn[1] = true;
    EXPECT_EQ (ambianceLaneLabel (lane), "RAIN");
    lane.name = "ambiance";
    EXPECT_EQ (ambianceLaneLabel (lane), "AMBIANCE");
}

TEST (AmbianceLane, BandFingerprintIsStable)
{
    // Values computed apart from this code; saved sessions carry them.
    Lane lane;
    lane.sample = { "dusker.core", "c_ambiance", {}, false };
    // The path holds a character that takes two bytes in UTF-8, so the expected value also fixes
    // how text outside ASCII is hashed.
    lane.layerRefs[0] = { {}, {}, juce::String (juce::CharPointer_UTF8 ("/tmp/rain \xc3\xa9.wav")), true };
    lane.layerOn[0] = true;
    lane.level = -13.5f;
    lane.pan = -0.25f;
    lane.pitch = 2.0f;
    lane.muted = true;
    lane.lockSound = true;
    lane.norm = { true, false, true };
    // A change to the hashed fields or to how they are hashed breaks this number. It would also
    // make rolled lanes in saved sessions look edited, because the ambiance roll tells its own
    // lane by this fingerprint.
    EXPECT_EQ (lane.bandFingerprint(), 0xa7bdaecf5d8815ccull);

    Lane plain;
    plain.ns = true;
    EXPECT_EQ (plain.bandFingerprint(), 0x6de12f51533a67dbull);

    // Every field it covers moves it.
    const auto base = lane.bandFingerprint();
    // Each change is made to a fresh copy and sets a value that differs from the base, so an equal
    // hash points at that one field.
    for (auto change : std::vector<std::function<void (Lane&)>> {
             [] (Lane& l) { l.level += 0.5f; }, [] (Lane& l) { l.pan = 0.0f; }, [] (Lane& l) { l.pitch = 1.0f; },
             [] (Lane& l) { l.locked = true; }, [] (Lane& l) { l.layerOn[1] = true; }, [] (Lane& l) { l.norm[1] = true; },
             [] (Lane& l) { l.sample.sampleId = "other"; } })
    {
        auto copy = lane;
        change (copy);
        EXPECT_NE (copy.bandFingerprint(), base);
    }
}

TEST (AmbianceLane, BedHitGoesOnAnEmptyStart)
{
    // A hitStep of -1 means the lane starts empty; steps is the loop length handed to
    // ensureBedHit().
    struct Case { const char* name; int hitStep; int steps; bool added; };
    // Only hits inside the loop stop the bed hit from being added. Step 40 is out of reach for 16
    // steps but counts for 64, and with 200 steps asked for the search still ends at 64, so a hit
    // on step 70 is not seen.
    for (const auto& c : { Case { "empty one bar", -1, 16, true }, Case { "a hit on step 5", 5, 16, false },
                           Case { "step 40 lies beyond one bar", 40, 16, true }, Case { "four bars see step 40", 40, 64, false },
                           Case { "at most 64 steps", 70, 200, true } })
    {
        SCOPED_TRACE (c.name);
        auto lane = makeLane (Role::ambiance);
        if (c.hitStep >= 0)
            lane.steps[(size_t) c.hitStep].push_back ({});
        EXPECT_EQ (lane.ensureBedHit (c.steps), c.added);
        if (! c.added)
            continue;
        // The new hit goes on step 0 whatever lies beyond the loop. It is pinned and doesn't
        // follow the feel, and its cond of 0 sets no loop condition.
        ASSERT_EQ (lane.steps[0].size(), 1u);
        const auto& h = lane.steps[0][0];
        EXPECT_FLOAT_EQ (h.v, 0.8f);
        EXPECT_FLOAT_EQ (h.gate, -1.0f);
        EXPECT_TRUE (h.pinned && ! h.followsFeel);
        EXPECT_EQ (h.ly, 7);
        EXPECT_EQ (h.cond, 0);
    }
}

TEST (AmbianceBeds, PlansFitTheLoopAtTheTempo)
{
    // Pairs are loops and steps per trigger, longest span first. The loop count falls from 4 to 1,
    // then the steps halve for as long as they stay at 4 or more: 12 gives 6 and ends there,
    // because 3 would be too short.
    const auto list = bedCandidates (64);
    EXPECT_EQ (list, (std::vector<std::pair<int, int>> { { 4, 64 }, { 2, 64 }, { 1, 64 }, { 1, 32 }, { 1, 16 }, { 1, 8 }, { 1, 4 } }));
    EXPECT_EQ (bedCandidates (12), (std::vector<std::pair<int, int>> { { 4, 12 }, { 2, 12 }, { 1, 12 }, { 1, 6 } }));

    // A level envelope with one value for each 0.05 s, all equal, so that only length decides
    // which plan wins.
    const auto flat = [] (double seconds) { return std::make_shared<const std::vector<float>> ((size_t) (seconds / 0.05), 0.3f); };
    struct Case
    {
        const char* name;
        double seconds, pitch, tempo;
        int loops, steps;
        bool fallback;
    };
    // A step lasts 15 / tempo seconds, and a candidate needs its span plus a crossfade. At 90 BPM
    // four loops of 64 take (256 + 16) / 6 = 45.3 s, which fits a minute but not 30 s, where two
    // loops need 24 s. An octave up doubles that to 48 s, leaving one loop at 26.7 s. Two seconds
    // at 60 BPM hold 4 + 2 steps, 1.5 s; at 30 BPM those take 3 s, so nothing fits.
    const Case cases[] = {
        { "a minute at 90 spans four loops", 60.0, 1.0, 90.0, 4, 64, false },
        { "two seconds at 60 retrigger every 4 steps", 2.0, 1.0, 60.0, 1, 4, false },
        { "two seconds at 30 fall back", 2.0, 1.0, 30.0, 1, 4, true },
        { "30 s at 90 spans two loops", 30.0, 1.0, 90.0, 2, 64, false },
        { "an octave up consumes twice the recording", 30.0, 2.0, 90.0, 1, 64, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BedSource source { flat (c.seconds), 0.05, c.seconds, c.pitch, true };
        const auto plan = planAmbianceBed (&source, 1, c.tempo, 64);
        ASSERT_TRUE (plan.valid);
        EXPECT_EQ (plan.loops, c.loops);
        EXPECT_EQ (plan.steps, c.steps);
        // When no candidate fits, the plan is still valid: it takes the whole recording, without
        // crossfade steps and with a small fixed share.
        if (c.fallback)
        {
            EXPECT_EQ (plan.crossfadeSteps, 0);
            EXPECT_FLOAT_EQ (plan.crossfadeShare, 0.02f);
            EXPECT_FLOAT_EQ (plan.windows[0].start, 0.0f);
            EXPECT_FLOAT_EQ (plan.windows[0].end, 1.0f);
        }
        else
        {
            EXPECT_GE (plan.score, 0.6f);
            // The fade is half the span but at most 16 steps. A span of 256 gives 16 / 272, about
            // 0.06 of the window, while a span of 4 gives 2 / 6, a third of it.
            const int span = c.loops * c.steps, fade = std::min (16, span / 2);
            EXPECT_FLOAT_EQ (plan.crossfadeShare, (float) fade / (float) (span + fade));
            // Window edges are fractions of the recording, so they are scaled by its length before
            // being compared in seconds. The tolerance is one envelope value.
            EXPECT_NEAR ((plan.windows[0].end - plan.windows[0].start) * c.seconds, (span + fade) * 15.0 / c.tempo * c.pitch, 0.05);
        }
    }
    // A source without a recording can't be planned. Neither can a tempo of zero or NaN, from
    // which no step length can be worked out.
    BedSource none;
    EXPECT_FALSE (planAmbianceBed (&none, 1, 90.0, 64).valid);
    BedSource ok { flat (10.0), 0.05, 10.0, 1.0, true };
    EXPECT_FALSE (planAmbianceBed (&ok, 1, 0.0, 64).valid);
    EXPECT_FALSE (planAmbianceBed (&ok, 1, std::nan (""), 64).valid);

    // A flat envelope scores the same everywhere: the middle start is chosen.
    const std::vector<float> env (100, 0.5f);
    // A window of 40 values in 100 has 61 possible starts. The middle one is 61 / 2 = 30 in whole
    // numbers, which is 30 * 0.05 / 5 = 0.3 of the recording.
    const auto w = findLoopWindow (env, 40, 5, 0.05, 5.0);
    EXPECT_NEAR (w.start, (float) ((100 - 40 + 1) / 2) * 0.05f / 5.0f, 1e-6f);
    EXPECT_NEAR (w.score, 1.0f, 1e-5f);
    // A score of -1 says that no window was found, as when 101 values are asked of an envelope of
    // 100.
    EXPECT_FLOAT_EQ (findLoopWindow ({ 1.0f, 1.0f, 1.0f }, 3, 1, 0.05, 1.0).score, -1.0f);
    EXPECT_FLOAT_EQ (findLoopWindow (env, 101, 1, 0.05, 5.0).score, -1.0f);
}

TEST (AmbianceBeds, APlanWritesTheTriggerHits)
{
    BedPlan plan;
    plan.valid = true;
    plan.loops = 4;
    plan.steps = 16;
    plan.crossfadeShare = 0.1f;
    plan.windows[0] = { 0.2f, 0.7f, 0.9f };
    // The lane starts with hits on two steps, two of them on the same one, and with a choke group,
    // so the checks show that the plan replaces all of this and doesn't add to it.
    auto lane = makeLane (Role::ambiance);
    lane.ns = false;
    lane.steps[3].push_back ({});
    lane.steps[0] = { Hit {}, Hit {} };
    lane.choke = 2;
    EXPECT_TRUE (lane.applyBedPlan (plan, 16, 2.0f));
    EXPECT_EQ (hitCount (lane), 1);
    EXPECT_EQ (lane.steps[0][0].cond, 3) << "1ST OF 4";
    EXPECT_FLOAT_EQ (lane.steps[0][0].v, 1.0f);
    EXPECT_FLOAT_EQ (lane.trimStart, 0.2f);
    EXPECT_FLOAT_EQ (lane.attack, 0.1f);
    EXPECT_EQ (lane.choke, 0);
    // The result tells whether the lane changed, not whether the plan was good: a repeated valid
    // plan and an invalid one both give false.
    EXPECT_FALSE (lane.applyBedPlan (plan, 16, 2.0f)) << "fitting twice changes nothing";

    plan.loops = 1;
    plan.steps = 4;
    // With triggers 4 steps apart in a loop of 16, hits land on steps 0, 4, 8 and 12. They play in
    // every loop, so the "1st of 4" condition is gone.
    EXPECT_TRUE (lane.applyBedPlan (plan, 16, 0.5f));
    EXPECT_EQ (hitCount (lane), 4) << "retriggered every 4 steps";
    EXPECT_EQ (lane.steps[12][0].cond, 0);
    EXPECT_FALSE (lane.applyBedPlan (BedPlan {}, 16, 0.5f)) << "an invalid plan leaves the lane";
}

class AmbianceProcessorTest : public ::testing::Test
{
protected:
    // The packs must be on disk before the processor is built on their folder, and the host tempo
    // is set before the session opens. Lane 0 is a kick and lane 1 the ambiance, which the tests
    // address by index.
    void SetUp() override
    {
        ASSERT_TRUE (writeRollPacks (content, rollPacks()));
        p = std::make_unique<DuskerProcessor> (content);
        fieldsOf (*p).hostBpm = 100.0;
        SessionState s;
        s.pattern.lanes = { makeLane (Role::kick), makeLane (Role::ambiance) };
        s.packId = "dusker.core";
        s.kitId = "core";
        p->openSession (std::move (s), true);
    }

    // Order matters here: the two folders are built from root, and p comes last so that the
    // processor is destroyed before the temporary folder goes.
    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Content");
    const juce::File files = root.root().getChildFile ("files");
    std::unique_ptr<DuskerProcessor> p;
};

TEST_F (AmbianceProcessorTest, LoadingARecordingSaysWhyItFails)
{
    // 1.5 s is below the shortest recording taken and 25 s above the longest; the tests further
    // down load 3 s and 12 s.
    ASSERT_TRUE (writeBed (files.getChildFile ("short.wav"), 1.5));
    ASSERT_TRUE (writeBed (files.getChildFile ("long rain.wav"), 25.0));
    ASSERT_TRUE (files.getChildFile ("hiss.flac").replaceWithText ("no audio in here"));
    struct Case { const char* name; int lane; const char* file; juce::String caption; };
    // The first two cases use the short file on purpose of order: their caption names the lane, so
    // the lane is checked before the length. Lane 5 doesn't exist and is refused just like a lane
    // of another role.
    const Case cases[] = {
        { "a kick lane", 0, "short.wav", "THAT LANE IS NOT AN AMBIANCE" },
        { "not a lane", 5, "short.wav", "THAT LANE IS NOT AN AMBIANCE" },
        { "too short", 1, "short.wav", "TOO SHORT FOR AN AMBIANCE" },
        { "longer than the decoder takes", 1, "long rain.wav",
          juce::String (juce::CharPointer_UTF8 ("TOO LONG \xe2\x80\x94 THAT'S A LOOP, TRY THE LIFT")) },
        { "unreadable", 1, "hiss.flac", "CAN'T READ HISS.FLAC" },
        { "missing", 1, "gone.wav", "CAN'T READ GONE.WAV" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Read anew for each case, as all cases share one processor.
        const auto before = fieldsOf (*p).editCount;
        const auto r = p->loadAmbianceFile (c.lane, files.getChildFile (c.file).getFullPathName(), {});
        EXPECT_FALSE (r.ok);
        EXPECT_EQ (r.caption, c.caption);
        EXPECT_EQ (fieldsOf (*p).editCount, before) << "nothing committed";
        EXPECT_TRUE (fieldsOf (*p).pattern.lanes[1].sample.isEmpty());
    }
}

TEST_F (AmbianceProcessorTest, ARecordingIsCopiedIntoSamplesWhenAsked)
{
    const auto file = files.getChildFile ("room tone 3.wav");
    ASSERT_TRUE (writeBed (file, 3.0));
    ASSERT_TRUE (samplesFolder().createDirectory().wasOk());
    // Takes the name that the copy would get. The copy has to become "room tone 32.wav", the 2
    // being added straight after the 3, and the last check shows that this file was not
    // overwritten.
    ASSERT_TRUE (samplesFolder().getChildFile ("room tone 3.wav").replaceWithText ("taken"));
    struct Case { const char* name; bool copy; juce::File played; };
    const Case cases[] = {
        { "kept where it lies", false, file },
        { "copied under a free name", true, samplesFolder().getChildFile ("room tone 32.wav") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fieldsOf (*p).copyImportedSamples = c.copy;
        const auto r = p->loadAmbianceFile (1, file.getFullPathName(), "Night room");
        ASSERT_TRUE (r.ok) << r.caption;
        // The caption comes from the given name, whose first telling word is NIGHT, and not from
        // the file's "room tone".
        EXPECT_EQ (r.caption, "NIGHT");
        const auto& lane = fieldsOf (*p).pattern.lanes[1];
        EXPECT_EQ (lane.sample.externalPath, c.played.getFullPathName());
        EXPECT_EQ (lane.name, "NIGHT ROOM") << "the given name wins over the file's";
        EXPECT_FALSE (lane.steps[0].empty()) << "the bed plays from the loop's start";
        // An outside tool reads the length in seconds, so a file that only this program could read
        // would not pass.
        const auto length = runTool ("soxi", { "-D", c.played.getFullPathName() });
        ASSERT_TRUE (length.started);
        EXPECT_NEAR (length.output.trim().getDoubleValue(), 3.0, 0.01) << "the lane plays a whole recording";
        // No message loop has run since the load, so the sound must already be in the bank when
        // loadAmbianceFile() returns.
        const auto* kit = fieldsOf (*p).soundBank.getCurrent();
        ASSERT_NE (kit, nullptr);
        ASSERT_NE (kit->samples[1], nullptr) << "the lane's sound is loaded";
        EXPECT_EQ (kit->samples[1]->buffer.getNumSamples(), 24000);
    }
    EXPECT_EQ (samplesFolder().getChildFile ("room tone 3.wav").loadFileAsString(), "taken");
}

TEST_F (AmbianceProcessorTest, ALoadedBedIsFittedAndTheWatchRefitsItAfterATempoChange)
{
    const auto file = files.getChildFile ("Rain_on_roof 02.wav");
    ASSERT_TRUE (writeBed (file, 12.0));
    // A name of blanks counts as none, so the lane takes the file's name in capitals without its
    // extension.
    const auto r = p->loadAmbianceFile (1, file.getFullPathName(), "  ");
    ASSERT_TRUE (r.ok) << r.caption;
    EXPECT_EQ (r.caption, "RAIN");
    ASSERT_NE (fieldsOf (*p).undoHistory.newest(), nullptr);
    EXPECT_EQ (fieldsOf (*p).undoHistory.newest()->label, "AMBIANCE: RAIN");
    const auto& bed = fieldsOf (*p).pattern.lanes[1];
    EXPECT_EQ (bed.name, "RAIN_ON_ROOF 02");
    EXPECT_TRUE (bed.sample.isExternal);
    EXPECT_EQ (hitCount (bed), 1) << "one trigger: at 100 BPM 12 s span the whole bar";
    EXPECT_DOUBLE_EQ (fieldsOf (*p).ambianceBeds.bedTempo, 100.0);
    // Kept for comparison after the refit. bed is a reference into the pattern and shows the
    // refitted lane without being fetched again.
    const auto revision = fieldsOf (*p).ambianceBeds.bedRevision;
    const auto window = bed.trimEnd - bed.trimStart;
    const auto undoSteps = fieldsOf (*p).undoHistory.undoCount();

    // Nothing moves while the tempo holds.
    runMessageLoopUntil ([] { return false; }, 700);
    EXPECT_EQ (fieldsOf (*p).ambianceBeds.bedRevision, revision);

    // A wobble under 0.005 BPM is ignored; a real change is refitted once it has settled.
    fieldsOf (*p).hostBpm = 100.004;
    runMessageLoopUntil ([] { return false; }, 700);
    EXPECT_EQ (fieldsOf (*p).ambianceBeds.bedRevision, revision);
    fieldsOf (*p).hostBpm = 140.0;
    // The refit comes from the watch itself, through the message loop, so the test waits for its
    // result and makes no call.
    EXPECT_TRUE (runMessageLoopUntil ([this] { return fieldsOf (*p).ambianceBeds.bedTempo == 140.0; }, 3000));
    EXPECT_GT (fieldsOf (*p).ambianceBeds.bedRevision, revision);
    // A step lasts 15 / 140 = 0.107 s now, against 0.15 s at 100 BPM.
    EXPECT_LT (bed.trimEnd - bed.trimStart, window) << "a faster loop takes less of the recording";
    EXPECT_EQ (fieldsOf (*p).undoHistory.undoCount(), undoSteps) << "a refit is no undo step";

    // A time multiplier of 2 halves the tempo the bed is built for.
    fieldsOf (*p).pattern.timeMultiplier = 2.0;
    // Called directly, this refits at once, with no message loop run to let the tempo settle: 140
    // / 2 = 70.
    EXPECT_TRUE (p->checkAmbianceTempo (true));
    EXPECT_DOUBLE_EQ (fieldsOf (*p).ambianceBeds.bedTempo, 70.0);
}

TEST_F (AmbianceProcessorTest, TheRollGivesTheKitsBedAndLeavesTheUsersLane)
{
    // Without an ambiance lane the first roll has to add one; later rolls find that lane and reuse
    // it.
    fieldsOf (*p).pattern.lanes.erase (fieldsOf (*p).pattern.lanes.begin() + 1);
    RollScope any;
    auto rolled = p->rollAmbiance (3, any);
    EXPECT_TRUE (rolled.added);
    EXPECT_EQ (rolled.label, "C");
    ASSERT_EQ (fieldsOf (*p).pattern.lanes.size(), 2u);
    // This refers into the lanes vector, so it must not be used once the lane is popped further
    // down.
    auto& bed = fieldsOf (*p).pattern.lanes[1];
    EXPECT_EQ (bed.sample.sampleId, "c_ambiance");
    EXPECT_TRUE (bed.hasBand);
    EXPECT_EQ (hitCount (bed), 1);
    // Brings the stored fingerprint up to date with the lane. While hasBand is set and the two
    // agree, the lane counts as rolled and may be replaced.
    p->refreshBandFingerprints();
    EXPECT_EQ (bed.band, bed.bandFingerprint());

    rolled = p->rollAmbiance (4, any);
    EXPECT_FALSE (rolled.added) << "the rolled lane is rolled again";
    EXPECT_TRUE (bed.hasBand);

    // The new level moves the fingerprint away from the stored one. The next roll notices, clears
    // hasBand and leaves the lane alone from then on.
    bed.level += 1.0f; // the user's now
    EXPECT_FALSE (p->rollAmbiance (5, any).added);
    EXPECT_FALSE (bed.hasBand);
    EXPECT_EQ (p->rollAmbiance (6, any).label, "") << "nothing rolled while the user has an ambiance lane";

    RollScope elsewhere;
    elsewhere.restricted = true;
    elsewhere.packIds = { "house.jack" };
    // With the user's lane gone, each refusal below can only come from the one condition set up
    // for it.
    fieldsOf (*p).pattern.lanes.pop_back();
    EXPECT_FALSE (p->rollAmbiance (7, elsewhere).added) << "the scope excludes the kit's pack";
    // removedParts holds one bit for each role, at the position of the role's number.
    fieldsOf (*p).pattern.removedParts = 1 << (int) Role::ambiance;
    EXPECT_FALSE (p->rollAmbiance (7, any).added) << "the user removed the ambiance";
    // Cleared again so that the last refusal is due to the lane count, with 12 lanes already in
    // the pattern.
    fieldsOf (*p).pattern.removedParts = 0;
    while (fieldsOf (*p).pattern.lanes.size() < 12)
        fieldsOf (*p).pattern.lanes.push_back (makeLane (Role::tom));
    EXPECT_FALSE (p->rollAmbiance (7, any).added) << "no room";
}
