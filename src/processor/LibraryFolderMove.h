#pragma once
// The copying half of moving the library folder: the synced packs' files are copied into the
// new folder on a thread of its own, while the library goes on reading the old ones; once every
// copy is whole, the owner switches the library over on the message thread.
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace dusker
{
class LibraryFolderMove final : private juce::Timer
{
public:
    struct Copy
    {
        juce::String packId, packName;
        juce::File from, to;
        // The source as it was when the move began: a pack installed again since is copied again.
        juce::int64 size = 0;
        juce::Time modified {};
        bool made = false; // the copy is whole at to
    };

    // Starts copying. done runs on the message thread once every file is copied (-1), or with
    // the index of the copy that failed; it may destroy the move.
    LibraryFolderMove (const juce::File& folder, std::vector<Copy> copies, std::function<void (int failed)> done);
    // Stops the copying; unless kept, the copies made are removed again, so the old folder stays
    // the one that holds the packs.
    ~LibraryFolderMove() override;

    const juce::File folder;
    // The share of the bytes copied, 0..1.
    float progress() const;
    // Message thread, once done ran: the copies, for the owner to bring up to date and switch to.
    std::vector<Copy>& copies();
    void keepCopies() { keep = true; }

private:
    struct State;
    class Copier;
    void timerCallback() override;

    std::shared_ptr<State> state; // shared with the copier, which may outlive the move when parked
    std::unique_ptr<juce::Thread> copier;
    std::function<void (int)> done;
    bool keep = false;
    JUCE_DECLARE_NON_COPYABLE (LibraryFolderMove)
};

// Whether the file is as the copy found it when the move began.
bool sameAsWhenCopied (const LibraryFolderMove::Copy& copy, const juce::File& file);
} // namespace dusker
