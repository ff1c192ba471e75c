// The processor's message-thread watches that rest while they have nothing to do, so a still
// window wakes no more often than it must: the ambiance watch while no bed plays in the loop,
// the sound identity worker's delivery while no sound is being heard.
#include <gtest/gtest.h>
#include "MessageLoop.h"
#include "RollLibrary.h"
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "processor/IdentityWorker.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

TEST (IdleWatches, TheAmbianceWatchRunsOnlyWhileABedPlays)
{
    test::TempDataRoot root;
    const auto content = root.root().getChildFile ("Content");
    ASSERT_TRUE (writeRollPacks (content, rollPacks()));
    DuskerProcessor p (content);
    EXPECT_TRUE (fieldsOf (p).ambianceWatch.isTimerRunning()) << "started with the processor";
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! fieldsOf (p).ambianceWatch.isTimerRunning(); }, 3000)) << "no bed: it rests";

    // A commit that brings a bed into the loop wakes it, and it keeps watching the tempo.
    auto bed = makeLane (Role::ambiance);
    ASSERT_TRUE (bed.ensureBedHit (16));
    fieldsOf (p).pattern.lanes.push_back (bed);
    p.patternChanged();
    EXPECT_TRUE (fieldsOf (p).ambianceWatch.isTimerRunning());
    runMessageLoopUntil ([] { return false; }, 3 * DuskerProcessor::AmbianceWatch::periodMs);
    EXPECT_TRUE (fieldsOf (p).ambianceWatch.isTimerRunning());

    // An undo that takes the bed away lets it rest again.
    p.undo();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! fieldsOf (p).ambianceWatch.isTimerRunning(); }, 3000));
}

TEST (IdleWatches, TheIdentityWorkerDeliversOnlyWhileSoundsAreBeingHeard)
{
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("one.wav");
    ASSERT_TRUE (writeTestWav (file, 0.7f));
    IdentityWorker worker;
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! worker.isDelivering(); }, 3000)) << "nothing queued: it rests";

    int delivered = 0;
    worker.onResults = [&] (const juce::String&, const std::vector<LibraryIndex::Heard>& heard) { delivered += (int) heard.size(); };
    worker.enqueue ({ { "kit", "one", file } });
    EXPECT_TRUE (worker.isDelivering());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return delivered == 1; }, 5000));
    EXPECT_FALSE (worker.isDelivering()) << "the last result delivered";

    // The same sound may be heard again, and the worker wakes for it.
    worker.enqueue ({ { "kit", "one", file } });
    EXPECT_TRUE (worker.isDelivering());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return delivered == 2; }, 5000));
    EXPECT_FALSE (worker.isDelivering());
}
