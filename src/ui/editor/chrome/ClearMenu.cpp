/*
 * Draws and runs the Clear key and the three-row menu it opens. The key keeps only its hover state
 * and passes clicks and hovers to its callbacks, while the menu tracks a hovered and an armed row
 * and calls onClear when the armed row is pressed again. One timer serves both hover delays: when
 * it fires it runs pendingOpen if that is set and closes the menu if not, so openBelow() and
 * close() both drop the timer and the pending action first. Row numbers index labels() and enabled
 * and are cast to What, so all three must keep the same order.
 */
#include "ui/editor/chrome/ClearMenu.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
void ClearButton::paint (juce::Graphics& g)
{
    const bool open = isMenuOpen && isMenuOpen();
    g.setColour (palette::ink.withAlpha (open ? 0.13f : hover ? 0.10f : 0.055f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (palette::ink.withAlpha (0.75f));
    g.setFont (fonts::untracked (15.0f, 700));
    auto text = getLocalBounds().withTrimmedLeft (10);
    // The text ends 23 px before the right edge, just short of the 9 px caret, whose left side is
    // 19.5 px from that edge. A very narrow key gets zero width, not a negative one.
    text.setWidth (juce::jmax (0, text.getWidth() - 23));
    g.drawText ("Clear", text, juce::Justification::centredLeft, false);
    const auto caret = juce::Rectangle<float> (9.0f, 9.0f).withCentre ({ (float) getWidth() - 15.0f, getHeight() / 2.0f + 1.0f });
    paintCaret (g, caret, palette::ink.withAlpha (0.6f), open);
}

void ClearButton::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void ClearButton::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
    if (onEnter)
        onEnter();
}

void ClearButton::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
    if (onLeave)
        onLeave();
}

const std::array<juce::String, 3>& ClearMenu::labels()
{
    static const std::array<juce::String, 3> table { "Clear sequencer", "Clear takes", "Clear everything" };
    return table;
}

ClearMenu::ClearMenu()
{
    setVisible (false);
}

void ClearMenu::openBelow (juce::Rectangle<int> anchor)
{
    stopTimer();
    pendingOpen = nullptr;
    armedRow = -1;
    const auto font = fonts::untracked (12.0f, 700);
    int widest = 0;
    // Measured with the "?" that an armed row adds, so arming the widest label doesn't cut it off.
    for (const auto& label : labels())
        widest = juce::jmax (widest, fonts::textWidth (font, label + "?"));
    setBounds (anchor.getX(), anchor.getBottom() + 4, widest + 35, 109);
    setVisible (true);
    toFront (false);
    repaint();
}

void ClearMenu::close()
{
    stopTimer();
    pendingOpen = nullptr;
    armedRow = -1;
    hoverRow = -1;
    setVisible (false);
}

int ClearMenu::rowAt (juce::Point<int> p) const noexcept
{
    // The last 3 px on the right are the card's shadow and belong to no row. Rows are 32 px high
    // from y 5: y 36 gives row 0, y 37 row 1, y 100 row 2 and y 101 none. paint() places its rows
    // by the same numbers.
    if (p.x < 0 || p.x >= getWidth() - 3 || p.y < 5 || p.y >= 101)
        return -1;
    return (p.y - 5) / 32;
}

void ClearMenu::hint (const juce::String& text)
{
    if (onHint)
        onHint (text);
}

juce::String ClearMenu::pressAgain (int row) const
{
    return "PRESS AGAIN TO " + labels()[(size_t) row].toUpperCase();
}

void ClearMenu::mouseMove (const juce::MouseEvent& e)
{
    const int row = rowAt (e.getPosition());
    // Hints go out only when the row changes, not on each pixel of movement.
    if (row == hoverRow)
        return;
    hoverRow = row;
    repaint();
    if (row < 0)
        hint ({});
    else if (! enabled[(size_t) row])
        hint ("NOTHING TO CLEAR");
    else if (row == armedRow)
        hint (pressAgain (row));
    else
        hint ({});
}

void ClearMenu::mouseEnter (const juce::MouseEvent& e)
{
    stopTimer();
    mouseMove (e);
}

void ClearMenu::mouseExit (const juce::MouseEvent&)
{
    // Leaving the menu disarms it, so a later press has to arm the row again.
    armedRow = -1;
    hoverRow = -1;
    repaint();
    hint ({});
    // After close() an exit can still arrive, and it must not start the timer for a hidden menu.
    if (isVisible())
        startTimer (260);
}

void ClearMenu::mouseDown (const juce::MouseEvent& e)
{
    const int row = rowAt (e.getPosition());
    if (row < 0 || ! enabled[(size_t) row])
        return;
    if (row == armedRow)
    {
        // Closing resets armedRow, but row is a local copy and still names the pressed row for
        // onClear.
        close();
        if (onClear)
            onClear ((What) row);
        return;
    }
    armedRow = row;
    repaint();
    hint (pressAgain (row));
}

void ClearMenu::timerCallback()
{
    stopTimer();
    // The action is moved out before it runs, because it may lead to openBelow(), which empties
    // pendingOpen and would otherwise destroy the function while it is executing.
    auto action = std::exchange (pendingOpen, nullptr);
    if (action)
        action();
    else
        close();
}

void ClearMenu::paint (juce::Graphics& g)
{
    const auto ink = palette::ink;
    const float cw = (float) juce::jmax (0, getWidth() - 3), ch = (float) juce::jmax (0, getHeight() - 3);
    g.setColour (ink.withAlpha (0.12f));
    g.fillRoundedRectangle (3.0f, 3.0f, cw, ch, 8.0f);
    g.setColour (palette::paper);
    g.fillRoundedRectangle (0.0f, 0.0f, cw, ch, 8.0f);
    g.setColour (ink.withAlpha (0.16f));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, cw - 1.0f), juce::jmax (0.0f, ch - 1.0f), 8.0f, 1.0f);

    g.setFont (fonts::untracked (12.0f, 700));
    for (int i = 0; i < 3; ++i)
    {
        const int t = 5 + 32 * i;
        const juce::Rectangle<int> text (16, t, juce::jmax (0, (int) cw - 22), 32);
        juce::String label = labels()[(size_t) i];
        if (i == armedRow)
        {
            g.setColour (palette::red);
            g.fillRoundedRectangle (5.0f, (float) t + 2.0f, juce::jmax (0.0f, cw - 10.0f), 28.0f, 5.0f);
            g.setColour (palette::cream);
            label << "?";
        }
        else if (! enabled[(size_t) i])
        {
            g.setColour (ink.withAlpha (0.3f));
        }
        else
        {
            if (i == hoverRow)
            {
                g.setColour (ink.withAlpha (0.07f));
                g.fillRoundedRectangle (5.0f, (float) t + 2.0f, juce::jmax (0.0f, cw - 10.0f), 28.0f, 5.0f);
            }
            g.setColour (ink.withAlpha (0.92f));
        }
        g.drawText (label, text, juce::Justification::centredLeft, false);
    }
}
} // namespace dusker
