/*
 * Derives lock file paths from names and hands them to the user file lock that each holder owns.
 */
#include "core/ProcessLock.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
// Called from the initialiser list, so that the folder exists before the lock member is
// constructed on the file.
juce::File madeFolderFor (const juce::File& lockFile)
{
    makeFolder (lockFile.getParentDirectory());
    return lockFile;
}

// "kits" gives ".kits.lock". Characters illegal in file names are dropped, so "a:b" and "ab" share
// one lock.
juce::String lockFileName (const juce::String& name) { return "." + juce::File::createLegalFileName (name) + ".lock"; }
} // namespace

juce::File lockFileIn (const juce::File& folder, const juce::String& name) { return folder.getChildFile (lockFileName (name)); }

juce::File lockFileBeside (const juce::File& guarded, const juce::String& name)
{
    return lockFileIn (guarded.getParentDirectory(), name);
}

HeldProcessLock::HeldProcessLock (const juce::String& name, int timeoutMs)
    : lock (lockFileIn (supportFolder(), name), timeoutMs)
{
}

HeldProcessLock::HeldProcessLock (const juce::File& lockFile, int timeoutMs) : lock (madeFolderFor (lockFile), timeoutMs) {}
} // namespace dusker
