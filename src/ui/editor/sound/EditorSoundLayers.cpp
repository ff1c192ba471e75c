// The sound band's layer keys in the editor: rolling a layer or the whole stack, stepping a
// layer through the library's sounds of the lane's role, saving a layer's sound, and opening
// the library for an empty layer. Each sound change is one undo step of the live pattern.
#include "ui/browsers/SavedSoundActions.h"
#include "ui/editor/sound/SoundSection.h"
#include "ui/sequencer/SoundDraws.h"
#include "ui/sequencer/SoundPlacement.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker
{
namespace
{
// A layer's library sound as the saved sounds name it, "pack:sample"; empty for a file or none.
juce::String soundKeyOf (const CurrentSound& sound)
{
    // The empty string matters to callers: feedSoundLayerKeys never looks it up and so never shows
    // such a layer as saved.
    return sound.isLibrarySound() ? sound.packId + ":" + sound.sampleId : juce::String();
}
} // namespace

// Rolling and stepping change the pattern and finish through landed; saving and choosing leave the
// lane's sounds alone here and refresh only what they touch.
void editor::SoundSection::wireSoundLayerKeys()
{
    // The pointer leads into the live pattern, so each handler fetches it afresh and keeps none
    // between requests. It is null when no lane is selected.
    const auto selected = [this]() -> const Lane* {
        const auto& lanes = dusker.getPattern().lanes;
        return juce::isPositiveAndBelow (shell.pattern().selectedLaneNow(), (int) lanes.size()) ? &lanes[(size_t) shell.pattern().selectedLaneNow()] : nullptr;
    };
    const auto landed = [this] (const EditOutcome& out)
    {
        for (int lane : out.refreshLanes)
            shell.pattern().refreshLane (lane);
        if (! out.flashLanes.empty())
            shell.pattern().flashLanes (out.flashLanes);
        // The caption does not depend on a commit, so a request that changed nothing can still say
        // why.
        if (out.caption.isNotEmpty())
            shell.showCaption (out.caption);
        // The library is refreshed only after a real change.
        if (out.committed)
            shell.libraryDesk().refreshLibrary();
        shell.pattern().refreshSoundBand();
    };
    soundBand.onRollLayerSound = [this, landed] (int layer)
    {
        const auto out = sounddraw::rollLayer (dusker, shell.pattern().selectedLaneNow(), layer, soundDraw);
        if (out.committed)
            soundBand.flashLayer (layer);
        landed (out);
    };
    soundBand.onRollSound = [this, landed]
    {
        // nextInt (3) gives 0, 1 or 2, so the roll is asked for 1, 2 or 3.
        const auto out = sounddraw::rollStack (dusker, shell.pattern().selectedLaneNow(), 1 + juce::Random::getSystemRandom().nextInt (3), soundDraw);
        // A new stack is shown as the whole sound. This comes before landed, so the band is fed
        // with that view already chosen.
        if (out.committed)
            soundBand.selectLayer (-1);
        landed (out);
    };
    soundBand.onStepLayerSound = [this, selected, landed] (int layer, int step)
    {
        const auto* lane = selected();
        if (lane == nullptr)
            return;
        if (layer == 0)
        {
            // Layer 0 is the lane's own sound and has its own stepping call; the outcome is built
            // by hand so that it ends in landed like the others.
            dusker.stepLaneSound (shell.pattern().selectedLaneNow(), step, true);
            EditOutcome out;
            out.committed = true;
            out.refreshLanes = { shell.pattern().selectedLaneNow() };
            landed (out);
            return;
        }
        // The range check comes first, as -1 for the whole sound would index outside layerOn. A
        // layer that is off has no sound to step from.
        if ((layer != 1 && layer != 2) || ! lane->layerOn[(size_t) layer - 1])
            return;
        const auto sounds = dusker.librarySoundsForRole (lane->role);
        // With no sounds, next would be 0 or -1, and neither is an entry.
        if (sounds.empty())
            return;
        const auto& ref = lane->layerRefs[(size_t) layer - 1];
        const int count = (int) sounds.size();
        // If the layer's present sound isn't in the list, stepping back starts at the last entry
        // and stepping forward at the first.
        int next = step < 0 ? count - 1 : 0;
        // The added count keeps the index from going negative: with 5 sounds, stepping -1 from
        // entry 0 gives -1, then 4; stepping +1 from entry 4 gives 0.
        for (int i = 0; i < count; ++i)
            if (sounds[(size_t) i].packId == ref.packId && sounds[(size_t) i].sampleId == ref.sampleId)
                next = ((i + step) % count + count) % count;
        const auto& choice = sounds[(size_t) next];
        landed (loadSoundAsLayer (dusker, shell.pattern().selectedLaneNow(), layer, choice.packId, choice.sampleId, choice.sampleName));
    };
    soundBand.onSaveLayerSound = [this, selected] (int layer, juce::Rectangle<int> button)
    {
        const auto* lane = selected();
        if (lane == nullptr)
            return;
        const auto key = soundKeyOf (dusker.currentLayerSound (*lane, layer));
        // The key toggles: a saved sound is unsaved and the other way round. The button's
        // rectangle is relative to the band, so the band's position is added to place it in the
        // window.
        shell.libraryDesk().savedSounds().setSoundSaved (key, ! dusker.getSavedSounds().sounds.contains (key), button + soundBand.getPosition());
        shell.pattern().refreshSoundBand();
    };
    // Only an empty layer opens the library; the sound picked there goes into that layer.
    soundBand.onChooseLayerSound = [this, selected] (int slot)
    {
        const auto* lane = selected();
        // The slot's range is checked before layerInUse is asked about it.
        if (lane == nullptr || ! juce::isPositiveAndBelow (slot, 3) || placing::layerInUse (*lane, slot))
            return;
        shell.libraryDesk().openLibrary (1);
        // The target layer is named after the library has been opened, and the browser is synced
        // last so that it sees both.
        shell.libraryDesk().pickForLayer (shell.pattern().selectedLaneNow(), slot);
        shell.library().syncSoundBrowser();
        if (slot > 0)
            shell.showCaption ("CHOOSING A SOUND FOR LAYER " + placing::layerLetter (slot));
    };
}

// Layers not in use keep an empty key and false, which clears what the band showed for them
// before.
void editor::SoundSection::feedSoundLayerKeys (const Lane& lane)
{
    std::array<juce::String, 3> keys;
    std::array<bool, 3> saved {};
    for (int k = 0; k < 3; ++k)
    {
        if (! placing::layerInUse (lane, k))
            continue;
        keys[(size_t) k] = soundKeyOf (dusker.currentLayerSound (lane, k));
        saved[(size_t) k] = keys[(size_t) k].isNotEmpty() && dusker.getSavedSounds().sounds.contains (keys[(size_t) k]);
    }
    soundBand.setLayerSounds (keys, saved);
    soundBand.setLayerOrigins (layerOriginsOf (lane));
}

// The name the library lists each layer's kit under; the user's chops have a name of their own.
std::array<juce::String, 3> editor::SoundSection::layerOriginsOf (const Lane& lane) const
{
    // A layer's name stays empty when it is unused, comes from outside the library or names no
    // pack.
    std::array<juce::String, 3> origins;
    for (int k = 0; k < 3; ++k)
    {
        if (! placing::layerInUse (lane, k))
            continue;
        const auto sound = dusker.currentLayerSound (lane, k);
        if (sound.external || sound.packId.isEmpty())
            continue;
        const auto& kits = dusker.getLibrary().getKits();
        const auto row = std::find_if (kits.begin(), kits.end(), [&sound] (const LibraryKit& kit) { return kit.packId == sound.packId; });
        // The kit's name goes before the pack's: an empty kit name with the pack name "Dust" ends
        // as "DUST". A pack the library doesn't list gives an empty name.
        juce::String name = row == kits.end() ? juce::String() : row->kitName.isNotEmpty() ? row->kitName : row->packName;
        // This applies only when the library gave no name, so a listed name wins.
        if (name.isEmpty() && sound.packId == "user.chops")
            name = "MY CHOPS";
        origins[(size_t) k] = name.toUpperCase();
    }
    return origins;
}
} // namespace dusker
