#pragma once
// The click: a decaying sine, higher on the first beat of each bar, added to the main output
// while the loop plays (when switched on, and always during a count-in). Audio thread, but
// for on, level and division (written by the editor) and the beat phase (read by it).
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

namespace dusker
{
class Metronome
{
public:
    struct Click
    {
        int offset = 0;
        bool accent = false;
    };
    static constexpr int maxClicks = 32;

    // start and length are the block's position and advance in steps scaled by the time
    // multiplier, so clicks mark the tempo's quarter notes whatever the multiplier.
    void process (juce::AudioBuffer<float>& main, double start, double length, double samplesPerStep,
                  bool countIn) noexcept;

    // Silences a sounding click (stopped transport, reset, prepare).
    void silence() noexcept;

    // The session's "clickDiv" (steps) and the division index.
    static int divisionFromSteps (float steps) noexcept;
    static float stepsFromDivision (int division) noexcept;

    std::atomic<float> beatPhase { 0.0f };    // 0..2 beats, for the beat light
    std::array<Click, maxClicks> clicks {};
    int clickCount = 0;
    double sampleRate = 44100.0;
    double phase = 0.0;
    double frequency = 900.0;
    float envelope = 0.0f;
    std::atomic<bool> on { false };
    std::atomic<float> level { 0.6f };
    std::atomic<int> division { 0 };          // 0 every 4 steps, 1 every 2, 2 every step
};
} // namespace dusker
