#pragma once
// Where the code of this program is loaded from, and keeping it loaded. Only system calls, no
// JUCE code, so that these can also be built into a bare module that tests load and unload.
#include <string>

namespace dusker::platform
{
// The full path of the module that holds this code: the plug-in library, or the program itself in
// the standalone build. Empty when the system cannot tell.
std::string ownModulePath();

// Keeps the module that holds this code loaded until the process ends, even after the host has
// unloaded it. True when it is pinned, or when it is the program itself (which is never unloaded).
bool pinOwnModule();
} // namespace dusker::platform
