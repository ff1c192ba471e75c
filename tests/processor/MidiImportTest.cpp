/*
 * Tests how a MIDI file becomes the processor's pattern. A test describes a file as JSON text,
 * writeMidi puts it in a temporary folder, importMidiFile reads it, and the checks look at the
 * pattern and the undo history reached through fieldsOf. The fixture starts from a four-bar loop
 * whose hits are placed so that a replaced step, a step past the imported bars and an untouched
 * bed can be told apart. Event times in the JSON count ticks from the start of the track, so an
 * expected step is the tick divided by the ticks in a sixteenth note.
 */
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "MidoFiles.h"
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
juce::File writeMidi (const juce::File& folder, const juce::String& name, const juce::String& spec)
{
    return writeMido (folder.getChildFile (name), spec);
}

// Returns the first lane with the role, or null when the rack has none, which the full-rack test
// relies on. The pointer goes into p.lanes, so it must not be kept across an import or anything
// else that changes the lanes.
const Lane* laneOf (const PatternModel& p, Role role)
{
    for (const auto& lane : p.lanes)
        if (lane.role == role)
            return &lane;
    return nullptr;
}

struct Expect
{
    Role role;
    int step;
    // Both are fractions of a step: t is how far into the step the hit starts, gate is how long it
    // lasts. At 96 ticks per quarter a step is 24 ticks, so a note at tick 30 is step 1 with t
    // 0.25.
    float t, gate;
};

struct MidiImportTest : ::testing::Test
{
    void SetUp() override
    {
        // Four bars: a kick on step 20 and a bed that the import leaves alone.
        auto pattern = plainLoop ({ Role::kick, Role::snare, Role::closedHat, Role::ambiance }, 4);
        // This kick is inside the first bar, so an accepted import must remove it and a refused
        // one must leave it. The one on step 20 is in the second bar and goes only when the file
        // has two bars.
        pattern.lanes[0].steps[2].push_back (Hit {});
        pattern.lanes[0].steps[20].push_back (Hit {});
        pattern.lanes[3].steps[0].push_back (Hit {});
        fieldsOf (p).pattern = pattern;
        p.patternChanged();
    }
    // Members are built in this order and destroyed in reverse, so the data root exists before the
    // processor is constructed and is still there while it is destroyed.
    test::TempDataRoot root;
    TempFolder temp;
    DuskerProcessor p;
};
} // namespace

