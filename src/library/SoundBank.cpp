/*
 * Decodes loose sound files and builds kits lane by lane from a pack or a folder. Both kit
 * builders fill a LoadedKit that nobody else sees and hand it over to publish, which numbers it,
 * makes it current and keeps it in kits. Replaced kits stay there until eraseRetired finds that
 * the audio thread no longer needs them, judged from the atomics that beginBlock and endBlock
 * write. The order is publish, then handing the engine its new snapshot, then pruneRetired.
 */
#include "library/SoundBank.h"

#include "analysis/OneShotAnalysis.h"
#include "library/PackFile.h"
#include "library/SampleDecoding.h"
#include "core/AudioFileOpening.h"
#include "core/UsableAudioReader.h"
#include "core/RoleTables.h"

#include <cmath>

namespace dusker
{
namespace
{
constexpr double maxLooseSeconds = 20.0;
constexpr juce::int64 maxDecodedBytes = 268435456;

// The role's number indexes the table, so its order must follow the Role enum. An invalid role
// gives null, and loadFolderKit skips that lane.
const char* folderStemOf (Role role)
{
    static const char* stems[roleCount] = { "kick", "snare", "hat_closed", "hat_open", "shaker", "rim", "clap",
                                            "cowbell", "ride", "crash", "tom", "perc", "fx", "ambiance" };
    return isValidRole (role) ? stems[(int) role] : nullptr;
}

juce::String externalId (const juce::String& path) { return "ext:" + path; }

// A reference that passes neither this test nor the next leaves a lane with the kit's own sample.
bool isPackRef (const SampleRef& r) { return ! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty(); }
bool isExternalRef (const SampleRef& r) { return r.isExternal && r.externalPath.isNotEmpty(); }

// A relative path from a saved session would resolve against the working folder; such a
// reference has no sound.
juce::File externalFile (const juce::String& path)
{
    // An empty File does not exist as a file, so loadFile returns no sound for it.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

SoundBank::SoundBank()
{
    formats.registerBasicFormats();
}

SoundBank::~SoundBank()
{
    // Cleared first because it points into kits. The kits go without a look at the audio thread's
    // reports, so no block may still be running here.
    current = nullptr;
    kits.clear();
    decodedFiles.clear();
}

// The loose-file limits: at most 20 s, fewer than 2^31 samples and 256 MiB of decoded audio.
std::shared_ptr<SampleData> SoundBank::decodeChecked (const juce::File& file)
{
    auto reader = openAudioFile (formats, file);
    if (reader == nullptr)
        return {};
    const double rate = reader->sampleRate;
    const auto length = reader->lengthInSamples;
    // Written as a negated comparison so that a NaN rate fails too. An infinite rate would pass
    // with a duration of 0, which is why the next test asks for a finite one.
    if (! (rate > 0.0) || length < 1 || (double) length / rate > maxLooseSeconds)
        return {};
    // readWholeSound casts the length to int, so it has to stay below 2^31.
    if (! std::isfinite (rate) || ! isUsableAudioReader (reader.get()) || length >= ((juce::int64) 1 << 31))
        return {};
    // Dividing the limit avoids an overflowing product. Stereo floats take 8 bytes a frame, so up
    // to 33554432 frames pass, and 67108864 in mono.
    if (length > maxDecodedBytes / ((juce::int64) std::min (reader->numChannels, 2u) * 4))
        return {};

    auto sound = readWholeSound (*reader, file.getFileNameWithoutExtension().toUpperCase());
    if (sound != nullptr)
        analysis::analyseSample (*sound);
    return sound;
}

std::shared_ptr<SampleData> SoundBank::loadFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    const auto path = file.getFullPathName();
    // A hit is returned without reading the file again, so a file changed on disk is decoded anew
    // only after the last holder has let go of the old sound.
    if (auto entry = decodedFiles.find (path); entry != decodedFiles.end())
    {
        if (auto alive = entry->second.lock())
            return alive;
        decodedFiles.erase (entry);
    }

    auto sound = decodeChecked (file);
    // A failed decode is not remembered; the next call tries the file again.
    if (sound != nullptr)
        decodedFiles[path] = sound;
    return sound;
}

bool SoundBank::keep (const juce::String& key, std::shared_ptr<SampleData> sound)
{
    if (key.isEmpty() || sound == nullptr)
        return false;
    const double rate = sound->sampleRate;
    const int channels = sound->buffer.getNumChannels(), length = sound->buffer.getNumSamples();
    if (! std::isfinite (rate) || ! (rate > 0.0) || channels < 1 || channels > 2 || length < 1
        || length / rate > maxLooseSeconds)
        return false;
    // The cache holds a weak reference only, so the caller must keep the sound alive or the entry
    // expires. An earlier entry under the key is replaced.
    decodedFiles[key] = sound;
    return true;
}

bool SoundBank::loadPackKit (PackFile& pack, const juce::String& kitId, const std::vector<Role>& roles,
                             const std::vector<SampleRef>& laneRefs, const ResolveForeign& resolveForeign,
                             const std::vector<std::pair<SampleRef, SampleRef>>& layerRefs,
                             const IsKnownSample& isKnownSample)
{
    if (! pack.isOpen())
        return false;
    const auto& manifest = pack.getManifest();
    const PackKit* source = nullptr;
    // An empty id takes the first kit of the pack.
    for (const auto& k : manifest.kits)
        if (kitId.isEmpty() || k.id == kitId)
        {
            source = &k;
            break;
        }
    if (source == nullptr)
        return false;

    auto kit = std::make_unique<LoadedKit>();
    kit->kitId = source->id;
    kit->kitName = source->name;
    kit->packId = manifest.packId;
    const auto& packId = manifest.packId;
    bool anyLoaded = false;

    const auto laneCount = std::min<size_t> (roles.size(), LoadedKit::laneCount);
    for (size_t i = 0; i < laneCount; ++i)
    {
        // Starts as the kit's own sample for the lane's role. The lane's reference may replace it,
        // or settle the lane and continue past it.
        auto choice = source->samplesByRole[roleId (roles[i])];
        if (i < laneRefs.size())
        {
            const auto& r = laneRefs[i];
            if (isExternalRef (r))
            {
                kit->samples[i] = loadFile (externalFile (r.externalPath));
                anyLoaded = anyLoaded || kit->samples[i] != nullptr;
                // The id is kept even when the file gave no sound; such a lane stays silent and
                // does not fall back to the kit's sample.
                kit->sampleIds[i] = externalId (r.externalPath);
                continue;
            }
            if (isPackRef (r) && r.packId == packId)
            {
                // A reference to a sample this pack does not list leaves the kit's own choice in
                // place.
                if (manifest.findSample (r.sampleId) != nullptr)
                    choice = r.sampleId;
            }
            else if (isPackRef (r) && resolveForeign)
            {
                if (auto foreign = resolveForeign (r.packId, r.sampleId))
                {
                    kit->samples[i] = std::move (foreign);
                    kit->sampleIds[i] = r.sampleId;
                    kit->packIds[i] = r.packId;
                    anyLoaded = true;
                    continue;
                }
                // A sample that is known but has no sound now keeps its ids on a silent lane. An
                // unknown one falls through to the kit's own choice.
                if (isKnownSample && isKnownSample (r.packId, r.sampleId))
                {
                    kit->sampleIds[i] = r.sampleId;
                    kit->packIds[i] = r.packId;
                    continue;
                }
            }
        }

        if (choice.isNotEmpty())
        {
            kit->samples[i] = pack.loadSample (choice);
            // Only the presence of the callback counts here, it is not asked: with one, the lane
            // keeps its ids even if the sample did not load.
            if (kit->samples[i] != nullptr || isKnownSample)
            {
                kit->sampleIds[i] = choice;
                kit->packIds[i] = packId;
            }
            anyLoaded = anyLoaded || kit->samples[i] != nullptr;
        }
    }

    const auto layerLanes = std::min<size_t> (layerRefs.size(), LoadedKit::laneCount);
    for (size_t i = 0; i < layerLanes; ++i)
        for (size_t j = 0; j < 2; ++j)
        {
            const auto& r = j == 0 ? layerRefs[i].first : layerRefs[i].second;
            // Two slots a lane: the references of lane 3 go to slots 6 and 7.
            const auto k = 2 * i + j;
            if (isExternalRef (r))
            {
                kit->layerSamples[k] = loadFile (externalFile (r.externalPath));
                kit->layerSampleIds[k] = externalId (r.externalPath);
                continue;
            }
            // Foreign references are skipped without a resolver, because calling an empty
            // std::function throws.
            if (! isPackRef (r) || (r.packId != packId && ! resolveForeign))
                continue;
            auto sound = r.packId == packId ? pack.loadSample (r.sampleId) : resolveForeign (r.packId, r.sampleId);
            if (sound != nullptr || (isKnownSample && isKnownSample (r.packId, r.sampleId)))
            {
                kit->layerSamples[k] = std::move (sound);
                kit->layerSampleIds[k] = r.sampleId;
                kit->layerPackIds[k] = r.packId;
            }
        }

    // Layer sounds do not count. With every lane silent the new kit is dropped and the current one
    // stays.
    if (! anyLoaded)
        return false;
    publish (std::move (kit));
    return true;
}

bool SoundBank::loadFolderKit (const juce::File& folder, const std::vector<Role>& roles, const juce::String& kitId)
{
    if (! folder.isDirectory())
        return false;
    auto kit = std::make_unique<LoadedKit>();
    kit->kitName = kitId.isNotEmpty() ? kitId : folder.getFileNameWithoutExtension();
    kit->kitId = kit->kitName;
    bool anyLoaded = false;

    const auto laneCount = std::min<size_t> (roles.size(), LoadedKit::laneCount);
    for (size_t i = 0; i < laneCount; ++i)
    {
        const auto* stem = folderStemOf (roles[i]);
        if (stem == nullptr)
            continue;
        for (const auto* extension : { ".wav", ".aif", ".aiff", ".flac" })
        {
            const auto file = folder.getChildFile (juce::String (stem) + extension);
            if (! file.existsAsFile())
                continue;
            // The loose-file limits hold here too, but the cache is not used.
            kit->samples[i] = decodeChecked (file);
            anyLoaded = anyLoaded || kit->samples[i] != nullptr;
            // The first extension that exists settles the lane: an unreadable kick.wav is not
            // replaced by a kick.flac beside it.
            break;
        }
    }

    if (! anyLoaded)
        return false;
    publish (std::move (kit));
    return true;
}

void SoundBank::publish (std::unique_ptr<LoadedKit> kit)
{
    if (kit == nullptr)
        return;
    kitName = kit->kitName;
    // Counting starts at 1, since 0 means "none" in the audio thread's reports.
    kit->generation = ++generationCounter;
    // The raw pointer stays valid when kits grows or shrinks, as the vector moves only the owning
    // pointers.
    current = kit.get();
    kits.push_back (std::move (kit));
    eraseRetired (false);
}

void SoundBank::pruneRetired()
{
    if (current == nullptr)
        return;
    // Seen unchanged around the look at inBlock: no block began in between, so none can
    // still hold an older kit or a snapshot that names one.
    const auto blocksBefore = audio.blocks.load();
    // The bound only rises, and it must be stored before inBlock is read below.
    if (current->generation > audio.retiredBelow.load())
        audio.retiredBelow.store (current->generation);
    const bool idle = ! audio.inBlock.load() && audio.blocks.load() == blocksBefore;
    eraseRetired (idle);
}

void SoundBank::eraseRetired (bool audioIdle)
{
    // The report is read after the audio thread's store of it, so its last reads of a kit it
    // has moved away from happen before the kit is destroyed here.
    const auto oldest = oldestInUse.load();
    // While audio may run, the bound is the thread's own report; 0, before the first report, frees
    // nothing.
    const auto bound = audioIdle ? audio.retiredBelow.load() : oldest;
    // With generations 3, 4 and 5, the last one current, and a report of 4, only 3 goes. If the
    // thread is idle and the bound is 5, both 3 and 4 go.
    kits.erase (std::remove_if (kits.begin(), kits.end(),
                                [&] (const std::unique_ptr<LoadedKit>& k)
                                { return k.get() != current && (k->generation < bound || k->generation < oldest); }),
                kits.end());
}

std::uint64_t SoundBank::AudioUse::beginBlock() noexcept
{
    inBlock.store (true);
    // The count reveals a block that began and ended between two looks at inBlock.
    blocks.fetch_add (1);
    seenRetiredBelow = retiredBelow.load();
    return seenRetiredBelow;
}

void SoundBank::AudioUse::endBlock (const LoadedKit* kit, std::uint64_t oldestVoiceGeneration) noexcept
{
    // The smaller of the two non-zero generations: kit 7 with a voice still sounding from 5
    // reports 5.
    std::uint64_t oldest = kit != nullptr ? kit->generation : 0;
    if (oldestVoiceGeneration != 0 && (oldest == 0 || oldestVoiceGeneration < oldest))
        oldest = oldestVoiceGeneration;
    // Nothing in use: every generation below the bound seen at the block's start is free.
    if (oldest == 0)
        oldest = seenRetiredBelow;
    oldestInUse.store (oldest);
    // Cleared last, after the block's final use of any kit, because pruneRetired may free older
    // kits as soon as it sees this.
    inBlock.store (false);
}
} // namespace dusker
