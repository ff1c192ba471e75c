// The followers that keep a block's last samples and take their steps when read must reach the
// states the steps taken at once reach, bit for bit, whichever blocks came (short ones, whose
// states before them count, long ones, one channel or two) and however seldom they are read.
#include "mix/TailFollowers.h"
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace dusker;

TEST (TailFollowers, ReachTheStatesOfTheStepsTakenAtOnce)
{
    struct Case
    {
        const char* name;
        std::vector<int> blocks;
        int channels;
        int readEvery; // blocks between reads
    };
    const Case cases[] = { { "long blocks, read each time", { 512, 200, 65, 66, 512 }, 2, 1 },
                           { "long blocks, read at the end", { 512, 200, 65, 300, 512 }, 2, 5 },
                           { "short blocks between long ones", { 512, 64, 1, 30, 512, 17, 200 }, 2, 3 },
                           { "one channel", { 300, 10, 400, 64, 65 }, 1, 2 } };
    std::mt19937 random (5);
    std::uniform_real_distribution<float> spread (-1.0f, 1.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TailFollowers kept;
        float direct[2] = { 0.25f, -0.5f };
        kept[0] = direct[0];
        kept[1] = direct[1];
        int mismatches = 0, block = 0;
        for (int n : c.blocks)
        {
            std::vector<float> a ((size_t) n), b ((size_t) n);
            for (size_t i = 0; i < a.size(); ++i)
                a[i] = spread (random), b[i] = spread (random);
            const float* v[2] = { a.data(), b.data() };
            const float coefficient = block % 2 == 0 ? 0.3f : 0.05f;
            followedTails (v, c.channels, n, direct, coefficient);
            kept.follow (v, c.channels, n, coefficient);
            if (++block % c.readEvery == 0)
                for (int ch = 0; ch < 2; ++ch)
                    mismatches += std::memcmp (&kept[ch], &direct[ch], sizeof (float)) == 0 ? 0 : 1;
        }
        for (int ch = 0; ch < 2; ++ch)
            mismatches += std::memcmp (&kept[ch], &direct[ch], sizeof (float)) == 0 ? 0 : 1;
        EXPECT_EQ (mismatches, 0);
    }
}