TEST_F (MidiImportTest, DrumNotesLandOnTheirLanesAndSteps)
{
    struct Case
    {
        const char* name;
        const char* spec;
        int bars;
        std::vector<Expect> hits;
        int laneCount;
    };
    // Ticks per step are the division over four: 24, 240 and 120 in the first three cases. In the
    // first, the snare lasts 1 tick, 1/24 or about 0.04 of a step, yet 0.06 is expected, so very
    // short gates are raised. Its kick on tick 192 has no end and gets a full step. In the last,
    // -6360 is -25 * 256 + 40, meaning 25 frames of 40 ticks, or 1000 ticks a second; a step at
    // 120 bpm lasts 0.125 s, so tick 500 is step 4.
    const std::vector<Case> cases = {
        { "type 0, 96 ticks, pedal hat, note without an end, a note off the map",
          R"({"type":0,"division":96,"tracks":[[["on",0,36,127],["off",24,36],["on",30,38,64],["off",31,38],
              ["on",96,44,100],["off",120,44],["on",192,35,90],["on",200,84,90],["off",210,84],["on",96,20,90]]]})",
          1,
          { { Role::kick, 0, 0.0f, 1.0f }, { Role::snare, 1, 0.25f, 0.06f }, { Role::closedHat, 4, 0.0f, 1.0f },
            { Role::kick, 8, 0.0f, 1.0f } },
          4 },
        { "type 1, 960 ticks, several tempos, a new tom lane, step 16 makes two bars",
          R"({"type":1,"division":960,"tracks":[[["tempo",0,500000],["tempo",960,400000],["tempo",1920,600000]],
              [["on",3840,36,100],["off",4080,36],["on",1200,45,80],["off",1440,45]]]})",
          2,
          { { Role::kick, 16, 0.0f, 1.0f }, { Role::tom, 5, 0.0f, 1.0f } },
          5 },
        { "no tempo, 480 ticks, running status",
          R"({"type":0,"division":480,"tracks":[[["on",0,42,90],["on",120,42,90],["on",240,42,90],["off",300,42]]]})",
          1,
          { { Role::closedHat, 0, 0.0f, 1.0f }, { Role::closedHat, 1, 0.0f, 1.0f }, { Role::closedHat, 2, 0.0f, 0.5f } },
          4 },
        { "time code: 25 frames of 40 ticks, at 120 bpm",
          R"({"type":1,"division":-6360,"tracks":[[["tempo",0,500000]],[["on",500,36,100],["off",625,36],["on",1250,38,100],["off",1375,38]]]})",
          1,
          { { Role::kick, 4, 0.0f, 1.0f }, { Role::snare, 10, 0.0f, 1.0f } },
          4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // GoogleTest has already run SetUp once for the whole test. Calling it again gives each
        // case the same four-bar loop, so hits, added lanes and bar counts from the case before
        // don't carry over.
        SetUp();
        const auto file = writeMidi (temp.path(), "groove.mid", c.spec);
        const auto result = p.importMidiFile (file);
        ASSERT_TRUE (result.ok) << result.caption;
        // The caption is the file name without its extension, in capitals, and the undo step
        // carries the same name after IMPORT.
        EXPECT_EQ (result.caption, "GROOVE");
        ASSERT_NE (fieldsOf (p).undoHistory.newest(), nullptr);
        EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "IMPORT GROOVE");
        EXPECT_EQ (fieldsOf (p).pattern.bars, c.bars);
        EXPECT_EQ ((int) fieldsOf (p).pattern.lanes.size(), c.laneCount);
        // Counts hits in the imported bars, leaving out the bed. Comparing the total catches what
        // the loop over the expected hits can't: an old kick still on step 2, or a note off the
        // map that landed somewhere.
        int total = 0;
        for (const auto& lane : fieldsOf (p).pattern.lanes)
            for (int s = 0; s < 16 * c.bars; ++s)
                total += lane.role == Role::ambiance ? 0 : (int) lane.steps[(size_t) s].size();
        EXPECT_EQ (total, (int) c.hits.size());
        for (const auto& e : c.hits)
        {
            const auto* lane = laneOf (fieldsOf (p).pattern, e.role);
            ASSERT_NE (lane, nullptr);
            const auto& step = lane->steps[(size_t) e.step];
            ASSERT_FALSE (step.empty()) << "step " << e.step;
            EXPECT_NEAR (step[0].t, e.t, 1e-4);
            EXPECT_NEAR (step[0].gate, e.gate, 1e-4);
            EXPECT_FALSE (step[0].followsFeel);
        }
        // Steps past the file's bars and the bed keep their hits.
        EXPECT_EQ (laneOf (fieldsOf (p).pattern, Role::kick)->steps[20].size(), c.bars > 1 ? 0u : 1u);
        EXPECT_EQ (laneOf (fieldsOf (p).pattern, Role::ambiance)->steps[0].size(), 1u);
    }
}

TEST_F (MidiImportTest, RefusesWhatItCannotUseAndLeavesTheLoop)
{
    const auto truncated = writeMidi (temp.path(), "cut.mid",
                                      R"({"type":1,"division":96,"tracks":[[["tempo",0,500000]],[["on",0,36,100],["off",24,36]]]})");
    juce::MemoryBlock data;
    truncated.loadFileAsData (data);
    // Cutting the end leaves the header and the track lengths as they were written, so the last
    // track promises more bytes than the file still holds.
    truncated.replaceWithData (data.getData(), data.getSize() - 9);
    // A well-formed file padded past 16 MiB is refused unread.
    const auto big = writeMidi (temp.path(), "big.mid",
                                R"({"type":0,"division":96,"tracks":[[["on",0,36,100],["off",24,36]]]})");
    {
        // A FileOutputStream on an existing file writes at its end, so the valid MIDI data stays
        // in front of the padding. The inner scope closes the stream, and so flushes it, before
        // the size is checked.
        juce::FileOutputStream out (big);
        ASSERT_TRUE (out.openedOk());
        // Brings the file to 16 MiB plus one byte, 16777217 in all, the smallest size past the
        // limit.
        juce::MemoryBlock zeros (16 * 1024 * 1024 + 1 - (size_t) big.getSize(), true);
        ASSERT_TRUE (out.write (zeros.getData(), zeros.getSize()));
    }
    ASSERT_EQ (big.getSize(), 16 * 1024 * 1024 + 1);
    const auto noise = temp.path().getChildFile ("noise.mid");
    // The text starts with the four letters that open a real MIDI file, so a check of those alone
    // would accept it.
    noise.replaceWithText ("MThd but not really a file at all");
    struct Case
    {
        const char* name;
        juce::File file;
        const char* caption;
    };
    const Case cases[] = {
        { "missing", temp.path().getChildFile ("gone.mid"), "CAN'T READ GONE.MID" },
        { "past 16 MiB", big, "TOO BIG TO BE A DRUM FILE" },
        { "truncated", truncated, "NOT A MIDI FILE" },
        { "noise", noise, "NOT A MIDI FILE" },
        { "only beds and strangers",
          writeMidi (temp.path(), "beds.mid", R"({"type":0,"division":96,"tracks":[[["on",0,84,100],["on",10,20,100],["on",20,127,90]]]})"),
          "NO DRUM NOTES THIS KIT KNOWS" },
    };
    // One hit, the kick that SetUp put on step 2. It is read before the loop because all cases
    // share the same pattern here, with no new SetUp between them.
    const auto before = fieldsOf (p).pattern.lanes[0].steps[2].size();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto result = p.importMidiFile (c.file);
        EXPECT_FALSE (result.ok);
        EXPECT_EQ (result.caption, c.caption);
        // A refused import names no later step.
        fieldsOf (p).pattern.lanes[1].steps[0].push_back (Hit {});
        // The snare hit added above becomes an undo step of its own. Its empty label shows that
        // the refused import left no IMPORT name waiting for the next change.
        p.patternChanged();
        EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "");
        // After a single undo the loop must have its four bars and its kick on step 2 again, which
        // also leaves it ready for the next case.
        p.undo();
        EXPECT_EQ (fieldsOf (p).pattern.bars, 4);
        EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[2].size(), before);
    }
}

