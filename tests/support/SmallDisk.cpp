/*
 * Causes real write failures, either on a mounted tmpfs or in a forked child with a file size
 * limit. Check mounted() before fill(), which otherwise writes to the ordinary temporary folder.
 */
#include "SmallDisk.h"
#include "TempFolder.h"
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dusker::test
{
SmallDisk::SmallDisk (juce::int64 bytes) : mountPoint (testsupport::makeUniqueTempFolder())
{
    const auto options = "size=" + juce::String (bytes) + ",mode=0777";
    isMounted = ::geteuid() == 0
             && ::mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0, options.toRawUTF8()) == 0;
}

SmallDisk::~SmallDisk()
{
    // Unmounting comes first so that the delete can remove the bare folder; MNT_DETACH lets it
    // succeed while files are still open.
    if (isMounted)
        ::umount2 (mountPoint.getFullPathName().toRawUTF8(), MNT_DETACH);
    mountPoint.deleteRecursively();
}

void SmallDisk::fill()
{
    const auto filler = mountPoint.getChildFile (".filler");
    juce::FileOutputStream out (filler);
    const juce::HeapBlock<char> block (4096, true);
    // Flushing each block brings a full disk to light at once instead of leaving data in the
    // stream's buffer. The loop stops at 4 GiB at most.
    for (int i = 0; i < 1 << 20 && out.write (block, 4096) && out.getStatus().wasOk(); ++i)
        out.flush();
    // The last block's remainder, one byte at a time.
    for (int i = 0; i < 4096 && out.write (block, 1); ++i)
        out.flush();
}

void SmallDisk::empty() { mountPoint.getChildFile (".filler").deleteFile(); }

bool SmallDisk::setReadOnly (bool readOnly)
{
    return isMounted
        && ::mount (nullptr, mountPoint.getFullPathName().toRawUTF8(), nullptr,
                    MS_REMOUNT | (readOnly ? MS_RDONLY : 0UL), nullptr)
               == 0;
}

std::optional<bool> writeInChild (const std::function<bool()>& write, std::optional<juce::int64> fileSizeLimit)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0)
    {
        if (fileSizeLimit)
        {
            // By default this signal would kill the child before the write could report its
            // failure.
            std::signal (SIGXFSZ, SIG_IGN);
            const rlimit limit { (rlim_t) *fileSizeLimit, (rlim_t) *fileSizeLimit };
            ::setrlimit (RLIMIT_FSIZE, &limit);
        }
        ::_exit (write() ? 0 : 1);
    }
    int status = 0;
    // A child ended by a signal gives no answer, which differs from false.
    if (::waitpid (pid, &status, 0) != pid || ! WIFEXITED (status))
        return std::nullopt;
    return WEXITSTATUS (status) == 0;
}
} // namespace dusker::test
