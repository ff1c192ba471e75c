#include <gtest/gtest.h>
#include "MidoFiles.h"
#include "TempFolder.h"
#include "core/Role.h"
#include "export/MidiDrumImport.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
struct Note
{
    Role role;
    double position, length;
};

// One track of the given bytes after a header of the given division, ended properly.
juce::MemoryBlock standardMidiFile (int division, const juce::MemoryBlock& track)
{
    juce::MemoryOutputStream out;
    out.write ("MThd", 4);
    out.writeIntBigEndian (6);
    out.writeShortBigEndian (0);
    out.writeShortBigEndian (1);
    out.writeShortBigEndian ((short) division);
    out.write ("MTrk", 4);
    out.writeIntBigEndian ((int) track.getSize() + 4);
    out << track;
    const juce::uint8 end[] = { 0x00, 0xff, 0x2f, 0x00 };
    out.write (end, sizeof (end));
    return out.getMemoryBlock();
}

// A note-on of every drum note on every channel that nothing ends, then controller events in
// running status (three bytes each) until the track holds the given bytes.
juce::MemoryBlock crowdedTrack (size_t bytes)
{
    juce::MemoryOutputStream out;
    for (int channel = 0; channel < 16; ++channel)
        for (int note = 35; note <= 81; ++note)
        {
            const juce::uint8 on[] = { 0x00, (juce::uint8) (0x90 | channel), (juce::uint8) note, 0x64 };
            out.write (on, sizeof (on));
        }
    const juce::uint8 first[] = { 0x00, 0xb9, 0x07, 0x64 }, more[] = { 0x00, 0x07, 0x64 };
    out.write (first, sizeof (first));
    while (out.getDataSize() + sizeof (more) <= bytes)
        out.write (more, sizeof (more));
    return out.getMemoryBlock();
}

juce::File writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    return file;
}
} // namespace

