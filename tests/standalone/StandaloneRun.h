#pragma once
// The built standalone program on a fresh home under a virtual display of its own (and under
// openbox when asked), with the X client messages, signals and xdotool input a desktop sends it,
// and what it leaves behind: its log lines and the session in its settings file.
#include "ChildTests.h"
#include "TempDataRoot.h"
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace dusker::test::standalone
{
using test::onPath;

// A process of our own, so that it can be signalled; killed if it still runs at the end.
class Process
{
public:
    Process() = default;
    Process (const Process&) = delete;
    Process& operator= (const Process&) = delete;
    ~Process()
    {
        if (pid > 0)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
        }
    }

    bool start (const std::vector<std::string>& args, const juce::File& output)
    {
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        const auto path = output.getFullPathName().toStdString();
        posix_spawn_file_actions_addopen (&actions, 1, path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2 (&actions, 1, 2);
        const int failed = ::posix_spawnp (&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy (&actions);
        if (failed != 0)
            pid = -1;
        return pid > 0;
    }

    // The wait status once it has ended within the time, else nothing.
    std::optional<int> waitForEnd (int ms)
    {
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        while (pid > 0)
        {
            int status = 0;
            if (::waitpid (pid, &status, WNOHANG) == pid)
            {
                pid = -1;
                return status;
            }
            if (juce::Time::getMillisecondCounter() > until)
                break;
            juce::Thread::sleep (20);
        }
        return std::nullopt;
    }

    pid_t pid = -1;
};

// Xvfb picks a free display number itself and writes it to the descriptor it is given. The
// test's own connection stays open, so the server keeps the atoms a window manager would have
// made: without them JUCE's windows announce no WM_DELETE_WINDOW.
class VirtualDisplay
{
public:
    ~VirtualDisplay()
    {
        if (connection != nullptr)
            XCloseDisplay (connection);
    }

    bool start (const juce::File& output)
    {
        int fds[2];
        if (::pipe (fds) != 0)
            return false;
        ::fcntl (fds[0], F_SETFD, FD_CLOEXEC);
        const bool started = server.start ({ "Xvfb", "-displayfd", std::to_string (fds[1]), "-screen", "0", "1920x1200x24",
                                             "-nolisten", "tcp" },
                                           output);
        ::close (fds[1]);
        std::string text;
        pollfd p { fds[0], POLLIN, 0 };
        while (started && text.find ('\n') == std::string::npos && ::poll (&p, 1, 20000) > 0)
        {
            char c[16];
            const auto n = ::read (fds[0], c, sizeof (c));
            if (n <= 0)
                break;
            text.append (c, (size_t) n);
        }
        ::close (fds[0]);
        name = ":" + juce::String (text).trim();
        if (! started || text.find ('\n') == std::string::npos)
            return false;
        connection = XOpenDisplay (name.toRawUTF8());
        if (connection == nullptr)
            return false;
        for (const auto* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE" })
            XInternAtom (connection, atom, False);
        XSync (connection, False);
        return true;
    }

    // What the window manager sends when the user closes a window by its frame or by Alt+F4.
    void sendDeleteWindow (unsigned long window)
    {
        send (window, window, "WM_PROTOCOLS", (long) XInternAtom (connection, "WM_DELETE_WINDOW", False), CurrentTime,
              NoEventMask);
    }

    // What a pager or wmctrl -c sends: the window manager is asked to close the window (2: a
    // pager, as wmctrl says it is).
    void askWindowManagerToClose (unsigned long window)
    {
        send (DefaultRootWindow (connection), window, "_NET_CLOSE_WINDOW", CurrentTime, 2,
              SubstructureRedirectMask | SubstructureNotifyMask);
    }

    // The frame a window manager drew around the window (left, right, top, bottom); empty
    // when it drew none.
    std::vector<long> frameExtents (unsigned long window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        std::vector<long> extents;
        if (XGetWindowProperty (connection, window, XInternAtom (connection, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                                AnyPropertyType, &type, &format, &count, &remaining, &data)
                == Success
            && data != nullptr && format == 32)
            extents.assign ((const long*) data, (const long*) data + count);
        if (data != nullptr)
            XFree (data);
        return extents;
    }

    // How bright a pixel of the window is, 0 to 1.
    float brightness (unsigned long window, int x, int y)
    {
        auto* image = XGetImage (connection, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return -1.0f;
        const auto p = XGetPixel (image, 0, 0);
        XDestroyImage (image);
        return juce::Colour ((juce::uint8) ((p >> 16) & 0xff), (juce::uint8) ((p >> 8) & 0xff), (juce::uint8) (p & 0xff))
            .getPerceivedBrightness();
    }

    // From now on every size the window takes is seen by largestSize.
    void watchSizes (unsigned long window)
    {
        XSelectInput (connection, window, StructureNotifyMask);
        XSync (connection, False);
    }

    // The widest and the tallest the watched window has been.
    juce::Point<int> largestSize()
    {
        while (XPending (connection) > 0)
        {
            XEvent e {};
            XNextEvent (connection, &e);
            if (e.type == ConfigureNotify)
                largest = { std::max (largest.x, e.xconfigure.width), std::max (largest.y, e.xconfigure.height) };
        }
        return largest;
    }

    juce::Point<int> screenSize() const
    {
        return { DisplayWidth (connection, DefaultScreen (connection)), DisplayHeight (connection, DefaultScreen (connection)) };
    }

    // A window manager redirects the root window's children.
    bool managed()
    {
        XWindowAttributes a {};
        return XGetWindowAttributes (connection, DefaultRootWindow (connection), &a) != 0
            && (a.all_event_masks & SubstructureRedirectMask) != 0;
    }

    juce::String name;

private:
    void send (Window to, Window about, const char* type, long first, long second, long mask)
    {
        XEvent e {};
        e.xclient.type = ClientMessage;
        e.xclient.window = about;
        e.xclient.message_type = XInternAtom (connection, type, False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = first;
        e.xclient.data.l[1] = second;
        XSendEvent (connection, to, False, mask, &e);
        XSync (connection, False);
    }

    Process server;
    Display* connection = nullptr;
    juce::Point<int> largest;
};

// A helper program's output; it is given a minute at most.
inline juce::String run (const juce::StringArray& args)
{
    juce::ChildProcess child;
    auto limited = args;
    limited.insert (0, "60");
    limited.insert (0, "timeout");
    if (! child.start (limited))
        return {};
    auto out = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    return out.trim();
}

inline bool waitFor (const std::function<bool()>& condition, int ms)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > until)
            return false;
        juce::Thread::sleep (50);
    }
    return true;
}

inline juce::StringArray linesOf (const juce::File& log, pid_t pid)
{
    juce::StringArray lines;
    const auto tag = "[pid " + juce::String (pid) + "]";
    for (const auto& line : juce::StringArray::fromLines (log.loadFileAsString()))
        if (line.contains (tag))
            lines.add (line.fromFirstOccurrenceOf (tag, false, false).trim());
    return lines;
}

// The session the program keeps in its settings file: the state block's XML text.
inline juce::String savedSession (const juce::XmlElement& settings)
{
    for (const auto* value : settings.getChildWithTagNameIterator ("VALUE"))
    {
        if (value->getStringAttribute ("name") != "filterState")
            continue;
        juce::MemoryBlock block;
        if (! block.fromBase64Encoding (value->getStringAttribute ("val")) || block.getSize() <= 8)
            return {};
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    }
    return {};
}

// The takes kept on the session's take row.
inline int keptTakes (const juce::XmlElement& state)
{
    const auto* session = state.getChildByName ("DUSKER_SESSION");
    const auto* shelf = session != nullptr ? session->getChildByName ("SHELF") : nullptr;
    int n = 0;
    if (shelf != nullptr)
        for ([[maybe_unused]] const auto* take : shelf->getChildWithTagNameIterator ("REC"))
            ++n;
    return n;
}

inline bool hasValue (const juce::XmlElement& settings, const char* name)
{
    for (const auto* value : settings.getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == name)
            return true;
    return false;
}

enum class Way
{
    deleteWindow,
    closeButton,
    windowManagerClose,
    killConnection,
    terminate,
    interrupt,
    hangUp
};

// One run of the program on a fresh home and a display of its own, with a window manager or
// without one.
class StandaloneRun
{
public:
    // prepare may lay files into the fresh home before the program starts.
    explicit StandaloneRun (bool withWindowManager, const std::function<void (const juce::File& home)>& prepare = {})
    {
        if (prepare)
            prepare (root.home());
        if (! display.start (output))
            return;
        displayVariable.emplace ("DISPLAY", display.name);
        // Under the sanitizers the program's leaks at exit are not what is tested here.
        if (const auto asan = juce::SystemStats::getEnvironmentVariable ("ASAN_OPTIONS", {}); asan.isNotEmpty())
            sanitizerOptions.emplace ("ASAN_OPTIONS", asan + ":detect_leaks=0");
        if (withWindowManager
            && (! manager.start ({ "openbox" }, output) || ! waitFor ([this] { return display.managed(); }, 20000)))
            return;
        ready = open();
    }

    // Starts the program (again, once it has ended) on the same home and display.
    bool open()
    {
        if (! app.start ({ juce::File (TOLVA_STANDALONE_PROGRAM).getFullPathName().toStdString() }, output))
            return false;
        pid = app.pid;
        // On a loaded machine the window of the run before can still be mapped for a moment
        // after its program ended: wait until this run's window is the only one.
        juce::String found;
        if (! waitFor ([&] {
                found = run ({ "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tolva$" }).trim();
                return found.isNotEmpty() && found.containsOnly ("0123456789");
            }, 20000))
            return false;
        window = (unsigned long) found.getLargeIntValue();
        display.watchSizes (window);
        return waitFor ([this] { return linesOf (log(), pid).contains ("editor opened (Standalone)"); }, 30000);
    }

    bool ended() { return app.waitForEnd (60000).has_value(); }

    juce::File log() const { return root.supportFolder().getChildFile ("diagnostics.log"); }
    juce::StringArray lines() const { return linesOf (log(), pid); }
    std::optional<int> waitForEnd (int ms) { return app.waitForEnd (ms); }
    juce::String printed() const { return output.loadFileAsString(); }
    juce::String id() const { return juce::String ((juce::int64) window); }
    juce::Point<int> size() const
    {
        const auto shell = run ({ "xdotool", "getwindowgeometry", "--shell", id() });
        return { shell.fromFirstOccurrenceOf ("WIDTH=", false, false).getIntValue(),
                 shell.fromFirstOccurrenceOf ("HEIGHT=", false, false).getIntValue() };
    }

    // Where the window's client area is on the screen.
    juce::Point<int> place() const
    {
        const auto shell = run ({ "xdotool", "getwindowgeometry", "--shell", id() });
        return { shell.fromFirstOccurrenceOf ("X=", false, false).getIntValue(),
                 shell.fromFirstOccurrenceOf ("Y=", false, false).getIntValue() };
    }

    // A click on the empty page gives the editor the keys; G rolls a loop (when the factory
    // content is built) and K keeps it as a take.
    void changeSession()
    {
        run ({ "xdotool", "mousemove", "--window", id(), "900", "700", "click", "1" });
        run ({ "xdotool", "key", "--window", id(), "--delay", "300", "g", "k" });
        // The roll writes its line; K comes right after it. A signal does not wait behind the
        // keys in the program's queue as the window's own messages do.
        waitFor ([this] { return linesOf (log(), pid).joinIntoString ("\n").contains ("roll ("); }, 10000);
        // K is 300 ms behind G; a sanitizer build on a busy machine needs longer to take it.
        juce::Thread::sleep (2000);
    }

    void end (Way way)
    {
        switch (way)
        {
            case Way::deleteWindow: display.sendDeleteWindow (window); break;
            case Way::closeButton:
                // JUCE's own title bar, drawn without a window manager: its close button at the right.
                run ({ "xdotool", "mousemove", "--window", id(), juce::String (size().x - 14), "12", "click", "1" });
                break;
            case Way::windowManagerClose: display.askWindowManagerToClose (window); break;
            case Way::killConnection: run ({ "xdotool", "windowkill", id() }); break;
            case Way::terminate: ::kill (pid, SIGTERM); break;
            case Way::interrupt: ::kill (pid, SIGINT); break;
            case Way::hangUp: ::kill (pid, SIGHUP); break;
        }
    }

    // What every way out must leave behind.
    void expectSessionKept()
    {
        const auto status = app.waitForEnd (60000);
        ASSERT_TRUE (status.has_value()) << "the program did not end\n"
                                         << linesOf (log(), pid).joinIntoString ("\n") << "\n" << printed();
        EXPECT_TRUE (WIFEXITED (*status)) << "ended by signal " << WTERMSIG (*status);

        const auto settings = juce::XmlDocument::parse (settingsFile());
        ASSERT_NE (settings, nullptr) << "no settings file " << settingsFile().getFullPathName();
        EXPECT_TRUE (hasValue (*settings, "audioSetup"));
        const auto session = savedState();
        ASSERT_NE (session, nullptr) << "no session in the settings";
        EXPECT_GE (keptTakes (*session), 1) << "the take K kept is not in the saved session";

        const auto lines = linesOf (log(), pid);
        EXPECT_TRUE (lines.contains ("SESSION TEARDOWN")) << lines.joinIntoString ("\n");
        EXPECT_TRUE (lines.contains ("SESSION CLOSE")) << lines.joinIntoString ("\n");

        // The window only ever takes sizes the interface's scales can fill on this screen.
        const auto largest = display.largestSize(), screen = display.screenSize();
        EXPECT_LE (largest.x, screen.x) << "the window grew to " << largest.x << " x " << largest.y;
        EXPECT_LE (largest.y, screen.y) << "the window grew to " << largest.x << " x " << largest.y;
    }

    juce::File settingsFile() const { return root.home().getChildFile (".config/Tolva.settings"); }
    // The state the program last saved in its settings file; null when there is none.
    std::unique_ptr<juce::XmlElement> savedState() const
    {
        const auto settings = juce::XmlDocument::parse (settingsFile());
        return settings != nullptr ? juce::XmlDocument::parse (savedSession (*settings)) : nullptr;
    }

    VirtualDisplay display;
    bool ready = false;
    unsigned long window = 0;

private:
    const TempDataRoot root;
    const juce::File output = root.root().getChildFile ("output.txt");
    std::optional<ScopedEnvironment> displayVariable, sanitizerOptions;
    Process manager, app;
    pid_t pid = -1;
};

inline bool canRun()
{
    return juce::File (TOLVA_STANDALONE_PROGRAM).existsAsFile() && onPath ("Xvfb") && onPath ("xdotool");
}
} // namespace dusker::test::standalone
