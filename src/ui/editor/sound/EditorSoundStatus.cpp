// What the sound band's status card needs from the editor: how many lanes are selected, the
// kit the lanes ask for when it is not on this device, whether the lane has hits and which of
// its layers can't be read, which kit a layer's stand-in speaks for; and what the card's action
// and the kit chips do.
#include "ui/editor/sound/SoundSection.h"
#include "ui/sequencer/SoundPlacement.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker
{
void editor::SoundSection::wireSoundStatus()
{
    soundBand.onBrowseSounds = [this] { shell.libraryDesk().openLibrary (1); };
    soundBand.onChooseKit = [this] { shell.libraryDesk().openLibrary (0); };
    soundBand.onDownloadMissingKit = [this]
    {
        shell.libraryDesk().fetchPack (dusker.unknownKitId());
        shell.pattern().refreshSoundBand();
    };
    // A layer's kit chip and its kit link both fetch the kit its sound speaks for, when the
    // library can.
    soundBand.onDownloadKit = soundBand.onOpenKit = [this] (int layer)
    {
        shell.libraryDesk().fetchLayerPack (layer);
        shell.pattern().refreshSoundBand();
    };
}

void editor::SoundSection::feedSoundStatus (int lanesSelected)
{
    SoundBand::StatusFacts facts;
    facts.lanesSelected = lanesSelected;
    auto& t = shell.tickState();
    if (! t.missingKitKnown || t.missingKitLibraryRevision != dusker.getLibrary().revision() || t.missingKitAskedFor != dusker.getKitPackId())
    {
        t.missingKitKnown = true;
        t.missingKitLibraryRevision = dusker.getLibrary().revision();
        t.missingKitAskedFor = dusker.getKitPackId();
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
    const auto* kit = dusker.getSoundBank().getCurrent();
    facts.noKit = kit == nullptr;
    if (juce::isPositiveAndBelow (shell.pattern().selectedLaneNow(), (int) dusker.getPattern().lanes.size()))
    {
        const auto& lane = dusker.getPattern().lanes[(size_t) shell.pattern().selectedLaneNow()];
        facts.laneHasHits = std::any_of (lane.steps.begin(), lane.steps.end(), [] (const auto& step) { return ! step.empty(); });
        const bool inKit = kit != nullptr && shell.pattern().selectedLaneNow() < LoadedKit::laneCount;
        for (int k = 0; k < layerCount; ++k)
        {
            const auto& held = k == 0 ? (inKit ? kit->samples[(size_t) shell.pattern().selectedLaneNow()] : nullptr)
                                      : (inKit ? kit->layerSamples[(size_t) (2 * shell.pattern().selectedLaneNow() + k - 1)] : nullptr);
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
void editor::SoundSection::feedLayerKits()
{
    const auto* sync = dusker.getLibrarySync();
    const editor::TickState::LayerKitsFeed feed { dusker.getModelRevision(), dusker.getLibrary().revision(), sync,
                                          sync != nullptr ? sync->changeCount.load() : 0, shell.pattern().selectedLaneNow() };
    if (shell.tickState().layerKitsFed == feed)
        return;
    shell.tickState().layerKitsFed = feed;
    ++shell.tickState().layerKitFeeds;
    std::array<SoundBand::LayerKit, 3> kits;
    for (int k = 0; k < layerCount; ++k)
    {
        const auto origin = shell.libraryDesk().layerOrigin (shell.pattern().selectedLaneNow(), k);
        kits[(size_t) k] = { origin.label, origin.state };
    }
    soundBand.setLayerKits (kits);
}
} // namespace dusker
