/*
 * Builds and destroys plugin processors in one process and checks what a fresh one holds, what
 * several share and what remains after the last has gone. The shared services live from the first
 * processor to the last, so the tests compare their state before, between and after instances.
 * Each test declares its temporary data root ahead of the processors, so the folder outlives them
 * on the way out.
 */
#include <gtest/gtest.h>
#include "ProcessorTestSupport.h"
#include "TempDataRoot.h"
#include "core/WorkerParking.h"
#include "processor/DuskerProcessor.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// True while at least one of the three process-wide services exists. It has to be false before the
// first processor and again after the last.
bool anySharedServiceAlive()
{
    return diagnostics::CrashWatch::alive() || PhoneInbox::alive() || PhoneDrops::alive();
}
} // namespace

TEST (ProcessorLifecycle, NewInstanceHasOneBaseStateAndAPublishedSnapshot)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    EXPECT_EQ (p.getName(), "TOLVA");
    EXPECT_EQ (p.getTailLengthSeconds(), 4.0);
    EXPECT_EQ (p.getProgramName (0).isNotEmpty(), true);
    // The base state counts as an entry, so a new instance reports 1 and not 0.
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 1);
    EXPECT_FALSE (fieldsOf (p).hostDirtyNotice.isTimerRunning());
    EXPECT_EQ (fieldsOf (p).hostDirtyNotice.count, 0);
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), 3u);
    // Nothing but the constructor has run so far, so the snapshot must come from there.
    const auto* snap = fieldsOf (p).snapshots.pickUp();
    ASSERT_NE (snap, nullptr);
    EXPECT_EQ (snap->laneCount, 3);
    ASSERT_NE (snap->kit, nullptr); // an empty kit generation until a kit is loaded
    EXPECT_EQ (snap->kit, fieldsOf (p).soundBank.getCurrent());
    EXPECT_EQ (snap->kit->samples[0], nullptr);
    EXPECT_TRUE (fieldsOf (p).clock.followHost); // not the standalone wrapper

    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    EXPECT_NE (editor, nullptr);
}

TEST (ProcessorLifecycle, InstancesShareTheProcessWideServices)
{
    test::TempDataRoot root;
    // A service left over from an earlier test would falsify the counts below, so the test stops
    // here.
    ASSERT_FALSE (anySharedServiceAlive());
    auto first = std::make_unique<DuskerProcessor>();
    // These are weak pointers because a shared one kept here would hold the service alive past
    // both processors, and the expiry checks would fail.
    const std::weak_ptr<diagnostics::CrashWatch> watch = diagnostics::CrashWatch::shared();
    const std::weak_ptr<PhoneDrops> drops = PhoneDrops::shared();
    auto second = std::make_unique<DuskerProcessor>();
    EXPECT_EQ (diagnostics::CrashWatch::shared(), watch.lock());
    EXPECT_EQ (drops.lock()->senderCount(), 2);

    first.reset();
    ASSERT_FALSE (watch.expired());
    EXPECT_EQ (watch.lock()->teardownsNoted(), 1); // each instance notes its own teardown
    EXPECT_EQ (drops.lock()->senderCount(), 1);

    second.reset();
    EXPECT_TRUE (watch.expired());
    EXPECT_FALSE (anySharedServiceAlive());

    DuskerProcessor third;
    EXPECT_TRUE (diagnostics::CrashWatch::alive());
    EXPECT_TRUE (watch.expired()); // a new watch, not the old one
}

TEST (ProcessorLifecycle, HundredCyclesLeaveNothingRunning)
{
    test::TempDataRoot root;
    std::unique_ptr<DuskerProcessor> held;
    for (int i = 0; i < 100; ++i)
    {
        auto p = std::make_unique<DuskerProcessor>();
        p->setRateAndBufferSizeDetails (48000.0, 128);
        p->prepareToPlay (48000.0, 128);
        juce::AudioBuffer<float> buffer (2 + 2 * 9, 128);
        juce::MidiBuffer midi;
        p->processBlock (buffer, midi);
        p->releaseResources();
        // Every third cycle a second instance stays alive over the next cycle.
        if (i % 3 == 0)
            held = std::move (p);
        else if (i % 3 == 1)
            held.reset();
    }
    // The last cycle has i = 99, and 99 % 3 is 0, so that instance was moved into held and is
    // still alive here.
    held.reset();
    EXPECT_FALSE (anySharedServiceAlive());
    EXPECT_EQ (parkedWorkerCount(), 0);
}
