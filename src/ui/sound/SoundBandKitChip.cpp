// The kit chips: a layer playing a stand-in for a sound of a kit not on this device says so on
// the legend line, in amber, and offers that kit's download while the library can fetch it.
#include "ui/sound/PillButton.h"
#include "ui/sound/SoundBand.h"
#include "ui/sound/SoundBandNotices.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker
{
namespace
{
// Picks the one layer whose missing kit is worth telling about, then lays out, hit-tests and
// paints a chip and a notice for it. The chip's bounds are worked out afresh from layerKits on
// each call, so the painted chip and the pressed one agree without stored geometry.
constexpr int legendLeft = 474, legendTop = 569, legendWidth = 268, legendHeight = 16;
} // namespace

void SoundBand::setLayerKits (const std::array<LayerKit, 3>& kits)
{
    if (kits == layerKits)
        return;
    layerKits = kits;
    repaintWave();
}

int SoundBand::kitChipLayer() const
{
    if (chopPanel != nullptr || ! hasWave())
        return -1;
    // A selected layer speaks for itself alone; with none selected, the first layer that has a
    // label is used.
    if (selectedLayer >= 0)
        return layerKits[(size_t) selectedLayer].label.isNotEmpty() ? selectedLayer : -1;
    for (int k = 0; k < 3; ++k)
        if (layerKits[(size_t) k].label.isNotEmpty())
            return k;
    return -1;
}

juce::Rectangle<int> SoundBand::kitChipRect() const
{
    const int layer = kitChipLayer();
    const auto action = layer >= 0 ? soundband::kitActionText (layerKits[(size_t) layer].state) : juce::String();
    // A state with no action text gets no chip, though paintKitNotice still writes its notice.
    if (action.isEmpty())
        return {};
    const int w = (int) std::ceil (fonts::tracked (10.0f, 800).getStringWidthFloat (action) + 22.0f);
    return { legendLeft, legendTop, w, legendHeight };
}

bool SoundBand::kitChipAt (juce::Point<float> p) const
{
    const auto chip = kitChipRect();
    // The empty test comes first because growing an empty rectangle by 2 would leave a small live
    // spot at the origin.
    return ! chip.isEmpty() && chip.expanded (2).toFloat().contains (p);
}

void SoundBand::paintKitNotice (juce::Graphics& g) const
{
    const int layer = kitChipLayer();
    if (layer < 0)
        return;
    const auto& kit = layerKits[(size_t) layer];
    const auto chip = kitChipRect();
    if (! chip.isEmpty())
        paintPillButton (g, chip, soundband::kitActionText (kit.state), hover.zone == kitChip);
    // The notice gives up the room the chip takes, so its right edge stays at 742: a chip 90 wide
    // moves the text to 572 and leaves it 170.
    const int left = chip.isEmpty() ? legendLeft : chip.getRight() + 8;
    g.setColour (palette::gold);
    g.setFont (fonts::tracked (10.0f, 700));
    g.drawText (soundband::kitNoticeText (kit.label, kit.state), juce::Rectangle<int> (left, legendTop, legendLeft + legendWidth - left, legendHeight),
                juce::Justification::centredLeft, true);
}
} // namespace dusker
