/*
 * Provides an audio device that plays to nowhere, and the device type through which JUCE's device
 * manager creates it. While started, a worker thread clears the buffer, hands it to the callback
 * and sleeps until the next block is due. The device must be opened before it is started; stop
 * ends the thread and waits for it, and close and open both go through stop, so the buffer is not
 * resized under a running callback.
 */
#include "core/platform/SilentAudioDevice.h"
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace dusker::platform
{
namespace
{
constexpr const char* deviceName = "Silent Output";
constexpr int channels = 2;

class SilentDevice final : public juce::AudioIODevice
{
public:
    SilentDevice() : juce::AudioIODevice (deviceName, silentDeviceTypeName) {}
    ~SilentDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return { "Left", "Right" }; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0, 88200.0, 96000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 32, 64, 128, 256, 512, 1024, 2048 }; }
    int getDefaultBufferSize() override { return 512; }

    juce::String open (const juce::BigInteger&, const juce::BigInteger& outputs, double sampleRate, int bufferSize) override
    {
        // Ends a running worker first, since the lines below change what it reads.
        close();
        rate = sampleRate > 0.0 ? sampleRate : 48000.0;
        // A size of 0 gives the default 512, while 10 is raised to 16 and 10000 lowered to 8192.
        block = bufferSize > 0 ? juce::jlimit (16, 8192, bufferSize) : getDefaultBufferSize();
        activeOutputs = outputs;
        // Clears the bits from 2 upwards, leaving at most the two real channels. With bits 0 to 3
        // set, bits 0 and 1 remain; an empty set stays empty.
        activeOutputs.setRange (channels, activeOutputs.getHighestBit() + 1, false);
        buffer.setSize (channels, block);
        opened = true;
        return {};
    }

    void close() override
    {
        stop();
        opened = false;
    }

    bool isOpen() override { return opened; }

    void start (juce::AudioIODeviceCallback* newCallback) override
    {
        // A joinable worker means the device is already playing, so a second start is ignored and
        // the first callback stays.
        if (! opened || newCallback == nullptr || worker.joinable())
            return;
        // The callback prepares itself before the thread exists, so no block can reach it too
        // early.
        newCallback->audioDeviceAboutToStart (this);
        callback = newCallback;
        {
            const std::lock_guard<std::mutex> hold (mutex);
            // Still true after an earlier stop; left so, the new thread would end after one block.
            stopping = false;
        }
        worker = std::thread ([this] { run(); });
    }

    // Must be called from a thread other than the worker, which cannot join itself. The lock is
    // released before the join because the worker needs it to see the flag, and the callback hears
    // of the stop only after its last block.
    void stop() override
    {
        if (! worker.joinable())
            return;
        {
            const std::lock_guard<std::mutex> hold (mutex);
            stopping = true;
        }
        wake.notify_all();
        worker.join();
        auto* stopped = std::exchange (callback, nullptr);
        stopped->audioDeviceStopped();
    }

    bool isPlaying() override { return worker.joinable(); }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return block; }
    double getCurrentSampleRate() override { return rate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    void run()
    {
        using clock = std::chrono::steady_clock;
        // The length of one block: 512 samples at 48000 Hz last about 10.67 ms.
        const auto period = std::chrono::duration_cast<clock::duration> (std::chrono::duration<double> (block / rate));
        auto due = clock::now();
        float* outputs[channels] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
        for (;;)
        {
            // The buffer's own clear() skips a buffer it believes clear: the callback writes
            // through the raw pointers behind its back.
            for (auto* channel : outputs)
                juce::FloatVectorOperations::clear (channel, block);
            callback->audioDeviceIOCallbackWithContext (nullptr, 0, outputs, channels, block, {});
            // Counted from the previous due time, not from now, so the time the callback takes
            // does not add up as drift: after 3 ms of work in a 10.67 ms period, about 7.67 ms are
            // left to wait.
            due += period;
            // After a stall (a debugger, a suspended machine) the pace restarts from now rather
            // than catching up with a burst of blocks.
            if (clock::now() > due + period)
                due = clock::now();
            std::unique_lock<std::mutex> hold (mutex);
            // The flag is tested before waiting as well, so a stop during the callback is not
            // missed. A timeout gives false and the next block follows.
            if (wake.wait_until (hold, due, [this] { return stopping; }))
                return;
        }
    }

    double rate = 48000.0;
    int block = 512;
    bool opened = false;
    // Only reported to the manager; the callback is given both channels whatever is set here.
    juce::BigInteger activeOutputs;
    juce::AudioBuffer<float> buffer;
    juce::AudioIODeviceCallback* callback = nullptr;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    // Guarded by the mutex. The rate, block size and callback need no lock, as they change only
    // while no worker runs.
    bool stopping = false;
};

class SilentDeviceType final : public juce::AudioIODeviceType
{
public:
    SilentDeviceType() : juce::AudioIODeviceType (silentDeviceTypeName) {}
    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray() : juce::StringArray (deviceName);
    }
    int getDefaultDeviceIndex (bool forInput) const override { return forInput ? -1 : 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        return ! asInput && isSilentDevice (device) ? 0 : -1;
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String& inputName) override
    {
        // An empty output name stands for the default device; asking for any input is refused.
        if (inputName.isNotEmpty() || (outputName.isNotEmpty() && outputName != deviceName))
            return nullptr;
        return new SilentDevice();
    }
};
} // namespace

std::unique_ptr<juce::AudioIODeviceType> makeSilentDeviceType()
{
    return std::make_unique<SilentDeviceType>();
}

bool openSilentDeviceIfNone (juce::AudioDeviceManager& manager)
{
    const auto* current = manager.getCurrentAudioDevice();
    // A device open for input alone does not count, as it has no output to replace.
    if (current != nullptr && ! current->getActiveOutputChannels().isZero())
        return false;
    bool known = false;
    // The type is looked for by name so that repeated calls do not add it twice.
    for (auto* type : manager.getAvailableDeviceTypes())
        known = known || type->getTypeName() == silentDeviceTypeName;
    if (! known)
        manager.addAudioDeviceType (makeSilentDeviceType());
    manager.setCurrentAudioDeviceType (silentDeviceTypeName, false);
    // Asks the manager what it really opened instead of assuming success.
    return isSilentDevice (manager.getCurrentAudioDevice());
}

bool isSilentDevice (const juce::AudioIODevice* device) noexcept
{
    // The cast of a null pointer is null, so no device gives false.
    return dynamic_cast<const SilentDevice*> (device) != nullptr;
}
} // namespace dusker::platform
