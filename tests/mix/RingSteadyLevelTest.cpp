// The turning ring with its level standing at one value gives the bits of the same pass fed
// that value sample by sample: every output (v from where it is asked for), the line's values
// and the non-finite flag, for runs of every length, with depth or none, negative zeros in x
// and levels that gate the line.
#include "mix/FastMath.h"
#include "mix/WideCurves.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace dusker;

#if DUSKER_WIDE
TEST (RingSteadyLevel, GivesTheFilledLevelsBits)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    constexpr int longest = 45;
    std::vector<float> x[2], depth (longest);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < longest; ++i)
            x[ch].push_back (i % 7 == ch ? -0.0f : std::cos (0.51f * (float) i + (float) ch) * (i == 30 ? 1.0e38f : 1.5f));
    for (int i = 0; i < longest; ++i)
        depth[(size_t) i] = 0.3f + 0.01f * (float) i;

    int mismatches = 0;
    for (const float level : { 1.0f, 0.35f, 0.0f, -0.0f })
        for (const bool withDepth : { false, true })
            for (int n = 0; n <= longest; ++n)
            {
                std::vector<float> out[2][3], want[2][3]; // x, v, written
                for (int ch = 0; ch < 2; ++ch)
                {
                    out[ch][0] = want[ch][0] = std::vector<float> (x[ch].begin(), x[ch].begin() + n);
                    out[ch][1] = out[ch][2] = want[ch][1] = want[ch][2] = std::vector<float> ((size_t) n, 99.0f);
                }
                const std::vector<float> levels ((size_t) n, level);
                const float* d = withDepth ? depth.data() : nullptr;
                float* ox[2] = { out[0][0].data(), out[1][0].data() };
                float* ov[2] = { out[0][1].data(), out[1][1].data() };
                float* ow[2] = { out[0][2].data(), out[1][2].data() };
                float* wx[2] = { want[0][0].data(), want[1][0].data() };
                float* wv[2] = { want[0][1].data(), want[1][1].data() };
                float* ww[2] = { want[0][2].data(), want[1][2].data() };
                fastmath::SineTurns steadySine (0.9, 0.21), filledSine (0.9, 0.21);
                const int vFrom = n > 20 ? n - 17 : 0;
                const auto steadyFlag = widecurves::ringTurning (ox, ov, ow, steadySine, d, level, n, vFrom);
                const auto filledFlag = widecurves::ringTurning (wx, wv, ww, filledSine, d, levels.data(), n);
                mismatches += steadyFlag == filledFlag ? 0 : 1;
                for (int ch = 0; ch < 2; ++ch)
                    for (int k = 0; k < 3; ++k)
                    {
                        const int from = k == 1 ? vFrom : 0;
                        mismatches += n == from || std::memcmp (out[ch][k].data() + from, want[ch][k].data() + from,
                                                                sizeof (float) * (size_t) (n - from)) == 0 ? 0 : 1;
                    }
            }
    EXPECT_EQ (mismatches, 0);
}
#endif
