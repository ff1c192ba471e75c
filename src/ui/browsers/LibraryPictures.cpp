/*
 * Fills the process-wide picture maps that library rows draw from, and finds a kit's picture in
 * them again. Pack covers are keyed by version (file time or catalogue hash), while catalogue
 * pictures and kit covers go by plain id, so a side table maps a pack id to the versioned key it
 * shows now. registerPictures rebuilds that table and queues the missing covers; kitPicture,
 * called while painting, goes through the table and finds no pack cover before a registration has
 * run.
 */
#include "ui/browsers/LibraryPictures.h"

#include "core/platform/FileTimes.h"
#include "library/CataloguePack.h"
#include "library/LibraryIndex.h"
#include "library/PackFormat.h"
#include "online/LibrarySync.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/toolkit/Pictures.h"

#include <map>

namespace dusker::librarypictures
{
namespace
{
// Each pack's key in the pack-cover map, as the last registration found it.
std::map<juce::String, juce::String>& packCoverKeys()
{
    static std::map<juce::String, juce::String> keys;
    return keys;
}

juce::Image imageOf (const PictureMap& map, const juce::String& key)
{
    // A lookup must add nothing: an empty entry left behind would make the count checks in
    // registerPictures take the key for registered.
    const auto it = map.find (key);
    return it != map.end() ? it->second.image : juce::Image();
}
} // namespace

// A file time of 1700000000123456789 ns ends the key in "|1700000000123".
juce::String packCoverKey (const juce::String& packId, const juce::File& packFile)
{
    // Milliseconds from the file system's own resolution: a pack rewritten within the same
    // second is another cover.
    return packId + "|" + juce::String (platform::modificationTimeNanos (packFile) / 1000000);
}

// Shares one map with the installed packs' keys; the prefix tells the two forms apart.
juce::String catalogueCoverKey (const juce::String& sha256) { return "catalogue|" + sha256; }

juce::MemoryBlock readPackCover (const juce::File& packFile)
{
    PackFile pack;
    if (! pack.open (packFile))
        return {};
    // The listed size is compared before the chunk is read, so an oversized cover is turned down
    // without loading it.
    for (const auto& c : pack.getChunks())
        if (c.fourcc == packformat::coverChunk)
            return c.size <= pictures::maxEncodedBytes ? pack.chunk (packformat::coverChunk) : juce::MemoryBlock();
    return {};
}

void registerPictures (const LibraryIndex& index, const LibrarySync* sync, std::function<void()> onReady)
{
    auto& covers = packCoverCache();
    auto& shown = packCoverKeys();
    // Forgets packs that have gone; pictures already decoded stay in the cover map under their
    // versioned keys.
    shown.clear();
    for (const auto& pack : index.installedPacks())
        if (pack.packId != libraryview::chopsPackId)
        {
            const auto key = packCoverKey (pack.packId, pack.file);
            shown[pack.packId] = key;
            if (covers.count (key) == 0)
                cachedPictureBytes (covers, key, [file = pack.file] { return readPackCover (file); }, onReady);
        }

    if (sync != nullptr)
        for (const auto& entry : sync->catalogue)
        {
            if (const auto picture = sync->cachedPicture (entry.packId); picture != juce::File())
                cachedPicture (cataloguePictureCache(), entry.packId, picture, pictures::coverSide, onReady);
            // Without a hash, different entries would share the key "catalogue|" and show one
            // another's cover.
            if (entry.cover.isEmpty() || entry.sha256.isEmpty())
                continue;
            // An installed pack shows the cover of the version on this device.
            const auto key = catalogueCoverKey (entry.sha256);
            shown.emplace (entry.packId, key);
            if (covers.count (key) == 0)
                cachedPictureBytes (covers, key, [text = entry.cover] {
                    catalogue::Pack holder;
                    holder.cover = text;
                    return catalogue::coverBytes (holder);
                }, onReady);
        }

    // An artwork text that is no absolute path becomes the empty file, which makes
    // registerKitCover drop the kit's entry.
    for (const auto& kit : index.getUserKits())
        registerKitCover (kit.id, juce::File::isAbsolutePath (kit.artwork) ? juce::File (kit.artwork) : juce::File(),
                          { kit.coverDesign, kit.coverHue, kit.coverRoll }, onReady);
}

void registerKitCover (const juce::String& kitId, const juce::File& picture, const CoverLook& look, std::function<void()> onReady)
{
    if (picture != juce::File())
        cachedPicture (coverPictureCache(), kitId, picture, pictures::coverSide, std::move (onReady));
    else
        coverPictureCache().erase (kitId);
    rememberCoverLook (kitId, look);
}
juce::Image kitPicture (const juce::String& kitKey)
{
    const auto packId = kitKey.upToFirstOccurrenceOf (":", false, false);
    // An entry without a valid image yet does not end the search, so the next source stands in
    // until it is decoded.
    for (const auto* map : { &coverPictureCache(), &cataloguePictureCache() })
        if (const auto image = imageOf (*map, packId); image.isValid())
            return image;
    const auto& shown = packCoverKeys();
    const auto it = shown.find (packId);
    return it != shown.end() ? imageOf (packCoverCache(), it->second) : juce::Image();
}
} // namespace dusker::librarypictures
