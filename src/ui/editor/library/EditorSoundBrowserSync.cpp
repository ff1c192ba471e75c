// Telling the sound browser the selected lane, its layer and the sounds its layers play.
#include "ui/editor/library/EditorSoundBrowserSync.h"
#include "processor/LaneNames.h"
#include "ui/editor/library/LibrarySection.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorLibrary.h"
#include "ui/sound/SoundBand.h"

namespace dusker
{
namespace editor
{
// Works out where a chosen sound would go. Without a lane, or when a new lane is wanted, only
// noLane is set and the other fields keep their defaults. The selected layer counts only while the
// sound browser is the side panel.
SoundBrowserModel::SoundTarget soundTargetFor (const Lane* lane, const juce::String& soundId, editor::Panel panelMode, int selectedLayer,
                                               bool addAsNewLane)
{
    SoundBrowserModel::SoundTarget t;
    t.noLane = addAsNewLane || lane == nullptr;
    if (addAsNewLane || lane == nullptr)
        return t;
    t.laneName = laneNameWithNumber (*lane);
    t.laneColour = lane->colour;
    if (panelMode == editor::Panel::soundBrowser && selectedLayer > 0)
    {
        t.layer = selectedLayer;
        // The test on 2 comes first, so a larger layer number never indexes layerOn. Layer 2 reads
        // layerOn[1], since layer 0 has no switch there.
        t.addsLayer = selectedLayer > 2 || ! lane->layerOn[(size_t) selectedLayer - 1];
    }
    else
        t.addsLayer = soundId.isEmpty();
    t.layerSounds[0] = soundId;
    // Slot 0 holds the lane's own sound, so layerRefs[0] lands in slot 1. A reference without a
    // sample leaves its slot untouched.
    for (size_t i = 0; i < lane->layerRefs.size(); ++i)
        if (const auto& ref = lane->layerRefs[i]; ref.sampleId.isNotEmpty())
            t.layerSounds[i + 1] = ref.packId + ":" + ref.sampleId;
    return t;
}
} // namespace editor

void editor::LibrarySection::syncSoundBrowser()
{
    const int selectedLane = shell.pattern().selectedLaneNow();
    const auto& lanes = dusker.getPattern().lanes;
    // An index outside the lanes becomes null, which soundTargetFor reports as noLane.
    const Lane* lane = juce::isPositiveAndBelow (selectedLane, (int) lanes.size()) ? &lanes[(size_t) selectedLane] : nullptr;
    const auto sampleId = dusker.laneSampleIdAt (selectedLane);
    // Without a sample the id stays wholly empty, not a bare "pack:", because soundTargetFor tests
    // it with isEmpty.
    const auto soundId = sampleId.isNotEmpty() ? dusker.lanePackIdAt (selectedLane) + ":" + sampleId : juce::String();
    // A layer the library picks a sound for is the target, else the layer the band shows.
    const int layer = library.layerPickLane() == selectedLane && library.layerPickSlot() >= 0 ? library.layerPickSlot() : shell.sound().soundBandLayer();
    soundBrowser.setSoundTarget (editor::soundTargetFor (lane, soundId, shell.pages().panelModeNow(), layer, false));
}
} // namespace dusker
