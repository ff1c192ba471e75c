#pragma once
// The few operating-system calls the diagnostics log needs that JUCE does not offer: the process
// id for every line, and an append that lands whole at the end of a file shared by processes.
#include <juce_core/juce_core.h>
#include <cstddef>

namespace dusker::diagnostics
{
// The id of the running process.
int currentProcessId() noexcept;

// Appends the bytes at the end of the file in one append-mode write, so lines that several
// processes write at the same moment never overwrite each other. Creates the file, not its
// folder. False when the file cannot be opened or not everything was written.
bool appendToFile (const juce::File& file, const char* data, size_t size);
} // namespace dusker::diagnostics