TEST (MidiDrumImport, ASongGivesItsChannelTenAndADrumFileItsNamedDrumChannels)
{
    TempFolder temp;
    struct Case
    {
        const char* name;
        juce::String spec;
        std::vector<Note> notes;
    };
    const std::vector<Case> cases = {
        { "General MIDI song: only channel 10",
          generalMidiSong (R"(["on",0,36,110],["on",0,42,90],["off",120,42],["on",240,42,90],["off",360,42],
                       ["on",480,38,100],["off",600,38],["on",720,46,80])"),
          { { Role::kick, 0.0, 1.0 }, { Role::closedHat, 0.0, 1.0 }, { Role::closedHat, 2.0, 1.0 },
            { Role::snare, 4.0, 1.0 }, { Role::openHat, 6.0, 1.0 } } },
        { "drum track named so on channel 1",
          R"({"type":0,"division":96,"tracks":[[["name",0,"Drums"],["on",0,36,100,1],["off",24,36,1],["on",48,38,100,1],
              ["off",72,38,1],["on",24,42,90,1],["off",36,42,1]]]})",
          { { Role::kick, 0.0, 1.0 }, { Role::closedHat, 1.0, 0.5 }, { Role::snare, 2.0, 1.0 } } },
        { "percussion tracks on channels 1 and 2, none on 10",
          R"({"type":1,"division":96,"tracks":[[["name",0,"Kick Drum"],["on",0,36,100,1],["off",24,36,1]],[["name",0,"Percussion"],["on",48,38,100,2],["off",72,38,2]]]})",
          { { Role::kick, 0.0, 1.0 }, { Role::snare, 2.0, 1.0 } } },
        { "a Taiko Drum program on channel 4 beside a piano on 1",
          R"({"type":0,"division":96,"tracks":[[["program",0,116,4],["on",0,36,100,4],["off",24,36,4],["on",0,38,100,1],["off",24,38,1]]]})",
          { { Role::kick, 0.0, 1.0 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto read = readDrumNotes (writeMido (temp.path().getChildFile ("song.mid"), c.spec));
        ASSERT_TRUE (read.ok) << read.caption;
        ASSERT_EQ (read.notes.size(), c.notes.size());
        for (size_t i = 0; i < c.notes.size(); ++i)
        {
            SCOPED_TRACE ((int) i);
            EXPECT_EQ (read.notes[i].role, (int) c.notes[i].role);
            EXPECT_DOUBLE_EQ (read.notes[i].position, c.notes[i].position);
            EXPECT_DOUBLE_EQ (read.notes[i].length, c.notes[i].length);
        }
    }
}

TEST (MidiDrumImport, AFileWithoutChannelTenOrANamedDrumPartIsRefused)
{
    // Melodies whose notes lie in the drum table: a piano, a bass named so, a vibraphone program.
    TempFolder temp;
    const char* const specs[] = {
        R"({"type":0,"division":96,"tracks":[[["on",0,36,100,1],["off",24,36,1],["on",48,38,100,1],["off",72,38,1]]]})",
        R"({"type":1,"division":96,"tracks":[[["name",0,"Bass"],["on",0,36,100,2],["off",24,36,2]]]})",
        R"({"type":0,"division":96,"tracks":[[["program",0,11,3],["on",0,42,100,3],["off",24,42,3]]]})",
    };
    for (const auto* spec : specs)
    {
        SCOPED_TRACE (spec);
        const auto read = readDrumNotes (writeMido (temp.path().getChildFile ("melody.mid"), spec));
        EXPECT_FALSE (read.ok);
        EXPECT_EQ (read.caption, "NO DRUM PART IN THIS FILE: ITS CHANNEL 10 IS EMPTY");
        EXPECT_TRUE (read.notes.empty());
    }
}

TEST (MidiDrumImport, ASongWhoseDrumsTheKitDoesNotKnowIsNotADrumFile)
{
    // Channel 10 plays only sounds outside the table (high Q, sticks, shaker, castanets): the
    // piano and bass, whose notes are all in the table, are no drums.
    TempFolder temp;
    const auto read = readDrumNotes (writeMido (
        temp.path().getChildFile ("song.mid"),
        generalMidiSong (R"(["on",0,27,100],["off",60,27],["on",240,31,100],["on",480,82,90],["on",720,85,90])")));
    EXPECT_FALSE (read.ok);
    EXPECT_EQ (read.caption, "NO DRUM NOTES THIS KIT KNOWS");
    EXPECT_TRUE (read.notes.empty());
}

TEST (MidiDrumImport, FilesFarLargerThanAnyDrumPartAreRefusedFast)
{
    constexpr double maxReadMs = 4000.0;
    TempFolder temp;
    struct Case
    {
        const char* name;
        size_t bytes;
    };
    // 6 MB: about two million events behind 752 notes that nothing ends. 1.8 MB: 600,000 events.
    // The bound is loose enough for a busy machine or a sanitizer build; the reader that searched
    // the rest of the file for each note's end took several seconds here.
    const Case cases[] = { { "six megabytes", 6000000 }, { "many events in a smaller file", 1800000 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = writeBytes (temp.path().getChildFile ("huge.mid"), standardMidiFile (96, crowdedTrack (c.bytes)));
        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto read = readDrumNotes (file);
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, maxReadMs);
        EXPECT_FALSE (read.ok);
        EXPECT_EQ (read.caption, "TOO BIG TO BE A DRUM FILE");
    }

    // Below both caps, the same shape is read at once: every note finds its end in one pass.
    const auto file = writeBytes (temp.path().getChildFile ("busy.mid"), standardMidiFile (96, crowdedTrack (1200000)));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto read = readDrumNotes (file);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, maxReadMs);
    ASSERT_TRUE (read.ok) << read.caption;
    EXPECT_EQ (read.notes.size(), 47u);
}

