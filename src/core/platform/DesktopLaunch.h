#pragma once
// Showing a file in the system's file manager and a web page in the system's browser. On Linux
// the opener gets the path or address as one argument of its own, never through a shell, so no
// character of a file name or a link can become a command.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
// Opens the folder that holds the file (the folder itself when it is one); false when it does
// not exist or no file manager could be started.
bool revealInFileManager (const juce::File& file);

// The menu item that does it, in the words this system uses for its file manager.
juce::String revealItemText();

// Only http and https addresses are opened; false for any other or when no browser started.
bool openInBrowser (const juce::URL& url);

// The program that opens files and addresses on this desktop ("xdg-open" on Linux); tests
// point it at a recorder of their own.
juce::String& desktopOpener();
} // namespace dusker::platform
