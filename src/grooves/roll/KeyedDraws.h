#pragma once
// Stateless random draws keyed by a 64-bit seed and three small integers: the same seed and
// arguments give the same value wherever they are drawn.
#include <cstdint>
#include <vector>

namespace dusker
{
// The lane seed itself on bar 0, a seed of its own on every later bar.
std::uint64_t barSeed (std::uint64_t laneSeed, int bar) noexcept;

std::uint64_t drawKey (std::uint64_t seed, std::int32_t a, std::int32_t b, std::int32_t c) noexcept;
// In [0, 1]; may be exactly 1.
float unitDraw (std::uint64_t seed, std::int32_t a, std::int32_t b, std::int32_t c) noexcept;
// p <= 0 never passes, p >= 1 always passes.
bool chanceDraw (std::uint64_t seed, std::int32_t a, std::int32_t b, float p, std::int32_t c) noexcept;
float rangeDraw (std::uint64_t seed, std::int32_t a, std::int32_t b, float lo, float hi, std::int32_t c) noexcept;
std::int32_t intDraw (std::uint64_t seed, std::int32_t a, std::int32_t b, std::int32_t lo, std::int32_t hi,
                      std::int32_t c) noexcept;
// An index drawn in proportion to the weights (negative ones count as 0); 0 for an empty list
// or no positive weight. A row of weight 0 never wins while another weight is positive.
int weightedPick (std::uint64_t seed, std::int32_t a, std::int32_t b, const std::vector<float>& weights);

// A weighted pick over any list of rows that carry a `weight`.
template <typename Row>
int pickWeightedRow (std::uint64_t seed, std::int32_t b, const std::vector<Row>& rows)
{
    std::vector<float> weights;
    weights.reserve (rows.size());
    for (const auto& row : rows)
        weights.push_back (row.weight);
    return weightedPick (seed, 0, b, weights);
}

struct StepWeight
{
    int step = 0;
    float weight = 0.0f;
};

// About `count` of the candidates' steps without repetition, heavy weights first; the
// fraction of `count` decides one more step by a draw.
std::vector<int> weightedSubset (std::uint64_t seed, const std::vector<StepWeight>& candidates, float count,
                                 std::int32_t saltA, std::int32_t saltB);
} // namespace dusker
