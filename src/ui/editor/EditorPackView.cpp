// The take packs view over the take-pack shelf: rows with their covers and first takes, an
// opened pack's takes with the sounds they miss here, the preview of a take's recorded audio,
// and keeping a take as a take of the row.
#include "ui/editor/DuskerEditor.h"
#include "ui/editor/TransportControls.h"
#include "ui/toolkit/Pictures.h"

namespace dusker
{
namespace
{
// 64 MiB, compared with the size on disk before any of the file is read into memory.
constexpr juce::int64 maxCoverBytes = 67108864;

// Layer 0 is the lane's own sample and the others sit one place lower in layerRefs, so layer 2
// reads layerRefs[1]. The layer must be from 0 to layerCount - 1.
const SampleRef& layerRef (const Lane& lane, int layer) { return layer == 0 ? lane.sample : lane.layerRefs[(size_t) layer - 1]; }

// Whether a layer can be missing at all: one that is off, external or without both ids needs
// nothing from a pack and is not counted.
bool layerCounts (const Lane& lane, int layer)
{
    const bool on = layer == 0 ? ! lane.ns : lane.layerOn[(size_t) layer - 1];
    const auto& r = layerRef (lane, layer);
    return on && ! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty();
}

// Counts layers, not distinct sounds: one absent sample used on two layers adds 2.
int countMissing (const DuskerProcessor& p, const takepack::Pack& pack, const PatternModel& pattern)
{
    int missing = 0;
    for (const auto& lane : pattern.lanes)
        for (int layer = 0; layer < layerCount; ++layer)
        {
            if (! layerCounts (lane, layer))
                continue;
            const auto& r = layerRef (lane, layer);
            // Sounds that travel inside the take pack are looked for as files in that pack; the
            // rest are looked up in the library by pack and sample id.
            if (r.packId == "takepack" ? ! pack.soundFile (r.sampleId).existsAsFile()
                                       : p.library.findPackSample (r.packId, r.sampleId) == nullptr)
                ++missing;
        }
    return missing;
}

// A pack's cover, decoded only when its header's size passes the picture limits.
juce::Image readCover (const juce::File& file)
{
    if (file.getSize() > maxCoverBytes)
        return {};
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return {};
    auto image = decodePicture (bytes.getData(), bytes.getSize(), pictures::maxBytesSide, 0);
    // Caps what a cached cover holds: at four bytes a pixel, 512 by 512 is 1 MiB. Smaller pictures
    // keep their size.
    if (image.isValid() && (image.getWidth() > 512 || image.getHeight() > 512))
        image = image.rescaled (512, 512, juce::Graphics::highResamplingQuality);
    return image;
}
} // namespace

void DuskerEditor::wirePackView()
{
    addChildComponent (packsView);
    packsView.onOpenPack = [this] (const juce::String& id)
    {
        dusker.takePackShelf.markOpened (id);
        openPackTakes (id);
        refreshTakePacks (false);
    };
    packsView.onHearTake = [this] (const juce::String& id, int take) { togglePackPreview (id, take); };
    packsView.onKeepTake = [this] (const juce::String& id, int take) { takeRow.keepPackTake (id, take, -1); };
    packsView.onHint = [this] (const juce::String& text) { showHoverHelp (text); };
}

// Rebuilds the pack rows when the shelf's revision has moved. A negative lastRevision means no
// rows were built yet, which rescans the shelf just as force does. After a rescan the rows are
// rebuilt even if the revision is the same.
void DuskerEditor::refreshTakePacks (bool force)
{
    auto& shelf = dusker.takePackShelf;
    auto& caches = packViewCaches;
    if (force || caches.lastRevision < 0)
        shelf.refresh();
    else if ((std::int64_t) shelf.revision == caches.lastRevision)
        return;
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
        // Covers are kept by pack id. One that fails to decode is kept as an empty image and not
        // tried again, while a cover file that does not exist is not stored and is looked for at
        // the next rebuild.
        if (auto found = caches.covers.find (pack.id); found != caches.covers.end())
            row.cover = found->second;
        else if (const auto file = pack.resolve (pack.cover); file.existsAsFile())
            row.cover = caches.covers[pack.id] = readCover (file);
        if (auto found = caches.patterns.find (pack.id); found != caches.patterns.end())
            row.firstTake = found->second;
        else
        {
            Take first;
            if (loadSavedTake (dusker, pack, 0, first))
                row.firstTake = first.pattern;
            // Stored even when loading failed, so a broken first take costs one attempt and its
            // row keeps a default pattern.
            caches.patterns[pack.id] = row.firstTake;
        }
        rows.push_back (std::move (row));
    }
    packsView.setPacks (std::move (rows));
}

// Builds one tile per take. A take that will not load still gets its tile, with the default
// pattern, so tile positions stay equal to take indexes.
void DuskerEditor::openPackTakes (const juce::String& packId)
{
    const auto* pack = dusker.takePackShelf.find (packId);
    if (pack == nullptr)
        return;
    std::vector<PackTakeTile> tiles;
    for (int i = 0; i < (int) pack->takes.size(); ++i)
    {
        PackTakeTile tile;
        // Unnamed takes are numbered from 1: index 2 becomes "Take 3".
        tile.name = pack->takes[(size_t) i].name.isNotEmpty() ? pack->takes[(size_t) i].name : "Take " + juce::String (i + 1);
        Take take;
        if (loadSavedTake (dusker, *pack, i, take))
        {
            tile.pattern = take.pattern;
            tile.missing = countMissing (dusker, *pack, take.pattern);
        }
        tile.hasAudio = pack->takeAudioFile (i).existsAsFile();
        tiles.push_back (std::move (tile));
    }
    packsView.showPackTakes (packId, std::move (tiles));
}

// Starts a take's recorded audio, or stops it when that same take is playing. Choosing another
// take goes straight on to the new one.
void DuskerEditor::togglePackPreview (const juce::String& packId, int take)
{
    const auto* pack = dusker.takePackShelf.find (packId);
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
        // Ends whatever was sounding before, so the view does not show a silent take as selected
        // while another is still heard.
        dusker.stopPackPreview();
        packsView.selectedTake = take;
        packsView.playing = false;
        packsView.repaint();
        showCaption ("IT CAME WITHOUT ITS SOUND / KEEP IT TO HEAR IT");
        return;
    }
    // The editor's own transport is stopped so that it does not play over the preview; one that
    // follows the host is left to the host.
    if (transport::internalRunning (dusker) && ! transport::followsHost (dusker, dusker.isStandalone()))
        dusker.setPlaying (false);
    // Shown as playing before the request is made; the callback takes it back if the audio fails.
    packsView.selectedTake = take;
    packsView.playing = take >= 0;
    packsView.repaint();
    // The result may arrive after the window has closed. The safe pointer is null by then, and the
    // callback leaves without touching the view.
    juce::Component::SafePointer<DuskerEditor> editor (this);
    dusker.previewPackTake (audio, [editor, take] (bool played)
    {
        if (played || editor == nullptr)
            return;
        editor->packsView.selectedTake = take;
        editor->packsView.playing = false;
        editor->packsView.repaint();
        editor->showCaption ("IT WOULD NOT PLAY");
    });
}

// The processor is told to stop in any case, while the view is repainted just when it showed a
// playing take.
void DuskerEditor::stopPackPreview()
{
    dusker.stopPackPreview();
    if (packsView.playing)
    {
        packsView.playing = false;
        packsView.repaint();
    }
}
} // namespace dusker
