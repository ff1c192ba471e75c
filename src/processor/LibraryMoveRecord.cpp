/*
 * Keeps a small text file that names a library move in progress, so that a later start can delete
 * copies the move left behind. It is written before the copying, removed when the move ends in
 * order and otherwise read by the sweep.
 */
#include "processor/LibraryMoveRecord.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/platform/DurableFile.h"

namespace dusker
{
juce::File libraryMoveRecordFile()
{
    return dataRoot().getChildFile ("Library move.txt");
}

void writeLibraryMoveRecord (const juce::File& folder, const std::vector<LibraryFolderMove::Copy>& copies)
{
    // The first line is the process id, the second the target folder, and each further line one
    // file name.
    juce::StringArray lines { juce::String (platform::currentProcessId()), folder.getFullPathName() };
    for (const auto& c : copies)
        lines.add (c.to.getFileName());
    replaceFileText (libraryMoveRecordFile(), lines.joinIntoString ("\n") + "\n");
}

void removeLibraryMoveRecord()
{
    libraryMoveRecordFile().deleteFile();
}

int sweepLeftLibraryMove (const juce::File& installDirectory)
{
    const auto record = libraryMoveRecordFile();
    auto lines = juce::StringArray::fromLines (record.loadFileAsString());
    lines.removeEmptyStrings();
    // While the process that wrote the record still runs, its move may be going on, so both record
    // and copies are left alone.
    if (lines.size() < 2 || platform::processRuns (lines[0].getIntValue()))
        return 0;
    const juce::File folder (juce::File::isAbsolutePath (lines[1]) ? lines[1] : juce::String());
    int deleted = 0;
    // A move that switched over reads its packs from that folder: they are the library's now.
    if (folder != juce::File() && folder != installDirectory)
        for (int i = 2; i < lines.size(); ++i)
            if (const auto copy = folder.getChildFile (lines[i]); copy.getParentDirectory() == folder && copy.existsAsFile())
                deleted += copy.deleteFile() ? 1 : 0;
    record.deleteFile();
    return deleted;
}
} // namespace dusker
