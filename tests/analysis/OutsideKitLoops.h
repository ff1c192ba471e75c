#pragma once
// Loops played from outside one-shots (Debian's sonic-pi-samples, public domain, the drums of
// lmms-common, and the drum samples of timgm6mb-soundfont's General MIDI font) at known tempos,
// bar counts and downbeats, cut from a longer take as loop libraries cut them.
#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

namespace dusker::test
{
struct KitLoopSpec
{
    const char* kick;       // a sonic-pi one-shot's name, "lmms:" and an LMMS drum's, "gm:" and a
                            // sample's of the General MIDI font, or "factory:" and a factory sound's id
    const char* snare;
    const char* hat;        // played choked, as a closed hat
    const char* kickSteps;  // 16 characters per bar: 'x' loud, 'o' soft, '.' none
    const char* snareSteps;
    const char* hatSteps;
    double bpm;
    int bars;
    int pickupSteps;        // the cut starts this many steps before a downbeat
};

// How a scoring loop is played and finished beyond the plain render: snare rolls into the bar
// line, flams, hats left ringing, room, bus compression and noise. Every stroke is a known time.
struct LoopFinish
{
    bool rolls = false;         // the bar's last beat rolled in 32nds where the snare rests
    bool flams = false;         // each loud snare led by a grace note 15 to 30 ms before it
    bool ringing = false;       // hats played open, ringing over what follows
    float room = 0.0f;          // room size, 0 for none
    float compression = 1.0f;   // ratio over a threshold at a quarter of the peak, 1 for none
    float noiseDb = -200.0f;    // white noise against the peak
    unsigned seed = 0;
    const char* opening = nullptr; // one-shots struck loud with the cut's first downbeat, left ringing
                                   // ("drum_cymbal_hard" or "lmms:crash01+lmms:snare01")
};

struct KitLoop
{
    juce::AudioBuffer<float> audio;     // mono, 44100 Hz, exactly `bars` bars long
    double downbeat = 0.0;              // seconds into the file of the first bar's step 0
    std::vector<double> kicks, snares, hats; // hit times in the file, seconds
};

// True when the one-shots of all three sources are installed.
bool outsideKitsInstalled();

KitLoop renderKitLoop (const KitLoopSpec& spec, const LoopFinish& finish = {});

// Twenty-two loops over thirteen kits of three sources: fast two-bar loops, slow one-bar
// loops, breaks with ghost notes, and cuts that open on an upbeat pickup of one to four steps.
const std::vector<KitLoopSpec>& kitLoopTable();
} // namespace dusker::test
