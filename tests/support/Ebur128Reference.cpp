/*
 * Feeds the buffer to libebur128 in 100 ms steps, as often as tiles says, reading momentary and
 * short-term loudness after the steps to keep their maxima. Integrated loudness and true peak are
 * read once at the end and so cover every repetition, the first included.
 */
#include "Ebur128Reference.h"
#include <ebur128.h>
#include <cmath>
#include <vector>

namespace dusker::testsupport
{
Ebur128Reading ebur128Reading (const juce::AudioBuffer<float>& b, double rate, int tiles)
{
    Ebur128Reading r;
    auto* st = ebur128_init (2, (unsigned long) rate, EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_M | EBUR128_MODE_TRUE_PEAK);
    const int hop = (int) std::lround (rate * 0.1);
    std::vector<float> frames ((size_t) hop * 2);
    const int n = b.getNumSamples();
    // A mono buffer is fed to both channels.
    const int right = b.getNumChannels() > 1 ? 1 : 0;
    for (int t = 0; t < tiles; ++t)
        for (int s = 0; s < n; s += hop)
        {
            // The last step of a tile may be short: 10000 samples at 48 kHz go in as 4800, 4800
            // and 400.
            const int len = std::min (hop, n - s);
            for (int i = 0; i < len; ++i)
            {
                frames[(size_t) i * 2] = b.getSample (0, s + i);
                frames[(size_t) i * 2 + 1] = b.getSample (right, s + i);
            }
            ebur128_add_frames_float (st, frames.data(), (size_t) len);
            if (t >= 1 || tiles == 1)
            {
                double m = 0.0, sh = 0.0;
                ebur128_loudness_momentary (st, &m);
                ebur128_loudness_shortterm (st, &sh);
                r.momentaryMax = std::max (r.momentaryMax, m);
                r.shortTermMax = std::max (r.shortTermMax, sh);
            }
        }
    ebur128_loudness_global (st, &r.integrated);
    double peak = 0.0, p = 0.0;
    for (unsigned c = 0; c < 2; ++c)
        if (ebur128_true_peak (st, c, &p) == EBUR128_SUCCESS)
            peak = std::max (peak, p);
    // Linear peak to decibels: 0.5 gives about -6.02, and silence gives the floor instead of the
    // logarithm of 0.
    r.truePeak = peak > 1e-10 ? 20.0 * std::log10 (peak) : -200.0;
    ebur128_destroy (&st);
    return r;
}
} // namespace dusker::testsupport
