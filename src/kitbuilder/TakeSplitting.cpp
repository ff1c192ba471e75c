/*
 * Finds hits in a recording and cuts it into one sample per hit. The audio is measured in 5 ms
 * windows whose levels drive HitDetector, a small state machine that can also be fed live, window
 * by window. splitTake chains detection and cutting, while cutTake accepts hits that are already
 * known. A floor below -119 dB counts as unknown and is estimated from the audio.
 */
#include "kitbuilder/TakeSplitting.h"
#include "analysis/AttackTail.h"
#include "analysis/OneShotAnalysis.h"
#include <algorithm>
#include <cmath>

namespace dusker::kit
{
// RMS level in dB relative to full scale: a constant 0.5 gives about -6. The 1.0e-9 limit keeps
// the logarithm finite and makes silence -180, the same as missing input.
float windowLevelDb (const float* samples, int offset, int count) noexcept
{
    if (samples == nullptr || count <= 0)
        return -180.0f;
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += (double) samples[offset + i] * samples[offset + i];
    const double n = count < 2 ? 1.0 : (double) count;
    return (float) (20.0 * std::log10 (std::max (1.0e-9, std::sqrt (sum / n))));
}

int hitWindowLength (double rate) noexcept
{
    // 240 samples at 48000 Hz and 221 at 44100 Hz; very low rates still get 16.
    return std::max (16, (int) std::llround (rate * 5.0 / 1000.0));
}

float estimateNoiseFloor (const float* samples, int count, double rate)
{
    const int w = std::max (32, (int) std::llround (rate * 0.02));
    if (samples == nullptr || count < w)
        return -120.0f;
    std::vector<float> levels;
    for (int at = 0; at + w <= count; at += w)
        levels.push_back (windowLevelDb (samples, at, w));
    // The level a tenth of the way up from the quietest 20 ms window: one second gives 50 windows,
    // so index 5. Loud hits hardly move it.
    const auto nth = levels.begin() + (std::ptrdiff_t) (levels.size() / 10);
    std::nth_element (levels.begin(), nth, levels.end());
    return *nth;
}

// Returns 1 when a hit begins, -1 when it has faded out and 0 otherwise. At sensitivity 0.5 a hit
// starts 15 dB above the floor and a new one inside it needs a 10 dB dip; at 1.0 these become 9
// and 6 dB.
int HitDetector::step (float L) noexcept
{
    const float s = 0.5f - sensitivity;
    const float T = std::max (-50.0f, floorDb + 15.0f + 12.0f * s);
    const float D = 10.0f + 8.0f * s;
    const float Q = std::max (-60.0f, floorDb + 6.0f);
    if (! inHit)
    {
        if (L < T)
            return 0;
        peakDb = troughDb = L;
        quietMs = 0.0;
        inHit = true;
        return 1;
    }
    // The peak may rise only until the level has dropped by D; after that it stays fixed and a
    // rise is judged against the trough.
    if (L > peakDb && peakDb - troughDb < D)
        peakDb = troughDb = L;
    else if (L < troughDb)
        troughDb = L;

    // A new hit inside a ringing one: with D at 10, a peak of -10, a trough of -25 and a level of
    // -14, the fall is 15 and the rise 11, so it counts if -14 also reaches T.
    if (peakDb - troughDb >= D && L - troughDb >= D && L >= T)
    {
        peakDb = troughDb = L;
        quietMs = 0.0;
        return 1;
    }
    if (L < Q)
    {
        // Each step counts as 5 ms, so callers must feed windows of hitWindowLength. Twelve quiet
        // ones in a row end the hit.
        quietMs += 5.0;
        if (quietMs >= 60.0)
        {
            inHit = false;
            quietMs = 0.0;
            return -1;
        }
        return 0;
    }
    quietMs = 0.0;
    return 0;
}

std::vector<std::int64_t> detectHits (const float* samples, int count, double rate, float floorDb, float sensitivity)
{
    std::vector<std::int64_t> hits;
    if (samples == nullptr || count <= 0 || rate <= 0.0)
        return hits;
    if (floorDb < -119.0f)
        floorDb = estimateNoiseFloor (samples, count, rate);
    const int w = hitWindowLength (rate);
    if (w > count)
        return hits;
    HitDetector detector;
    detector.floorDb = floorDb;
    detector.sensitivity = sensitivity;
    // A last partial window is not examined, and each hit is reported as the start of its window.
    for (int at = 0; at + w <= count; at += w)
        if (detector.step (windowLevelDb (samples, at, w)) == 1)
            hits.push_back (at);
    return hits;
}

TakeCuts splitTake (const float* samples, int count, double rate, float floorDb, const SplitOptions& options)
{
    if (samples == nullptr || count < 1 || rate <= 0.0)
        return {};
    // Settled once here, so that detection and cutting work from the same floor.
    if (floorDb < -119.0f)
        floorDb = estimateNoiseFloor (samples, count, rate);
    return cutTake (samples, count, rate, detectHits (samples, count, rate, floorDb, options.sensitivity), floorDb,
                    options);
}

TakeCuts cutTake (const float* samples, int count, double rate, std::vector<std::int64_t> hits, float floorDb,
                  const SplitOptions& options)
{
    TakeCuts out;
    if (samples == nullptr || count < 1 || rate <= 0.0)
        return out;
    if (floorDb < -119.0f)
        floorDb = estimateNoiseFloor (samples, count, rate);
    out.floorDb = floorDb;
    const int w = hitWindowLength (rate);

    // The longest quiet run of windows, its middle (at most 500 ms) as the silence segment.
    const float quiet = std::max (-60.0f, floorDb + 6.0f);
    int bestStart = 0, bestLength = 0, runStart = -1;
    const auto closeRun = [&] (int end) {
        // The strict comparison keeps the earliest of equally long runs.
        if (runStart >= 0 && end - runStart > bestLength)
        {
            bestStart = runStart;
            bestLength = end - runStart;
        }
        runStart = -1;
    };
    int at = 0;
    for (; at + w <= count; at += w)
    {
        if (windowLevelDb (samples, at, w) < quiet)
            runStart = runStart < 0 ? at : runStart;
        else
            closeRun (at);
    }
    // Closes a quiet run that lasts to the end of the take.
    closeRun (at);
    if (bestLength >= (int) (rate * 0.08))
    {
        // A quiet run of 48000 samples at 48000 Hz gives a segment of 24000 that starts 12000 into
        // it. Runs under 80 ms give none.
        const int m = std::min (bestLength, (int) (rate * 0.5));
        out.silenceStart = bestStart + (bestLength - m) / 2;
        out.silenceLength = m;
    }

    // Sorted and without repeats, so that starts[k] and hits[k] belong together below.
    std::sort (hits.begin(), hits.end());
    hits.erase (std::unique (hits.begin(), hits.end()), hits.end());
    const float floorAmplitude = std::pow (10.0f, floorDb / 20.0f);
    const int pre = (int) (options.preMs * 0.001 * rate);
    const int shortest = (int) (options.minMs * 0.001 * rate);
    const auto longest = (std::int64_t) (rate * options.maxSeconds);

    std::vector<int> starts;
    for (auto h : hits)
    {
        const int p = (int) std::clamp<std::int64_t> (h + w / 2, 0, count - 1);
        const int s = analysis::attackStart (samples, count, p, rate) - pre;
        int start = s > 0 ? s : 0;
        // Two hits may lead back to the same attack; each start is pushed at least one sample past
        // the previous one.
        if (! starts.empty())
            start = std::max (start, starts.back() + 1);
        starts.push_back (start);
    }

    for (size_t k = 0; k < starts.size(); ++k)
    {
        TakeCut cut;
        cut.start = starts[k];
        cut.onset = (int) hits[k];
        const std::int64_t next = k + 1 < starts.size() ? starts[k + 1] : count;
        // A cut ends no later than the next start, the maximum length or the end of the take.
        const int bound = (int) std::min ({ (std::int64_t) cut.start + longest, next, (std::int64_t) count });
        for (int i = cut.start; i < bound; ++i)
            cut.peak = std::max (cut.peak, std::abs (samples[i]));
        cut.clipped = cut.peak >= 0.999f;
        // The tail threshold is the larger of twice the floor's amplitude and a thousandth of the
        // cut's peak, 60 dB below it.
        int e = analysis::tailEnd (samples, count, cut.start, bound,
                                   std::max (2.0f * floorAmplitude, 0.001f * cut.peak), rate);
        if (e - cut.start < shortest)
            e = std::min (cut.start + shortest, bound);
        cut.end = e;
        // A cut that stays too short even after stretching is still listed, but without a sample,
        // so cuts and hits keep the same order and number.
        if (e - cut.start >= shortest && e > cut.start)
        {
            auto sample = std::make_shared<SampleData>();
            sample->sampleRate = rate;
            sample->buffer.setSize (1, e - cut.start);
            sample->buffer.copyFrom (0, 0, samples + cut.start, e - cut.start);
            sample->analysis = analysis::analyseOneShot (sample->buffer, rate);
            cut.sample = std::move (sample);
        }
        out.cuts.push_back (std::move (cut));
    }
    return out;
}
} // namespace dusker::kit
