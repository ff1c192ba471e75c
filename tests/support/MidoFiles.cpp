/*
 * Writes MIDI files with the Python library mido. A JSON spec, such as the one generalMidiSong
 * returns, goes with the target path to an embedded script that builds and saves the file.
 */
#include "MidoFiles.h"
#include "OutsideReader.h"
#include <gtest/gtest.h>

namespace dusker::testsupport
{
namespace
{
// Event times in the spec are absolute ticks, which the script sorts and turns into deltas: 0, 900
// and 960 become 0, 900 and 60. Channels count from 1 and default to 10, while mido counts from 0.
const char* midoWriter = R"PY(
import json, sys, mido
spec = json.loads(sys.argv[2])
f = mido.MidiFile(type=spec["type"], ticks_per_beat=spec["division"])
def channel(e, i):
    return (e[i] if len(e) > i else 10) - 1
for events in spec["tracks"]:
    track = mido.MidiTrack(); f.tracks.append(track)
    now = 0
    for e in sorted(events, key=lambda e: e[1]):
        delta = e[1] - now; now = e[1]
        if e[0] == "on": track.append(mido.Message("note_on", channel=channel(e, 4), note=e[2], velocity=e[3], time=delta))
        elif e[0] == "off": track.append(mido.Message("note_off", channel=channel(e, 3), note=e[2], velocity=0, time=delta))
        elif e[0] == "tempo": track.append(mido.MetaMessage("set_tempo", tempo=e[2], time=delta))
        elif e[0] == "program": track.append(mido.Message("program_change", channel=channel(e, 3), program=e[2], time=delta))
        elif e[0] == "name": track.append(mido.MetaMessage("track_name", name=e[2], time=delta))
        elif e[0] == "gm": track.append(mido.Message("sysex", data=[0x7E, 0x7F, 0x09, 0x01], time=delta))
f.save(sys.argv[1])
)PY";
} // namespace

juce::File writeMido (const juce::File& file, const juce::String& spec)
{
    const auto run = runPython (midoWriter, { file.getFullPathName(), spec });
    // EXPECT only records the failure, so the file is returned even when the script failed.
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    return file;
}

// drumEvents lands after a comma inside the last track's list, so it must hold at least one event
// and no brackets around the whole, as in ["on",0,36,100],["off",100,36].
juce::String generalMidiSong (const juce::String& drumEvents)
{
    return R"({"type":1,"division":480,"tracks":[
        [["name",0,"SONG"],["gm",0],["tempo",0,500000]],
        [["name",0,"PIANO"],["program",0,0,1],["on",0,60,80,1],["on",0,64,80,1],["on",0,67,80,1],
         ["off",900,60,1],["off",900,64,1],["off",900,67,1],["on",960,62,80,1],["off",1800,62,1]],
        [["name",0,"BASS"],["program",0,33,2],["on",0,36,100,2],["off",400,36,2],["on",480,40,100,2],
         ["off",900,40,2],["on",960,43,100,2],["off",1400,43,2]],
        [["name",0,"DRUMS"],)"
           + drumEvents + "]]}";
}
} // namespace dusker::testsupport
