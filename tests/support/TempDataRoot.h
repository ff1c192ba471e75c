#pragma once
// Points every per-user folder at a fresh temporary root for the life of the object, so tests
// never touch the real home or data folders: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME (on Windows
// LOCALAPPDATA and APPDATA) are set to folders under the root, child processes inherit them, and
// the root is deleted afterwards. Nothing is created below the root until code asks for it.
// Use: #include "TempDataRoot.h" and hold a dusker::test::TempDataRoot in the test or fixture.
#include "ScopedEnvironment.h"
#include <juce_core/juce_core.h>

namespace dusker::test
{
class TempDataRoot
{
public:
    TempDataRoot();
    ~TempDataRoot();

    TempDataRoot (const TempDataRoot&) = delete;
    TempDataRoot& operator= (const TempDataRoot&) = delete;

    // The temporary root itself, created and empty.
    juce::File root() const { return root_; }
    // Where local and roaming application data now resolve.
    juce::File dataHome() const { return root_.getChildFile ("data"); }
    // $HOME.
    juce::File home() const { return root_.getChildFile ("home"); }
    // Where supportFolder() and dataRoot() now lie.
    juce::File supportFolder() const { return dataHome().getChildFile ("Halcrest").getChildFile ("Tolva"); }
    juce::File dataRoot() const { return dataHome().getChildFile ("Quorrel Audio").getChildFile ("Dusker"); }

private:
    juce::File root_;
    ScopedEnvironment home_, dataHome_, configHome_, localAppData_, appData_;
};

// Writes the text to the file, creating its folders; true on success.
bool writeTextFile (const juce::File& file, const juce::String& text);
} // namespace dusker::test
