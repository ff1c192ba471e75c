// The sound band's layer origins: a layer that plays a stand-in names the sound a take asked
// for, and its kit link fetches that sound's pack when the catalogue has it.
#include "ui/editor/EditorLibrary.h"

#include "processor/DuskerProcessor.h"
#include "ui/editor/DuskerEditor.h"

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
} // namespace dusker