TEST (MidiDrumImport, TimeDivisionsOfNoLengthAreRefused)
{
    TempFolder temp;
    const juce::uint8 kick[] = { 0x00, 0x99, 0x24, 0x64, 0x60, 0x89, 0x24, 0x00 };
    struct Case
    {
        const char* name;
        int division;
    };
    const Case cases[] = { { "time code, 25 frames of no ticks", 0xe700 }, { "no ticks per quarter", 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto read = readDrumNotes (writeBytes (temp.path().getChildFile ("zero.mid"),
                                                     standardMidiFile (c.division, juce::MemoryBlock (kick, sizeof (kick)))));
        EXPECT_FALSE (read.ok);
        EXPECT_EQ (read.caption, "NOT A MIDI FILE");
        EXPECT_TRUE (read.notes.empty());
    }
}

namespace
{
// Mido events of a two-bar groove at 96 ticks a quarter on one channel: kicks on steps 0, 8 and
// 10, snares on 4 and 12, closed hats on the 8ths, each `length` ticks long.
juce::String grooveEvents (int channel, int length)
{
    juce::StringArray events;
    const auto strike = [&] (int tick, int key) {
        events.add ("[\"on\"," + juce::String (tick) + "," + juce::String (key) + ",100," + juce::String (channel) + "]");
        events.add ("[\"off\"," + juce::String (tick + length) + "," + juce::String (key) + "," + juce::String (channel) + "]");
    };
    for (int step = 0; step < 32; ++step)
    {
        const int tick = 24 * step, inBar = step % 16;
        if (inBar == 0 || inBar == 8 || inBar == 10)
            strike (tick, 36);
        if (inBar == 4 || inBar == 12)
            strike (tick, 38);
        if (inBar % 2 == 0)
            strike (tick, 42);
    }
    return events.joinIntoString (",");
}

// A tune of 32 8th notes over the scale from middle C, every key inside the drum table.
juce::String melodyEvents (int channel, int length = 46)
{
    const int scale[] = { 60, 62, 64, 65, 67, 69, 71, 72 };
    juce::StringArray events;
    for (int i = 0; i < 32; ++i)
    {
        const int key = scale[(size_t) (i * 3 % 8)];
        events.add ("[\"on\"," + juce::String (48 * i) + "," + juce::String (key) + ",90," + juce::String (channel) + "]");
        events.add ("[\"off\"," + juce::String (48 * i + length) + "," + juce::String (key) + "," + juce::String (channel) + "]");
    }
    return events.joinIntoString (",");
}

juce::String oneTrackFile (const juce::String& head, const juce::String& events)
{
    return R"({"type":0,"division":96,"tracks":[[)" + head + (head.isEmpty() ? "" : ",") + events + "]]}";
}
} // namespace

// A drum part is told by what it plays as well as by its name: drum solos on channel 1 import
// with or without a name or a drum program, short strokes or a notation program's written
// lengths; a melodic program wins over a name that says drums; a song's channel 10 is all that
// is read of it.
TEST (MidiDrumImport, ADrumPartIsToldByWhatItPlaysAndAMelodicProgramWinsOverItsName)
{
    TempFolder temp;
    struct Case
    {
        const char* name;
        juce::String spec;
        size_t notes; // 0: refused
    };
    const auto solo = grooveEvents (1, 6), written = grooveEvents (1, 47);
    const std::vector<Case> cases = {
        { "channel-1 solo, no name, no program", oneTrackFile ("", solo), 26 },
        { "channel-1 solo in written lengths", oneTrackFile ("", written), 26 },
        { "channel-1 solo named Drum Kit", oneTrackFile (R"(["name",0,"Drum Kit"])", solo), 26 },
        { "channel-1 solo under Synth Drum", oneTrackFile (R"(["program",0,118,1])", solo), 26 },
        { "Steel Drums melody", oneTrackFile (R"(["name",0,"Steel Drums"],["program",0,114,1])", melodyEvents (1)), 0 },
        { "Percussive Organ melody", oneTrackFile (R"(["name",0,"Percussive Organ"],["program",0,17,1])", melodyEvents (1)), 0 },
        { "a groove named Drums under a piano program", oneTrackFile (R"(["name",0,"Drums"],["program",0,0,1])", solo), 0 },
        { "a melody with neither name nor program", oneTrackFile ("", melodyEvents (1)), 0 },
        { "a Steel Drums melody without its program", oneTrackFile (R"(["name",0,"Steel Drums"])", melodyEvents (1)), 0 },
        { "a melody of short strokes", oneTrackFile ("", melodyEvents (1, 6)), 0 },
        { "channel 10 beside a Steel Drums groove",
          R"({"type":1,"division":96,"tracks":[[["name",0,"Steel Drums"],["program",0,114,3],)" + grooveEvents (3, 6)
              + R"(],[["name",0,"Kit"],["on",0,36,100],["off",6,36],["on",96,38,100],["off",102,38]]]})", 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto read = readDrumNotes (writeMido (temp.path().getChildFile ("part.mid"), c.spec));
        EXPECT_EQ (read.ok, c.notes > 0) << read.caption;
        EXPECT_EQ (read.notes.size(), c.notes);
        if (c.notes == 0)
            EXPECT_EQ (read.caption, "NO DRUM PART IN THIS FILE: ITS CHANNEL 10 IS EMPTY");
    }
}
