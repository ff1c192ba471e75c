#pragma once
// A picture written to a user's file as a JPEG. The encoder meets a stream that refuses bytes (a
// full disk) with an error it cannot recover from, so the picture is encoded in memory first and
// the bytes then go through the checked replacement.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// False when the picture could not be encoded or the file not written whole; the old file stays.
bool writeJpegFile (const juce::Image& image, float quality, const juce::File& target);
} // namespace dusker
