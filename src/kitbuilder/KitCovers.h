#pragma once
// The cover picture that came with a kit folder: found by name or as the folder's only usable
// picture, and stored once as a square JPEG (at most 600 x 600) named by the picture's path
// and modification time. Free functions; any thread.
#include <juce_graphics/juce_graphics.h>

namespace dusker::kit
{
// Dot-files, "__MACOSX" and "$RECYCLE.BIN": never looked into or imported.
bool isSkippedName (const juce::File& file);
juce::Array<juce::File> listFolder (const juce::File& folder, int whatToFind);
juce::Array<juce::File> coverImagesIn (const juce::File& folder);
int coverWordRank (const juce::String& name);
// Decoded within bounds (the size is read from the header before any pixel is made); invalid
// for a file over 64 MiB, a picture over the pixel budget or over maxSide on a side.
juce::Image loadBoundedPicture (const juce::File& file, int maxSide = 16384);
bool isUsableCover (const juce::File& picture);
juce::File pickNamedCover (const juce::Array<juce::File>& pictures);
juce::File pickOnlyImage (const juce::Array<juce::File>& pictures);
juce::File findKitCover (const juce::File& kitFolder);
juce::File storeCoverJpeg (const juce::File& picture, const juce::File& coversFolder);
} // namespace dusker::kit
