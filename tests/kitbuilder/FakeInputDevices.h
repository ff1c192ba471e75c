/*
 * Stands in for audio hardware behind JUCE's device interfaces, with one shared world object that
 * the test edits and the fakes read. The device type copies the list of names when it scans and
 * looks the device up in the world when it creates one. Opening a device records the chosen
 * channel there, and starting it registers the device as running and launches its thread. The
 * world must outlive the types and devices, which hold references to it.
 */
#pragma once
// A device type of our own for the tests: named input devices with named channels, each of
// which, once started, calls its callback from a thread of its own with a steady tone on the
// active channel. Devices can be unplugged, made to fail to open, or to report an error.
#include <juce_audio_devices/juce_audio_devices.h>
#include <map>

namespace dusker::test
{
struct FakeDeviceSpec
{
    juce::StringArray channelNames { "1" };
    double rate = 48000.0;
    bool failsToOpen = false;
};

// What the devices share with the test: the list and the running device.
struct FakeDeviceWorld
{
    // The map sorts by name, so the order in which devices were added is kept separately and
    // decides how they are listed.
    std::map<juce::String, FakeDeviceSpec> devices;
    juce::StringArray order;
    // Not owned: set when a device starts and cleared when that device stops.
    juce::AudioIODevice* running = nullptr;
    int activeChannel = -1;

    void add (const juce::String& name, FakeDeviceSpec spec = {})
    {
        devices[name] = spec;
        order.add (name);
    }
    // A device already created keeps its own copy of the spec and goes on running, and a type
    // lists the name until its next scan.
    void remove (const juce::String& name)
    {
        devices.erase (name);
        order.removeString (name);
    }
};

class FakeDevice : public juce::AudioIODevice, private juce::Thread
{
public:
    FakeDevice (FakeDeviceWorld& w, const juce::String& name, FakeDeviceSpec s)
        : juce::AudioIODevice (name, "Fake"), juce::Thread ("fake device"), world (w), spec (s)
    {
    }
    // The thread has to end before the members it uses are destroyed.
    ~FakeDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return {}; }
    juce::StringArray getInputChannelNames() override { return spec.channelNames; }
    juce::Array<double> getAvailableSampleRates() override { return { spec.rate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 256 }; }
    int getDefaultBufferSize() override { return 256; }
    // An empty text means success. The lowest set bit becomes the active channel: a mask with only
    // bit 1 set gives 1, and an empty mask gives -1.
    juce::String open (const juce::BigInteger& inputs, const juce::BigInteger&, double, int) override
    {
        if (spec.failsToOpen)
            return "cannot open";
        world.activeChannel = inputs.findNextSetBit (0);
        isOpenNow = true;
        return {};
    }
    void close() override
    {
        stop();
        isOpenNow = false;
    }
    bool isOpen() override { return isOpenNow; }
    void start (juce::AudioIODeviceCallback* cb) override
    {
        // The callback is stored and told about the start before the thread runs, because the
        // thread uses it from its first block.
        callback = cb;
        cb->audioDeviceAboutToStart (this);
        world.running = this;
        startThread();
    }
    void stop() override
    {
        // The thread ends first, so no block follows audioDeviceStopped() and the callback is not
        // cleared while a block is using it. A second call, such as close() after stop(), finds
        // the callback null and tells nobody again.
        stopThread (2000);
        if (callback != nullptr)
            callback->audioDeviceStopped();
        callback = nullptr;
        // Another device may have started since, and its entry must stay.
        if (world.running == this)
            world.running = nullptr;
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 256; }
    double getCurrentSampleRate() override { return spec.rate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return {}; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    // As a driver does from its own thread.
    void reportError() { callback->audioDeviceError ("driver failed"); }

    // Atomic because the device's thread counts while the test's thread reads.
    std::atomic<long long> blocks { 0 };

private:
    void run() override
    {
        std::vector<float> in (256), out (256);
        // A sine with a peak of 0.25 and a cycle of about 63 samples. The same block is sent each
        // time.
        for (int i = 0; i < 256; ++i)
            in[(size_t) i] = 0.25f * std::sin (i * 0.1f);
        const float* inputs[] { in.data() };
        float* outputs[] { out.data() };
        while (! threadShouldExit())
        {
            // Passes one input and one output channel, however many names the spec has.
            callback->audioDeviceIOCallbackWithContext (inputs, 1, outputs, 1, 256, {});
            ++blocks;
            // Unlike a plain sleep, this wait is cut short by stopThread(). Pausing 2 ms per
            // block, where 256 samples at 48000 Hz last about 5.3 ms, can deliver audio faster
            // than real time.
            wait (2);
        }
    }

    FakeDeviceWorld& world;
    FakeDeviceSpec spec;
    juce::AudioIODeviceCallback* callback = nullptr;
    bool isOpenNow = false;
};

class FakeInputDeviceType : public juce::AudioIODeviceType
{
public:
    explicit FakeInputDeviceType (FakeDeviceWorld& w) : juce::AudioIODeviceType ("Fake"), world (w) {}

    // A snapshot: later changes to the world do not show in the names until the next scan.
    void scanForDevices() override { names = world.order; }
    juce::StringArray getDeviceNames (bool wantInputNames) const override
    {
        return wantInputNames ? names : juce::StringArray();
    }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* d, bool) const override { return d != nullptr ? names.indexOf (d->getName()) : -1; }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    // The caller owns the result. The lookup uses the world and not the scanned names, so a device
    // removed since the scan gives null.
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String& inputName) override
    {
        const auto found = world.devices.find (inputName);
        return found == world.devices.end() ? nullptr : new FakeDevice (world, inputName, found->second);
    }
    // As the platform does when a device comes or goes.
    void announceListChange() { callDeviceChangeListeners(); }

private:
    FakeDeviceWorld& world;
    juce::StringArray names;
};
} // namespace dusker::test
