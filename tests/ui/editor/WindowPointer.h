#pragma once
// The pointer as the window's peer hands it on: the desktop's mouse source finds the component
// under it, so a press lands wherever the window really sends it.
#include "ui/editor/DuskerEditor.h"

namespace dusker::test
{
struct WindowPointer
{
    explicit WindowPointer (DuskerEditor& e) : ed (e) {}
    void send (juce::Point<int> at, juce::ModifierKeys buttons)
    {
        ed.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), buttons,
                                        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                        time += 20);
    }
    void press (juce::Point<int> at)
    {
        send (at, {});
        send (at, juce::ModifierKeys::leftButtonModifier);
    }
    void pull (juce::Point<int> at) { send (at, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<int> at) { send (at, {}); }

    DuskerEditor& ed;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace dusker::test
