// The band's record and the mixer's meters on a tick that finds nothing changed: the meters
// take no full step and the record is not looked for in the window, and a change still
// reaches them on the next tick.
#include "EditorRig.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (BandMixerTickIdle, MetersAtRestTakeAFullStepOnlyWhenALevelOrADuckLightComesIn)
{
    struct Case
    {
        const char* name;
        std::function<void (DuskerEditor&, DuskerProcessor&)> change;
    };
    const std::vector<Case> cases {
        { "a lane's level on the mixer page",
          [] (DuskerEditor& ed, DuskerProcessor& p)
          {
              fieldsOf (p).meters.laneMeters[0].store (0.5f);
              ed.setPage (editor::Page::mixer);
          } },
        { "the master's level on the mixer page",
          [] (DuskerEditor& ed, DuskerProcessor& p)
          {
              fieldsOf (p).meters.masterPeak.store (0.25f);
              ed.setPage (editor::Page::mixer);
          } },
        { "a duck light",
          [] (DuskerEditor& ed, DuskerProcessor&)
          {
              const float lit[] = { 1.0f };
              ed.mixerSection().mixerPanel().setDuckActivity (lit, 1);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& mixer = rig.ed().mixerSection().mixerPanel();
        rig.settle();
        const auto steps = mixer.meterSteps;
        rig.settle();
        EXPECT_EQ (mixer.meterSteps, steps) << "nothing moved: the meters only count the time";

        c.change (rig.ed(), rig.p());
        rig.tick();
        rig.tick();
        EXPECT_GT (mixer.meterSteps, steps);
        if (rig.ed().pageNow() == editor::Page::mixer)
        {
            EXPECT_NEAR (mixer.peakDb (0), MixerPanel::toDb (fieldsOf (rig.p()).meters.laneMeters[0].load()), 1.0e-3f);
            EXPECT_NEAR (mixer.masterPeakDb(), MixerPanel::toDb (fieldsOf (rig.p()).meters.masterPeak.load()), 1.0e-3f);
        }

        // Back on the pattern page the meters come to rest again once the lights have eased.
        fieldsOf (rig.p()).meters.laneMeters[0].store (0.0f);
        fieldsOf (rig.p()).meters.masterPeak.store (0.0f);
        rig.ed().setPage (editor::Page::pattern);
        rig.settle();
        rig.settle();
        const auto rested = mixer.meterSteps;
        rig.settle();
        EXPECT_EQ (mixer.meterSteps, rested);
    }
}

TEST (BandMixerTickIdle, APeakHeldWhileTheMetersRestedFallsAtOnceWhenItsLevelGoes)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    auto& mixer = ed.mixerSection().mixerPanel();
    const float held = MixerPanel::toDb (0.5f);

    ed.setPage (editor::Page::mixer);
    fieldsOf (p).meters.laneMeters[0].store (0.5f);
    rig.tick();
    EXPECT_NEAR (mixer.peakDb (0), held, 1.0e-3f);

    // Two seconds away from the mixer: the level stays where it was and the peak holds on it.
    ed.setPage (editor::Page::pattern);
    const auto steps = mixer.meterSteps;
    for (int i = 0; i < 125; ++i)
        rig.tick();
    EXPECT_LE (mixer.meterSteps, steps + 1) << "at rest the hold only counts its age";
    EXPECT_NEAR (mixer.peakDb (0), held, 1.0e-3f);

    // The level goes: the peak has been held for over a second, so it falls on the first step.
    fieldsOf (p).meters.laneMeters[0].store (0.0f);
    ed.setPage (editor::Page::mixer);
    rig.tick();
    EXPECT_NEAR (mixer.peakDb (0), held, 1.0e-3f);
    rig.tick();
    EXPECT_NEAR (mixer.peakDb (0), held - 16.0f * 24.0f / 1000.0f, 1.0e-3f);
}

TEST (BandMixerTickIdle, TheRecordIsLookedForInTheWindowOnlyWhenItTurns)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    rig.settle();
    const auto checks = ed.tickState().vinylViewChecks;
    rig.settle();
    EXPECT_EQ (ed.tickState().vinylViewChecks, checks) << "stopped: the record stays where it is";

    fieldsOf (p).clock.displayPosition.store (5.5f);
    rig.tick();
    EXPECT_EQ (ed.tickState().vinylViewChecks, checks + 1);
    EXPECT_FLOAT_EQ (ed.patternSection().vinylDisc().getPosition(), 5.5f);
    rig.tick();
    EXPECT_EQ (ed.tickState().vinylViewChecks, checks + 1);
}
