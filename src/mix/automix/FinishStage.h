#pragma once
// The master treatment of the automatic mix: the master gain and, with a limiter in the
// master chain, its drive and ceiling, as loud as the loudness target allows without the true
// peak passing -1 dBTP and without the limiter visibly squashing the drums. Candidates are
// full renders of the master section over the mixed lanes, judged by their measures.
#include "mix/automix/AutoMixResult.h"
#include "mix/automix/Session.h"
#include <functional>

namespace dusker::automix
{
// The true peak this meter holds a mix under. Outside meters read the same file up to about
// 0.2 dB higher (their oversampling filters differ), and the -1 dBTP promise is kept on theirs.
constexpr double truePeakLimit = -1.2;

struct Verdict
{
    bool ok = false, tooLoud = false, truePeakOver = false, strained = false;
    float p95Excess = 0.0f, maxExcess = 0.0f;
    float ceiling = 1.0f;
    float preLimiterPeak = -200.0f;
    float driveDb = 0.0f;
    Loudness loudness;
};

struct Finish
{
    float gain = 0.0f;
    float amount = 0.0f;
    float ceiling = 1.0f;
    MasterReport report;
};

// target: the loudness cap wanted; the session's own target applies when it is lower.
Finish solveFinish (const Session& session, const juce::AudioBuffer<float>& mix, const MasterSettings& master,
                    const SoundModules& masterModules, const LaneDress& masterDress,
                    const std::function<bool()>& cancel, const std::function<void (float)>& progress,
                    float progressFrom, float progressTo, const Finish* previous, float target);

// The master limiter sits in the rack and is on with a mix above 0.
bool limiterActive (const MasterSettings& master, const SoundModules& masterModules) noexcept;
} // namespace dusker::automix
