#pragma once
// Building a take pack: each ticked take's saved-take file, its audio and MIDI, the pack's
// sounds and cover, and the manifest, staged in a folder beside the target and zipped. The
// builder is one background thread; a newer request or a cancel supersedes a running build
// through a generation counter. Rendering comes in as callbacks from the processor.
#include "export/TakePackManifest.h"
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <memory>

namespace dusker::takepack
{
using CancelTest = std::function<bool()>;
// Writes one file of a take (its audio or its MIDI); false when it could not.
using TakeWriter = std::function<bool (const juce::File&, const CancelTest&)>;

struct BuildTake
{
    juce::String name;
    juce::ValueTree tree;      // its saved-take tree
    TakeWriter writeAudio;     // empty: no audio
    TakeWriter writeMidi;      // empty: no MIDI
    double bpm = 0.0;
    int bars = 1;
};

struct BuildSound
{
    juce::String id;
    juce::File source;
    juce::String name;
};

struct BuildRequest
{
    juce::String id;
    juce::String name;
    juce::String by;
    juce::File cover;
    std::vector<BuildTake> takes;
    std::vector<BuildSound> sounds;
    juce::File target;
};

// The staging folder zipped under the top folder name into the target (through target.part).
bool zipFolder (const juce::File& staging, const juce::String& topFolder, const juce::File& target,
                const CancelTest& cancelled);

juce::Result build (const BuildRequest& request, const CancelTest& cancelled, const std::function<void (float)>& progress);

class Builder : private juce::Thread, private juce::AsyncUpdater
{
public:
    enum State
    {
        idle = 0,
        building = 1,
        done = 2,
        failedBuild = 3
    };

    Builder();
    ~Builder() override;

    void request (std::shared_ptr<const BuildRequest> r);
    void cancel();
    juce::File result() const;
    juce::String message() const;

    std::function<void()> onChange;     // message thread
    std::atomic<int> state { idle };    // read by the editor's timer
    std::atomic<float> progress { 0.0f };

private:
    void run() override;
    void handleAsyncUpdate() override;

    juce::CriticalSection lock;
    std::shared_ptr<const BuildRequest> pending;
    juce::File built;
    juce::String failure;
    std::atomic<std::int64_t> generation { 0 };
    juce::WaitableEvent wake;
};
} // namespace dusker::takepack
