#pragma once
// The library's state in two lines for the rail's LIBRARY row: what is going on (a download,
// a failure, the connection, updates, how many kits are here) and how much is stored and free.
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
struct LibraryStatus
{
    int kind = 0; // 0 plain, 1 needs attention, 2 updates waiting, 3 checking
    bool lowSpace = false;
    float progress = -1.0f;
    juce::String text, storage;
};

juce::String libraryConnectionText (const SoundBrowserModel& model);
juce::String storageLine (const SoundBrowserModel& model);
LibraryStatus libraryStatus (const SoundBrowserModel& model);
} // namespace dusker::soundbrowser
