#include "analysis/GridEstimation.h"

#include <gtest/gtest.h>

using namespace dusker::analysis;

namespace
{
DetectedHits hitsAt (const std::vector<double>& times, float velocity = 1.0f)
{
    DetectedHits d;
    for (auto t : times)
    {
        DetectedHit h;
        h.time = t;
        h.velocity = velocity;
        d.all.push_back (h);
    }
    return d;
}

std::vector<double> grid (int count, double step, double origin = 0.0)
{
    std::vector<double> t;
    for (int i = 0; i < count; ++i)
        t.push_back (origin + i * step);
    return t;
}
} // namespace

TEST (GridEstimation, NeedsEightHitsAndFindsTheirTempo)
{
    EXPECT_FALSE (estimateGrid (hitsAt (grid (7, 0.15)), 1.2, 1.2, {}).found);

    const auto fit = estimateGrid (hitsAt (grid (8, 0.15)), 1.2, 1.2, {});
    ASSERT_TRUE (fit.found);
    EXPECT_NEAR (fit.bpm, 100.0, 1.0);
    EXPECT_GT (fit.fit, 0.95);
    EXPECT_NEAR (fit.secondsPerStep, 15.0 / fit.bpm, 1e-12);
}

TEST (GridEstimation, ForcedTempoAndOrigin)
{
    AnalyzeOptions forced;
    forced.bpm = 120.0;
    // Hits that fit 120 BPM badly still give a grid of exactly 0.125 s and no clarity.
    const auto bad = estimateGrid (hitsAt (grid (12, 0.1711)), 2.1, 2.1, forced);
    ASSERT_TRUE (bad.found);
    EXPECT_EQ (bad.secondsPerStep, 0.125);
    EXPECT_EQ (bad.tempoClarity, 0.0);

    AnalyzeOptions origin;
    origin.gridOffset = 0.5;
    const auto moved = estimateGrid (hitsAt (grid (16, 0.125, 0.5)), 2.5, 2.5, origin);
    ASSERT_TRUE (moved.found);
    const double bar = 16.0 * moved.secondsPerStep;
    const double bars = (0.5 - moved.gridOffset) / bar;
    EXPECT_NEAR (bars, std::round (bars), 1e-9);
}

TEST (GridEstimation, CandidatesRotationAndHistogram)
{
    std::vector<TempoCandidate> list;
    addTempoCandidate (list, 0.125);
    addTempoCandidate (list, 0.1255); // within 1 %
    addTempoCandidate (list, 0.05);   // faster than 190 BPM
    addTempoCandidate (list, 0.3);    // slower than 55 BPM
    addTempoCandidate (list, 15.0 / 90.0);
    ASSERT_EQ (list.size(), 2u);
    EXPECT_DOUBLE_EQ (list[0].bpm, 120.0);

    double low[16] = {}, mid[16] = {}, score = 0.0;
    low[0] = low[8] = 1.0;
    mid[4] = mid[12] = 1.0;
    EXPECT_EQ (downbeatRotation (low, mid, score), 0);
    double lowShifted[16] = {}, midShifted[16] = {};
    lowShifted[2] = lowShifted[10] = 1.0;
    midShifted[6] = midShifted[14] = 1.0;
    EXPECT_EQ (downbeatRotation (lowShifted, midShifted, score), 2);

    // A hit 0.25 of a step off is left out; one 0.19 off counts.
    DetectedHit on, off;
    on.time = 0.125 * 3 + 0.19 * 0.125;
    on.velocity = 0.5f;
    off.time = 0.125 * 5 + 0.25 * 0.125;
    off.velocity = 0.7f;
    double bins[16] = {};
    stepHistogram (0.0, 0.125, { on, off }, bins);
    EXPECT_FLOAT_EQ ((float) bins[3], 0.5f);
    EXPECT_EQ (bins[5] + bins[6], 0.0);
}
// A file is a cut loop only when its length keeps the hits on the grid of its whole bars. Over
// ringing tails of every length from 0 to 1 bar in hundredths, at most the ones within about a
// hundredth of a bar line pass (the length alone within 0.05 bar let one tail in ten pass), and
// the hits' drift over eleven bars turns away a tail of 3.04 bars.
TEST (GridEstimation, ACutLoopsLengthKeepsItsHitsOnTheGrid)
{
    struct Case
    {
        double bpm;
        int bars;
    };
    for (const auto c : { Case { 120.0, 4 }, Case { 90.0, 2 }, Case { 174.0, 8 }, Case { 120.0, 11 } })
    {
        SCOPED_TRACE (std::to_string (c.bars) + " bars at " + std::to_string (c.bpm));
        const double step = 15.0 / c.bpm, bar = 16.0 * step;
        const auto hits = hitsAt (grid (16 * c.bars, step)).all;
        EXPECT_EQ (cutLoopBars (hits, step, c.bars * bar), c.bars);
        EXPECT_EQ (cutLoopBars (hits, step * 1.001, c.bars * bar), c.bars) << "a step length read a little off";
        int passed = 0;
        for (int k = 1; k < 100; ++k)
            passed += cutLoopBars (hits, step, (c.bars + k / 100.0) * bar) > 0 ? 1 : 0;
        EXPECT_LE (passed, 3);
    }
    const double step = 0.125;
    EXPECT_EQ (cutLoopBars (hitsAt (grid (16 * 11, step)).all, step, 14.04 * 16.0 * step), 0);
}
