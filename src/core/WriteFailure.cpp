/*
 * Finds the reason for a failed write by testing the nearest folder that exists, write access
 * first and free space second, and builds the caption from the answer.
 */
#include "core/WriteFailure.h"
#include "core/platform/DurableFile.h"

namespace dusker
{
juce::String whyNotWritten (const juce::File& folder)
{
    // With only /a present, /a/b/c climbs to /a; a root is its own parent, which ends the loop.
    auto existing = folder;
    while (! existing.isDirectory() && existing.getParentDirectory() != existing)
        existing = existing.getParentDirectory();
    if (! platform::canWriteIn (existing))
        return "it cannot be written";
    if (existing.getBytesFreeOnVolume() < 1024 * 1024)
        return "the disk is full";
    return {};
}

juce::String couldNotWriteTo (const juce::File& folder)
{
    const auto reason = whyNotWritten (folder);
    return "Could not write to " + folder.getFileName() + (reason.isEmpty() ? juce::String() : juce::String::fromUTF8 (" \xc2\xb7 ") + reason);
}
} // namespace dusker
