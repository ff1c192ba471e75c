#pragma once
// The states of a strip's tone filters while they are not heard (their knob at the top): each
// block the states would follow the block's last samples (followedTails), a chain of steps
// that nothing needs until the filter is heard again or a rest check reads the states. The
// samples are kept instead, and the steps are taken when the states are next read, with the
// same values.
#include "mix/BlockOps.h"
#include <algorithm>

namespace dusker
{
class TailFollowers
{
public:
    // The states, the kept samples followed first.
    float* settled() noexcept
    {
        if (keptChannels > 0)
        {
            const float* v[2] = { kept[0], kept[1] };
            followedTails (v, keptChannels, tail, states, keptCoefficient);
            keptChannels = 0;
        }
        return states;
    }

    float& operator[] (int channel) noexcept { return settled()[channel]; }

    // followedTails (v, channels, n, states, coefficient), its steps left for later where the
    // block is long enough that the states before it do not count.
    void follow (const float* const* v, int channels, int n, float coefficient) noexcept
    {
        const int count = std::min (channels, 2);
        if (n < tail || count < 1)
        {
            followedTails (v, channels, n, settled(), coefficient);
            return;
        }
        for (int ch = 0; ch < count; ++ch)
            std::copy (v[ch] + n - tail, v[ch] + n, kept[ch]);
        keptChannels = count;
        keptCoefficient = coefficient;
    }

    // The first of a block's n samples that follow() reads.
    static int readsFrom (int n) noexcept { return n < tail ? 0 : n - tail; }

private:
    // The samples followedTails reads of a long block: the one its states start from and 64.
    static constexpr int tail = 65;
    float states[2] {};
    float kept[2][tail] {};
    int keptChannels = 0;
    float keptCoefficient = 0.0f;
};
} // namespace dusker
