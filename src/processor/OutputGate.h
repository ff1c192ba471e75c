#pragma once
// Activity envelope of the main output: open while the loop plays or something sounds, held
// for a quarter second after the last sound, then closing slowly. The master chains scale
// their hiss and crackle by it, so noise stops shortly after the music does.
namespace dusker
{
struct OutputGate
{
    // The gate's level at the start and at the end of one block.
    struct Levels
    {
        float start = 1.0f;
        float end = 1.0f;
    };

    // Forgets the level; the next block jumps to its target.
    void prepare (double rate) noexcept;
    // Once per block of n samples.
    Levels advance (bool signalPresent, bool muted, int n) noexcept;

    double sampleRate = 44100.0;
    float level = -1.0f; // -1: not yet set
    int holdSamples = 0;
};
} // namespace dusker
