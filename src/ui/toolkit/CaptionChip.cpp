/*
 * Text goes in through setText, place turns it into bounds inside the parent, and paint breaks it
 * into lines again for the width it got. The anchor and bottomInset are only read by place, so set
 * them before the text. After moving the anchor under an unchanged text, call place directly,
 * because setText returns early.
 */
#include "ui/toolkit/CaptionChip.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
juce::StringArray captionLines (const juce::String& text, const juce::Font& font, int width)
{
    if (fonts::textWidth (font, text) <= width)
        return { text };
    // A hint of two parts breaks between them; any other text between words, never inside a
    // word (a hyphen holds its word together).
    if (const int cut = text.indexOf (" / "); cut > 0)
        return { text.substring (0, cut).trimEnd(), text.substring (cut + 3).trimStart() };
    const auto words = juce::StringArray::fromTokens (text, " ", {});
    if (words.size() < 2)
        return { text };
    juce::String first;
    int taken = 0;
    // Fills the first line word by word. It takes at least one word, however wide, and leaves at
    // least one for the second line, which may still be too long and is then shortened by
    // drawText.
    while (taken < words.size() - 1)
    {
        const auto longer = first.isEmpty() ? words[taken] : first + " " + words[taken];
        if (first.isNotEmpty() && fonts::textWidth (font, longer) > width)
            break;
        first = longer;
        ++taken;
    }
    juce::StringArray rest;
    for (int i = taken; i < words.size(); ++i)
        rest.add (words[i]);
    return { first, rest.joinIntoString (" ") };
}
} // namespace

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
    // A 400 wide text in a 300 wide parent gets 280; the floor of 60 holds even in a tiny parent.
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
        // Centred, then pushed back inside the anchor: for an anchor from 100 to 200, w 60 and
        // centre 110, x goes from 80 to 100.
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
    const auto lines = captionLines (text, fonts::tracked (10.0f, 700), area.getWidth());
    if (lines.size() == 1)
    {
        g.drawText (lines[0], area, juce::Justification::centred, true);
        return;
    }
    // Each line has half the height, and both move one pixel towards the middle to sit closer.
    g.drawText (lines[0], area.withTrimmedBottom (area.getHeight() / 2).translated (0, 1), juce::Justification::centredBottom, true);
    g.drawText (lines[1], area.withTrimmedTop (area.getHeight() / 2).translated (0, -1), juce::Justification::centredTop, true);
}

} // namespace dusker
