/*
 * Places a lane's hits in the loop and measures how loud each one is. The marks from laneHits feed
 * hitLoudness, which cuts a window per hit out of the lane's K-weighted power and averages the
 * hits no more than 6 dB below the 90th percentile. Both treat the loop as a circle, so
 * hitLoudness needs ascending positions inside the loop that the power covers.
 */
#include "mix/automix/HitLoudness.h"
#include "mix/automix/Loudness.h"
#include <algorithm>
#include <cmath>

namespace dusker::automix
{
std::vector<HitMark> laneHits (const LaneCapture& capture, int lane, float delayMs)
{
    const double fs = capture.sampleRate;
    const auto shift = (std::int64_t) std::llround (std::max (delayMs, 0.0f) * 0.001 * fs);
    std::vector<HitMark> marks;
    for (const auto& h : capture.hits)
        if (h.lane == lane)
            marks.push_back ({ h.position + shift, h.velocity });
    std::stable_sort (marks.begin(), marks.end(), [] (const HitMark& a, const HitMark& b) { return a.position < b.position; });

    const auto merge = (std::int64_t) std::llround (0.03 * fs);
    std::vector<HitMark> kept;
    for (const auto& m : marks)
    {
        // The distance runs from the first mark kept, not the last one merged: hits at 0, 20 and
        // 40 ms leave marks at 0 and 40.
        if (! kept.empty() && m.position - kept.back().position < merge)
            kept.back().velocity = std::max (kept.back().velocity, m.velocity);
        else
            kept.push_back (m);
    }
    const std::int64_t loop = std::max<std::int64_t> (1, capture.loopLength);
    for (auto& m : kept)
        m.position = ((m.position % loop) + loop) % loop;
    // The delay can wrap the last hits round to the start of the loop, and hitLoudness finds the
    // next hit by index.
    std::stable_sort (kept.begin(), kept.end(), [] (const HitMark& a, const HitMark& b) { return a.position < b.position; });
    return kept;
}

HitLoudness hitLoudness (const std::vector<double>& power, double sampleRate, const std::vector<HitMark>& hits,
                         double referenceVelocity)
{
    HitLoudness out;
    if (power.empty() || hits.empty())
        return out;
    const auto n = (std::int64_t) power.size();
    const auto sums = runningSum (power);
    const auto pre = (std::int64_t) std::llround (0.002 * sampleRate);
    const auto post = (std::int64_t) std::llround (0.1 * sampleRate);
    // The divisor stays at 100 ms, so a window that the next hit cuts to half reads 3 dB lower at
    // equal power.
    const double norm = 0.1 * sampleRate;

    for (size_t k = 0; k < hits.size(); ++k)
    {
        const std::int64_t q = hits[k].position;
        // The last hit's window is bounded by the first hit's return, one loop later.
        const std::int64_t next = k + 1 < hits.size() ? hits[k + 1].position : hits.front().position + n;
        const std::int64_t start = q - pre;
        const std::int64_t end = std::min (next - pre, q + post);
        const std::int64_t length = std::max<std::int64_t> (1, end - start);
        out.perHit.push_back (powerLufs (loopEnergy (sums, start, length) / norm));
    }

    auto sorted = out.perHit;
    std::sort (sorted.begin(), sorted.end());
    const auto count = (long) sorted.size();
    // Nearest rank: 10 hits give index 8, a single hit index 0.
    out.p90 = sorted[(size_t) std::clamp (std::lround (0.9 * (double) count) - 1, 0L, count - 1)];

    double a = 0.0, b = 0.0;
    const double r = std::max (0.05, referenceVelocity);
    for (size_t k = 0; k < hits.size(); ++k)
    {
        const double l = out.perHit[k];
        if (l < out.p90 - 6.0)
            continue;
        const double v = std::clamp ((double) hits[k].velocity, 0.05, 1.0);
        a += std::pow (10.0, l / 10.0);
        // Level is taken to follow velocity squared: a hit at 0.45 is raised by 12 dB for a
        // reference of 0.9.
        b += std::pow (10.0, (l - 40.0 * std::log10 (v / r)) / 10.0);
        ++out.count;
    }
    if (out.count >= 1)
    {
        out.loudness = 10.0 * std::log10 (a / out.count);
        out.normalised = 10.0 * std::log10 (b / out.count);
    }
    return out;
}
} // namespace dusker::automix
