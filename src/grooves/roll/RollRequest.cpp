/*
 * Hashes the percussion style plus one, so style 0 also brings in the multiplier, or the style
 * key.
 */
#include "grooves/roll/RollRequest.h"
#include "grooves/StyleCatalogue.h"
#include "grooves/roll/Mix64.h"

namespace dusker
{
std::uint64_t RollRequest::hash() const
{
    if (isPercussion())
        return mix64 (((std::uint64_t) percussionStyle + 1) * golden ^ 0x86adacfb330aaedaull);
    return styleKeyHash (style);
}
} // namespace dusker
