#pragma once
// The reverb send's add while its cut is not heard: the lane goes into the send as it is, and
// each channel's cut low-pass only follows the lane (for when the cut is turned up), both in
// one walk over the lane.
#include <cstdint>

namespace dusker::sendadd
{
// send[ch][i] += lane[ch][i] x amount for the first channels (1 or 2) and n samples, while
// states[ch] follows lane[ch] through the one-pole low-pass state += (v - state) x coefficient.
// The follower runs sixteen samples a step (state' = c^16 state + coefficient x the sum of
// c^(15 - t) v[t], c = 1 - coefficient), the same filter regrouped: it differs from the
// sample-by-sample form only by rounding. Eight samples a register where the processor has
// AVX2, four elsewhere, with the same bits. Returns 1 when a sum came out not finite.
std::uint32_t addFollowing (float* const* send, const float* const* lane, int channels, int n, float amount,
                            float* states, float coefficient) noexcept;
} // namespace dusker::sendadd
