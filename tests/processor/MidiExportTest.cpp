/*
 * Writes patterns to MIDI files and reads them back with an independent reader, the Python library
 * mido, to check notes, lengths, tempo and track layout. Each file is also loaded with JUCE where
 * single events matter. The first test compares the notes in the file with the hits an offline
 * render plays from the same pattern, seeds and feel. The others set up small patterns whose ticks
 * and velocities can be worked out by hand.
 */
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "OutsideReader.h"
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "processor/MidiExport.h"
#include "processor/OfflineRender.h"
#include "processor/ParameterLayout.h"
#include <map>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Reads the file with mido (values out of range raise) and checks what a host relies on:
// every note-on has its note-off before the next note-on of that note, every track ends.
const char* midoReader = R"PY(
import json, sys, mido
f = mido.MidiFile(sys.argv[1], clip=False)
out = {"type": f.type, "ppq": f.ticks_per_beat, "tracks": len(f.tracks), "names": [], "channels": [],
       "notes": {}, "tempo": None, "meter": None, "ends": [], "errors": [], "first": [], "velocities": []}
for track in f.tracks:
    t = 0; held = {}
    for m in track:
        t += m.time
        if m.type == "track_name": out["names"].append(m.name)
        if m.type == "set_tempo": out["tempo"] = m.tempo
        if m.type == "time_signature": out["meter"] = [m.numerator, m.denominator]
        if m.type == "end_of_track": out["ends"].append(t)
        if m.type in ("note_on", "note_off"):
            if m.channel not in out["channels"]: out["channels"].append(m.channel)
            on = m.type == "note_on" and m.velocity > 0
            if on:
                if held.get(m.note): out["errors"].append("note-on over a held note %d at %d" % (m.note, t))
                held[m.note] = True
                out["notes"][str(m.note)] = out["notes"].get(str(m.note), 0) + 1
                out["first"].append(t); out["velocities"].append(m.velocity)
            else:
                if not held.get(m.note): out["errors"].append("note-off without note-on %d at %d" % (m.note, t))
                held[m.note] = False
    if any(held.values()): out["errors"].append("notes left on")
    if not track or track[-1].type != "end_of_track": out["errors"].append("track does not end")
print(json.dumps(out))
)PY";

juce::var readWithMido (const juce::File& file)
{
    const auto run = runPython (midoReader, { file.getFullPathName() });
    // An expectation and not an assert, because gtest's asserts only work in functions returning
    // void. When the script fails, its output is shown as the message.
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    return juce::JSON::parse (run.output);
}

int notesOf (const juce::var& read, int note)
{
    // The reader lists only notes that occur, so a missing entry counts as 0.
    return (int) read["notes"].getProperty (juce::String (note), 0);
}

Hit hitWith (std::uint8_t cond, float chance = 1.0f, float velocity = 0.75f)
{
    Hit h;
    h.cond = cond;
    h.p = chance;
    h.v = velocity;
    return h;
}

// Two bars mixing chance and conditions, so that which hits play differs by pass and seed. The
// kick has 8 hits per pass, at a chance of 0.6 each.
PatternModel chanceBeat()
{
    auto pattern = plainLoop ({ Role::kick, Role::snare, Role::closedHat }, 2);
    for (int s = 0; s < 32; s += 4)
        pattern.lanes[0].steps[(size_t) s].push_back (hitWith (0, 0.6f));
    pattern.lanes[1].steps[4].push_back (hitWith (1));
    pattern.lanes[1].steps[12].push_back (hitWith (7, 0.5f));
    pattern.lanes[1].steps[28].push_back (hitWith (2));
    for (int s = 1; s < 32; s += 2)
        pattern.lanes[2].steps[(size_t) s].push_back (hitWith (0, 0.35f));
    pattern.lanes[2].steps[6].push_back (hitWith (3));
    return pattern;
}

struct Written
{
    juce::MidiFile midi;
    juce::var read;
};

// The temporary folder goes away with this function, so both readings are finished before it
// returns. The default MidiFeel is passed, and the fixed default seed makes repeated calls
// comparable.
Written write (const PatternModel& pattern, double bpm, int mode, int passes, std::uint64_t seed = 0x2545f4914f6cdd1dull)
{
    TempFolder temp;
    const auto file = temp.path().getChildFile ("loop.mid");
    EXPECT_TRUE (writeMidiExport (pattern, bpm, file, seed, mode, passes, 0, MidiFeel {}));
    Written w;
    w.read = readWithMido (file);
    juce::FileInputStream in (file);
    w.midi.readFrom (in);
    return w;
}
} // namespace

