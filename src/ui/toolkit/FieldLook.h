#pragma once
// The look of a text field typed into in place: a rounded paper well tinted with ink, as a
// hovered row of the window's lists is, and an ink ring while it has the keys, instead of the
// stock square box.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class FieldLook final : public juce::LookAndFeel_V4
{
public:
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
};
} // namespace dusker
