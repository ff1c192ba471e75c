#pragma once
// The phone inbox and drops over the backend service: listing, fetching and acknowledging inbox
// items, announcing drops, uploading them to their signed address and polling their state.
// Nothing is sent while no device is signed in.
#include "online/DownloadStream.h"
#include "online/InboxService.h"

namespace dusker::online
{
class BackendInboxService final : public InboxService
{
public:
    explicit BackendInboxService (const BackendSettings& settings = backendSettings());

    bool isConnected() const override { return true; }
    bool requiresSignIn() const override { return true; }
    std::unique_ptr<InboxService> clone() const override;
    Listing list (ListMode mode) override;
    std::unique_ptr<juce::InputStream> openItem (const Item& item, juce::String& error) override;
    AckResult acknowledge (const Item& item, const juce::String& sha256, bool unreadable) override;
    DropUpload sendDrop (const Drop& drop) override;
    PutResult upload (const DropUpload& target, const juce::File& file, std::function<bool (float)> progress) override;
    DropReport dropStatus (const juce::StringArray& ids) override;
    void cancel() override;

private:
    // The device's identity with the client ids; void while no device is signed in.
    juce::var requestBody();

    BackendSettings settings;
    BackendClient client;
    DownloadSlot slot;
    juce::String fingerprint;
};
} // namespace dusker::online
