#pragma once
// The processor's store of decoded lane sounds: decodes files through a cache of weak
// references, builds kits from packs or role-named folders, and publishes them in numbered
// generations to the engine, freeing a generation only when the audio thread has moved on.
// Every method runs on the message thread; the audio thread only writes `oldestInUse`.
#include "core/Role.h"
#include "core/SampleRef.h"
#include "library/LoadedKit.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dusker
{
class PackFile;

class SoundBank
{
public:
    using ResolveForeign = std::function<std::shared_ptr<SampleData> (const juce::String& packId, const juce::String& sampleId)>;
    using IsKnownSample = std::function<bool (const juce::String& packId, const juce::String& sampleId)>;

    SoundBank();
    ~SoundBank();

    // A loose sound of at most 20 s and 256 MiB decoded; shared while anybody holds it.
    std::shared_ptr<SampleData> loadFile (const juce::File& file);

    // Puts an already decoded sound into the cache under the key (a file's full path).
    bool keep (const juce::String& key, std::shared_ptr<SampleData> sound);

    // Builds a kit from a pack kit with per-lane references and publishes it; false, with
    // nothing published, when no lane got a layer-A sound.
    bool loadPackKit (PackFile& pack, const juce::String& kitId, const std::vector<Role>& roles,
                      const std::vector<SampleRef>& laneRefs, const ResolveForeign& resolveForeign,
                      const std::vector<std::pair<SampleRef, SampleRef>>& layerRefs,
                      const IsKnownSample& isKnownSample);

    // Builds a kit from role-named audio files ("kick.wav", "hat_closed.flac", ...).
    bool loadFolderKit (const juce::File& folder, const std::vector<Role>& roles, const juce::String& kitId);

    void publish (std::unique_ptr<LoadedKit> kit);
    void pruneRetired();

    const LoadedKit* getCurrent() const noexcept { return current; }
    const juce::String& getKitName() const noexcept { return kitName; }
    size_t keptGenerations() const noexcept { return kits.size(); }

    // Written by the audio thread once per block (with release ordering): the lowest
    // generation its snapshot and sounding voices still use.
    std::atomic<std::uint64_t> oldestInUse { 0 };

private:
    std::shared_ptr<SampleData> decodeChecked (const juce::File& file);

    juce::AudioFormatManager formats;
    juce::String kitName;
    std::map<juce::String, std::weak_ptr<SampleData>> decodedFiles;
    std::vector<std::unique_ptr<LoadedKit>> kits;
    LoadedKit* current = nullptr;
    std::uint64_t generationCounter = 0;

    JUCE_DECLARE_NON_COPYABLE (SoundBank)
};
} // namespace dusker
