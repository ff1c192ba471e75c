#pragma once
// The trials of the automatic mix: every lane was rendered dry once into the session's
// capture, and every later trial replays those dry lanes through their strips, the reverb bus
// and the master section, offline on the job's thread, in the capture's own block sizes so the
// ducking curves and the strip DSP line up sample for sample with the dry render.
#include "mix/automix/AutoMixResult.h"
#include "mix/automix/HitLoudness.h"
#include "mix/automix/Session.h"

namespace dusker::automix
{
using LaneStrips = std::array<LaneStrip, maxLanes>;

// The engine's strip of the lane with the gain from the lane's level change since capture.
LaneStrip laneStripFor (const Session& session, const LaneStrips& strips, const PatternModel& pattern, int lane);

// One lane through its strip into out (stereo, total length) and its send into sendOut.
void renderLaneStrip (const LaneCapture& capture, int lane, const LaneStrip& strip, juce::AudioBuffer<float>& out,
                      juce::AudioBuffer<float>* sendOut);
// The same, folded to the loop.
juce::AudioBuffer<float> renderLane (const Session& session, const LaneStrip& strip, int lane,
                                     juce::AudioBuffer<float>* sendOut);
// All playing lanes through their strips plus the reverb return, before the master section,
// at loop length. Solo never silences a lane here; mute does.
juce::AudioBuffer<float> renderMix (const Session& session, const PatternModel& pattern);
// A copy of the mix through the master section with the given values.
juce::AudioBuffer<float> renderFinishCandidate (const Session& session, const juce::AudioBuffer<float>& mix,
                                                const MasterSettings& master, const SoundModules& masterModules,
                                                const LaneDress& masterDress);

struct BalanceProbe
{
    const LaneStrips* strips = nullptr;
    int lane = 0;
    const Session* session = nullptr;
    float target = 0.0f;
};
// The lane's velocity-normalised hit loudness at a trial level change, minus its target.
float balanceProbe (const BalanceProbe& context, float trialDb);

HitLoudness measureLaneHits (const Session& session, const juce::AudioBuffer<float>& buffer, int lane);
// Refreshes the session's hit loudness of every heard lane as the pattern plays it.
void measureLanes (Session& session, const PatternModel& pattern);
Waves makeWaves (const Session& session, const PatternModel& pattern, float pushDb, float ceiling);
} // namespace dusker::automix
