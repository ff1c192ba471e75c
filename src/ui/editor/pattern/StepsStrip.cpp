/*
 * Places and draws a row of controls that has two faces: the repeat rate beside MIDI OUT, or a
 * gold sheet with a DONE key. layout works out the areas of both faces in one go, and they
 * overlap, so paint draws one face by look.midiOut and returns before the other. Nothing is kept
 * between calls: paint depends on the Rects and the Look it is handed.
 */
#include "ui/editor/pattern/StepsStrip.h"
#include "ui/sequencer/PadRecordStrip.h"
#include "ui/takes/ExportHandles.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker::stepsstrip
{
namespace
{
constexpr int keyHeight = 22, glyphWidth = 18, doneWidth = 64, sheetRightGap = 28;

juce::Font rateFont()
{
    return fonts::untracked (12.0f, 600);
}

// Measured over all the rates rather than the current one, so the MIDI OUT key to the right stays
// put when the rate changes.
int widestRateLabel()
{
    int w = 0;
    for (const auto& r : padstrip::repeatRates)
        w = std::max (w, fonts::textWidth (rateFont(), r.label));
    return w;
}
} // namespace

Rects layout (juce::Rectangle<int> strip, int faceRight)
{
    Rects r;
    if (strip.isEmpty())
        return r;
    r.strip = strip;
    const int top = strip.getCentreY() - keyHeight / 2;
    const int right = strip.getRight();
    // Cuts a width to the room left before the strip's right edge: with right at 300, a key 64
    // wide at x 280 gets 20, and one starting past 300 gets 0.
    auto take = [right] (int x, int w) { return juce::jlimit (0, std::max (0, right - x), w); };
    const int x0 = faceRight + 10;
    r.repeatArea = { x0, top, take (x0, glyphWidth + widestRateLabel() + 8), keyHeight };
    const int x1 = r.repeatArea.getRight() + 8;
    r.midiOutKey = { x1, top, take (x1, fonts::textWidth (fonts::bold (12.0f), "MIDI OUT") + 24), keyHeight };

    const int sheetX = std::min (faceRight + 2, right);
    r.sheet = { sheetX, strip.getY(), std::max (0, right - sheetRightGap - sheetX), strip.getHeight() };
    // The key narrows with the sheet: a sheet 40 wide leaves it 32, and one of 8 or less leaves it
    // 0, which paint takes as no key to draw.
    const int doneW = std::min (doneWidth, std::max (0, r.sheet.getWidth() - 8));
    r.doneKey = { r.sheet.getRight() - 8 - doneW, top, doneW, keyHeight };
    return r;
}

juce::String rateLabel (float steps)
{
    for (const auto& r : padstrip::repeatRates)
        if (std::abs (r.steps - steps) <= 0.001f)
            return r.label;
    return "1/16";
}

void paint (juce::Graphics& g, const Rects& r, const Look& look)
{
    if (r.strip.isEmpty())
        return;
    if (look.midiOut)
    {
        g.setColour (palette::gold.withAlpha (0.14f));
        g.fillRect (r.sheet);
        g.setColour (palette::gold.withAlpha (0.8f));
        g.setFont (fonts::bold (12.0f));
        // The text ends 8 pixels before DONE and is shortened with dots if it does not fit.
        const auto text = r.sheet.reduced (16, 0).withRight (std::max (r.sheet.getX() + 16, r.doneKey.getX() - 8));
        g.drawText ("DRAG A LANE INTO YOUR DAW", text, juce::Justification::centredLeft, true);
        if (r.doneKey.isEmpty())
            return;
        g.setColour (look.doneHover > 0.0f ? palette::gold.brighter (0.08f * look.doneHover) : palette::gold);
        g.fillRoundedRectangle (r.doneKey.toFloat(), 3.0f);
        g.setColour (palette::ink);
        g.drawText ("DONE", r.doneKey, juce::Justification::centred, false);
        return;
    }

    const auto area = r.repeatArea;
    const int glyph = std::min (area.getWidth(), glyphWidth);
    paintMagnetGlyph (g, juce::Rectangle<float> (13.0f, 13.0f).withCentre (area.withWidth (glyph).toFloat().getCentre()),
                      palette::paper.withAlpha (look.repeatHovered ? 1.0f : 0.55f), look.repeatRate > 0.0f);
    g.setColour (palette::paper.withAlpha (look.repeatHovered ? 1.0f : 0.85f));
    g.setFont (rateFont());
    g.drawText (rateLabel (look.repeatRate), area.withTrimmedLeft (glyph), juce::Justification::centredLeft, false);

    // A hover of 0 gives an alpha of 0.58 and a hover of 1 gives full gold.
    g.setColour (palette::gold.withAlpha (0.58f + 0.42f * look.midiOutHover));
    g.setFont (fonts::bold (12.0f));
    g.drawText ("MIDI OUT", r.midiOutKey, juce::Justification::centred, false);
}
} // namespace dusker::stepsstrip
