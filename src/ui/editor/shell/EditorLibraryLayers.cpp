// The sound band's layer origins: a layer that plays a stand-in names the sound a take asked
// for, and its kit link fetches that sound's pack when the catalogue has it. The sound
// browser's picks: a sound clicked goes where the browser's target says.
#include "ui/editor/shell/EditorLibrary.h"

#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/sequencer/SoundPlacement.h"

namespace dusker
{
layerorigin::Origin EditorLibrary::layerOrigin (int lane, int layer) const
{
    if (lane < 0 || lane >= (int) dusker.getPattern().lanes.size())
        return {};
    return layerorigin::of (dusker.getPattern().lanes[(size_t) lane], layer, dusker.getLibrary(), dusker.getLibrarySync());
}

void EditorLibrary::fetchLayerPack (int layer)
{
    const int lane = editor.pattern().selectedLaneNow();
    if (lane < 0 || lane >= (int) dusker.getPattern().lanes.size())
        return;
    layer = juce::jlimit (0, layerCount - 1, layer);
    if (layerOrigin (lane, layer).state != layerorigin::downloadable)
        return;
    fetchPack (dusker.getPattern().lanes[(size_t) lane].matches[(size_t) layer].ref.packId);
}

bool EditorLibrary::placeBrowserPick (int soundIndex)
{
    // The browser's target already follows a pick made for the selected lane.
    layerPick = {};
    const auto& target = model.soundTarget;
    const int laneIndex = editor.pattern().selectedLaneNow();
    const auto& lanes = dusker.getPattern().lanes;
    if (target.noLane || target.laneName.isEmpty() || ! juce::isPositiveAndBelow (laneIndex, (int) lanes.size())
        || ! juce::isPositiveAndBelow (soundIndex, (int) model.sounds.size()))
        return false;
    const int choice = model.sounds[(size_t) soundIndex].choice;
    if (! juce::isPositiveAndBelow (choice, (int) choices.size()))
        return false;
    // A copy: placing rebuilds the list.
    const auto picked = choices[(size_t) choice];
    // A sound whose pack is not on this machine is only heard: the click asks for the download.
    if (dusker.getLibrary().findUserKit (picked.packId) == nullptr && ! dusker.getLibrary().packFile (picked.packId).existsAsFile())
        return false;
    const auto& lane = lanes[(size_t) laneIndex];
    const int layer = juce::jlimit (0, layerCount - 1, target.layer);
    SoundPlacement placement { SoundPlacement::Mode::replace, laneIndex, layer };
    if (! placing::layerInUse (lane, layer))
    {
        const bool sounding = placing::layersInUse (lane) > 0;
        placement.mode = sounding ? SoundPlacement::Mode::layer : SoundPlacement::Mode::load;
        placement.layer = sounding ? layer : 0;
    }
    if (! editor.drops().placeSound ({ picked.packId, picked.sampleId, {}, false }, (Role) juce::jlimit (0, roleCount - 1, picked.kind),
                             picked.name, placement))
        return true; // the caption says why; the row does not audition instead
    notePlacedSound (picked.packId, picked.sampleId);
    editor.pattern().refreshSoundBand();
    refreshLibrary();
    return true;
}
} // namespace dusker
