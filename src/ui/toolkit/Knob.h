#pragma once
// A rotary control bound to one plug-in parameter: it follows the parameter from any thread
// without polling it (the listener posts, the editor's tick takes), and its drag, wheel and
// double-click report their change gestures to the host.
#include "ui/toolkit/Motion.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>

namespace dusker
{
class Knob : public juce::Component, private juce::AudioProcessorParameter::Listener
{
public:
    Knob (juce::RangedAudioParameter& parameter, const juce::String& label);
    ~Knob() override;

    void setCompact (bool on);
    void setLightBackground (bool on);
    void setAccent (juce::Colour colour);
    void setLearnText (const juce::String& text);
    juce::String hoverText;
    std::function<void (const juce::String&)> onHover;
    std::function<void()> onRightClick;

    // The editor's 60 Hz tick: takes a posted value and steps the glides; true when it moved.
    bool tick();
    void setValue (float v, bool notifyHost);
    float shownValue() const noexcept { return value.value; }
    float targetValue() const noexcept { return value.target; }
    bool isDragging() const noexcept { return dragging; }
    const juce::String& learnBadge() const noexcept { return learnText; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    void parameterValueChanged (int, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    juce::RangedAudioParameter& parameter;
    juce::String label, learnText;
    Glide value { 0.0f, 0.0f, 0.35f }, hover { 0.0f, 0.0f, 0.22f };
    std::atomic<float> postedValue { 0.0f };
    std::atomic<bool> pending { false };
    bool compact = false, hovered = false, dragging = false, pressed = false, lightBackground = false;
    juce::Colour accent { 0xff191309 };
    float dragStartValue = 0.0f;
    float pressY = 0.0f;
};
} // namespace dusker
