/*
 * Follows a crash from the dying process to the next start. A probe program is run as a child and
 * crashes in a chosen way, leaving a note named by its process id; the test reads that note, then
 * makes CrashWatch objects on the same folder and log to act as later starts. Two further tests
 * need no crash: one feeds readCrashNote hand-written notes, the other fills the buffer that notes
 * are put together in.
 */
#include <gtest/gtest.h>
#include "FileModes.h"
#include "LogLines.h"
#include "TempDataRoot.h"
#include "diagnostics/CrashNotes.h"
#include "diagnostics/CrashWatch.h"
#include "diagnostics/DiagnosticsLog.h"

using namespace dusker;
using namespace dusker::diagnostics;

namespace
{
class CrashNoteTest : public ::testing::Test
{
protected:
    // Runs the crash probe to its end; the crashed process's id.
    int crashProbe (const juce::String& mode)
    {
        // The output is read to its end before the wait, so the child cannot block on a full pipe.
        // It begins with the process id; without one the result is 0, which the caller refuses.
        juce::ChildProcess child;
        EXPECT_TRUE (child.start (juce::StringArray { TOLVA_CRASH_PROBE, logFile.getFullPathName(), notes.getFullPathName(), mode },
                                  juce::ChildProcess::wantStdOut));
        const auto output = child.readAllProcessOutput();
        EXPECT_TRUE (child.waitForProcessToFinish (30000));
        // Killed by its signal (0 here, or a sanitizer's own code when its handler, called after
        // ours, ends it); the probe's own failures exit with 2 to 4.
        const auto code = child.getExitCode();
        EXPECT_TRUE (code < 2 || code > 4) << code;
        return output.getIntValue();
    }

    // Uses the folder and log file the probe was given, so a watch made from it finds the probe's
    // runs. The log is passed as a pointer to the fixture's member, which outlives the watches
    // made in a test.
    CrashWatch::Setup setup()
    {
        CrashWatch::Setup s;
        s.log = &log;
        s.notesFolder = notes;
        return s;
    }

    // Counts in the file itself, so lines written by the probe's process are included.
    int linesWith (const juce::String& text) const
    {
        int n = 0;
        for (const auto& line : test::logLines (logFile))
            n += line.contains (text) ? 1 : 0;
        return n;
    }

    test::TempDataRoot root;
    juce::File logFile = root.root().getChildFile ("diagnostics.log");
    juce::File notes = root.root().getChildFile ("Crash notes");
    DiagnosticsLog log { logFile };
};
} // namespace

