#pragma once
// A fresh folder under the system's temporary folder, deleted with its content at the end.
#include <juce_core/juce_core.h>

namespace dusker::testsupport
{
class TempFolder
{
public:
    TempFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("tolva-test", {}, false))
    {
        folder.createDirectory();
    }
    ~TempFolder() { folder.deleteRecursively(); }

    const juce::File& path() const noexcept { return folder; }

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (TempFolder)
};
} // namespace dusker::testsupport
