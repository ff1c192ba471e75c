/*
 * Pins down the bus setup a host sees: the buses a newly built processor declares, the layouts
 * busLayoutSupported accepts, and the name shown for a host that is not recognised. The declared
 * buses are read from a real processor, while the layout table goes straight to the free function
 * and needs none. Both sides count one main output plus eight lanes, so a change to the number of
 * lanes touches both tests.
 */
#include <gtest/gtest.h>
#include "processor/BusLayout.h"
#include "processor/DuskerProcessor.h"
#include "processor/HostName.h"

using namespace dusker;
using Set = juce::AudioChannelSet;

TEST (BusLayout, ProcessorDeclaresRecordInMainAndEightLaneOutputs)
{
    DuskerProcessor p;
    ASSERT_EQ (p.getBusCount (true), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Record In");
    EXPECT_EQ (p.getBus (true, 0)->getDefaultLayout(), Set::stereo());
    ASSERT_EQ (p.getBusCount (false), 9);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Main");
    EXPECT_TRUE (p.getBus (false, 0)->isEnabled());
    for (int i = 1; i <= 8; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (p.getBus (false, i)->getName(), "Lane " + juce::String (i));
        EXPECT_FALSE (p.getBus (false, i)->isEnabled());
        EXPECT_EQ (p.getBus (false, i)->getDefaultLayout(), Set::stereo());
    }
    // The VST3 answers are reached by a cast, so this also fails when the processor no longer
    // derives from the interface; the assert stops before a null pointer is used.
    auto* extensions = dynamic_cast<juce::VST3ClientExtensions*> (&p);
    ASSERT_NE (extensions, nullptr);
    EXPECT_FALSE (extensions->getPluginHasMainInput());
}

TEST (BusLayout, SupportedLayouts)
{
    struct Case
    {
        const char* name;
        juce::Array<Set> inputs;
        juce::Array<Set> outputs;
        bool supported;
    };
    const Set off = Set::disabled(), st = Set::stereo(), mono = Set::mono();
    juce::Array<Set> lanesOff;
    lanesOff.add (st);
    for (int i = 0; i < 8; ++i)
        lanesOff.add (off);
    // Copies lanesOff by value, so one case cannot alter another. Index 0 is the main output, so
    // index 3 is lane 3 and the other seven lanes stay off.
    auto withLane = [&] (Set s) { auto a = lanesOff; a.set (3, s); return a; };

    const Case cases[] = {
        { "main mono", { st }, { mono }, false },
        { "main stereo, lanes off", { st }, lanesOff, true },
        { "a lane stereo", { st }, withLane (st), true },
        { "a lane mono", { st }, withLane (mono), false },
        { "a lane 5.1", { st }, withLane (Set::create5point1()), false },
        { "input off", { off }, lanesOff, true },
        { "input mono", { mono }, lanesOff, true },
        { "no input bus", {}, lanesOff, true },
        { "input 5.1", { Set::create5point1() }, lanesOff, false },
        { "two inputs", { st, st }, lanesOff, false },
        { "no output bus", { st }, {}, false },
        { "main off", { st }, { off }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ (busLayoutSupported (layout), c.supported);
    }
}

TEST (BusLayout, AHostNotRecognisedIsNamedYourDaw)
{
    // The test program is neither a known host nor the standalone app.
    EXPECT_EQ (hostDisplayName(), "YOUR DAW");
}
