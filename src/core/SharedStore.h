#pragma once
// One change of a small JSON store that every instance of the program shares ("Saved sounds.json",
// "Library shelf.json"): the whole file is re-read, changed and replaced inside a cross-process
// lock, so instances writing at once lose none of each other's entries.
#include <juce_core/juce_core.h>

#include <functional>

namespace dusker::sharedstore
{
// Store files larger than this are not ours and are not read.
constexpr juce::int64 maxStoreBytes = 4 * 1024 * 1024;
constexpr int depthLimit = 16;
constexpr int lockWaitMs = 500;

struct Messages
{
    juce::String busy, unreadable, unsaved, readOnly;
};

// The lock's name: the prefix and the signed decimal 64-bit text hash of the file's full path.
juce::String lockName (const juce::String& prefix, const juce::File& file);

// The file beside the store that carries its lock (in the user's own folder, never a shared one).
juce::File lockFile (const juce::String& prefix, const juce::File& file);

// The file's top-level JSON object within the size cap; false (and void) for a missing file or
// anything else.
bool readObject (const juce::File& file, juce::var& object);

// Locks (a lock that cannot be made in a folder that cannot be written fails with readOnly, one
// another process holds with busy), refuses a file that exists but holds no JSON object, then asks the change for the new
// document (its failure writes nothing) and replaces the file with it, CR LF multi-line JSON.
juce::Result change (const juce::File& file, const juce::String& lockPrefix, const Messages& messages,
                     const std::function<juce::Result (juce::var& document)>& makeDocument);

// A new object holding the properties of the old one in their order (nothing for a non-object).
juce::var copyOfObject (const juce::var& old);

// The file's (modification ms, size), or (0, -1) when it is missing.
void stampOf (const juce::File& file, juce::int64& modified, juce::int64& size);
} // namespace dusker::sharedstore
