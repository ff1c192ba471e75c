#pragma once
// The built Tolva.vst3 loaded as a host loads it, through JUCE's VST3 hosting.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace dusker::hosttest
{
// The bundle of this build configuration, named by the build.
inline juce::File pluginBundle()
{
    return juce::File (TOLVA_VST3_BUNDLE);
}

class Vst3Host : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (pluginBundle().isDirectory()) << pluginBundle().getFullPathName();
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, pluginBundle().getFullPathName());
        ASSERT_EQ (found.size(), 1);
        description = *found[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> load (double rate = 48000.0, int blockSize = 512)
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (description, rate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    // The hosted parameter of a Tolva parameter id, found by the VST3 id the plug-in client
    // gives it.
    static juce::AudioProcessorParameter* parameter (juce::AudioPluginInstance& plugin, const char* id)
    {
        const auto vst3Id = juce::String ((juce::uint32) juce::String (id).hashCode() & 0x7fffffffu);
        for (auto* p : plugin.getParameters())
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
                if (hosted->getParameterID() == vst3Id)
                    return p;
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
};
} // namespace dusker::hosttest