TEST_F (CrashNoteTest, EachWayOfCrashingLeavesANoteTheNextStartOffersOnce)
{
    struct Case
    {
        const char* mode;
        const char* signal;
        const char* detail;
        bool faultInOwnCode;
    };
    // abort and an uncaught exception raise their signal inside the C library, so the one frame
    // kept lies outside the probe's own code. Only the exception leaves a detail.
    const Case cases[] = {
        { "null", "SIGSEGV", "", true },
        { "abort", "SIGABRT", "", false },
        { "overflow", "SIGSEGV", "", true }, // handled on the alternate stack
        { "throw", "SIGABRT", "Uncaught exception: the kit file is broken", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        const int pid = crashProbe (c.mode);
        // An id of 0 means the probe printed none, and there would be no file name to look for.
        ASSERT_GT (pid, 0);
        const auto file = crashNoteFile (notes, pid);
        ASSERT_TRUE (file.existsAsFile());
#if ! JUCE_WINDOWS
        // Owner only: the note may be read and written by its user, the folder opened by nobody
        // else.
        EXPECT_EQ (testsupport::fileMode (file), 0600);
        EXPECT_EQ (testsupport::fileMode (notes), 0700);
#endif
        const auto text = file.loadFileAsString();
        EXPECT_TRUE (text.startsWith ("TOLVA CRASH NOTE\npid " + juce::String (pid) + "\nsignal " + c.signal)) << text;

        const auto note = readCrashNote (text);
        EXPECT_TRUE (note.found);
        EXPECT_EQ (note.pid, pid);
        EXPECT_EQ (note.signal, c.signal);
        EXPECT_EQ (note.threadName, "Tolva's message thread");
        EXPECT_EQ (note.doing, "loading a kit");
        EXPECT_EQ (note.detail, c.detail);
        EXPECT_EQ (note.ownImage, "tolva_crash_probe");
        EXPECT_GE (note.ownBuildId.length(), 8) << "the module's build id";
        ASSERT_EQ (note.frames.size(), 1u);
        EXPECT_EQ (note.ownOnStack, c.faultInOwnCode) << text;
        if (c.faultInOwnCode)
        {
            EXPECT_EQ (note.frames[0].image, "tolva_crash_probe");
        }

        // The next start finds the run that never closed, offers it once and then notes it.
        {
            CrashWatch next (setup());
            ASSERT_TRUE (next.isActive());
            // Exactly one, in later rounds too, because the runs of earlier rounds were noted by
            // then.
            ASSERT_EQ (next.earlier().size(), 1u);
            const auto finding = next.consumeFinding();
            ASSERT_TRUE (finding.has_value());
            EXPECT_EQ (finding->pid, pid);
            EXPECT_EQ (finding->outcome, outcomeCrash);
            EXPECT_TRUE (finding->note.found);
            EXPECT_EQ (finding->note.signal, c.signal);
            EXPECT_EQ (finding->title(), "TOLVA CLOSED UNEXPECTEDLY");
            // The finding is handed out once; a second call on the same watch gets nothing.
            EXPECT_FALSE (next.consumeFinding().has_value());
            // Writes the SESSION NOTED line counted below and settles the run, so that the watch
            // named after no longer lists it.
            next.noteEarlierRuns();
        }
        EXPECT_EQ (linesWith ("SESSION NOTED  pid " + juce::String (pid) + " opened "), 1);
        CrashWatch after (setup());
        EXPECT_TRUE (after.earlier().empty());
        EXPECT_FALSE (after.consumeFinding().has_value());
    }
}

TEST_F (CrashNoteTest, TheNotesLinesReadBack)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool found;
        const char* exceptionType;
        const char* subtype;
        const char* thread;
        const char* doing;
        bool ownOnStack;
        juce::uint64 offset;
    };
    const Case cases[] = {
        { "windows exception in the module",
          "TOLVA CRASH NOTE\npid 8812\nsignal EXCEPTION (3221225477) code 0 address 0x7ff61234\nthread message\ndoing loading a kit\n"
          "image Tolva.vst3 65a1b2c3 0x7ff60000\nframe 0 +0x1234\n",
          true, "0xc0000005", "at 0x7ff61234", "Tolva's message thread", "loading a kit", true, 0x1234 },
        { "outside the module, address 0",
          "TOLVA CRASH NOTE\npid 1\nsignal SIGSEGV (11) code 1 address 0x0\nthread audio\ndoing nothing\nimage Tolva 0 0x400000\nframe 0 0x7f00dead\n",
          true, "", "", "Tolva's audio thread", "", false, 0x7f00dead },
        { "not a note", "CRASH NOTE\npid 5\nsignal SIGSEGV (11)\n", false, "", "", "", "", false, 0 },
        { "empty", "", false, "", "", "", "", false, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto n = readCrashNote (c.text);
        // The source is set even when the text turns out not to be a note.
        EXPECT_EQ (n.source, "note");
        EXPECT_EQ (n.found, c.found);
        if (! c.found)
            continue;
        EXPECT_EQ (n.exceptionType, c.exceptionType);
        EXPECT_EQ (n.subtype, c.subtype);
        EXPECT_EQ (n.threadName, c.thread);
        EXPECT_EQ (n.doing, c.doing);
        EXPECT_EQ (n.ownOnStack, c.ownOnStack);
        ASSERT_EQ (n.frames.size(), 1u);
        EXPECT_EQ (n.frames[0].offset, c.offset);
        EXPECT_EQ (n.frames[0].image, c.ownOnStack ? n.ownImage : juce::String ("???"));
    }
}

TEST_F (CrashNoteTest, NumbersAndLongTextsStayInsideTheBuffer)
{
    NoteBuffer b;
    // The smallest 64-bit number, written as a subtraction because its digits without the sign do
    // not fit the type. Its negation does not fit either, so it cannot simply be turned positive
    // before printing.
    appendDecimal (b, -9223372036854775807LL - 1);
    appendText (b, " ");
    appendHex (b, 0);
    appendText (b, " ");
    appendHex (b, 0xffffffffffffffffULL);
    EXPECT_STREQ (b.data, "-9223372036854775808 0x0 0xffffffffffffffff");
    for (int i = 0; i < 2000; ++i)
        appendText (b, "long text ");
    // Text beyond the capacity is cut off, and the last byte stays a zero, so the data can still
    // be read as a C string.
    EXPECT_EQ (b.length, NoteBuffer::capacity - 1);
    EXPECT_EQ (b.data[b.length], 0);

    noteTerminateMessage ("two\r\nlines");
    // Each line break character becomes one blank, hence two here. The note is read line by line,
    // and a break in the message would start a new line in it.
    EXPECT_STREQ (crashnote::prepared().terminateMessage, "two  lines");
    noteTerminateMessage (nullptr);
    // A null message clears the one before, so an old text cannot end up in a later note.
    EXPECT_STREQ (crashnote::prepared().terminateMessage, "");
}
