// What a roll may draw sounds from: the user's roll-with choices per generation key, the
// genre's own kits, saved-sound collections, and putting a collection on the lanes.
#include "processor/DuskerProcessor.h"
#include "core/GrooveStyle.h"
#include "processor/GenerationStyleId.h"

namespace dusker
{
namespace
{
// Turns the user's choices, or failing those the genre, into the RollScope that limits a roll's
// sounds. Entries are kept per generation style id and name either a kit or, with the
// "collection:" prefix, a saved collection. soundSourcesFor resolves them against the library as
// it is now, and falls back to the genre's kits when none resolves. Putting a collection straight
// on the lanes takes a separate path that needs no scope.
bool kitSuits (const LibraryKit& kit, const juce::String& genre)
{
    // A kit of the user's must name the genre itself; another kit without genres suits "dusker"
    // alone.
    if (kit.isMine || ! kit.genres.isEmpty())
        return kit.genres.contains (genre, true);
    return genre == "dusker";
}

// The pack id and sample id of a sound key, split at the first ":".
std::pair<juce::String, juce::String> splitKey (const juce::String& key)
{
    // "a:b:c" gives "a" and "b:c"; without a ":" the whole key is the pack id and the sample id is
    // empty.
    return { key.upToFirstOccurrenceOf (":", false, false), key.fromFirstOccurrenceOf (":", false, false) };
}
} // namespace

juce::StringArray DuskerProcessor::rollWithEntries (const juce::String& styleId) const
{
    const auto found = rollWith.find (styleId);
    return found != rollWith.end() ? found->second : juce::StringArray();
}

// Empty entries do not use up the limit, and those beyond it are dropped from the end. An empty
// result erases the key, which puts the style back on its genre's kits.
void DuskerProcessor::setRollWithEntries (const juce::String& styleId, const juce::StringArray& entries)
{
    juce::StringArray kept;
    for (const auto& e : entries)
        if (e.isNotEmpty() && kept.size() < rolllimit::maxRollWithSources)
            kept.add (e);
    if (kept.isEmpty())
        rollWith.erase (styleId);
    else
        rollWith[styleId] = kept;
}

// A percussion roll takes the kits of every genre.
juce::StringArray DuskerProcessor::kitsForGenre (const RollSettings& settings) const
{
    const bool percussion = settings.generationMode == rolllimit::percussionMode;
    const auto take = [&] (const juce::String& genre)
    {
        juce::StringArray keys;
        for (const auto& kit : library.getKits())
            if (percussion || kitSuits (kit, genre))
                keys.addIfNotAlreadyThere (libraryKey (kit.packId, kit.kitId));
        return keys;
    };
    const auto genre = genreId (settings.family);
    auto keys = take (genre);
    // Lofi borrows the "dusker" kits when no kit names it.
    if (keys.isEmpty() && ! percussion && genre == "lofi")
        keys = take ("dusker");
    return keys;
}

juce::StringArray DuskerProcessor::collectionSounds (const juce::String& collectionId)
{
    // Reloading first picks up collections changed in the file since the last read.
    savedSounds.reloadIfChanged();
    juce::StringArray keys;
    for (const auto& c : savedSounds.collections)
    {
        if (c.id != collectionId)
            continue;
        for (const auto& sound : c.sounds)
        {
            const auto [packId, sampleId] = splitKey (sound);
            // Sounds the library cannot find are left out, so a collection may come back shorter
            // or empty.
            if (library.findPackSample (packId, sampleId) != nullptr)
                keys.add (sound);
        }
        break;
    }
    return keys;
}

DuskerProcessor::RollScope DuskerProcessor::soundSourcesFor (const RollSettings& settings)
{
    RollScope scope;
    static const juce::String collectionPrefix ("collection:");
    for (const auto& entry : rollWithEntries (generationStyleId (settings)))
    {
        if (entry.startsWith (collectionPrefix))
        {
            const auto sounds = collectionSounds (entry.fromFirstOccurrenceOf (collectionPrefix, false, false));
            for (const auto& s : sounds)
                scope.collectionSounds.addIfNotAlreadyThere (s);
            // A collection without a findable sound does not become an entry; if it did, it would
            // restrict the roll to nothing and block the fallback to the genre.
            if (! sounds.isEmpty())
                scope.entries.addIfNotAlreadyThere (entry);
            continue;
        }
        for (const auto& kit : library.getKits())
            if (libraryKey (kit.packId, kit.kitId) == entry)
            {
                scope.kitKeys.addIfNotAlreadyThere (entry);
                scope.packIds.addIfNotAlreadyThere (kit.packId);
                scope.entries.addIfNotAlreadyThere (entry);
            }
    }
    if (! scope.entries.isEmpty())
    {
        scope.restricted = scope.userChosen = true;
        return scope;
    }
    // No choice resolved: percussion gets the default scope, and other rolls are restricted to the
    // genre's kits, even if there are none. userChosen is not set here, which tells this scope
    // from one the user picked.
    scope = {};
    if (settings.generationMode == rolllimit::percussionMode)
        return scope;
    scope.restricted = true;
    for (const auto& key : kitsForGenre (settings))
        for (const auto& kit : library.getKits())
            if (libraryKey (kit.packId, kit.kitId) == key)
            {
                scope.kitKeys.addIfNotAlreadyThere (key);
                scope.packIds.addIfNotAlreadyThere (kit.packId);
            }
    return scope;
}

// Each lane takes the first sound of the collection that its role offers, so two lanes of one role
// get the same sound. Returns how many lanes changed; a lane that already had its sound is not
// counted.
int DuskerProcessor::useCollectionOnLanes (const juce::String& name, const juce::StringArray& sounds)
{
    undoLabel = "USE " + name.toUpperCase();
    varySounds = false; // a collection's sounds stay put on later rolls
    int changed = 0;
    for (auto& lane : pattern.lanes)
    {
        if (lane.role == Role::ambiance)
            continue;
        juce::StringArray offered;
        for (const auto& c : library.samplesForRole (lane.role))
            offered.add (libraryKey (c.packId, c.sampleId));
        for (const auto& sound : sounds)
        {
            if (! offered.contains (sound))
                continue;
            const auto [packId, sampleId] = splitKey (sound);
            if (const auto* sample = library.findPackSample (packId, sampleId))
            {
                const auto& now = lane.sample;
                // An external sample is replaced even if its ids match.
                if (now.isExternal || now.packId != packId || now.sampleId != sampleId)
                {
                    lane.sample = { packId, sampleId, {}, false };
                    lane.ns = false;
                    lane.name = sample->name;
                    ++changed;
                }
            }
            // Stops at the first offered sound, so later ones do not overwrite it.
            break;
        }
    }
    patternChanged();
    return changed;
}
} // namespace dusker
