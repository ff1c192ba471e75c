/*
 * Runs the hit detector on synthetic kicks, hats and silence whose strike times are known, and
 * compares the hits of each band with them. Further tests call its building blocks directly: the
 * percentile, the peak picking on a hand-made curve and the refining of an onset time. Times are
 * in seconds at 44.1 kHz, and the tolerances say how far a found onset may lie from the strike.
 */
#include "analysis/HitDetector.h"
#include "SyntheticAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
constexpr double rate = 44100.0;

bool hasHitNear (const std::vector<DetectedHit>& hits, double t, double tolerance)
{
    for (const auto& h : hits)
        if (std::abs (h.time - t) <= tolerance)
            return true;
    return false;
}

// Compares exactly, without a tolerance, because equal input must give bit-equal hits. The size
// check stops the helper before an index could run past the shorter list.
void expectSameHits (const std::vector<DetectedHit>& a, const std::vector<DetectedHit>& b)
{
    ASSERT_EQ (a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (a[i].time, b[i].time);
        EXPECT_EQ (a[i].velocity, b[i].velocity);
        EXPECT_EQ (a[i].riseDb, b[i].riseDb);
        EXPECT_EQ (a[i].bursts, b[i].bursts);
    }
}

// Kicks on the beat, hats on the off-beats, two bars at 120 BPM.
std::vector<float> kickAndHatLoop (std::vector<double>& kicks, std::vector<double>& hats)
{
    // The last hat starts at 0.35 + 7 x 0.5 = 3.85 s, which leaves 0.35 s for it to fade before
    // the end.
    auto audio = test::silence (rate, 4.2);
    for (int beat = 0; beat < 8; ++beat)
    {
        kicks.push_back (0.1 + beat * 0.5);
        hats.push_back (0.35 + beat * 0.5);
        test::addDecayingSine (audio, rate, kicks.back(), 55.0, 0.08);
        test::addNoiseBurst (audio, rate, hats.back(), 0.015, 0.6f, (unsigned) beat + 1);
    }
    return audio;
}
} // namespace

