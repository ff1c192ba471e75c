#pragma once
// Crash notes: a small text file, "crash-<pid>.txt" in "Crash notes", that the standalone program
// writes at the moment it crashes, saying what struck where, on which of its threads, what it
// was doing and which build was loaded. Everything the crash handler needs is prepared when the
// notes are armed; the handler itself formats into a fixed buffer and writes with plain system
// calls. A later session reads the note back (readCrashNote).
#include "diagnostics/CrashRecords.h"
#include <juce_core/juce_core.h>
#include <cstdint>

namespace dusker::diagnostics
{
// A note being formatted: appends stop at 8191 bytes, the text stays NUL-terminated.
struct NoteBuffer
{
    static constexpr int capacity = 8192;
    char data[capacity] {};
    int length = 0;
};

void appendText (NoteBuffer& buffer, const char* text) noexcept;
void appendDecimal (NoteBuffer& buffer, std::int64_t value) noexcept;
void appendHex (NoteBuffer& buffer, std::uint64_t value) noexcept; // "0x" and at least one digit

// Lines from the title to the "image" line; address is the fault's address.
void writeCrashNoteHeader (NoteBuffer& buffer, const char* signalName, std::uint64_t code, std::int64_t secondCode,
                           std::uint64_t address) noexcept;

// The "frame 0" line: "+" and the offset when the address lies in the program's module, else the
// absolute address.
void appendCrashFrame (NoteBuffer& buffer, std::uint64_t address) noexcept;

// Arms crash notes for this process in the folder (created when needed), once; true when armed.
bool armCrashNotes (const juce::File& folder);
bool crashNotesArmed() noexcept;

// When notes are armed, remembers the calling thread as the audio thread: one atomic load and
// one store, so the audio callback can call it every block.
void noteAudioThread() noexcept;

// Keeps the message of an uncaught exception for the note (at most 511 characters, line breaks
// made blanks); null keeps the empty text.
void noteTerminateMessage (const char* message) noexcept;

// The terminate handler: records what was thrown, then hands on to the previous handler or aborts.
[[noreturn]] void onTerminate();

juce::File crashNoteFile (const juce::File& folder, int pid);

// Reads a note's text; a text that is not a note gives a record whose found is false.
CrashNote readCrashNote (const juce::String& text);

// The state prepared when notes are armed, read by the platform's crash handler.
namespace crashnote
{
struct Prepared
{
    char notePath[1024] {};
    char moduleName[128] {};
    char moduleStamp[80] {};
    std::uint64_t moduleBase = 0;
    std::uint64_t moduleEnd = 0;
    char terminateMessage[512] {};
};
Prepared& prepared() noexcept;

// Formats the whole note of a crash on the calling thread and writes it, once per process.
void writeNote (const char* signalName, std::uint64_t code, std::int64_t secondCode, std::uint64_t faultAddress,
                std::uint64_t instructionAddress) noexcept;
} // namespace crashnote
} // namespace dusker::diagnostics
