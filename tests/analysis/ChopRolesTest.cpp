// Chops cut from loops played from outside one-shots are offered as the drum that made them, on
// both paths: the detector's roles and the onset model's classes stand where the slice's sound
// bears them out.
#include "analysis/LoopChopper.h"
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"
#include "LoopFixtures.h"
#include "OutsideKitLoops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

using namespace dusker;
using namespace dusker::analysis;

TEST (ChopRoles, EachChopIsOfferedAsTheDrumThatMadeIt)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    const auto model = test::committedModel();
    const auto paths = test::readPaths (model);
    for (auto* path : paths)
    {
        SCOPED_TRACE (path != nullptr ? "model" : "detector");
        int slices = 0, agreeing = 0;
        for (const auto& spec : test::kitLoopTable())
        {
            const auto loop = test::renderKitLoop (spec);
            const auto chops = chopLoop (loop.audio, 44100.0, readLoop (loop.audio, 44100.0, "KIT", {}, path), {});
            for (const auto& group : chops.groups)
                for (const auto& c : group.chops)
                {
                    // A slice where two drums strike together is either's.
                    std::vector<int> made;
                    const auto add = [&] (const std::vector<double>& times, Role role) {
                        if (std::any_of (times.begin(), times.end(), [&] (double t) { return std::abs (t - c.timeSec) <= 0.015; }))
                            made.push_back ((int) role);
                    };
                    add (loop.kicks, Role::kick);
                    add (loop.snares, Role::snare);
                    add (loop.hats, Role::closedHat);
                    ++slices;
                    agreeing += std::find (made.begin(), made.end(), group.kind) != made.end() ? 1 : 0;
                }
        }
        std::cout << (path != nullptr ? "model" : "detector") << ": " << agreeing << " of " << slices
                  << " slices offered as the drum that made them\n";
        EXPECT_GT (slices, 100);
        EXPECT_GE (agreeing * 10, slices * 9);
    }
}
