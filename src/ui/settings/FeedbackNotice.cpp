/*
 * Draws a centred feedback card over a dimmed backdrop and turns a click or key into one of two
 * answers. Painting, hover and clicks share the same bounds methods, which are worked out from the
 * current size, so what is drawn and what reacts stay aligned. Both answers go through close,
 * which hides the card before it calls the owner's callbacks.
 */
#include "ui/settings/FeedbackNotice.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
const juce::Colour ink { 0xff191309 }, light { 0xffefe6cf }, red { 0xffe04a30 };
const char* const giveText = "GIVE FEEDBACK";
const char* const notNowText = "NOT NOW";
} // namespace

FeedbackNotice::FeedbackNotice()
{
    setVisible (false);
    setWantsKeyboardFocus (true);
    // Clicks anywhere in the component, backdrop included, land here and do not reach the page
    // below.
    setInterceptsMouseClicks (true, false);
}

juce::Rectangle<int> FeedbackNotice::cardBounds() const
{
    const int cx = getWidth() / 2, cy = getHeight() / 2;
    // Half of 540 by 216 on each side of the centre: at 1000 x 700 the card starts at 230, 242.
    return { cx - 270, cy - 108, 540, 216 };
}

juce::Rectangle<int> FeedbackNotice::pillBounds() const
{
    const int cx = getWidth() / 2, cy = getHeight() / 2;
    // The width follows the label, with 43 px more for padding and the glyph that paint passes
    // along.
    return { cx - 90, cy + 40, fonts::textWidth (fonts::bold (12.0f), giveText) + 43, 40 };
}

juce::Rectangle<int> FeedbackNotice::notNowBounds() const
{
    const auto pill = pillBounds();
    // Placed from the pill's right edge, so a longer pill label moves this button along.
    return { pill.getRight() + 12, pill.getY(), juce::jmax (0, fonts::textWidth (fonts::bold (12.0f), notNowText) + 26), pill.getHeight() };
}

void FeedbackNotice::close (bool giveFeedback)
{
    // The order matters: the card is hidden and onClose has run before onGiveFeedback opens
    // anything. Either callback may be unset.
    setVisible (false);
    if (onClose)
        onClose();
    if (giveFeedback && onGiveFeedback)
        onGiveFeedback();
}

void FeedbackNotice::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // 1 is the pill, 2 the "not now" button, 0 neither; paint reads the same numbers. Repainting
    // only on a change keeps plain mouse movement cheap.
    const int found = pillBounds().contains (p) ? 1 : notNowBounds().contains (p) ? 2 : 0;
    if (found != hover)
    {
        hover = found;
        repaint();
    }
}

void FeedbackNotice::mouseExit (const juce::MouseEvent&)
{
    if (hover == 0)
        return;
    hover = 0;
    repaint();
}

void FeedbackNotice::mouseUp (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // The release point decides. A click outside the card counts as "not now", while one on the
    // card beside the buttons does nothing.
    if (pillBounds().contains (p))
        close (true);
    else if (notNowBounds().contains (p) || ! cardBounds().contains (p))
        close (false);
}

bool FeedbackNotice::keyPressed (const juce::KeyPress& key)
{
    // G, Space and the rest still play the loop under the card.
    if (key == juce::KeyPress::escapeKey)
        close (false);
    else if (key == juce::KeyPress::returnKey)
        close (true);
    else
        return false;
    return true;
}

void FeedbackNotice::paint (juce::Graphics& g)
{
    g.fillAll (ink.withAlpha (0.46f));
    const int cx = getWidth() / 2, cy = getHeight() / 2;
    const auto card = cardBounds().toFloat();
    g.setColour (ink.withAlpha (0.45f));
    g.fillRoundedRectangle (card.translated (0.0f, 5.0f), 8.0f);
    g.setColour (light);
    g.fillRoundedRectangle (card, 8.0f);
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    // A highlight along the top edge: 524 is the card's 540 less the 8 px corner on each side.
    g.fillRect (card.getX() + 8.0f, card.getY() + 1.0f, 524.0f, 1.0f);

    // The speech bubble: a darker copy below, three light dots inside.
    const juce::Rectangle<float> bubble ((float) cx - 242.0f, (float) cy - 55.0f, 118.0f, 92.0f);
    // Built by a lambda because the shadow and the bubble need the same shape. The tail starts 4
    // px inside the body, so no gap shows between them.
    const auto bubblePath = [] (juce::Rectangle<float> b)
    {
        juce::Path p;
        p.addRoundedRectangle (b, 14.0f);
        p.addTriangle (b.getX() + 18.0f, b.getBottom() - 4.0f, b.getX() + 44.0f, b.getBottom() - 4.0f, b.getX() + 12.0f, b.getBottom() + 18.0f);
        return p;
    };
    g.setColour (red.darker (0.45f));
    g.fillPath (bubblePath (bubble.translated (0.0f, 5.0f)));
    g.setColour (red);
    g.fillPath (bubblePath (bubble));
    g.setColour (light);
    // The steps -1, 0 and 1 put the dots 24 px apart around the bubble's centre.
    for (int i = -1; i <= 1; ++i)
        g.fillEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (bubble.getCentre().translated (24.0f * (float) i, 0.0f)));

    g.setColour (red);
    g.setFont (fonts::boldCaption (10.0f));
    g.drawText ("TOLVA BETA", cx - 90, cy - 80, 332, 14, juce::Justification::centredLeft, false);
    g.setColour (ink);
    g.setFont (fonts::display (41.6f));
    g.drawText ("GOT FEEDBACK?", cx - 90, cy - 58, 332, 41, juce::Justification::centredLeft, false);
    g.setColour (ink.withAlpha (0.68f));
    g.setFont (fonts::untracked (15.0f, 500));
    g.drawFittedText ("Tell us what works, what breaks and what you'd change.", { cx - 90, cy - 7, 332, 44 }, juce::Justification::topLeft, 2, 1.0f);

    paintPressButton (g, pillBounds().toFloat(), 1, giveText, hover == 1 ? 1.0f : 0.0f,
                      [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintSendGlyph (gg, r, c); });
    paintPressButton (g, notNowBounds().toFloat(), 4, notNowText, hover == 2 ? 1.0f : 0.0f);
}
} // namespace dusker
