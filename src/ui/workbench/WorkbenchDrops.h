#pragma once
// What a drop of files and folders on the kit workbench brings: the audio files among the
// paths and, below dropped folders, the audio files found without following a link back into
// a folder already walked, at most 512 of them and only so deep; the walk of a large folder
// runs on a thread of its own and hands its paths back on the message thread.
#include <juce_events/juce_events.h>

namespace dusker::workbench
{
struct DropLimits
{
    int maxPaths = 512;
    int maxDepth = 8;
    int maxEntries = 20000; // entries looked at, kept or not
};

// The dropped audio files as they are and the audio files below the dropped folders (dot-files
// there skipped), sorted.
juce::StringArray expandDrop (const juce::StringArray& paths, const DropLimits& limits = {});
// Whether any path is a folder or an audio file.
bool isWorthDropping (const juce::StringArray& paths);

// Runs one expansion at a time off the message thread; the answer comes on the message thread
// only while this object lives.
class DropScan
{
public:
    DropScan();
    ~DropScan();

    void start (const juce::StringArray& paths, std::function<void (juce::StringArray)> done);
    bool isRunning() const noexcept;

    static inline const juce::String readingCaption { "READING THE FOLDER" };

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};
} // namespace dusker::workbench
