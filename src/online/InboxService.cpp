/*
 * Turns the JSON of inbox items and kits into records, checks them, and writes kits and drops back
 * as JSON. Reading and checking are separate steps: fromJson fills in what it finds and clamps
 * oversized numbers, and a record is fit for use only after isValid has accepted it. The small
 * checks for ids, digests and names are shared between the records. For use without a connection
 * there is also a service that answers each call at once and touches no network.
 */
#include "online/InboxService.h"
#include "core/NoOnlineService.h"
#include "core/OutsideJson.h"
#include <climits>
#include <cmath>

namespace dusker
{
namespace
{
const char* const partIds[] = { "kicks", "snares", "claps", "hats", "open", "percs", "foley", "vox", "ambiance" };

// A JSON null is parsed to a void var, so "kind": null is read like a missing kind and leaves the
// item a take.
bool isPresent (const juce::var& v) { return ! v.isVoid() && ! v.isUndefined(); }

class UnconnectedInbox final : public InboxService
{
public:
    bool isConnected() const override { return false; }
    bool requiresSignIn() const override { return true; }
    std::unique_ptr<InboxService> clone() const override { return std::make_unique<UnconnectedInbox>(); }
    // A default Listing carries Status::failed, so the caller does not take it for an inbox that
    // is empty.
    Listing list (ListMode) override { return {}; }
    std::unique_ptr<juce::InputStream> openItem (const Item&, juce::String& error) override
    {
        error = noOnlineServiceText();
        return {};
    }
    AckResult acknowledge (const Item&, const juce::String&, bool) override { return AckResult::failed; }
    DropUpload sendDrop (const Drop&) override
    {
        DropUpload d;
        d.state = SendState::notFound;
        return d;
    }
    PutResult upload (const DropUpload&, const juce::File&, std::function<bool (float)>) override { return PutResult::failed; }
    DropReport dropStatus (const juce::StringArray&) override
    {
        DropReport r;
        r.status = Status::notFound;
        return r;
    }
    void cancel() override {}
};
} // namespace

juce::String readPartId (const juce::var& value)
{
    if (! value.isString())
        return {};
    // The comparison below is exact, so "Kicks" gives an empty id.
    const auto text = value.toString();
    for (const auto* id : partIds)
        if (text == id)
            return text;
    return {};
}

bool isInboxId (const juce::String& text)
{
    if (text.length() != 36)
        return false;
    for (int i = 0; i < 36; ++i)
    {
        const auto c = text[i];
        // The dashes cut the text into groups of 8, 4, 4, 4 and 12 characters; every other place
        // must be 0-9 or a-f.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : ! ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool isCleanText (const juce::String& text, int maxLength)
{
    // Length and characters are judged after trimming, so a line break at the end does not fail a
    // name while a tab in the middle does.
    const auto t = text.trim();
    if (t.isEmpty() || t.length() > maxLength)
        return false;
    for (auto p = t.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); c < 32 || (c >= 127 && c <= 159))
            return false;
    return true;
}

bool isLowerHexDigest (const juce::String& text) { return text.length() == 64 && text.containsOnly ("0123456789abcdef"); }

InboxService::Kit InboxService::Kit::fromJson (const juce::var& v)
{
    Kit k;
    k.id = v["id"].toString();
    k.name = v["name"].toString().trim();
    // Left empty unless it is text; isValid and toJson both take an empty artist as none.
    if (v["artist"].isString())
        k.artist = v["artist"].toString().trim();
    k.parts = jsonStrings (v["parts"]);
    k.cover = (bool) v["cover"];
    return k;
}

juce::var InboxService::Kit::toJson() const
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("id", id);
    o->setProperty ("name", name);
    if (artist.isNotEmpty())
        o->setProperty ("artist", artist);
    juce::Array<juce::var> list;
    for (const auto& p : parts)
        list.add (p);
    o->setProperty ("parts", list);
    o->setProperty ("cover", cover);
    return juce::var (o);
}

bool InboxService::Kit::isValid() const
{
    if (! isInboxId (id) || ! isCleanText (name, 80) || (artist.isNotEmpty() && ! isCleanText (artist, 48)))
        return false;
    if (parts.isEmpty() || parts.size() > 16)
        return false;
    // One unknown part makes the whole kit invalid; it is not dropped from the list.
    for (const auto& p : parts)
        if (readPartId (p).isEmpty())
            return false;
    return true;
}

// False means that the value is no JSON object. Wrong or absent fields still give true, so isValid
// has to follow.
bool InboxService::Item::fromJson (const juce::var& v, Item& item)
{
    if (v.getDynamicObject() == nullptr)
        return false;
    // Clears a reused item, so that a kit or cover fields of an earlier record do not survive.
    item = {};
    item.id = v["id"].toString();
    item.name = v["name"].toString();
    item.sha256 = v["sha256"].toString();
    item.recordedAt = v["recorded_at"].toString();
    item.url = v["url"].toString();
    item.bytes = jsonInt64 (v["bytes"]);
    item.seconds = jsonDouble (v["seconds"]);
    // Clamped before the cast, which could otherwise wrap into range: 4294967297 would become 1, a
    // valid channel count, whereas 2147483647 is refused by isValid.
    item.sampleRate = (int) juce::jlimit<juce::int64> (INT_MIN, INT_MAX, jsonInt64 (v["sample_rate"]));
    item.channels = (int) juce::jlimit<juce::int64> (INT_MIN, INT_MAX, jsonInt64 (v["channels"]));
    item.part = readPartId (v["part"]);
    if (const auto& kind = v["kind"]; isPresent (kind))
    {
        const auto text = kind.toString();
        item.isCover = text == "cover";
        // An unknown kind does not fail the parse; it is remembered here and isValid refuses the
        // item.
        item.badKind = text != "cover" && text != "take";
    }
    // Without a kit object the kit keeps its empty id, which isValid reads as a take outside any
    // kit.
    if (v["kit"].getDynamicObject() != nullptr)
        item.kit = Kit::fromJson (v["kit"]);
    if (item.isCover)
    {
        item.contentType = v["content_type"].toString();
        item.width = (int) juce::jlimit<juce::int64> (INT_MIN, INT_MAX, jsonInt64 (v["width"]));
        item.height = (int) juce::jlimit<juce::int64> (INT_MIN, INT_MAX, jsonInt64 (v["height"]));
    }
    return true;
}

bool InboxService::Item::isValid() const
{
    if (badKind || ! isInboxId (id) || ! isLowerHexDigest (sha256))
        return false;
    if (! isCover)
    {
        const auto n = name.trim();
        if (n.isEmpty() || n.length() > 80 || bytes < 45 || bytes > 16777216)
            return false;
        // The finite test is needed, because both comparisons are false for NaN and would let it
        // through.
        if (! std::isfinite (seconds) || seconds <= 0.0 || seconds > 20.5)
            return false;
        if (sampleRate < 8000 || sampleRate > 192000 || (channels != 1 && channels != 2))
            return false;
        // A take needs no kit, but a kit that is given must be valid and list the take's own part.
        return kit.id.isEmpty() || (kit.isValid() && part.isNotEmpty() && kit.parts.contains (part));
    }
    // A cover, unlike a take, must have a kit, and one that announces a cover. Its name may be
    // empty; the picture must be square, 1 to 1200 pixels wide and at most 2 MiB.
    return kit.id.isNotEmpty() && kit.isValid() && kit.cover && (name.isEmpty() || isCleanText (name, 80))
        && bytes >= 45 && bytes <= 2097152 && (contentType == "image/jpeg" || contentType == "image/png")
        && width == height && width >= 1 && width <= 1200;
}

// Writes into an object the caller made and checks nothing, so isValid comes first. The name is
// trimmed because isCleanText accepts spaces around it.
void InboxService::Drop::writeJson (juce::DynamicObject& body) const
{
    body.setProperty ("id", id);
    body.setProperty ("name", name.trim());
    body.setProperty ("bytes", bytes);
    body.setProperty ("sha256", sha256);
    body.setProperty ("seconds", seconds);
    body.setProperty ("sample_rate", sampleRate);
    body.setProperty ("channels", channels);
    body.setProperty ("bpm", bpm);
    body.setProperty ("bars", bars);
    body.setProperty ("passes", passes);
}

bool InboxService::Drop::isValid() const
{
    return isInboxId (id) && isCleanText (name, 80) && bytes >= 45 && bytes <= 33554432 && isLowerHexDigest (sha256)
        && std::isfinite (seconds) && seconds > 0.0 && seconds <= 200.0 && sampleRate >= 8000 && sampleRate <= 192000
        && (channels == 1 || channels == 2) && std::isfinite (bpm) && bpm >= 20.0 && bpm <= 999.0
        && bars >= 1 && bars <= 4 && passes >= 1 && passes <= 4;
}

bool isSafeUploadHeader (const juce::String& name, const juce::String& value)
{
    // The characters HTTP allows in a header name; a space or a colon is not among them.
    static const juce::String tokenChars ("!#$%&'*+-.^_`|~0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // A NUL never reaches here: the text ends at it.
    return name.isNotEmpty() && name.containsOnly (tokenChars) && ! value.containsAnyOf ("\r\n");
}

bool isTransportHeader (const juce::String& name)
{
    for (const char* reserved : { "Host", "Content-Length", "Transfer-Encoding", "Connection" })
        if (name.equalsIgnoreCase (reserved))
            return true;
    return false;
}

namespace online
{
std::unique_ptr<InboxService> makeUnconnectedInbox() { return std::make_unique<UnconnectedInbox>(); }
} // namespace online
} // namespace dusker
