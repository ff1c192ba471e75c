#pragma once
// Every layer of every pattern hit at its loop position after swing, feel, nudge, humanize
// and layer delay, worked out once for a snapshot, feel and tempo and kept bucketed by
// position, so a block only looks at the hits that can fall into it.
#include "processor/EngineSnapshot.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace dusker
{
struct HitTimes
{
    // Written whole before it is read: the table is not cleared when made.
    struct Entry
    {
        double p;                  // loop position in steps, unwrapped
        double key;                // p wrapped into the loop
        std::uint8_t lane, step, hit, layer;
    };

    static constexpr int maxEntries = snapshotlimit::lanes * snapshotlimit::steps * snapshotlimit::hitsPerStep * 3;
    static constexpr int bucketsPerStep = 4;
    static constexpr int maxBuckets = snapshotlimit::steps * bucketsPerStep;

    HitTimes();

    // The first count of each are set before they are read; an engine made for one export
    // then touches only the pages its hits fill.
    std::unique_ptr<Entry[]> entries;             // pattern order: lane, step, hit, layer
    std::unique_ptr<std::uint16_t[]> byPosition;  // entry indices, bucket by bucket
    std::vector<std::uint16_t> bucketStart;  // buckets + 1 offsets into byPosition
    std::vector<std::uint64_t> picked;       // one bit per entry, set for the block
    // The steps worked from, lane by lane: each step's count, and its hits up to it as their
    // bytes, so the table holds no page of hits a pattern does not have.
    std::vector<std::int32_t> keptCounts;
    std::unique_ptr<unsigned char[]> hitBytes;
    int count = 0;
    int buckets = 0;
    std::uint64_t key = 0;
    std::uint64_t stamp = 0;                 // the hits stamp of the snapshot last checked
    int laneCount = 0, loopSteps = 0;        // of the hits kept
    std::uint32_t hitLanes = 0;              // one bit per lane with a hit in the loop
    bool valid = false;
};
} // namespace dusker
