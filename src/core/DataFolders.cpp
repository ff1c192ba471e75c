#include "core/DataFolders.h"
#include "core/platform/PrivateFiles.h"
#include "core/platform/UserFolders.h"
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
juce::File childOf (const juce::File& base, const char* company, const char* product)
{
    if (base == juce::File())
        return {};
    return base.getChildFile (company).getChildFile (product);
}
} // namespace

juce::Array<juce::File> supportFolderCandidates()
{
    juce::Array<juce::File> candidates;
    if (const auto folder = defaultSupportFolder(); folder != juce::File())
        candidates.addIfNotAlreadyThere (folder);
    return candidates;
}

juce::File defaultSupportFolder()
{
    return childOf (platform::localAppDataFolder(), "Halcrest", "Tolva");
}

juce::String ensureWritableFolder (const juce::File& folder)
{
    if (! folder.isDirectory())
    {
        const auto created = makeFolder (folder);
        if (created.failed())
            return "cannot create (" + created.getErrorMessage().trim() + ")";
        if (! folder.isDirectory())
            return "cannot create";
    }
    if (! folder.hasWriteAccess())
        return "not writable";
    return {};
}

juce::File supportFolder()
{
    // The log, crash notes and the device id are kept there: the folder is the user's alone.
    for (const auto& candidate : supportFolderCandidates())
        if (ensureWritableFolder (candidate).isEmpty() && platform::keepPrivate (candidate))
            return candidate;
    return defaultSupportFolder();
}

juce::File newestDataFileIn (const juce::Array<juce::File>& folders, const juce::String& fileName)
{
    juce::File chosen;
    juce::int64 bestTime = 0;
    for (const auto& folder : folders)
    {
        const auto file = folder.getChildFile (fileName);
        if (! file.existsAsFile())
            continue;
        const auto time = file.getLastModificationTime().toMilliseconds();
        if (chosen == juce::File() || time > bestTime)
        {
            chosen = file;
            bestTime = time;
        }
    }
    return chosen;
}

juce::File newestDataFile (const juce::String& fileName)
{
    return newestDataFileIn (supportFolderCandidates(), fileName);
}

juce::File dataFile (const juce::String& fileName)
{
    if (const auto existing = newestDataFile (fileName); existing != juce::File())
        return existing;

    const auto folder = supportFolder();
    if (folder == juce::File())
        return {};
    return folder.getChildFile (fileName);
}

juce::File dataRoot()
{
    const auto root = childOf (platform::roamingAppDataFolder(), "Quorrel Audio", "Dusker");
    if (root != juce::File())
        ensureWritableFolder (root);
    return root;
}
} // namespace dusker