TEST_F (MidiImportTest, FullStepsAndAFullRackDropNotes)
{
    // Nine snare notes on ticks 0 to 8. A step is 24 ticks here, so all nine fall in step 0, one
    // more than the eight hits that a step is expected to keep.
    juce::String nine;
    for (int i = 0; i < 9; ++i)
        nine << (i > 0 ? "," : "") << "[\"on\"," << i << ",38,100]";
    auto result = p.importMidiFile (writeMidi (temp.path(), "nine.mid", "{\"type\":0,\"division\":96,\"tracks\":[[" + nine + "]]}"));
    ASSERT_TRUE (result.ok);
    EXPECT_EQ (laneOf (fieldsOf (p).pattern, Role::snare)->steps[0].size(), 8u);

    // Twelve lanes and no tom: the tom is dropped but still sets the bar count.
    while (fieldsOf (p).pattern.lanes.size() < 12)
        fieldsOf (p).pattern.lanes.push_back (makeLane (Role::perc));
    result = p.importMidiFile (writeMidi (temp.path(), "tom.mid",
                                          R"({"type":0,"division":96,"tracks":[[["on",0,36,100],["on",600,45,100]]]})"));
    ASSERT_TRUE (result.ok);
    // Tick 600 / 24 is step 25, which lies in the second bar. The kick alone would have given one
    // bar.
    EXPECT_EQ (fieldsOf (p).pattern.bars, 2);
    EXPECT_EQ (laneOf (fieldsOf (p).pattern, Role::tom), nullptr);
}

TEST_F (MidiImportTest, ASongLandsOnlyItsDrums)
{
    // The piano and bass play notes of the drum table on channels 1 and 2: none of them lands.
    const auto result = p.importMidiFile (writeMidi (
        temp.path(), "song.mid",
        generalMidiSong (R"(["on",0,36,110],["on",0,42,90],["off",120,42],["on",240,42,90],["on",480,38,100],["on",720,46,80])")));
    ASSERT_TRUE (result.ok) << result.caption;
    EXPECT_EQ (fieldsOf (p).pattern.bars, 1);
    std::vector<std::pair<Role, int>> landed;
    for (const auto& lane : fieldsOf (p).pattern.lanes)
        for (int s = 0; s < 16; ++s)
            for (size_t h = 0; h < lane.steps[(size_t) s].size(); ++h)
                landed.emplace_back (lane.role, s);
    // The drum events are 120 ticks to a step, so ticks 240, 480 and 720 give steps 2, 4 and 6.
    // The last pair is the bed from SetUp, which the import leaves in place.
    const std::vector<std::pair<Role, int>> drums { { Role::kick, 0 },      { Role::closedHat, 0 }, { Role::closedHat, 2 },
                                                    { Role::snare, 4 },     { Role::openHat, 6 },   { Role::ambiance, 0 } };
    // Sorting copies of both lists makes the comparison independent of lane order, while a doubled
    // or extra hit still makes it fail.
    auto sorted = [] (auto v) { std::sort (v.begin(), v.end()); return v; };
    EXPECT_EQ (sorted (landed), sorted (drums));
    EXPECT_EQ ((int) fieldsOf (p).pattern.lanes.size(), 5) << "only the open hat joins the rack";
}
