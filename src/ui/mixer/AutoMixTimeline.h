#pragma once
// The staged show of an automatic mix as time on a line: listening (1) until the loop was
// heard, measuring (2) until the result is in, then spreading (6), balancing (7), finishing
// (8) and the result (9) at fixed times. Plain state, stepped by the editor's tick.
namespace dusker
{
struct AutoMixTimeline
{
    static constexpr float skipTime = 3.3f;

    int stage = 0;            // 0 no run
    float time = 0.0f;        // seconds on the line
    bool running = false;     // the line moves
    bool heard = false;
    bool skipRequested = false;
    bool restored = false;    // shown at its end without playing (a loop change)
    float heardFraction = 0.0f;
    int passes = 2;

    void reset();
    // Starts the line once the result is in and the loop was heard (or skip asked).
    void resultIn();
    void skip (bool hasResult);
    // Moves the line by ms (while it runs); whether the stage changed.
    bool advance (int ms);
    // The stage the line gives now.
    int stageNow() const noexcept;
};
} // namespace dusker
