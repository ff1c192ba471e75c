#pragma once
// The input of every roll: mode, amounts, style key, tempo and what is known of each lane's
// sound. Consumers clamp the amounts where they use them.
#include "core/LaneTraits.h"
#include "core/StyleKey.h"
#include <cstdint>
#include <vector>

namespace dusker
{
struct RollRequest
{
    std::uint8_t mode = 0;            // 1 = percussion, anything else = groove style
    std::uint8_t percussionStyle = 0; // PercussionStyle, percussion mode only
    float density = 0.5f;
    float ghosts = 0.35f;
    float weird = 0.0f;
    float fills = 0.5f;
    float hit = 0.0f;                 // velocity contrast -1..1
    StyleKey style;
    double tempo = 0.0;               // BPM; 0 or less = the style's reference tempo
    std::vector<LaneTraits> laneTraits; // lane order; may be shorter than the lanes

    bool isPercussion() const noexcept { return mode == 1; }

    // The seed hash: a groove roll depends only on the style key, a percussion roll only on
    // the percussion style.
    std::uint64_t hash() const;

    // The traits given to lane `index` when it gets a new seed.
    LaneTraits traitsFor (int index) const noexcept;
};
} // namespace dusker
