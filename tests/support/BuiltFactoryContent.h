#pragma once
// The factory content the build writes: "Tolva Factory.pack" in the build folder's resources
// (the tolva_factory_content target).
#include <juce_core/juce_core.h>

namespace dusker::test
{
inline juce::File builtFactoryContent()
{
    auto build = juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_BINARY_DIR", {}));
    if (build == juce::File())
    {
        // Programs lie one or two folders below the build folder.
        build = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
        for (int i = 0; i < 3 && ! build.getChildFile ("resources/factory").isDirectory(); ++i)
            build = build.getParentDirectory();
    }
    return build.getChildFile ("resources/factory");
}
} // namespace dusker::test
