#pragma once
// The process-wide picture caches the library pages fill and look kit pictures up in. A picture
// file is decoded once per version on a background thread; oversized pictures and pictures whose
// size cannot be read from their header are never decoded and cache an empty image.
#include <juce_graphics/juce_graphics.h>
#include <functional>
#include <map>

namespace dusker
{
struct PictureEntry
{
    juce::String token;     // what the entry was made from
    juce::Image image;      // empty: missing, unreadable or refused
    bool decoding = false;  // a decode of `token` is on its way
};
using PictureMap = std::map<juce::String, PictureEntry>;

PictureMap& pictureCache();          // files at full size
PictureMap& coverPictureCache();     // files, at most 512 px
PictureMap& cataloguePictureCache(); // received bytes, at most 512 px
PictureMap& packCoverCache();        // covers carried inside packs and catalogue entries, at most 512 px

namespace pictures
{
constexpr int maxFileSide = 16384;
constexpr int maxBytesSide = 8192;
constexpr juce::int64 maxPixels = 16 * 1024 * 1024;
constexpr int headerBytes = 1024 * 1024;
constexpr size_t maxEncodedBytes = 2 * 1024 * 1024;
constexpr int coverSide = 512;
} // namespace pictures

// Brings the entry for key up to date with the file. A new file version is decoded off the
// message thread; the entry gets its image on the message thread, then onReady runs.
void cachedPicture (PictureMap& map, const juce::String& key, const juce::File& file, int maxSide,
                    std::function<void()> onReady = {});
// Registers a picture held in bytes once per key: read runs on the decode thread and its bytes
// (at most maxEncodedBytes) are decoded only when their header gives a size within the budget,
// kept at coverSide or less; the entry gets its image on the message thread, then onReady runs.
void cachedPictureBytes (PictureMap& map, const juce::String& key, std::function<juce::MemoryBlock()> read,
                         std::function<void()> onReady = {});
// Stores a picture received as bytes (kept at 512 px or less).
void cachePictureBytes (const juce::String& key, const juce::String& token, const juce::MemoryBlock& bytes);

// Decodes a picture held in memory: empty when its size is unknown, a side exceeds maxSide or it
// holds more than maxPixels; rescaled to fit fitSide when that is positive.
juce::Image decodePicture (const void* data, size_t size, int maxSide, int fitSide);

// Blocks until queued decodes have finished, then hands their results to the maps (message
// thread); for tests and shutdown.
void finishPictureDecodes();
} // namespace dusker
