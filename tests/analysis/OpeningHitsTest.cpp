// Loops whose opening hit is masked or missing: a kick on 1 and on the "and" of 1 with a crash,
// a snare or a ride struck on the first kick, fast four-bar cuts opening on kick, crash and hat,
// and a hat loop without a kick. Step 0 belongs on the opening hit, and a reading that is not
// sure of its tempo or moves its downbeat says so.
#include "analysis/LoopReading.h"
#include "LoopFixtures.h"
#include "OutsideKitLoops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
struct Kit
{
    const char *kick, *snare, *hat, *crash, *ride;
};

const Kit factoryKit { "factory:kick", "factory:snare", "factory:closedHat", "factory:crash", "factory:ride" };
const Kit sonicPiKit { "drum_heavy_kick", "drum_snare_hard", "drum_cymbal_closed", "drum_cymbal_hard", "drum_cymbal_soft" };
const Kit lmmsKit { "lmms:kick01", "lmms:snare01", "lmms:hihat_closed01", "lmms:crash01", "lmms:ride01" };

struct Read
{
    AnalysisResult result;
    double stepsOff = 0.0; // step 0 off the true downbeat, signed, within a bar
};

// The loop rendered and read on the detector's path, its reading printed under the name given.
Read readLoop (const test::KitLoopSpec& spec, const test::LoopFinish& finish, const std::string& name)
{
    const auto loop = test::renderKitLoop (spec, finish);
    Read read { analysis::readLoop (loop.audio, 44100.0, "KIT", {}, nullptr) };
    const auto& r = read.result;
    const double bars = (r.leadInSeconds + r.gridOffset - loop.downbeat) * spec.bpm / 240.0;
    read.stepsOff = (bars - std::round (bars)) * 16.0;
    std::cout << name << ": " << r.bpm << " BPM (alt " << r.alternateBpm << "), " << r.bars << " bars, status "
              << (int) r.status << " " << r.message << ", off by " << read.stepsOff << " steps\n";
    return read;
}
} // namespace

TEST (OpeningHits, AKickOnOneAndItsAndWithACymbalOrSnareOnTheFirstPutsStepZeroOnIt)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    struct Case
    {
        const Kit* kit;
        double bpm;
        int bars;
    };
    const Case cases[] = {
        { &factoryKit, 90.0, 2 }, { &factoryKit, 120.0, 4 }, { &factoryKit, 170.0, 4 }, { &sonicPiKit, 96.0, 4 },
        { &sonicPiKit, 150.0, 2 }, { &sonicPiKit, 165.0, 4 }, { &lmmsKit, 125.0, 4 }, { &lmmsKit, 160.0, 2 },
    };
    unsigned seed = 0;
    for (const auto& c : cases)
        for (const auto& opening : { std::string (c.kit->crash), std::string (c.kit->snare), std::string (c.kit->ride),
                                     std::string (c.kit->crash) + "+" + c.kit->snare })
        {
            const test::KitLoopSpec spec { c.kit->kick, c.kit->snare, c.kit->hat, "x.x.....x.......", "....x.......x...",
                                           "x.x.x.x.x.x.x.x.", c.bpm, c.bars, 0 };
            test::LoopFinish finish;
            finish.opening = opening.c_str();
            finish.seed = ++seed;
            const auto name = std::string (c.kit->kick) + " with " + opening + " at " + std::to_string (c.bpm) + ", "
                              + std::to_string (c.bars) + " bars";
            SCOPED_TRACE (name);
            const auto read = readLoop (spec, finish, name);
            ASSERT_NE (read.result.status, failed) << read.result.message;
            EXPECT_NEAR (read.result.bpm, c.bpm, 0.01 * c.bpm);
            EXPECT_EQ (read.result.bars, c.bars);
            EXPECT_LT (std::abs (read.stepsOff), 0.25);
        }
}

// Fast four-bar cuts open on kick, crash and hat: both the tempo and half of it fill the cut
// with whole bars, so a reading at half the tempo is never called good.
TEST (OpeningHits, FastFourBarCutsOpeningOnACrashReadAtTempoOrAskForACheck)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    struct Case
    {
        const Kit* kit;
        double bpm;
        const char *kick, *snare, *hat;
    };
    const Case cases[] = {
        { &factoryKit, 141.2, "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x." },
        { &factoryKit, 168.0, "x.x.......x.....", "....x.......x...", "xxxxxxxxxxxxxxxx" },
        { &sonicPiKit, 141.2, "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x." },
        { &sonicPiKit, 163.5, "x.x.......xx....", "....x..o.o..x..o", "x.x.x.x.x.x.x.x." },
        { &sonicPiKit, 168.0, "x.......x.x.....", "....x.......x...", "xoxoxoxoxoxoxoxo" },
        { &lmmsKit, 150.0, "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x." },
        { &lmmsKit, 163.5, "x.x.......x.....", "....x.......x...", "xoxoxoxoxoxoxoxo" },
    };
    unsigned seed = 0;
    for (const auto& c : cases)
    {
        test::LoopFinish finish;
        finish.opening = c.kit->crash;
        finish.seed = ++seed;
        const auto name = std::string (c.kit->kick) + " at " + std::to_string (c.bpm);
        SCOPED_TRACE (name);
        const auto read = readLoop ({ c.kit->kick, c.kit->snare, c.kit->hat, c.kick, c.snare, c.hat, c.bpm, 4, 0 }, finish, name);
        const auto& r = read.result;
        ASSERT_NE (r.status, failed) << r.message;
        if (std::abs (r.bpm - c.bpm) <= 0.01 * c.bpm)
        {
            EXPECT_EQ (r.bars, 4);
            EXPECT_LT (std::abs (read.stepsOff), 0.25);
        }
        else
        {
            EXPECT_EQ (r.status, check);
            EXPECT_NEAR (r.alternateBpm, c.bpm, 0.01 * c.bpm);
        }
    }
}

// Without a kick the loop's first strong hit is its downbeat, unless the program has strong
// evidence against it, and then the status says the downbeat moved.
TEST (OpeningHits, ALoopWithoutAKickOpensOnItsFirstHitOrSaysItMovedIt)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    struct Case
    {
        const Kit* kit;
        double bpm;
        int bars;
        const char *snare, *hat;
    };
    const Case cases[] = {
        { &factoryKit, 90.0, 1, "................", "xoxoxoxoxoxoxoxo" },
        { &factoryKit, 120.0, 2, "................", "x.xox.xox.xox.xo" },
        { &sonicPiKit, 96.0, 1, "................", "x.x.x.x.x.x.x.x." },
        { &sonicPiKit, 126.0, 2, "................", "xoooxoooxoooxooo" },
        { &lmmsKit, 100.0, 2, "................", "xoxoxoxoxoxoxoxo" },
        { &lmmsKit, 140.0, 2, "....x.......x...", "xoxoxoxoxoxoxoxo" },
    };
    for (const auto& c : cases)
    {
        const auto name = std::string (c.kit->hat) + " at " + std::to_string (c.bpm);
        SCOPED_TRACE (name);
        const auto read = readLoop ({ c.kit->kick, c.kit->snare, c.kit->hat, "................", c.snare, c.hat, c.bpm, c.bars, 0 }, {}, name);
        ASSERT_NE (read.result.status, failed) << read.result.message;
        if (std::abs (read.stepsOff) >= 0.25)
        {
            EXPECT_EQ (read.result.status, check);
        }
    }
}
