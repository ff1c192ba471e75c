// The take packs view over the take-pack shelf: rows with their covers and first takes, an
// opened pack's takes with the sounds they miss here, the preview of a take's recorded audio,
// and keeping a take as a take of the row.
#include "core/platform/DesktopLaunch.h"
#include "ui/browsers/LibraryDownloads.h"
#include "ui/chrome/TransportControls.h"
#include "ui/editor/takes/TakesSection.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Pictures.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker::editor
{
namespace
{
// 64 MiB (64 x 1024 x 1024). A cover of exactly this size is still read.
constexpr juce::int64 maxCoverBytes = 67108864;

// Layer 0 is the lane's own sample and the extra layers start at index 0 of layerRefs, so layer 2
// reads layerRefs[1]. The layer must lie between 0 and layerCount - 1.
const SampleRef& layerRef (const Lane& lane, int layer) { return layer == 0 ? lane.sample : lane.layerRefs[(size_t) layer - 1]; }

// Tells whether a layer can be missing a pack sound at all. Layers that are off, external files
// and references without both a pack id and a sample id are left out, so countMissing() and
// showPackMissing() agree on what they check.
bool layerCounts (const Lane& lane, int layer)
{
    const bool on = layer == 0 ? ! lane.ns : lane.layerOn[(size_t) layer - 1];
    const auto& r = layerRef (lane, layer);
    return on && ! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty();
}

// Counts layers, not lanes or distinct sounds: a lane with two absent layers adds 2, and one
// absent sound used by three lanes adds 3.
int countMissing (const DuskerProcessor& p, const takepack::Pack& pack, const PatternModel& pattern)
{
    int missing = 0;
    for (const auto& lane : pattern.lanes)
        for (int layer = 0; layer < layerCount; ++layer)
        {
            if (! layerCounts (lane, layer))
                continue;
            const auto& r = layerRef (lane, layer);
            // The pack id "takepack" marks a sound carried inside the take pack itself, looked up
            // as a file there. Any other id is looked up in the installed library.
            if (r.packId == "takepack" ? ! pack.soundFile (r.sampleId).existsAsFile()
                                       : p.getLibrary().findPackSample (r.packId, r.sampleId) == nullptr)
                ++missing;
        }
    return missing;
}

// A pack's cover, decoded only when its header's size passes the picture limits.
juce::Image readCover (const juce::File& file)
{
    // The size on disk is checked before loading, so an oversized file is never read into memory.
    if (file.getSize() > maxCoverBytes)
        return {};
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return {};
    auto image = decodePicture (bytes.getData(), bytes.getSize(), pictures::maxBytesSide, 0);
    // The result stays in the cover cache, so large pictures are reduced first. One of 300 by 300
    // is kept as it is, and one of 2000 by 2000 becomes 512 by 512.
    if (image.isValid() && (image.getWidth() > 512 || image.getHeight() > 512))
        image = image.rescaled (512, 512, juce::Graphics::highResamplingQuality);
    return image;
}
} // namespace

void TakesSection::wirePackView()
{
    packsView.onOpenPack = [this] (const juce::String& id)
    {
        // The pack is marked opened before the refresh, so the rebuilt rows and the waiting sign
        // in the rail already count it as seen.
        dusker.getTakePackShelf().markOpened (id);
        openPackTakes (id);
        refreshTakePacks (false);
    };
    packsView.onHearTake = [this] (const juce::String& id, int take) { togglePackPreview (id, take); };
    packsView.onKeepTake = [this] (const juce::String& id, int take) { shell.pattern().keepPackTake (id, take, -1); };
    // The button's rectangle is moved to window coordinates, since the menu is opened by the
    // shell's overlays and not inside the packs view.
    packsView.onShowMissing = [this] (const juce::String& id, int take, juce::Rectangle<int> button)
    { showPackMissing (id, take, shell.library().packsPageInWindow (button) + packsView.getPosition()); };
    packsView.onPackMenu = [this] (const juce::String& id, juce::Rectangle<int> button)
    { showPackMenu (id, shell.library().packsPageInWindow (button) + packsView.getPosition()); };
    packsView.onHint = [this] (const juce::String& text) { shell.showHoverHelp (text); };
}

// Rebuilds the rows when the shelf has changed. A negative lastRevision means the shelf was never
// read here, so the first call reads it even without force; later calls return at once while the
// revision is the same.
void TakesSection::refreshTakePacks (bool force)
{
    auto& shelf = dusker.getTakePackShelf();
    auto& caches = packViewCaches;
    if (force || caches.lastRevision < 0)
        shelf.refresh();
    else if ((std::int64_t) shelf.revision == caches.lastRevision)
        return;
    // Taken after shelf.refresh(), so a change made by that refresh does not cause another rebuild
    // on the next call.
    caches.lastRevision = (std::int64_t) shelf.revision;
    std::vector<PackRow> rows;
    for (const auto& pack : shelf.packs)
    {
        PackRow row;
        row.id = pack.id;
        row.name = pack.name;
        row.by = pack.by;
        row.opened = pack.opened;
        row.takeCount = (int) pack.takes.size();
        // Covers and first takes are cached by pack id, because decoding and loading them for each
        // rebuild would be slow. Whoever replaces or removes a pack must erase both entries, or
        // the row keeps showing the old ones.
        if (auto found = caches.covers.find (pack.id); found != caches.covers.end())
            row.cover = found->second;
        else if (const auto file = pack.resolve (pack.cover); file.existsAsFile())
            row.cover = caches.covers[pack.id] = readCover (file);
        if (auto found = caches.patterns.find (pack.id); found != caches.patterns.end())
            row.firstTake = found->second;
        else
        {
            Take first;
            if (dusker::loadSavedTake (dusker, pack, 0, first))
                row.firstTake = first.pattern;
            // Stored even when the take did not load, so a pack with an unreadable first take is
            // not tried again on every rebuild.
            caches.patterns[pack.id] = row.firstTake;
        }
        rows.push_back (std::move (row));
    }
    // The browser's rail counts the packs the shelf lists, whenever they change.
    const bool newPackWaiting = std::any_of (rows.begin(), rows.end(), [] (const PackRow& row) { return ! row.opened; });
    // Counted before rows is moved into the view, as the vector cannot be relied on afterwards.
    const int packs = (int) rows.size();
    packsView.setPacks (std::move (rows));
    shell.library().showPackCount (packs, newPackWaiting);
}

// Loads each take of the pack to draw its tile. A take that fails to load still gets one, with an
// empty pattern, so tile positions keep matching the take indexes passed to the other methods.
void TakesSection::openPackTakes (const juce::String& packId)
{
    const auto* pack = dusker.getTakePackShelf().find (packId);
    if (pack == nullptr)
        return;
    std::vector<PackTakeTile> tiles;
    for (int i = 0; i < (int) pack->takes.size(); ++i)
    {
        PackTakeTile tile;
        // An unnamed take is named by its place counted from one, so index 0 shows as "Take 1".
        tile.name = pack->takes[(size_t) i].name.isNotEmpty() ? pack->takes[(size_t) i].name : "Take " + juce::String (i + 1);
        Take take;
        if (dusker::loadSavedTake (dusker, *pack, i, take))
        {
            tile.pattern = take.pattern;
            tile.missing = countMissing (dusker, *pack, take.pattern);
        }
        tile.hasAudio = pack->takeAudioFile (i).existsAsFile();
        tiles.push_back (std::move (tile));
    }
    packsView.showPackTakes (packId, std::move (tiles));
}

// Starts a take's recorded audio, or stops it when the same take is already playing. The view's
// selectedTake and playing hold the state that the next press is judged by.
void TakesSection::togglePackPreview (const juce::String& packId, int take)
{
    const auto* pack = dusker.getTakePackShelf().find (packId);
    if (pack == nullptr)
        return;
    if (take == packsView.selectedTake && packsView.playing)
    {
        stopPackPreview();
        return;
    }
    const auto audio = pack->takeAudioFile (take);
    if (! audio.existsAsFile())
    {
        // With no recording, whatever was playing is stopped and the take is selected without
        // playing, so the caption refers to the tile just pressed.
        dusker.stopPackPreview();
        packsView.selectedTake = take;
        packsView.playing = false;
        packsView.repaint();
        shell.showCaption ("IT CAME WITHOUT ITS SOUND / KEEP IT TO HEAR IT");
        return;
    }
    // The program's own transport is stopped so that the loop does not sound over the preview.
    // When the transport follows the host it is left alone.
    if (transport::internalRunning (dusker) && ! transport::followsHost (dusker, dusker.isStandalone()))
        dusker.setPlaying (false);
    // The view shows the take as playing before the preview is asked for; the callback takes that
    // back if playback fails, provided the editor still exists.
    packsView.selectedTake = take;
    packsView.playing = take >= 0;
    packsView.repaint();
    auto editor = shell.window().watch();
    dusker.previewPackTake (audio, [this, editor, take] (bool played)
    {
        if (played || editor == nullptr)
            return;
        packsView.selectedTake = take;
        packsView.playing = false;
        packsView.repaint();
        shell.showCaption ("IT WOULD NOT PLAY");
    });
}

// The audio is stopped in any case, while the view is repainted only if it showed a playing take.
// selectedTake is kept, so pressing that take again starts it.
void TakesSection::stopPackPreview()
{
    dusker.stopPackPreview();
    if (packsView.playing)
    {
        packsView.playing = false;
        packsView.repaint();
    }
}

// Lists what a take lacks on this computer, one menu row for each absent pack, with a download
// where the library's sync lists that pack.
void TakesSection::showPackMissing (const juce::String& packId, int take, juce::Rectangle<int> anchor)
{
    const auto* pack = dusker.getTakePackShelf().find (packId);
    Take loaded;
    if (pack == nullptr || ! dusker::loadSavedTake (dusker, *pack, take, loaded))
        return;
    bool ownMissing = false;
    // packIds and lanesOf run in parallel: lanesOf[i] holds the lanes waiting for packIds[i], so
    // an entry must be added to both at once.
    juce::StringArray packIds;
    std::vector<juce::StringArray> lanesOf;
    for (const auto& lane : loaded.pattern.lanes)
        for (int layer = 0; layer < layerCount; ++layer)
        {
            if (! layerCounts (lane, layer))
                continue;
            const auto& r = layerRef (lane, layer);
            if (r.packId == "takepack")
            {
                ownMissing = ownMissing || ! pack->soundFile (r.sampleId).existsAsFile();
                continue;
            }
            if (dusker.getLibrary().findPackSample (r.packId, r.sampleId) != nullptr)
                continue;
            int at = packIds.indexOf (r.packId);
            if (at < 0)
            {
                at = packIds.size();
                packIds.add (r.packId);
                lanesOf.emplace_back();
            }
            // If the Kick and Snare lanes both lack sounds of one pack, its row reads "Kick,
            // Snare". A lane lacking two layers from that pack is named once.
            lanesOf[(size_t) at].addIfNotAlreadyThere (laneTitle (lane));
        }
    auto* sync = dusker.getLibrarySync();
    std::vector<InkMenu::Item> items;
    for (int i = 0; i < packIds.size(); ++i)
    {
        const auto& id = packIds[i];
        const auto* listed = sync != nullptr ? sync->findPack (id) : nullptr;
        const auto shown = listed != nullptr ? listed->name : id;
        LibrarySync::Job job;
        InkMenu::Item row;
        // A pack with a job under way gets a row without an action, so the same download cannot be
        // started twice from here.
        if (sync != nullptr && sync->jobFor (id, job) && job.state != 3)
        {
            row = InkMenu::Item (shown, {}, false);
            row.detail = "COMING";
        }
        else if (listed != nullptr)
        {
            row = InkMenu::Item ("Download " + shown, [this, id]
            {
                // Asked for when the row is chosen, since the downloads object can be absent.
                if (auto* downloads = shell.libraryDesk().downloads())
                    downloads->startPackDownload (id);
            });
            row.detail = lanesOf[(size_t) i].joinIntoString (", ");
        }
        else
        {
            // A pack the sync does not list, or any pack when there is no sync, can only be named,
            // by its id if nothing better is known.
            row = InkMenu::Item (shown, {}, false);
            row.detail = lanesOf[(size_t) i].joinIntoString (", ");
        }
        items.push_back (std::move (row));
    }
    if (ownMissing)
    {
        InkMenu::Item own ("Their own sound", {}, false);
        own.detail = "A STAND-IN PLAYS";
        items.push_back (std::move (own));
    }
    if (items.empty())
    {
        shell.showCaption ("IT HAS EVERYTHING IT NEEDS");
        // Nothing is absent any more, so the tiles are built again to bring their missing counts
        // up to date.
        openPackTakes (packId);
        return;
    }
    const auto name = take >= 0 && take < (int) pack->takes.size() ? pack->takes[(size_t) take].name : juce::String();
    shell.overlays().inkMenu().showBelow (std::move (items), anchor, 260, {}, name.toUpperCase() + " NEEDS");
}

void TakesSection::showPackMenu (const juce::String& packId, juce::Rectangle<int> anchor)
{
    const auto* pack = dusker.getTakePackShelf().find (packId);
    if (pack == nullptr)
        return;
    // Folder and name are copied because the menu's actions run later, when the shelf may have
    // changed and pack may no longer be valid.
    const auto folder = pack->folder;
    const auto name = pack->name;
    std::vector<InkMenu::Item> items;
    items.emplace_back (platform::revealItemText(), [folder] { platform::revealInFileManager (folder); });
    items.emplace_back ("Remove pack...", [this, packId, name, anchor]
    {
        std::vector<InkMenu::Item> confirm;
        confirm.emplace_back ("Remove " + name, [this, packId]
        {
            // The preview stops before the pack is removed, as it may be playing a file from that
            // pack. The cache entries go before the refresh, so a pack arriving later under the
            // same id starts fresh.
            stopPackPreview();
            dusker.getTakePackShelf().remove (packId);
            packViewCaches.covers.erase (packId);
            packViewCaches.patterns.erase (packId);
            refreshTakePacks (false);
        }, true, false, false, juce::Colour (0xffe04a30));
        confirm.emplace_back ("Keep it", [] {});
        // Both menus use the same inkMenu, so the question is posted to run after the first menu
        // has finished with the click. The editor may close in between, hence the check.
        juce::MessageManager::callAsync ([this, editor = shell.window().watch(), confirm, anchor, name]
        {
            if (editor != nullptr)
                shell.overlays().inkMenu().showBelow (confirm, anchor, 220, {}, "REMOVE " + name.toUpperCase() + "?");
        });
    }, true, false, true, juce::Colour (0xffe04a30));
    shell.overlays().inkMenu().showBelow (std::move (items), anchor, 220, {}, name.toUpperCase());
}
} // namespace dusker::editor
