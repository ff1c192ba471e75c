#pragma once
// The loop as a Standard MIDI File that plays in a host as the machine plays it: the same
// hits (pass conditions, and play chance drawn with the engine's seeds), at the same times
// (swing, feel, nudge, humanize and lane delay), on the pad map's notes, over one or several
// passes, in one track or one named track per lane. Type 1, 960 ticks per quarter, channel 10.
#include "core/PatternModel.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
struct MidiFeel
{
    float swing = 0.0f;
    float humanize = 0.0f;
    std::uint64_t humanizeSeed = 0x9e3779b97f4a7c15ull;
};

namespace midiexport
{
constexpr int ticksPerQuarter = 960;
constexpr int channel = 10;
constexpr int singleTrack = 0, trackPerLane = 1;
constexpr int maxPasses = 64;
} // namespace midiexport

// Passes a MIDI export needs for every conditional hit's cycle, at most requested (1, 2 or 4).
int exportPassCount (const PatternModel& pattern, int requested);

juce::MidiFile buildMidiExport (const PatternModel& pattern, double bpm, std::uint64_t variationSeed,
                                std::uint64_t firstPass, int mode, int passes, int padMap, const MidiFeel& feel,
                                bool applyFeel);

// Builds from pass 0 with the feel applied and writes the file whole (temporary file, then
// renamed over the target); false when it could not be written.
bool writeMidiExport (const PatternModel& pattern, double bpm, const juce::File& file, std::uint64_t variationSeed,
                      int mode, int passes, int padMap, const MidiFeel& feel);
} // namespace dusker
