#pragma once
// The faults a disk gives a writer, made real: a small tmpfs of its own (mounted only where the
// test runs as root) that can be filled to the last byte or made read-only, and a child process
// whose file size limit cuts its writes short at a chosen length (SIGXFSZ ignored, so the
// write returns short and the next one fails, as on a full disk).
#include <juce_core/juce_core.h>
#include <functional>
#include <optional>

namespace dusker::test
{
class SmallDisk
{
public:
    // Mounts a tmpfs of the size on a fresh folder; mounted() tells whether it worked.
    explicit SmallDisk (juce::int64 bytes);
    ~SmallDisk();

    SmallDisk (const SmallDisk&) = delete;
    SmallDisk& operator= (const SmallDisk&) = delete;

    bool mounted() const noexcept { return isMounted; }
    juce::File folder() const { return mountPoint; }

    // Takes every free byte (a filler file); empty() gives them back.
    void fill();
    void empty();
    bool setReadOnly (bool readOnly);

private:
    juce::File mountPoint;
    bool isMounted = false;
};

// Runs the write in a forked child; its file size limit, when set, cuts any file it writes at
// that many bytes. The write's own answer, or nothing when the child did not end normally.
std::optional<bool> writeInChild (const std::function<bool()>& write, std::optional<juce::int64> fileSizeLimit);
} // namespace dusker::test
