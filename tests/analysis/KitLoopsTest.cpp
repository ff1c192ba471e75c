// A table of loops played from outside one-shots with known downbeats and tempos: fast two-bar
// loops, slow one-bar loops, breaks, and cuts that open on an upbeat pickup. Both paths must put
// step 0 on the downbeat and read the tempo the loop was played at, also when it is played with
// rolls, flams or room; each hit is placed where its stroke starts.
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"
#include "LoopFixtures.h"
#include "OutsideKitLoops.h"
#include "core/RoleTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
// Loops of the table played harder: rolls, flams and room each weaken or shift the backbeat that
// tells a fast two-bar loop from one bar at half its tempo, or a slow bar from two at double it.
struct FinishedLoop
{
    size_t row;
    test::LoopFinish finish;
};

std::vector<FinishedLoop> finishedLoops()
{
    const auto find = [] (const char* kick, double bpm) {
        const auto& table = test::kitLoopTable();
        for (size_t i = 0; i < table.size(); ++i)
            if (juce::String (table[i].kick) == kick && table[i].bpm == bpm)
                return i;
        return table.size();
    };
    const auto lmms = find ("lmms:kick01", 152.0), fast = find ("drum_bass_hard", 169.2), zum = find ("bd_zum", 174.0),
               slow = find ("drum_bass_hard", 78.0);
    test::LoopFinish rolls, flams, room, all;
    rolls.rolls = true;
    flams.flams = true;
    room.room = 0.5f;
    all.rolls = all.flams = true;
    all.room = 0.5f;
    all.compression = 4.0f;
    all.noiseDb = -50.0f;
    for (auto* f : { &rolls, &flams, &room, &all })
        f->seed = 3;
    return { { lmms, rolls }, { lmms, flams }, { lmms, room }, { lmms, all }, { fast, flams },
             { fast, all }, { zum, all }, { slow, rolls }, { slow, all } };
}
} // namespace

TEST (KitLoops, BothPathsPutStepZeroOnTheDownbeatAtTheTempoPlayed)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    const auto model = test::committedModel();
    const auto paths = test::readPaths (model);
    std::vector<FinishedLoop> rows;
    for (size_t i = 0; i < test::kitLoopTable().size(); ++i)
        rows.push_back ({ i, {} });
    for (const auto& row : finishedLoops())
        rows.push_back (row);
    for (const auto& row : rows)
    {
        ASSERT_LT (row.row, test::kitLoopTable().size());
        const auto& spec = test::kitLoopTable()[row.row];
        const auto& f = row.finish;
        const auto loop = test::renderKitLoop (spec, f);
        const double bar = 240.0 / spec.bpm;
        const std::string played = std::string (spec.kick) + " at " + std::to_string (spec.bpm) + (f.rolls ? " rolled" : "")
                                   + (f.flams ? " flammed" : "") + (f.room > 0.0f ? " in a room" : "");
        for (auto* path : paths)
        {
            const auto r = readLoop (loop.audio, 44100.0, "KIT", {}, path);
            const double origin = r.leadInSeconds + r.gridOffset;
            const double bars = (origin - loop.downbeat) / bar;
            const double missMs = std::abs (bars - std::round (bars)) * bar * 1000.0;
            std::cout << played << " pickup " << spec.pickupSteps << (path != nullptr ? " model" : " detector")
                      << ": " << r.bpm << " BPM (alt " << r.alternateBpm << "), " << r.bars << " bars, status " << (int) r.status
                      << ", origin off by " << (bars - std::round (bars)) * 16.0 << " steps\n";
            SCOPED_TRACE (played + (path != nullptr ? " · model" : " · detector"));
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

// Every placed hit sounds where its stroke starts: a kick's low band rises after its click, and a
// hit a little before its step is not pushed onto the step (the model's path places the same times).
TEST (KitLoops, PlacedHitsSoundAtTheirOnsets)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    std::map<Role, std::vector<double>> lateness; // placed time less the nearest stroke's, seconds
    for (const auto& spec : test::kitLoopTable())
    {
        const auto loop = test::renderKitLoop (spec);
        const auto r = readLoop (loop.audio, 44100.0, "KIT", {}, nullptr);
        for (const auto& [role, truth] : { std::pair<Role, const std::vector<double>*> { Role::kick, &loop.kicks },
                                           { Role::snare, &loop.snares }, { Role::closedHat, &loop.hats } })
            for (size_t b = 0; b < r.grooves.size(); ++b)
                for (int s = 0; s < 16; ++s)
                    for (const auto& h : r.grooves[b].patterns[(size_t) role][(size_t) s])
                    {
                        const double t = r.hitSeconds ((int) b, s, h.t);
                        double nearest = 1.0;
                        for (auto stroke : *truth)
                            if (std::abs (t - stroke) < std::abs (nearest))
                                nearest = t - stroke;
                        if (std::abs (nearest) <= 0.03)
                            lateness[role].push_back (nearest);
                    }
    }
    for (auto& [role, late] : lateness)
    {
        SCOPED_TRACE (roleId (role));
        ASSERT_GT (late.size(), 50u);
        std::sort (late.begin(), late.end());
        const auto within = std::count_if (late.begin(), late.end(), [] (double d) { return std::abs (d) <= 0.005; });
        std::cout << roleId (role) << ": median " << 1000.0 * late[late.size() / 2] << " ms late, " << within << " of "
                  << late.size() << " within 5 ms\n";
        EXPECT_LE (std::abs (late[late.size() / 2]), 0.002);
        EXPECT_GE ((double) within, 0.8 * (double) late.size());
    }
}
