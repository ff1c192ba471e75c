#pragma once
// Helpers of the audio callback tests: a host play head the test moves block by block, a kit
// of generated one-shots (one pitch per lane, so lanes can be told apart), a loop loaded into a
// processor, and the same loop rendered offline by an engine of its own.
#include "processor/DuskerProcessor.h"
#include <functional>
#include <memory>
#include <vector>

namespace dusker::testsupport
{
struct ScriptedPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    void set (double bpm, double ppq, bool playing);
    PositionInfo info;
};

// A short decaying sine for a lane: lane i at 110 * (i + 1) Hz, mono.
juce::AudioBuffer<float> laneTone (int lane, double rate);

// A loop of `bars` with the lanes' roles and no feel, hand variation or choke, so the hits land
// exactly on their steps.
PatternModel plainLoop (const std::vector<Role>& roles, int bars);

// Writes each lane's sound as a WAV file into the folder, points the lane at it and commits
// the pattern, so the processor decodes the lanes' sounds as it does a user's.
using LaneSound = std::function<juce::AudioBuffer<float> (int lane)>;
void loadLoop (DuskerProcessor& p, PatternModel pattern, double rate, const juce::File& folder,
               const LaneSound& sound = {});

// One block of a host timeline: its length and the position the host reports for it.
struct HostBlock
{
    int samples = 0;
    juce::AudioPlayHead::PositionInfo position;
};

// Renders the processor's committed pattern and kit offline, block by block, with its own
// engine and clock following the given host positions; the stereo result.
juce::AudioBuffer<float> renderOffline (DuskerProcessor& p, const std::vector<HostBlock>& blocks, double rate,
                                        int blockSize);

// A playing host's blocks from a bar start on, covering at least `samples`.
std::vector<HostBlock> playingBlocks (double bpm, double rate, int blockSize, int samples, double fromPpq = 16.0);

// The amplitude of one frequency over [from, from + n) of channel 0, Hann windowed.
double toneAmplitude (const juce::AudioBuffer<float>& a, int from, int n, double hz, double rate);

// Plays the blocks through the processor; the main bus, concatenated.
juce::AudioBuffer<float> playThrough (DuskerProcessor& p, ScriptedPlayHead& head,
                                      const std::vector<HostBlock>& blocks);
} // namespace dusker::testsupport
