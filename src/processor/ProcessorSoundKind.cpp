// The user says what a sound is: a sound of a user kit keeps it in its kit file, a pack sound in
// the identities store shared with other instances; lanes playing it move to the kind's role.
#include "processor/DuskerProcessor.h"
#include "core/PercussionFamily.h"
#include "processor/SoundIdentities.h"

namespace dusker
{
// Stores what the user says about a sound, its kind or its name, and then brings the lanes that
// play it into line. The store comes first: if the sound is not found or the write fails, the
// method returns false with the lanes untouched. User kits are edited as a copy and handed back
// through putUserKit.
bool DuskerProcessor::setSoundKind (const juce::String& id, const juce::String& sampleId, SoundKind kind)
{
    if (const auto* userKit = library.findUserKit (id))
    {
        auto copy = *userKit;
        bool matched = false;
        for (auto& row : copy.samples)
        {
            if (row.id != sampleId)
                continue;
            row.kindOverride = kind;
            row.override = -1;
            matched = true;
        }
        if (! matched || ! library.putUserKit (copy))
            return false;
    }
    else
    {
        if (library.findPackSample (id, sampleId) == nullptr)
            return false;
        if (updateSoundIdentities (identitiesFile, id, sampleId, kind).failed())
            return false;
        // Read back from the file, so kinds that other instances stored there arrive too.
        library.setHeardKinds (readSoundIdentities (identitiesFile));
    }

    Role role;
    // An unknown kind, or one without a role, is stored but leaves the lanes in their roles.
    if (kind != SoundKind::unknown && tryRoleForKind (kind, role))
    {
        for (auto& lane : pattern.lanes)
        {
            if (lane.sample.isExternal || lane.ns || lanePackId (lane) != id || laneSampleId (lane) != sampleId)
                continue;
            // Starting from an empty reference drops whatever else the old one carried.
            lane.sample = SampleRef {};
            lane.sample.packId = id;
            lane.sample.sampleId = sampleId;
            lane.setRole (role);
        }
    }
    patternChanged();
    return true;
}

bool DuskerProcessor::renameUserSound (const juce::String& kitId, const juce::String& sampleId, const juce::String& name)
{
    const auto* userKit = library.findUserKit (kitId);
    if (userKit == nullptr || name.isEmpty())
        return false;
    auto copy = *userKit;
    bool matched = false;
    for (auto& row : copy.samples)
        if (row.id == sampleId)
        {
            row.name = name;
            matched = true;
        }
    if (! matched || ! library.putUserKit (copy))
        return false;
    // Lanes hold their own copy of the name, so each one playing the sound is renamed as well.
    for (auto& lane : pattern.lanes)
        if (! lane.sample.isExternal && lanePackId (lane) == kitId && laneSampleId (lane) == sampleId)
            lane.name = name;
    edit ("RENAME " + name.toUpperCase()).commit();
    return true;
}
} // namespace dusker
