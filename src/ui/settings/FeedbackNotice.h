#pragma once
// The beta build's one request for feedback per process: a card over the whole editor with
// "GIVE FEEDBACK" and "NOT NOW". It keeps every key while it shows; the editor decides when it
// shows and what the button does.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
class FeedbackNotice : public juce::Component
{
public:
    FeedbackNotice();

    std::function<void()> onGiveFeedback, onClose;

    juce::Rectangle<int> pillBounds() const;
    juce::Rectangle<int> notNowBounds() const;
    juce::Rectangle<int> cardBounds() const;
    int hoverNow() const noexcept { return hover; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void close (bool giveFeedback);
    int hover = 0;
};
} // namespace dusker
