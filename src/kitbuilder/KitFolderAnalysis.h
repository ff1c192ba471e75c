#pragma once
// Which dropped folders become kits, which sounds each holds and what each is called, read
// from the shape of the folder tree and fixed word tables; and one such kit made into a user
// kit. Runs on the kit import thread; touches only the file system.
#include "library/UserKit.h"
#include <atomic>
#include <juce_audio_formats/juce_audio_formats.h>
#include <vector>

namespace dusker::kit
{
struct ScanBudget
{
    const std::atomic<bool>* cancel = nullptr;
    int entries = 0;
    bool limited = false;
};

struct FolderNode
{
    juce::File folder;
    juce::Array<juce::File> files;
    std::vector<FolderNode> children;
    int total = 0;
    bool isSoundGroup = false;
    bool looksLikeKit = false;

    void scan (int depth, ScanBudget& budget);
    void classify();
};

struct KitCandidate
{
    juce::File folder;
    juce::String name;
    juce::Array<juce::File> files;

    // False when no sound could be read or the import was cancelled.
    bool makeUserKit (UserKit& kit, juce::AudioFormatManager& formats, const std::atomic<bool>* cancel,
                      const juce::File& coverFolder) const;
};

struct ImportScan
{
    std::vector<KitCandidate> kits;
    juce::StringArray emptyFolders;
    int looseFiles = 0;
    int leftOut = 0; // sounds past a kit's 512 in a folder that holds more of its own
    bool limited = false;
};

ImportScan analyzeImport (const juce::Array<juce::File>& paths, const std::atomic<bool>* cancel);

bool isImportableAudio (const juce::File& file);
bool hasKitWord (const juce::String& name);
bool isCollectionName (const juce::String& name);
juce::String singularWord (const juce::String& word);
SoundKind kindOfFolderName (const juce::String& name);
bool isSoundGroupName (const juce::String& name);
} // namespace dusker::kit
