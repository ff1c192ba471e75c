/*
 * Turns recordings into loudness curves and picks from them the stretch that loops best under a
 * pattern. sampleEnvelope gives the curve that a BedSource carries, and cachedBedPlan passes three
 * such sources to planAmbianceBed when no kept plan matches. The planner walks the lengths from
 * bedCandidates, longest first, and has findLoopWindow score the layers that have a curve. The
 * caches have no lock, so calls on one AmbianceBeds must not overlap.
 */
#include "processor/AmbianceBeds.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace dusker
{
// One value per whole hop, taken over all channels: at 44100 Hz and 0.05 s a hop is 2205 samples,
// so 5000 samples give two values and the last 590 are dropped. An unusable rate or an empty
// buffer gives an empty curve.
std::vector<float> rmsEnvelope (const SampleData& sound, double sampleRate, double hopSeconds)
{
    std::vector<float> out;
    const auto& b = sound.buffer;
    if (! (sampleRate > 0.0) || b.getNumSamples() <= 0 || b.getNumChannels() <= 0)
        return out;
    const auto w = std::max<std::int64_t> (1, (std::int64_t) std::round (sampleRate * hopSeconds));
    const int channels = b.getNumChannels();
    for (std::int64_t k = 0; (k + 1) * w <= b.getNumSamples(); ++k)
    {
        double sum = 0.0;
        for (int ch = 0; ch < channels; ++ch)
        {
            const auto* x = b.getReadPointer (ch, (int) (k * w));
            for (std::int64_t i = 0; i < w; ++i)
                sum += (double) x[i] * x[i];
        }
        out.push_back ((float) std::sqrt (sum / ((double) channels * (double) w)));
    }
    return out;
}

// For 16 steps: {4, 16}, {2, 16}, {1, 16}, {1, 8}, {1, 4}. Halving needs an even count of at least
// 8, so 12 ends at {1, 6}. The planner relies on the order: it takes the first good length and
// falls back on the last.
std::vector<std::pair<int, int>> bedCandidates (int steps)
{
    int n = juce::jlimit (1, 64, steps);
    std::vector<std::pair<int, int>> list { { 4, n }, { 2, n }, { 1, n } };
    while (n % 2 == 0 && n >= 8)
    {
        n /= 2;
        list.emplace_back (1, n);
    }
    return list;
}

// Slides a window of a frames over the curve and scores each position by how steady, even and loud
// it is. The best possible score is 1; a silent recording scores 0 and still gets a window.
BedWindow findLoopWindow (const std::vector<float>& env, int a, int k, double h, double d)
{
    const int n = (int) env.size();
    if (n < 4 || a < 3 || a > n)
        return { 0.0f, 1.0f, -1.0f };
    // The fade takes at most half the window, so the two ends cannot overlap.
    const int e = k < 1 ? 1 : std::min (k, std::max (1, a / 2));
    // Running sums of the squares: the energy of frames i up to j is q[j] - q[i], so no position
    // has to add up its frames again.
    std::vector<double> q ((size_t) n + 1, 0.0);
    for (int i = 0; i < n; ++i)
        q[(size_t) i + 1] = q[(size_t) i] + (double) env[(size_t) i] * env[(size_t) i];
    auto sorted = env;
    std::nth_element (sorted.begin(), sorted.begin() + (3 * n) / 4, sorted.end());
    const double ref = sorted[(size_t) (3 * n) / 4] + 1e-9;
    const int body = std::max (a - 2 * e, 1);
    const int t = std::max (e, 1);

    std::vector<double> scores;
    std::vector<float> window ((size_t) a);
    for (int p = 0; p + a <= n; ++p)
    {
        // v is the mean power of the middle and u that of the two fade ends; the closer their
        // ratio is to 1, the less the level differs between them.
        const double v = (q[(size_t) (p + e + body)] - q[(size_t) (p + e)]) / body;
        const double u = ((q[(size_t) (p + e)] - q[(size_t) p]) / t + (q[(size_t) (p + a)] - q[(size_t) (p + a - e)]) / t) * 0.5;
        const double evenness = std::min (v, u) / std::max (std::max (v, u), 1e-12);
        std::copy (env.begin() + p, env.begin() + p + a, window.begin());
        std::nth_element (window.begin(), window.begin() + a / 2, window.end());
        const double median = window[(size_t) a / 2] + 1e-9;
        std::nth_element (window.begin(), window.begin() + a / 5, window.end());
        const double low = window[(size_t) a / 5];
        const double steadiness = juce::jlimit (0.0, 1.0, low / median);
        const double loudness = juce::jlimit (0.0, 1.0, median / ref);
        scores.push_back (std::sqrt (steadiness) * std::sqrt (evenness) * (0.6 * loudness + 0.4));
    }
    const double top = *std::max_element (scores.begin(), scores.end());
    // Positions within 8 % of the best count as equally good, and the middle one of them is taken.
    // With a best score of 0.80, those from 0.736 up qualify.
    std::vector<int> near;
    for (int p = 0; p < (int) scores.size(); ++p)
        if (scores[(size_t) p] >= 0.92 * top)
            near.push_back (p);
    const int p = near[near.size() / 2];
    const auto start = (float) juce::jlimit (0.0, 1.0, p * h / d);
    const auto rawEnd = (float) ((p + a) * h / d);
    return { start, start + 0.001f > rawEnd ? start + 0.001f : std::min (rawEnd, 1.0f), (float) top };
}

BedPlan planAmbianceBed (const BedSource* sources, int count, double tempo, int steps)
{
    const bool anyEnabled = std::any_of (sources, sources + count, [] (const BedSource& s) { return s.enabled && s.length > 0.0; });
    if (! (tempo > 0.0) || ! std::isfinite (tempo) || count == 0 || ! anyEnabled)
        return {};
    const double l = 15.0 / tempo;
    BedPlan best;
    best.score = -1.0f;
    const auto candidates = bedCandidates (steps);
    for (const auto& [o, m] : candidates)
    {
        const int span = o * m;
        // The crossfade needs sound beyond the span: 4 loops of 16 steps span 64, the fade adds
        // 16, so a layer must fill 80 steps, which is 10 s at 120 BPM (0.125 s a step). The share
        // is 16 / 80 = 0.2.
        const int u = juce::jlimit (1, 16, span / 2);
        const int total = span + u;
        BedPlan plan;
        plan.valid = true;
        plan.loops = o;
        plan.steps = m;
        plan.crossfadeSteps = u;
        plan.crossfadeShare = (float) u / (float) total;
        plan.score = 1.0f;
        bool rejected = false;
        for (int k = 0; k < count && k < 3 && ! rejected; ++k)
        {
            const auto& s = sources[k];
            if (! s.enabled || ! (s.length > 0.0))
                continue;
            const double w = s.pitchRatio > 0.0 && std::isfinite (s.pitchRatio) ? s.pitchRatio : 1.0;
            // A pitch ratio of 2 uses up the recording twice as fast. One enabled layer that is
            // too short rejects this length for all layers.
            const double consumed = total * l * w;
            if (consumed > s.length + 0.000001)
            {
                rejected = true;
                break;
            }
            BedWindow window;
            if (s.envelope != nullptr && s.envelope->size() >= 4 && s.hop > 0.0)
            {
                auto g = (int) std::round (consumed / s.hop);
                g = g < 3 ? 3 : std::min (g, (int) s.envelope->size());
                const auto f = (int) std::round (u * l * w / s.hop);
                window = findLoopWindow (*s.envelope, g, f, s.hop, s.length);
                if (window.score < 0.0f)
                {
                    rejected = true;
                    break;
                }
            }
            else
            {
                // Without a usable curve the window sits in the middle of the recording, and its
                // score of 0.6 just passes the test below.
                const double share = juce::jlimit (0.01, 1.0, consumed / s.length);
                window.start = (float) ((1.0 - share) * 0.5);
                window.end = window.start + (float) share;
                window.score = 0.6f;
            }
            plan.windows[(size_t) k] = window;
            plan.score = std::min (plan.score, window.score);
        }
        if (rejected)
            continue;
        if (plan.score >= 0.6f)
            return plan;
        if (plan.score > best.score)
            best = plan;
    }
    // best starts at -1, so even a plan that scored 0 is preferred to the fallback.
    if (best.score >= 0.0f)
        return best;

    // No length fitted, so the shortest is used and the sound left over becomes the fade. A 0.7 s
    // recording at 120 BPM with 4 steps leaves 0.7 - 0.5 = 0.2 s: 1 whole step, and a share of
    // about 0.29.
    BedPlan fallback;
    fallback.valid = true;
    fallback.loops = candidates.back().first;
    fallback.steps = candidates.back().second;
    double longest = 0.0;
    for (int k = 0; k < count; ++k)
        if (sources[k].enabled && sources[k].length > 0.0)
            longest = std::max (longest, sources[k].length / std::max (sources[k].pitchRatio, 1e-6));
    const double overrun = std::max (0.0, longest - fallback.loops * fallback.steps * l);
    fallback.crossfadeSteps = std::max (0, (int) std::floor (overrun / l));
    fallback.crossfadeShare = longest > 0.0 ? (float) juce::jlimit (0.02, 0.45, overrun / longest) : 0.02f;
    return fallback;
}

// The sound must not be null. Comparing with a locked pointer keeps a new sound at a freed one's
// address from getting the old curve.
Envelope AmbianceBeds::sampleEnvelope (const std::shared_ptr<SampleData>& sound)
{
    for (const auto& entry : envelopeCache)
        if (auto held = entry.sound.lock(); held != nullptr && held == sound)
            return entry.envelope;
    // This hop must agree with BedSource's hop, 0.05 by default, which the planner uses to turn
    // frames into seconds.
    auto envelope = std::make_shared<const std::vector<float>> (rmsEnvelope (*sound, sound->sampleRate, 0.05));
    envelopeCache.erase (std::remove_if (envelopeCache.begin(), envelopeCache.end(),
                                         [] (const EnvelopeEntry& e) { return e.sound.expired(); }),
                         envelopeCache.end());
    if (envelopeCache.size() >= 24)
        envelopeCache.erase (envelopeCache.begin());
    envelopeCache.push_back ({ sound, envelope });
    return envelope;
}

BedPlan AmbianceBeds::cachedBedPlan (const std::array<BedSource, 3>& sources, double tempo, int steps)
{
    for (const auto& entry : bedPlanCache)
    {
        if (entry.steps != steps || std::abs (entry.tempo - tempo) >= 1e-6)
            continue;
        bool same = true;
        for (size_t k = 0; k < 3 && same; ++k)
            same = entry.envelopes[k].lock() == sources[k].envelope
                   && std::abs (entry.pitchRatios[k] - sources[k].pitchRatio) < 1e-9;
        if (same)
            return entry.plan;
    }
    const auto plan = planAmbianceBed (sources.data(), 3, tempo, steps);
    // A null envelope counts as expired here, so a plan goes once the layers that had a curve have
    // all lost it.
    bedPlanCache.erase (std::remove_if (bedPlanCache.begin(), bedPlanCache.end(),
                                        [] (const BedPlanEntry& e)
                                        {
                                            return std::all_of (e.envelopes.begin(), e.envelopes.end(),
                                                                [] (const auto& w) { return w.expired(); });
                                        }),
                        bedPlanCache.end());
    if (bedPlanCache.size() >= 32)
        bedPlanCache.erase (bedPlanCache.begin());
    BedPlanEntry entry;
    for (size_t k = 0; k < 3; ++k)
    {
        entry.envelopes[k] = sources[k].envelope;
        entry.pitchRatios[k] = sources[k].pitchRatio;
    }
    entry.tempo = tempo;
    entry.steps = steps;
    entry.plan = plan;
    bedPlanCache.push_back (std::move (entry));
    return plan;
}
} // namespace dusker