TEST (MidiExport, PlaysTheHitsTheEnginePlaysOverTheSamePasses)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);
    fieldsOf (p).parameters.getParameter (paramid::humanize)->setValueNotifyingHost (0.6f);
    fieldsOf (p).probSeed = 0x1234abcdull;
    fieldsOf (p).humanizeSeed = 0x777ull;
    loadLoop (p, chanceBeat(), 48000.0, root.root().getChildFile ("sounds"));
    // The conditions need several passes to come round. The same 4 is used for the render and the
    // file below, since different pass counts could not give equal note counts.
    ASSERT_EQ (exportPassCount (fieldsOf (p).pattern, 8), 4);

    for (const std::uint64_t seed : { 0x1234abcdull, 0x99ull })
    {
        SCOPED_TRACE (seed);
        // The render takes its seed from the processor and the writer takes it as an argument.
        // Both have to be the same for the same chance hits to play.
        fieldsOf (p).probSeed = seed;
        ExportJob job;
        p.makeExportJob (job);
        LoadedKit kit;
        auto settings = renderSettingsFor (job, kit, false);
        settings.passes = 4;
        // One block per pass: humanize moves hits over block edges, and this compares which
        // hits play, not where blocks end.
        settings.blockSize = makeRenderPlan (settings).passStarts[1];
        RenderCapture capture;
        ASSERT_TRUE (renderLaneBuffers (settings, &capture, nullptr, nullptr));
        std::map<int, int> played;
        const auto loopEnd = makeRenderPlan (settings).loopEnd;
        for (const auto& hit : capture.hits)
            if (hit.patternHit && hit.layer == 0 && hit.position < loopEnd)
                ++played[hit.lane];

        TempFolder temp;
        const auto file = temp.path().getChildFile ("x.mid");
        const auto feel = p.playFeel();
        // Passes on the processor's own swing, humanize amount and seed, so that file and render
        // start from the same feel.
        ASSERT_TRUE (writeMidiExport (fieldsOf (p).pattern, p.currentBpm(), file, seed, midiexport::trackPerLane, 4, 0,
                                      { feel.swing, feel.humanize, feel.humanizeSeed }));
        const auto read = readWithMido (file);
        EXPECT_EQ ((int) read["type"], 1);
        EXPECT_EQ ((int) read["ppq"], 960);
        EXPECT_EQ (read["channels"].size(), 1);
        EXPECT_EQ ((int) read["channels"][0], 9); // channel 10
        EXPECT_EQ (read["errors"].size(), 0) << juce::JSON::toString (read["errors"]);
        // Three lanes with notes plus one track without a name.
        EXPECT_EQ ((int) read["tracks"], 4);
        EXPECT_EQ (read["names"][0].toString(), "KICK");
        EXPECT_GT (played[0], 0);
        // 8 kicks over 4 passes make 32. With none or all of them played, the comparison below
        // would say nothing about chance.
        EXPECT_LT (played[0], 32); // chance left some out
        EXPECT_EQ (notesOf (read, 36), played[0]);
        EXPECT_EQ (notesOf (read, 38), played[1]);
        EXPECT_EQ (notesOf (read, 42), played[2]);
    }
}

