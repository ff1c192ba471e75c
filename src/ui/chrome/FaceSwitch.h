#pragma once
// The pattern page's two-segment "STEPS" / "PADS" switch and the painter of one segment of a
// segmented switch.
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
// icon 0 list, 1 grid, 2 sliders; the icon, a 4 px gap and the label centred together.
void paintFaceSegment (juce::Graphics&, juce::Rectangle<float>, const juce::String& label, int icon, bool selected,
                       juce::Colour accent, juce::Colour selectedText, float hover, bool tint);

namespace editor
{
class FaceSwitch final : public juce::Component
{
public:
    FaceSwitch();

    std::function<bool()> isPadsFace;
    std::function<void (bool pads)> onFaceChange;
    std::function<void (juce::String)> onHint;

    // The segment at a point: 0 STEPS, 1 PADS, -1 none.
    int segmentAt (juce::Point<int> p) const;
    juce::Rectangle<int> segmentBounds (int segment) const;

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    int hovered = -1;
    int lastSeen = -1;
};
} // namespace editor
} // namespace dusker
