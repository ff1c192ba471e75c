#pragma once
// The set of chop sounds that the chop strip publishes for the chop voices: the column picks
// first, then the rest. Handed over as a shared pointer to a const bank, never changed after.
#include "core/SampleData.h"

#include <array>
#include <cstdint>
#include <memory>

namespace dusker::ChopBank
{
constexpr int maxSounds = 54;

struct Bank
{
    std::array<std::shared_ptr<SampleData>, maxSounds> sounds; // empty entries allowed
    std::int32_t numSounds = 0;
    std::int32_t numPicks = 0;
};
} // namespace dusker::ChopBank
