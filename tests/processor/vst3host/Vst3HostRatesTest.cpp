// The sample rates a host may set up: what nothing can be played at (no rate, a negative one, one
// past 768 kHz, a largest block below one sample) is refused and the plug-in keeps what it had;
// every rate from 8 kHz to 768 kHz plays the loop.
#include "HostedLoop.h"
// Must be defined before the include: it makes JUCE's header bring in the VST3 SDK's declarations
// alone, without the SDK's sources.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#include <cmath>
#include <limits>

using namespace dusker;

namespace
{
using HostedRates = hosttest::HostedLoop;
} // namespace

// Talks to the built binary through the raw VST3 interfaces, because JUCE's prepareToPlay returns
// nothing and would hide the answer setupProcessing gives.
TEST_F (HostedRates, SetupsNothingCanPlayAtAreRefused)
{
    using namespace Steinberg;
    // Unloads the library when it goes out of scope, so every interface obtained from it has to be
    // released before the test ends.
    juce::DynamicLibrary module;
    ASSERT_TRUE (module.open (hosttest::pluginBundle().getChildFile ("Contents/x86_64-linux/Tolva.so").getFullPathName()));
    using GetFactory = IPluginFactory* (PLUGIN_API*) ();
    auto getFactory = (GetFactory) module.getFunction ("GetPluginFactory");
    ASSERT_NE (getFactory, nullptr);
    auto* factory = getFactory();
    ASSERT_NE (factory, nullptr);
    Vst::IComponent* component = nullptr;
    // Stops at the first class in the audio effect category; classes of other categories, such as
    // an edit controller, are passed over.
    for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
    {
        PClassInfo info;
        ASSERT_EQ (factory->getClassInfo (i, &info), kResultOk);
        if (std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            ASSERT_EQ (factory->createInstance (info.cid, Vst::IComponent::iid, (void**) &component), kResultOk);
        }
    }
    ASSERT_NE (component, nullptr);
    ASSERT_EQ (component->initialize (nullptr), kResultOk);
    Vst::IAudioProcessor* audio = nullptr;
    // A successful query adds a reference of its own, which is why audio and component are each
    // released below.
    ASSERT_EQ (component->queryInterface (Vst::IAudioProcessor::iid, (void**) &audio), kResultOk);

    struct Case
    {
        const char* name;
        double rate;
        int32 block;
        tresult answer;
    };
    // The refused rows come first, so they run before this instance has accepted any setup from
    // the table. NaN needs its own row: it compares false with both limits, so a plain "below or
    // above" check would let it through.
    const Case cases[] = { { "no rate", 0.0, 512, kResultFalse },
                           { "a negative rate", -48000.0, 512, kResultFalse },
                           { "a rate that is not a number", std::numeric_limits<double>::quiet_NaN(), 512, kResultFalse },
                           { "just below 8 kHz", 7999.0, 512, kResultFalse },
                           { "just past 768 kHz", 768001.0, 512, kResultFalse },
                           { "1.32 MHz", 1.32e6, 512, kResultFalse },
                           { "1 GHz", 1.0e9, 512, kResultFalse },
                           { "a largest block of none", 48000.0, 0, kResultFalse },
                           { "a negative largest block", 48000.0, -1, kResultFalse },
                           { "8 kHz", 8000.0, 512, kResultTrue },
                           { "768 kHz", 768000.0, 512, kResultTrue },
                           { "a block of one", 48000.0, 1, kResultTrue } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // ProcessSetup takes the block size before the rate, the reverse of the order in Case.
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, c.block, c.rate };
        EXPECT_EQ (audio->setupProcessing (setup), c.answer);
        // Refused or not, the component activates with the last setup it took.
        EXPECT_EQ (component->setActive (true), kResultOk);
        // VST3 allows setupProcessing only while the component is inactive, so each pass switches
        // it off for the next.
        EXPECT_EQ (component->setActive (false), kResultOk);
    }
    audio->release();
    component->terminate();
    component->release();
    factory->release();
}

TEST_F (HostedRates, EveryRateFrom8kHzTo768kHzPlaysTheLoop)
{
    ASSERT_NE (plugin, nullptr);
    for (const double rate : { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0,
                               192000.0, 352800.0, 384000.0, 705600.0, 768000.0 })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        prepare (rate, hosttest::loopBlockSize);
        // The loop's first hits.
        const auto out = play ((int) (0.3 * rate), true);
        // Gathered into one flag so that a bad render fails once per rate, not once per sample: at
        // 768 kHz, 0.3 s is about 230400 samples a channel.
        bool finite = true;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < out.getNumSamples(); ++i)
                finite = finite && std::isfinite (out.getSample (ch, i));
        EXPECT_TRUE (finite);
        // Silence is finite too, so the level check on the first channel proves the hits sounded.
        EXPECT_GT (out.getMagnitude (0, 0, out.getNumSamples()), hosttest::loopThreshold);
    }
}
