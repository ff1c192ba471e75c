#pragma once
// The shared reverb of the pads: a stereo pre-delay (free in ms or synced to a note division
// of the tempo) in front of a wet-only reverberator. One per engine; sized in prepare,
// allocation-free while processing. The pre-delay lies on fresh zeroed pages, so a kit that
// never sends to the reverb holds none of its 3 s in memory.
#include "core/platform/ZeroedPages.h"
#include "processor/engine/CombReverb.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
class PadReverb
{
public:
    static constexpr int divisionCount = 10;
    static constexpr float maxFreePreDelayMs = 500.0f;

    // Sizes the pre-delay for 3 s, clears everything and applies the parameters.
    void prepare (double sampleRate, float size, float damp, float width);
    // Clears the reverberator and the pre-delay; the next block jumps to its delay.
    void reset() noexcept;
    // Applied only when a value changed since the last call.
    void setParameters (float size, float damp, float width) noexcept;
    // Delays and reverberates the first numSamples of the send's two channels in place (a send
    // marked clear is taken as silence unread); false when it left them holding +0 only.
    // division 0..9 syncs the pre-delay to the tempo, -1 uses preDelayMs.
    bool process (juce::AudioBuffer<float>& send, int numSamples, int division, float preDelayMs,
                  double bpm) noexcept;

    // The pre-delay in ms that process uses for these arguments.
    static double preDelayMsFor (int division, float preDelayMs, double bpm) noexcept;
    // The delay in samples reached at the end of the last block (-1 before the first).
    double currentDelaySamples() const noexcept { return delayCurrent; }

private:
    // Runs the pre-delay; false when its output is all zero (it then cleared the block).
    // zeroIn: every input sample is +0. lineSilent: it went through the silent line, so the
    // block holds +0 only.
    bool preDelay (float* left, float* right, int n, bool zeroIn, bool& lineSilent) noexcept;
    void advanceRamp (int n) noexcept;

    double rate = 44100.0;
    CombReverb reverb;
    platform::ZeroedPages linePages;
    float* line = nullptr; // the left channel's lineLength samples, then the right's
    int lineLength = 0;
    int writePosition = 0;
    double delayCurrent = -1.0, delayTarget = -1.0, delayStep = 0.0;
    int rampLeft = 0, rampLength = 0;
    float lastSize = -1.0f, lastDamp = -1.0f, lastWidth = -1.0f;
    // What makes a silent block free: zeros written to the pre-delay since its last sound, the
    // reverberator's exact-zero output run with zero input (its state then holds only zeros),
    // and the samples its parameter smoothing still needs.
    int silentWritten = 0, quietOutput = 0, quietNeeded = 1, settleLeft = 0, settleLength = 1;
    // +0 samples written to the pre-delay since it last took anything else: once it is the
    // line's length, writing more of them changes nothing.
    int cleanWritten = 0;
};
} // namespace dusker
