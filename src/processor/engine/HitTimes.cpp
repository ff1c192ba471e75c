/*
 * Allocates all tables once at their largest size; the plain arrays start uninitialised, the
 * vectors zeroed, and the bit count is rounded up to whole words.
 */
#include "processor/engine/HitTimes.h"

namespace dusker
{
HitTimes::HitTimes()
    : entries (new Entry[(size_t) maxEntries]), byPosition (new std::uint16_t[(size_t) maxEntries]),
      bucketStart ((size_t) maxBuckets + 1), picked ((size_t) (maxEntries + 63) / 64),
      keptCounts ((size_t) (snapshotlimit::lanes * snapshotlimit::steps)),
      hitBytes (new unsigned char[sizeof (EngineHit) * (size_t) (snapshotlimit::lanes * snapshotlimit::steps * snapshotlimit::hitsPerStep)])
{
}
} // namespace dusker
