#pragma once
// Loops played from outside one-shots (Debian's sonic-pi-samples, public domain, and the drums
// of lmms-common) at known tempos, bar counts and downbeats, cut from a longer take as loop
// libraries cut them.
#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

namespace dusker::test
{
struct KitLoopSpec
{
    const char* kick;       // a sonic-pi one-shot's name, or "lmms:" and an LMMS drum's
    const char* snare;
    const char* hat;        // played choked, as a closed hat
    const char* kickSteps;  // 16 characters per bar: 'x' loud, 'o' soft, '.' none
    const char* snareSteps;
    const char* hatSteps;
    double bpm;
    int bars;
    int pickupSteps;        // the cut starts this many steps before a downbeat
};

struct KitLoop
{
    juce::AudioBuffer<float> audio;     // mono, 44100 Hz, exactly `bars` bars long
    double downbeat = 0.0;              // seconds into the file of the first bar's step 0
    std::vector<double> kicks, snares, hats; // hit times in the file, seconds
};

// True when the one-shots are installed.
bool outsideKitsInstalled();

KitLoop renderKitLoop (const KitLoopSpec& spec);

// Eighteen loops over ten kits of two sources: fast two-bar loops, slow one-bar loops, breaks
// with ghost notes, and cuts that open on an upbeat pickup of one to four steps.
const std::vector<KitLoopSpec>& kitLoopTable();
} // namespace dusker::test
