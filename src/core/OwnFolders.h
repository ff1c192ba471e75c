#pragma once
// Whether a file really lies inside one of the program's own folders, after links and "..": the
// test a path from outside (a saved session, a kit file) must pass before the file is deleted.
#include <juce_core/juce_core.h>

namespace dusker
{
// True when the file's canonical path lies strictly below the folder's canonical path.
bool isCanonicallyInside (const juce::File& file, const juce::File& folder);
} // namespace dusker
