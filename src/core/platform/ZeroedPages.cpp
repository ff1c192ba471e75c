#include "core/platform/ZeroedPages.h"
#include <juce_core/system/juce_TargetPlatform.h>
#include <new>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <sys/mman.h>
#endif

namespace dusker::platform
{
ZeroedPages::~ZeroedPages() { release(); }

void ZeroedPages::allocate (std::size_t bytes, bool writtenWhole)
{
    release();
    if (bytes == 0)
        return;
#if JUCE_WINDOWS
    (void) writtenWhole;
    void* got = VirtualAlloc (nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
#else
    // Large pages cover whole 2 MiB pieces only, so such a block takes whole pieces.
    constexpr std::size_t largePage = std::size_t { 2 } << 20;
    if (writtenWhole)
        bytes = (bytes + largePage - 1) & ~(largePage - 1);
    void* got = mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (got == MAP_FAILED)
        got = nullptr;
    else if (writtenWhole)
        madvise (got, bytes, MADV_HUGEPAGE); // only a hint: small pages serve as well
#endif
    if (got == nullptr)
        throw std::bad_alloc();
    block = got;
    size = bytes;
}

void ZeroedPages::release() noexcept
{
    if (block == nullptr)
        return;
#if JUCE_WINDOWS
    VirtualFree (block, 0, MEM_RELEASE);
#else
    munmap (block, size);
#endif
    block = nullptr;
    size = 0;
}
} // namespace dusker::platform
