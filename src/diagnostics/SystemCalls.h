#pragma once
// The few operating-system calls the diagnostics need that JUCE does not offer: the process id
// for every line, whether an earlier process still runs, and an append that lands whole at the end of a file shared by processes.
#include <juce_core/juce_core.h>
#include <cstddef>

namespace dusker::diagnostics
{
// The id of the running process.
int currentProcessId() noexcept;

// True while a process with that id runs; false for a pid of 0 or less.
bool isProcessAlive (int pid) noexcept;

// Appends the bytes at the end of the file in one append-mode write, so lines that several
// processes write at the same moment never overwrite each other. Creates the file (for the
// user alone), not its folder. False when the file cannot be opened or not everything was written.
bool appendToFile (const juce::File& file, const char* data, size_t size);
} // namespace dusker::diagnostics
