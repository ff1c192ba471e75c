#pragma once
// The kits built in the plug-in as the library lists them, from a scan of the built-kits folder
// that its caller keeps between calls: an unchanged folder costs one time check per kit, and a
// kit's "build.xml" is read again only when it changed. Times are the file system's own (to the
// nanosecond where it keeps them): a kit renamed within the second it was made must be read again.
#include "kitbuilder/KitPrinter.h"
#include <map>
#include <vector>

namespace dusker::kit
{
struct BuiltKitScan
{
    struct Entry
    {
        BuiltKitPeek kit;
        juce::int64 modified = 0; // nanoseconds
        juce::Time created;
    };
    juce::File folder;
    std::map<juce::String, Entry> entries; // by the kit's folder name
    std::vector<BuiltKitPeek> kits;         // the last result, oldest kit first
    juce::int64 folderTime = 0; // nanoseconds
    bool valid = false; // cleared by a caller that changed the built kits
};

const std::vector<BuiltKitPeek>& scanBuiltKits (BuiltKitScan& scan);
} // namespace dusker::kit
