#pragma once
// A fresh folder under the system's temporary folder, deleted with its content at the end.
#include <juce_core/juce_core.h>
#include <random>

namespace dusker::testsupport
{
// Test programs run side by side, so the name must be one no other process could pick; a
// check for a free name would race with them.
inline juce::File makeUniqueTempFolder()
{
    std::random_device device;
    const auto name = "tolva-test-" + juce::String::toHexString ((juce::int64) device() << 32 | device());
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    folder.createDirectory();
    return folder;
}

class TempFolder
{
public:
    TempFolder() : folder (makeUniqueTempFolder()) {}
    ~TempFolder() { folder.deleteRecursively(); }

    const juce::File& path() const noexcept { return folder; }

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (TempFolder)
};
} // namespace dusker::testsupport
