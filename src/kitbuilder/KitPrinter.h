#pragma once
// The "Tolva printer" thread: renders built sounds one job at a time (at most one waiting job
// per sound, a newer one replacing it in place), writes each to its file and keeps the
// results for the service to collect. It knows nothing of projects or undo.
#include "core/CoverFields.h"
#include "kitbuilder/BuiltSoundAudio.h"
#include <juce_core/juce_core.h>
#include <vector>

namespace dusker::kit
{
struct PrintJob
{
    juce::String soundId;          // empty: no job
    std::int64_t jobNumber = 0;
    RenderInput input;
    std::array<juce::File, 3> rawFiles;
    juce::File outputFile;
    std::int64_t fingerprint = 0;
    bool memoryOnly = false;
};

struct PrintResult
{
    juce::String soundId;
    std::int64_t jobNumber = 0;
    Sample sample;
    juce::File outputFile;
    bool ok = false;
    std::int64_t fingerprint = 0;
    bool memoryOnly = false;
};

class Printer : private juce::Thread
{
public:
    using RawLoader = std::function<Sample (const juce::File&)>;

    // Both functions are called on the printer's thread.
    Printer (RawLoader rawSample, SoundRenderer render);
    // Waits for the job being rendered (renders check for the exit between blocks); the
    // thread uses its owner's loader, so it is never killed.
    ~Printer() override;

    void enqueue (const PrintJob& job);
    bool isBusy() const;
    std::vector<PrintResult> takeResults();

private:
    void run() override;

    RawLoader rawSample;
    SoundRenderer render;
    juce::CriticalSection lock;
    std::vector<PrintJob> queue;
    std::vector<PrintResult> results;
    bool busy = false;
};

struct BuiltKitPeek
{
    juce::String id;
    juce::String name;
    CoverFields cover;
    juce::File art;
};

// Reads only the outer element of a "build.xml": the kit's identity and cover.
bool peekBuiltKit (const juce::File& buildFile, BuiltKitPeek& out);
} // namespace dusker::kit
