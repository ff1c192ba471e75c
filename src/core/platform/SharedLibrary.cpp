/*
 * Builds an absolute path from this module's folder and a file name, then opens that library or
 * asks whether it is loaded. Both go through besideModule, so they mean the same file, and an
 * unknown module folder makes both fail before the loader is called.
 */
#include "core/platform/SharedLibrary.h"
#include "core/platform/ModuleLocation.h"
#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace dusker::platform
{
namespace
{
std::string besideModule (const std::string& fileName)
{
    const auto module = ownModulePath();
    const auto slash = module.find_last_of ("/\\");
    if (module.empty() || slash == std::string::npos)
        return {};
    // The slash is kept: "/opt/app/x.so" has its last one at index 8, so the first 9 characters,
    // "/opt/app/", go before the name.
    return module.substr (0, slash + 1) + fileName;
}

#if JUCE_WINDOWS
std::wstring wide (const std::string& utf8)
{
    const auto n = MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), (int) utf8.size(), nullptr, 0);
    std::wstring out ((size_t) n, L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), (int) utf8.size(), out.data(), n);
    return out;
}
#endif
} // namespace

std::string inferenceRuntimeFileName()
{
#if JUCE_WINDOWS
    return "onnxruntime.dll";
#else
    return "libonnxruntime.so.1";
#endif
}

void* openLibraryBesideModule (const std::string& fileName)
{
    const auto path = besideModule (fileName);
    if (path.empty())
        return nullptr;
#if JUCE_WINDOWS
    // The library's own dependencies are looked for in its folder first.
    return (void*) LoadLibraryExW (wide (path).c_str(), nullptr,
                                   LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
#else
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
    // keeps the library's symbols from serving libraries loaded later.
    return dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}

void* librarySymbol (void* library, const char* name)
{
    if (library == nullptr)
        return nullptr;
#if JUCE_WINDOWS
    return (void*) GetProcAddress ((HMODULE) library, name);
#else
    return dlsym (library, name);
#endif
}

bool isLibraryBesideModuleLoaded (const std::string& fileName)
{
    const auto path = besideModule (fileName);
    if (path.empty())
        return false;
#if JUCE_WINDOWS
    // This lookup adds no reference, so there is nothing to release.
    return GetModuleHandleW (wide (path).c_str()) != nullptr;
#else
    void* handle = dlopen (path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose (handle); // only the reference RTLD_NOLOAD added
    return handle != nullptr;
#endif
}
} // namespace dusker::platform
