#pragma once
// The status caption: a dark pill with one or two lines of small bold capitals, near the bottom
// of its parent or centred over the control it speaks about. It stays until replaced or cleared.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class CaptionChip final : public juce::Component
{
public:
    CaptionChip();

    void setText (const juce::String& text);
    void place();
    const juce::String& getText() const noexcept { return text; }

    void setAnchor (juce::Rectangle<int> area, int centreX = -1) { anchor = area; anchorCentreX = centreX; }

    int bottomInset = 60;
    juce::Rectangle<int> anchor;
    int anchorCentreX = -1;
    bool hoverHelpEnabled = true;
    bool showingHoverHelp = false;

    void paint (juce::Graphics&) override;

private:
    juce::String text;
};
} // namespace dusker
