/*
 * Turns the panel's grid and the recorder's strength into menu rows, and passes the record
 * options' values on to the processor. The menu is a snapshot: the ticks are worked out when it is
 * built, while the rows' callbacks act on the panel or processor when chosen.
 */
#include "ui/sequencer/RecordOptions.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sequencer/SequencerPanel.h"
#include <cmath>

namespace dusker::recordoptions
{
namespace
{
struct SnapItem
{
    const char* text;
    float steps;
    int glyph;
    bool accent;
};
// The triplet is a full 2/3 here, and choosing it hands that value to the panel; gridIndexOf still
// finds its row through its tolerance.
constexpr SnapItem snapItems[] { { "1/4", 4.0f, 46, false }, { "1/8", 2.0f, 47, false }, { "1/16", 1.0f, 48, false },
                                 { "1/32", 0.5f, 49, false }, { "1/16T", 2.0f / 3.0f, 50, true }, { "FREE", 0.0f, 53, true } };
} // namespace

std::vector<InkMenu::Item> snapMenu (DuskerProcessor& p, SequencerPanel& panel, bool padsView)
{
    // A grid that matches no row ticks "1/16".
    int current = 2;
    for (int i = 0; i < 6; ++i)
        if (std::abs (snapItems[i].steps - panel.getGrid()) < 0.001f)
        {
            current = i;
            break;
        }
    std::vector<InkMenu::Item> items;
    for (int i = 0; i < 6; ++i)
    {
        const float steps = snapItems[i].steps;
        // The step value is copied, but the panel is held by reference, so it must outlive the
        // menu.
        InkMenu::Item item (snapItems[i].text, [&panel, steps] { panel.setGrid (steps); });
        item.glyph = snapItems[i].glyph;
        item.selected = i == current;
        if (snapItems[i].accent)
            item.colour = juce::Colour (0xffe04a30);
        items.push_back (item);
    }
    if (padsView)
    {
        std::vector<InkMenu::Item> strengths;
        // Strength is kept as a fraction: 0.75 rounds to 75 and ticks that row, while 0.6 ticks
        // none.
        const int now = juce::roundToInt (p.getRecorder().settings().strength * 100.0f);
        for (int percent : { 25, 50, 75, 100 })
        {
            InkMenu::Item item (juce::String (percent) + "%", [&p, percent] { setRecordStrength (p, percent); });
            item.selected = percent == now;
            strengths.push_back (item);
        }
        items.push_back (InkMenu::Item::submenu ("Recorded hits pull", strengths, true));
    }
    return items;
}

// These setters do no limiting of their own; the processor receives the value just as the caller
// gave it.
void setRecordStrength (DuskerProcessor& p, int percent) { p.setRecordStrength (percent); }
void setRepeatRate (DuskerProcessor& p, float steps) { p.setRepeatRate (steps); }
void setCountIn (DuskerProcessor& p, int bars) { p.setCountIn (bars); }
void setClickDivision (DuskerProcessor& p, int division) { p.setClickDivision (division); }
void setClickLevel (DuskerProcessor& p, int percent) { p.setClickLevel (percent); }
void setMidiChannel (DuskerProcessor& p, int channel) { p.setMidiChannel (channel); }
void setVelocityCurve (DuskerProcessor& p, int curve) { p.setVelocityCurve (curve); }
} // namespace dusker::recordoptions
