#include <gtest/gtest.h>
#include "kitbuilder/DawCapture.h"
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace dusker;

namespace
{
// Checks, on the audio thread, that it is only reached between its begin and its end; the
// plain fields are safe only when the tap's handover orders the two threads.
struct CheckingSink : kit::CaptureSink
{
    void beginCapture (double rate) override { begunAt = rate; }
    void pushSamples (const float* samples, int count) override
    {
        if (begunAt <= 0.0 || ended)
            ++faults;
        for (int i = 0; i < count; ++i)
            sum += samples[i];
        received += count;
    }
    void endCapture (const juce::String&) override { ended = true; }

    double begunAt = 0.0;
    bool ended = false;
    int faults = 0;
    long long received = 0;
    double sum = 0.0;
};
} // namespace

// The message thread starts, stops and destroys sources (freeing each sink at once) while the
// audio thread pushes blocks: no push may reach a sink before its begin or after its detach.
TEST (KitBuilderThreads, SourcesComeAndGoWhileTheHostPushes)
{
    kit::HostTap tap;
    tap.hostRate = 48000.0;
    std::atomic<bool> done { false };
    std::atomic<long long> blocks { 0 };
    std::thread audio ([&]
    {
        std::vector<float> left (300, 0.5f), right (300, 0.0f);
        const float* channels[] { left.data(), right.data() };
        while (! done)
        {
            tap.push (channels, 2, 300);
            ++blocks;
        }
    });

    long long delivered = 0;
    int faults = 0;
    for (int round = 0; round < 300; ++round)
    {
        auto sink = std::make_unique<CheckingSink>();
        auto capture = std::make_unique<kit::DawCapture> (tap, "YOUR DAW");
        ASSERT_EQ (capture->start (sink.get()), "");
        const auto seen = blocks.load();
        while (blocks.load() < seen + 2)
            std::this_thread::yield();
        if (round % 2 == 0)
            capture->stop();
        capture.reset();
        faults += sink->faults;
        delivered += sink->received;
        EXPECT_DOUBLE_EQ (sink->sum, 0.5 * (double) sink->received);
    }
    done = true;
    audio.join();
    EXPECT_EQ (faults, 0);
    EXPECT_GT (delivered, 0);
    EXPECT_EQ (tap.sink.load(), nullptr);
}
