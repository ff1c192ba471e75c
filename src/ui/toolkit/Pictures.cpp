/*
 * Fills the picture caches, doing the queued decodes on one worker thread. A request marks its map
 * entry with a token and queues a job; the worker decodes, adds the result to a locked list and
 * posts a message, and delivery then moves the image into the entry if the token still matches.
 * The maps have no lock of their own, so requests, lookups and delivery belong on the message
 * thread. Pictures passed to cachePictureBytes skip the queue and are decoded during the call.
 */
#include "ui/toolkit/Pictures.h"
#include "library/PictureDecoding.h"
#include "ui/toolkit/ImageSize.h"
#include "ui/toolkit/ProcessCaches.h"
#include <juce_events/juce_events.h>
#include <vector>

namespace dusker
{
namespace
{
// A finished decode on its way to its map; the token tells which version of the picture it was
// made from.
struct Decoded
{
    PictureMap* map;
    juce::String key, token;
    juce::Image image;
    std::function<void()> onReady;
};

// One background thread for picture decodes, created on first use and ended by the reaper.
class PictureDecoder
{
public:
    static PictureDecoder& get()
    {
        const juce::ScopedLock sl (instanceLock());
        if (instance() == nullptr)
            instance() = std::make_unique<PictureDecoder>();
        return *instance();
    }

    static void shutdown()
    {
        // Declared outside the lock's scope, so the decoder, whose destructor can wait for
        // seconds, is destroyed after the lock is released. A later get() creates a new one.
        std::unique_ptr<PictureDecoder> gone;
        {
            const juce::ScopedLock sl (instanceLock());
            gone = std::move (instance());
        }
    }

    static PictureDecoder* existing()
    {
        const juce::ScopedLock sl (instanceLock());
        return instance().get();
    }

    // The wait belongs here because done and lock are destroyed before pool, and a running job
    // still uses both.
    ~PictureDecoder() { pool.removeAllJobs (true, 4000); }

    // Keeps the address of map until delivery, so the map must outlive the job; the caches below
    // are function statics.
    void submit (PictureMap& map, juce::String key, juce::String token, std::function<juce::Image()> decode, std::function<void()> onReady)
    {
        pool.addJob ([this, &map, key, token, decode, onReady]
        {
            Decoded d { &map, key, token, decode(), onReady };
            {
                const juce::ScopedLock sl (lock);
                done.push_back (std::move (d));
            }
            // Looks the decoder up again when the message arrives, because shutdown() may have
            // destroyed it by then.
            juce::MessageManager::callAsync ([] { if (auto* dec = existing()) dec->deliver(); });
        });
    }

    void waitForJobs()
    {
        // Jobs leave the pool while this loop runs, so an index may give null; the outer loop
        // repeats until the pool is empty.
        while (pool.getNumJobs() > 0)
            for (int i = 0; i < pool.getNumJobs(); ++i)
                if (auto* job = pool.getJob (i))
                    pool.waitForJobToFinish (job, 1000);
    }

    void deliver()
    {
        std::vector<Decoded> ready;
        {
            // Takes the whole list at once, so the worker can add results while the maps are
            // updated and callbacks run without the lock.
            const juce::ScopedLock sl (lock);
            ready.swap (done);
        }
        for (auto& d : ready)
        {
            auto it = d.map->find (d.key);
            if (it == d.map->end() || it->second.token != d.token)
                continue; // superseded or removed meanwhile
            it->second.image = d.image;
            it->second.decoding = false;
            if (d.onReady)
                d.onReady();
        }
    }

    static juce::Image decodeFile (const juce::File& file, int maxSide)
    {
        juce::MemoryBlock data;
        juce::FileInputStream in (file);
        if (! in.openedOk())
            return {};
        in.readIntoMemoryBlock (data, pictures::headerBytes);
        const auto size = readImageSize (data.getData(), data.getSize());
        if (! size.ok || size.width > pictures::maxFileSide || size.height > pictures::maxFileSide
            || (juce::int64) size.width * size.height > pictures::maxPixels)
            return {};
        // A block of exactly headerBytes may be only the start of the file, so the file is read
        // again in full; a shorter block already holds all of it.
        if ((juce::int64) data.getSize() == pictures::headerBytes)
        {
            data.reset();
            if (! file.loadFileAsData (data))
                return {};
        }
        return decodePicture (data.getData(), data.getSize(), pictures::maxFileSide, maxSide);
    }

private:
    static juce::CriticalSection& instanceLock()
    {
        static juce::CriticalSection l;
        return l;
    }

    static std::unique_ptr<PictureDecoder>& instance()
    {
        static std::unique_ptr<PictureDecoder> p;
        return p;
    }

