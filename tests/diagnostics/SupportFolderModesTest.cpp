#include <gtest/gtest.h>
#include "FileModes.h"
#include "TempDataRoot.h"
#include "core/DataFolders.h"
#include "core/DeviceIdentity.h"
#include "diagnostics/DiagnosticsLog.h"

#if ! JUCE_WINDOWS
using namespace dusker;
using testsupport::fileMode;

// The log, the device id and the folder holding them are for the user alone, whatever the
// umask: other local users must not read what the program notes about its user.
TEST (SupportFolderModes, TheFolderAndItsFilesAreTheUsersAlone)
{
    const test::TempDataRoot root;
    const auto oldMask = umask (022);
    const auto folder = supportFolder();
    EXPECT_EQ (fileMode (folder), 0700);

    const auto logFile = folder.getChildFile ("diagnostics.log");
    diagnostics::DiagnosticsLog log { logFile };
    log.write ("a first line");
    EXPECT_EQ (fileMode (logFile), 0600);

    // A log an older version left readable becomes private at the next line.
    ASSERT_EQ (chmod (logFile.getFullPathName().toRawUTF8(), 0644), 0);
    log.write ("a second line");
    EXPECT_EQ (fileMode (logFile), 0600);

    // Trimming writes a new file in place of the old one.
    juce::String filler;
    while (filler.length() < (int) diagnostics::DiagnosticsLog::trimAboveBytes)
        filler << "an older line of the log, long enough to fill it quickly\n";
    ASSERT_TRUE (logFile.replaceWithText (filler, false, false, "\n"));
    log.write ("the line that trims");
    EXPECT_TRUE (logFile.loadFileAsString().startsWith ("[log truncated "));
    EXPECT_EQ (fileMode (logFile), 0600);

    EXPECT_TRUE (readOrCreateDeviceId().isNotEmpty());
    EXPECT_EQ (fileMode (folder.getChildFile ("tolva.devid")), 0600);
    umask (oldMask);
}
#endif
