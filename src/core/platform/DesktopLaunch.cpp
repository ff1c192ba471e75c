#include "core/platform/DesktopLaunch.h"

namespace dusker::platform
{
juce::String& desktopOpener()
{
    static juce::String opener { "xdg-open" };
    return opener;
}

namespace
{
#if JUCE_LINUX || JUCE_BSD
// The opener's file: itself when given with a path, else the first of that name on PATH. A
// child process reports a missing program only by its exit, so it is looked for first.
juce::File findOpener()
{
    const auto& name = desktopOpener();
    if (juce::File::isAbsolutePath (name))
        return juce::File (name);
    for (const auto& dir : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        if (juce::File::isAbsolutePath (dir))
            if (auto candidate = juce::File (dir).getChildFile (name); candidate.existsAsFile())
                return candidate;
    return {};
}
#endif

bool launch (const juce::String& target)
{
#if JUCE_LINUX || JUCE_BSD
    const auto opener = findOpener();
    if (! opener.existsAsFile())
        return false;
    // The opener is left running: it may live as long as the file manager or browser it starts.
    auto* process = new juce::ChildProcess();
    if (! process->start (juce::StringArray { opener.getFullPathName(), target }, 0))
    {
        delete process;
        return false;
    }
    // Reaped when it ends, so no zombie stays behind.
    juce::Thread::launch ([process] {
        process->waitForProcessToFinish (-1);
        delete process;
    });
    return true;
#else
    juce::ignoreUnused (target);
    return false;
#endif
}
} // namespace

bool revealInFileManager (const juce::File& file)
{
    if (! file.exists())
        return false;
#if JUCE_LINUX || JUCE_BSD
    return launch ((file.isDirectory() ? file : file.getParentDirectory()).getFullPathName());
#else
    file.revealToUser();
    return true;
#endif
}

juce::String revealItemText()
{
#if JUCE_WINDOWS
    return "Show in Explorer";
#elif JUCE_MAC
    return "Show in Finder";
#else
    return "Show in File Manager";
#endif
}

bool openInBrowser (const juce::URL& url)
{
    const auto scheme = url.getScheme().toLowerCase();
    if (scheme != "http" && scheme != "https")
        return false;
#if JUCE_LINUX || JUCE_BSD
    return launch (url.toString (true));
#else
    return url.launchInDefaultBrowser();
#endif
}
} // namespace dusker::platform
