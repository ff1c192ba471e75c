#pragma once
// Tests see what text is laid out in which face: every embedded typeface made from now on is
// handed through the wrapper first (none by default). Fonts made before keep their typefaces;
// fonts::releaseTypefaces makes the next ones afresh.
#include <juce_graphics/juce_graphics.h>
#include <functional>

namespace dusker::fonts
{
void setTypefaceWrapper (std::function<juce::Typeface::Ptr (juce::Typeface::Ptr)> wrap);
} // namespace dusker::fonts
