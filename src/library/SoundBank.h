#pragma once
// The processor's store of decoded lane sounds: decodes files through a cache of weak
// references, builds kits from packs or role-named folders, and publishes them in numbered
// generations to the engine, freeing a generation only when the audio thread has moved on or is
// not running. Every method runs on the message thread except those of `AudioUse`.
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

    // Makes the kit current. Older generations go only as far as the audio thread's last
    // report allows: the engine has not been handed the new kit yet.
    void publish (std::unique_ptr<LoadedKit> kit);

    // Call once the newest engine snapshot holds the current kit: frees the older generations
    // that the audio thread reported it left, or all of them while no audio block runs.
    void pruneRetired();

    const LoadedKit* getCurrent() const noexcept { return current; }
    const juce::String& getKitName() const noexcept { return kitName; }
    size_t keptGenerations() const noexcept { return kits.size(); }

    // The audio thread's side of the retirement handshake. Every word is sequentially
    // consistent: the message thread stores `retiredBelow` before it looks at `inBlock`, the
    // audio thread sets `inBlock` before it reads `retiredBelow`, so a block either runs while
    // the message thread looks (and the kits stay) or starts late enough to see the new bound.
    class AudioUse
    {
    public:
        explicit AudioUse (std::atomic<std::uint64_t>& report) noexcept : oldestInUse (report) {}

        // At the start of a block, before the snapshot is picked up. Returns the generation
        // below which kits may be gone: voices of older generations must stop unheard.
        std::uint64_t beginBlock() noexcept;

        // At the end of the block: the kit of the block's snapshot and the smallest non-zero
        // generation of a sounding voice (0 for none).
        void endBlock (const LoadedKit* kit, std::uint64_t oldestVoiceGeneration) noexcept;

    private:
        friend class SoundBank;
        std::atomic<std::uint64_t>& oldestInUse;
        std::atomic<bool> inBlock { false };
        std::atomic<std::uint64_t> blocks { 0 };
        std::atomic<std::uint64_t> retiredBelow { 0 };
        std::uint64_t seenRetiredBelow = 0; // audio thread only
    };

    AudioUse& audioUse() noexcept { return audio; }

    // The lowest generation the audio thread still used at the end of its last block, 0
    // before any report. Written by `AudioUse::endBlock`.
    std::atomic<std::uint64_t> oldestInUse { 0 };

private:
    std::shared_ptr<SampleData> decodeChecked (const juce::File& file);
    void eraseRetired (bool audioIdle);

    juce::AudioFormatManager formats;
    juce::String kitName;
    std::map<juce::String, std::weak_ptr<SampleData>> decodedFiles;
    std::vector<std::unique_ptr<LoadedKit>> kits;
    LoadedKit* current = nullptr;
    std::uint64_t generationCounter = 0;
    AudioUse audio { oldestInUse };

    JUCE_DECLARE_NON_COPYABLE (SoundBank)
};
} // namespace dusker
