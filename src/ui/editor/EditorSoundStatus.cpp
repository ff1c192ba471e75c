// What the sound band's status card needs from the editor: how many lanes are selected, the
// kit the lanes ask for when it is not on this device, whether the lane has hits and which of
// its layers can't be read, which kit a layer's stand-in speaks for; and what the card's action
// and the kit chips do.
#include "ui/editor/DuskerEditor.h"
#include "ui/sequencer/SoundPlacement.h"

namespace dusker
{
void DuskerEditor::wireSoundStatus()
{
    soundBand.onBrowseSounds = [this] { library.openLibrary (1); };
    soundBand.onChooseKit = [this] { library.openLibrary (0); };
    soundBand.onDownloadMissingKit = [this]
    {
        library.fetchPack (dusker.unknownKitId());
        refreshSoundBand();
    };
    // A layer's kit chip and its kit link both fetch the kit its sound speaks for, when the
    // library can.
    soundBand.onDownloadKit = soundBand.onOpenKit = [this] (int layer)
    {
        library.fetchLayerPack (layer);
        refreshSoundBand();
    };
}

void DuskerEditor::feedSoundStatus (int lanesSelected)
{
    SoundBand::StatusFacts facts;
    facts.lanesSelected = lanesSelected;
    auto& t = tick;
    if (! t.missingKitKnown || t.missingKitLibraryRevision != dusker.library.revision() || t.missingKitAskedFor != dusker.kitPackId)
    {
        t.missingKitKnown = true;
        t.missingKitLibraryRevision = dusker.library.revision();
        t.missingKitAskedFor = dusker.kitPackId;
        t.missingKitId = dusker.unknownKitId();
        ++t.missingKitLookups;
    }
    const auto& missing = t.missingKitId;
    const auto* sync = dusker.getLibrarySync();
    const auto* listed = sync != nullptr && missing.isNotEmpty() ? sync->findPack (missing) : nullptr;
    // Mostly there is no missing kit: no upper-case copy is made on every tick then.
    if (missing.isNotEmpty())
        facts.missingKit = (listed != nullptr && listed->name.isNotEmpty() ? listed->name : missing).toUpperCase();
    facts.missingKitInLibrary = listed != nullptr;
    const auto* kit = dusker.soundBank.getCurrent();
    facts.noKit = kit == nullptr;
    if (juce::isPositiveAndBelow (selectedLane, (int) dusker.pattern.lanes.size()))
    {
        const auto& lane = dusker.pattern.lanes[(size_t) selectedLane];
        facts.laneHasHits = std::any_of (lane.steps.begin(), lane.steps.end(), [] (const auto& step) { return ! step.empty(); });
        const bool inKit = kit != nullptr && selectedLane < LoadedKit::laneCount;
        for (int k = 0; k < layerCount; ++k)
        {
            const auto& held = k == 0 ? (inKit ? kit->samples[(size_t) selectedLane] : nullptr)
                                      : (inKit ? kit->layerSamples[(size_t) (2 * selectedLane + k - 1)] : nullptr);
            // A layer that asks for no sound (a new ambiance lane, a role the kit lacks) has none
            // to fail: the band offers to browse or record one instead.
            const auto& asked = k == 0 ? lane.sample : lane.layerRefs[(size_t) k - 1];
            facts.failed[(size_t) k] = placing::layerInUse (lane, k) && ! asked.isEmpty() && held == nullptr;
        }
    }
    soundBand.setStatusFacts (facts);
    feedLayerKits();
}

// Which kit each layer's stand-in speaks for and whether the library can fetch it; the band
// is fed every tick, so a chip follows its download to the end.
void DuskerEditor::feedLayerKits()
{
    const auto* sync = dusker.getLibrarySync();
    const editor::TickState::LayerKitsFeed feed { dusker.modelRevision, dusker.library.revision(), sync,
                                          sync != nullptr ? sync->changeCount.load() : 0, selectedLane };
    if (tick.layerKitsFed == feed)
        return;
    tick.layerKitsFed = feed;
    ++tick.layerKitFeeds;
    std::array<SoundBand::LayerKit, 3> kits;
    for (int k = 0; k < layerCount; ++k)
    {
        const auto origin = library.layerOrigin (selectedLane, k);
        kits[(size_t) k] = { origin.label, origin.state };
    }
    soundBand.setLayerKits (kits);
}
} // namespace dusker
