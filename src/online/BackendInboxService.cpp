/*
 * Lists, fetches and acknowledges inbox items and sends drops, mapping each reply to a result
 * value. The JSON calls take their body from requestBody, which is void while no device token is
 * held, and go out through the client. Item downloads and drop uploads go straight to addresses
 * from earlier replies, checked against the allowed hosts and tied to the slot. A drop passes
 * through sendDrop, then upload with the returned target, then dropStatus. Cancel ends both routes
 * for good.
 */
#include "online/BackendInboxService.h"
#include "core/DeviceIdentity.h"
#include "core/OutsideJson.h"
#include "online/DeviceToken.h"
#include <set>

namespace dusker::online
{
namespace
{
// Indexed by the numeric value of ListMode in list, so the order here must follow the enum.
const char* const modeNames[] = { "focused", "open", "listening" };

bool is2xx (const HttpResult& r) { return r.status >= 200 && r.status <= 299; }
juce::String errorOf (const HttpResult& r) { return r.json["error"].toString(); }

// The outcome the status and the reply's error give before the reply is read; ok to read on.
InboxService::Status commonStatus (const HttpResult& r)
{
    using S = InboxService::Status;
    // Tested first because an unconnected result has status 0, which would otherwise end as
    // failed.
    if (! r.connected)
        return S::offline;
    // The error name counts even when the status differs: a 400 carrying "rate_limited" becomes
    // rateLimited, not failed.
    const auto error = errorOf (r);
    if (r.status == 401 || error == "unauthorized")
        return S::unauthorized;
    if (r.status == 403)
        return S::forbidden;
    if (r.status == 429 || error == "rate_limited")
        return S::rateLimited;
    if (r.status == 404)
        return S::notFound;
    return is2xx (r) ? S::ok : S::failed;
}
} // namespace

BackendInboxService::BackendInboxService (const BackendSettings& s) : settings (s), client (s) {}

// The clone has its own client and slot, so cancelling one leaves the other running, and a clone
// of a cancelled service can work again. The fingerprint is not passed on but found again at its
// first request.
std::unique_ptr<InboxService> BackendInboxService::clone() const { return std::make_unique<BackendInboxService> (settings); }

juce::var BackendInboxService::requestBody()
{
    if (fingerprint.isEmpty())
        fingerprint = deviceFingerprint();
    auto body = identityBody (fingerprint, currentDeviceToken());
    // A body without device_token means no device is signed in; callers test for the void result
    // and return before sending anything.
    if (! body.hasProperty ("device_token"))
        return {};
    body.getDynamicObject()->setProperty ("client_id", "tolva");
    body.getDynamicObject()->setProperty ("product_id", "tolva");
    return body;
}

InboxService::Listing BackendInboxService::list (ListMode mode)
{
    Listing listing;
    auto body = requestBody();
    if (body.isVoid())
    {
        listing.status = Status::unauthorized;
        return listing;
    }
    body.getDynamicObject()->setProperty ("mode", modeNames[juce::jlimit (0, 2, (int) mode)]);
    body.getDynamicObject()->setProperty ("accepts", juce::Array<juce::var> { "kits" });
    const auto reply = client.postJson ("/functions/v1/inbox-list", body, {});
    listing.status = commonStatus (reply);
    if (listing.status != Status::ok)
        return listing;
    // getArray gives null for anything but an array, so a 2xx reply without items is a failure,
    // not an empty inbox.
    const auto* items = reply.json["items"].getArray();
    if (items == nullptr)
    {
        listing.status = Status::failed;
        return listing;
    }
    for (const auto& value : *items)
    {
        Item item;
        // An unusable entry is passed over without spoiling the rest of the listing or setting
        // more.
        if (! Item::fromJson (value, item) || ! item.isValid() || ! isReplyAddress (item.url, settings.downloadHosts))
            continue;
        // Both limits compare the length of the whole list. With 20 items listed, one without a
        // kit id is left out and sets more, while one with a kit id is still added, up to 37 in
        // all.
        if (listing.items.size() < (item.kit.id.isNotEmpty() ? 37u : 20u))
            listing.items.push_back (std::move (item));
        else
            listing.more = true;
    }
    if (! listing.more)
        listing.more = (bool) reply.json["more"];
    listing.pollAfterMs = jsonInt (reply.json["poll_after_ms"], 0, std::numeric_limits<int>::max());
    listing.phoneOpen = (bool) reply.json["phone_open"];
    listing.phoneDrops = (bool) reply.json["phone_drops"];
    return listing;
}

std::unique_ptr<juce::InputStream> BackendInboxService::openItem (const Item& item, juce::String& error)
{
    if (! isReplyAddress (item.url, settings.downloadHosts))
    {
        error = "THE DOWNLOAD ADDRESS IS INVALID";
        return {};
    }
    auto stream = std::make_unique<DownloadStream> (requestTo (settings, item.url), slot);
    if (! stream->connect())
    {
        error = "THE DOWNLOAD COULD NOT CONNECT";
        return {};
    }
    if (stream->status() != 200)
    {
        error = "THE RECORDING COULD NOT BE FETCHED";
        return {};
    }
    return stream;
}

InboxService::AckResult BackendInboxService::acknowledge (const Item& item, const juce::String& sha256, bool unreadable)
{
    auto body = requestBody();
    if (body.isVoid())
        return AckResult::failed;
    body.getDynamicObject()->setProperty ("id", item.id);
    body.getDynamicObject()->setProperty ("sha256", sha256);
    body.getDynamicObject()->setProperty ("outcome", unreadable ? "unreadable" : "collected");
    const auto reply = client.postJson ("/functions/v1/inbox-ack", body, {});
    if (! reply.connected)
        return AckResult::failed;
    // Comes before the general test so that an item the backend does not know is told apart from
    // other failures; a 401, 403 or 429 without that error ends as failed.
    if (reply.status == 404 || errorOf (reply) == "not_found")
        return AckResult::notFound;
    if (! is2xx (reply))
        return AckResult::failed;
    const auto result = reply.json["result"].toString();
    return result == "collected" ? AckResult::collected
         : result == "damaged"   ? AckResult::damaged
         : result == "retry"     ? AckResult::retry
                                 : AckResult::failed;
}

InboxService::DropUpload BackendInboxService::sendDrop (const Drop& drop)
{
    DropUpload upload;
    auto body = requestBody();
    if (body.isVoid())
    {
        upload.state = SendState::unauthorized;
        return upload;
    }
    if (! drop.isValid())
    {
        upload.state = SendState::invalid;
        return upload;
    }
    drop.writeJson (*body.getDynamicObject());
    const auto reply = client.postJson ("/functions/v1/drop-send", body, {});
    const auto error = errorOf (reply);
    // The first match wins, so the order carries meaning: a 404 with "no_phone" gives noPhone and
    // a bare 404 notFound, and the named errors must stand before the general 2xx test. A 2xx
    // reply in any state but "ready" is upload only provisionally, until the checks below confirm
    // it.
    upload.state = ! reply.connected                                 ? SendState::offline
                 : reply.status == 401 || error == "unauthorized"    ? SendState::unauthorized
                 : reply.status == 403                               ? SendState::forbidden
                 : reply.status == 429 || error == "rate_limited"    ? SendState::rateLimited
                 : error == "invalid_request"                        ? SendState::invalid
                 : error == "no_phone"                               ? SendState::noPhone
                 : error == "drops_full"                             ? SendState::dropsFull
                 : error == "conflict"                               ? SendState::conflict
                 : reply.status == 404                               ? SendState::notFound
                 : ! is2xx (reply)                                   ? SendState::failed
                 : reply.json["state"].toString() == "ready"         ? SendState::ready
                                                                     : SendState::upload;
    if (upload.state != SendState::upload)
        return upload;

    const auto target = reply.json["upload"];
    upload.url = target["url"].toString();
    auto* headers = target["headers"].getDynamicObject();
    // Only "uploading" with an allowed address confirms the upload; the headers may be missing. A
    // refusal returns a fresh result, so no unchecked address or half-filled header set reaches
    // the caller.
    if (reply.json["state"].toString() != "uploading" || ! isReplyAddress (upload.url, settings.downloadHosts)
        || (headers != nullptr && headers->getProperties().size() > maxUploadHeaders))
        return { SendState::failed, {}, juce::StringPairArray (true) };
    if (headers != nullptr)
        for (const auto& h : headers->getProperties())
        {
            const auto name = h.name.toString(), value = h.value.toString();
            // A value with a line break would smuggle headers of its own into the request.
            if (! isSafeUploadHeader (name, value))
                return { SendState::failed, {}, juce::StringPairArray (true) };
            if (! isTransportHeader (name))
                upload.headers.set (name, value);
        }
    return upload;
}

InboxService::PutResult BackendInboxService::upload (const DropUpload& target, const juce::File& file, std::function<bool (float)> progress)
{
    juce::MemoryBlock bytes;
    // The target is tested again, as it arrives from the caller. The file is read only once state
    // and address have passed, and is held in memory whole; an empty one fails.
    if (target.state != SendState::upload || ! isReplyAddress (target.url, settings.downloadHosts) || ! file.loadFileAsData (bytes) || bytes.isEmpty()
        || target.headers.size() > maxUploadHeaders)
        return PutResult::failed;
    auto request = requestTo (settings, target.url);
    request.method = "PUT";
    for (const auto& name : target.headers.getAllKeys())
    {
        const auto value = target.headers[name];
        if (! isSafeUploadHeader (name, value))
            return PutResult::failed;
        if (! isTransportHeader (name))
            request.headers.add (name + ": " + value);
    }
    request.body = std::move (bytes);
    // Uploads wait at least 30 seconds: a setting of 10000 becomes 30000, while 60000 stays.
    request.timeoutMs = std::max (settings.timeoutMs, 30000);
    if (progress)
        request.onProgress = [progress] (juce::int64 sent, juce::int64 total) { return progress ((float) ((double) sent / (double) total)); };
    HttpsStream stream (std::move (request));
    // Declared after the stream, so it is destroyed first and the slot never keeps a pointer to a
    // dead stream.
    const SlotEntry entry (slot, stream);
    if (! entry.isEntered())
        return PutResult::cancelled;
    // An aborted transfer also fails to connect, and the slot's flag tells a cancel from a lost
    // network.
    if (! stream.connect())
        return slot.isCancelled() ? PutResult::cancelled : PutResult::offline;
    if (stream.status() < 200 || stream.status() > 299)
        return PutResult::failed;
    if (progress)
        progress (1.0f);
    return PutResult::done;
}

InboxService::DropReport BackendInboxService::dropStatus (const juce::StringArray& ids)
{
    DropReport report;
    auto body = requestBody();
    if (body.isVoid())
    {
        report.status = Status::unauthorized;
        return report;
    }
    juce::StringArray taken;
    // Malformed and repeated ids and those past the fiftieth are left out silently, so a caller
    // with 60 valid ids must ask again for the last ten.
    for (const auto& id : ids)
        if (taken.size() < 50 && isInboxId (id))
            taken.addIfNotAlreadyThere (id);
    if (taken.isEmpty())
    {
        report.status = Status::ok;
        return report;
    }
    juce::Array<juce::var> list;
    for (const auto& id : taken)
        list.add (id);
    body.getDynamicObject()->setProperty ("ids", list);
    const auto reply = client.postJson ("/functions/v1/drop-status", body, {});
    report.status = commonStatus (reply);
    if (report.status != Status::ok)
        return report;
    const auto* items = reply.json["items"].getArray();
    if (items == nullptr)
    {
        report.status = Status::failed;
        return report;
    }
    // The position in this array is cast to DropState, so the order must match the enum:
    // "collected" gives the value 2.
    const char* const stateNames[] = { "uploading", "ready", "collected", "damaged", "expired" };
    for (const auto& value : *items)
    {
        DropStatus status;
        status.id = value["id"].toString();
        // Drops that were not asked about are ignored, and those with an unknown state are left
        // out below, so the report may hold fewer entries than ids.
        if (! taken.contains (status.id))
            continue;
        const auto state = value["state"].toString();
        const auto found = std::find_if (std::begin (stateNames), std::end (stateNames), [&] (const char* n) { return state == n; });
        if (found == std::end (stateNames))
            continue;
        status.state = (DropState) std::distance (std::begin (stateNames), found);
        status.expiresAt = value["expires_at"].toString();
        status.collectedAt = value["collected_at"].toString();
        report.drops.push_back (std::move (status));
    }
    report.phone = (bool) reply.json["phone"];
    return report;
}

void BackendInboxService::cancel()
{
    client.cancel();
    slot.cancel();
}
} // namespace dusker::online