    juce::ThreadPool pool { 1 };
    juce::CriticalSection lock;
    std::vector<Decoded> done;
};

void clearPictures()
{
    // The decoder goes first: its undelivered results are dropped with it, and messages already
    // posted find no decoder, so nothing refills the maps after they are cleared.
    PictureDecoder::shutdown();
    pictureCache().clear();
    coverPictureCache().clear();
    cataloguePictureCache().clear();
    packCoverCache().clear();
}
} // namespace

PictureMap& pictureCache()
{
    static PictureMap m;
    return m;
}

PictureMap& coverPictureCache()
{
    static PictureMap m;
    return m;
}

PictureMap& cataloguePictureCache()
{
    static PictureMap m;
    return m;
}

PictureMap& packCoverCache()
{
    static PictureMap m;
    return m;
}

juce::Image decodePicture (const void* data, size_t size, int maxSide, int fitSide)
{
    const auto dims = readImageSize (data, size);
    // Both limits count: 16384 x 1024 is exactly maxPixels and passes, while 8192 x 4096 is within
    // maxFileSide but has twice the pixels allowed.
    if (! dims.ok || dims.width > maxSide || dims.height > maxSide
        || (juce::int64) dims.width * dims.height > pictures::maxPixels)
        return {};
    // Through the decoders whose errors end the decode: damaged data gives no picture.
    auto image = decodePicture (data, size, (juce::int64) pictures::maxPixels);
    if (! image.isValid() || fitSide <= 0)
        return image;
    const int longer = juce::jmax (image.getWidth(), image.getHeight());
    if (longer <= fitSide)
        return image;
    // Only shrinks: 2000 x 1000 with fitSide 512 gives k = 0.256 and 512 x 256. For 4000 x 2 the
    // height would round to 0, so it is held at 1.
    const double k = (double) fitSide / longer;
    return image.rescaled (juce::jmax (1, juce::roundToInt (image.getWidth() * k)),
                           juce::jmax (1, juce::roundToInt (image.getHeight() * k)),
                           juce::Graphics::highResamplingQuality);
}

void cachedPicture (PictureMap& map, const juce::String& key, const juce::File& file, int maxSide, std::function<void()> onReady)
{
    if (key.isEmpty())
        return;
    // Without an entry, a decode still under way for this key is dropped on delivery.
    if (! file.existsAsFile())
    {
        map.erase (key);
        return;
    }
    const auto token = file.getFullPathName() + "|" + juce::String (file.getLastModificationTime().toMilliseconds());
    auto it = map.find (key);
    // Also true while decoding and after a refused picture, so neither is queued again until the
    // path or modification time changes; onReady does not run here.
    if (it != map.end() && it->second.token == token)
        return;
    // An entry that already has an image keeps showing it until the new version is delivered.
    auto& entry = map[key];
    entry.token = token;
    entry.decoding = true;
    processcaches::registerClear (&clearPictures);
    PictureDecoder::get().submit (map, key, token, [file, maxSide] { return PictureDecoder::decodeFile (file, maxSide); },
                                  std::move (onReady));
}

void cachedPictureBytes (PictureMap& map, const juce::String& key, std::function<juce::MemoryBlock()> read, std::function<void()> onReady)
{
    if (key.isEmpty() || map.count (key) > 0)
        return;
    auto& entry = map[key];
    // The key doubles as the token, as the bytes behind a key are taken not to change while its
    // entry exists.
    entry.token = key;
    entry.decoding = true;
    processcaches::registerClear (&clearPictures);
    PictureDecoder::get().submit (map, key, key, [read] {
        const auto bytes = read();
        if (bytes.getSize() == 0 || bytes.getSize() > pictures::maxEncodedBytes)
            return juce::Image();
        return decodePicture (bytes.getData(), bytes.getSize(), pictures::maxBytesSide, pictures::coverSide);
    }, std::move (onReady));
}

void cachePictureBytes (const juce::String& key, const juce::String& token, const juce::MemoryBlock& bytes)
{
    if (key.isEmpty())
        return;
    juce::Image image;
    if (bytes.getSize() > 0)
        image = decodePicture (bytes.getData(), bytes.getSize(), pictures::maxBytesSide, 512);
    // Replaces the entry whatever its token was; empty or refused bytes store an empty image.
    cataloguePictureCache()[key] = { token, image, false };
    processcaches::registerClear (&clearPictures);
}

void finishPictureDecodes()
{
    if (auto* decoder = PictureDecoder::existing())
    {
        decoder->waitForJobs();
        // Delivers directly, without waiting for the posted messages; those find an empty list
        // when they run later.
        decoder->deliver();
    }
}
} // namespace dusker
