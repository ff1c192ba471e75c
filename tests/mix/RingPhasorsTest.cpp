// The turning ring's two phasors against the one of fastmath::sineRun over the longest run the
// effect takes (its line's 27 ms at 192 kHz) and beyond: v takes each sine as a float, which
// stays within 1e-13 of the run's value and its own rounding of it, at slow and fast rings.
#include "mix/FastMath.h"
#include "mix/WideCurves.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace dusker;

#if DUSKER_WIDE
TEST (RingPhasors, KeepTheSineRunsValuesOverTheLongestRun)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    constexpr int n = 6000;
    const double twoPi = 6.283185307179586;
    struct Case
    {
        const char* name;
        double phase, hz, rate;
    };
    const Case cases[] = { { "slowest ring at 192 kHz", 0.3, 20.0, 192000.0 },
                           { "fastest ring at 44.1 kHz", 5.9, 1600.0, 44100.0 },
                           { "middle ring at 48 kHz", 2.0, 144.0, 48000.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const double step = twoPi * c.hz / c.rate;
        std::vector<float> x[2] = { std::vector<float> (n, 1.0f), std::vector<float> (n, -1.0f) };
        std::vector<float> v[2] = { std::vector<float> (n), std::vector<float> (n) };
        std::vector<float> written[2] = { std::vector<float> (n), std::vector<float> (n) };
        float* xs[2] = { x[0].data(), x[1].data() };
        float* vs[2] = { v[0].data(), v[1].data() };
        float* ws[2] = { written[0].data(), written[1].data() };
        const fastmath::SineTurns sine (c.phase, step);
        EXPECT_EQ (widecurves::ringTurning (xs, vs, ws, sine, nullptr, 1.0f, n, 0), 0u);
        std::vector<double> want (n);
        fastmath::sineRun (c.phase, step, want.data(), n);
        double worst = 0.0;
        for (int i = 0; i < n; ++i)
        {
            const double s = want[(size_t) i];
            // A float's rounding of a value within 1e-13 of s.
            const double allowed = 1.0e-13 + std::ldexp (1.0, std::ilogb (std::abs (s) + 1.0e-13) - 24);
            worst = std::max (worst, std::abs ((double) v[0][(size_t) i] - s) / allowed);
            EXPECT_EQ (v[1][(size_t) i], -v[0][(size_t) i]);
            EXPECT_EQ (written[0][(size_t) i], v[0][(size_t) i]);
        }
        EXPECT_LE (worst, 1.0);
    }
}
#endif
