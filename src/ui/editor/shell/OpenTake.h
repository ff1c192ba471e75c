#pragma once
// The take the window has open: the title it shows while the session names none, and the saved
// take's file it was opened from (empty for a take never saved or opened as a pattern only).
#include <juce_core/juce_core.h>

namespace dusker::editor
{
struct OpenTake
{
    juce::String title { "TAKE 1" };
    juce::String file;
};
} // namespace dusker::editor
