#pragma once
// The transport between the program and the companion phone app: recordings and kit pieces
// wait in the user's inbox as items that are listed, fetched and acknowledged; loops go the
// other way as drops that are announced, uploaded and then polled. The records that cross it
// and the rules every implementation checks them by live here too.
#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

namespace dusker
{
class InboxService
{
public:
    enum class Status { ok, offline, unauthorized, forbidden, rateLimited, failed, notFound };
    enum class ListMode { focused, open, listening };
    enum class AckResult { collected, damaged, retry, notFound, failed };
    enum class SendState { upload, ready, conflict, dropsFull, noPhone, invalid, unauthorized, forbidden, rateLimited, offline, failed, notFound };
    enum class DropState { uploading, ready, collected, damaged, expired };
    enum class PutResult { done, offline, failed, cancelled };

    struct Kit
    {
        juce::String id, name, artist;
        juce::StringArray parts;
        bool cover = false;

        static Kit fromJson (const juce::var& value);
        juce::var toJson() const;
        bool isValid() const;
    };

    struct Item
    {
        juce::String id, name;
        juce::int64 bytes = 0;
        juce::String sha256;
        double seconds = 0.0;
        int sampleRate = 0, channels = 0;
        juce::String recordedAt, url, part;
        Kit kit;
        bool isCover = false;
        juce::String contentType;
        int width = 0, height = 0;
        bool badKind = false;

        static bool fromJson (const juce::var& value, Item& item);
        bool isValid() const;
    };

    struct Listing
    {
        Status status = Status::failed;
        std::vector<Item> items;
        bool more = false;
        int pollAfterMs = 0;
        bool phoneOpen = false, phoneDrops = false;
    };

    struct Drop
    {
        juce::String id, name;
        juce::int64 bytes = 0;
        juce::String sha256;
        double seconds = 0.0;
        int sampleRate = 0, channels = 0;
        double bpm = 0.0;
        int bars = 1, passes = 1;

        void writeJson (juce::DynamicObject& body) const;
        bool isValid() const;
    };

    struct DropUpload
    {
        SendState state = SendState::failed;
        juce::String url;
        juce::StringPairArray headers { true };
    };

    struct DropStatus
    {
        juce::String id;
        DropState state = DropState::uploading;
        juce::String expiresAt, collectedAt;
    };

    struct DropReport
    {
        Status status = Status::failed;
        std::vector<DropStatus> drops;
        bool phone = false;
    };

    virtual ~InboxService() = default;
    virtual bool isConnected() const = 0;
    virtual bool requiresSignIn() const = 0;
    virtual std::unique_ptr<InboxService> clone() const = 0;
    virtual Listing list (ListMode mode) = 0;
    virtual std::unique_ptr<juce::InputStream> openItem (const Item& item, juce::String& error) = 0;
    virtual AckResult acknowledge (const Item& item, const juce::String& sha256, bool unreadable) = 0;
    virtual DropUpload sendDrop (const Drop& drop) = 0;
    virtual PutResult upload (const DropUpload& target, const juce::File& file, std::function<bool (float)> progress) = 0;
    virtual DropReport dropStatus (const juce::StringArray& ids) = 0;
    // Ends the running and every later transfer of this instance; called from another thread.
    virtual void cancel() = 0;
};

using InboxServiceFactory = std::function<std::unique_ptr<InboxService>()>;

// A kit part id when the value is one of the kit categories exactly; empty otherwise.
juce::String readPartId (const juce::var& value);
// A lower-case dashed UUID.
bool isInboxId (const juce::String& text);
// Trimmed, not empty, at most maxLength characters and free of control characters.
bool isCleanText (const juce::String& text, int maxLength);
bool isLowerHexDigest (const juce::String& text);

// Whether a header that a server asks an upload to carry can be sent as it is: a token name and
// a value without line breaks, so it cannot add headers of its own.
bool isSafeUploadHeader (const juce::String& name, const juce::String& value);
// Headers that only the transport sets (Host, Content-Length, Transfer-Encoding, Connection).
bool isTransportHeader (const juce::String& name);
constexpr int maxUploadHeaders = 32;

namespace online
{
// A service that is never connected (for plug-in scanners).
std::unique_ptr<InboxService> makeUnconnectedInbox();
} // namespace online
} // namespace dusker
