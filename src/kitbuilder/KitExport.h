#pragma once
// Exporting a kit as one zip: the request built on the message thread from the workbench's
// project or a library kit (everything the worker needs, copied), the archive written from
// it (WAVs per group, a cover, a ".pack"), the file-name rules, and the "Tolva kit export"
// thread that runs one export at a time.
#include "kitbuilder/BuiltSoundAudio.h"
#include "library/UserKit.h"
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

namespace dusker::kit
{
class KitBuilderService;

using CoverPainter = std::function<void (juce::Graphics&, juce::Rectangle<int>)>;

struct KitFileOptions
{
    double sampleRate = 44100.0;
    int bitDepth = 24;
    juce::String creator;
    CoverPainter coverPainter;
    // Besides a kit's own folder, the only folders a library kit's files are read from (the
    // library's kit folders): a path from a kit file never reaches anything else.
    juce::Array<juce::File> allowedFolders;
};

struct KitFileGroup
{
    juce::String name;
    std::uint32_t colour = 0;
    int folder = -1;
    int count = 0;
};

struct KitFileSound
{
    int group = 0;
    juce::String name;
    juce::String id;
    SoundKind kind = SoundKind::unknown;
    bool loop = false;
    double bpm = 0.0;
    RenderInput input;
    std::array<juce::File, 3> rawFiles;
};

struct KitFileRequest
{
    juce::String name;
    juce::String creator;
    juce::String id;
    std::vector<KitFileGroup> groups;
    std::vector<KitFileSound> sounds;
    juce::Image cover;
    bool coverIsPicture = false;
    int bitDepth = 24;
    juce::File destination;

    void setCover (const juce::File& picture, const CoverPainter& painter, const std::vector<std::uint32_t>& colours);
};

struct KitFileResult
{
    bool ok = false;
    int count = 0;
    juce::File file;
    juce::String message;
};

using CancelTest = std::function<bool()>;

std::shared_ptr<KitFileRequest> exportRequestFromProject (const KitBuilderService& service, const KitFileOptions& options,
                                                          const juce::File& destination);
std::shared_ptr<KitFileRequest> exportRequestFromUserKit (const UserKit& kit, const KitFileOptions& options,
                                                          const juce::File& destination);
juce::Image drawKitCover (int size, const juce::String& title, const CoverPainter& painter,
                          const std::vector<std::uint32_t>& colours);

juce::String titleCaseIfAllCaps (const juce::String& text);
juce::String soundFileName (const juce::String& text);
juce::String categoryFolderName (const juce::String& text);
juce::String exportBaseName (const juce::String& kitName, const juce::String& prefix);
juce::String exportName (const juce::String& kitName);

KitFileResult exportKitFiles (const KitFileRequest& request, const CancelTest& cancelled, const SoundRenderer& render);
// Every file below the folder, stored uncompressed under "<folder name>/<relative path>".
bool zipFolder (const juce::File& folder, const juce::File& zip);

class FileBuilder : private juce::Thread, private juce::AsyncUpdater
{
public:
    enum State : int { idle = 0, working = 1, done = 2, failed = 3 };

    explicit FileBuilder (SoundRenderer render);
    ~FileBuilder() override;

    void request (std::shared_ptr<KitFileRequest> next);
    void cancel();
    juce::File resultFile() const;
    juce::String status() const;
    int soundCount() const;
    State state() const noexcept { return (State) currentState.load(); }

    std::function<void()> onChange;

private:
    void run() override;
    void handleAsyncUpdate() override;

    SoundRenderer render;
    juce::CriticalSection lock;
    std::shared_ptr<KitFileRequest> pending;
    juce::File result;
    juce::String statusText;
    std::atomic<std::uint64_t> generation { 0 };
    std::atomic<int> currentState { idle };
    int count = 0;
    juce::WaitableEvent wake;
};
} // namespace dusker::kit