TEST (MidiExport, LengthsTempoVelocityAndPasses)
{
    auto pattern = plainLoop ({ Role::kick, Role::snare }, 1);
    // Velocity 0 has to come out as 1, because a MIDI note-on with velocity 0 means note-off and
    // the hit would vanish.
    pattern.lanes[0].steps[0].push_back (hitWith (0, 1.0f, 0.0f));
    pattern.lanes[0].steps[0].back().t = -0.2f;
    pattern.lanes[0].steps[4].push_back (hitWith (0, 1.0f, 0.5f));
    pattern.lanes[0].steps[15].push_back (hitWith (0, 1.0f, 1.0f));
    pattern.lanes[0].steps[15].back().gate = 4.0f; // would run past the end
    pattern.lanes[1].steps[8].push_back (hitWith (2)); // "2ND OF 2"

    struct Case
    {
        const char* name;
        int bars;
        double multiplier;
        double bpm;
        int passes;
        int expectEnd;
        int expectTempo;
    };
    // At 960 ticks per quarter note a 4/4 bar is 3840 ticks. Two bars with multiplier 2 last 2 x 2
    // x 3840 = 15360. The tempo is in microseconds per quarter note: 60000000 / 92.5 rounds to
    // 648649, and 0xFFFFFF is the largest value its three bytes can hold.
    const Case cases[] = {
        { "bars 0 as one, tempo 0 at the slowest a file holds", 0, 1.0, 0.0, 1, 3840, 0xFFFFFF },
        { "bars 7 as four", 7, 1.0, 92.5, 1, 15360, 648649 },
        { "two bars double time", 2, 2.0, 120.0, 1, 15360, 500000 },
        { "passes 0 as one", 1, 1.0, 120.0, 0, 3840, 500000 },
        { "passes 100 as 64", 1, 1.0, 120.0, 100, 64 * 3840, 500000 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        pattern.bars = c.bars;
        pattern.timeMultiplier = c.multiplier;
        const auto w = write (pattern, c.bpm, midiexport::singleTrack, c.passes);
        EXPECT_EQ ((int) w.read["tracks"], 1);
        EXPECT_EQ ((int) w.read["tempo"], c.expectTempo);
        EXPECT_EQ (juce::JSON::toString (w.read["meter"], true), "[4, 4]");
        EXPECT_EQ ((int) w.read["ends"][0], c.expectEnd);
        EXPECT_EQ (w.read["errors"].size(), 0) << juce::JSON::toString (w.read["errors"]);
        // Repeats the writer's own limits, so 0 passes count as 1 and 100 as 64. The snare then
        // plays 0 and 32 times.
        const int passes = juce::jlimit (1, 64, c.passes);
        EXPECT_EQ (notesOf (w.read, 38), passes / 2); // only in the second, fourth ... pass
        EXPECT_EQ ((int) w.read["first"][0], 0);      // offset -0.2 on step 0 starts at tick 0
        EXPECT_EQ ((int) w.read["velocities"][0], 1);
        // 0.5 x 127 is 63.5, which rounds up to 64.
        EXPECT_EQ ((int) w.read["velocities"][1], 64);
    }
    // The note-off of the long last hit ends at the export end.
    pattern.bars = 1;
    pattern.timeMultiplier = 1.0;
    const auto w = write (pattern, 120.0, midiexport::singleTrack, 1);
    const auto& track = *w.midi.getTrack (0);
    double lastOff = 0;
    for (const auto* e : track)
        if (e->message.isNoteOff())
            lastOff = std::max (lastOff, e->message.getTimeStamp());
    // A step is 240 ticks, so the hit on step 15 starts at 3600 and has only 240 ticks left before
    // the export ends. Its long gate is cut there.
    EXPECT_EQ (lastOff, 3840.0);
    // The snare stays silent in a single pass, so the third note-on is the kick on step 15, at
    // full velocity.
    EXPECT_EQ ((int) w.read["velocities"][2], 127);
}

TEST (MidiExport, TracksPerLaneSoloAndRollsCutAtTheNextHit)
{
    auto pattern = plainLoop ({ Role::kick, Role::snare, Role::closedHat }, 1);
    pattern.lanes[0].steps[0].push_back (Hit {});
    pattern.lanes[2].customName = "Tin Hat";
    // A roll: three hits in one step with automatic gates, each a step long by default.
    for (const float t : { 0.0f, 0.33f, 0.66f })
    {
        Hit h;
        h.t = t;
        pattern.lanes[2].steps[2].push_back (h);
    }
    auto w = write (pattern, 100.0, midiexport::trackPerLane, 1);
    EXPECT_EQ ((int) w.read["tracks"], 3); // the snare has no hit and gets no track
    EXPECT_EQ (juce::JSON::toString (w.read["names"], true), "[\"KICK\", \"Tin Hat\"]");
    EXPECT_EQ (notesOf (w.read, 42), 3);
    EXPECT_EQ (w.read["errors"].size(), 0) << juce::JSON::toString (w.read["errors"]);

    pattern.lanes[0].solo = true;
    w = write (pattern, 100.0, midiexport::trackPerLane, 1);
    // Only the soloed kick is exported. The hat loses its track as well as its notes, which leaves
    // the kick and the unnamed track.
    EXPECT_EQ ((int) w.read["tracks"], 2);
    EXPECT_EQ (notesOf (w.read, 42), 0);

    // A lane whose note is explicitly unassigned still plays, on its fallback note.
    pattern.lanes[0].solo = false;
    // Note 36 is what the kick falls back to, the same number it has when nothing is set.
    pattern.lanes[0].midiNote = -2;
    w = write (pattern, 100.0, midiexport::singleTrack, 1);
    EXPECT_EQ (notesOf (w.read, 36), 1);

    // The same seed writes the same notes; another one changes which chance hits play.
    for (int s = 0; s < 16; ++s)
        pattern.lanes[1].steps[(size_t) s].push_back (hitWith (0, 0.5f));
    const auto a = write (pattern, 100.0, midiexport::singleTrack, 4, 1);
    const auto b = write (pattern, 100.0, midiexport::singleTrack, 4, 1);
    const auto c = write (pattern, 100.0, midiexport::singleTrack, 4, 2);
    EXPECT_EQ (juce::JSON::toString (a.read["first"]), juce::JSON::toString (b.read["first"]));
    EXPECT_NE (juce::JSON::toString (a.read["first"]), juce::JSON::toString (c.read["first"]));
}
