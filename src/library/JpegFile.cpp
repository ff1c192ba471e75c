/*
 * Encodes the picture completely in memory; when that fails, the short-circuit means the target is
 * never touched.
 */
#include "library/JpegFile.h"
#include "core/FileReplace.h"

namespace dusker
{
bool writeJpegFile (const juce::Image& image, float quality, const juce::File& target)
{
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (quality);
    juce::MemoryOutputStream bytes;
    return jpeg.writeImageToStream (image, bytes) && replaceFileContent (target, bytes.getData(), bytes.getDataSize());
}
} // namespace dusker
