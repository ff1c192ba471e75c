#pragma once
// The loop the hosting test plays: written into a state block by the loop-state maker (which
// links the plug-in's code) and checked against what the hosted plug-in sends out. Lane i plays
// a 120 ms sine of 110 * (i + 1) Hz that starts at phase zero.
namespace dusker::hostloop
{
constexpr double rate = 48000.0;
constexpr double bpm = 100.0;
constexpr int samplesPerStep = 7200; // 15 / 100 s at 48 kHz
constexpr int laneCount = 3;         // kick, snare, closed hat
constexpr int loopSteps = 16;        // one bar
constexpr int loopLength = loopSteps * samplesPerStep;

struct ScriptHit
{
    int lane;
    int step;
};

// Two steps or more apart, so each hit has died away before the next one starts.
constexpr ScriptHit hits[] = { { 0, 0 }, { 2, 2 }, { 1, 4 }, { 0, 6 }, { 2, 9 }, { 1, 12 }, { 2, 14 } };
} // namespace dusker::hostloop
