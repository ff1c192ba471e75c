#include "TempFolder.h"
#include "ThreadWakeups.h"
#include "kitbuilder/KitPrinter.h"
#include <gtest/gtest.h>
#include <thread>

namespace dusker::kit
{
namespace
{
// A renderer the test holds at a gate, so jobs can be queued while one is being rendered.
struct GatedRenderer
{
    // Both members are atomic because the printer's thread and the test's thread use them at the
    // same time. started goes up before the wait, so the test can tell that a render is being
    // held.
    std::atomic<bool> open { false };
    std::atomic<int> started { 0 };
    Sample operator() (const RenderInput& input)
    {
        ++started;
        while (! open.load())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        // A job without a first layer gives an empty sample, which the printer reports as a result
        // that is not ok.
        if (input.layers[0] == nullptr)
            return {};
        auto out = std::make_shared<SampleData>();
        out->buffer.makeCopyOf (input.layers[0]->buffer);
        out->sampleRate = 48000.0;
        return out;
    }
};

Sample tone()
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (1, 4800);
    for (int i = 0; i < 4800; ++i)
        s->buffer.setSample (0, i, 0.5f * std::sin (i * 0.05f));
    return s;
}

PrintJob job (const juce::String& id, std::int64_t number, const juce::File& out, bool memoryOnly, bool withSound = true)
{
    PrintJob j;
    j.soundId = id;
    j.jobNumber = number;
    j.outputFile = out;
    j.memoryOnly = memoryOnly;
    if (withSound)
        j.input.layers[0] = tone();
    return j;
}

// Taking results also removes them from the printer, so they are gathered over many calls. After
// about five seconds it returns what it has, and callers must check the size.
std::vector<PrintResult> awaitResults (Printer& printer, size_t count)
{
    std::vector<PrintResult> all;
    for (int i = 0; i < 1000 && all.size() < count; ++i)
    {
        for (auto& r : printer.takeResults())
            all.push_back (std::move (r));
        juce::Thread::sleep (5);
    }
    return all;
}

TEST (PrinterThreads, QueueKeepsOneJobPerSoundInPlace)
{
    testsupport::TempFolder temp;
    // Shared because the test and the printer's callback need the same gate, and atomic members
    // cannot be copied.
    auto gate = std::make_shared<GatedRenderer>();
    Printer printer ({}, [gate] (const RenderInput& in) { return (*gate) (in); });
    const auto out = [&] (const char* name) { return temp.path().getChildFile (name); };

    printer.enqueue (job ("running", 1, out ("running.wav"), false));
    // The first job must have left the queue before others are added; otherwise the later job for
    // "running" would replace it instead of waiting as an entry of its own.
    for (int i = 0; i < 1000 && gate->started.load() == 0; ++i)
        juce::Thread::sleep (1);
    ASSERT_EQ (gate->started.load(), 1);
    EXPECT_TRUE (printer.isBusy()); // the queue is empty, a job renders
    printer.enqueue (job ("a", 2, out ("a.wav"), false));
    printer.enqueue (job ("b", 3, out ("b.wav"), true));
    printer.enqueue (job ("a", 4, out ("a.wav"), false));
    printer.enqueue (job ("running", 5, out ("running.wav"), false, false)); // nothing to render
    printer.enqueue (job ("a", 6, out ("a.wav"), false));
    EXPECT_TRUE (printer.takeResults().empty());
    gate->open = true;

    // Six jobs give four results: jobs 4 and 6 each take over the waiting place of "a", while job
    // 5 is queued anew because job 1 is already rendering.
    const auto results = awaitResults (printer, 4);
    ASSERT_EQ (results.size(), 4u);
    EXPECT_EQ (results[0].soundId, "running");
    EXPECT_EQ (results[1].soundId, "a"); // the first a's place, the newest a's fields
    EXPECT_EQ (results[1].jobNumber, 6);
    EXPECT_EQ (results[2].soundId, "b");
    EXPECT_EQ (results[3].soundId, "running");
    EXPECT_TRUE (results[0].ok);
    EXPECT_TRUE (results[2].ok);
    EXPECT_FALSE (results[3].ok);
    EXPECT_EQ (results[3].sample, nullptr);
    EXPECT_TRUE (out ("a.wav").existsAsFile());
    EXPECT_FALSE (out ("b.wav").exists()); // memory only: nothing written
    // The last result can be picked up shortly before the printer stops being busy, hence the
    // short wait.
    for (int i = 0; i < 200 && printer.isBusy(); ++i)
        juce::Thread::sleep (5);
    EXPECT_FALSE (printer.isBusy());
    EXPECT_TRUE (printer.takeResults().empty());
}

TEST (PrinterThreads, DestroyingWaitsForTheRunningRender)
{
    auto gate = std::make_shared<GatedRenderer>();
    auto printer = std::make_unique<Printer> (Printer::RawLoader {}, [gate] (const RenderInput& in) { return (*gate) (in); });
    printer->enqueue (job ("x", 1, {}, true));
    for (int i = 0; i < 1000 && gate->started.load() == 0; ++i)
        juce::Thread::sleep (1);
    // The gate has to be opened from another thread, since this one is blocked in reset() until
    // the render ends.
    std::thread opener ([gate] {
        juce::Thread::sleep (100);
        gate->open = true;
    });
    printer.reset(); // returns only once the render has let go of the renderer
    EXPECT_TRUE (gate->open.load());
    // A std::thread that is destroyed without being joined ends the program.
    opener.join();
}
// An idle printer sleeps until a job comes, and the job is rendered at once.
TEST (PrinterIdleThreads, SleepsUntilAJobComes)
{
    auto gate = std::make_shared<GatedRenderer>();
    gate->open = true;
    Printer printer ({}, [gate] (const RenderInput& in) { return (*gate) (in); });
    // Gives the new thread time to start and settle, so that its first wakeups are not counted.
    juce::Thread::sleep (50);
    const auto before = testsupport::threadWakeups ("Tolva printer");
    ASSERT_GE (before, 0);
    juce::Thread::sleep (500);
    // One stray wakeup is tolerated. A thread that polled every 5 ms would show about 100 in this
    // half second.
    EXPECT_LE (testsupport::threadWakeups ("Tolva printer") - before, 1);
    printer.enqueue (job ("x", 1, {}, true));
    const auto results = awaitResults (printer, 1);
    ASSERT_EQ (results.size(), 1u);
    EXPECT_TRUE (results[0].ok);
}
} // namespace
} // namespace dusker::kit
