#pragma once
// The operating system's side of writing a user's file safely: a file made new (never through a
// link) whose every write is checked to the last byte and which is synced to the disk before it
// is closed, a rename over the target, and a sync of the folder so the rename itself survives a
// crash. Also whether a process still runs, so a dead writer's temporary file can be told.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
class NewFile
{
public:
    // Creates the file, which must not exist yet.
    explicit NewFile (const juce::File& file);
    ~NewFile();

    bool isOpen() const noexcept;

    // Writes all the bytes at the offset; false when any of them did not reach the file (a full
    // disk, a size limit, an error).
    bool writeAt (juce::int64 offset, const void* data, size_t size);

    // True when the file's length on disk is the length expected and it reached the disk.
    // Closes the file either way.
    bool syncAndClose (juce::int64 expectedLength);

private:
#if JUCE_WINDOWS
    std::unique_ptr<juce::FileOutputStream> stream;
#else
    int fd = -1;
#endif
    JUCE_DECLARE_NON_COPYABLE (NewFile)
};

// Replaces the target with the file in one step: a reader sees the old file or the new one.
bool renameOver (const juce::File& from, const juce::File& target);

// Gives the file the target's name only when no file has it yet; exists is set when one had.
bool renameNoReplace (const juce::File& from, const juce::File& target, bool& exists);

// Makes a rename or a new name in the folder survive a crash (nothing to do where the system
// keeps names itself).
bool syncFolder (const juce::File& folder);

// Whether new files can be made in the folder: false for a read-only disk or a folder the user
// may not write, whoever the user is.
bool canWriteIn (const juce::File& folder);

int currentProcessId();

// False only when no process with the id runs now.
bool processRuns (int processId);
} // namespace dusker::platform
