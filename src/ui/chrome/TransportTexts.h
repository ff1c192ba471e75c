#pragma once
// The texts the transport bar shows: the MASTER and BALANCE labels with their values, the
// playback speed caption, the speed box's step through the time multipliers, and the notice of
// a standalone program that has no audio output.
#include <juce_core/juce_core.h>

namespace dusker
{
// Rounds halves to the even neighbour, as the tempo and value labels do.
int roundHalfEven (double v) noexcept;

// The MASTER label: "MASTER", or while active the gain clamped to -24..6 dB ("0.0 dB").
juce::String masterGainLabel (float gainDb, bool active);
// The BALANCE label: "BALANCE", or while active "CENTER", "L 40", "R 12".
juce::String balanceLabel (float balance, bool active);

// A stored multiplier other than 0.25, 0.5, 2 or 4 counts as 1.
double usableTimeMultiplier (double m) noexcept;
// The speed is the inverse of the multiplier: "¼x", "½x", "1x", "2x", "4x".
juce::String playbackSpeedCaption (double timeMultiplier);
// A click halves the multiplier (Shift doubles it), wrapping between 0.25 and 4.
double nextTimeMultiplier (double timeMultiplier, bool shift) noexcept;

// Shown by the standalone program in place of the master section while it has no audio output
// device, and as the answer to play: where the device is chosen.
juce::String noAudioOutputCaption();
} // namespace dusker
