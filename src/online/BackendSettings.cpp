#include "online/BackendSettings.h"
#include "core/PluginScannerHost.h"
#include "core/ProgramVersion.h"
#include <mutex>

// The backend, its key and the hosts pictures and updates come from are given by the build,
// never kept in the sources: a build without them sends nothing anywhere.
#ifndef TOLVA_BACKEND_URL
 #define TOLVA_BACKEND_URL ""
#endif
#ifndef TOLVA_BACKEND_KEY
 #define TOLVA_BACKEND_KEY ""
#endif
#ifndef TOLVA_IMAGE_HOST
 #define TOLVA_IMAGE_HOST ""
#endif
#ifndef TOLVA_DOWNLOAD_HOSTS
 #define TOLVA_DOWNLOAD_HOSTS "" // comma-separated
#endif

namespace dusker::online
{
namespace
{
std::mutex& settingsLock()
{
    static std::mutex m;
    return m;
}

BackendSettings& current()
{
    static BackendSettings s = defaultBackendSettings();
    return s;
}
} // namespace

BackendSettings defaultBackendSettings()
{
    BackendSettings s;
    s.baseAddress = TOLVA_BACKEND_URL;
    s.apiKey = TOLVA_BACKEND_KEY;
    s.imageHost = TOLVA_IMAGE_HOST;
    s.downloadHosts = juce::StringArray::fromTokens (TOLVA_DOWNLOAD_HOSTS, ",", "");
    s.downloadHosts.trim();
    s.downloadHosts.removeEmptyStrings();
    s.appVersion = programVersionText();
    s.osName = juce::SystemStats::getOperatingSystemName();
    return s;
}

bool hasBackend (const BackendSettings& settings) { return settings.baseAddress.isNotEmpty(); }

bool onlineServicesConnect() { return ! isPluginScannerHost() && hasBackend (backendSettings()); }

BackendSettings backendSettings()
{
    const std::lock_guard<std::mutex> l (settingsLock());
    return current();
}

void setBackendSettings (const BackendSettings& settings)
{
    const std::lock_guard<std::mutex> l (settingsLock());
    current() = settings;
}
} // namespace dusker::online
