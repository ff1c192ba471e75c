// The silent stand-in device: its thread calls at the pace of real time with cleared output,
// stops cleanly, and the standalone's fallback opens it only when nothing else is open.
#include "core/platform/SilentAudioDevice.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>

namespace dusker
{
namespace
{
struct CountingCallback final : juce::AudioIODeviceCallback
{
    void audioDeviceIOCallbackWithContext (const float* const*, int ins, float* const* outs, int outCount, int samples,
                                           const juce::AudioIODeviceCallbackContext&) override
    {
        shapeRight = shapeRight && ins == 0 && outCount == 2 && outs != nullptr && samples == expectedBlock;
        for (int c = 0; shapeRight && c < outCount; ++c)
            for (int i = 0; i < samples; ++i)
            {
                clearOnEntry = clearOnEntry && outs[c][i] == 0.0f;
                outs[c][i] = 0.5f; // the device must clear it again before the next call
            }
        if (++calls == wanted)
            reached.signal();
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override { ++starts; }
    void audioDeviceStopped() override { ++stops; }

    int expectedBlock = 0;
    int wanted = 0;
    std::atomic<int> calls { 0 }, starts { 0 }, stops { 0 };
    std::atomic<bool> shapeRight { true }, clearOnEntry { true };
    juce::WaitableEvent reached;
};

// A manager that finds no sound devices at all, as on a machine without any.
struct DevicelessManager final : juce::AudioDeviceManager
{
    void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>&) override {}
};
} // namespace

TEST (SilentAudioDevice, CallsAtTheRealTimePaceOfItsBlocksWithClearedOutput)
{
    auto type = platform::makeSilentDeviceType();
    type->scanForDevices();
    ASSERT_EQ (type->getDeviceNames (false).size(), 1);
    EXPECT_TRUE (type->getDeviceNames (true).isEmpty());
    std::unique_ptr<juce::AudioIODevice> device (type->createDevice (type->getDeviceNames (false)[0], {}));
    ASSERT_NE (device, nullptr);
    EXPECT_TRUE (platform::isSilentDevice (device.get()));

    constexpr double rate = 48000.0;
    constexpr int block = 480; // 10 ms
    juce::BigInteger outputs;
    outputs.setRange (0, 2, true);
    ASSERT_TRUE (device->open ({}, outputs, rate, block).isEmpty());
    EXPECT_EQ (device->getCurrentBufferSizeSamples(), block);
    EXPECT_EQ (device->getActiveOutputChannels().countNumberOfSetBits(), 2);

    CountingCallback callback;
    callback.expectedBlock = block;
    callback.wanted = 20;
    const auto start = std::chrono::steady_clock::now();
    device->start (&callback);
    ASSERT_TRUE (callback.reached.wait (10000));
    const double elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    device->stop();
    const int callsAtStop = callback.calls.load();

    // The 20th call comes 19 blocks after the first: not sooner, as a device that ran free would.
    EXPECT_GE (elapsed, 19 * block / rate * 0.95);
    EXPECT_TRUE (callback.shapeRight.load());
    EXPECT_TRUE (callback.clearOnEntry.load());
    EXPECT_EQ (callback.starts.load(), 1);
    EXPECT_EQ (callback.stops.load(), 1);
    EXPECT_FALSE (device->isPlaying());
    juce::Thread::sleep (30);
    EXPECT_EQ (callback.calls.load(), callsAtStop);
}

TEST (SilentAudioDevice, OpensOnlyWhenNoDeviceIsOpenAndIsNotSavedAsTheChoice)
{
    DevicelessManager manager;
    manager.initialise (0, 2, nullptr, true);
    ASSERT_EQ (manager.getCurrentAudioDevice(), nullptr);

    CountingCallback callback;
    callback.expectedBlock = 512;
    callback.wanted = 3;
    manager.addAudioCallback (&callback);
    ASSERT_TRUE (platform::openSilentDeviceIfNone (manager));
    auto* device = manager.getCurrentAudioDevice();
    ASSERT_NE (device, nullptr);
    EXPECT_TRUE (platform::isSilentDevice (device));
    EXPECT_EQ (device->getActiveOutputChannels().countNumberOfSetBits(), 2);
    EXPECT_EQ (device->getCurrentBufferSizeSamples(), 512);
    // The clock the callbacks drive runs.
    EXPECT_TRUE (callback.reached.wait (10000));
    // The saved audio setup keeps naming no device, so a real one is used once it is there.
    EXPECT_EQ (manager.createStateXml(), nullptr);
    // With a device open, nothing changes.
    EXPECT_FALSE (platform::openSilentDeviceIfNone (manager));
    EXPECT_EQ (manager.getCurrentAudioDevice(), device);
    manager.removeAudioCallback (&callback);
    manager.closeAudioDevice();
    EXPECT_EQ (callback.stops.load(), 1);
}
} // namespace dusker
