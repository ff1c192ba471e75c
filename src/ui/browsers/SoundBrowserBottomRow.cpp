/*
 * Works out the bottom buttons from the model as it stands, and what DOWNLOAD ALL would fetch and
 * start with. The size in the label and the first card share the fetchable test, so both speak of
 * the same kits. The layout first lists the wanted buttons by priority and then places them from
 * the right, so the order of that list decides which ones get the space.
 */
#include "ui/browsers/SoundBrowserBottomRow.h"

#include "online/LibrarySync.h"
#include "ui/browsers/CountedText.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/toolkit/CardGlyphs.h"

#include <set>

namespace dusker::soundbrowser
{
namespace
{
// A kit DOWNLOAD ALL fetches: not the user's, not on this device, and not already on its way.
bool fetchable (const SoundBrowserModel::Kit& kit)
{
    return ! kit.isUser && kit.availability != 0 && kit.progress < 0.0f;
}
} // namespace

juce::String downloadAllLabel (const SoundBrowserModel& model)
{
    // Kits of one pack share its download: the pack's size counts once.
    std::set<juce::String> packs;
    juce::int64 bytes = 0;
    // The insert succeeds once for each pack, so two kits of one 12 MB pack add 12 MB. The
    // fetchable test comes first, so a kit that is not fetched does not use up its pack's turn.
    // Negative sizes count as 0.
    for (const auto& kit : model.kits)
        if (fetchable (kit) && packs.insert (kit.packId).second)
            bytes += juce::jmax ((juce::int64) 0, kit.bytes);
    const auto word = model.syncStatus.downloadable == 1 ? "DOWNLOAD IT" : "DOWNLOAD ALL";
    return (juce::String (word) + " · " + formatByteSize (bytes)).toUpperCase();
}

int firstDownloadableCard (const SoundBrowserModel& model)
{
    for (int i = 0; i < (int) model.kitCards.size(); ++i)
    {
        // The result is a position in kitCards, whereas index leads into kits; the two must not be
        // mixed up.
        const auto& kit = model.kits[(size_t) model.kitCards[(size_t) i].index];
        if (fetchable (kit) && hasRoomFor (kit, model.freeBytes))
            return i;
    }
    return -1;
}

std::vector<BottomButton> layoutBottomRow (const SoundBrowserModel& model, BottomOffers offers, int width, int y)
{
    std::vector<BottomButton> wanted;
    // A search, an open kit, the recent shelf or a pick to roll with leaves the row empty.
    const bool plainList = ! model.isSearching() && model.openKitKey.isEmpty() && model.shelf != SoundBrowserModel::recentShelf;
    if (model.rollWithPick || ! plainList)
        return {};
    const auto& sync = model.syncStatus;
    // A message while syncing still runs does not offer a retry.
    const bool retry = sync.connected && sync.message.isNotEmpty() && ! sync.syncing;
    if (model.shelf == SoundBrowserModel::exploreShelf)
    {
        if (retry)
            wanted.push_back ({ SoundBrowserModel::retrySync, "TRY AGAIN", false, {} });
    }
    else if (model.shelf == SoundBrowserModel::libraryShelf)
    {
        if (retry)
            wanted.push_back ({ SoundBrowserModel::retrySync, "TRY AGAIN", false, {} });
        if (sync.downloadable > 0)
            wanted.push_back ({ SoundBrowserModel::downloadAll, downloadAllLabel (model), true, {} });
        if (sync.updatesReady > 0)
            wanted.push_back ({ SoundBrowserModel::updatePacks, "UPDATE " + countedText (sync.updatesReady, "PACK"), true, {} });
        if (offers.import)
            wanted.push_back ({ SoundBrowserModel::importButton, juce::String::fromUTF8 ("IMPORT\xe2\x80\xa6"), false, {} });
        if (offers.newKit)
            wanted.push_back ({ SoundBrowserModel::newKit, "NEW KIT", true, {} });
    }
    // The row fills from 22 px inside the right edge and keeps clear of the view toggle's middle.
    const int leftLimit = (width - 168) / 2 + 184;
    // On a page 1000 px wide the limit is 600 and the first button ends at 978, which leaves 378
    // px for the row.
    int right = width - 22;
    std::vector<BottomButton> placed;
    for (auto& b : wanted)
    {
        const int w = chipWidth (b.text, b.withIcon);
        // Goes on instead of stopping, so a narrower button later in the list can still take the
        // space.
        if (right - w < leftLimit)
            continue;
        b.bounds = { right - w, y, w, 26 };
        right -= w + 8;
        placed.push_back (b);
    }
    return placed;
}
} // namespace dusker::soundbrowser
