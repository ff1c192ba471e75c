#pragma once
// Saved takes and presets: the whole machine state ("DUSKER_STATE") wrapped in a
// "DUSKER_PRESET" root and kept as a ".ds9" XML file in the presets folder or one of its crates
// (direct subfolders). Free functions without shared state; failures come back as a Result
// whose message the editor shows upper-cased.
#include "core/Hit.h"
#include "core/PatternModel.h"
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <vector>

namespace dusker
{
// User application data / "Quorrel Audio" / "TOLVA" / "Presets", not created.
juce::File presetsFolder();

namespace takes
{
constexpr int maxNameLength = 64;
constexpr juce::int64 maxFileBytes = 134217728; // 128 MiB

struct SavedTake
{
    juce::File file;
    juce::String name;
    juce::String crate;          // empty: the top folder
    double bpm = 90.0;
    int hits = 0;
    int lanes = 0;
    juce::Time modified;
    PatternModel pattern;
    std::array<std::array<std::vector<Hit>, 16>, 14> preview; // by role, by step of one bar
};

juce::String legalName (const juce::String& text);
juce::ValueTree stateTreeFor (const juce::String& name, const juce::ValueTree& state);
// The "DUSKER_STATE" child of a version 1 "DUSKER_PRESET" tree; invalid otherwise.
juce::ValueTree stateOf (const juce::ValueTree& tree);
juce::ValueTree readState (const juce::File& file);
// The file's XML when it is a file of at most 128 MiB of UTF-8 that passes the XML pre-check.
std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file);

juce::Result writeTakeFile (const juce::ValueTree& savedTake, const juce::File& file);
juce::Result savePreset (const juce::File& folder, const juce::String& name, const juce::String& crate,
                         const juce::ValueTree& state, juce::File* written = nullptr);
juce::Result saveTake (const juce::File& folder, const juce::String& name, const juce::String& crate,
                       const juce::ValueTree& state, juce::File* written = nullptr);
juce::Result renameTake (const juce::File& folder, const juce::File& file, const juce::String& newName,
                         juce::File* renamed = nullptr);
bool deleteSaved (const juce::File& folder, const juce::File& file);

// Newest first.
std::vector<SavedTake> listSaved (const juce::File& folder);
juce::StringArray listCrates (const juce::File& folder);
juce::Result createCrate (const juce::File& folder, const juce::String& crate);
juce::Result fileIntoCrate (const juce::File& folder, const juce::File& file, const juce::String& crate);
bool removeCrate (const juce::File& folder, const juce::String& crate);
} // namespace takes
} // namespace dusker
