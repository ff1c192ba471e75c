#pragma once
// The outcome of an automatic mix: its caption, a report per lane and for the master, the mix
// as it came in and the five steps that built it, their waveform overviews, the shared
// session and the saved form of all of it ("autoMixAnalysis" in the host project).
#include "mix/automix/Loudness.h"
#include "mix/automix/Mix.h"
#include "mix/automix/Session.h"
#include <juce_core/juce_core.h>
#include <array>
#include <memory>

namespace dusker::automix
{
struct LaneReport
{
    bool heard = false, kept = false, moved = false, clapOnSnare = false, offTarget = false, musical = false,
         cleaned = false;
    float cutHz = 0.0f;
    float panBefore = 0.0f, panAfter = 0.0f;
    std::int32_t soundMarks = 0;
    float levelBefore = 0.0f, levelAfter = 0.0f;
    float hitLoudnessBefore = -200.0f, hitLoudnessAfter = -200.0f;
    float loudHitsBefore = -200.0f, loudHitsAfter = -200.0f;
    float levelOffset = 0.0f;
    float hitRate = 0.0f;
};

struct MasterReport
{
    bool applied = false;
    float gainBefore = 0.0f, gainAfter = 0.0f;
    float ceilingBefore = 1.0f, ceilingAfter = 1.0f;
    float amountBefore = 0.0f, amountAfter = 0.0f;
    Loudness before, after;
    float target = -11.0f, p95Excess = 0.0f, maxExcess = 0.0f;
    bool reached = false, heldByTruePeak = false, heldByStrain = false, heldByRange = false;
    float lift = 0.0f;
};

// Per-lane peak columns of a loop: lane i, column c at (i·240 + c)·2 (left) and +1 (right).
struct Waves
{
    static constexpr int columns = 240;
    std::int32_t lanes = 0;
    std::vector<float> peaks;
    float pushDb = 0.0f;
    float ceiling = 0.0f; // linear
};

struct Result
{
    bool ok = false;
    juce::String text;
    std::array<LaneReport, maxLanes> lanes;
    MasterReport master;
    float balanceError = 0.0f;
    std::int32_t passes = 1;
    double seconds = 0.0;
    std::uint8_t styleCharacter = 5, character = 5;
    float amount = 0.7f;
    Mix before;
    std::array<Mix, 5> steps;
    std::array<Waves, 6> waves;
    std::shared_ptr<const Session> session;
    juce::MemoryBlock analysis; // compressed, saved as "autoMixAnalysis"
};

// The saved form: a zlib stream of the versioned archive of the result and its session;
// empty when the result is not ok or has no session.
juce::MemoryBlock encodeResult (const Result& result);

// None for anything but a complete saved form: corrupt, truncated, oversized, newer, with a
// value out of range or with bytes left over.
std::shared_ptr<const Result> restoreResult (const juce::MemoryBlock& analysis);
} // namespace dusker::automix
