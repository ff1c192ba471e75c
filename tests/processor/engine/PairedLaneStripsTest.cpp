// The engine runs neighbouring lanes' strips two at a time: what a lane puts out must not
// depend on which lane, if any, its strip ran beside.
#include "EngineTestSupport.h"
#include "VoiceTestSupport.h"
#include "core/ModuleSlots.h"
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
constexpr int block = 512;
constexpr int blocks = 24;

struct LaneRack
{
    std::vector<int> seats;
    float saturate, dust;
    float cutLo, bell;
};

// Takes every module off the lane before seating the rack, so nothing the rig set up stays on.
// Each seated id then gets its mask bit, its on flag and the next slot: a rack of one module fills
// one bit and slots[0], and the later slots keep what they held. The order of the seats is the
// order of the slots.
void seat (EngineLane& lane, const LaneRack& rack)
{
    auto& m = lane.modules;
    m.insertedMask = 0;
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (m, id) = false;
    int at = 0;
    for (int id : rack.seats)
    {
        m.insertedMask |= 1 << id;
        moduleOnFlag (m, id) = true;
        m.slots[(size_t) at++] = (std::uint8_t) id;
    }
    m.boomAmount = 0.6f;
    lane.saturate = rack.saturate;
    lane.dust = rack.dust;
    lane.eq.cutLo = rack.cutLo;
    lane.eq.peakG = { rack.bell, 0.0f };
}

// Every lane's own output over the render, the racks seated on the first lanes in order.
std::vector<juce::AudioBuffer<float>> laneRenders (const std::vector<LaneRack>& racks)
{
    const int count = (int) racks.size();
    test::EngineRig rig (count, 48000.0, block);
    rig.engine->capture = nullptr;
    std::array<juce::AudioBuffer<float>, Engine::lanes> views;
    std::array<juce::AudioBuffer<float>*, Engine::lanes> outputs {};
    std::vector<juce::AudioBuffer<float>> renders ((size_t) count, juce::AudioBuffer<float> (2, blocks * block));
    for (int w = 0; w < count; ++w)
    {
        // Lane w sounds at w + 1 times the pitch of lane 0, so a mix-up between two neighbouring
        // lanes would show in the samples.
        rig.setSound (w, test::makeSound (9000, 48000.0, [w] (int i) {
            return std::sin (0.013f * (float) (w + 1) * (float) i) * std::exp (-0.0004f * (float) i);
        }));
        // Lane 0 hits on steps 0, 3 and so on up to 15, lane 1 on 1, 4 and so on up to 13. Two
        // neighbours therefore have no step in common.
        for (int step = w % 3; step < 16; step += 3)
            rig.addHit (w, step, 0.5f + 0.03f * (float) step);
        seat (rig.snapshot->lanes[(size_t) w], racks[(size_t) w]);
        views[(size_t) w].setSize (2, block);
        outputs[(size_t) w] = &views[(size_t) w];
    }
    for (int b = 0; b < blocks; ++b)
    {
        auto in = rig.inputs (block);
        in.laneOutputs = outputs.data();
        rig.render (in, block);
        // The same views serve every block, so each block is copied out before the next render,
        // block b to the stretch that starts at b * 512.
        for (int w = 0; w < count; ++w)
            for (int ch = 0; ch < 2; ++ch)
                renders[(size_t) w].copyFrom (ch, b * block, views[(size_t) w], ch, 0, block);
    }
    return renders;
}
} // namespace

TEST (PairedLaneStrips, ALaneSoundsTheSameWhateverLaneItsStripRunsBeside)
{
    const std::vector<int> full { module::saturation, module::eq, module::boom, module::chorus };
    const LaneRack busy { full, 0.5f, 0.3f, 0.2f, 4.0f }, narrow { full, 0.6f, 0.4f, 0.0f, 5.0f },
        plain { { module::chorus }, 0.0f, 0.0f, 0.0f, 0.0f };
    struct Case
    {
        const char* name;
        std::vector<LaneRack> alone, beside;  // the first lanes of `beside` are `alone`
    };
    const Case cases[] = {
        { "an odd lane alone, then beside a lane of its shape", { busy, busy, busy }, { busy, busy, busy, busy } },
        { "lanes of other shapes", { busy, narrow, busy }, { busy, narrow, busy, narrow } },
        { "beside a lane with no chain", { busy }, { busy, plain } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto alone = laneRenders (c.alone), beside = laneRenders (c.beside);
        // Only the lanes present in both renders are compared. In the first case these are lanes 0
        // to 2, and what changed for lane 2 is that lane 3 now follows it.
        for (size_t w = 0; w < alone.size(); ++w)
        {
            SCOPED_TRACE (w);
            EXPECT_TRUE (test::sameBits (alone[w], beside[w]));
            // Two silent renders would match bit for bit too, so each lane must also have put
            // something out.
            EXPECT_GT (alone[w].getMagnitude (0, alone[w].getNumSamples()), 0.01f);
        }
    }
}
