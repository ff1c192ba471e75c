// A strip's effect chain in the real editor and processor: a module dragged to another place is
// heard in its new order (saturation after a coarse bit crush sounds unlike saturation before it) and
// is one "MIX" step; a drag across a module changes its amount and the sound in one step; the
// remove key takes it out in one step with its caption.
#include "LoopEnergy.h"
#include "MixerTab.h"
#include "core/LaneRack.h"
#include "core/ModuleSlots.h"
#include "mix/RackEdits.h"
#include "processor/UndoHistory.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using test::loopEnergy;
using test::loopSamples;

namespace
{
struct ChainHeardRig
{
    ChainHeardRig()
    {
        test::openMixerOnTheFirstLane (rig, 0x5eed0001ull);
        // The first lane alone, through saturation and then a coarse bit crush.
        auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
        insertModule (lane, module::saturation, true);
        insertModule (lane, module::age, true);
        moveModule (lane.modules, module::saturation, 0);
        moveModule (lane.modules, module::age, 1);
        lane.saturate = 0.9f;
        lane.modules.ageBits = 1.0f;
        lane.modules.ageAmount = 1.0f;
        lane.modules.ageDust = lane.modules.ageWear = 0.0f; // no noise: the same order plays the same
        rig.ed().refreshAfterEdit ({}, false);
    }
    MixerPanel& mixer() { return rig.ed().mixerSection().mixerPanel(); }
    Lane& lane() { return fieldsOf (rig.p()).pattern.lanes[0]; }
    int seat (int i) { return moduleSlots (lane().modules)[(size_t) i]; }
    juce::Rectangle<int> slot (int i) { return mixer().stripLayouts()[0].slots[(size_t) i]; }
    void gesture (juce::Point<int> from, std::initializer_list<juce::Point<int>> through) { test::mixerGesture (mixer(), from, through); }
    double heard() { return loopEnergy (rig, loopSamples (rig.p())); }
    // The loop's main output, left channel, from its first step.
    std::vector<float> played()
    {
        auto& p = rig.p();
        test::restartFromTheTop (rig);
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), 480);
        for (int done = 0; done < loopSamples (p); done += 480)
        {
            buffer.clear();
            juce::MidiBuffer midi;
            p.processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 480);
        }
        return out;
    }
    // The energy of the difference of two takes against the energy of the first.
    static double apart (const std::vector<float>& a, const std::vector<float>& b)
    {
        double d = 0.0, e = 0.0;
        for (size_t i = 0; i < juce::jmin (a.size(), b.size()); ++i)
        {
            d += (double) (a[i] - b[i]) * (a[i] - b[i]);
            e += (double) a[i] * a[i];
        }
        return e > 0.0 ? d / e : 0.0;
    }
    juce::String newestLabel() const { return fieldsOf (*rig.processor).undoHistory.newest()->label; }
    test::EditorRig rig;
};
} // namespace

TEST (MixerChainHeard, AReorderIsHeardInTheNewOrderAndIsOneStep)
{
    ChainHeardRig r;
    ASSERT_EQ (r.seat (0), module::saturation);
    ASSERT_EQ (r.seat (1), module::age);
    const auto satFirst = r.played();
    ASSERT_GT (r.heard(), 0.0);
    const auto revision = fieldsOf (r.rig.p()).undoHistory.revision;

    const auto age = r.slot (1).getCentre();
    r.gesture (age, { age + juce::Point<int> (0, -8), r.slot (0).getCentre() });
    EXPECT_EQ (r.seat (0), module::age);
    EXPECT_EQ (r.seat (1), module::saturation);
    EXPECT_EQ (r.rig.ed().chromeSection().caption().getText(), juce::String::fromUTF8 ("AGE \xe2\x80\x94 MOVED TO 1 IN THE CHAIN"));
    EXPECT_EQ (r.newestLabel(), "MIX");
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.revision, revision + 1) << "one step";
    const double moved = ChainHeardRig::apart (satFirst, r.played());
    EXPECT_GT (moved, 0.01) << "the crush before the drive sounds otherwise";

    ASSERT_TRUE (r.rig.ed().undo());
    EXPECT_EQ (r.seat (0), module::saturation);
    // Smoothed values start from where the last play left them, so the undone order comes back
    // close, not to the bit.
    const double undone = ChainHeardRig::apart (satFirst, r.played());
    EXPECT_LT (undone, moved * 0.05) << "the undone order sounds as before: " << undone << " against " << moved;
}

TEST (MixerChainHeard, AnAmountDragAndTheRemoveKeyAreHeardStepByStep)
{
    ChainHeardRig r;
    r.lane().saturate = 0.1f;
    r.lane().modules.ageOn = false;
    r.rig.ed().refreshAfterEdit ({}, false);
    const double light = r.heard();
    auto revision = fieldsOf (r.rig.p()).undoHistory.revision;

    const auto sat = r.slot (0).getCentre();
    r.gesture (sat, { sat + juce::Point<int> (10, 0), sat + juce::Point<int> (60, 1), sat + juce::Point<int> (126, 1) });
    EXPECT_NEAR (r.lane().saturate, 1.0f, 1.0e-5f);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.revision, revision + 1) << "the whole drag is one step";
    EXPECT_FALSE (r.rig.p().editGesture());
    const double driven = r.heard();
    EXPECT_GT (std::abs (driven - light), light * 0.02) << light << " then " << driven;

    revision = fieldsOf (r.rig.p()).undoHistory.revision;
    const auto cross = juce::Point<int> (r.slot (0).getRight() - 9, r.slot (0).getCentreY());
    r.gesture (cross, {});
    EXPECT_EQ (r.lane().modules.insertedMask & (1 << module::saturation), 0);
    EXPECT_EQ (r.rig.ed().chromeSection().caption().getText(),
               juce::String::fromUTF8 ("SATURATION \xe2\x80\x94 OUT OF ") + r.mixer().channelName (0));
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.revision, revision + 1);
    EXPECT_GT (std::abs (r.heard() - driven), driven * 0.02) << "the drive is gone";
}
