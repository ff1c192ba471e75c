// The sound band's layer origins: a layer that plays a stand-in names the sound a take asked
// for, and its kit link fetches that sound's pack when the catalogue has it. The library's
// layer target: a sound picked for an empty layer goes into that layer.
#include "ui/editor/shell/EditorLibrary.h"

#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/sequencer/SoundPlacement.h"

namespace dusker
{
layerorigin::Origin EditorLibrary::layerOrigin (int lane, int layer) const
{
    if (lane < 0 || lane >= (int) dusker.pattern.lanes.size())
        return {};
    return layerorigin::of (dusker.pattern.lanes[(size_t) lane], layer, dusker.library, dusker.getLibrarySync());
}

void EditorLibrary::fetchLayerPack (int layer)
{
    const int lane = editor.selectedLaneNow();
    if (lane < 0 || lane >= (int) dusker.pattern.lanes.size())
        return;
    layer = juce::jlimit (0, layerCount - 1, layer);
    if (layerOrigin (lane, layer).state != layerorigin::downloadable)
        return;
    fetchPack (dusker.pattern.lanes[(size_t) lane].matches[(size_t) layer].ref.packId);
}

bool EditorLibrary::placeLayerPick (int soundIndex)
{
    // A pick started for another lane than the selected one no longer says where to go.
    const auto pick = std::exchange (layerPick, LayerPick {});
    const auto& lanes = dusker.pattern.lanes;
    if (pick.layer < 0 || pick.lane != editor.selectedLaneNow() || ! juce::isPositiveAndBelow (pick.lane, (int) lanes.size())
        || ! juce::isPositiveAndBelow (soundIndex, (int) model.sounds.size()))
        return false;
    const int choice = model.sounds[(size_t) soundIndex].choice;
    if (! juce::isPositiveAndBelow (choice, (int) choices.size()))
        return false;
    // A copy: placing rebuilds the list.
    const auto picked = choices[(size_t) choice];
    const auto& lane = lanes[(size_t) pick.lane];
    SoundPlacement placement { placing::layersInUse (lane) > 0 ? SoundPlacement::Mode::layer : SoundPlacement::Mode::load,
                               pick.lane, pick.layer };
    if (! editor.placeSound ({ picked.packId, picked.sampleId, {}, false }, (Role) juce::jlimit (0, roleCount - 1, picked.kind),
                             picked.name, placement))
        return true; // the caption says why; the row does not audition instead
    notePlacedSound (picked.packId, picked.sampleId);
    editor.refreshSoundBand();
    refreshLibrary();
    return true;
}
} // namespace dusker
