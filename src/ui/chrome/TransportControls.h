#pragma once
// What the transport bar's controls do to the processor: play, stop and rewind, DAW sync,
// tempo, playback speed, the click, master gain, balance, mute and FX bypass. Each returns the
// caption to show when it refuses or explains itself, empty otherwise.
#include <juce_core/juce_core.h>

namespace dusker
{
class DuskerProcessor;

namespace transport
{
// The one place that knows whether the tempo follows the host for this processor.
bool followsHost (const DuskerProcessor&, bool standalone);
// The internal transport's running flag.
bool internalRunning (const DuskerProcessor&);
// The loop is running: the host's transport while it rules, else either transport.
bool loopRunning (const DuskerProcessor&, bool standalone);

juce::String togglePlay (DuskerProcessor&, bool standalone);
juce::String stopAndRewind (DuskerProcessor&, bool standalone);
void ensurePlaying (DuskerProcessor&, bool standalone);

float tempoParameter (const DuskerProcessor&);
// Rounded to a whole number (halves to even); callers clamp first.
void setTempo (DuskerProcessor&, float bpm);
// The tempo drag: 4 px a BPM (40 with Shift), kept within 40..240.
float draggedTempo (float start, float dx, bool fine) noexcept;

float masterGainDb (const DuskerProcessor&);
// The master gain's range, -24..6 dB.
float gainWithinRange (float db) noexcept;
// Clamped to -24..6 dB, one undo step "Master level".
void setMasterGain (DuskerProcessor&, float db);
// The gain drag: 150 px cover the 30 dB range, upwards raises it.
float draggedGain (float startDb, float dy, bool fine) noexcept;
float balance (const DuskerProcessor&);
void setBalance (DuskerProcessor&, float value);
float draggedBalance (float start, float dy, bool fine) noexcept;

// Flip "masterMute" or "fxBypass" with one undo step; false when the parameter is missing.
bool toggleMute (DuskerProcessor&);
bool toggleFxBypass (DuskerProcessor&);
void toggleClick (DuskerProcessor&);
// Standalone: only the explanation; a plug-in flips DAW sync (keeping the loop running).
juce::String toggleSync (DuskerProcessor&, bool standalone);
// The speed box: the next time multiplier, committed as "PLAYBACK SPEED".
void stepPlaybackSpeed (DuskerProcessor&, bool shift);
// Recording on or off, the record grid first taken from the note grid (0 when none).
void toggleRecording (DuskerProcessor&, float noteGrid);
// The remaining count-in in bars while counting in, else 0.
int remainingCountIn (const DuskerProcessor&);
} // namespace transport
} // namespace dusker
