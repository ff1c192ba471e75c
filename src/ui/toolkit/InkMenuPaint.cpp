// Painting of the ink menu's cards, chips and rows.
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
// Draws the open cards in level order, so a deeper submenu lands on top of the card it came from.
// Each card goes from background to heading to rows to scroll thumb, with the chips drawn on the
// root card alone. All positions come from the layout stored in the levels and from the rowBounds
// and chipBounds helpers, and colours follow the menu-wide light flag and foreground. Painting
// changes no menu state, but it does call the value getters of visible value rows.
void InkMenu::paint (juce::Graphics& g)
{
    for (int i = 0; i < (int) levels.size(); ++i)
    {
        // A fading card is composited through one layer, so its overlapping background, highlights
        // and text fade as a single image. At full opacity the layer is skipped because it would
        // cost an offscreen pass for no visible change.
        const bool layered = levels[(size_t) i].fade < 0.999f;
        if (layered)
            g.beginTransparencyLayer (levels[(size_t) i].fade);
        paintLevel (g, i);
        if (layered)
            g.endTransparencyLayer();
    }
}

void InkMenu::paintLevel (juce::Graphics& g, int index)
{
    const auto& level = levels[(size_t) index];
    const auto card = level.bounds;
    const auto f = light ? palette::ink : palette::paper;
    paintSlabBackground (g, card.toFloat(), foreground, true, light);

    if (index == 0)
    {
        if (title.isNotEmpty())
            paintHeading (g, title, juce::Rectangle<int> (card.getX() + 16, card.getY() + 10, card.getWidth() - 32, 30).toFloat(),
                          {}, light);
        paintChips (g, level);
    }
    // A level holding a live component gets only the card background here, with no title, rows or
    // thumb. The pointer is a SafePointer, so it reads null once that component is deleted.
    if (level.panel != nullptr)
        return;
    if (level.isSubmenu)
    {
        auto colour = light ? readableOnLight (foreground) : foreground;
        g.setColour (colour);
        g.setFont (fonts::display (20.0f));
        g.drawText (level.title.toUpperCase(),
                    juce::Rectangle<int> (card.getX() + 16, card.getY() + 10, juce::jmax (0, card.getWidth() - 32), 30),
                    juce::Justification::centredLeft, true);
    }

    const juce::Rectangle<int> list (level.listX, level.listY, level.listWidth, level.listHeight);
    {
        juce::Graphics::ScopedSaveState save (g);
        // Rows scrolled partly out of view are cut at the list edges instead of running over the
        // title or chips. The saved state ends with this block, which lifts the clip before the
        // thumb is drawn.
        g.reduceClipRegion (list);
        for (int i = 0; i < (int) level.items.size(); ++i)
        {
            const auto r = rowBounds (index, i);
            if (! r.intersects (list))
                continue;
            const auto& item = level.items[(size_t) i];
            if (item.separatorBefore)
            {
                g.setColour (f.withAlpha (0.1f));
                g.fillRect (r.getX() + 16, r.getY() - 5, r.getWidth() - 32, 1);
            }
            // The row whose submenu is open stays lit while the pointer is inside that submenu. A
            // disabled row never lights up.
            paintRow (g, level, item, r, item.enabled && (level.hovered == i || level.openChild == i));
        }
    }
    // The thumb appears only when content overflows, which also keeps the division by ch - lh
    // below away from zero.
    if (level.listHeight < level.contentHeight)
    {
        const float lh = (float) level.listHeight, ch = (float) level.contentHeight;
        // Thumb length is the visible share of the content, at least 16 px. With a 200 px list and
        // 400 px of content it is 100 px, and a scroll of 100 puts it 50 px down, halfway along
        // its travel.
        const float thumb = juce::jmax (16.0f, lh * lh / ch);
        const float top = (float) level.listY + (lh - thumb) * (float) level.scroll / (ch - lh);
        g.setColour (f.withAlpha (0.28f));
        g.fillRoundedRectangle ((float) card.getRight() - 5.0f, top, 2.0f, thumb, 1.0f);
    }
}

void InkMenu::paintChips (juce::Graphics& g, const Level& root)
{
    const auto f = light ? palette::ink : palette::paper;
    for (int i = 0; i < (int) chips.size(); ++i)
    {
        const auto& chip = chips[(size_t) i];
        const auto r = chipBounds (i).toFloat();
        const bool focused = chipFocus == i && chip.enabled;
        if (light) g.setColour (palette::ink.withAlpha (focused ? 0.07f : 0.045f));
        else g.setColour (focused ? palette::inkHover : palette::inkChip);
        g.fillRoundedRectangle (r, 9.0f);
        const auto iconArea = juce::Rectangle<float> (16.0f, 16.0f).withCentre ({ r.getCentreX(), r.getY() + 6.0f + 8.0f });
        const auto iconColour = f.withAlpha (chip.enabled ? 1.0f : 0.3f);
        // Kinds outside 0 to 3 get no icon, just the label.
        if (chip.kind == 3) paintSaveGlyph (g, iconArea, iconColour);
        else if (chip.kind >= 0 && chip.kind <= 2) paintIcon (g, 34 + chip.kind, iconArea, iconColour);
        g.setColour (f.withAlpha (chip.enabled ? 0.7f : 0.3f));
        g.setFont (fonts::tracked (7.5f, 800));
        g.drawText (chip.label.toUpperCase(), juce::Rectangle<float> (r.getX(), r.getY() + 28.0f - 7.0f, r.getWidth(), 14.0f),
                    juce::Justification::centred, true);
    }
    juce::ignoreUnused (root);
}

