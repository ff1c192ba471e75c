/*
 * Lays out, paints and labels the record strip and builds the rows of its two menus. layout
 * divides the strip's width into key rectangles, and paint draws those rectangles from a Look
 * snapshot of the settings and pointer, so neither keeps any state. Both measure text with the
 * same fonts, and their width formulas have to stay in step. The menu builders read the
 * processor's current settings once to mark the selected rows; each row's action writes its value
 * back and then runs the caller's follow-up.
 */
#include "ui/sequencer/PadRecordStrip.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sequencer/RecordOptions.h"
#include "ui/sequencer/SnapGlyph.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker::padstrip
{
namespace
{
const juce::Colour stripInk { 0xff15100a };

juce::Font labelFont()
{
    return fonts::tracked (12.0f, 700);
}

juce::Font valueFont()
{
    return fonts::untracked (12.0f, 700);
}

int widest (std::initializer_list<juce::String> texts, const juce::Font& font)
{
    int w = 0;
    for (const auto& t : texts)
        w = std::max (w, fonts::textWidth (font, t));
    return w;
}

// Measures all the rates, not just the current one, so the key keeps its width when another rate
// is chosen.
int widestRate()
{
    int w = 0;
    for (const auto& r : repeatRates)
        w = std::max (w, fonts::textWidth (valueFont(), r.label));
    return w;
}

juce::String countText (int bars)
{
    // Zero and below read as OFF, and everything from 2 up reads as "2 BARS".
    return bars <= 0 ? "OFF" : bars == 1 ? "1 BAR" : "2 BARS";
}

// The strip's key: a label part and a value part.
void paintKey (juce::Graphics& g, juce::Rectangle<int> label, juce::Rectangle<int> value, const juce::String& text,
               bool accented, juce::Colour accent, const juce::String& valueText, bool caret, bool enabled, bool active,
               juce::Point<int> pointer)
{
    // Only the label half counts as hovered here; the caller reports a pointer over the value half
    // through active.
    const bool hovered = label.contains (pointer);
    const auto ground = value.isEmpty() ? label : label.getUnion (value);
    g.setColour (palette::paper.withAlpha ((hovered || active ? 0.17f : 0.09f) * 1.15f));
    g.fillRoundedRectangle (ground.toFloat(), 3.0f);
    juce::Colour labelColour = palette::paper.withAlpha (hovered ? 1.0f : 0.7f);
    if (accented)
    {
        g.setColour (hovered ? accent.brighter (0.08f) : accent);
        g.fillRoundedRectangle (label.toFloat(), 3.0f);
        // A bright accent gets dark text and a dark one light text, so the label stays readable on
        // either.
        labelColour = accent.getBrightness() > 0.6f ? stripInk : palette::paper;
    }
    g.setColour (labelColour);
    g.setFont (fonts::bold (12.0f));
    g.drawText (text, label, juce::Justification::centred, false);
    g.setColour (palette::paper.withAlpha (0.14f));
    g.fillRect ((float) label.getRight(), (float) label.getY() + 5.0f, 1.0f, std::max (0.0f, (float) label.getHeight() - 10.0f));
    if (value.isEmpty())
        return;
    const auto valueColour = palette::paper.withAlpha (! enabled ? 0.4f : active ? 1.0f : 0.86f);
    g.setColour (valueColour);
    g.setFont (valueFont());
    // The text starts 10 px in and gives up 20 px of width, or 30 with a caret: a 60 px value
    // leaves 40 or 30. The caret's box begins 18 px from the right edge.
    g.drawText (valueText, value.getX() + 10, value.getY(), std::max (0, value.getWidth() - (caret ? 30 : 20)),
                value.getHeight(), juce::Justification::centredLeft, false);
    if (caret)
        paintCaret (g, { (float) value.getRight() - 18.0f, (float) value.getCentreY() - 5.0f, 10.0f, 10.0f }, valueColour, false);
}
} // namespace

juce::String repeatRateLabel (float steps)
{
    size_t best = 0;
    // The strict comparison is what keeps the earlier entry on a tie: 3.0 is 1.0 away from both
    // 4.0 and 2.0 and yields "1/4". A value of 0.6 is nearest to 2/3 and yields "1/16T".
    for (size_t i = 1; i < repeatRates.size(); ++i)
        if (std::abs (repeatRates[i].steps - steps) < std::abs (repeatRates[best].steps - steps))
            best = i;
    return repeatRates[best].label;
}

juce::String snapLabel (float grid)
{
    // Values are in steps of a sixteenth, so 1/4 is 4. The order differs from repeatRates and
    // there is no 1/8T, so a grid of 4/3 falls through to the default label.
    static constexpr RepeatRate snaps[] { { "1/4", 4.0f }, { "1/8", 2.0f }, { "1/16", 1.0f },
                                          { "1/32", 0.5f }, { "1/16T", 2.0f / 3.0f }, { "FREE", 0.0f } };
    for (const auto& s : snaps)
        if (std::abs (s.steps - grid) <= 0.001f)
            return s.label;
    return "1/16";
}

int faceSwitchLabelWidth (bool pads)
{
    return fonts::textWidth (fonts::bold (12.0f), pads ? "PADS" : "STEPS") + 14 + 12;
}

Rects layout (juce::Rectangle<int> strip)
{
    Rects r;
    r.recordBar = strip;
    const int x = strip.getX(), w = strip.getWidth(), t = strip.getY() + 2;
    const int face = faceSwitchLabelWidth (true) + faceSwitchLabelWidth (false) + 34;
    // d is the width still free, up to the strip's right edge. The keys start at face, counted
    // from x = 0 and not from the strip's left edge, which leaves room for the face switch.
    int d = std::max (0, x + w - face);

    const int x1 = face;
    // Each part takes at most what is left and d then shrinks by what was taken, so d never goes
    // negative. If d is 100, a 70 px label and an 80 px value get 70 and 30, and the fixed, count
    // and replace keys end up with no width.
    const int l = std::min (d, fonts::textWidth (labelFont(), "REPEAT") + 24);
    r.repeatLabelChip = { x1, t, l, 20 };
    const int o = std::min (d - l, widestRate() + 34);
    r.repeatValueChip = { x1 + l, t, o, 20 };
    d -= l + o;

    const int g1 = std::min (d, 10);
    const int fl = std::min (d - g1, fonts::textWidth (labelFont(), "FIXED") + 24);
    r.fixedLabelChip = { r.repeatValueChip.getRight() + g1, t, fl, 20 };
    const int fv = std::min (d - g1 - fl, fonts::textWidth (valueFont(), "100%") + 20);
    r.fixedValueChip = { r.fixedLabelChip.getRight(), t, fv, 20 };
    d -= g1 + fl + fv;

    const int g2 = std::min (d, 10), g3 = std::min (d - g2, 6);
    // With enough room the divider sits 16 px past the fixed key, and the count key starts another
    // 16 px after it.
    r.recordDividerX = r.fixedValueChip.getRight() + g2 + g3;
    d -= g2 + g3;

    const int g4 = std::min (d, 16);
    const int e = std::min (d - g4, fonts::textWidth (labelFont(), "COUNT") + 24);
    const int b = std::min (d - g4 - e, widest ({ "OFF", "1 BAR", "2 BARS" }, valueFont()) + 34);
    // Label and value share one rectangle here; paint splits it again with the same label width,
    // so a change to that formula belongs in both places.
    r.countChip = { r.recordDividerX + g4, t, e + b, 20 };
    d -= g4 + e + b;

    const int g5 = std::min (d, 10);
    const int rw = std::min (d - g5, fonts::textWidth (labelFont(), "REPLACE") + 24);
    r.replaceChip = { r.countChip.getRight() + g5, t, rw, 20 };
    d -= g5 + rw;

    const int g6 = std::min (d, 16);
    // The snap key keeps its 86 px whatever is left. With d at 60 the gap is 16 and the shortfall
    // 42, so it moves 21 px left and starts 5 px before the replace key's end. From d = 102 up
    // there is no shift.
    r.snapChip = { r.replaceChip.getRight() + g6 + std::min (0, d - g6 - 86) / 2, t - 1, 86, 22 };
    return r;
}

void paint (juce::Graphics& g, const Rects& r, const Look& look)
{
    // An empty first key means layout had no room at all, so nothing is drawn, the snap key
    // included.
    if (r.repeatLabelChip.isEmpty())
        return;
    const auto p = look.pointer;
    paintKey (g, r.repeatLabelChip, r.repeatValueChip, "REPEAT", look.repeatOn, palette::paper,
              repeatRateLabel (look.repeatRate), true, look.repeatOn, r.repeatValueChip.contains (p) || look.repeatMenuOpen, p);
    paintKey (g, r.fixedLabelChip, r.fixedValueChip, "FIXED", look.fixedOn, palette::paper,
              juce::String (juce::roundToInt (look.fixedVelocity * 100.0f)) + "%", false, look.fixedOn,
              r.fixedValueChip.contains (p) || look.fixedDragging, p);
    // In a chip narrower than its label the label takes the full width and the value comes out
    // empty, which makes paintKey stop after the label.
    const int countLabelWidth = std::min (r.countChip.getWidth(), fonts::textWidth (labelFont(), "COUNT") + 24);
    const auto countLabel = r.countChip.withWidth (countLabelWidth);
    const auto countValue = r.countChip.withTrimmedLeft (countLabelWidth);
    paintKey (g, countLabel, countValue, "COUNT", false, palette::paper, countText (look.countIn), true, true,
              r.countChip.contains (p) || look.countMenuOpen, p);

    g.setColour (palette::paper.withAlpha (0.12f));
    g.fillRect ((float) r.recordDividerX, (float) r.recordBar.getY() + 6.0f, 1.0f,
                std::max (0.0f, (float) r.recordBar.getHeight() - 12.0f));

    if (! r.replaceChip.isEmpty())
    {
        const bool hovered = r.replaceChip.contains (p);
        if (look.replaceOn)
            g.setColour (hovered ? palette::red.brighter (0.08f) : palette::red);
        else
            g.setColour (palette::paper.withAlpha ((hovered ? 0.17f : 0.09f) * 1.15f));
        g.fillRoundedRectangle (r.replaceChip.toFloat(), 3.0f);
        g.setColour (look.replaceOn ? palette::paper : palette::paper.withAlpha (hovered ? 1.0f : 0.7f));
        g.setFont (fonts::bold (12.0f));
        g.drawText ("REPLACE", r.replaceChip, juce::Justification::centred, false);
    }

    const bool snapHovered = r.snapChip.contains (p);
    const auto glyphArea = r.snapChip.withWidth (std::min (r.snapChip.getWidth(), 18)).toFloat();
    // The glyph is centred in the key's first 18 px and the label takes the rest. A grid of 0,
    // labelled FREE, passes false for the glyph's on flag.
    paintMagnetGlyph (g, juce::Rectangle<float> (13.0f, 13.0f).withCentre (glyphArea.getCentre()),
                      palette::paper.withAlpha (snapHovered ? 1.0f : 0.55f), look.grid > 0.0f, palette::red);
    g.setColour (palette::paper.withAlpha (snapHovered ? 1.0f : 0.85f));
    g.setFont (fonts::untracked (12.0f, 600));
    g.drawText (snapLabel (look.grid), r.snapChip.withTrimmedLeft (std::min (r.snapChip.getWidth(), 18)),
                juce::Justification::centredLeft, false);
}

std::vector<InkMenu::Item> repeatRateMenu (DuskerProcessor& p, std::function<void()> after)
{
    std::vector<InkMenu::Item> items;
    // Read once while the menu is built, so the tick shows the rate at that moment. The actions
    // hold the processor by reference and must not outlive it.
    const float now = p.getPadInput().repeatRateSteps();
    for (const auto& rate : repeatRates)
    {
        const float steps = rate.steps;
        InkMenu::Item item (rate.label, [&p, steps, after]
        {
            recordoptions::setRepeatRate (p, steps);
            if (after)
                after();
        });
        // The closest two rates are 1/6 of a step apart, so a tolerance of 0.01 can tick at most
        // one row.
        item.selected = std::abs (now - steps) < 0.01f;
        items.push_back (std::move (item));
    }
    return items;
}

std::vector<InkMenu::Item> countInMenu (DuskerProcessor& p, std::function<void()> after, std::function<void()> afterPadMap)
{
    // Wraps an action so that the follow-up runs after the value is stored. Both are captured by
    // copy, because the rows are used after this function has returned.
    auto then = [after] (std::function<void()> action)
    {
        return [action, after]
        {
            action();
            if (after)
                after();
        };
    };
    std::vector<InkMenu::Item> items;
    const int countIn = p.getRecorder().settings().countIn;
    for (int bars = 0; bars <= 2; ++bars)
    {
        InkMenu::Item item (countText (bars), then ([&p, bars] { recordoptions::setCountIn (p, bars); }));
        item.selected = countIn == bars;
        items.push_back (std::move (item));
    }

    std::vector<InkMenu::Item> click;
    // Clamped so that one of the three rows is ticked whatever is stored: a division of 7 ticks
    // "1/16".
    const int division = juce::jlimit (0, 2, p.getMetronome().division.load());
    const char* divisions[] { "1/4", "1/8", "1/16" };
    for (int d = 0; d < 3; ++d)
    {
        InkMenu::Item item (divisions[d], then ([&p, d] { recordoptions::setClickDivision (p, d); }));
        item.selected = division == d;
        click.push_back (std::move (item));
    }
    // Compared as a whole percentage, so a level of 0.6 ticks none of the four rows.
    const int level = juce::roundToInt (p.getMetronome().level.load() * 100.0f);
    for (int percent : { 25, 50, 75, 100 })
    {
        InkMenu::Item item (juce::String (percent) + "%", then ([&p, percent] { recordoptions::setClickLevel (p, percent); }));
        item.selected = level == percent;
        item.separatorBefore = percent == 25;
        click.push_back (std::move (item));
    }
    items.push_back (InkMenu::Item::submenu ("The click", std::move (click), true));

    std::vector<InkMenu::Item> pads;
    for (int map = 0; map < 3; ++map)
    {
        // Pad map rows bypass the wrapper: they run afterPadMap and not after.
        InkMenu::Item item (padMapName (map), [&p, map, afterPadMap]
        {
            setPadMap (p, map);
            if (afterPadMap)
                afterPadMap();
        });
        item.selected = p.getPadMap() == map;
        pads.push_back (std::move (item));
    }
    std::vector<InkMenu::Item> channels;
    const auto settings = p.getPadInput().settings();
    {
        // Channel 0 stands for all channels, which is why the numbered rows below start at 1 and
        // use their number unchanged.
        InkMenu::Item omni ("OMNI", then ([&p] { recordoptions::setMidiChannel (p, 0); }));
        omni.selected = settings.midiChannel == 0;
        channels.push_back (std::move (omni));
    }
    for (int n = 1; n <= 16; ++n)
    {
        InkMenu::Item item ("CHANNEL " + juce::String (n), then ([&p, n] { recordoptions::setMidiChannel (p, n); }));
        item.selected = settings.midiChannel == n;
        item.separatorBefore = n == 1;
        channels.push_back (std::move (item));
    }
    pads.push_back (InkMenu::Item::submenu ("Listens on", std::move (channels), true));
    std::vector<InkMenu::Item> curves;
    const char* curveNames[] { "SOFT", "LINEAR", "HARD" };
    for (int c = 0; c < 3; ++c)
    {
        InkMenu::Item item (curveNames[c], then ([&p, c] { recordoptions::setVelocityCurve (p, c); }));
        // A stored curve out of range ticks the nearest end, so one row is always marked.
        item.selected = juce::jlimit (0, 2, settings.velCurve) == c;
        curves.push_back (std::move (item));
    }
    pads.push_back (InkMenu::Item::submenu ("Velocity curve", std::move (curves), false));
    // Channels and curves were moved into pads above, so pads has to be complete before it is
    // moved in here.
    items.push_back (InkMenu::Item::submenu ("Pads answer to", std::move (pads), true));
    return items;
}

void setPadMap (DuskerProcessor& p, int map)
{
    p.setPadMap (map);
}

juce::String padMapName (int map)
{
    // Any value other than 0 and 2 gets the chromatic name, out-of-range ones included.
    return map == 0 ? "GM DRUMS" : map == 2 ? "CLASSIC MPC" : "CHROMATIC FROM C1";
}

juce::String padMapCaption (int map)
{
    // The literal holds bytes outside ASCII, which JUCE's plain char constructor does not accept;
    // fromUTF8 decodes them.
    return padMapName (map) + juce::String::fromUTF8 (" \xe2\x80\x94 PADS ONLY, THE LOOP IS UNTOUCHED");
}
} // namespace dusker::padstrip
