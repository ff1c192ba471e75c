// The sound browser page as a panel: its slide into place, the expanded size and their clock,
// the dismiss tab and the EXPAND / COMPACT VIEW toggle along its bottom.
#include "ui/browsers/SoundBrowserPage.h"

#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"

namespace dusker
{
namespace
{
// Works out how much of the page shows, and moves it there. Three toggles in size drive the
// height: wide blends the normal height towards the tall one, compact blends that towards 140 px,
// and open scales the outcome for the slide. The setters start a move through moveSize, stepSize
// advances all three, and both report to onSizeStep. Painting and the key areas share dismissTab
// and viewToggle, so what is drawn and what is offered as a target stay on the same rectangles.
const juce::Colour ink { 0xff191309 };
constexpr float compactHeight = 140.0f;

// "CLOSE" after an up chevron, then the "esc" key cap.
void paintCloseButton (juce::Graphics& g, juce::Rectangle<int> bounds, bool highlighted)
{
    const auto colour = ink.withAlpha (highlighted ? 1.0f : 0.7f);
    const auto face = fonts::bold (12.0f), keyFace = fonts::untracked (10.0f, 600);
    const float cw = (float) fonts::textWidth (face, "CLOSE");
    // The cap takes the text's width plus 12 px but is at least 25 px wide: a 15 px "esc" gives
    // 27, a 10 px one gives 25.
    const float k = (float) juce::jmax (fonts::textWidth (keyFace, "esc") + 12, 25);
    const float cy = (float) bounds.getCentreY();
    const float gx = (float) bounds.getX() + 16.5f, tx = (float) bounds.getX() + 33.0f;
    juce::Path chevron;
    chevron.startNewSubPath (gx - 3.125f, cy + 1.875f);
    chevron.lineTo (gx, cy - 1.875f);
    chevron.lineTo (gx + 3.125f, cy + 1.875f);
    g.setColour (colour);
    g.strokePath (chevron, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    g.setFont (face);
    g.drawText ("CLOSE", juce::Rectangle<float> (tx, (float) bounds.getY(), cw + 2.0f, (float) bounds.getHeight()),
                juce::Justification::centredLeft, false);
    const float x = tx + cw + 9.0f, y = cy - 8.0f;
    g.setColour (ink.withAlpha (highlighted ? 0.3f : 0.18f));
    // The half pixel offset puts the 1 px outline on whole pixels, and the width and height are
    // one less so that it stays inside the cap.
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (k - 1.0f, 0.0f), 15.0f, 3.0f, 1.0f);
    g.setColour (ink.withAlpha (highlighted ? 0.75f : 0.55f));
    g.setFont (keyFace);
    g.drawText ("esc", juce::Rectangle<float> (x, y, k, 16.0f), juce::Justification::centred, false);
}
} // namespace

// Applies wide first and compact on top of it, so both may move at once. With 400 normal, 600 tall
// and wide at 0.5 the full height is 500; compact at 0.5 then gives 500 - 360 * 0.5 = 320. Until
// positive heights are set, the component's own height stands in for normal, and normal for tall,
// so wide changes nothing.
int SoundBrowserPage::panelHeight() const
{
    const int normal = normalHeight > 0 ? normalHeight : getHeight();
    const int tall = expandedHeight > 0 ? expandedHeight : normal;
    const float full = (float) normal + (float) (tall - normal) * size.wide.value;
    return juce::roundToInt (full + (compactHeight - full) * size.compact.value);
}

int SoundBrowserPage::visibleHeight() const
{
    return juce::roundToInt ((float) panelHeight() * size.open.value);
}

juce::Rectangle<int> SoundBrowserPage::hiddenArea() const
{
    // isVisible() tells only a component's own flag, so the parents are walked too: one hidden
    // ancestor means the page covers nothing.
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return {};
    return { 0, 0, getWidth(), juce::jmin (getHeight(), visibleHeight()) };
}

void SoundBrowserPage::setHeights (int normal, int tall)
{
    normalHeight = normal;
    expandedHeight = tall;
}

bool SoundBrowserPage::hitTest (int x, int y)
{
    // Below the panel's moving bottom edge the clicks reach what lies under the page.
    return x >= 0 && x < getWidth() && y >= 0 && y < visibleHeight();
}

// The workbench pins the tab at a fixed y; elsewhere it follows the component's bottom, 24 px tall
// with 5 px left beneath it.
juce::Rectangle<int> SoundBrowserPage::dismissTab() const
{
    return { 21, workbenchMode ? 391 : getHeight() - 29, 176, 24 };
}

// Empty in the workbench, where paintPanelKeys stops before drawing the toggle as well.
juce::Rectangle<int> SoundBrowserPage::viewToggle() const
{
    if (workbenchMode)
        return {};
    return { (getWidth() - 168) / 2, getHeight() - 29, 168, 24 };
}

void SoundBrowserPage::setWorkbench (bool on)
{
    if (workbenchMode == on)
        return;
    workbenchMode = on;
    // Leaving the workbench lets go of the cover picture and its flag together, so coverShown is
    // not left true without a picture.
    if (! on)
    {
        workbenchCover = {};
        coverShown = false;
    }
    // The rail's scroll limit depends on workbenchMode, so the rail is laid out again once the
    // flag has changed.
    layoutRail();
    invalidateLayer();
}

void SoundBrowserPage::setWorkbenchCover (const juce::Image& picture, bool show)
{
    workbenchCover = picture;
    // coverShown is true only while there is a valid picture; showWorkbenchCover keeps the same
    // rule.
    coverShown = show && workbenchCover.isValid();
    repaint();
}

void SoundBrowserPage::showWorkbenchCover (bool show)
{
    const bool shown = show && workbenchCover.isValid();
    if (shown == coverShown)
        return;
    coverShown = shown;
    repaint();
}

// The compact and open targets count as well as their running flags, so a closed or compact page
// at rest is not settled. The target of wide is left out: normal and expanded both qualify.
bool SoundBrowserPage::isSettled() const
{
    return size.open.target && ! size.compact.target && ! size.open.running && ! size.compact.running && ! size.wide.running;
}

// One of the size clock's toggles towards on: off screen it is there at once.
void SoundBrowserPage::moveSize (libmotion::Toggle& toggle, bool on, float inMs, float outMs)
{
    toggle.set (on);
    // The 1000 ms steps are longer than the 240 to 340 ms the callers pass, and the loop goes on
    // until step reports that nothing moves.
    if (! animates())
        while (toggle.step (1000.0f, inMs, outMs))
        {
        }
    if (toggle.running && ! sizeClock.isRunning())
        sizeClock.start();
}

void SoundBrowserPage::slideOpen (bool on)
{
    moveSize (size.open, on, 340.0f, 300.0f);
    if (onSizeStep)
        onSizeStep (size.open.running);
    invalidateLayer();
}

void SoundBrowserPage::setExpanded (bool on)
{
    if (model.expanded == on)
        return;
    // Set before layoutRail, which reads it for the scroll limit.
    model.expanded = on;
    moveSize (size.wide, on, 340.0f, 300.0f);
    // A taller panel leaves less to scroll. With listTop 80, 900 px of content and a 400 px panel
    // the furthest scroll is 580. The clamp comes after moveSize because panelHeight reads the
    // value that call may have changed.
    model.listScroll = juce::jlimit (0, juce::jmax (0, model.listTop + model.contentHeight - panelHeight()), model.listScroll);
    if (onSizeStep)
        onSizeStep (size.wide.running);
    layoutRail();
    invalidateLayer();
}

void SoundBrowserPage::setCompact (bool on)
{
    // Compares with the target, not the present value, so that asking again in mid move does not
    // restart it.
    if (size.compact.target == on)
        return;
    moveSize (size.compact, on, 240.0f, 240.0f);
    if (onSizeStep)
        onSizeStep (size.compact.running);
    invalidateLayer();
}

bool SoundBrowserPage::stepSize (float dtMs)
{
    const auto s = size.step (dtMs, getWidth(), getHeight(), true);
    if (onSizeStep)
        onSizeStep (s.moving);
    invalidateLayer();
    return s.moving;
}

void SoundBrowserPage::paintPanelKeys (juce::Graphics& g)
{
    paintCloseButton (g, dismissTab(), hover.region == SoundBrowserModel::dismissTab);
    if (workbenchMode)
        return;
    // The label names the view a click leads to, not the one on show.
    const auto label = model.expanded ? juce::String ("COMPACT VIEW") : juce::String ("EXPAND");
    const auto face = fonts::bold (12.0f);
    const int w = fonts::textWidth (face, label);
    const auto toggle = viewToggle();
    const bool hot = hover.region == SoundBrowserModel::viewToggle;
    // Centres chevron and label as one group, 16 px being the 10 px chevron and a 6 px gap. A 60
    // px label makes the group 76 px, starting 38 px left of the toggle's centre.
    const float x = (float) toggle.getCentreX() - (float) (w + 16) / 2.0f;
    const auto tone = ink.withAlpha (hot ? 1.0f : 0.7f);
    paintChevron (g, { x, (float) toggle.getY() + 7.0f, 10.0f, 10.0f }, tone, model.expanded ? 2 : 3);
    g.setColour (tone);
    g.setFont (face);
    g.drawText (label, juce::Rectangle<float> (x + 16.0f, (float) toggle.getY(), (float) w + 2.0f, (float) toggle.getHeight()),
                juce::Justification::centredLeft, false);
}
} // namespace dusker
