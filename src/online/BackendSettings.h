#pragma once
// Where the backend service lives and how the program introduces itself to it: one record for
// the whole process, with the build's values until a test or a developer setting replaces them.
// The addresses come from the build (TOLVA_BACKEND_URL and its neighbours); none is built in.
#include "core/platform/PlatformId.h"
#include <juce_core/juce_core.h>

namespace dusker::online
{
struct BackendSettings
{
    juce::String baseAddress;       // "https://…"
    juce::String apiKey;            // the publishable key; it grants nothing without a device token
    juce::String catalogueAddress;  // empty: baseAddress + "/functions/v1/catalogue"
    juce::String imageHost;         // the only host pack pictures are fetched from
    juce::StringArray downloadHosts; // the only hosts an address a reply names is fetched from (updates, packs, phone items, uploads)
    juce::File trustedCertificate;  // empty: the system's certificate store
    int timeoutMs = 10000;
    int minimumBytesPerSecond = 256; // slower over a whole window, a transfer ends (HttpsRequest)
    int rateWindowMs = 30000;
    int deadlineAllowanceMs = 60000;     // a whole transfer's limit (HttpsRequest)
    int deadlineBytesPerSecond = 16384;
    juce::String appVersion;
    juce::String platform { ::dusker::platform::platformId() }; // what this build runs on: updates are chosen by it
    juce::String osName;
};

// The build's values: a build without a backend address has none, and stays offline.
BackendSettings defaultBackendSettings();

// Whether the settings name a backend to talk to.
bool hasBackend (const BackendSettings& settings);

// Whether this process's online services connect: a backend is set and no plug-in scanner runs.
bool onlineServicesConnect();

// The settings every client made from now on uses.
BackendSettings backendSettings();
void setBackendSettings (const BackendSettings& settings);
} // namespace dusker::online
