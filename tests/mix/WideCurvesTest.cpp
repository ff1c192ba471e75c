// The eight-wide passes against the modules' scalar operations, bit for bit (the passes with
// the quicker tanh within its bound), for runs of every length up to a few registers (so every
// tail), from any start, with values across the curve's range, beyond its edges, zeros of both
// signs and values that are not finite.
#include "mix/FastMath.h"
#include "mix/SaturationCurve.h"
#include "mix/WideCurves.h"
#include "core/FiniteSamples.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace dusker;

#if DUSKER_WIDE
namespace
{
// Forty floats fill five registers of eight. The source vectors hold longest + 8 = 48 values, so
// reads shifted by a place or two, up to index 41, still land inside them.
constexpr int longest = 40;

// Compares the stored bits, so -0.0f and 0.0f differ and a NaN matches a NaN with the same bits;
// operator== would say the opposite in both cases.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }

// The passes with the quicker tanh (within 8e-7 of FastMath's): within 1e-6 and a rounding of
// the value, or the same bits where it is not finite.
bool nearTanhPass (float a, float b)
{
    // Infinity minus infinity is NaN and would fail the bound below even for equal results, so
    // values that are not finite are compared by their bits.
    if (! std::isfinite (b) || ! std::isfinite (a))
        return sameBits (a, b);
    return std::abs (a - b) <= 1.0e-6f + 1.2e-7f * std::abs (b);
}

std::vector<float> inputs (std::uint32_t seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> wide (-10.0f, 10.0f);
    std::vector<float> v (longest + 8);
    for (auto& x : v)
        x = wide (random);
    v[3] = -0.0f;
    v[5] = 0.0f;
    v[11] = 7.95f;
    v[13] = -8.5f;
    return v;
}

// Levels serve as gate and mix amount, so they stay within 0..1. Zeros of both signs are planted
// because the gates ask for level > 0.0f, and -0.0f must close them too.
std::vector<float> levels (std::uint32_t seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::vector<float> v (longest + 8);
    for (auto& x : v)
        x = unit (random);
    v[2] = 0.0f;
    v[9] = -0.0f;
    v[17] = 0.0f;
    return v;
}

// Runs a pass at every start (0..7) and length (0..longest) and counts values that differ.
template <typename Pass>
int mismatchesOver (Pass&& pass)
{
    int mismatches = 0;
    // A run must end within longest, so a later start has fewer lengths: start 0 takes 0..40 and
    // start 7 takes 0..33, 300 runs in all.
    for (int start = 0; start < 8; ++start)
        for (int n = 0; n + start <= longest; ++n)
            mismatches += pass (start, n);
    return mismatches;
}
} // namespace

