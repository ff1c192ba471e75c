/*
 * Formats crash notes, arms the machinery that writes them and parses them back. armCrashNotes
 * fills the static state and installs the platform's handler, which on a crash calls writeNote to
 * build the text in a fixed buffer and hand it to writeNoteFile. An uncaught exception passes
 * through onTerminate first, which leaves its message in that state for the header to include. The
 * writer and readCrashNote share a format of one keyword and value per line, so a change to either
 * must be matched in the other.
 */
#include "diagnostics/CrashNotes.h"
#include "core/platform/PrivateFiles.h"
#include "diagnostics/ActivityScope.h"
#include "diagnostics/CrashHandler.h"
#include "diagnostics/SystemCalls.h"
#include <atomic>
#include <cstring>
#include <exception>
#include "core/FileReplace.h"

namespace dusker::diagnostics
{
namespace
{
// Plain static storage: the crash handler reads it in a failing process.
std::atomic<bool> armed { false };
// Thread keys as currentThreadKey gives them, kept to name the crashing thread in the note; 0
// means none has been recorded.
std::atomic<std::uint64_t> messageThread { 0 };
std::atomic<std::uint64_t> audioThread { 0 };
std::atomic<int> crashes { 0 };
std::terminate_handler previousTerminate = nullptr;
crashnote::Prepared preparedState;

// Drops the character when the buffer is full, so a note that is too long is cut off rather than
// overrunning. The NUL is rewritten after each character, which leaves valid text at every moment.
void appendChar (NoteBuffer& b, char c) noexcept
{
    if (b.length < NoteBuffer::capacity - 1)
    {
        b.data[b.length++] = c;
        b.data[b.length] = 0;
    }
}
} // namespace

void appendText (NoteBuffer& b, const char* text) noexcept
{
    for (; text != nullptr && *text != 0; ++text)
        appendChar (b, *text);
}

void appendDecimal (NoteBuffer& b, std::int64_t value) noexcept
{
    char digits[24];
    int count = 0;
    // Negating as unsigned also works for the lowest value: -9223372036854775808 has no positive
    // counterpart in std::int64_t, but its magnitude fits in the unsigned type.
    auto magnitude = value < 0 ? 0 - (std::uint64_t) value : (std::uint64_t) value;
    do
    {
        digits[count++] = (char) ('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        appendChar (b, '-');
    while (count > 0)
        appendChar (b, digits[--count]);
}

void appendHex (NoteBuffer& b, std::uint64_t value) noexcept
{
    char digits[16];
    int count = 0;
    // Runs at least once, so 0 gives "0x0". 0x2f4 is collected as 4, f, 2 and written in reverse;
    // 16 digits hold any 64-bit value.
    do
    {
        digits[count++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value > 0);
    appendText (b, "0x");
    while (count > 0)
        appendChar (b, digits[--count]);
}

void writeCrashNoteHeader (NoteBuffer& b, const char* signalName, std::uint64_t code, std::int64_t secondCode,
                           std::uint64_t address) noexcept
{
    const auto& p = preparedState;
    appendText (b, "TOLVA CRASH NOTE\npid ");
    appendDecimal (b, currentProcessId());
    appendText (b, "\nsignal ");
    appendText (b, signalName);
    appendText (b, " (");
    appendDecimal (b, (std::int64_t) code);
    appendText (b, ") code ");
    appendDecimal (b, secondCode);
    appendText (b, " address ");
    appendHex (b, address);

    // This runs on the crashing thread, so its own key tells which thread failed. A thread that
    // was never recorded is called "other".
    const auto thread = crashnote::currentThreadKey();
    appendText (b, "\nthread ");
    appendText (b, thread == messageThread.load() ? "message" : (thread == audioThread.load() ? "audio" : "other"));
    const char* doing = currentActivity();
    appendText (b, "\ndoing ");
    appendText (b, doing != nullptr ? doing : "nothing");
    if (p.terminateMessage[0] != 0)
    {
        appendText (b, "\nterminate ");
        appendText (b, p.terminateMessage);
    }
    appendText (b, "\nimage ");
    appendText (b, p.moduleName);
    appendText (b, " ");
    appendText (b, p.moduleStamp);
    appendText (b, " ");
    appendHex (b, p.moduleBase);
    appendText (b, "\n");
}

void appendCrashFrame (NoteBuffer& b, std::uint64_t address) noexcept
{
    const auto& p = preparedState;
    appendText (b, "frame ");
    appendDecimal (b, 0);
    appendText (b, " ");
    // An offset stays the same wherever the module is loaded, which lets it be matched to the
    // build later. With a module from 0x5000 to 0x9000, address 0x5a10 becomes "+0xa10"; the end
    // itself lies outside.
    if (address >= p.moduleBase && address < p.moduleEnd)
    {
        appendText (b, "+");
        appendHex (b, address - p.moduleBase);
    }
    else
        appendHex (b, address);
    appendText (b, "\n");
}

namespace crashnote
{
Prepared& prepared() noexcept { return preparedState; }

void writeNote (const char* signalName, std::uint64_t code, std::int64_t secondCode, std::uint64_t faultAddress,
                std::uint64_t instructionAddress) noexcept
{
    // Only the first crash writes: a second thread, or a fault inside the handler, adds nothing.
    if (crashes.fetch_add (1) != 0 || ! armed.load())
        return;
    // Takes 8 KB of the handler's own stack, which must fit in the 65536-byte alternate stack on
    // Linux.
    NoteBuffer buffer;
    writeCrashNoteHeader (buffer, signalName, code, secondCode, faultAddress);
    appendCrashFrame (buffer, instructionAddress);
    writeNoteFile (preparedState.notePath, buffer.data, buffer.length);
}
} // namespace crashnote

// The order matters: path and thread key are stored before the handlers go in, and armed is set
// last, because writeNote writes nothing until it is true. Any failure on the way returns false
// with armed still unset.
bool armCrashNotes (const juce::File& folder)
{
    if (armed.load())
        return true;
    if (folder == juce::File() || ! makeFolder (folder))
        return false;
    platform::keepPrivate (folder);
    const auto path = crashNoteFile (folder, currentProcessId()).getFullPathName();
    // The byte count leaves out the NUL, so a path of 1023 bytes just fits and one of 1024 is
    // refused. Cutting it short would send the note to another file.
    if (path.getNumBytesAsUTF8() >= sizeof (preparedState.notePath))
        return false;
    std::strncpy (preparedState.notePath, path.toRawUTF8(), sizeof (preparedState.notePath) - 1);
    messageThread.store (crashnote::currentThreadKey());
    if (! crashnote::installExceptionFilter())
        return false;
    previousTerminate = std::set_terminate (onTerminate);
    armed.store (true);
    return true;
}

bool crashNotesArmed() noexcept { return armed.load(); }

void noteAudioThread() noexcept
{
    if (armed.load (std::memory_order_acquire))
        audioThread.store (crashnote::currentThreadKey(), std::memory_order_relaxed);
}

// Line breaks must go because the note is read line by line: the rest of a message would otherwise
// start a line of its own and could pass for another key.
void noteTerminateMessage (const char* message) noexcept
{
    auto& target = preparedState.terminateMessage;
    size_t n = 0;
    for (; message != nullptr && message[n] != 0 && n < sizeof (target) - 1; ++n)
        target[n] = (message[n] == '\r' || message[n] == '\n') ? ' ' : message[n];
    target[n] = 0;
}

void onTerminate()
{
    if (auto current = std::current_exception())
    {
        try
        {
            // Throwing the exception again is how its type is found, as an exception_ptr cannot be
            // inspected directly.
            std::rethrow_exception (current);
        }
        catch (const std::exception& e)
        {
            noteTerminateMessage (e.what());
            // The header leaves out the terminate line when the text is empty, so an empty what()
            // gets words of its own.
            if (preparedState.terminateMessage[0] == 0)
                noteTerminateMessage ("an exception with no words");
        }
        catch (...)
        {
            noteTerminateMessage ("an exception that is not a std::exception");
        }
    }
    else
        noteTerminateMessage ("std::terminate with no exception");

    // The note is not written here. On Linux the abort that follows raises SIGABRT, and onSignal
    // then writes the note with the message kept above.
    if (previousTerminate != nullptr)
        previousTerminate();
    std::abort();
}

juce::File crashNoteFile (const juce::File& folder, int pid)
{
    return folder.getChildFile ("crash-" + juce::String (pid) + ".txt");
}

// Checks the title, then takes each line's first word as the key and the rest as its value;
// unknown keys are skipped and absent ones leave their fields at the default.
CrashNote readCrashNote (const juce::String& text)
{
    CrashNote n;
    n.source = "note";
    const auto lines = juce::StringArray::fromLines (text);
    if (lines.isEmpty() || lines[0].trim() != "TOLVA CRASH NOTE")
        return n;
    juce::String threadKind;
    for (auto line : lines)
    {
        line = line.trim();
        const auto key = line.upToFirstOccurrenceOf (" ", false, false);
        const auto value = line.fromFirstOccurrenceOf (" ", false, false);
        if (key == "pid")
            n.pid = value.getIntValue();
        else if (key == "signal")
        {
            // From "SIGSEGV (11) code 1 address 0x10" this takes the signal SIGSEGV and the
            // subtype "at 0x10". An address of 0x0 adds no subtype, since the writer also puts 0
            // where a signal has no fault address.
            n.signal = value.upToFirstOccurrenceOf (" ", false, false);
            if (n.signal == "EXCEPTION")
            {
                // Windows notes carry the code in decimal: "EXCEPTION (3221225477)" becomes the
                // type 0xc0000005, and the signal is cleared so that only one of the two is set.
                const auto code = (std::uint32_t) value.fromFirstOccurrenceOf ("(", false, false).getLargeIntValue();
                n.exceptionType = "0x" + juce::String::toHexString ((juce::int64) code);
                n.signal = {};
            }
            const auto address = value.fromFirstOccurrenceOf ("address ", false, false).trim();
            if (address.isNotEmpty() && address != "0x0")
                n.subtype = "at " + address;
        }
        else if (key == "thread")
            threadKind = value;
        else if (key == "doing")
        {
            if (value != "nothing")
                n.doing = value;
        }
        else if (key == "terminate")
            n.detail = "Uncaught exception: " + value;
        else if (key == "image")
        {
            const auto pieces = juce::StringArray::fromTokens (value, " ", "");
            n.ownImage = pieces[0];
            if (pieces.size() > 2)
                n.ownBuildId = pieces[1].toLowerCase();
        }
        else if (key == "frame")
        {
            // "0 +0x1a2b" gives index 0, the program's own image and offset 0x1a2b; without the
            // plus, the number is an absolute address in an unnamed image. The image line has to
            // come earlier in the note, as its name is copied here.
            CrashFrame f;
            f.index = value.getIntValue();
            const auto rest = value.fromFirstOccurrenceOf (" ", false, false).trim();
            f.own = rest.startsWith ("+");
            f.image = f.own ? n.ownImage : juce::String ("???");
            f.offset = (std::uint64_t) rest.fromFirstOccurrenceOf ("0x", false, true).getHexValue64();
            n.ownOnStack = n.ownOnStack || f.own;
            n.frames.push_back (f);
        }
    }
    n.appName = n.processName = n.ownImage.isNotEmpty() ? n.ownImage : juce::String ("Tolva");
    n.threadName = threadKind == "message" ? "Tolva's message thread"
                 : threadKind == "audio"   ? "Tolva's audio thread"
                 : threadKind == "other"   ? "another thread"
                                           : "";
    n.ownLoaded = true;
    // The title alone is not enough: a note cut off before its signal line counts as not found.
    n.found = n.signal.isNotEmpty() || n.exceptionType.isNotEmpty();
    return n;
}
} // namespace dusker::diagnostics
