// Moving or removing one module of a strip's chain in the real editor changes that module only:
// every other module keeps its seat, its switch and its settings, on a lane that still plays the
// rack it was made with (never recorded) as on one whose modules were set; and where nothing
// audible changed, the lane plays exactly as before.
#include "LoopEnergy.h"
#include "MixerTab.h"
#include "core/InsertedModules.h"
#include "core/LaneRack.h"
#include "core/ModuleSlots.h"
#include "mix/RackEdits.h"
#include "ui/shared/EffectCatalogue.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct KeepRig
{
    KeepRig()
    {
        test::openMixerOnTheFirstLane (rig, 0x5eed0002ull);
        fieldsOf (rig.p()).pattern.lanes[0].humanizeOverride = 0.0f; // every pass of the loop plays the same
    }
    MixerPanel& mixer() { return rig.ed().mixerSection().mixerPanel(); }
    Lane& lane() { return fieldsOf (rig.p()).pattern.lanes[0]; }
    juce::Rectangle<int> slot (int i) { return mixer().stripLayouts()[0].slots[(size_t) i]; }
    // The module the strip shows in a slot, -1 for an empty one.
    int shown (int i)
    {
        const int id = moduleSlots (lane().modules)[(size_t) i];
        return module::isValidId (id) && countsAsInserted (lane().modules, id) ? id : -1;
    }
    void gesture (juce::Point<int> from, std::initializer_list<juce::Point<int>> through) { test::mixerGesture (mixer(), from, through); }
    void drag (int from, int to)
    {
        const auto a = slot (from).getCentre(), b = slot (to).getCentre();
        gesture (a, { a + juce::Point<int> (0, b.y > a.y ? 8 : -8), b });
    }
    void remove (int at)
    {
        const auto cross = juce::Point<int> (slot (at).getRight() - 9, slot (at).getCentreY());
        gesture (cross, {});
    }
    // The first fifth of a second of the loop, the first hit and its tail, as energy per side.
    test::Energy played() { return test::loopEnergies (rig, 9600); }
    test::EditorRig rig;
};

// How far two plays lie apart, as the larger share by which a side's energy differs. A restart
// from the top does not start a hit on the very same sample, so samples are not compared.
double apart (const test::Energy& a, const test::Energy& b)
{
    return std::max (std::abs (a.left - b.left) / a.left, std::abs (a.right - b.right) / a.right);
}

// What belongs to one module: its switch, its knobs and, for the EQ, the lane's EQ.
std::vector<float> settingsOf (const Lane& lane, int id)
{
    std::vector<float> v { moduleOnFlag (lane.modules, id) ? 1.0f : 0.0f };
    const auto& spec = effectSpec (id);
    for (const auto& p : spec.params)
        if (p.moduleField != nullptr)
            v.push_back (lane.modules.*(p.moduleField));
        else if (p.laneField != nullptr)
            v.push_back (lane.*(p.laneField));
    if (id == module::eq)
        for (float f : { lane.eq.cutLo, lane.eq.cutHi, (float) lane.eq.cutLoSlope, (float) lane.eq.cutHiSlope, lane.eq.peakF[0],
                         lane.eq.peakF[1], lane.eq.peakG[0], lane.eq.peakG[1], lane.eq.peakQ[0], lane.eq.peakQ[1] })
            v.push_back (f);
    return v;
}

struct Dress
{
    const char* name;
    std::function<void (Lane&)> set;
    // Modules whose removal, or whose move while switched on, leaves the sound as it was.
    std::function<bool (const Lane&, int id)> silent;
};

const Dress dresses[] = {
    { "the rack a lane is made with",
      [] (Lane& l) {
          l.modules = SoundModules();
          l.eq = LaneEQ();
          l.saturate = l.dust = l.reverb = 0.0f;
      },
      [] (const Lane&, int) { return true; } },
    { "a rack of set modules",
      [] (Lane& l) {
          l.modules = emptyRack();
          for (int id : { module::age, module::saturation, module::eq, module::boom, module::glue, module::chorus, module::tone })
              insertModule (l, id, true);
          l.saturate = 0.6f;
          l.eq.cutLo = 0.2f;
          l.eq.peakG[0] = 5.0f;
          l.modules.boomAmount = 0.7f;
          l.modules.boomOn = false;
          l.modules.ageAmount = 0.5f;
          l.modules.ageDust = l.modules.ageWear = 0.0f;
          l.modules.glueAmount = 0.8f;
          l.modules.chorusMix = 0.6f;
          l.modules.chorusOn = false;
          l.modules.toneLow = 0.8f;
      },
      [] (const Lane& l, int id) { return ! moduleOnFlag (l.modules, id); } },
};
} // namespace

TEST (MixerChainKeeps, AMoveOrARemovalChangesOnlyThatModule)
{
    for (const auto& dress : dresses)
    {
        SCOPED_TRACE (dress.name);
        KeepRig r;
        dress.set (r.lane());
        r.rig.ed().refreshAfterEdit ({}, false);
        const Lane start = r.lane();
        std::array<int, 7> seats {};
        for (int i = 0; i < 7; ++i)
        {
            seats[(size_t) i] = r.shown (i);
            ASSERT_GE (seats[(size_t) i], 0) << "slot " << i << " shows a module";
        }
        r.played(); // the first play after the dress settles its smoothing
        const auto startSound = r.played();
        ASSERT_GT (startSound.total(), 1.0) << "the lane plays";
        ASSERT_LT (apart (startSound, r.played()), 1.0e-3) << "the same rack plays the same";

        // Each module to each other slot, and out.
        for (int from = 0; from < 7; ++from)
            for (int to = -1; to < 7; ++to)
            {
                if (to == from)
                    continue;
                const int moved = seats[(size_t) from];
                SCOPED_TRACE (juce::String (effectSpec (moved).name) + (to < 0 ? " removed" : " to slot " + juce::String (to + 1)));
                const auto revision = fieldsOf (r.rig.p()).undoHistory.revision;
                if (to < 0)
                    r.remove (from);
                else
                    r.drag (from, to);
                ASSERT_EQ (fieldsOf (r.rig.p()).undoHistory.revision, revision + 1) << "one step";

                auto want = seats;
                if (to >= 0)
                    std::swap (want[(size_t) from], want[(size_t) to]);
                for (int i = 0; i < 7; ++i)
                    EXPECT_EQ (r.shown (i), to < 0 && i == from ? -1 : want[(size_t) i]) << "slot " << i;
                for (int id = 0; id < module::count; ++id)
                    if (id != moved)
                        EXPECT_EQ (settingsOf (r.lane(), id), settingsOf (start, id)) << effectSpec (id).name << " kept";
                if (to >= 0)
                    EXPECT_TRUE (moduleOnFlag (r.lane().modules, moved)) << "a moved module is switched on";
                else
                    EXPECT_EQ (insertedModules (r.lane()) & (1 << moved), 0);

                const bool sameSound = to < 0 ? dress.silent (start, moved) : moduleOnFlag (start.modules, moved) && dress.silent (start, moved) && dress.silent (start, want[(size_t) from]);
                if (sameSound)
                {
                    EXPECT_LT (apart (startSound, r.played()), 1.0e-3) << "nothing audible changed";
                }

                ASSERT_TRUE (r.rig.ed().undo());
                for (int i = 0; i < 7; ++i)
                    ASSERT_EQ (r.shown (i), seats[(size_t) i]) << "undone, slot " << i;
            }
    }
}
