#pragma once
// Keeps JUCE's text-field timers at rest while no text field has the keyboard focus. A field's
// caret blinks on a timer of its own even while the field is not focused, and every field's
// global mouse listener keeps the desktop polling the pointer ten times a second for moves
// that none of those listeners hears (they follow only presses). The editor's tick calls
// `tick`; it does work only when the focus moved or a mouse event woke the desktop's poll.
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace dusker::editor
{
class TextFieldRest
{
public:
    explicit TextFieldRest (juce::Component& window) : window (window) {}

    void tick();

    // Whether JUCE's desktop polls the pointer position now.
    static bool desktopPollRuns();
    // The fields whose caret rests, until they get the focus.
    int restingCarets() const noexcept { return (int) rested.size(); }

private:
    void restCarets (juce::Component* focus);

    juce::Component& window;
    const void* lastFocus = nullptr;
    bool fieldFocused = false, walked = false;
    std::vector<juce::Component::SafePointer<juce::TextEditor>> rested;
};
} // namespace dusker::editor
