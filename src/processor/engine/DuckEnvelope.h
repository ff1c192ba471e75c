#pragma once
// The sidechain duck of one lane over one block: the envelope follows the source lane's
// trigger samples (attack ramp or jump, then exponential release) and the lane is scaled
// by 1 - amount × envelope, sample by sample.
#include "processor/engine/EngineLaneStates.h"
#include <vector>

namespace dusker
{
// The envelope one lane worked out from a source's triggers, kept for the block: lanes that
// follow the same triggers from the same state take it instead of running the chain again.
class DuckShare
{
public:
    // Sized for the longest block (allocates).
    void prepare (int maxBlock);
    // The triggers are about to change.
    void forget() noexcept { trigger = nullptr; }

private:
    friend void duckBlock (DuckState&, const float*, float, float*, float*, float*, int, DuckShare*) noexcept;
    static bool same (const DuckState& a, const DuckState& b) noexcept;

    const float* trigger = nullptr;
    int length = 0;
    DuckState before, after;
    std::vector<float> values;
    std::vector<int> lives;
};

// Ducks n samples of left and right (both null for a clear lane) and carries the envelope
// in duck; gains, when not null, receives each sample's gain. With a share the envelope is
// taken from it when it holds this one, and left in it otherwise.
void duckBlock (DuckState& duck, const float* trigger, float amount, float* left, float* right, float* gains,
                int n, DuckShare* share = nullptr) noexcept;
} // namespace dusker