// The level and item must be references to the elements stored in levels, not copies, because the
// armed row is recognised by turning their addresses back into indices.
void InkMenu::paintRow (juce::Graphics& g, const Level& level, const Item& item, juce::Rectangle<int> r, bool highlighted)
{
    const auto f = light ? palette::ink : palette::paper;
    const float x = (float) r.getX(), y = (float) r.getY(), w = (float) r.getWidth(), h = (float) r.getHeight();
    paintRowHighlight (g, r, highlighted, item.selected, foreground, light);
    const float alpha = item.enabled ? 1.0f : 0.35f;

    // Value rows are finished inside this branch, so ticks, details, badges, chevrons and the
    // confirm prompt do not apply to them.
    if (item.isValueRow())
    {
        const auto c = f.withAlpha (alpha);
        paintIcon (g, item.glyph, { x + 18, y + 5, 16, 16 }, c);
        g.setColour (c);
        g.setFont (fonts::untracked (12.0f, 700));
        g.drawText (item.text, juce::Rectangle<float> (x + 44, y + 4, w - 102, 20), juce::Justification::centredLeft, true);
        // The getter is read on every paint, and the clamp keeps the fill within the track: a
        // returned 3 shows as 5% with an empty bar.
        const int value = juce::jlimit (5, 100, item.valueGetter());
        g.drawText (juce::String (value) + "%", juce::Rectangle<float> (x + w - 52, y + 4, 36, 20),
                    juce::Justification::centredRight, false);
        const juce::Rectangle<float> track (x + 48, y + h - 13, w - 74, 4);
        g.setColour (f.withAlpha (0.18f));
        g.fillRoundedRectangle (track, 2.0f);
        // Maps 5..100 onto the track width. In a 254 px row the track is 180 px, so a value of 43
        // fills 38 * 180 / 95 = 72 px.
        const float fill = (float) (value - 5) * (w - 74) / 95.0f;
        g.setColour (palette::red);
        g.fillRoundedRectangle (track.withWidth (fill), 2.0f);
        const auto knob = juce::Rectangle<float> (12, 12).withCentre ({ track.getX() + fill, track.getCentreY() });
        g.setColour (light ? palette::paper : palette::ink);
        g.fillEllipse (knob);
        g.setColour (palette::red);
        g.drawEllipse (knob, 1.5f);
        return;
    }

    juce::Colour label;
    if (item.ticked) label = light ? palette::tickOnPaper : palette::tickOnInk;
    else if (item.selected) label = foreground.getPerceivedBrightness() > 0.5f ? palette::ink : palette::paper;
    else label = f;
    // Destructive rows in the warning colour; an armed one asks with a "?".
    const bool armedHere = item.confirm && confirmLevel == (int) (&level - levels.data())
                           && confirmRow == (int) (&item - level.items.data());
    // Overrides the ticked and selected colours, but comes before the alpha step so a disabled
    // destructive row still dims.
    if (item.confirm)
        label = light ? palette::tickOnPaper : palette::red;
    label = label.withMultipliedAlpha (alpha);
    const auto text = armedHere ? item.text + "?" : item.text;

    // The indent depends on the whole level, so labels line up even on rows without a mark.
    const float labelX = level.hasMarks ? x + 44 : x + 18;
    // Reserves room for the chevron and badge so long text is shortened before reaching them. A
    // 240 px row with marks, chevron and badge leaves 240 - 44 - 14 - 16 - 46 = 120 px.
    const float labelW = juce::jmax (0.0f, w - (labelX - x) - 14 - (item.isSubmenuRow() ? 16.0f : 0.0f) - (item.custom ? 46.0f : 0.0f));
    // A glyph wins over a swatch when a row has both; the two share the same centre, 26 px in and
    // 16 px down.
    if (item.glyph == noIcon && ! item.colour.isTransparent())
    {
        g.setColour (item.colour.withMultipliedAlpha (alpha));
        g.fillEllipse (x + 21, y + 11, 10, 10);
    }
    else if (item.glyph != noIcon)
        paintIcon (g, item.glyph, { x + 18, y + 8, 16, 16 }, label);

    g.setColour (label);
    g.setFont (fonts::untracked (12.0f, 700));
    if (item.detail.isNotEmpty())
    {
        g.drawText (text, juce::Rectangle<float> (labelX, y + 6, labelW, 18), juce::Justification::centredLeft, true);
        g.setColour (f.withAlpha (item.enabled ? 0.6f : 0.3f));
        g.setFont (fonts::untracked (11.0f, 600));
        g.drawText (item.detail, juce::Rectangle<float> (labelX, y + 24, labelW, 16), juce::Justification::centredLeft, true);
    }
    else
        g.drawText (text, juce::Rectangle<float> (labelX, y, labelW, h), juce::Justification::centredLeft, true);

    if (item.custom)
    {
        // On a selected row the badge takes the label colour, which already carries the disabled
        // alpha, so only the gold is dimmed here.
        auto gold = item.selected ? label : (light ? readableOnLight (palette::gold) : palette::gold).withMultipliedAlpha (alpha);
        // The 16 px shift matches the chevron's reserve in the label width.
        const float right = x + w - (item.isSubmenuRow() ? 30.0f : 14.0f);
        g.setColour (gold);
        g.setFont (fonts::untracked (10.0f, 700));
        g.drawText ("CUSTOM", juce::Rectangle<float> (right - 44, y, 44, h), juce::Justification::centredRight, false);
    }
    if (item.isSubmenuRow())
    {
        juce::Path chevron;
        chevron.startNewSubPath (x + w - 21, y + 12.5f);
        chevron.lineTo (x + w - 17.5f, y + 16);
        chevron.lineTo (x + w - 21, y + 19.5f);
        g.setColour (label.withMultipliedAlpha (0.8f));
        g.strokePath (chevron, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}
} // namespace dusker
