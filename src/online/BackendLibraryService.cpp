/*
 * Fetches the pack catalogue, pack pictures and the packs themselves. Catalogue and pictures are
 * downloads read whole into memory under a limit, while a pack takes two steps: a JSON request for
 * a signed address, then a stream from that address for the caller to read. Addresses and entries
 * are checked before use, and the caller's pack list is replaced only on success. The client
 * carries the JSON request and the slot the downloads; cancel ends both for good.
 */
#include "online/BackendLibraryService.h"
#include "core/FileReplace.h"
#include "diagnostics/DiagnosticsLog.h"
#include "online/DeviceToken.h"

namespace dusker::online
{
namespace
{
const char* const offline = "YOU'RE OFFLINE. YOUR INSTALLED SOUNDS ARE READY TO USE";
// These limits bound what one reply can make the program hold: 16 MiB of listing, 4 MiB of picture
// and 5000 entries, each value itself still accepted.
constexpr size_t catalogueLimit = 16777216;
constexpr size_t pictureLimit = 4194304;
constexpr int maxListed = 5000;

juce::String withParameter (const juce::String& address, const juce::String& parameter)
{
    return address + (address.containsChar ('?') ? "&" : "?") + parameter;
}

// The signed address's query is its secret: the log only ever sees the address without it.
void logRefusedDownload (diagnostics::DiagnosticsLog& log, const catalogue::Pack& entry, const juce::String& url, int status)
{
    log.write ("pack download of " + entry.packId + " refused (" + juce::String (status) + ") at " + withoutQuery (url));
}
} // namespace

bool isValidCatalogueEntry (const catalogue::Pack& e)
{
    return e.packId.isNotEmpty()
        && e.packId.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.-")
        && e.bytes >= 1 && e.bytes <= 2147483648LL
        && e.sha256.length() == 64 && e.sha256.containsOnly ("0123456789abcdef");
}

bool isImageAddress (const juce::String& address, const juce::String& imageHost)
{
    if (! address.startsWith ("https://") || address.length() > 2048 || address.containsAnyOf (" \t\r\n\\"))
        return false;
    const auto rest = address.substring (8);
    const int end = rest.indexOfAnyOf ("/?#");
    // Everything before the first slash, question mark or hash counts as the host, so user-info or
    // a port makes the comparison fail unless the configured host holds the same.
    const auto host = (end < 0 ? rest : rest.substring (0, end)).toLowerCase();
    const auto path = end < 0 ? juce::String() : rest.substring (end);
    // An empty image host admits no address, and one without a path, such as a host followed
    // directly by a query, is refused.
    return host.isNotEmpty() && host == imageHost.toLowerCase() && path.startsWithChar ('/');
}

BackendLibraryService::BackendLibraryService (const BackendSettings& s, juce::String deviceFingerprint,
                                              diagnostics::DiagnosticsLog& l)
    : settings (s), fingerprint (std::move (deviceFingerprint)), log (l), client (s)
{
}

void BackendLibraryService::cancel()
{
    client.cancel();
    slot.cancel();
}

juce::Result BackendLibraryService::fetchCatalogue (std::vector<catalogue::Pack>& packs)
{
    auto address = settings.catalogueAddress;
    // A configured address wins over the backend's own function. With neither set, the address is
    // only a path and fails the test for https below.
    if (address.isEmpty())
        address = client.getBaseAddress() + "/functions/v1/catalogue";
    if (! address.startsWith ("https://"))
        return juce::Result::fail ("THE LIBRARY ADDRESS IS NOT CONFIGURED");

    auto request = requestTo (settings, withParameter (address, "expansions=1"));
    request.headers.add ("apikey: " + settings.apiKey);
    DownloadStream stream (std::move (request), slot);
    if (! stream.connect() || stream.status() != 200)
        return juce::Result::fail (offline);

    juce::MemoryBlock body;
    if (! readBody (stream.webStream(), catalogueLimit, body))
        return juce::Result::fail ("THE LIBRARY RESPONSE WAS TOO LARGE");
    const auto listing = parseReply (body)["packs"];
    if (! listing.isArray() || listing.size() > maxListed)
        return juce::Result::fail ("THE LIBRARY LISTING COULD NOT BE READ");

    // The listing is built aside and moved over at the end, so a failure leaves the caller's packs
    // as they were.
    std::vector<catalogue::Pack> fresh;
    fresh.reserve ((size_t) listing.size());
    for (const auto& value : *listing.getArray())
    {
        catalogue::Pack entry;
        // One bad entry refuses the whole listing, so a catalogue is taken complete or not at all.
        if (! catalogue::parsePack (value, entry) || ! isValidCatalogueEntry (entry))
            return juce::Result::fail ("THE LIBRARY LISTING FAILED VALIDATION");
        fresh.push_back (std::move (entry));
    }
    packs = std::move (fresh);
    return juce::Result::ok();
}

juce::Result BackendLibraryService::fetchPicture (const catalogue::Pack& entry, const juce::File& destination)
{
    if (! isImageAddress (entry.image, settings.imageHost))
        return juce::Result::fail ("NO PICTURE");
    auto request = requestTo (settings, withParameter (entry.image, "width=512"));
    DownloadStream stream (std::move (request), slot);
    if (! stream.connect() || stream.status() != 200)
        return juce::Result::fail ("THE PICTURE COULD NOT BE REACHED");
    juce::MemoryBlock body;
    // The whole picture is in memory before the destination is touched, so a broken or over-long
    // transfer leaves an existing file alone.
    if (! readBody (stream.webStream(), pictureLimit, body) || body.isEmpty())
        return juce::Result::fail ("THE PICTURE COULD NOT BE READ");
    if (! makeFolder (destination.getParentDirectory())
        || ! replaceFileContent (destination, body.getData(), body.getSize()))
        return juce::Result::fail ("THE PICTURE COULD NOT BE KEPT");
    return juce::Result::ok();
}

std::unique_ptr<juce::InputStream> BackendLibraryService::openPackDownload (const catalogue::Pack& entry,
                                                                            juce::int64 resumeFrom, juce::String& error)
{
    // The sign-in may have come after the service was made: the token is read at each download.
    auto body = identityBody (fingerprint, currentDeviceToken());
    // No test for a token is made here: without one the request still goes out, and a 401 reply
    // becomes the message to sign in.
    body.getDynamicObject()->setProperty ("pack_id", entry.packId);
    body.getDynamicObject()->setProperty ("version", entry.version);
    const auto reply = client.postJson ("/functions/v1/pack-url", body, {});
    if (! reply.connected || reply.status < 200 || reply.status > 299)
    {
        error = reply.status == 401   ? "SIGN IN TO DOWNLOAD IT"
              : reply.status == 429 ? "THE LIBRARY IS BUSY. IT WILL TRY AGAIN SHORTLY"
                                    : "COULD NOT PREPARE THE DOWNLOAD. TRY AGAIN";
        return {};
    }
    const auto url = reply.json["url"].toString();
    if (! isReplyAddress (url, settings.downloadHosts))
    {
        error = "THE DOWNLOAD ADDRESS IS INVALID";
        return {};
    }

    auto request = requestTo (settings, url);
    // The number of bytes already held is also the position of the first one missing: with 1000
    // held, "bytes=1000-" asks for everything from the 1001st on.
    if (resumeFrom > 0)
        request.headers.add ("Range: bytes=" + juce::String (resumeFrom) + "-");
    auto stream = std::make_unique<DownloadStream> (std::move (request), slot);
    if (! stream->connect())
    {
        error = "THE DOWNLOAD COULD NOT CONNECT";
        return {};
    }
    // A resumed download must answer 206. A 200 would send the file from its first byte, and
    // adding that to the part already held would spoil it.
    if (stream->status() != (resumeFrom > 0 ? 206 : 200))
    {
        logRefusedDownload (log, entry, url, stream->status());
        // Only a resumed download can fail to resume; a fresh one was refused outright.
        error = resumeFrom > 0 ? juce::String ("THE SERVER COULD NOT RESUME THIS DOWNLOAD. CANCEL IT AND SYNC AGAIN")
                               : "THE SERVER REFUSED THE DOWNLOAD (" + juce::String (stream->status()) + "). TRY AGAIN";
        return {};
    }
    // A 206 may still begin elsewhere, so its start is compared too. The closing dash matters: for
    // 1000, "bytes 10000-" must not match.
    if (resumeFrom > 0 && ! stream->header ("Content-Range").startsWith ("bytes " + juce::String (resumeFrom) + "-"))
    {
        logRefusedDownload (log, entry, url, stream->status());
        error = "THE SERVER RETURNED THE WRONG PART OF THE DOWNLOAD";
        return {};
    }
    return stream;
}
} // namespace dusker::online
