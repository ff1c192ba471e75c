// Every test program starts JUCE's message manager once, so timers, async calls and
// components work in tests as they do in the program, and points the per-user folders at a
// temporary root, so no test (nor a plug-in it hosts) writes into the real home.
#include "TempDataRoot.h"
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>
#if JUCE_LINUX
 #include <dlfcn.h>
#endif

namespace
{
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce_ = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce_.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce_;
};
} // namespace

int main (int argc, char** argv)
{
#if JUCE_LINUX
    // JUCE unloads the X libraries it opened when it shuts down; what they still hold (the cursor
    // theme's cache) would then read as leaked. Held open here, they stay loaded to the end.
    for (const auto* name : { "libX11.so.6", "libXcursor.so.1" })
        dlopen (name, RTLD_NOW | RTLD_GLOBAL);
#endif
    ::testing::InitGoogleTest (&argc, argv);
    const dusker::test::TempDataRoot dataRoot;
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
