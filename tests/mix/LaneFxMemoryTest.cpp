// What an effects unit keeps on the heap as it is made: every lane's strip and its child hold
// one, and a lane never runs its reverb (the lanes send to the pads' shared one), so making a
// unit sizes no reverb lines; the master's unit has its reverb once prepared.
#include "mix/LaneFx.h"
#include <gtest/gtest.h>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace dusker;

TEST (LaneFxMemory, AnEffectsUnitSizesNoReverbLinesUntilPrepared)
{
#if ! defined(__GLIBC__)
    GTEST_SKIP() << "reads glibc's heap figures";
#else
    const auto inUse = [] { return (long long) mallinfo2().uordblks; };
    const auto start = inUse();
    const auto reverb = std::make_unique<juce::Reverb>();
    const auto reverbLines = inUse() - start;
    if (reverbLines <= 0)
        GTEST_SKIP() << "this build's allocator keeps no glibc figures";

    const auto before = inUse();
    auto units = std::make_unique<std::array<MasterFx, 4>>();
    const auto perUnit = (inUse() - before) / 4;
    EXPECT_LT (perUnit, reverbLines / 2) << "a unit holds " << perUnit << " bytes; a reverb's lines are " << reverbLines;

    auto& master = (*units)[0];
    master.prepare (48000.0, 512, 2);
    MasterSettings settings;
    settings.reverbOn = true;
    settings.reverbMix = 1.0f;
    juce::AudioBuffer<float> block (2, 512);
    float tail = 0.0f;
    for (int i = 0; i < 8; ++i)
    {
        block.clear();
        if (i == 0)
            block.setSample (0, 0, 1.0f);
        master.processEffect (block, settings, mastereffect::reverb);
        if (i > 0)
            tail = std::max (tail, block.getMagnitude (0, 512));
    }
    EXPECT_GT (tail, 0.0f) << "the master's reverb rings after the hit";
#endif
}
