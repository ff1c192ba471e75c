/*
 * Works from the module's path alone and does not check that the folder exists. A module in
 * "Contents/<architecture folder>" leads to "Contents/Resources", one level above its own folder.
 */
#include "core/ResourcesFolder.h"
#include "core/platform/OwnModule.h"

namespace dusker
{
juce::File resourcesFolderFor (const juce::File& moduleFile)
{
    const auto folder = moduleFile.getParentDirectory();
    if (folder.getFileName() == platform::bundleArchitectureFolder())
        return folder.getParentDirectory().getChildFile ("Resources");
    return moduleFile.getSiblingFile ("Resources");
}

juce::File ownResourcesFolder()
{
    const auto module = platform::ownModuleFile();
    return module == juce::File() ? juce::File() : resourcesFolderFor (module);
}
} // namespace dusker
