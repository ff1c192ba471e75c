#pragma once
// MIDI files written by Python's mido, a writer nobody here wrote, from a JSON description:
// {"type": 0 or 1, "division": ticks per quarter (negative: time code), "tracks": [[event, ...], ...]}
// with events at absolute ticks: ["on", tick, note, velocity, channel], ["off", tick, note, channel],
// ["tempo", tick, microseconds per quarter], ["program", tick, program, channel], ["name", tick, text],
// ["gm", tick] (General MIDI on). Channels count 1..16 and default to 10; mido writes running
// status wherever the status repeats.
#include <juce_core/juce_core.h>

namespace dusker::testsupport
{
// The written file; a failed write fails the test.
juce::File writeMido (const juce::File& file, const juce::String& spec);

// The description of a General MIDI song at 480 ticks: a conductor track, piano chords on
// channel 1 and a bass line on channel 2 whose notes all lie inside the drum note table, then a
// drum track of the given events (comma-separated, channel 10 unless they say otherwise).
juce::String generalMidiSong (const juce::String& drumEvents);
} // namespace dusker::testsupport
