// The pad view's layout, glows and mouse; its painting is in PadViewPaint.cpp.
#include "ui/sequencer/PadView.h"
#include <cmath>

namespace dusker
{
float PadGlow::level() const noexcept
{
    if (peak <= 0.0f)
        return 0.0f;
    if (elapsedMs <= 60)
        return peak;
    // With a peak of 1 and a duration of 280, the level is 1 up to 60 ms, about 0.33 at 200 ms (t
    // = 0.5) and 0 from 340 ms on.
    const float t = juce::jlimit (0.0f, 1.0f, (float) (elapsedMs - 60) / durationMs);
    return peak * std::pow (1.0f - t, 1.6f);
}

PadView::PadView()
{
    // paint fills the whole area, so JUCE need not draw what lies behind.
    setOpaque (true);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

int PadView::lanePadCount() const noexcept
{
    // Lanes past the twelfth get no pad, and a null list counts as no lanes.
    return lanes == nullptr ? 0 : std::min ((int) lanes->size(), padCount);
}

void PadView::resized()
{
    const int w = std::max (0, getWidth() - 64), h = std::max (0, getHeight() - 32);
    // The 27 and 18 are the 9 px gaps between four columns and three rows. Pixels lost to the
    // division are split between both sides: w = 630 gives 150 px columns and 3 spare, so x0 is
    // 33.
    const int cw = (w - 27) / 4, rh = (h - 18) / 3;
    const int x0 = 32 + (w - 4 * cw - 27) / 2, y0 = 16 + (h - 3 * rh - 18) / 2;
    for (int i = 0; i < padCount; ++i)
    {
        const int c = i % 4, r = i / 4;
        // Row 0 goes at the bottom. In a tiny view the sizes clamp to 0, and such empty pads are
        // never hit.
        padRects[(size_t) i] = { x0 + c * (cw + 9), y0 + (2 - r) * (rh + 9), std::max (0, cw), std::max (0, rh) };
    }
}

juce::Rectangle<int> PadView::padBounds (int pad) const
{
    return pad >= 0 && pad < padCount ? padRects[(size_t) pad] : juce::Rectangle<int>();
}

int PadView::padAt (juce::Point<int> p) const
{
    for (int i = 0; i < padCount; ++i)
        if (padRects[(size_t) i].contains (p))
            return i;
    return -1;
}

float PadView::velocityAt (juce::Rectangle<int> pad, int y) noexcept
{
    if (pad.getHeight() <= 0)
        return 1.0f;
    // On a 100 px pad, a press 50 px down gives 0.775.
    return 0.55f + 0.45f * juce::jlimit (0.0f, 1.0f, (float) (y - pad.getY()) / (float) pad.getHeight());
}

void PadView::repaintPad (int pad)
{
    if (pad >= 0 && pad < padCount)
        repaint (padRects[(size_t) pad].expanded (6));
}

void PadView::flashPad (int pad, float level, bool pressed)
{
    // Written as a negated comparison so that NaN is turned away too.
    if (pad < 0 || pad >= padCount || ! (level > 0.0f))
        return;
    const float target = (pressed ? 1.0f : 0.45f) * juce::jlimit (0.15f, 1.0f, level);
    auto& g = glows[(size_t) pad];
    // A weaker flash never cuts a brighter glow short. At level 1 a press peaks at 1 for 280 ms of
    // fade, other hits at 0.45 for 208.5 ms.
    if (! (g.level() > target))
    {
        g = { 0, target, 150.0f + 130.0f * target };
        glowing = true;
    }
    repaintPad (pad);
}

bool PadView::stepFlashes (int elapsedMs)
{
    if (! glowing)
        return false;
    ++walks;
    bool visible = false;
    for (auto& g : glows)
    {
        if (g.peak <= 0.0f || g.level() <= 0.0f)
            continue;
        // Summed in 64 bits and capped, so the age cannot overflow; a negative time step counts as
        // 0.
        g.elapsedMs = (int) std::min<std::int64_t> ((std::int64_t) g.elapsedMs + std::max (0, elapsedMs), 1048576);
        visible = visible || g.level() > 0.0f;
    }
    glowing = visible;
    return visible;
}

void PadView::mouseDown (const juce::MouseEvent& e)
{
    const int p = padAt (e.getPosition());
    if (p < 0)
        return;
    const auto bounds = padRects[(size_t) p];
    if (p < lanePadCount())
    {
        if (e.mods.isPopupMenu())
        {
            if (onLaneMenu)
                onLaneMenu (p, bounds);
            return;
        }
        // Set before the callbacks, so they can already query the pressed pad.
        pressedPad = p;
        const float velocity = velocityAt (bounds, e.y);
        flashPad (p, velocity, true);
        if (onPadDown)
            onPadDown (p, velocity);
        repaintPad (p);
        return;
    }
    if (! e.mods.isPopupMenu() && onAddLane)
        onAddLane (bounds);
}

void PadView::mouseUp (const juce::MouseEvent&)
{
    if (pressedPad < 0)
        return;
    // Releases the pad that was pressed, even if the pointer has since left it, and clears it
    // before the callback runs.
    const int pad = std::exchange (pressedPad, -1);
    if (onPadUp)
        onPadUp (pad);
    repaintPad (pad);
}

void PadView::mouseMove (const juce::MouseEvent& e)
{
    const int p = padAt (e.getPosition());
    const int previous = hoverPad;
    hoverPad = p;
    hoverY = e.y;
    repaintPad (p); // every move, for the velocity guide
    if (p == previous)
    {
        lastHoverPad = p;
        return;
    }
    // The pad just left needs a repaint to lose its hover look; an index of -1 is ignored.
    repaintPad (lastHoverPad);
    lastHoverPad = p;
    setMouseCursor (p >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    if (onHint)
        onHint (p < 0 ? juce::String() : p < lanePadCount() ? juce::String ("LOWER ON PAD = HARDER HIT") : juce::String ("ADD A LANE"));
}

void PadView::mouseExit (const juce::MouseEvent&)
{
    if (hoverPad >= 0)
    {
        const int pad = hoverPad;
        hoverPad = lastHoverPad = -1;
        repaintPad (pad);
    }
    if (onHint)
        onHint ({});
}
} // namespace dusker
