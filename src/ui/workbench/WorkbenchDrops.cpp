/*
 * Turns dropped paths into a list of audio files, either directly through expandDrop or in the
 * background through DropScan. A scan runs expandDrop on a launched thread, then posts the result
 * to the message thread, where the callback is run. Both stages hold the shared state by
 * shared_ptr, so its flag and counter outlive the DropScan if need be.
 */
#include "ui/workbench/WorkbenchDrops.h"
#include "library/UserKit.h"

namespace dusker::workbench
{
namespace
{
// Counts the folders between the two: a file directly inside gives 0, and "a/b.wav" gives 1.
int depthBelow (const juce::File& file, const juce::File& folder)
{
    return juce::StringArray::fromTokens (file.getRelativePathFrom (folder), juce::File::getSeparatorString(), {}).size() - 1;
}

void scanFolder (const juce::File& folder, const DropLimits& limits, juce::StringArray& out)
{
    int looked = 0;
    // Links are followed, but never back into a folder the walk is already inside.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::noCycles))
    {
        // out is shared by all the dropped folders, while looked starts afresh for each.
        if (out.size() >= limits.maxPaths || ++looked > limits.maxEntries)
            return;
        const auto file = entry.getFile();
        if (file.getFileName().startsWithChar ('.') || ! isAudioFile (file))
            continue;
        if (depthBelow (file, folder) > limits.maxDepth)
            continue;
        out.add (file.getFullPathName());
    }
}
} // namespace

juce::StringArray expandDrop (const juce::StringArray& paths, const DropLimits& limits)
{
    juce::StringArray out;
    for (const auto& path : paths)
    {
        const juce::File f (path);
        if (f.isDirectory())
            scanFolder (f, limits, out);
        else if (isAudioFile (f))
            out.add (f.getFullPathName());
    }
    // Directory iteration promises no order; this sort ignores case.
    out.sort (true);
    return out;
}

// Doesn't open folders, so a yes can still expand to an empty list.
bool isWorthDropping (const juce::StringArray& paths)
{
    for (const auto& path : paths)
        if (const juce::File f (path); f.isDirectory() || isAudioFile (f))
            return true;
    return false;
}

struct DropScan::Shared
{
    std::atomic<bool> alive { true };
    std::atomic<int> running { 0 };
};

DropScan::DropScan() : shared (std::make_shared<Shared>()) {}

DropScan::~DropScan()
{
    // Doesn't stop a walk under way; its result is dropped on arrival.
    shared->alive = false;
}

bool DropScan::isRunning() const noexcept
{
    return shared->running.load() > 0;
}

void DropScan::start (const juce::StringArray& paths, std::function<void (juce::StringArray)> done)
{
    auto s = shared;
    // Raised before the launch, so isRunning is true by the time start returns.
    ++s->running;
    juce::Thread::launch ([s, paths, done = std::move (done)] {
        auto found = expandDrop (paths);
        juce::MessageManager::callAsync ([s, found = std::move (found), done] {
            // Lowered before done runs, so the callback no longer sees this scan as running.
            --s->running;
            if (s->alive && done)
                done (found);
        });
    });
}
} // namespace dusker::workbench
