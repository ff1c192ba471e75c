#pragma once
// Every layer of every pattern hit at its loop position after swing, feel, nudge, humanize
// and layer delay, worked out once for a snapshot, feel and tempo and kept bucketed by
// position, so a block only looks at the hits that can fall into it.
#include "processor/EngineSnapshot.h"
#include <cstdint>
#include <vector>

namespace dusker
{
struct HitTimes
{
    struct Entry
    {
        double p = 0.0;            // loop position in steps, unwrapped
        double key = 0.0;          // p wrapped into the loop
        std::uint8_t lane = 0, step = 0, hit = 0, layer = 0;
    };

    static constexpr int maxEntries = snapshotlimit::lanes * snapshotlimit::steps * snapshotlimit::hitsPerStep * 3;
    static constexpr int bucketsPerStep = 4;
    static constexpr int maxBuckets = snapshotlimit::steps * bucketsPerStep;

    HitTimes();

    std::vector<Entry> entries;              // pattern order: lane, step, hit, layer
    std::vector<std::uint16_t> byPosition;   // entry indices, bucket by bucket
    std::vector<std::uint16_t> bucketStart;  // buckets + 1 offsets into byPosition
    std::vector<std::uint64_t> picked;       // one bit per entry, set for the block
    std::vector<EngineStep> hits;            // the steps worked from, lane by lane
    int count = 0;
    int buckets = 0;
    std::uint64_t key = 0;
    std::uint64_t stamp = 0;                 // the hits stamp of the snapshot last checked
    int laneCount = 0, loopSteps = 0;        // of the hits kept
    std::uint32_t hitLanes = 0;              // one bit per lane with a hit in the loop
    bool valid = false;
};
} // namespace dusker
