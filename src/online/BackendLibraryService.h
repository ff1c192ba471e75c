#pragma once
// The library back-end over the backend service: the catalogue listing (checked entry by entry
// before it is believed), pack pictures from the configured image host, and resumable pack
// downloads through signed addresses.
#include "library/LibraryService.h"
#include "diagnostics/DiagnosticsLog.h"
#include "online/DownloadStream.h"

namespace dusker::online
{
class BackendLibraryService final : public LibraryService
{
public:
    // Refused downloads are noted in the log: the process's own unless another is given.
    explicit BackendLibraryService (const BackendSettings& settings = backendSettings(),
                                    juce::String deviceFingerprint = {},
                                    diagnostics::DiagnosticsLog& log = diagnostics::DiagnosticsLog::instance());

    bool isConnected() const override { return true; }
    void cancel() override;
    juce::Result fetchCatalogue (std::vector<catalogue::Pack>& packs) override;
    juce::Result fetchPicture (const catalogue::Pack& entry, const juce::File& destination) override;
    std::unique_ptr<juce::InputStream> openPackDownload (const catalogue::Pack& entry, juce::int64 resumeFrom,
                                                         juce::String& error) override;
    juce::File localFileFor (const catalogue::Pack&) const override { return {}; }
    bool isOffline() const override { return false; }

private:
    BackendSettings settings;
    juce::String fingerprint;
    diagnostics::DiagnosticsLog& log;
    BackendClient client;
    DownloadSlot slot;
};

// Whether a catalogue entry may be listed and downloaded: a legal id, a size of 1 byte to 2 GiB
// and a lower-case SHA-256 in hex. Entries read back from the cache pass the same test.
bool isValidCatalogueEntry (const catalogue::Pack& entry);

// Whether a picture address points at the image host with a plain path.
bool isImageAddress (const juce::String& address, const juce::String& imageHost);
} // namespace dusker::online
