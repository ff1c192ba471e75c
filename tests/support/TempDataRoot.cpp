#include "TempDataRoot.h"
#include <random>

namespace dusker::test
{
namespace
{
juce::File makeRoot()
{
    // Test programs run side by side, so the name must not be one another process could pick.
    std::random_device device;
    const auto name = "tolva-test-" + juce::String::toHexString ((juce::int64) device() << 32 | device());
    auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    root.createDirectory();
    return root;
}
} // namespace

TempDataRoot::TempDataRoot()
    : root_ (makeRoot()),
      home_ ("HOME", root_.getChildFile ("home").getFullPathName()),
      dataHome_ ("XDG_DATA_HOME", root_.getChildFile ("data").getFullPathName()),
      configHome_ ("XDG_CONFIG_HOME", root_.getChildFile ("config").getFullPathName()),
      localAppData_ ("LOCALAPPDATA", dataHome().getFullPathName()),
      appData_ ("APPDATA", dataHome().getFullPathName())
{
}

TempDataRoot::~TempDataRoot()
{
    root_.deleteRecursively();
}

bool writeTextFile (const juce::File& file, const juce::String& text)
{
    return file.getParentDirectory().createDirectory().wasOk() && file.replaceWithText (text);
}
} // namespace dusker::test
