#pragma once
// Helpers of the editor chrome tests: a drag event (pressed at one point, now at another)
// and a processor on the test data root.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::test
{
inline juce::MouseEvent dragEvent (juce::Component& target, juce::Point<int> from, juce::Point<int> to,
                                   juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), to.toFloat(), mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now,
                             from.toFloat(), now, 1, true);
}

inline juce::ModifierKeys shiftDrag()
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
}
} // namespace dusker::test
