#pragma once
// Why a write into a folder failed, in words a caption can end with.
#include <juce_core/juce_core.h>

namespace dusker
{
// For the folder (or the nearest part of its path that exists): "it cannot be written" for a
// read-only or forbidden folder, "the disk is full" when less than a megabyte is left; empty
// when neither is the cause.
juce::String whyNotWritten (const juce::File& folder);

// "Could not write to <folder's name>", with the reason when one is known.
juce::String couldNotWriteTo (const juce::File& folder);
} // namespace dusker