TEST (HitDetector, RefusesTooLittleOrUnreadableInput)
{
    std::vector<float> shortClip (1023, 0.5f);
    auto nonFinite = test::silence (rate, 1.0);
    test::addDecayingSine (nonFinite, rate, 0.2, 60.0, 0.1);
    // The kick at 0.2 s starts near sample 8820, well before the NaN at 30000. One bad value must
    // void the whole clip, not just what follows it.
    nonFinite[30000] = std::numeric_limits<float>::quiet_NaN();

    struct Case { const char* name; const float* data; int count; };
    const Case cases[] = {
        { "null", nullptr, 5000 },
        { "1023 samples", shortClip.data(), 1023 },
        { "not a number inside", nonFinite.data(), (int) nonFinite.size() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto hits = detectHits (c.data, c.count);
        EXPECT_TRUE (hits.low.empty() && hits.mid.empty() && hits.high.empty() && hits.all.empty());
    }
}

TEST (HitDetector, SilenceHasNoHits)
{
    const auto audio = test::silence (rate, 2.0);
    const auto hits = detectHits (audio.data(), (int) audio.size());
    EXPECT_TRUE (hits.all.empty());
    EXPECT_TRUE (hits.low.empty() && hits.mid.empty() && hits.high.empty());
}

TEST (HitDetector, FindsKicksInLowBandAndHatsInHighBand)
{
    std::vector<double> kicks, hats;
    const auto audio = kickAndHatLoop (kicks, hats);
    const auto hits = detectHits (audio.data(), (int) audio.size());

    EXPECT_EQ (hits.low.size(), kicks.size());
    for (auto t : kicks)
        EXPECT_TRUE (hasHitNear (hits.low, t, 0.005)) << "kick at " << t;
    for (auto t : hats)
        EXPECT_TRUE (hasHitNear (hits.high, t, 0.005)) << "hat at " << t;
    // The third hat, at 1.35 s, lies a quarter second from the kicks at 1.1 and 1.6 s, so a low
    // hit near it could only be the hat leaking down.
    EXPECT_FALSE (hasHitNear (hits.low, hats[2], 0.02));

    // The joint list holds each band's hits side by side: a strike heard in two bands stays two
    // entries, sorted by time.
    EXPECT_EQ (hits.all.size(), hits.low.size() + hits.mid.size() + hits.high.size());
    for (size_t i = 1; i < hits.all.size(); ++i)
        EXPECT_LE (hits.all[i - 1].time, hits.all[i].time);

    for (const auto& h : hits.all)
    {
        EXPECT_GE (h.riseDb, 5.0f);
        EXPECT_GE (h.bursts, 1);
        // The band shares are parts of the rise energy and add up to 1 only where there is some
        // energy to divide.
        if (h.riseEnergy > 1e-12f)
        {
            float sum = 0.0f;
            for (auto s : h.bandShare)
                sum += s;
            EXPECT_NEAR (sum, 1.0f, 1e-4f);
        }
    }
    const auto& kick = hits.low.front();
    EXPECT_GT (kick.bandShare[0] + kick.bandShare[1], 0.8f);
    EXPECT_LT (kick.centroidHz, 500.0f);
    const DetectedHit* hat = nullptr;
    for (const auto& h : hits.high)
        if (std::abs (h.time - hats[0]) < 0.005)
            hat = &h;
    // Without a high hit within 5 ms of the first hat the pointer stays null, and the checks below
    // would read through it.
    ASSERT_NE (hat, nullptr);
    EXPECT_GT (hat->bandShare[3] + hat->bandShare[4], 0.8f);
    EXPECT_GT (hat->centroidHz, 3000.0f);
}

TEST (HitDetector, LowStrokesCloserThanSpacingBecomeOneHit)
{
    auto audio = test::silence (rate, 1.5);
    test::addDecayingSine (audio, rate, 0.3, 60.0, 0.01, 0.4f);
    test::addDecayingSine (audio, rate, 0.34, 60.0, 0.01, 0.9f);
    const auto hits = detectHits (audio.data(), (int) audio.size());
    ASSERT_EQ (hits.low.size(), 1u);
    // The strokes are 40 ms apart, so a tolerance of 45 ms lets the merged hit sit on either the
    // soft first stroke or the louder second.
    EXPECT_NEAR (hits.low[0].time, 0.3, 0.045);
}

TEST (HitDetector, RingingHitIsMeasuredUpToTheNextOne)
{
    auto audio = test::silence (rate, 2.0);
    // With a decay of 0.5 s this hit is still sounding when the next one strikes 0.6 s later, so
    // its attack and decay together should fill that gap of about 600 ms.
    test::addDecayingSine (audio, rate, 0.2, 50.0, 0.5, 0.5f);
    test::addDecayingSine (audio, rate, 0.8, 50.0, 0.05, 0.9f);
    const auto hits = detectHits (audio.data(), (int) audio.size());
    ASSERT_EQ (hits.low.size(), 2u);
    EXPECT_TRUE (hits.low[0].ringsOn);
    EXPECT_NEAR (hits.low[0].decayMs + hits.low[0].attackMs, (hits.low[1].time - hits.low[0].time) * 1000.0, 40.0);
    EXPECT_FALSE (hits.low[1].ringsOn);
    EXPECT_TRUE (hits.low[1].hasTail);
    EXPECT_LT (hits.low[1].tailDb, -10.0f); // the first hit still rings under it
}

TEST (HitDetector, HitAtTheVeryStartIsFound)
{
    auto audio = test::silence (rate, 1.0);
    // Strikes on the first sample, with no silence before it to rise from.
    test::addDecayingSine (audio, rate, 0.0, 60.0, 0.08);
    const auto hits = detectHits (audio.data(), (int) audio.size());
    ASSERT_FALSE (hits.low.empty());
    EXPECT_LT (hits.low[0].time, 0.01);
}

TEST (HitDetector, ConcurrentCallsAgree)
{
    std::vector<double> kicks, hats;
    const auto audio = kickAndHatLoop (kicks, hats);
    DetectedHits a, b;
    std::thread other ([&] { a = detectHits (audio.data(), (int) audio.size()); });
    b = detectHits (audio.data(), (int) audio.size());
    // Joining before the comparison makes the other thread's result complete and visible here.
    // Both calls read the same audio, so scratch data shared between them could show up as
    // differing hits.
    other.join();
    expectSameHits (a.all, b.all);
}

TEST (HitDetector, PercentileTakesTheFlooredIndex)
{
    EXPECT_EQ (percentile ({}, 0.5), 0.0f);
    // The input is unsorted on purpose. The index is the fraction times the count less one, so 0.5
    // x 3 = 1.5 takes the second smallest without interpolating.
    EXPECT_EQ (percentile ({ 4, 1, 3, 2 }, 0.5), 2.0f);  // index floor(1.5) = 1
    EXPECT_EQ (percentile ({ 4, 1, 3, 2 }, 0.95), 3.0f); // index floor(2.85) = 2
    EXPECT_EQ (percentile ({ 4, 1, 3, 2 }, 1.0), 4.0f);
    EXPECT_EQ (percentile ({ 7 }, 0.0), 7.0f);
}

TEST (HitDetector, CurvePeaksMergeByBandSpacingAndDip)
{
    struct Case { const char* name; int band; float between; size_t peaks; };
    const Case cases[] = {
        { "high band, deep dip keeps both", HitBand::high, 0.0f, 2 },
        { "high band, shallow dip merges", HitBand::high, 0.6f, 1 },
        { "low band spacing merges", HitBand::low, 0.0f, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Two peaks stand 7 frames apart, 1.0 at frame 100 and 0.8 at 107. Comparing the rows
        // shows what decides: in the high band the depth of the dip, in the low band the spacing,
        // even when the dip goes down to 0. The louder, earlier peak survives in each row.
        std::vector<float> curve (300, 0.01f);
        curve[100] = 1.0f;
        for (int f = 101; f < 107; ++f)
            curve[(size_t) f] = c.between;
        curve[107] = 0.8f;
        const auto peaks = pickFluxPeaks (curve, c.band);
        ASSERT_EQ (peaks.size(), c.peaks);
        EXPECT_EQ (peaks[0].first, 100);
        EXPECT_EQ (peaks[0].second, 1.0f);
    }
}

TEST (HitDetector, OnsetTimeFallsBackToFrameTimeWithoutEnvelope)
{
    std::vector<float> curve (50, 0.0f);
    curve[10] = 1.0f;
    const std::vector<float> env (50 * 256, 0.0f);
    // A silent envelope gives nothing to refine on, so the time is that of frame 10: 2560 + 512 =
    // 3072 samples, about 69.7 ms.
    EXPECT_DOUBLE_EQ (refineOnsetTime (curve, 10, env), (10 * 256 + 512) / rate);
}
