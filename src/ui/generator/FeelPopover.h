#pragma once
// The lane menu's side panel that sets one lane's feel against the global feel: its push or
// delay, its swing offset and its own humanize, with a reset to the global feel. It writes the
// live lane itself and reports each write through onChange.
#include "ui/shared/LaneFeel.h"
#include "ui/toolkit/Popover.h"

namespace dusker
{
class FeelPopover : public Popover
{
public:
    Lane* lane = nullptr;
    int laneIndex = -1;
    double bpm = 90.0;
    float globalSwing = 0.0f, globalHumanize = 0.0f;
    bool onPaper = true;
    int hoveredRegion = -1;

    std::function<void()> onChange;
    std::function<void (const juce::String&)> onHover;

    // The shown value of a row (0 TIMING, 1 SWING, 2 HUMANIZE) and its knob position 0..1.
    juce::String valueText (int row) const;
    float knobPosition (int row) const;
    bool rowIsOwn (int row) const;
    juce::Rectangle<int> rowBounds (int row) const;
    juce::Rectangle<int> resetBounds() const;
    int regionAt (juce::Point<int> p) const;
    void setRowValue (int row, float value);

    void resized() override;
    void paintPanel (juce::Graphics&) override {}
    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseDrag (const juce::MouseEvent&) override;
    void panelMouseUp (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    void dismissed() override { lane = nullptr; }

private:
    void setFromX (int x);
    void changed();
    float rowValue (int row) const;

    int dragRow = -1, downX = 0, downY = 0;
    bool onTrack = false;
    float dragBase = 0.0f;
};
} // namespace dusker
