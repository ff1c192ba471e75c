// Crash notes on Linux: handlers for the fatal signals on an alternate stack (so a stack overflow
// still gets its note), the module found with dladdr and its build id from the loaded ELF notes.
#include <juce_core/juce_core.h>
#if ! JUCE_WINDOWS
 #include "diagnostics/CrashHandler.h"
 #include "diagnostics/CrashNotes.h"
 #include "diagnostics/CrashRecords.h"
 #include "core/platform/PrivateFiles.h"
 #include <cerrno>
 #include <csignal>
 #include <cstring>
 #include <dlfcn.h>
 #include <fcntl.h>
 #include <link.h>
 #include <sys/syscall.h>
 #include <ucontext.h>
 #include <unistd.h>

namespace dusker::diagnostics::crashnote
{
namespace
{
constexpr int fatalSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };
// Runs parallel to fatalSignals: entry i is the action that signal i had before
// installExceptionFilter replaced it, and onSignal hands on to it.
struct sigaction previousActions[sizeof (fatalSignals) / sizeof (fatalSignals[0])];

// A fixed size: SIGSTKSZ is no longer a constant on newer C libraries.
alignas (16) char alternateStack[65536];

// Returns string literals, so naming the signal allocates nothing inside the handler.
const char* signalName (int signal) noexcept
{
    switch (signal)
    {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS:  return "SIGBUS";
        case SIGILL:  return "SIGILL";
        case SIGFPE:  return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        default:      return "SIGNAL";
    }
}

// Reads the interrupted instruction's address from the saved registers. The result is 0 without a
// context or on a processor other than these two, and the note's frame line is then built from 0.
std::uint64_t instructionPointer (void* context) noexcept
{
    if (context == nullptr)
        return 0;
    const auto* uc = static_cast<const ucontext_t*> (context);
 #if defined(__x86_64__)
    return (std::uint64_t) uc->uc_mcontext.gregs[REG_RIP];
 #elif defined(__aarch64__)
    return (std::uint64_t) uc->uc_mcontext.pc;
 #else
    (void) uc;
    return 0;
 #endif
}

// Writes the note first and only then passes the signal on, because the earlier handler or the
// default action may end the process and never come back here.
void onSignal (int signal, siginfo_t* info, void* context)
{
    // writeNote makes system calls that can change errno, and the interrupted code may be about to
    // read it if an earlier handler lets the program go on.
    const int savedErrno = errno;
    // The data address only means something for the faults; abort's siginfo holds a sender.
    const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE;
    const auto address = fault && info != nullptr ? (std::uint64_t) (std::uintptr_t) info->si_addr : 0;
    writeNote (signalName (signal), (std::uint64_t) signal, info != nullptr ? info->si_code : 0, address,
               instructionPointer (context));

    // Hand on to whoever handled the signal before; the default action ends the process with
    // the same signal once this handler returns (a fault strikes again, abort is raised again).
    for (size_t i = 0; i < std::size (fatalSignals); ++i)
        if (fatalSignals[i] == signal)
        {
            // The earlier action goes back in before anything is handed on, so the next strike of
            // this signal reaches it and not this handler. The signal stays blocked while the
            // handler runs, as SA_NODEFER is not set, so the raise below is delivered only on
            // return.
            sigaction (signal, &previousActions[i], nullptr);
            const auto& previous = previousActions[i];
            if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr)
                previous.sa_sigaction (signal, info, context);
            else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr)
                previous.sa_handler (signal);
            else if (! fault)
                raise (signal);
        }
    errno = savedErrno;
}

// Carries the request into findModule and the answer out: base, stamp and stampSize are filled by
// the caller, end and the text behind stamp by the callback.
struct BuildIdSearch
{
    std::uintptr_t base = 0;
    std::uint64_t end = 0;
    char* stamp = nullptr;
    size_t stampSize = 0;
};

