// The pack the tour asks for when the die has no kit.
#include "ui/settings/TourPacks.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// Builds packs of one kit each and checks which index the tour prefers for a genre.
catalogue::Pack pack (const char* id, juce::StringArray genres)
{
    catalogue::Pack p;
    p.packId = id;
    catalogue::Kit kit;
    kit.genres = std::move (genres);
    p.kits.push_back (kit);
    return p;
}

TEST (TourPacks, TheGenrePickedOnTheWayIsPreferred)
{
    const std::vector<catalogue::Pack> packs { pack ("a", { "Trap" }), pack ("b", { "House", "Lo-Fi" }), pack ("c", { "Jazz" }) };
    struct Case
    {
        const char* genre;
        int chosen;
    };
    // Case and the hyphen are ignored, so "lofi" finds "Lo-Fi" at index 1. An unknown or empty
    // genre falls back to the first pack; only an empty list gives -1.
    for (const auto& c : { Case { "LO-FI", 1 }, Case { "lofi", 1 }, Case { "JAZZ", 2 }, Case { "Percussion", 0 }, Case { "", 0 } })
    {
        SCOPED_TRACE (c.genre);
        EXPECT_EQ (tour::preferredPack (packs, c.genre), c.chosen);
    }
    EXPECT_EQ (tour::preferredPack ({}, "JAZZ"), -1);
}
} // namespace
} // namespace dusker
