// Which sound a lane really plays: its own external file or library sample, else the current
// kit's sample for its role; and what kind of sound that is.
#include "processor/DuskerProcessor.h"
#include "core/RoleTables.h"
#include <algorithm>

namespace dusker
{
namespace
{
bool hasLibraryIds (const SampleRef& r) { return ! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty(); }

// Gives null for a negative or too large number, so the callers below can take a lane number
// unchecked.
const Lane* laneAt (const PatternModel& pattern, int n)
{
    return n >= 0 && (size_t) n < pattern.lanes.size() ? &pattern.lanes[(size_t) n] : nullptr;
}
} // namespace

// Resolves in a fixed order: external path, library sample, kit sample for the role. A library
// reference whose sample cannot be found falls through to the kit, and the result is empty when
// the kit is unknown as well.
juce::String DuskerProcessor::laneSampleId (const Lane& lane) const
{
    const auto& r = lane.sample;
    if (r.isExternal && r.externalPath.isNotEmpty())
        return "ext:" + r.externalPath;
    if (hasLibraryIds (r) && library.findPackSample (r.packId, r.sampleId) != nullptr)
        return r.sampleId;
    if (const auto* kit = library.findPackKit (kitPackId, kitId))
        return kit->samplesByRole[roleId (lane.role)];
    return {};
}

// Must take the same branches as laneSampleId, because the two results together identify one
// sound. An external file belongs to no pack and gives an empty string; an external reference
// without a path plays the kit's sound and so gives the kit's pack.
juce::String DuskerProcessor::lanePackId (const Lane& lane) const
{
    const auto& r = lane.sample;
    if (r.isExternal)
        return r.externalPath.isNotEmpty() ? juce::String() : kitPackId;
    if (hasLibraryIds (r) && library.findPackSample (r.packId, r.sampleId) != nullptr)
        return r.packId;
    return kitPackId;
}

SoundIdentity DuskerProcessor::identifyLaneSound (const Lane& lane)
{
    if (lane.ns)
        return {};
    if (lane.sample.isExternal)
    {
        // A relative path (from an old session) has no file to name the sound.
        const auto& path = lane.sample.externalPath;
        const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
        // Only the file name is given as evidence here; the three other inputs are left empty.
        return analysis::decideKind (analysis::kindFromFileName (file), std::nullopt, std::nullopt, std::nullopt);
    }
    const auto pack = lanePackId (lane), sample = laneSampleId (lane);
    // The pack id can be set while the sample id is empty, as when the kit is not found, so both
    // are tested before the library is asked.
    return pack.isNotEmpty() && sample.isNotEmpty() ? library.identify (pack, sample) : SoundIdentity {};
}

juce::String DuskerProcessor::laneSampleIdAt (int n) const
{
    const auto* lane = laneAt (pattern, n);
    return lane != nullptr && ! lane->ns ? laneSampleId (*lane) : juce::String();
}

juce::String DuskerProcessor::lanePackIdAt (int n) const
{
    const auto* lane = laneAt (pattern, n);
    return lane != nullptr && ! lane->ns ? lanePackId (*lane) : juce::String();
}

// Reports only sounds the lane asks for itself. A lane that is switched off, does not exist or
// relies on the kit is never reported as missing.
bool DuskerProcessor::laneSoundMissing (int n) const
{
    const auto* lane = laneAt (pattern, n);
    if (lane == nullptr || lane->ns)
        return false;
    const auto& r = lane->sample;
    const bool ownSource = r.isExternal ? r.externalPath.isNotEmpty() : r.packId.isNotEmpty() && r.sampleId.isNotEmpty();
    if (! ownSource)
        return false; // it plays the kit's sound for its role
    const auto* kit = soundBank.getCurrent();
    // The published kit is the evidence: no kit, no slot for this lane or a null sound in the slot
    // all count as missing.
    return kit == nullptr || n >= LoadedKit::laneCount || kit->samples[(size_t) n] == nullptr;
}

// Loads the sound to find out, so a sample that is listed but yields no audio is turned down. A
// sound needs a positive rate, a channel and at least one sample frame.
bool DuskerProcessor::isSamplePlayable (const juce::String& packId, const juce::String& sampleId)
{
    const auto sound = library.loadSample (packId, sampleId);
    return sound != nullptr && sound->sampleRate > 0.0 && sound->buffer.getNumChannels() > 0
           && sound->buffer.getNumSamples() > 0;
}

std::vector<LibraryIndex::SampleChoice> DuskerProcessor::librarySoundsForRole (Role role)
{
    return library.samplesForRole (role);
}

// Prefers the sounds the library judges fitting and widens the choice only when there are none.
// The result can still be empty if the role has nothing but loops and melodic sounds.
std::vector<LibraryIndex::SampleChoice> DuskerProcessor::soundChoicesForRole (Role role)
{
    auto choices = library.fittingSamplesForRole (role);
    if (! choices.empty())
        return choices;
    // Nothing fits: any sound of the role but loops and melodic sounds.
    choices = library.samplesForRole (role);
    choices.erase (std::remove_if (choices.begin(), choices.end(),
                                   [] (const LibraryIndex::SampleChoice& c)
                                   { return c.kind == SoundKind::loop || (soundKindRow (c.kind).flags & kindflag::loopLike) != 0; }),
                   choices.end());
    return choices;
}

// When the bank does not keep the sound, nothing else changes. Otherwise a reload is requested, so
// that lanes using this path pick up the new audio, and the old measurement stored under the path
// is dropped.
bool DuskerProcessor::cacheExternalSample (const juce::File& file, std::shared_ptr<SampleData> sound)
{
    if (! soundBank.keep (file.getFullPathName(), std::move (sound)))
        return false;
    reloadSamples = true;
    soundMeasures.erase ("file:" + file.getFullPathName()); // measured again on the next roll
    return true;
}
} // namespace dusker
