#pragma once
// The popover in which the hue of a kit's drawn cover is picked: a ring of colours with a
// marker and a centre disc in the chosen colour. Dragging round previews the hue; releasing or
// an arrow key commits it.
#include "ui/toolkit/Popover.h"

namespace dusker
{
// A ring of hues between radius - ringWidth and radius, clockwise from 12 o'clock, a centre
// disc in the hue and (when asked) a marker on the ring at the hue.
void paintColourWheel (juce::Graphics&, juce::Point<float> centre, float radius, float ringWidth, float hue,
                       bool showMarker);

class CoverWheel : public Popover
{
public:
    CoverWheel();

    std::function<void (float)> onHueChange;
    std::function<void (float)> onHueCommit;
    std::function<void (const juce::String&)> onHint;
    float hue = 0.0f;
    bool dragging = false;

    // Opens beside the card's slab, level with the swatch (both in the parent's coordinates).
    void openBeside (juce::Rectangle<int> swatch, juce::Rectangle<int> cardSlab, float startHue);
    void setHueFromPoint (juce::Point<float> point);

    void paintPanel (juce::Graphics&) override;
    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseDrag (const juce::MouseEvent&) override;
    void panelMouseUp (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    bool panelKeyPressed (const juce::KeyPress&) override;
};
} // namespace dusker