// Callback for dl_iterate_phdr, called for each loaded module: 0 moves on to the next one, 1 stops
// the search once the wanted module has been read.
int findModule (dl_phdr_info* info, size_t, void* data)
{
    auto& search = *static_cast<BuildIdSearch*> (data);
    if ((std::uintptr_t) info->dlpi_addr != search.base && search.base != 0)
    {
        // The main program is reported with a load address of 0 when it is not position independent.
        bool holds = false;
        // Such a program is recognised by a segment that starts at the base. With a load address
        // of 0 and a segment at 0x400000, the sum 0x400000 equals the base dladdr gave.
        for (int i = 0; i < info->dlpi_phnum; ++i)
            if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_addr + info->dlpi_phdr[i].p_vaddr == search.base)
                holds = true;
        if (! holds)
            return 0;
    }
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const auto& header = info->dlpi_phdr[i];
        // The module ends where its highest loaded segment ends, so the maximum is kept over all
        // segments. p_memsz also counts zero-filled data that takes no room in the file.
        if (header.p_type == PT_LOAD)
            search.end = std::max<std::uint64_t> (search.end, info->dlpi_addr + header.p_vaddr + header.p_memsz);
        if (header.p_type != PT_NOTE)
            continue;
        const auto* note = reinterpret_cast<const char*> (info->dlpi_addr + header.p_vaddr);
        const auto* last = note + header.p_memsz;
        while (note + sizeof (ElfW (Nhdr)) <= last)
        {
            const auto* nh = reinterpret_cast<const ElfW (Nhdr)*> (note);
            const auto* name = note + sizeof (ElfW (Nhdr));
            // Name and descriptor are each padded to 4 bytes: a name of 5 bytes takes (5 + 3) & ~3
            // = 8, one of 4 stays 4. Without the rounding, the next read would start in the
            // padding.
            const auto* desc = name + ((nh->n_namesz + 3) & ~3u);
            // The name size of 4 counts the terminating NUL of "GNU", which memcmp compares too.
            if (nh->n_type == NT_GNU_BUILD_ID && nh->n_namesz == 4 && std::memcmp (name, "GNU", 4) == 0)
            {
                size_t out = 0;
                // Each byte becomes two digits, high half first, so 0xa7 gives "a7". The bound
                // keeps a place for the NUL: a 20-byte id gives 40 digits, and the 80-character
                // stamp takes at most 39 bytes, or 78 digits.
                for (unsigned j = 0; j < nh->n_descsz && out + 2 < search.stampSize; ++j)
                {
                    const auto byte = (unsigned char) desc[j];
                    search.stamp[out++] = "0123456789abcdef"[byte >> 4];
                    search.stamp[out++] = "0123456789abcdef"[byte & 15];
                }
                search.stamp[out] = 0;
            }
            note = desc + ((nh->n_descsz + 3) & ~3u);
        }
    }
    return 1;
}
} // namespace

// Fills prepared() before installing any handler, since a signal may arrive as soon as the first
// one is in place. Its own address is what dladdr looks up, so the module found is the one holding
// this code, even if that is a shared library.
bool installExceptionFilter() noexcept
{
    auto& p = prepared();
    Dl_info module {};
    if (dladdr (reinterpret_cast<void*> (&installExceptionFilter), &module) == 0 || module.dli_fname == nullptr)
        return false;
    const auto name = fileNameOf (juce::String::fromUTF8 (module.dli_fname));
    std::strncpy (p.moduleName, name.isNotEmpty() ? name.toRawUTF8() : "Tolva", sizeof (p.moduleName) - 1);
    p.moduleBase = (std::uint64_t) (std::uintptr_t) module.dli_fbase;

    BuildIdSearch search;
    search.base = (std::uintptr_t) module.dli_fbase;
    search.stamp = p.moduleStamp;
    search.stampSize = sizeof (p.moduleStamp);
    dl_iterate_phdr (findModule, &search);
    p.moduleEnd = search.end > p.moduleBase ? search.end : p.moduleBase;
    // Keeps a word between the name and the base on the note's image line, where readCrashNote
    // takes the second word as the build id.
    if (p.moduleStamp[0] == 0)
        std::strncpy (p.moduleStamp, "0", sizeof (p.moduleStamp) - 1);

    // The alternate stack belongs to the calling thread. Without it the handler would need room on
    // the very stack that has just overflowed.
    stack_t stack {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof (alternateStack);
    if (sigaltstack (&stack, nullptr) != 0)
        return false;

    for (size_t i = 0; i < std::size (fatalSignals); ++i)
    {
        struct sigaction action {};
        action.sa_sigaction = onSignal;
        // SA_SIGINFO selects the three-argument handler that receives the fault address and
        // registers; SA_ONSTACK moves it to the alternate stack.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset (&action.sa_mask);
        if (sigaction (fatalSignals[i], &action, &previousActions[i]) != 0)
            return false;
    }
    return true;
}

std::uint64_t currentThreadKey() noexcept
{
    return (std::uint64_t) syscall (SYS_gettid);
}

void writeNoteFile (const char* path, const char* data, int size) noexcept
{
    const int fd = open (path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, platform::privateFileMode);
    if (fd < 0)
        return;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is tried again; any other error, or no progress, ends the note where it is.
    while (size > 0)
    {
        const auto written = write (fd, data, (size_t) size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        data += written;
        size -= (int) written;
    }
    close (fd);
}
} // namespace dusker::diagnostics::crashnote
#endif
