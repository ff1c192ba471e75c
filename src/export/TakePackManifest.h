#pragma once
// A take pack's manifest "Tolva/pack.json" and the name and path rules that building,
// opening and keeping packs share. Pure data handling: every path from a pack goes through
// safeMemberPath and memberFile before it touches a folder.
#include <juce_core/juce_core.h>
#include <vector>

namespace dusker::takepack
{
constexpr const char* manifestMember = "Tolva/pack.json";
constexpr int maxTakes = 256;
constexpr int maxTextLength = 80;
constexpr juce::int64 maxManifestBytes = 1048576;

struct PackTake
{
    juce::String name;
    juce::String state;  // member path of the take's .ds9
    juce::String audio;  // or empty
    juce::String midi;   // or empty
    double bpm = 0.0;    // 0 = unknown
    int bars = 1;
};

struct PackSound
{
    juce::String id;
    juce::String file;
    juce::String name;
};

struct Manifest
{
    juce::String id;
    juce::String name;
    juce::String by;
    juce::String cover;
    juce::Time made;
    std::vector<PackTake> takes;
    std::vector<PackSound> sounds;
};

juce::var writeManifest (const Manifest& manifest);
// Fills the manifest only when the whole value is accepted.
bool readManifest (const juce::var& json, Manifest& manifest);
bool parseManifestText (const juce::String& text, Manifest& manifest);
bool readPackFolder (const juce::File& folder, Manifest& manifest);
// The manifest as pack.json text: multi-line JSON with "\r\n" line ends.
juce::String manifestText (const Manifest& manifest);

juce::String safeMemberPath (const juce::String& text);
// The file at a path safeMemberPath made, inside the folder and never outside it; none for an
// empty path.
juce::File memberFile (const juce::File& folder, const juce::String& safePath);
juce::String safeId (const juce::String& text);
juce::String safeFileName (const juce::String& text);
bool isJunkMember (const juce::String& memberPath);
} // namespace dusker::takepack
