#include "ui/toolkit/CaptionChip.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
CaptionChip::CaptionChip()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

void CaptionChip::setText (const juce::String& newText)
{
    showingHoverHelp = false;
    if (newText.isEmpty())
    {
        text.clear();
        setVisible (false);
        return;
    }
    if (newText == text)
        return;
    text = newText;
    place();
    repaint();
}

void CaptionChip::place()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    const int pw = parent->getWidth(), ph = parent->getHeight();
    int w = juce::jmin (fonts::textWidth (fonts::tracked (10.0f, 700), text) + 32, juce::jmax (pw - 20, 60));
    const int h = 24;
    int x = 0, y = 0;
    if (anchor.getWidth() <= 0 || anchor.getHeight() <= 0)
    {
        x = juce::jmax (10, (pw - w) / 2);
        y = juce::jmax (10, ph - bottomInset - 30);
    }
    else
    {
        w = juce::jmin (w, anchor.getWidth());
        const int centre = anchorCentreX == -1 ? anchor.getCentreX() : anchorCentreX;
        x = juce::jmax (anchor.getX(), juce::jmin (centre - w / 2, anchor.getRight() - w));
        y = anchor.getCentreY() - 12;
    }
    setBounds (x, y, w, h);
    setAlpha (1.0f);
    setVisible (true);
    toFront (false);
}

void CaptionChip::paint (juce::Graphics& g)
{
    g.setColour (palette::ink);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (palette::paper);
    g.setFont (fonts::tracked (10.0f, 700));
    const auto area = getLocalBounds().withTrimmedLeft (10).withWidth (juce::jmax (0, getWidth() - 20));
    g.drawFittedText (text, area, juce::Justification::centred, 2, 1.0f);
}
} // namespace dusker
