/*
 * Writes the JSON text, fills the rest of the file with spaces up to the wanted size and confirms
 * the size on disk.
 */
#include "PaddedJson.h"

namespace dusker::test
{
bool writePaddedJson (const juce::File& file, const juce::String& json, juce::int64 size)
{
    // FileOutputStream appends to an existing file, so an old one has to go first.
    if (! file.deleteFile())
        return false;
    {
        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! out.writeText (json, false, false, nullptr))
            return false;
        juce::MemoryBlock block (1 << 20);
        block.fillWith (' ');
        // For 2.5 MiB left this writes 1, 1 and 0.5 MiB. A text already longer than size gets no
        // padding, and the size check below returns false.
        for (auto left = size - out.getPosition(); left > 0; left -= (juce::int64) block.getSize())
            if (! out.write (block.getData(), (size_t) std::min<juce::int64> (left, (juce::int64) block.getSize())))
                return false;
    }
    // The inner scope has closed the stream by now, so buffered bytes are on disk before the size
    // is read.
    return file.getSize() == size;
}
} // namespace dusker::test
