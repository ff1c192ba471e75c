#pragma once
// Crash notes say on which of the program's threads a crash struck, so the audio callback tells
// at its start which thread runs it. Notes are armed only in the standalone program, by the
// crash watch; while they are not armed, marking the audio thread does nothing.
namespace dusker::diagnostics
{
// When notes are armed, remembers the calling thread as the audio thread: one atomic load and
// one store, so the audio callback can call it every block.
void noteAudioThread() noexcept;
} // namespace dusker::diagnostics
