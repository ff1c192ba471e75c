#include "online/BackendSettings.h"
#include "core/ProgramVersion.h"
#include <mutex>

// The publishable key is given by the build, never kept in the sources.
#ifndef TOLVA_BACKEND_KEY
 #define TOLVA_BACKEND_KEY ""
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
    s.baseAddress = "https://api.quorrelaudio.com";
    s.apiKey = TOLVA_BACKEND_KEY;
    s.imageHost = "images.quorrelaudio.com";
    s.downloadHosts = { "quorrelaudio.com", "www.quorrelaudio.com", "downloads.quorrelaudio.com" };
    s.appVersion = programVersionText();
    s.osName = juce::SystemStats::getOperatingSystemName();
    return s;
}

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
