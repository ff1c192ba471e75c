/*
 * A pack id that names a user kit is answered from that kit alone, so a sample missing there gives
 * false; any other id is answered by heardKind.
 */
#include "ui/shared/RecordedKind.h"

#include "library/LibraryIndex.h"

namespace dusker
{
bool kindIsRecorded (const LibraryIndex& library, const juce::String& packId, const juce::String& sampleId)
{
    if (const auto* kit = library.findUserKit (packId))
    {
        for (const auto& s : kit->samples)
            if (s.id == sampleId)
                return s.kindOverride != SoundKind::unknown;
        return false;
    }
    return library.heardKind (packId, sampleId) != SoundKind::unknown;
}
} // namespace dusker
