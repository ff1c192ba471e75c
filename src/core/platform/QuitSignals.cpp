/*
 * Carries a quit signal from its handler to the message thread: the handler writes to a pipe, the
 * event loop sees the read end ready, and onWake empties it and runs the stored call.
 */
#include "core/platform/QuitSignals.h"
#include <juce_events/juce_events.h>

#if JUCE_LINUX
 #include <cerrno>
 #include <csignal>
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace dusker::platform
{
#if JUCE_LINUX
namespace
{
constexpr int quitSignals[] = { SIGTERM, SIGINT, SIGHUP };

// A handler may do next to nothing: it writes one byte into a pipe that the message loop
// watches, and the loop does the rest.
int wakePipe[2] = { -1, -1 };

std::function<void()>& quitCall()
{
    static std::function<void()> call;
    return call;
}

void onQuitSignal (int signal)
{
    // The write may change errno while the interrupted code still needs its own value.
    const int savedErrno = errno;
    const auto byte = (unsigned char) signal;
    [[maybe_unused]] const auto written = ::write (wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void onWake (int fd)
{
    // The pipe does not block, so reading ends once it is empty; several waiting signals lead to
    // one call.
    unsigned char bytes[16];
    while (::read (fd, bytes, sizeof (bytes)) > 0)
    {
    }
    if (const auto& call = quitCall())
        call();
}
} // namespace

bool catchQuitSignals (std::function<void()> onQuit)
{
    quitCall() = std::move (onQuit);
    // The pipe is made once, before any handler can write to it; later calls keep it.
    if (wakePipe[0] < 0)
    {
        if (::pipe2 (wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        juce::LinuxEventLoop::registerFdCallback (wakePipe[0], onWake);
    }
    for (const int signal : quitSignals)
    {
        struct sigaction action {};
        action.sa_handler = onQuitSignal;
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigemptyset (&action.sa_mask);
        if (::sigaction (signal, &action, nullptr) != 0)
            return false;
    }
    return true;
}
#else
bool catchQuitSignals (std::function<void()>)
{
    return false;
}
#endif
} // namespace dusker::platform
