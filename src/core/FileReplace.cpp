#include "core/FileReplace.h"

namespace dusker
{
bool replaceFileContent (const juce::File& target, const void* data, size_t size)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    juce::TemporaryFile temp (target);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || (size > 0 && ! out.write (data, size)))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // The stream does not report a short write when it flushes (a full disk, a size limit), so
    // the length on disk is what tells that the content is complete.
    if (temp.getFile().getSize() != static_cast<juce::int64> (size))
        return false;
    return temp.overwriteTargetFileWithTemporary();
}

bool replaceFileText (const juce::File& target, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    return replaceFileContent (target, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

juce::Result makeFolder (const juce::File& folder)
{
    // mkdir fails with "exists" when another process makes the same folder (or one of its parents)
    // between the check and the make; each try gets at least one level further.
    auto made = juce::Result::ok();
    for (int tries = 0; tries < 8; ++tries)
    {
        made = folder.createDirectory();
        if (made.wasOk() || folder.isDirectory())
            return juce::Result::ok();
    }
    return made;
}
} // namespace dusker
