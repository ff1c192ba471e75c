#pragma once
// The two-column chooser under the band's genre chip: genres and percussion on the left, the
// drummer styles of the shown genre (or the percussion styles) on the right. Follows the pointer
// with a hover-intent delay, scrolls, takes keys while open and fades in and out. It covers the
// whole editor and keeps no choice of its own.
#include "core/StyleKey.h"
#include "ui/toolkit/Motion.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
class GenrePicker : public juce::Component
{
public:
    GenrePicker();
    ~GenrePicker() override;

    std::function<void (int family, int variant)> onPick;
    std::function<void()> onAutoDucking;
    std::function<void (std::uint8_t style)> onPercussion;
    std::function<void (const juce::String&)> onHover;

    void showFor (juce::Rectangle<int> anchor, int family, int variant);
    void dismiss();
    // One animation step of dt milliseconds; true while something still moves.
    bool tick (float dt);

    // Written by the editor before showFor.
    bool percussionOn = false;
    std::uint8_t percussionStyle = 0;
    bool autoDucking = true;

    int currentFamily = 0, currentVariant = -1;
    int shownColumn = 0;
    float scroll = 0.0f, scrollTarget = 0.0f;
    int hoveredGenreRow = -1, highlightedRow = -1;
    bool keyboardInStyles = false;
    int pendingGenre = -1;
    juce::String hoverText;
    libmotion::Toggle openToggle;
    // Milliseconds for the hover intent; tests step it by hand.
    std::function<double()> now = [] { return juce::Time::getMillisecondCounterHiRes(); };

    static int columnWidth();
    int rowCount() const;
    int maxScroll() const;
    int selectedRow() const;
    int firstVisibleRow() const;
    juce::String rowHoverText (int row) const;
    juce::String rowTempoText (int row) const;
    juce::Point<int> panelCorner() const { return { panelX, panelY }; }

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool hitTest (int x, int y) override;

private:
    void showColumn (int column);
    void scrollTo (float target, bool eased);
    void chooseRow (int row);
    void toggleAutoDucking();
    void trackPointer (juce::Point<int> p);
    void settlePendingGenre();
    void setHoverText (const juce::String& text);
    void startClock();
    bool scrollable() const { return maxScroll() > 0; }
    juce::Rectangle<int> panel() const;
    juce::Rectangle<int> genreRowRect (int row) const;
    juce::Rectangle<int> styleRowRect (int row) const;
    juce::Rectangle<int> switchHitArea() const;
    juce::Rectangle<int> scrollbarHitArea() const;
    int genreRowAt (juce::Point<int> p) const;
    int styleRowAt (juce::Point<int> p) const;
    int switchIndex() const { return rowCount(); }
    StyleKey keyOfRow (int row) const;
    juce::String rowLabel (int row) const;
    juce::String genreHover (int row) const;

    int panelX = 8, panelY = 8;
    bool draggingScrollbar = false;
    std::vector<juce::Point<int>> pointerHistory;
    double pendingSince = 0.0, lastMoveAt = 0.0;
    juce::Point<int> lastPointer;
    libmotion::Clock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenrePicker)
};
} // namespace dusker
