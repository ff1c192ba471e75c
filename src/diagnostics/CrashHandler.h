#pragma once
// The operating system's side of crash notes: finding the program's own module, installing the
// crash handlers (signal handlers on an alternate stack on Linux, the unhandled-exception filter
// on Windows), thread ids and the plain file write a crashing process can still make.
#include <cstdint>

namespace dusker::diagnostics::crashnote
{
// Fills the module fields of prepared() and installs the handlers (the exception filter, or the
// signal handlers), keeping the previous ones.
bool installExceptionFilter() noexcept;

// The calling thread's id; async-signal-safe.
std::uint64_t currentThreadKey() noexcept;

// Creates or replaces the file and writes the bytes with direct system calls.
void writeNoteFile (const char* path, const char* data, int size) noexcept;
} // namespace dusker::diagnostics::crashnote