TEST (WideCurves, EveryPassGivesTheScalarBitsForEveryLengthAndStart)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    const auto x = inputs (1), level = levels (2), other = inputs (3);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    EXPECT_EQ (mismatchesOver ([&] (int start, int n) {
                   // Filled with 99 so that the element at n shows a write just past the end of
                   // the run; for n = 0 that is the first element.
                   std::vector<float> out (longest + 8, 99.0f);
                   widecurves::gatedTanh (x.data() + start, level.data() + start, out.data(), n);
                   int bad = sameBits (out[(size_t) n], 99.0f) ? 0 : 1;
                   for (int i = 0; i < n; ++i)
                   {
                       const auto k = (size_t) (start + i);
                       bad += nearTanhPass (out[(size_t) i], level[k] > 0.0f ? fastmath::tanh (x[k]) : 0.0f) ? 0 : 1;
                   }
                   return bad;
               }),
               0);

    SoundModules m;
    m.satBias = 0.7f;
    m.satCrunch = 0.4f;
    m.satMix = 0.6f;
    RoleTone row;
    row.satDrive = 2.5f;
    row.satOutput = 0.8f;
    const SaturationCurve curve = saturationCurveFor (row, 0.7f, m);
    for (bool blend : { false, true })
    {
        SCOPED_TRACE (blend ? "blended" : "curve only");
        EXPECT_EQ (mismatchesOver ([&] (int start, int n) {
                       std::vector<float> wx (x.begin() + start, x.begin() + start + n), nx = wx, wv (wx.size()), nv (wx.size());
                       widecurves::saturate (curve, wx.data(), wv.data(), n, blend);
                       int bad = 0;
                       for (int i = 0; i < n; ++i)
                       {
                           // The curve value has to be taken before the blend overwrites nx. An
                           // input of 2, a curve value of 1 and a mix of 0.5 would blend to 1.5.
                           nv[(size_t) i] = curve.at (nx[(size_t) i]);
                           if (blend)
                               nx[(size_t) i] = nx[(size_t) i] + (nv[(size_t) i] - nx[(size_t) i]) * curve.mix;
                           bad += (sameBits (wv[(size_t) i], nv[(size_t) i]) ? 0 : 1) + (sameBits (wx[(size_t) i], nx[(size_t) i]) ? 0 : 1);
                       }
                       return bad;
                   }),
                   0);
    }

    // The zero round is the control, with a finite value planted. The other two plant a NaN or an
    // infinity, and the flags the pass returns must match the scalar ones.
    for (float poison : { 0.0f, nan, inf })
    {
        SCOPED_TRACE (poison);
        EXPECT_EQ (mismatchesOver ([&] (int start, int n) {
                       std::vector<float> wx (x.begin() + start, x.begin() + start + n), nx = wx;
                       std::vector<float> shaped (other.begin() + start, other.begin() + start + n);
                       // Counting from the end moves the planted sample through the registers as n
                       // grows: at n = 9 it is index 7, within the first eight, at n = 10 index 8,
                       // beyond them.
                       if (n > 2)
                           shaped[(size_t) n - 2] = poison;
                       const float scale = 0.8f;
                       const auto flagged = widecurves::boomAdd (wx.data(), shaped.data(), level.data() + start, scale, n);
                       std::uint32_t found = 0;
                       int bad = 0;
                       for (int i = 0; i < n; ++i)
                       {
                           // A level of 0.5 adds 0.4 of the tanh. A level of zero does not hide a
                           // NaN, as NaN * 0 is still NaN.
                           nx[(size_t) i] += fastmath::tanh (shaped[(size_t) i]) * (level[(size_t) (start + i)] * scale);
                           found |= nonFinite (nx[(size_t) i]);
                           bad += nearTanhPass (wx[(size_t) i], nx[(size_t) i]) ? 0 : 1;
                       }
                       return bad + (flagged == found ? 0 : 1);
                   }),
                   0);

        EXPECT_EQ (mismatchesOver ([&] (int start, int n) {
                       std::vector<float> wx (x.begin() + start, x.begin() + start + n), nx = wx;
                       std::vector<float> delayed (other.begin() + start, other.begin() + start + n);
                       // The planted value is mixed into its own sample and is also the feedback
                       // of the next one, so it reaches two places; the guard keeps the index at 1
                       // or more.
                       if (n > 3)
                           delayed[(size_t) n - 3] = poison;
                       std::vector<float> wWritten (wx.size() + 1, 99.0f), nWritten (wx.size());
                       const float feedback = 0.12f, previous = -0.4f;
                       const float* l = level.data() + start;
                       const auto flagged = widecurves::chorus (wx.data(), delayed.data(), l, wWritten.data(), feedback, previous, n);
                       std::uint32_t found = 0;
                       int bad = sameBits (wWritten[(size_t) n], 99.0f) ? 0 : 1;
                       for (int i = 0; i < n; ++i)
                       {
                           const auto k = (size_t) i;
                           // Each sample's feedback is the delayed value one place earlier, and
                           // the first takes it from previous: 0.12 * -0.4 adds -0.048 there.
                           const float before = i == 0 ? previous : delayed[k - 1];
                           // This needs nx as it came in, so it has to stand before the mix below,
                           // which overwrites it.
                           const float t = fastmath::tanh (nx[k] + feedback * before);
                           nWritten[k] = l[i] > 0.0f ? t : 0.0f;
                           nx[k] = nx[k] + (delayed[k] - nx[k]) * l[i];
                           found |= nonFinite (nx[k]);
                           // Only the written value goes through tanh and gets the tolerance; the
                           // mix is plain arithmetic and must match exactly.
                           bad += (sameBits (wx[k], nx[k]) ? 0 : 1) + (nearTanhPass (wWritten[k], nWritten[k]) ? 0 : 1);
                       }
                       return bad + (flagged == found ? 0 : 1);
                   }),
                   0);

        EXPECT_EQ (mismatchesOver ([&] (int start, int n) {
                       std::vector<float> wx (x.begin() + start, x.begin() + start + n), nx = wx;
                       // One value more than the run, because the last sample's interpolation
                       // reads a[n].
                       std::vector<float> taps (other.begin() + start, other.begin() + start + n + 1);
                       // a[n - 4] takes part in samples n - 5 and n - 4, once as the right
                       // neighbour and once as the left; at n = 5 these are samples 0 and 1.
                       if (n > 4)
                           taps[(size_t) n - 4] = poison;
                       const float* a = taps.data();
                       const float* b = x.data() + 1;
                       const float f1 = 0.3f, f2 = 0.85f, w = 0.4f;
                       const float* l = level.data() + start;
                       const auto flagged = widecurves::stillTaps (a, b, f1, f2, w, wx.data(), l, n);
                       std::uint32_t found = 0;
                       int bad = 0;
                       for (int k = 0; k < n; ++k)
                       {
                           const float tap1 = a[k] + (a[k + 1] - a[k]) * f1, tap2 = b[k] + (b[k + 1] - b[k]) * f2;
                           const float blend = w * tap1 + (1.0f - w) * tap2;
                           nx[(size_t) k] = nx[(size_t) k] + (blend - nx[(size_t) k]) * l[k];
                           found |= nonFinite (nx[(size_t) k]);
                           bad += sameBits (wx[(size_t) k], nx[(size_t) k]) ? 0 : 1;
                       }
                       return bad + (flagged == found ? 0 : 1);
                   }),
                   0);

        for (int form = 0; form < 4; ++form)
        {
            const bool withFeedback = form % 2 == 1, withDepth = form >= 2;
            SCOPED_TRACE (form);
            EXPECT_EQ (mismatchesOver ([&] (int start, int n) {
                           std::vector<float> wx (x.begin() + start, x.begin() + start + n), nx = wx;
                           // wv goes in as the feedback source and comes out holding the new ring
                           // output, so both copies must start from the same values.
                           std::vector<float> wv (other.begin() + start, other.begin() + start + n), nv = wv;
                           std::vector<float> rings (level.begin() + start, level.begin() + start + n);
                           if (n > 5)
                               rings[(size_t) n - 5] = poison;
                           std::vector<float> wWritten (wx.size() + 1, 99.0f), nWritten (wx.size());
                           const float* depth = withDepth ? other.data() + 2 : nullptr;
                           const float* l = level.data() + start;
                           const float feedback = 0.3f;
                           const auto flagged = widecurves::ring (wx.data(), wv.data(), rings.data(), depth, l, wWritten.data(),
                                                                  feedback, withFeedback, n);
                           std::uint32_t found = 0;
                           int bad = sameBits (wWritten[(size_t) n], 99.0f) ? 0 : 1;
                           for (int i = 0; i < n; ++i)
                           {
                               const auto k = (size_t) i;
                               // The feedback uses the old value at the same index, not the sample
                               // just computed. With nx = 1, nv = 0.5 and a ring of 0.5, feedback
                               // alone gives (1 + 0.3 * 0.5) * 0.5 = 0.575.
                               float y = (withFeedback ? nx[k] + feedback * nv[k] : nx[k]) * rings[k];
                               if (withDepth)
                                   y = y * depth[i];
                               nv[k] = y;
                               // The gate affects only what is written: nv keeps y even at level
                               // zero, and a NaN in y still reaches nx through the mix.
                               nWritten[k] = l[i] > 0.0f ? y : 0.0f;
                               nx[k] = nx[k] + (y - nx[k]) * l[i];
                               found |= nonFinite (nx[k]);
                               bad += (sameBits (wx[k], nx[k]) ? 0 : 1) + (sameBits (wv[k], nv[k]) ? 0 : 1)
                                      + (sameBits (wWritten[k], nWritten[k]) ? 0 : 1);
                           }
                           return bad + (flagged == found ? 0 : 1);
                       }),
                       0);
        }
    }
}
#endif
