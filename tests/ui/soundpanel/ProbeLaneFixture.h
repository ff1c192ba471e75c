#pragma once
// One kick lane struck on the first step, at level 0 and with no channel effects, playing a given
// sound through the real processor under a scripted play head, beside the sound panel that
// edits it: what a panel test drags is then measured in what the audio callback plays.
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "TempDataRoot.h"
#include "ui/soundpanel/SoundPanel.h"
#include <cmath>

namespace dusker::testsupport
{
class ProbeLaneFixture : public ::testing::Test
{
public:
    static constexpr double rate = 48000.0, bpm = 120.0;
    static constexpr int blockSize = 480, soundLength = 24000;

protected:

    void loadProbeLane (const juce::AudioBuffer<float>& sound)
    {
        p.setRateAndBufferSizeDetails (rate, blockSize);
        p.prepareToPlay (rate, blockSize);
        p.setPlayHead (&head);
        auto pattern = plainLoop ({ Role::kick }, 1);
        pattern.lanes[0].steps[0] = { Hit {} };
        pattern.lanes[0].level = 0.0f;
        pattern.lanes[0].modules.insertedMask = 0;
        loadLoop (p, pattern, rate, root.root().getChildFile ("sounds"), [sound] (int) { return sound; });
    }
    void TearDown() override { p.setPlayHead (nullptr); }

    // The first sample the lane sounds in a played bar (-1 for none).
    static int firstHeard (const juce::AudioBuffer<float>& a)
    {
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (std::abs (a.getSample (0, i)) > 1.0e-5f)
                return i;
        return -1;
    }

    juce::AudioBuffer<float> playBar() { return playThrough (p, head, playingBlocks (bpm, rate, blockSize, 16 * 6000)); }

    juce::ScopedJuceInitialiser_GUI gui;
    test::TempDataRoot root;
    DuskerProcessor p;
    ScriptedPlayHead head;
    SoundPanel panel;
};
} // namespace dusker::testsupport
