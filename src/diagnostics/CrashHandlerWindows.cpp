// Crash notes on Windows: an unhandled-exception filter chained to the previous one, the module
// found from a code address and its identity read from its PE header.
#include <juce_core/juce_core.h>
#if JUCE_WINDOWS
 #include "diagnostics/CrashHandler.h"
 #include "diagnostics/CrashNotes.h"
 #include <cstring>
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>

namespace dusker::diagnostics::crashnote
{
namespace
{
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
// The note's path in UTF-16, converted while the filter is installed so that the crashing process
// has no conversion to do. writeNoteFile uses it and ignores its path argument.
wchar_t notePathWide[1024] {};

// Writes the note, then lets the earlier filter decide what happens; without one the system's
// normal handling goes on. The exception's code address serves as both the fault address and the
// frame address.
LONG WINAPI onUnhandledException (EXCEPTION_POINTERS* pointers)
{
    if (pointers != nullptr && pointers->ExceptionRecord != nullptr)
    {
        const auto address = (std::uint64_t) (std::uintptr_t) pointers->ExceptionRecord->ExceptionAddress;
        writeNote ("EXCEPTION", (std::uint32_t) pointers->ExceptionRecord->ExceptionCode, 0, address, address);
    }
    return previousFilter != nullptr ? previousFilter (pointers) : EXCEPTION_CONTINUE_SEARCH;
}

// Digits come out lowest first and are copied in reverse: 0x1a2b is collected as b, 2, a, 1 and
// stored as "1a2b". There are no leading zeros, and 0 gives "0".
void appendHexTo (char* target, size_t size, std::uint32_t value)
{
    char digits[9];
    int count = 0;
    do
    {
        digits[count++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value > 0);
    size_t n = 0;
    while (count > 0 && n + 1 < size)
        target[n++] = digits[--count];
    target[n] = 0;
}
} // namespace

bool installExceptionFilter() noexcept
{
    auto& p = prepared();
    HMODULE module = nullptr;
    if (! GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR> (&installExceptionFilter), &module))
        return false;
    wchar_t path[260] {};
    if (GetModuleFileNameW (module, path, 260) == 0)
        return false;
    const auto name = juce::String (path).fromLastOccurrenceOf ("\\", false, false);
    std::strncpy (p.moduleName, name.toRawUTF8(), sizeof (p.moduleName) - 1);
    const auto base = reinterpret_cast<const unsigned char*> (module);
    std::uint32_t headerOffset, sizeOfImage, stamp;
    // The PE layout fixes these offsets. The field at 0x3C gives the start of the PE header; the
    // image size lies 80 bytes in (4 of signature, 20 of file header, 56 into the optional header)
    // and the time stamp 8 bytes in.
    std::memcpy (&headerOffset, base + 0x3C, 4);
    std::memcpy (&sizeOfImage, base + headerOffset + 80, 4);
    std::memcpy (&stamp, base + headerOffset + 8, 4);
    p.moduleBase = (std::uint64_t) (std::uintptr_t) base;
    p.moduleEnd = p.moduleBase + sizeOfImage;
    appendHexTo (p.moduleStamp, sizeof (p.moduleStamp), stamp);
    // Must come before the filter is set, since the filter can run from then on and needs this
    // path.
    MultiByteToWideChar (CP_UTF8, 0, p.notePath, -1, notePathWide, 1024);
    previousFilter = SetUnhandledExceptionFilter (onUnhandledException);
    return true;
}

std::uint64_t currentThreadKey() noexcept
{
    return (std::uint64_t) GetCurrentThreadId();
}

void writeNoteFile (const char*, const char* data, int size) noexcept
{
    const auto file = CreateFileW (notePathWide, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile (file, data, (DWORD) size, &written, nullptr);
    CloseHandle (file);
}
} // namespace dusker::diagnostics::crashnote
#endif
