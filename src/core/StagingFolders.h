#pragma once
// Hidden folders a writer fills before its files are whole (a take pack's parts, the files of one
// save): named with the writing process's id, so that the next start deletes those of a writer
// killed part way at once and never one whose writer still runs.
#include <juce_core/juce_core.h>

namespace dusker
{
// A fresh staging folder's name: the prefix (".build-"), an id, a dot and this process's id.
juce::String stagingFolderName (const juce::String& prefix);

// Deletes the folder's staging folders of the prefix whose writer has ended, and any a day old
// (an older version's, which name no process, once an hour old); the number deleted.
int sweepStaleStagingFolders (const juce::File& folder, const juce::String& prefix);
} // namespace dusker
