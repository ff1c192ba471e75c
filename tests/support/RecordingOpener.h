#pragma once
// A stand-in for the desktop's opener while it lives, so tests see what the file manager or
// browser would have been handed.
#include "core/platform/DesktopLaunch.h"

namespace dusker::testsupport
{
// An opener that writes the arguments it got, one a line, into a file beside itself.
struct RecordingOpener
{
    RecordingOpener()
    {
        folder = juce::File::createTempFile ("opener");
        folder.createDirectory();
        record = folder.getChildFile ("args.txt");
        auto script = folder.getChildFile ("opener");
        script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record.getFullPathName()
                                + "'; done\nprintf 'end\\n' >> '" + record.getFullPathName() + "'\n", false, false, "\n");
        script.setExecutePermission (true);
        previous = platform::desktopOpener();
        platform::desktopOpener() = script.getFullPathName();
    }
    ~RecordingOpener()
    {
        platform::desktopOpener() = previous;
        folder.deleteRecursively();
    }
    juce::StringArray arguments()
    {
        for (int i = 0; i < 500 && ! record.loadFileAsString().endsWith ("end\n"); ++i)
            juce::Thread::sleep (10);
        auto lines = juce::StringArray::fromLines (record.loadFileAsString().trimEnd());
        lines.removeString ("end");
        record.deleteFile();
        return lines;
    }
    juce::File folder, record;
    juce::String previous;
};
} // namespace dusker::testsupport
