#pragma once
// The manifest of a sound pack: the pack's texts, every sound of its sample blob with its
// byte range and what it is, and the kits built from those sounds; read from and written to
// the JSON of the pack's "MANI" chunk.
#include <juce_core/juce_core.h>

namespace dusker
{
struct PackSample
{
    juce::String id;
    juce::String role;
    juce::String name;
    juce::int64 offset = 0; // relative to the start of the "SMPL" payload
    juce::int64 size = 0;
    juce::String sha256;    // 64 lower-case hex digits; empty skips the check
    double lengthSeconds = 0.0;
    double sampleRate = 0.0;
    juce::String kind;
    float conf = 0.0f;
    bool loop = false;
    double bpm = 0.0;
    float decayMs = 0.0f;
    float pitchHz = 0.0f;
    juce::String group;
    float gainDb = 0.0f;
};

struct PackKit
{
    juce::String id;
    juce::String name;
    juce::String vibeTag;
    juce::String meta;
    juce::StringArray swatches;
    juce::StringPairArray samplesByRole { true }; // role id -> sample id, keys without case
    juce::StringArray genres;
    juce::String creator;
};

struct PackManifest
{
    juce::String packId;
    juce::String packName;
    juce::String version;
    juce::String creator;
    juce::String publisher;
    juce::String description;
    juce::String released;
    juce::String license;
    std::vector<PackKit> kits;
    std::vector<PackSample> samples;

    // The first sample with exactly this id, or null.
    const PackSample* findSample (const juce::String& sampleId) const;
};

// False for a root that is not an object, an empty pack id, or a sample or kit element that
// is not an object or has no id. Out-of-range values are clamped, not refused.
bool parseManifest (const juce::var& value, PackManifest& manifest);

juce::var manifestToVar (const PackManifest& manifest);
} // namespace dusker
