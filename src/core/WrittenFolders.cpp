/*
 * Keeps a text list of folders, one path to a line with the latest first, and goes through it
 * later to find leftover temporaries. noteWrittenFolder rewrites the list unless the folder
 * already heads it; sweepWrittenFolders works out which targets the leftovers belong to and adds
 * up what sweepStaleTemporariesOf reports for each.
 */
#include "core/WrittenFolders.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
constexpr int keptFolders = 32;

juce::StringArray notedFolders()
{
    auto lines = juce::StringArray::fromLines (writtenFoldersFile().loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}
} // namespace

juce::File writtenFoldersFile()
{
    return supportFolder().getChildFile ("Written folders.txt");
}

void noteWrittenFolder (const juce::File& folder)
{
    auto folders = notedFolders();
    const auto path = folder.getFullPathName();
    // An empty list gives an empty string here, so its size needs no test first.
    if (folders[0] == path)
        return;
    folders.removeString (path);
    folders.insert (0, path);
    // A new path on a full list makes 33 entries, and the one at index 32, the oldest, is dropped.
    folders.removeRange (keptFolders, folders.size());
    replaceFileText (writtenFoldersFile(), folders.joinIntoString ("\n") + "\n");
}

int sweepWrittenFolders()
{
    int deleted = 0;
    for (const auto& path : notedFolders())
    {
        if (! juce::File::isAbsolutePath (path) || ! juce::File (path).isDirectory())
            continue;
        // Only hidden names of the program's own temporaries: "." + target + "." + writer + ".tolvatmp".
        juce::Array<juce::File> targets;
        for (const auto& entry : juce::RangedDirectoryIterator (juce::File (path), false, ".*.tolvatmp", juce::File::findFiles))
        {
            const auto name = entry.getFile().getFileName();
            // ".kit.wav.123.tolvatmp" loses its first dot, then ".tolvatmp", then ".123", which
            // leaves "kit.wav".
            const auto target = name.substring (1).upToLastOccurrenceOf (".", false, false).upToLastOccurrenceOf (".", false, false);
            if (isTemporaryFileName (name) && target.isNotEmpty())
                targets.addIfNotAlreadyThere (entry.getFile().getSiblingFile (target));
        }
        // Swept after the iteration has ended, and once per target even when it has several
        // temporaries.
        for (const auto& target : targets)
            deleted += sweepStaleTemporariesOf (target);
    }
    return deleted;
}
} // namespace dusker
