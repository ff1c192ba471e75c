/*
 * Finds the module that contains this code by asking the system which one holds the address of a
 * function defined here, so the answer is right for a plug-in inside a host as well as for the
 * program itself. Pinning uses the same lookup.
 */
#include "core/platform/ModuleLocation.h"
#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_WINDOWS
 #include <windows.h>
 #include <iterator>
#elif JUCE_LINUX
 #include <dlfcn.h>
 #include <link.h>
 #include <climits>
 #include <cstdlib>
#endif

namespace dusker::platform
{
#if JUCE_WINDOWS
namespace
{
// The function pointer is passed as an address, not as a name. The extra flag decides what happens
// to the module's reference count: left unchanged for a path query, or pinned until the process
// ends.
HMODULE ownModuleHandle (DWORD extraFlags)
{
    HMODULE module = nullptr;
    GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | extraFlags,
                        reinterpret_cast<LPCWSTR> (&ownModulePath), &module);
    return module;
}
} // namespace

std::string ownModulePath()
{
    const auto module = ownModuleHandle (GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
    if (module == nullptr)
        return {};

    wchar_t wide[32768];
    const auto length = GetModuleFileNameW (module, wide, (DWORD) std::size (wide));
    // A path that does not fit is cut and reported with the buffer's full size, so a length of
    // 32768 counts as a failure.
    if (length == 0 || length >= std::size (wide))
        return {};

    // The first call only measures. The length is given explicitly, so no terminator is counted.
    const auto bytes = WideCharToMultiByte (CP_UTF8, 0, wide, (int) length, nullptr, 0, nullptr, nullptr);
    std::string path ((size_t) bytes, '\0');
    WideCharToMultiByte (CP_UTF8, 0, wide, (int) length, path.data(), bytes, nullptr, nullptr);
    return path;
}

bool pinOwnModule()
{
    return ownModuleHandle (GET_MODULE_HANDLE_EX_FLAG_PIN) != nullptr;
}
#elif JUCE_LINUX
namespace
{
struct OwnModule
{
    bool found = false;
    bool isProgram = false;
    std::string loadedName; // the name the loader knows it by
    std::string path;       // the same, resolved to a full path
};

OwnModule findOwnModule()
{
    Dl_info info {};
    link_map* own = nullptr;
    if (dladdr1 (reinterpret_cast<void*> (&findOwnModule), &info, reinterpret_cast<void**> (&own),
                 RTLD_DL_LINKMAP) == 0
        || own == nullptr)
        return {};

    link_map* program = nullptr;
    if (auto* self = dlopen (nullptr, RTLD_NOW))
        dlinfo (self, RTLD_DI_LINKMAP, &program);

    OwnModule result;
    result.found = true;
    // Both pointers come from the loader's own list, so equal ones mean the same module.
    result.isProgram = own == program;

    // For the program the loader only knows argv[0], which may be relative.
    const char* name = result.isProgram ? "/proc/self/exe" : info.dli_fname;
    if (name != nullptr)
    {
        // Kept unresolved because pinOwnModule hands this name back to the loader.
        result.loadedName = name;
        char resolved[PATH_MAX];
        result.path = realpath (name, resolved) != nullptr ? resolved : name;
    }
    return result;
}
} // namespace

std::string ownModulePath()
{
    return findOwnModule().path;
}

bool pinOwnModule()
{
    const auto own = findOwnModule();
    if (! own.found)
        return false;
    if (own.isProgram)
        return true;

    // Already loaded, so this only marks it as never to be unloaded; the handle is kept on purpose.
    return dlopen (own.loadedName.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}
#else
 #error "No module location for this system"
#endif
} // namespace dusker::platform
