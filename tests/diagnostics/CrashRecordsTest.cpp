/*
 * Feeds hand-written Windows and Apple crash reports to the two readers and checks the record each
 * one fills, then the signature and summary built from that record. The last test lets a scan
 * choose among several such reports in a folder. The helpers below supply the image names that
 * count as our own and the report texts. The reader tests work on strings alone; the scan test
 * writes files under a temporary root and sets their ages itself.
 */
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "diagnostics/CrashRecords.h"

using namespace dusker;
using namespace dusker::diagnostics;

namespace
{
OwnImages own()
{
    OwnImages o;
    // Both bare and suffixed names are listed because reports use both: the Apple images below
    // carry the binary's bare name, the Windows ones a file name.
    o.names = { "Tolva", "Tolva.vst3", "Tolva.exe" };
    o.bundleId = "com.quorrelaudio.tolva";
    return o;
}

// Builds the two JSON objects of such a report, the header on the first line and the body after
// it. The extra body text is spliced in before the closing brace, so it must be empty or begin
// with a comma.
juce::String ipsOf (const juce::String& bugType, int pid, const juce::String& body = {})
{
    return "{\"bug_type\":\"" + bugType + "\",\"app_name\":\"Host\",\"os_version\":\"macOS 14.1\"}\n{\"pid\":" + juce::String (pid)
         + ",\"procName\":\"Host\",\"captureTime\":\"2025-03-04 21:07:09.1200 +0100\",\"exception\":{\"type\":\"EXC_BAD_ACCESS\",\"signal\":\"SIGSEGV\"}" + body + "}";
}

// Sig[3].Value stands before its Name as well as after it, so the two have to be paired by index
// and not by their order.
const char* const werOwn = "Version=1\nEventType=BEX64extra\nEventTime=133856152290450000\nApplication Name=HOST.EXE\n"
                           "Sig[3].Value=Tolva.vst3\nSig[3].Name=Fault Module Name\nSig[3].Value=Tolva.vst3\nException Code=C0000005\n"
                           "Exception Offset=00000000`0001a2b0\nFault Module Timestamp=65A1B2C3\nFault Module Version=0.0.11.14\n"
                           "OS Version=10.0.22631\n";
} // namespace

TEST (CrashRecords, WindowsReportsReadIntoTheRecord)
{
    const auto n = readWerReport (werOwn, own());
    EXPECT_TRUE (n.found);
    EXPECT_EQ (n.source, "wer");
    EXPECT_EQ (n.appName, "HOST");
    // Hex values are normalised: C0000005 comes back in lower case with 0x in front, and the build
    // id below in lower case too.
    EXPECT_EQ (n.exceptionType, "0xc0000005");
    EXPECT_EQ (n.signal, "ACCESS_VIOLATION");
    EXPECT_TRUE (n.ownOnStack);
    EXPECT_TRUE (n.ownLoaded);
    EXPECT_EQ (n.ownImage, "Tolva.vst3");
    EXPECT_EQ (n.ownBuildId, "65a1b2c3");
    EXPECT_EQ (n.ownInfo, "version 0.0.11.14");
    EXPECT_EQ (n.osVersion, "Windows 10.0.22631");
    ASSERT_EQ (n.frames.size(), 1u);
    // The backtick only separates the two halves of the 64-bit offset: 00000000`0001a2b0 reads as
    // 0x1a2b0.
    EXPECT_EQ (n.frames[0].offset, 0x1a2b0u);
    EXPECT_EQ (crashSignature (n), "ACCESS_VIOLATION Tolva.vst3+0x1a2b0");
    EXPECT_GT (n.time, 0);

    // Here our image appears only among the loaded modules while another module faulted, so it
    // counts as loaded but not as on the stack.
    const auto loadedOnly = readWerReport ("EventType=APPCRASH\nAppName=Live\nException Code=0xdeadbeef\nFault Module Name=ntdll.dll\n"
                                           "LoadedModule[12]=C:\\Plugins\\Tolva.vst3\n", own());
    EXPECT_TRUE (loadedOnly.ownLoaded);
    EXPECT_FALSE (loadedOnly.ownOnStack);
    EXPECT_EQ (loadedOnly.ownImage, "Tolva");
    // A code without a known name leaves the signal empty, and the signature falls back to the hex
    // code.
    EXPECT_EQ (loadedOnly.signal, "");
    EXPECT_TRUE (crashSignature (loadedOnly).startsWith ("0xdeadbeef")) << crashSignature (loadedOnly);
    const auto summary = summariseCrash (loadedOnly);
    EXPECT_TRUE (summary.contains ("\nIt crashed. Tolva's code is not on it.\n")) << summary;

    // The exception code alone does not make a crash: the event type has to be one that is
    // accepted.
    EXPECT_FALSE (readWerReport ("EventType=Hang\nException Code=c0000005\n", own()).found);
    // The lookup ignores case and the 0x prefix; an unlisted code gives an empty string.
    EXPECT_EQ (exceptionCodeName ("0XC00000FD"), "STACK_OVERFLOW");
    EXPECT_EQ (exceptionCodeName ("c0000006"), "");
}

