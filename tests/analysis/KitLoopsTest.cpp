// A table of loops played from outside one-shots with known downbeats and tempos: fast two-bar
// loops, slow one-bar loops, breaks, and cuts that open on an upbeat pickup. Both paths must put
// step 0 on the downbeat and read the tempo the loop was played at.
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"
#include "LoopFixtures.h"
#include "OutsideKitLoops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using namespace dusker;
using namespace dusker::analysis;

TEST (KitLoops, BothPathsPutStepZeroOnTheDownbeatAtTheTempoPlayed)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    const auto model = test::committedModel();
    const auto paths = test::readPaths (model);
    for (const auto& spec : test::kitLoopTable())
    {
        const auto loop = test::renderKitLoop (spec);
        const double bar = 240.0 / spec.bpm;
        for (auto* path : paths)
        {
            const auto r = readLoop (loop.audio, 44100.0, "KIT", {}, path);
            const double origin = r.leadInSeconds + r.gridOffset;
            const double bars = (origin - loop.downbeat) / bar;
            const double missMs = std::abs (bars - std::round (bars)) * bar * 1000.0;
            std::cout << spec.kick << " " << spec.bpm << " BPM pickup " << spec.pickupSteps << (path != nullptr ? " model" : " detector")
                      << ": " << r.bpm << " BPM (alt " << r.alternateBpm << "), " << r.bars << " bars, status " << (int) r.status
                      << ", origin off by " << (bars - std::round (bars)) * 16.0 << " steps\n";
            SCOPED_TRACE (std::string (spec.kick) + " at " + std::to_string (spec.bpm) + (path != nullptr ? " · model" : " · detector"));
            ASSERT_NE (r.status, failed) << r.message;
            EXPECT_NEAR (r.bpm, spec.bpm, 0.01 * spec.bpm);
            EXPECT_LE (missMs, 15.0);
            EXPECT_EQ (r.bars, spec.bars);
        }
    }
}

// Kicks on every beat and no snare give no backbeat to tell 75 from 150 BPM in a cut loop that
// holds whole bars at both: the read names the other tempo and is not called good.
TEST (KitLoops, AnOctaveInDoubtIsNotGood)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    const test::KitLoopSpec spec { "bd_haus", "sn_dolf", "drum_cymbal_closed", "x...x...x...x...", "................",
                                   "x.x.x.x.x.x.x.x.", 150.0, 2, 0 };
    const auto model = test::committedModel();
    const auto loop = test::renderKitLoop (spec);
    for (auto* path : test::readPaths (model))
    {
        SCOPED_TRACE (path != nullptr ? "model" : "detector");
        const auto r = readLoop (loop.audio, 44100.0, "KIT", {}, path);
        ASSERT_NE (r.status, failed) << r.message;
        std::cout << r.bpm << " BPM, alternate " << r.alternateBpm << ", status " << (int) r.status << "\n";
        EXPECT_EQ (r.status, check);
        const double other = r.bpm > 112.5 ? 75.0 : 150.0;
        EXPECT_NEAR (r.alternateBpm, other, 0.02 * other);
    }
}
