#include "processor/DuskerProcessor.h"
#include "core/DeviceIdentity.h"
#include "core/PluginScannerHost.h"
#include "online/BackendLibraryService.h"

namespace dusker
{
void DuskerProcessor::startLibrarySync()
{
    // A plug-in scanner only looks at the plug-in: it gets a library that never connects.
    if (isPluginScannerHost())
        libraryService = makeUnconnectedLibrary();
    else
        libraryService = std::make_unique<online::BackendLibraryService> (online::backendSettings(), deviceFingerprint());
    librarySync = std::make_unique<LibrarySync> (*libraryService);
}
} // namespace dusker
