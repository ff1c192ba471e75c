#pragma once
// What an operation that changes lane sounds or the loop tells the editor: whether it worked,
// the caption to show, and a further note.
#include <juce_core/juce_core.h>

namespace dusker
{
struct LaneSoundResult
{
    bool ok = false;
    juce::String caption;
    juce::String note;
};
} // namespace dusker
