/*
 * Runs outside programs and hands back their output and exit code. runTool() does the work: it
 * resolves the program with findTool() unless given an absolute path, starts it, reads its output
 * to the end and then collects its exit status. runPython() and writeSoxTone() just build argument
 * lists for it. A program that is not found or does not start comes back with started false and
 * the default exit code 1, so a check for exit code 0 covers those cases too.
 */
#include "OutsideReader.h"
#include <gtest/gtest.h>

#if JUCE_LINUX
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace dusker::testsupport
{
juce::File findTool (const juce::String& name)
{
    // Folders are tried in PATH order and the first one holding a file of that name wins.
    for (const auto& dir : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
    {
        const auto candidate = juce::File (dir).getChildFile (name);
        if (candidate.existsAsFile())
            return candidate;
    }
    return {};
}

ToolRun runTool (const juce::String& program, const juce::StringArray& arguments, ToolOutput kept)
{
    ToolRun run;
    const auto path = juce::File::isAbsolutePath (program) ? juce::File (program) : findTool (program);
    if (! path.existsAsFile())
    {
        // The message goes where the tool's output would be, so a test that prints the output on
        // failure shows the reason.
        run.output = program + " is not installed (scripts/setup installs it)";
        return run;
    }
#if JUCE_LINUX
    // Not juce::ChildProcess: its end closes the read descriptor twice, and the second close can
    // take a file another thread of the program under test has just opened under that number.
    int pipeEnds[2];
    // O_CLOEXEC keeps the pipe out of other children started at the same time. One of them holding
    // the write end would keep the read loop below from reaching the end. The copies that dup2
    // makes in our child do not carry the flag, so its output stays connected.
    if (::pipe2 (pipeEnds, O_CLOEXEC) != 0)
        return run;
    // argv will point into these strings, so the list is filled completely first; growing it later
    // could move the strings and leave the pointers dangling.
    std::vector<std::string> texts { path.getFullPathName().toStdString() };
    for (const auto& a : arguments)
        texts.push_back (a.toStdString());
    std::vector<char*> argv;
    for (auto& t : texts)
        argv.push_back (t.data());
    // posix_spawn finds the end of the arguments by this null.
    argv.push_back (nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], STDOUT_FILENO);
    if (kept == ToolOutput::printedOnly)
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], STDERR_FILENO);
    pid_t pid = 0;
    run.started = ::posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    // Our own write end is closed next. While it stays open, read() would wait for more output
    // even after the child has ended.
    posix_spawn_file_actions_destroy (&actions);
    ::close (pipeEnds[1]);
    if (! run.started)
    {
        ::close (pipeEnds[0]);
        return run;
    }
    // The output is drained before waiting for the child: a tool that prints more than the pipe
    // holds blocks until someone reads, and waiting first would hang both sides.
    juce::MemoryOutputStream out;
    char buffer[4096];
    for (;;)
    {
        const auto n = ::read (pipeEnds[0], buffer, sizeof (buffer));
        // A signal that interrupts the read is not the end of the output, so the read is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.write (buffer, (size_t) n);
    }
    ::close (pipeEnds[0]);
    run.output = out.toString();
    // An exit with 3 gives exit code 3; a death by signal 9 gives 128 + 9 = 137. If the wait
    // itself fails, the default of 1 stays.
    int status = 0;
    pid_t waited = 0;
    while ((waited = ::waitpid (pid, &status, 0)) < 0 && errno == EINTR)
    {
    }
    // A tool killed by a signal, or one whose end was not seen, has failed, whatever it printed.
    if (waited == pid)
        run.exitCode = WIFEXITED (status) ? (unsigned) WEXITSTATUS (status) : 128u + (unsigned) WTERMSIG (status);
#else
    juce::StringArray command { path.getFullPathName() };
    command.addArray (arguments);
    juce::ChildProcess child;
    run.started = child.start (command, kept == ToolOutput::printedOnly ? juce::ChildProcess::wantStdOut
                                                                        : juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    if (! run.started)
        return run;
    // Reads until the child's output ends, so the 60 s limit on the next line starts counting
    // after that.
    run.output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    run.exitCode = child.getExitCode();
#endif
    return run;
}

ToolRun runPython (const juce::String& script, const juce::StringArray& arguments)
{
    // With -c the script sees its own arguments from sys.argv[1] on.
    juce::StringArray args { "-c", script };
    args.addArray (arguments);
    return runTool ("/usr/bin/python3", args);
}

void writeSoxTone (const juce::File& file, const juce::StringArray& format, const juce::String& hz)
{
    file.getParentDirectory().createDirectory();
    // -n means there is no input file. sox applies format options to the file name that follows
    // them, so they have to stand before the output path.
    juce::StringArray args { "-n" };
    args.addArray (format);
    args.addArray ({ file.getFullPathName(), "synth", "0.2", "sine", hz });
    const auto run = runTool ("sox", args);
    // ASSERT_EQ returns from this helper alone; the calling test is marked failed but runs on
    // unless it checks for that.
    ASSERT_EQ (run.exitCode, 0u) << run.output;
}
} // namespace dusker::testsupport
