#pragma once
// The beta build's request for feedback: a card over the whole editor with "GIVE FEEDBACK" and
// "NOT NOW". It answers Escape and Return and leaves every other key to the page under it; the
// editor decides when it shows and what the button does.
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
