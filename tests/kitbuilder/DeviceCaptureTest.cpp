/*
 * Checks microphone capture from choosing an input to the end of a recording, using made-up
 * devices in place of hardware, except for one test that lists the machine's real ALSA inputs. A
 * factory hands each capture a device type backed by a shared world of devices, which the test
 * changes to unplug or break them. Once started, a device feeds the sink from its own thread,
 * while the end of a capture is reported on the message thread. One process-wide owner allows a
 * single running capture, so each test has to leave it free for the next.
 */
#include "FakeInputDevices.h"
#include "MessageLoop.h"
#include "RecordingSink.h"
#include "kitbuilder/DeviceCapture.h"
#include <gtest/gtest.h>

namespace
{
// juce::String's plain char constructor expects ASCII, so labels with the middle dot are built
// through fromUTF8.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace

namespace dusker::kit
{
namespace
{
using test::FakeDeviceSpec;
using test::FakeDeviceWorld;
using test::FakeInputDeviceType;

// Keeps the last type made, so a test can announce list changes through it.
struct FakeTypes
{
    // Types and devices keep a reference to this world, so a FakeTypes is declared before the
    // captures that use it.
    FakeDeviceWorld world;
    FakeInputDeviceType* last = nullptr;
    // The returned function holds this object's address, so the object must stay in place as long
    // as the function may be called. Each call replaces last, which does not own the type: it is
    // usable only while the type's owner keeps it alive.
    InputDeviceTypeFactory factory()
    {
        return [this] {
            auto type = std::make_unique<FakeInputDeviceType> (world);
            last = type.get();
            return std::unique_ptr<juce::AudioIODeviceType> (std::move (type));
        };
    }
};

// Waits up to 400 times 5 ms, about 2 s, for three blocks. The device counts a block after its
// callback returns, so success means the callback has finished at least three times.
bool awaitSamples (const std::atomic<long long>& blocks)
{
    for (int i = 0; i < 400 && blocks.load() < 3; ++i)
        juce::Thread::sleep (5);
    return blocks.load() >= 3;
}

TEST (DeviceCapture, EveryStartMessage)
{
    struct Case
    {
        const char* name;
        std::function<void (FakeDeviceWorld&)> setUp;
        juce::String input;
        bool noType;
        juce::String error;
    };
    // In the third case the last value of the spec is failsToOpen: the device is listed and
    // created, but open() returns an error.
    const Case cases[] = {
        { "no device type", [] (FakeDeviceWorld&) {}, "", true, DeviceCapture::noMicHere },
        { "no input at all", [] (FakeDeviceWorld&) {}, "", false, DeviceCapture::noMicFound },
        { "device will not open", [] (FakeDeviceWorld& w) { w.add ("USB Microphone", { { "1" }, 48000.0, true }); },
          "USB Microphone", false, DeviceCapture::wouldNotOpen },
        { "a device records", [] (FakeDeviceWorld& w) { w.add ("USB Microphone"); }, "USB Microphone", false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeTypes types;
        c.setUp (types.world);
        // A factory returning null stands for a system without any device type, which gives a
        // different message from a type that lists no inputs.
        DeviceCapture capture (c.input, 0, c.noType ? InputDeviceTypeFactory ([] { return std::unique_ptr<juce::AudioIODeviceType>(); })
                                                     : types.factory());
        test::RecordingSink sink;
        EXPECT_EQ (capture.start (&sink), c.error);
        EXPECT_EQ (capture.isRunning(), c.error.isEmpty());
        // The owner is shared by the whole process, so a failed start must leave it null.
        EXPECT_EQ (DeviceCapture::owner.load(), c.error.isEmpty() ? &capture : nullptr);
        // Also called after a failed start, where it must not send the sink an end.
        capture.stop();
        EXPECT_EQ (DeviceCapture::owner.load(), nullptr);
        if (c.error.isEmpty())
        {
            ASSERT_EQ (sink.begins.size(), 1u);
            EXPECT_EQ (sink.begins[0], 48000.0);
            EXPECT_EQ (sink.ends, std::vector<juce::String> { "" });
        }
        else
            EXPECT_TRUE (sink.ends.empty());
    }
}

TEST (DeviceCapture, OneMicPerProcessAndFallbacks)
{
    FakeTypes types;
    types.world.add ("AirPods Hands-Free");
    types.world.add ("Audio Interface", { { "1", "2" } });
    test::RecordingSink sinkA, sinkB;
    // Neither this name nor channel 5 exists in the world, so both fall back.
    DeviceCapture first ("Unplugged Mic", 5, types.factory());
    DeviceCapture second ("Audio Interface", 1, types.factory());
    ASSERT_EQ (first.start (&sinkA), "");
    // The remembered device is gone: the first input that is not Bluetooth, at channel 0.
    EXPECT_EQ (first.getInput().name, "Audio Interface");
    EXPECT_EQ (first.getInput().channel, 0);
    // Labels count channels from 1, so channel 0 reads INPUT 1.
    EXPECT_EQ (first.getLabel(), utf8 ("AUDIO INTERFACE · INPUT 1"));
    EXPECT_EQ (second.start (&sinkB), DeviceCapture::micInUse);
    first.stop();
    ASSERT_EQ (second.start (&sinkB), "");
    // Recorded by the fake device's open(), so this shows the remembered channel 1 was really the
    // one opened.
    EXPECT_EQ (types.world.activeChannel, 1);
    EXPECT_EQ (second.getLabel(), utf8 ("AUDIO INTERFACE · INPUT 2"));
    second.stop();
}

TEST (DeviceCaptureThreads, FailuresWhileRecordingEndTheCaptureOnTheMessageThread)
{
    struct Case { const char* name; bool unplug; juce::String error; };
    const Case cases[] = { { "device error", false, DeviceCapture::micStopped },
                           { "device unplugged", true, DeviceCapture::disconnected } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeTypes types;
        types.world.add ("Headset Microphone");
        types.world.add ("Other Microphone");
        test::RecordingSink sink;
        DeviceCapture capture ("Headset Microphone", 0, types.factory());
        ASSERT_EQ (capture.start (&sink), "");
        EXPECT_EQ (capture.getLabel(), "HEADSET MIC");
        // The world stores the base class. The fake's own type is needed for its block counter and
        // for reportError().
        auto* device = dynamic_cast<test::FakeDevice*> (types.world.running);
        ASSERT_NE (device, nullptr);
        // Waits until audio has really flowed, so that the failure comes in the middle of a
        // recording and the sink has samples at the end.
        ASSERT_TRUE (awaitSamples (device->blocks));

        // Another device leaving changes nothing.
        types.world.remove ("Other Microphone");
        types.last->announceListChange();
        EXPECT_TRUE (capture.isRunning());

        if (c.unplug)
        {
            // The running device has its own copy of its spec and goes on sending blocks, so only
            // the announced list change can end the capture. No message loop runs in this branch,
            // so the end must arrive within the announcement.
            types.world.remove ("Headset Microphone");
            types.last->announceListChange();
        }
        else
        {
            device->reportError();
            EXPECT_TRUE (sink.ends.empty()); // told on the message thread, not the device's
            EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sink.ends.empty(); }));
        }
        EXPECT_FALSE (capture.isRunning());
        EXPECT_EQ (sink.ends, std::vector<juce::String> { c.error });
        // Released by the failure itself, without a call to stop().
        EXPECT_EQ (DeviceCapture::owner.load(), nullptr);
        EXPECT_FALSE (sink.received.empty());
    }
}

TEST (DeviceCapture, InputNamesAndLabels)
{
    struct Case { const char* name; juce::String got, want; };
    // The numbered cases use index 3 with names such as "Input 3", so INPUT 4 shows that the
    // number comes from the position and not from the device's text. A device with a single
    // channel gets no channel part at all.
    const Case cases[] = {
        { "mic label", micLabel ("USB Microphone"), "USB MIC" },
        { "lower-case word", micLabel ("Built-in microphone"), "BUILT-IN MIC" },
        { "plain name", micLabel ("Line In"), "LINE IN" },
        { "numbered channel", channelLabel ({ "a", "b", "c", "Input 3" }, 3), "INPUT 4" },
        { "channel word", channelLabel ({ "a", "b", "c", "Channel 3" }, 3), "INPUT 4" },
        { "empty name", channelLabel ({ "a", "b", "c", "" }, 3), "INPUT 4" },
        { "named channel", channelLabel ({ "Mic/Inst 1" }, 0), "MIC/INST 1" },
        { "input label", inputLabel ("Audio Interface", { "1", "2" }, 1), utf8 ("AUDIO INTERFACE · INPUT 2") },
        { "one channel", inputLabel ("USB Microphone", { "1" }, 0), "USB MIC" },
        { "preferred", preferredInput ({ { "AirPods Hands-Free", true, {} }, { "Realtek Microphone", false, {} } }),
          "Realtek Microphone" },
        { "only bluetooth", preferredInput ({ { "Bluetooth Headset", true, {} } }), "Bluetooth Headset" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.got, c.want);
    }
    FakeTypes types;
    types.world.add ("Bluetooth Headset");
    types.world.add ("Desk Mic", { { "L", "R" } });
    const auto inputs = listInputs (true, types.factory());
    ASSERT_EQ (inputs.size(), 2u);
    EXPECT_TRUE (inputs[0].bluetooth);
    EXPECT_EQ (inputs[1].channelNames, juce::StringArray ({ "L", "R" }));
    // The fake type gives index 0, the Bluetooth headset, as its default, so this result comes
    // from the preference for other inputs.
    EXPECT_EQ (defaultInput (types.factory()), "Desk Mic");
    EXPECT_EQ (mic::status(), 0);
}

TEST (DeviceCapture, TheLinuxLayerListsAlsaInputs)
{
    auto type = makeInputDeviceType();
    ASSERT_NE (type, nullptr);
    EXPECT_EQ (type->getTypeName(), "ALSA");
    // JUCE requires a scan before the device names are asked for.
    type->scanForDevices();
    // This machine may have no sound card; listing must still work and name only inputs.
    for (const auto& entry : listInputs (false))
        EXPECT_TRUE (type->getDeviceNames (true).contains (entry.name));
}
} // namespace
} // namespace dusker::kit
