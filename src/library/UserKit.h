#pragma once
// A kit of the user's own audio files, with its saved form: the "USER_KIT" tree, stored as
// a ".tolvakit" XML file in the kits folder (absolute paths), as "kit.tolvakit" inside a kit
// folder (folder-relative paths) and inside saved sessions. Also the reader of kit folders.
#include "core/Role.h"
#include "core/SoundKind.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace dusker
{
// The largest kit file read: far above any real kit's.
constexpr juce::int64 maxKitFileBytes = 134217728;

struct UserSample
{
    UserSample();

    juce::String id;
    juce::String name;
    juce::String path;
    Role role = Role::closedHat;            // saved as "detected"
    int override = -1;                      // a role chosen by the user, -1 for none
    SoundKind kind = SoundKind::unknown;
    float conf = 0.0f;
    bool loop = false;
    double kbpm = 0.0;
    SoundKind kindOverride = SoundKind::unknown;
    int heard = 0;                          // 2 when the kind came from the sound itself
    float decayMs = 0.0f;
    float pitchHz = 0.0f;
    double start = 0.0;
    double end = 0.0;
    juce::String group;
};

struct UserKit
{
    UserKit();

    static constexpr int maxSamples = 512;

    juce::String id;                        // "user." and 32 hex digits
    juce::String name;
    juce::String category;
    juce::String folder;
    juce::String breakPath;                 // saved as "break"
    juce::String source { "imported" };     // "imported", "inferred", "break", ...
    double bpm = 0.0;
    juce::StringArray genres;
    juce::String artwork;
    bool coverSought = false;
    juce::String coverDesign;
    float coverHue = -1.0f;
    int coverRoll = 0;
    juce::String creator;
    std::vector<UserSample> samples;

    // Sample paths are written relative to `folder` when it is given.
    static juce::ValueTree toValueTree (const UserKit& kit, const juce::File& folder = {});

    // False, leaving `out` untouched, for a tree that is no kit, an id without "user." or an
    // empty name; otherwise `out` is replaced and the result says whether a sound survived.
    // With no folder (a session's copy) only safe absolute paths are kept.
    static bool fromValueTree (const juce::ValueTree& tree, UserKit& out, const juce::File& folder = {});

    // Reads a kit folder from its "kit.tolvakit" or from its audio files; with `infer` only a
    // folder whose sounds look like a drum kit is accepted.
    static bool loadFolder (const juce::File& folder, UserKit& out, bool infer);

    // Copies the sounds into the folder and writes its "kit.tolvakit".
    static bool saveToFolder (const UserKit& kit, const juce::File& folder);

    // Moves what was saved about this kit onto a fresh reading of its folder; false, changing
    // nothing, when the reading holds exactly the same files.
    bool carryDetailsTo (UserKit& other) const;
};

// Fills a user kit sound's kind fields from its file's or its own name.
void classifyUserSample (UserSample& sample);

bool isAudioFile (const juce::File& file);
bool isDevicePath (const juce::String& text);
// Absolute by the kit file's rule (a leading backslash or a drive colon) or the platform's.
bool isAbsoluteKitPath (const juce::String& path);
} // namespace dusker
