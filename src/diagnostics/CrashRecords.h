#pragma once
// One crash of one process as a record tells it (the program's own crash note, or the operating
// system's crash report), and the two texts a crash report carries from it: the readable summary
// and the short signature.
#include <juce_core/juce_core.h>
#include <cstdint>
#include <vector>

namespace dusker::diagnostics
{
struct CrashFrame
{
    int index = 0;
    juce::String image; // "???" when not known
    std::uint64_t offset = 0;
    juce::String symbol; // may hold " + " and the offset within the function
    bool own = false;
    bool system = false;
};

struct CrashNote
{
    bool found = false;
    juce::String source; // "note", "ips" or "wer"
    juce::String appName;
    juce::String processName;
    juce::String exceptionType;
    juce::String signal;
    juce::String subtype;
    juce::String detail;
    juce::String osVersion;
    juce::String cpu;
    juce::String timeText;
    juce::int64 time = 0; // ms since 1970, 0 when not known
    int pid = 0;
    int crashedThread = -1;
    juce::String threadName;
    std::vector<CrashFrame> frames;
    bool ownLoaded = false;
    bool ownOnStack = false;
    juce::String ownImage;
    juce::String ownInfo;
    juce::String ownBuildId;
    juce::String ownBundle;
    juce::String doing;
};

// How the program recognises its own code in a crash record.
struct OwnImages
{
    juce::StringArray names; // compared ignoring case
    juce::String bundleId;

    bool matches (const juce::String& imageName, const juce::String& imageBundleId) const;
};

// The part of a path after its last '/' or '\'.
juce::String fileNameOf (const juce::String& path);

// The readable summary ("WHAT HAPPENED" …); empty for a record that is not found.
juce::String summariseCrash (const CrashNote& note);

// The signal or exception and the frame that names the crash, at most 200 characters.
juce::String crashSignature (const CrashNote& note);

// A frame in a few words: image and symbol, or image and offset.
juce::String frameLabel (const CrashFrame& frame);

// A crash-report time text ("2025-03-04 21:07:09.12 +0100") as ms since 1970; 0 when unreadable.
juce::int64 parseIpsTime (const juce::String& text);

// The name of a Windows exception code ("c0000005" gives "ACCESS_VIOLATION"), or empty.
juce::String exceptionCodeName (const juce::String& code);

// Readers of the operating systems' crash reports.
CrashNote readIpsReport (const juce::String& text, const OwnImages& own);
CrashNote readWerReport (const juce::String& text, const OwnImages& own);

// The folders in which Windows keeps crash reports (none where its variables are unset).
juce::Array<juce::File> werFolders();

// The operating system's record of the crash of process pid, whose session opened at
// openedMs, from the given folders; a record that is not found when there is none.
CrashNote scanOsCrashLogs (int pid, juce::int64 openedMs, const OwnImages& own, const juce::Array<juce::File>& folders);
} // namespace dusker::diagnostics
