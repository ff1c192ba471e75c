/*
 * Lays out and paints a bar that crossfades between an ADD LANE button and a row of role chips. An
 * index into kinds() is the common currency: layout returns its items in that order, hoverText
 * takes such an index, and paintBar compares it with BarLook::hover. paintBar gets its chip bounds
 * from layout, which measures the labels in the same font that paints them, so the two must change
 * together.
 */
#include "ui/sequencer/AddLanePicker.h"
#include "core/RoleTables.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker::lanepicker
{
namespace
{
const juce::Colour chipFill { 0xff211a11 };
// Texts are drawn light on the page's dark ground.
const juce::Colour text = palette::cream;
} // namespace

const std::array<Role, 14>& kinds()
{
    static const std::array<Role, 14> order { Role::kick,  Role::snare, Role::closedHat, Role::openHat, Role::ride,
                                              Role::crash, Role::tom,   Role::shaker,    Role::perc,    Role::rim,
                                              Role::clap,  Role::cowbell, Role::fx,      Role::ambiance };
    return order;
}

std::vector<Item> layout (juce::Rectangle<int> bar)
{
    std::vector<Item> items;
    if (bar.isEmpty())
        return items;
    const auto font = fonts::tracked (12.0f, 700);
    std::array<int, 14> widths {};
    int total = 0;
    for (size_t i = 0; i < kinds().size(); ++i)
    {
        // Of the 26 px beyond the label, paintBar uses 17 before the text and 2 after it, which
        // leaves 7 px of slack.
        widths[i] = (int) std::ceil (font.getStringWidthFloat (roleLabel (kinds()[i]))) + 26;
        total += widths[i];
    }
    // The 108 px are what the chips cannot use: 44 at the left, 13 gaps of 4 and the extra 12
    // before ambiance. Widths that add up to room therefore end the last chip exactly at the bar's
    // right edge.
    const int room = std::max (bar.getWidth() - 108, 0);
    const int n = (int) kinds().size();
    // A spare of 30 px gives each of the 14 chips 2 more and the first two a third. In the other
    // branch the widths are rounded down, so their sum stays within room.
    if (total <= room || total == 0)
    {
        const int spare = room - total;
        for (int i = 0; i < n; ++i)
            widths[(size_t) i] += spare / n + (i < spare % n ? 1 : 0);
    }
    else
        for (auto& w : widths)
            w = (int) ((juce::int64) room * w / total);
    int x = bar.getX() + 44;
    for (int i = 0; i < n; ++i)
    {
        if (kinds()[(size_t) i] == Role::ambiance)
            x += 12;
        items.push_back ({ kinds()[(size_t) i], { x, bar.getY(), widths[(size_t) i], bar.getHeight() } });
        x += widths[(size_t) i] + 4;
    }
    return items;
}

juce::String hoverText (int item)
{
    if (item < 0 || item >= (int) kinds().size())
        return {};
    const auto role = kinds()[(size_t) item];
    return role == Role::ambiance ? juce::String ("ADD AN AMBIANCE LANE") : "ADD " + roleLabel (role) + " LANE";
}

void paintBar (juce::Graphics& g, juce::Rectangle<int> barArea, const BarLook& look)
{
    if (barArea.isEmpty())
        return;
    const auto bar = barArea.toFloat();
    // Smoothstep easing: a fade of 0.25 becomes about 0.16, while 0, 0.5 and 1 stay as they are.
    // Between the ends both the button and the picker are drawn, weighted 1 - e and e.
    const float d = juce::jlimit (0.0f, 1.0f, look.pickerFade), e = (3.0f - 2.0f * d) * d * d;
    const float cy = bar.getCentreY();
    const auto font = fonts::tracked (12.0f, 700);
    if (e < 0.999f)
    {
        const float x = 1.0f - e;
        if (look.full)
        {
            g.setColour (text.withAlpha (0.4f * x));
            g.setFont (font);
            g.drawText (juce::String::fromUTF8 ("12 / 12 LANES \xc2\xb7 REMOVE A LANE TO ADD ANOTHER"),
                        bar.withTrimmedLeft (26.0f), juce::Justification::centredLeft);
        }
        else
        {
            const auto kind = juce::Colour (roleColour (look.nextKind));
            if (look.dropHover)
            {
                g.setColour (palette::gold.withAlpha (x));
                drawInsetOutline (g, bar, 5.0f, 1.0f);
            }
            g.setColour (text.withAlpha ((look.dropHover ? 0.16f : 0.09f) * x));
            g.drawRoundedRectangle (bar.reduced (0.5f), 4.0f, 1.0f);
            g.setColour (kind.withAlpha ((look.dropHover ? 1.0f : 0.5f) * x));
            g.fillRoundedRectangle (bar.getX() + 14.0f, cy - 9.0f, 3.0f, 18.0f, 1.5f);
            const auto colour = text.withAlpha ((look.dropHover ? 1.0f : 0.8f) * x);
            paintPlusGlyph (g, { bar.getX() + 26.0f, cy - 6.0f, 12.0f, 12.0f }, colour);
            g.setColour (colour);
            g.setFont (font);
            g.drawText ("ADD LANE", bar.withTrimmedLeft (44.0f), juce::Justification::centredLeft);
        }
    }
    if (e <= 0.001f)
        return;
    // The plus sits exactly where the button draws its own, so it holds its place during the fade.
    paintPlusGlyph (g, { bar.getX() + 26.0f, cy - 6.0f, 12.0f, 12.0f }, text.withAlpha (0.8f * e));
    const auto items = layout (barArea);
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Each chip lags the one before it by 0.035. The factor 1.455 makes up for the largest
        // lag, 13 * 0.035 = 0.455, so the last chip starts at an e of about 0.31 and still reaches
        // 1 when e does.
        const float ei = juce::jlimit (0.0f, 1.0f, (13.0f * 0.035f + 1.0f) * e - (float) i * 0.035f);
        if (ei <= 0.001f)
            continue;
        const bool hovered = (int) i == look.hover;
        const auto colour = juce::Colour (roleColour (items[i].role));
        const auto chip = items[i].bounds.toFloat().withTrimmedTop (1.0f).withTrimmedBottom (1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.22f * ei));
        g.fillRoundedRectangle (chip.translated (0.0f, 1.0f), 3.0f);
        g.setColour (chipFill.withAlpha (ei));
        g.fillRoundedRectangle (chip, 3.0f);
        if (hovered)
        {
            g.setColour (colour.withAlpha (0.16f * ei));
            g.fillRoundedRectangle (chip, 3.0f);
        }
        {
            // The clip is only for the light top line and the dark bottom line. Clip regions can
            // only shrink, so without the restore at the end of this block the following chips
            // would be cut away.
            juce::Graphics::ScopedSaveState saved (g);
            g.reduceClipRegion (chip.toNearestInt());
            g.setColour (text.withAlpha ((hovered ? 0.1f : 0.06f) * ei));
            g.fillRect (chip.withHeight (1.0f));
            g.setColour (juce::Colours::black.withAlpha (0.24f * ei));
            g.fillRect (chip.withTop (chip.getBottom() - 1.0f));
        }
        g.setColour (colour.withAlpha ((hovered ? 1.0f : 0.85f) * ei));
        g.fillRoundedRectangle (chip.getX() + 8.0f, chip.getCentreY() - 6.0f, 3.0f, 12.0f, 1.0f);
        g.setColour (colour.withAlpha ((hovered ? 1.0f : 0.82f) * ei));
        g.setFont (font);
        // A chip squeezed below 19 px would give a negative text width, hence the floor of 0;
        // longer labels end in an ellipsis.
        g.drawText (roleLabel (items[i].role), chip.withTrimmedLeft (17.0f).withWidth (std::max (0.0f, chip.getWidth() - 19.0f)),
                    juce::Justification::centredLeft, true);
    }
}
} // namespace dusker::lanepicker
