/*
 * Opens each installed pack, parses its groove chunk into a bank, and looks presets up by the id
 * built from pack and preset. A pack that fails to open is skipped without stopping the others.
 */
#include "processor/PackGrooveBanks.h"
#include "grooves/GrooveBank.h"
#include "library/PackFormat.h"

namespace dusker
{
std::vector<PackGrooves> readPackGrooves (const LibraryIndex& library)
{
    std::vector<PackGrooves> banks;
    for (const auto& info : library.installedPacks())
    {
        PackFile pack;
        if (! pack.open (info.file))
            continue;
        const auto bytes = pack.chunk (packformat::groovesChunk);
        PackGrooves bank { info.packId, info.packName, {} };
        if (bytes.getSize() > 0 && readGrooveBank (bytes.getData(), bytes.getSize(), bank.presets) && ! bank.presets.empty())
            banks.push_back (std::move (bank));
    }
    return banks;
}

const GroovePreset* findPackGroove (const std::vector<PackGrooves>& banks, const juce::String& grooveId)
{
    for (const auto& bank : banks)
        for (const auto& preset : bank.presets)
            if (packGrooveId (bank.packId, preset.id) == grooveId)
                return &preset;
    // A found pointer refers into banks, so it lasts only while that vector and its presets stay
    // unchanged.
    return nullptr;
}
} // namespace dusker
