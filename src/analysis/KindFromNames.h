#pragma once
// Reading a sound's kind from its name and the names of the folders it sits in: the name
// is split into words, looked up in a fixed drum vocabulary, refined by modifier words, and
// combined with the folders' readings. Pure functions.
#include "core/Role.h"
#include "core/SoundKind.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace dusker::analysis
{
namespace wordmark
{
constexpr int ghost = 1, brush = 2, roll = 4, open = 8, closed = 16, pedal = 32, floor = 64, reverse = 128,
              loop = 256, texture = 512, eightOhEight = 1024, bell = 2048, fill = 4096, sub = 8192;
} // namespace wordmark

struct NameReading
{
    SoundKind kind = SoundKind::unknown;
    float conf = 0.0f;
    bool loop = false;
    double bpm = 0.0;
    bool fromFolder = false;
};

struct WordCandidate
{
    SoundKind kind = SoundKind::unknown;
    float weight = 0.0f;
    int position = -1; // for a phrase, the index of its second word
};

struct WordScore
{
    std::vector<WordCandidate> candidates;
    int marks = 0;
    double bpm = 0.0;
};

juce::StringArray nameWords (const juce::String& text);
bool isDrumWord (const juce::String& word);
WordScore scoreWords (const juce::StringArray& words);
WordCandidate pickCandidate (const WordScore& score, const juce::String& roleIdHint);
SoundKind refineKind (SoundKind kind, int marks);

// Folder names nearest first.
NameReading kindFromName (const juce::String& name, const juce::StringArray& folderNames);

// The file's name without extension, read with up to two folders above it.
NameReading kindFromFileName (const juce::File& file);

// The lane role of the kind read from the name and folders.
Role roleFromName (const juce::String& name, const juce::StringArray& folderNames);

// The fallback role of the kind read from the name alone.
Role roleFromName (const juce::String& name);

// The number of rows of the two vocabulary tables, for checking them.
int nameWordRowCount();
int namePhraseRowCount();
} // namespace dusker::analysis
