#pragma once
// Opening a shared library that ships beside the module holding this code. Always by absolute
// path, so no search path (current folder, LD_LIBRARY_PATH, PATH) can put another file there.
#include <string>

namespace dusker::platform
{
// The file name of ONNX Runtime's library on this system.
std::string inferenceRuntimeFileName();

// Opens the named file in the folder of this module; null when it cannot be opened. The handle
// is never closed: the library stays loaded for the rest of the process.
void* openLibraryBesideModule (const std::string& fileName);

// The address of an exported symbol, or null.
void* librarySymbol (void* library, const char* name);

// Whether the named file beside this module is loaded in the process now (it is not loaded by
// asking).
bool isLibraryBesideModuleLoaded (const std::string& fileName);
} // namespace dusker::platform
