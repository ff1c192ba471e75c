#pragma once
// The built Tolva.vst3 loaded as a host loads it, through JUCE's VST3 hosting.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#if JUCE_LINUX
 #include <dlfcn.h>
#endif

namespace dusker::hosttest
{
// The bundle of this build configuration, named by the build.
inline juce::File pluginBundle()
{
    return juce::File (TOLVA_VST3_BUNDLE);
}

// The host unloads the module when its last instance goes. The module has thread-local storage,
// and the leak checker at exit walks the main thread's TLS, which would still point into the
// unloaded block: its tracer then dies and the program aborts after every test passed. Held open
// once here, the module stays loaded to the end of the program.
inline void keepModuleLoaded()
{
#if JUCE_LINUX
    static void* const held = dlopen (pluginBundle().getChildFile ("Contents/x86_64-linux/Tolva.so").getFullPathName().toRawUTF8(),
                                      RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    juce::ignoreUnused (held);
#endif
}

class Vst3Host : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (pluginBundle().isDirectory()) << pluginBundle().getFullPathName();
        keepModuleLoaded();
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

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
};
} // namespace dusker::hosttest
