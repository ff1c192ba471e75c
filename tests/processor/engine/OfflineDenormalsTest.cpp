// Offline renders run the engine and the master bus on threads of their own, where the
// floating-point mode is the thread's default: the render flushes denormals itself, as the
// audio callback does, so a render is as fast and gives the same samples as playback.
#include <gtest/gtest.h>
#include "EngineTestSupport.h"
#include "VoiceTestSupport.h"
#include "processor/engine/MasterBus.h"
#include <cfloat>

using namespace dusker;

namespace
{
bool anyDenormal (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (b.getSample (ch, i) != 0.0f && std::abs (b.getSample (ch, i)) < FLT_MIN)
                return true;
    return false;
}
} // namespace

TEST (OfflineDenormals, TheEngineAndTheMasterBusFlushDenormalsOnAnyThread)
{
    // A sound of denormal samples: without flush-to-zero the voice writes denormals out.
    test::EngineRig rig (1, 48000.0, 512);
    rig.engine->dryRender = true;
    rig.setSound (0, test::constantSound (2000, 3.0e-39f));
    rig.addHit (0, 0);
    rig.render (512);
    EXPECT_EQ (rig.capture.hits.size(), 1u);
    EXPECT_FALSE (anyDenormal (rig.out));

    MasterFx chain;
    LaneFx strip;
    chain.prepare (48000.0, 512, 2);
    strip.prepare (48000.0, 512, 2);
    MasterSettings settings;
    settings.masterGain = 0.9f;
    auto snapshot = std::make_unique<EngineSnapshot>();
    juce::AudioBuffer<float> bus (2, 512);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (bus.getWritePointer (ch), 5.0e-39f, 512);
    masterBus (bus, chain, strip, settings, *snapshot);
    EXPECT_FALSE (anyDenormal (bus));
}
