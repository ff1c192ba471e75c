#include <gtest/gtest.h>
#include "mix/SendAdd.h"
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace dusker;

// Against the send's sample-by-sample loop, over lengths around the sixteen-sample steps and
// coefficients from the lowest cut at 192 kHz to the highest at 8 kHz: the send's sums keep
// every bit, and the followed states stay within 1e-6 of the loop's (run in double precision)
// for a lane that peaks at 1, closer than the loop itself in single precision comes.
TEST (SendAdd, AddsTheLaneExactlyAndFollowsTheCutWithinItsBound)
{
    std::mt19937 random (5);
    std::uniform_real_distribution<float> unit (-1.0f, 1.0f);
    for (const float coefficient : { 0.00098f, 0.0039f, 0.15f, 0.61f })
        for (const int n : { 0, 1, 15, 16, 17, 47, 512, 1000 })
        {
            SCOPED_TRACE (testing::Message() << "coefficient " << coefficient << ", " << n << " samples");
            std::vector<float> lane[2], send[2], expected[2];
            for (int ch = 0; ch < 2; ++ch)
            {
                for (int i = 0; i < n; ++i)
                    lane[ch].push_back (unit (random));
                send[ch].assign ((size_t) n, 0.0f);
                for (int i = 0; i < n; ++i)
                    send[ch][(size_t) i] = unit (random);
                expected[ch] = send[ch];
            }
            float states[2] = { 0.3f, -0.2f }, single[2] = { 0.3f, -0.2f };
            double reference[2] = { 0.3, -0.2 };
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    expected[ch][(size_t) i] += lane[ch][(size_t) i] * 0.36f;
                    reference[ch] += (lane[ch][(size_t) i] - reference[ch]) * coefficient;
                    single[ch] += (lane[ch][(size_t) i] - single[ch]) * coefficient;
                }
            float* s[2] = { send[0].data(), send[1].data() };
            const float* l[2] = { lane[0].data(), lane[1].data() };
            EXPECT_EQ (sendadd::addFollowing (s, l, 2, n, 0.36f, states, coefficient), 0u);
            for (int ch = 0; ch < 2; ++ch)
            {
                EXPECT_EQ (send[ch], expected[ch]);
                EXPECT_NEAR (states[ch], reference[ch], 1.0e-6);
                EXPECT_LE (std::abs (states[ch] - reference[ch]), std::abs (single[ch] - reference[ch]) + 1.0e-7);
            }
        }
}

// A sum that is not finite is reported wherever it falls, in a step or in the tail; a lone
// channel leaves the other state alone.
TEST (SendAdd, ReportsASumThatIsNotFinite)
{
    for (const int at : { 0, 9, 31, 40 })
    {
        SCOPED_TRACE (at);
        std::vector<float> lane (42, 0.25f), send (42, 0.0f);
        lane[(size_t) at] = std::numeric_limits<float>::infinity();
        float* s[1] = { send.data() };
        const float* l[1] = { lane.data() };
        float states[2] = { 0.0f, 7.0f };
        EXPECT_EQ (sendadd::addFollowing (s, l, 1, 42, 0.5f, states, 0.01f), 1u);
        EXPECT_EQ (states[1], 7.0f);
    }
}
