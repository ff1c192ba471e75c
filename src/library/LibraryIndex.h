#pragma once
// The index of every sound the program can offer from disk: the installed packs with where
// they came from, the user kits, the kit list rebuilt from both, one manifest per user kit so
// user kits can be looked up like packs, and what was learnt about single sounds. Used on the
// message thread only.
#include "analysis/KindDecision.h"
#include "analysis/OneShotAnalysis.h"
#include "library/PackFile.h"
#include "library/SoundBank.h"
#include "library/UserKit.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dusker
{
enum class PackSource : std::int32_t
{
    factory = 0, // the factory content beside the plug-in
    synced = 1,  // installed by the online library
    mine = 2,    // the user's own chops pack and every user kit
    legacy = 3   // the data root's older "Packs" folder
};

struct LibraryKit
{
    juce::String packId, packName, kitId, kitName, vibeTag, meta;
    juce::StringArray swatches, genres;
    bool hidden = false;
    bool isMine = false;
    juce::String source;
    PackSource packSource = PackSource::factory;
    juce::String creator;
};

struct InstalledPackInfo
{
    juce::String packId, packName;
    PackSource source = PackSource::factory;
    juce::File file;
    const PackManifest* manifest = nullptr; // valid until the pack is removed or replaced
};

using SoundIdentity = analysis::KindDecision;

// The pack files directly in a folder and in its direct subfolders (not those whose name
// begins with "."), sorted by full path without regard to case.
std::vector<juce::File> listPackFiles (const juce::File& folder);

// A user sound's role, and its kind, loop flag and confidence, with the user's choices first.
Role effectiveRole (const UserSample& sample);
void effectiveKind (const UserSample& sample, SoundKind& kind, bool& loop, float& conf);

// A confident, single-hit sound whose kind files under the role.
bool fitsRole (SoundKind kind, bool loop, float conf, Role role);

class LibraryIndex
{
public:
    struct ImportOutcome
    {
        enum Status : std::int32_t { added = 0, updated = 1, alreadyHere = 2, notSaved = 3 };
        std::int32_t status = added;
        juce::String kitId, kitName;
        std::int32_t soundCount = 0;
        std::int32_t unsureCount = 0;
    };

    struct SampleChoice
    {
        juce::String packId, sampleId, sampleName, packName;
        SoundKind kind = SoundKind::unknown;
        bool fits = false;
        bool loop = false;  // as identify gives them
        float conf = 0.0f;
    };

    struct Heard
    {
        juce::String sampleId;
        analysis::SoundReading reading;
        float decayMs = 0.0f;
        float pitchHz = 0.0f;
        bool opened = true; // false when the file could not be opened or read: heard another time
    };

    // Packs and kits.
    int scanPacks (const juce::File& folder);
    // accept, when given, decides by pack id which of the folder's packs are added.
    int addPacksFrom (const juce::File& folder, PackSource source, bool skipKnownIds,
                      const std::function<bool (const juce::String&)>& accept = {});
    bool addPack (const juce::File& file, PackSource source);
    juce::File removePack (const juce::String& packId);
    bool addPackById (const juce::String& packId);
    std::vector<InstalledPackInfo> installedPacks() const;
    PackSource packSource (const juce::String& packId) const;
    juce::File packFile (const juce::String& packId) const;
    PackFile* findPackFile (const juce::String& packId);
    static juce::String fullPackId (const juce::String& packId);
    bool hasFullPack (const juce::String& packId) const;
    const PackManifest* findManifest (const juce::String& id) const;
    const PackSample* findPackSample (const juce::String& id, const juce::String& sampleId) const;
    const PackKit* findPackKit (const juce::String& id, const juce::String& kitId) const;
    int indexOfKit (const juce::String& packId, const juce::String& kitId) const;
    // Whether a kit listed here other than the one of exceptPackId is called name (case aside).
    bool kitNameTaken (const juce::String& name, const juce::String& exceptPackId = {}) const;
    std::map<juce::String, std::pair<int, juce::String>> builtKitSounds (const juce::String& id) const;
    void rebuild();
    // Moves with every change of which packs and kits are here, so a caller may keep what it
    // looked up until this moves.
    std::uint64_t revision() const noexcept { return changes; }

    const std::vector<LibraryKit>& getKits() const noexcept { return kits; }
    const std::vector<UserKit>& getUserKits() const noexcept { return userKits; }
    const std::vector<PackManifest>& getUserKitManifests() const noexcept { return userKitManifests; }
    const juce::File& getKitsFolder() const noexcept { return kitsFolder; }
    SoundBank& getFileCache() noexcept { return fileCache; }

    // User kits.
    void loadUserKits (const juce::File& folder);
    bool saveUserKit (const UserKit& kit);
    bool putUserKit (const UserKit& kit);
    juce::File userKitFile (const juce::String& id) const;
    const UserKit* findUserKit (const juce::String& id) const;
    bool addToUserKit (const juce::String& id, const juce::String& name, const juce::String& source,
                       const std::vector<UserSample>& sounds);
    bool updateUserSamples (const juce::String& id, const std::vector<UserSample>& sounds);
    juce::String importKitFile (const juce::String& path, bool infer);
    std::vector<ImportOutcome> importKits (std::vector<UserKit> kits);
    bool removeUserKit (const juce::String& id);
    juce::ValueTree userKitsState (const juce::StringArray& ids) const;
    void adoptSessionKits (const juce::ValueTree& tree);
    bool applyHeard (const juce::String& id, const std::vector<Heard>& heard);

    // Sound choice, identity and tone.
    std::vector<SampleChoice> samplesForRole (Role role);
    using ChoicesByRole = std::array<std::vector<SampleChoice>, roleCount>;
    // Every sound under the role it plays, in one pass: entry r holds what samplesForRole (r) gives.
    ChoicesByRole samplesByRole();
    std::vector<SampleChoice> fittingSamplesForRole (Role role);
    // The candidates for the role, closest in tone to the given sound first, without it.
    std::vector<SampleChoice> similarSamples (Role role, const juce::String& id, const juce::String& sampleId, bool fittingOnly);
    SoundIdentity identify (const juce::String& id, const juce::String& sampleId);
    void setHeardKinds (std::map<juce::String, SoundKind> kinds);
    SoundKind heardKind (const juce::String& id, const juce::String& sampleId) const;
    // Valid until the next rebuild or refreshSample of that sound.
    const ToneProfile& toneOf (const juce::String& id, const juce::String& sampleId);
    std::shared_ptr<SampleData> loadSample (const juce::String& id, const juce::String& sampleId);
    void refreshSample (const juce::String& id, const juce::String& sampleId, const juce::String& path,
                        std::shared_ptr<SampleData> decoded);

private:
    // Adds each sound to its role's list; only, when given, is the one role wanted.
    void collectChoices (ChoicesByRole& byRole, const Role* only);

    struct InstalledPack
    {
        std::unique_ptr<PackFile> pack;
        bool hidden = false;
        PackSource source = PackSource::factory;
    };

    const InstalledPack* findInstalled (const juce::String& packId) const;
    UserKit* findUserKitForChange (const juce::String& id);
    const UserKit* findKitByFolder (const juce::String& folder) const;

    std::vector<InstalledPack> packs;
    juce::File factoryFolder;
    std::vector<LibraryKit> kits;
    std::map<juce::String, ToneProfile> toneCache;
    std::map<juce::String, SoundIdentity> identityCache;
    std::map<juce::String, SoundKind> heardKinds;
    juce::File kitsFolder;
    std::vector<UserKit> userKits;
    std::vector<PackManifest> userKitManifests;
    SoundBank fileCache;
    std::uint64_t changes = 0;
};
} // namespace dusker
