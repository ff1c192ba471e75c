#pragma once
// The kit being built on the kit workbench: its identity and cover fields, its columns and
// its sounds, each sound carrying a whole lane. Sounds are owned one heap object each, so a
// sound keeps its address while the lists change (undo relies on it).
#include "core/Lane.h"
#include "core/SoundKind.h"
#include <array>
#include <juce_data_structures/juce_data_structures.h>
#include <memory>
#include <vector>

namespace dusker::kit
{
struct KitCategory
{
    juce::String id;
    juce::String name;
    juce::String one;              // the singular, names new sounds
    std::uint32_t colour = 0;
    SoundKind plays = SoundKind::perc;
    bool takes = false;            // the recordings column
};

struct BuiltSound
{
    BuiltSound();

    juce::String id;
    juce::String name;
    juce::String category;
    bool asIs = false;
    std::int32_t look = -1;
    float lookAmount = 0.7f;
    std::uint32_t lookSlots = 0;
    Lane lane;
    std::array<juce::String, 3> raw;   // file names inside the kit folder's "raw"
    std::array<juce::String, 3> label;

    // Shaped beyond its raw recording.
    bool isEdited() const noexcept;
    // No raw layer file at all.
    bool isBlank() const noexcept;
    std::int64_t fingerprint() const;
    int rawCount() const noexcept;

    juce::ValueTree toValueTree() const;
    static bool fromValueTree (const juce::ValueTree& tree, BuiltSound& out);
    // Points the three layers at the raw files in the kit folder; a name that is not a plain
    // file name inside "raw" counts as no file.
    static void bindRawFiles (BuiltSound& sound, const juce::File& kitFolder);
};

constexpr const char* takesId = "takes";

// The nine default columns in order (the recordings column is not among them).
const std::vector<KitCategory>& defaultCategories();
KitCategory recordingsCategory();

struct KitProject
{
    KitProject();                      // the recordings column and the nine defaults
    struct Empty {};
    explicit KitProject (Empty);       // the same fields but no columns

    KitProject (KitProject&&) = default;
    KitProject& operator= (KitProject&&) = default;

    juce::String id;
    juce::String name { "UNTITLED KIT" };
    juce::String producer;
    juce::String art;
    juce::String coverDesign;
    float coverHue = -1.0f;
    std::int32_t coverRoll = 0;
    std::vector<KitCategory> categories;
    std::vector<std::unique_ptr<BuiltSound>> sounds;
    std::int32_t takes = 0;

    BuiltSound* findSound (const juce::String& soundId) const;
    KitCategory* findCategory (const juce::String& categoryId);
    const KitCategory* findCategory (const juce::String& categoryId) const;
    const KitCategory* categoryById (const juce::String& categoryId) const { return findCategory (categoryId); }
    int categoryIndex (const juce::String& categoryId) const;
    std::vector<BuiltSound*> soundsIn (const juce::String& categoryId) const;
    int countIn (const juce::String& categoryId) const;
    juce::String newSoundName (const juce::String& categoryId) const;
    juce::String uniqueName (const juce::String& wanted, const juce::String& excludeId) const;
    juce::String uniqueCategoryName (const juce::String& wanted, const juce::String& excludeId) const;
    // Counts a take and names it: "TAKE 01", "TAKE 02" ... "TAKE 100".
    juce::String nextTakeName();

    BuiltSound* makeSound (const juce::String& categoryId, int index);
    void removeSound (const juce::String& soundId);
    KitCategory* addCategory (const juce::String& wanted);
    void removeCategory (const juce::String& categoryId);
    void ensureRecordings();
    std::uint32_t nextCategoryColour() const;

    // The longest sound the column takes: 20 s for recordings and ambiance, else 12 s.
    double maxSecondsFor (const juce::String& categoryId) const;

    juce::ValueTree toValueTree() const;
    static bool fromValueTree (const juce::ValueTree& tree, KitProject& out, const juce::File& kitFolder);
    // Replaces the project by the snapshot, keeping the objects of surviving sounds.
    bool restore (const juce::ValueTree& snapshot, const juce::File& kitFolder);
};

constexpr juce::int64 maxKitXmlBytes = 134217728; // 128 MiB

// A kit's "build.xml" (or a kit file) as XML: none when missing, over 128 MiB, not UTF-8, not
// shaped like XML or not parsed.
std::unique_ptr<juce::XmlElement> readKitXml (const juce::File& file);

// The kit folder named by the text, made a plain file name, inside the folder; none when
// nothing of the text is left.
juce::File childFile (const juce::File& folder, const juce::String& text);
// A fresh file name in "raw" for a take named so: "snare-hit-1a2b3c4d.wav".
juce::String rawFileName (const juce::String& name);
} // namespace dusker::kit