TEST (CrashRecords, AppleReportsReadIntoTheRecord)
{
    EXPECT_FALSE (readIpsReport (ipsOf ("288", 7), own()).found);
    // Our own image has no name entry, so its name has to come from the end of its path. The last
    // frame refers to image 9 of a list of three.
    const auto images = ",\"usedImages\":[{\"name\":\"Host\",\"path\":\"/Applications/Host.app/Contents/MacOS/Host\"},"
                        "{\"path\":\"/Library/Audio/Plug-Ins/VST3/Tolva.vst3/Contents/MacOS/Tolva\",\"arch\":\"arm64\",\"uuid\":\"AB-CD\"},"
                        "{\"name\":\"libsystem\",\"path\":\"/usr/lib/system/libsystem.dylib\"}],"
                        "\"faultingThread\":0,\"threads\":[{\"name\":\"audio\",\"frames\":["
                        "{\"imageIndex\":2,\"imageOffset\":16,\"symbol\":\"memcpy\"},"
                        "{\"imageIndex\":1,\"imageOffset\":4096,\"symbol\":\"dusker::Engine::render\",\"symbolLocation\":12},"
                        "{\"imageIndex\":9,\"imageOffset\":1}]}]";
    const auto n = readIpsReport (ipsOf ("309", 7, images), own());
    ASSERT_TRUE (n.found);
    EXPECT_EQ (n.pid, 7);
    EXPECT_EQ (n.timeText, "2025-03-04 21:07:09 +0100");
    // juce::Time counts months from 0, so 2 is March, and the final false means UTC: 21:07:09.12
    // at +0100 is 20:07:09.120.
    EXPECT_EQ (n.time, juce::Time (2025, 2, 4, 20, 7, 9, 120, false).toMilliseconds());
    EXPECT_TRUE (n.ownLoaded && n.ownOnStack);
    EXPECT_EQ (n.ownImage, "Tolva");
    EXPECT_EQ (n.ownBundle, "Tolva.vst3");
    EXPECT_EQ (n.ownBuildId, "ab-cd");
    ASSERT_EQ (n.frames.size(), 3u);
    EXPECT_TRUE (n.frames[0].system);
    // An image index outside the list keeps its frame under a placeholder, so the numbering of the
    // frames stays intact.
    EXPECT_EQ (n.frames[2].image, "???");
    // The signature names our frame 1, although the system's memcpy is on top of the stack.
    EXPECT_EQ (crashSignature (n), "SIGSEGV Tolva dusker::Engine::render");
    EXPECT_TRUE (summariseCrash (n).contains ("  1  Tolva  +0x1000  dusker::Engine::render + 12\n")) << summariseCrash (n);

    struct Case
    {
        const char* text;
        juce::int64 expected;
    };
    // The wall time read as UTC. An offset of -0530 lies behind UTC, so the instant is 5 × 60 + 30
    // = 330 minutes later. The incomplete offset +010 is ignored, while a missing time or wrong
    // separators give 0.
    const auto utc = juce::Time (2025, 2, 4, 21, 7, 9, 0, false).toMilliseconds();
    for (const auto& c : { Case { "2025-03-04 21:07:09 -0530", utc + 330 * 60000 }, Case { "2025-03-04 21:07:09.12", utc + 120 },
                           Case { "2025-03-04 21:07:09 +010", utc }, Case { "2025-03-04", 0 }, Case { "2025/03/04 21:07:09", 0 } })
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (parseIpsTime (c.text), c.expected);
    }
}

TEST (CrashRecords, TheScanTakesTheNewestMatchingRecord)
{
    test::TempDataRoot root;
    const auto folder = root.root().getChildFile ("ReportArchive");
    // The session opened ten seconds ago, so the hour-old stale.ips predates it although its
    // process id matches.
    const auto opened = juce::Time::currentTimeMillis() - 10000;
    const auto write = [&] (const juce::String& name, const juce::String& text, juce::int64 age)
    {
        const auto f = folder.getChildFile (name);
        ASSERT_TRUE (test::writeTextFile (f, text));
        ASSERT_TRUE (f.setLastModificationTime (juce::Time (juce::Time::currentTimeMillis() - age)));
    };
    write ("other.ips", ipsOf ("309", 8), 1000);
    // Removing the capture time leaves this record a time of 0, which is how the result below is
    // told apart from stale.ips.
    write ("wanted.ips", ipsOf ("309", 7).replace ("2025-03-04 21:07:09.1200 +0100", ""), 5000);
    // The newest file of all, but it names none of our images and must not win.
    write ("AppCrash_host_1/Report.wer", "EventType=APPCRASH\nException Code=c0000005\nFault Module Name=other.dll\n", 100);
    write ("stale.ips", ipsOf ("309", 7), 3600000);

    const auto n = scanOsCrashLogs (7, opened, own(), { folder, root.root().getChildFile ("missing") });
    EXPECT_TRUE (n.found);
    EXPECT_EQ (n.pid, 7);
    EXPECT_EQ (n.time, 0); // no time text: accepted on its process id
    EXPECT_FALSE (scanOsCrashLogs (9, opened, own(), { folder }).found);
    EXPECT_TRUE (werFolders().isEmpty() || juce::SystemStats::getEnvironmentVariable ("LOCALAPPDATA", {}).isNotEmpty());
}
