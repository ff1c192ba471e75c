/*
 * Copies a list of files on a worker thread and reports the outcome from a timer on the message
 * thread. Both sides share one State object, which the worker co-owns so that it can outlive the
 * move. The worker alone uses the copy list until it sets finished; only then do the timer and the
 * destructor turn to the results. A record on disk covers the time in between, in case the process
 * ends before the copies are kept or deleted.
 */
#include "processor/LibraryFolderMove.h"
#include "processor/LibraryMoveRecord.h"

#include "core/FileReplace.h"
#include "core/StoppableWorker.h"

namespace dusker
{
struct LibraryFolderMove::State
{
    std::vector<Copy> copies;
    juce::int64 totalBytes = 0;
    std::atomic<juce::int64> copiedBytes { 0 };
    std::atomic<int> failed { -1 };
    std::atomic<bool> finished { false }; // the copier no longer touches copies
};

class LibraryFolderMove::Copier final : public juce::Thread
{
public:
    explicit Copier (std::shared_ptr<State> s) : juce::Thread ("Library folder move"), state (std::move (s)) {}

    void run() override
    {
        auto& copies = state->copies;
        for (size_t i = 0; i < copies.size() && ! threadShouldExit(); ++i)
        {
            auto& c = copies[i];
            // The callback adds each reported chunk to the shared counter and returns false to
            // stop the copy when the thread is asked to exit.
            c.made = copyFileReplacing (c.from, c.to, [this] (juce::int64 bytes) {
                state->copiedBytes += bytes;
                return ! threadShouldExit();
            });
            // A pack removed meanwhile has nothing to copy; the owner leaves it out at the switch.
            if (! c.made && ! threadShouldExit() && ! c.from.existsAsFile())
                continue;
            if (! c.made)
            {
                // A copy broken off by an exit request is no failure, so failed stays at -1 in
                // that case.
                if (! threadShouldExit())
                    state->failed = (int) i;
                break;
            }
        }
        // Set last, after made and failed, because other threads read those once they see this
        // flag. It is also set after a failure or a stop.
        state->finished = true;
    }

private:
    std::shared_ptr<State> state;
};

LibraryFolderMove::LibraryFolderMove (const juce::File& f, std::vector<Copy> copies, std::function<void (int)> d)
    : folder (f), state (std::make_shared<State>()), done (std::move (d))
{
    for (auto& c : copies)
    {
        // Size and time are taken before the thread starts; sameAsWhenCopied later compares a file
        // with them.
        c.size = c.from.getSize();
        c.modified = c.from.getLastModificationTime();
        state->totalBytes += c.size;
    }
    state->copies = std::move (copies);
    // Written before the first copy is made, so files left behind by a crash can be found at the
    // next start.
    writeLibraryMoveRecord (folder, state->copies);
    copier = std::make_unique<Copier> (state);
    copier->startThread();
    startTimer (20);
}

LibraryFolderMove::~LibraryFolderMove()
{
    stopTimer();
    if (copier != nullptr)
    {
        copier->signalThreadShouldExit();
        stopOrPark (copier, 4000);
    }
    // A copier still running (parked) keeps what it made: nothing reads a folder not switched to,
    // and the next start deletes it by the record.
    if (! keep && ! state->finished)
        return;
    // Only whole copies are deleted here, and the record goes last, once nothing is left for it to
    // point to.
    if (! keep)
        for (const auto& c : state->copies)
            if (c.made)
                c.to.deleteFile();
    removeLibraryMoveRecord();
}

float LibraryFolderMove::progress() const
{
    // With nothing to count, progress jumps from 0 to 1 at the end, which also avoids dividing by
    // zero.
    if (state->totalBytes <= 0)
        return state->finished ? 1.0f : 0.0f;
    return (float) juce::jlimit (0.0, 1.0, (double) state->copiedBytes.load() / (double) state->totalBytes);
}

std::vector<LibraryFolderMove::Copy>& LibraryFolderMove::copies()
{
    return state->copies;
}

void LibraryFolderMove::timerCallback()
{
    if (! state->finished)
        return;
    stopTimer();
    copier->waitForThreadToExit (-1); // it has ended its work; now it has ended
    copier.reset();
    // The callback may destroy this object, and with it the done member, so it runs from a local
    // copy and no member is touched after the call.
    auto report = std::move (done);
    report (state->failed.load());
}

bool sameAsWhenCopied (const LibraryFolderMove::Copy& copy, const juce::File& file)
{
    return copy.from == file && file.getSize() == copy.size && file.getLastModificationTime() == copy.modified;
}
} // namespace dusker
