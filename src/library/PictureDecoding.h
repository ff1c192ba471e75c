#pragma once
// Decoding of pictures that come from outside (pack covers and the like). PNG, JPEG and GIF go
// through the system libpng, libjpeg and giflib with an error path that ends the decode, so
// damaged data gives an unreadable picture instead of a decoder running on after its error.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// The picture as an ARGB image; an invalid image when the data is no PNG, JPEG or GIF, cannot
// be decoded, or holds more than maxPixels pixels.
juce::Image decodePicture (const void* data, size_t size, juce::int64 maxPixels);

// A picture file decoded as above; an invalid image too when the file is missing or larger
// than maxBytes.
juce::Image decodePictureFile (const juce::File& file, juce::int64 maxBytes, juce::int64 maxPixels);
} // namespace dusker
