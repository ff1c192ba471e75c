/*
 * Creates the root first, then points the environment variables at paths below it, which relies on
 * root_ being declared before them.
 */
#include "TempDataRoot.h"
#include "TempFolder.h"

namespace dusker::test
{
TempDataRoot::TempDataRoot()
    : root_ (testsupport::makeUniqueTempFolder()),
      home_ ("HOME", root_.getChildFile ("home").getFullPathName()),
      dataHome_ ("XDG_DATA_HOME", root_.getChildFile ("data").getFullPathName()),
      configHome_ ("XDG_CONFIG_HOME", root_.getChildFile ("config").getFullPathName()),
      localAppData_ ("LOCALAPPDATA", dataHome().getFullPathName()),
      appData_ ("APPDATA", dataHome().getFullPathName())
{
}

TempDataRoot::~TempDataRoot()
{
    // Runs before the members are destroyed, so the variables still point into the root while it
    // is deleted.
    root_.deleteRecursively();
}

bool writeTextFile (const juce::File& file, const juce::String& text)
{
    return file.getParentDirectory().createDirectory().wasOk() && file.replaceWithText (text);
}
} // namespace dusker::test
