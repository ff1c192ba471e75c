#pragma once
// The Clear key of the sequencer header and the clear menu it drops down: three rows, each
// armed by a first press (red, with "?") and fired only by a second press on the same row.
// Both report through callbacks and hold no model data.
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

namespace dusker
{
class ClearButton final : public juce::Component
{
public:
    std::function<void()> onClick, onEnter, onLeave;
    std::function<bool()> isMenuOpen;

    bool isHovered() const noexcept { return hover; }
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    bool hover = false;
};

class ClearMenu final : public juce::Component, private juce::Timer
{
public:
    enum What
    {
        sequencer = 0,
        takes = 1,
        everything = 2
    };
    static const std::array<juce::String, 3>& labels();

    ClearMenu();

    std::function<void (What)> onClear;
    std::function<void (juce::String)> onHint;
    std::function<void()> pendingOpen; // run by the one-shot timer instead of closing
    std::array<bool, 3> enabled { true, true, true };
    int armedRow = -1;
    int hoverRow = -1;

    void openBelow (juce::Rectangle<int> anchor);
    void close();
    // The editor's hover delays: open after 130 ms, close 260 ms after leaving.
    void startTimerMs (int ms) { startTimer (ms); }
    void stopTimerNow() { stopTimer(); }
    bool isTimerPending() const noexcept { return isTimerRunning(); }
    // A row of the menu's own space, -1 for none.
    int rowAt (juce::Point<int>) const noexcept;

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void timerCallback() override;

private:
    void hint (const juce::String& text);
    juce::String pressAgain (int row) const;
};
} // namespace dusker
