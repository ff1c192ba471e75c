// The mixer panel's effect chains as drawn: each slot's artwork or dot, its quick-amount bar,
// label and amount, the remove cross and "ADD" under the mouse, and a reorder drag's preview
// (the dragged module floating over the slot it would land in).
#include "ui/mixer/MixerPanel.h"
#include "ui/mixer/PresetPlates.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
const juce::Colour slotDark { 0xff211a11 };
} // namespace

// Draws one slot in any rectangle, so paintChain can use it for the seated slots and for the
// floating one. A negative module means an empty slot.
void MixerPanel::paintSlot (juce::Graphics& g, juce::Rectangle<int> r, int channel, int module, juce::Colour colour,
                            bool hovered) const
{
    const auto* lane = channelLane (channel);
    const bool isMaster = channel == -1;
    const auto f = r.toFloat();
    if (module < 0 || lane == nullptr)
    {
        g.setColour (palette::paper.withAlpha (0.05f));
        g.drawRoundedRectangle (f.reduced (0.5f), 3.0f, 1.0f);
        // "ADD" needs a lane because mouseDown opens the add menu only when there is one.
        if (hovered && lane != nullptr)
        {
            const auto tone = palette::paper.withAlpha (0.7f);
            paintPlusGlyph (g, { f.getX() + 3.5f, f.getCentreY() - 4.5f, 9.0f, 9.0f }, tone);
            g.setColour (tone);
            g.setFont (fonts::tracked (10.0f, 800));
            g.drawText ("ADD", r.withTrimmedLeft (18), juce::Justification::centredLeft, false);
        }
        return;
    }
    // The lane's bypass dims each filled slot, whatever the module's own switch says.
    const bool on = moduleOn (channel, module) && ! lane->fxOff;
    auto fill = slotDark.interpolatedWith (colour, 0.26f);
    if (hovered)
        fill = fill.brighter (0.1f);
    g.setColour (fill.withMultipliedAlpha (on ? 1.0f : 0.4f));
    g.fillRoundedRectangle (f, 3.0f);

    const float cx = f.getX() + 8.0f, cy = f.getCentreY();
    // Ids up to 8 are drawn with plate artwork; higher ids get a plain dot in the strip's colour.
    if (module <= 8)
        presetart::paintPresetPlate (g, { cx - 6.5f, cy - 6.5f, 13.0f, 13.0f }, module, false, 0, on ? 1.0f : 0.4f);
    else
    {
        const float d = isMaster ? 5.6f : 5.2f;
        g.setColour (colour.withAlpha (on ? 1.0f : 0.35f));
        g.fillEllipse (cx - d * 0.5f, cy - d * 0.5f, d, d);
    }
    const float amount = quickAmount (channel, module);
    // The -1 of a module without a quick amount draws no bar, while 0 draws one of no width.
    if (amount >= 0.0f)
    {
        g.setColour ((isMaster ? colour : colour.brighter (0.25f)).withAlpha (on ? 0.85f : 0.3f));
        // The bar keeps 3 pixels clear at each side: in a slot 86 wide, an amount of 0.5 fills 40
        // of the 80 pixels left.
        g.fillRect (juce::Rectangle<float> (f.getX() + 3.0f, f.getBottom() - 2.5f, (f.getWidth() - 6.0f) * juce::jmin (amount, 1.0f), 1.5f));
    }
    const auto text = palette::paper.withAlpha (on ? 0.92f : 0.35f);
    // The left trim clears the plate, which ends 14.5 pixels in. Under the mouse the right trim
    // grows to 18, so the amount moves aside for the cross.
    auto labelArea = r.withTrimmedLeft (18).withTrimmedRight (hovered ? 18 : 4);
    g.setFont (fonts::tracked (10.0f, 800));
    g.setColour (text);
    g.drawText (moduleLabel (channel, module), labelArea, juce::Justification::centredLeft, true);
    g.setColour (text.withMultipliedAlpha (0.7f));
    g.drawText (quickAmountText (channel, module), labelArea, juce::Justification::centredRight, false);
    if (hovered)
    {
        // The flag belongs to the one slot under the mouse, so it is read only when this slot is
        // hovered.
        const bool overRemove = hoverSlotRemove;
        paintCrossGlyph (g, { f.getRight() - 14.0f, cy - 4.0f, 9.0f, 9.0f }, palette::paper.withAlpha (overRemove ? 1.0f : 0.72f));
    }
}

void MixerPanel::paintChain (juce::Graphics& g, const StripLayout& s, int strip, int channel, juce::Colour colour) const
{
    const bool dragging = chain.moving && chain.strip == strip;
    for (int i = 0; i < 7; ++i)
    {
        int id = slotModule (channel, i);
        // The preview shows the target's module in the slot the drag left, and leaves the target
        // empty for the floating slot. Dragging from slot 0 to slot 2 draws slot 2's module in
        // slot 0. Over its own origin, that slot is simply empty.
        if (dragging && i == chain.origin)
            id = chain.target != chain.origin ? slotModule (channel, chain.target) : -1;
        else if (dragging && i == chain.target)
            id = -1;
        // Hover is off during a reorder, so no cross or "ADD" appears under the dragged module.
        paintSlot (g, s.slots[(size_t) i], channel, id, colour, ! dragging && hoverSlotStrip == strip && hoverSlot == i);
    }
    if (! dragging)
        return;
    const auto target = s.slots[(size_t) juce::jlimit (0, 6, chain.target)];
    g.setColour (colour.withAlpha (0.8f));
    g.drawRoundedRectangle (target.toFloat().reduced (0.5f), 3.0f, 1.2f);
    const int h = target.getHeight();
    // The floating slot is centred on the pointer but held between the first and last slots. It
    // takes its x from the target, so it moves only up and down.
    int y = juce::jlimit (s.slots[0].getY(), s.slots[6].getY(), chain.mousePos.y - h / 2);
    y = juce::jmin (y, getHeight() - 9 - h);
    const auto floating = target.withY (y);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (floating.toFloat().translated (0.0f, 2.0f), 3.0f);
    // Painted after the seated slots so that it lies on top of them.
    paintSlot (g, floating, channel, chain.module, colour, false);
}
} // namespace dusker
