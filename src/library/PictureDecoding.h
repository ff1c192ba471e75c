#pragma once
// Decoding of pictures that come from outside (pack covers and the like). PNG and JPEG go
// through the system libpng and libjpeg with an error path that ends the decode, so damaged
// data gives an unreadable picture instead of a decoder running on after its error.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// The picture as an ARGB image; an invalid image when the data is no PNG, JPEG or GIF, cannot
// be decoded, or holds more than maxPixels pixels.
juce::Image decodePicture (const void* data, size_t size, juce::int64 maxPixels);
} // namespace dusker
