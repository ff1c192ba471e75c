// The status card: when the wave well has no wave to draw it says why (no lane, several
// lanes, a kit not on this device, a lane without a sound, a sound that can't load) and
// offers the one action that helps, over a faint decaying hit.
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker
{
namespace
{
// The well spans y 501 to 597. The text column runs from 474 to 742, so its middle is 608, which
// is buttonCentre; if textLeft or statusTextWidth changes, the button centre has to follow.
constexpr int wellTop = 501, wellHeight = 96, textLeft = 474, statusTextWidth = 268, buttonCentre = 608;
} // namespace

// Equal facts return early, so a caller can push them repeatedly without causing a repaint.
void SoundBand::setStatusFacts (const StatusFacts& f)
{
    if (f == facts)
        return;
    facts = f;
    repaintWave();
}

// The endings are matched in capitals, so the word has to be upper case already, as statusCard
// passes it. KICK becomes KICKS and CLASH becomes CLASHES.
juce::String SoundBand::pluralOf (const juce::String& word)
{
    const bool es = word.endsWith ("S") || word.endsWith ("SH") || word.endsWith ("CH") || word.endsWith ("X");
    return word + (es ? "ES" : "S");
}

bool SoundBand::hasWave() const noexcept
{
    // The selected layer's peaks win only when they hold something; otherwise the band's own peaks
    // are used. waveLabel makes the same choice, so the two must stay in step.
    const auto& shownPeaks = selectedLayer >= 0 && layerPeaks[(size_t) selectedLayer].length() > 0 ? layerPeaks[(size_t) selectedLayer] : peaks;
    // A single peak can't form a wave, so at least two are needed.
    return hasSound && laneShown && shownPeaks.length() > 1;
}

// Picks the texts and lays out the rectangles in one pass. The first matching case wins, so the
// order is the priority: lane selection, then a missing kit, then an absent layer, then a failed
// load. A blank card, with empty rectangles, comes back when there is a wave or when the ambiance
// well takes the space.
SoundBand::StatusCard SoundBand::statusCard() const
{
    StatusCard c;
    if (hasWave() || showsAmbianceWell())
        return c;
    const auto browse = "BROWSE " + pluralOf (laneLabel.toUpperCase());
    const int present = (int) shown.present[0] + (int) shown.present[1] + (int) shown.present[2];
    const auto set = [&c] (juce::String title, juce::String subtitle, juce::String action, int kind, juce::String hint) {
        c.title = std::move (title);
        c.subtitle = std::move (subtitle);
        c.action = std::move (action);
        c.kind = kind;
        c.hint = std::move (hint);
    };
    // The loop finds no counterexample when no layer is present, so without the count check an
    // empty lane would be reported as one whose sounds all failed.
    const bool everyPresentFails = present > 0
                                   && [&] {
                                          for (int k = 0; k < 3; ++k)
                                              if (shown.present[k] && ! facts.failed[(size_t) k])
                                                  return false;
                                          return true;
                                      }();
    // Zero or one selected lane both end here when no lane is shown; two or more get the next
    // case, which names the number.
    if (! laneShown && facts.lanesSelected < 2)
        set ("NO LANE", "ADD ONE IN THE RACK ABOVE", {}, 0, {});
    else if (! laneShown)
        set (juce::String (facts.lanesSelected) + " LANES SELECTED", "SELECT ONE TO SHAPE ITS SOUND", {}, 0, {});
    else if (! hasSound && facts.missingKit.isNotEmpty() && facts.missingKitInLibrary)
        set ("NOT ON THIS DEVICE", facts.missingKit + " IS IN THE LIBRARY", "SYNC " + facts.missingKit, 3, "DOWNLOAD MISSING KIT");
    else if (! hasSound && facts.missingKit.isNotEmpty())
        set ("NOT ON THIS DEVICE", "ITS KIT IS NOT INSTALLED", "PICK A KIT", 1, "CHOOSE A KIT");
    else if (! hasSound && facts.noKit)
        set ({}, {}, "CHOOSE A KIT", 1, "CHOOSE A KIT");
    else if (! shown.anyLayer)
        set ("NO SOUND ON THIS LANE", facts.laneHasHits ? "ITS HITS PLAY ONCE IT HAS ONE" : "", browse, 2, "CHOOSE A SOUND");
    else if (hasSound && selectedLayer < 0 && everyPresentFails)
        set (present > 1 ? "ITS SOUNDS CAN'T LOAD" : "THIS SOUND CAN'T LOAD", {}, browse, 2, "PICK ANOTHER SOUND");
    else if (hasSound && selectedLayer >= 0 && facts.failed[(size_t) selectedLayer])
        set ("THIS SOUND CAN'T LOAD", {}, browse, 2, "PICK ANOTHER SOUND");
    else
        set ("NO SOUND YET", {}, browse, 2, "BROWSE SOUNDS");

    // The title, a gap, the button and the subtitle, centred in the well as one block.
    const int block = (c.title.isNotEmpty() ? 22 + 7 : 0) + (c.action.isNotEmpty() ? 21 : 0) + (c.subtitle.isNotEmpty() ? 7 + 12 : 0);
    // An empty part takes no height, so the rest stays centred. Title, button and subtitle make 29
    // + 21 + 19 = 69, so y starts at 501 + 13 = 514, the button sits at 543 and the subtitle at
    // 571. A button alone starts at 538.
    int y = wellTop + (wellHeight - block) / 2;
    if (c.title.isNotEmpty())
    {
        c.titleRect = { textLeft, y, statusTextWidth, 22 };
        y += 22 + 7;
    }
    if (c.action.isNotEmpty())
    {
        // The painter puts a 10-pixel icon and a 6-pixel gap before the label, so 16 of the 38 go
        // there and 11 are left as margin on each side.
        const int w = (int) std::ceil (fonts::tracked (10.0f, 800).getStringWidthFloat (c.action) + 38.0f);
        c.buttonRect = { buttonCentre - w / 2, y, w, 21 };
        y += 21;
    }
    if (c.subtitle.isNotEmpty())
        c.subtitleRect = { textLeft, y + 7, statusTextWidth, 12 };
    return c;
}

// The card is worked out anew on each paint from the current state, so nothing cached can go
// stale. Rectangles left empty by statusCard switch off their part of the drawing.
void SoundBand::paintStatusCard (juce::Graphics& g) const
{
    using namespace palette;
    const auto c = statusCard();
    if (c.title.isEmpty() && c.action.isEmpty())
        return;
    const juce::Rectangle<float> wave ((float) textLeft, (float) wellTop, (float) statusTextWidth, (float) wellHeight);
    if (c.title.isNotEmpty())
    {
        // A faint decaying hit across the wave, its centre line broken around the card.
        const auto titleFont = fonts::display (20.0f);
        const float titleWidth = titleFont.getStringWidthFloat (c.title);
        // titleRect is as wide as the whole column, so it is narrowed to the measured text first;
        // otherwise the centre line would have no room to show on either side.
        auto blockBox = c.titleRect.toFloat().withSizeKeepingCentre (titleWidth, 22.0f);
        if (! c.buttonRect.isEmpty())
            blockBox = blockBox.getUnion (c.buttonRect.toFloat());
        const int n = (int) wave.getWidth();
        const float mid = wave.getCentreY(), half = wave.getHeight() * 0.5f;
        // The roughness comes from a fixed sequence that starts at zero, so the shape is identical
        // on each paint and doesn't flicker. The step below subtracts as unsigned because signed
        // overflow would be undefined.
        std::int32_t r = 0;
        g.setColour (cream.withAlpha (0.05f));
        for (int i = 0; i < n; ++i)
        {
            const float t = (float) i / (float) n;
            // A linear rise over the first 1.2% of the width, about 3 pixels of 268, then an
            // exponential fall: halfway across the envelope is down to about 0.08.
            const float env = t < 0.012f ? t / 0.012f : std::exp (-(t - 0.012f) * 5.2f);
            const float amp = (0.52f + 0.48f * (float) ((r >> 13) & 255) / 255.0f) * env * 0.9f;
            r = (std::int32_t) ((std::uint32_t) r - 558671u);
            // Past roughly 84% of the width even the largest amplitude is under this limit, so the
            // tail ends and leaves only the centre line.
            if (amp >= 0.012f)
            {
                const float h = std::max (1.0f, 2.0f * amp * half);
                g.fillRect (wave.getX() + (float) i, mid - h * 0.5f, 1.0f, h);
            }
        }
        g.setColour (cream.withAlpha (0.08f));
        // The line stops 14 pixels short of the text and button. With a block 100 wide, from 558
        // to 658, the left part ends at 544 and the right one starts at 672. The max and min make
        // a part collapse to no width when the block outgrows the wave.
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (wave.getX(), mid, std::max (wave.getX(), blockBox.getX() - 14.0f), mid + 1.0f));
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (std::min (wave.getRight(), blockBox.getRight() + 14.0f), mid, wave.getRight(), mid + 1.0f));
        g.setColour (cream.withAlpha (0.88f));
        g.setFont (titleFont);
        g.drawText (c.title, c.titleRect.translated (0, 1), juce::Justification::centred, false);
    }
    if (! c.buttonRect.isEmpty())
    {
        const auto b = c.buttonRect.toFloat();
        const bool hot = hover.zone == statusButton;
        g.setColour (cream.darker (0.55f));
        g.fillRoundedRectangle (b.translated (0.0f, 2.0f), 3.0f);
        // hoverGlide is shared by the band's controls, so its value counts here only while the
        // pointer is on this button.
        g.setColour (cream.brighter (hot ? hoverGlide.value * 0.12f : 0.0f));
        g.fillRoundedRectangle (b, 3.0f);
        g.setColour (white.withAlpha (0.55f));
        g.fillRect (b.getX() + 3.0f, b.getY() + 1.0f, b.getWidth() - 6.0f, 1.0f);
        const auto font = fonts::tracked (10.0f, 800);
        const float labelWidth = font.getStringWidthFloat (c.action);
        // Icon, gap and label are centred as one group, not the label alone.
        const float iconX = b.getCentreX() - (labelWidth + 16.0f) * 0.5f;
        const juce::Rectangle<float> icon (iconX, b.getCentreY() - 5.0f, 10.0f, 10.0f);
        // Kind 0 comes with no action and so no button, which leaves kind 2 for the search glyph.
        if (c.kind == 1)
            paintGridGlyph (g, icon, ink);
        else if (c.kind == 3)
            paintDownloadGlyph (g, icon, ink);
        else
            paintSearchGlyph (g, icon, ink);
        g.setColour (ink);
        g.setFont (font);
        g.drawText (c.action, juce::Rectangle<float> (iconX + 16.0f, b.getY(), labelWidth + 2.0f, b.getHeight()), juce::Justification::centredLeft, false);
    }
    if (! c.subtitleRect.isEmpty())
    {
        g.setColour (cream.withAlpha (0.4f));
        g.setFont (fonts::tracked (10.0f, 700));
        g.drawText (c.subtitle, c.subtitleRect, juce::Justification::centred, false);
    }
}
} // namespace dusker
