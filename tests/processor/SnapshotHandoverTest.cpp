/*
 * Checks how engine snapshots pass from one publisher to one reader, first step by step on a
 * single thread, then with both running at once. The publisher fills writeTarget() and calls
 * publish(); the reader calls pickUp(). Each snapshot is marked with the number its publish will
 * get, so the reader can tell from the fields alone whether it is whole and in order.
 */
#include <gtest/gtest.h>
#include "processor/SnapshotHandover.h"
#include <thread>

using namespace dusker;

namespace
{
// Every field a reader checks carries the same mark, so a torn snapshot shows.
void mark (EngineSnapshot& s, int value)
{
    s.laneCount = value;
    for (auto& lane : s.lanes)
    {
        lane.choke = value;
        lane.steps.back().count = value;
    }
    s.bars = value;
}

bool consistent (const EngineSnapshot& s)
{
    for (const auto& lane : s.lanes)
        if (lane.choke != s.laneCount || lane.steps.back().count != s.laneCount)
            return false;
    // mark() leaves sequence alone; it comes from publish(). This holds only while the n-th
    // publish carries mark n.
    return s.bars == s.laneCount && s.sequence == s.laneCount;
}
} // namespace

TEST (SnapshotHandover, ReaderGetsTheNewestOfSeveralPublishes)
{
    auto handover = std::make_unique<SnapshotHandover>();
    EXPECT_EQ (handover->pickUp(), nullptr);
    for (int i = 1; i <= 3; ++i)
    {
        mark (handover->writeTarget(), i);
        EXPECT_EQ (handover->publish(), i);
    }
    const auto* s = handover->pickUp();
    ASSERT_NE (s, nullptr);
    EXPECT_EQ (s->sequence, 3);
    EXPECT_TRUE (consistent (*s));
    EXPECT_EQ (handover->pickUp(), s); // nothing new: the same slot again
    EXPECT_NE (&handover->writeTarget(), s);
}

TEST (SnapshotHandoverThreads, PublisherAndReaderNeverShareASlot)
{
    auto handover = std::make_unique<SnapshotHandover>();
    constexpr int publishes = 20000;
    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 }, backwards { 0 }, seen { 0 };

    std::thread reader ([&]
    {
        int last = 0;
        // Goes on past done until number 20000 has been read, since the last publish may come
        // after the reader's latest pick-up.
        while (! done.load() || last < publishes)
        {
            if (const auto* s = handover->pickUp())
            {
                if (! consistent (*s))
                    ++torn;
                // An equal number is fine: pickUp() gives the same slot again until something
                // newer is published.
                if (s->sequence < last)
                    ++backwards;
                if (s->sequence != last)
                    ++seen;
                last = s->sequence;
            }
        }
    });
    for (int i = 1; i <= publishes; ++i)
    {
        auto& target = handover->writeTarget();
        mark (target, i);
        handover->publish();
    }
    done = true;
    reader.join();
    EXPECT_EQ (torn.load(), 0);
    EXPECT_EQ (backwards.load(), 0);
    EXPECT_GT (seen.load(), 0);
}
