/*
 * Draws a strip with the auto mix key, the preset plate, the save key and the amount dial, and
 * turns mouse input into callbacks. regionAt gives each point a region number, which the mouse
 * handlers, the cursor and the hover text share. showLive compares the new wave picture with the
 * stored one and invalidates only what moved; paint then recognises such a small clip and draws
 * just the window and the plate. The layout is in fixed pixels, so the rectangles used for hit
 * tests, repaints and drawing have to agree.
 */
#include "ui/mixer/AutoMixBar.h"
#include "ui/mixer/PresetArt.h"
#include "ui/mixer/PresetPlates.h"
#include "ui/mixer/WavePainter.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"
#include <array>

namespace dusker
{
namespace
{
// These serve hit tests and clip tests. The paint methods repeat the same coordinates as literals,
// so a moved part has to change in both places.
const juce::Colour barPaper { 0xffece1c6 };
const juce::Rectangle<int> keyArea { 24, 8, 300, 66 }, plateArea { 344, 12, 340, 58 }, amountArea { 900, 12, 176, 58 },
    dialArea { 916, 13, 160, 56 }, artArea { 349, 17, 48, 48 };
} // namespace

AutoMixBar::AutoMixBar()
{
    // JUCE draws nothing behind an opaque component, so a whole paint has to cover the full
    // bounds.
    setOpaque (true);
}

juce::Rectangle<int> AutoMixBar::saveKeyBounds() const
{
    // The left edge is fixed and the width follows the caption, so the hit test, the veil and the
    // drawing all ask here.
    const int w = (int) std::ceil (fonts::textWidth (fonts::bold (12.0f), "SAVE AS PRESET") + 43);
    return { 700, 26, w, 30 };
}

// 1 is the auto mix key, 2 the plate, 3 the save key, 4 the save key with nothing to save, 5 the
// dial, 6 a part blocked while busy and 0 the rest. The key is tested before busy, so it still
// answers then.
int AutoMixBar::regionAt (juce::Point<int> p) const
{
    if (keyArea.contains (p))
        return 1;
    const auto save = saveKeyBounds();
    if (busy && (plateArea.contains (p) || amountArea.contains (p) || save.contains (p)))
        return 6;
    if (save.contains (p))
        return canSave ? 3 : 4;
    if (plateArea.contains (p))
        return 2;
    if (amountArea.contains (p))
        return dialArea.contains (p) ? 5 : 0;
    return 0;
}

void AutoMixBar::setAmount (float value, bool final)
{
    // Kept in whole percents: 0.437 becomes 0.44. The callback gets the rounded value, with final
    // false while a drag is still going on.
    amount = std::round (juce::jlimit (0.0f, 1.0f, value) * 100.0f) / 100.0f;
    if (onAmount)
        onAmount (amount, final);
    // This is amountArea widened by 4 pixels on each side.
    repaint (896, 8, 184, 66);
}

void AutoMixBar::showLive (const WavePicture& next, float position)
{
    constexpr int C = WavePicture::columns;
    // The window sinks 2 pixels with the pressed key; mixWindow and paintKey use the same offset.
    const int wy = working ? 20 : 18;
    const juce::Rectangle<int> window (32, wy, 150, 46);
    auto playheadArea = [wy] (float at)
    {
        // The line is 1.5 pixels wide, so it is rounded out to whole pixels with one more for its
        // soft edge: at 0.5 it spans 106.25 to 107.75 and the area runs from 105 to 109.
        return juce::Rectangle<float> (38.0f + 138.0f * at - 0.75f, (float) wy + 3.0f, 1.5f, 40.0f).getSmallestIntegerContainer().expanded (1);
    };
    const auto look = windowLook();
    // The dust's specks are placed by one random run over every column, so a changed column
    // moves specks anywhere.
    const bool whole = ! picture.usable() || ! next.usable() || next.laneCount != picture.laneCount
                       || ! juce::approximatelyEqual (next.gainDb, picture.gainDb) || look.weight (3) > 0.02f
                       || look.weight (4) > 0.05f;
    if (whole)
        repaint (window);
    else
    {
        // A crushed look holds a column's value over its block; each column's path segments
        // reach the neighbours on either side.
        const int block = (int) std::floor (3.0f * look.weight (6)) + 1;
        // Clamping lets the callers ask for the column before the first or past the last.
        auto xAt = [] (int c) { return 38.0f + (float) juce::jlimit (0, C - 1, c) * 138.0f / (float) (C - 1); };
        // Lane by lane, as the values lie.
        std::array<bool, C> moved {};
        for (size_t i = 0; i < (size_t) next.laneCount * C * 2; i += 2)
            moved[(i / 2) % C] |= next.values[i] != picture.values[i] || next.values[i + 1] != picture.values[i + 1];
        auto changed = [&moved] (int c) { return moved[(size_t) c]; };
        for (int c = 0; c < C; ++c)
        {
            if (! changed (c))
                continue;
            const int first = c;
            // Neighbouring changed columns are joined into one repaint; the inner loop moves c on,
            // so the outer one resumes after the run.
            while (c + 1 < C && changed (c + 1))
                ++c;
            const int x0 = (int) std::floor (xAt (first - 1)) - 2, x1 = (int) std::ceil (xAt (c + block)) + 2;
            repaint (juce::Rectangle<int> (x0, wy, x1 - x0, 46).getIntersection (window));
        }
        if (! juce::approximatelyEqual (position, playhead))
        {
            // The old place has to be repainted too, or the previous line would stay on screen.
            repaint (playheadArea (playhead).getIntersection (window));
            repaint (playheadArea (position).getIntersection (window));
        }
    }
    // Stored last, since the comparisons above need the previous picture and position.
    picture = next;
    playhead = position;
}

juce::String AutoMixBar::hoverText (int region, bool isWorking, bool open, bool user, bool edited)
{
    switch (region)
    {
        case 1: return isWorking ? "AUTO MIX IS WORKING" : "MIX THE LOOP AUTOMATICALLY";
        case 2: return open ? "PUT THE PRESETS AWAY" : "SEE EVERY MIX PRESET";
        case 3: return user && edited ? "SAVE CHANGES OR A NEW PRESET" : "SAVE THESE EFFECTS AS A PRESET";
        case 4: return "NOTHING NEW TO SAVE";
        case 5: return "HOW MUCH OF EVERY EFFECT";
        case 6: return "WAIT FOR AUTO MIX";
        default: return {};
    }
}

void AutoMixBar::setHover (int region)
{
    // Moving within one region neither repaints nor calls onHover again.
    if (region == hover)
        return;
    hover = region;
    setMouseCursor (region == 5 ? juce::MouseCursor::UpDownResizeCursor
                    : (region == 1 || region == 2 || region == 3) ? juce::MouseCursor::PointingHandCursor
                                                                  : juce::MouseCursor::NormalCursor);
    if (onHover)
        onHover (hoverText (region, working, presetsOpen, userPreset, presetEdited));
    repaint();
}

void AutoMixBar::mouseDown (const juce::MouseEvent& e)
{
    switch (regionAt (e.getPosition()))
    {
        case 1: if (onAutoMix) onAutoMix(); break;
        case 2: if (onPresets) onPresets(); break;
        case 3: if (onSave) onSave(); break;
        case 5:
            dragging = true;
            // The drag is measured from the amount and height at the press. Regions 0 and 4 fall
            // to the default and do nothing.
            dragStartAmount = amount;
            pressY = e.position.y;
            break;
        case 6: if (onHover) onHover ("WAIT FOR AUTO MIX"); break;
        default: break;
    }
}

void AutoMixBar::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    const float k = e.mods.isShiftDown() ? 0.1f : 1.0f;
    // 150 pixels upward cover the full range, and shift makes it a tenth: from 0.40, 30 pixels up
    // give 0.60, or 0.42 with shift. Working from the start value keeps the rounding to percents
    // from adding up over many small moves.
    setAmount (dragStartAmount - (e.position.y - pressY) * k / 150.0f, false);
}

void AutoMixBar::mouseUp (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    dragging = false;
    // Sends the last dragged amount once more as final, even if the pointer never moved.
    if (onAmount)
        onAmount (amount, true);
    // JUCE sends no mouseMove while a button is held, so the region under the pointer is looked up
    // again. setHover may return early, and the repaint below still clears the dial's drag
    // highlight.
    setHover (regionAt (e.getPosition()));
    repaint();
}

void AutoMixBar::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (regionAt (e.getPosition()) == 5)
        setAmount (1.0f, true);
}

void AutoMixBar::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Each wheel move counts as final because no release follows it: a deltaY of 0.2 changes the
    // amount by 5 percent. While busy the region is 6, so the wheel does nothing.
    if (regionAt (e.getPosition()) == 5)
        setAmount (amount + 0.25f * wheel.deltaY, true);
}

void AutoMixBar::mouseMove (const juce::MouseEvent& e)
{
    setHover (regionAt (e.getPosition()));
}

void AutoMixBar::mouseExit (const juce::MouseEvent&)
{
    // A drag may leave the bar; its hover stays until mouseUp settles it.
    if (dragging || hover == 0)
        return;
    hover = 0;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    if (onHover)
        onHover ({});
    repaint();
}

juce::String AutoMixBar::characterDescription (int c)
{
    // The escapes are a UTF-8 middle dot, hence fromUTF8. The space after each one matters: a hex
    // escape takes in every hex digit that follows, such as the B of BALANCED.
    static const char* const lines[] = {
        "CLEAR \xc2\xb7 BALANCED \xc2\xb7 UNTOUCHED", "HEAVY KICK \xc2\xb7 CRACKING SNARE", "DARK \xc2\xb7 VINYL GRIT \xc2\xb7 TAPE",
        "SHARP ATTACKS \xc2\xb7 BRIGHT TOPS",      "BIT LOSS \xc2\xb7 CLIPPED EDGES",    "THICK \xc2\xb7 DRY PUNCH \xc2\xb7 SHORT ROOM",
        "WARM TAPE \xc2\xb7 A LIVE ROOM",          "WORN CASSETTE \xc2\xb7 SLOW PUMP",   "SUB AT ITS PITCH \xc2\xb7 SNAPPED",
    };
    return juce::String::fromUTF8 (lines[juce::jlimit (0, 8, c)]);
}

juce::String AutoMixBar::plateLine() const
{
    // The order decides: fading hides the other states, and the character's line appears only for
    // a preset that isn't the user's.
    if (fading)
        return "PUTTING IT ON";
    if (! presetOn)
        return "YOUR OWN EFFECTS";
    return userPreset ? juce::String ("YOURS") : characterDescription (character);
}

CharacterLook AutoMixBar::windowLook() const
{
    // showLive reads this same look to choose what to repaint, so it has to match what
    // paintMixWindow draws.
    return presetOn && ! userPreset ? characterLook (character, lookAmount) : CharacterLook {};
}

juce::Colour AutoMixBar::dialColour() const
{
    return presetOn && userPreset ? presetart::presetColour (colourIndex) : palette::red;
}

juce::Rectangle<float> AutoMixBar::mixWindow() const
{
    return { 32.0f, working ? 20.0f : 18.0f, 150.0f, 46.0f };
}

bool AutoMixBar::clipInLiveParts (juce::Graphics& g) const
{
    // Excluding a rectangle keeps the pixels it covers only in part, at any scale.
    juce::Graphics::ScopedSaveState state (g);
    const auto window = mixWindow().toNearestInt();
    // The two exclusions form a cross that leaves only the four 5 by 5 corner squares, where the
    // rounded window shows the key behind it. A clip touching a corner therefore isn't empty and
    // gets a whole paint.
    g.excludeClipRegion (window.reduced (5, 0));
    g.excludeClipRegion (window.reduced (0, 5));
    // The window rounds the artwork's frame out to its pixels, onto the plate's ground around
    // it. While busy a veil lies over the plate.
    if (! busy)
        g.excludeClipRegion (artArea.expanded (1));
    // Evaluated before the saved state is restored, so the caller's clip is unchanged afterwards.
    return g.isClipEmpty();
}

void AutoMixBar::paint (juce::Graphics& g)
{
    // A playing tick asks for the mix window's moved columns and play-head alone, and for the
    // plate's turning artwork. Where the clip lies on pixels that the window's opaque ground
    // covers whole (clear of its rounded corners) or inside the artwork, the band, the key and
    // the plate around them would be painted over: only the window and the plate are drawn.
    if (clipInLiveParts (g))
    {
        if (g.clipRegionIntersects (mixWindow().toNearestInt()))
        {
            // Cut to the window, the clip's bounds leave out the artwork, so the waves are
            // traced over the columns that moved alone.
            juce::Graphics::ScopedSaveState window (g);
            g.reduceClipRegion (mixWindow().toNearestInt());
            paintMixWindow (g, false);
            // The caption is drawn over the window, so where it reaches into the clip it has to be
            // drawn again.
            paintKeyText (g, true);
        }
        if (g.clipRegionIntersects (artArea.expanded (1)))
            paintPlate (g);
        return;
    }
    // Counts full draws only; the short path above has already returned.
    ++wholePaints;
    const auto bounds = getLocalBounds();
    paintBandPanel (g, bounds.toFloat(), barPaper, false, false);
    for (int i = 0; i < 3; ++i)
    {
        // The shade fades over three rows, with alphas of about 0.15, 0.067 and 0.017.
        const float a = 0.15f * std::pow (1.0f - (float) i / 3.0f, 2.0f);
        g.setColour (palette::ink.withAlpha (a));
        g.fillRect (0, i, getWidth(), 1);
    }
    g.setColour (palette::ink.withAlpha (0.16f));
    g.fillRect (12, getHeight() - 2, getWidth() - 24, 1);
    g.setColour (palette::ink.withAlpha (0.28f));
    g.fillRect (12, getHeight() - 1, getWidth() - 24, 1);

    // A playing frame repaints the mix window or the plate's artwork alone: the parts the clip
    // misses are left undrawn, where they would leave every pixel as it is.
    if (g.clipRegionIntersects (keyArea.expanded (4, 8)))
        paintKey (g);
    // The taller area includes the plate's lower edge, which reaches down to 73.
    if (g.clipRegionIntersects (plateArea.withHeight (62).expanded (2)))
        paintPlate (g);
    if (g.clipRegionIntersects (saveKeyBounds().expanded (4)))
        paintPressButton (g, saveKeyBounds().withTrimmedBottom (2).toFloat(), canSave ? 2 : 4, "SAVE AS PRESET", hover == 3 ? 1.0f : 0.0f,
                          [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintSaveGlyph (gg, r, c); });
    // The percentage's box ends at 1084, beyond amountArea's right edge of 1076.
    if (g.clipRegionIntersects (amountArea.withRight (1090).expanded (4)))
        paintAmount (g);

    // Drawn last so that it dims the plate, the save key and the amount. It starts at 340, clear
    // of the auto mix key, which ends at 324.
    if (busy)
    {
        const auto save = saveKeyBounds();
        const int x0 = juce::jmin (save.getX(), 344) - 4, y0 = juce::jmin (save.getY(), 12) - 6;
        const int x1 = juce::jmax (save.getRight(), 1076) + 4, y1 = juce::jmax (save.getBottom(), 70) + 6;
        g.setColour (barPaper.withAlpha (0.62f));
        g.fillRect (x0, y0, x1 - x0, y1 - y0);
    }
}

// The AUTO MIX key with the mix window.
void AutoMixBar::paintKey (juce::Graphics& g) const
{
    // While working, the face sinks 2 pixels over its darker base, taking the window and the
    // caption with it.
    const int d = working ? 2 : 0;
    g.setColour (palette::red.interpolatedWith (juce::Colours::black, 0.38f));
    g.fillRoundedRectangle (24.0f, 16.0f, 300.0f, 58.0f, 8.0f);
    g.setColour (hover == 1 && ! working ? palette::red.brighter (0.08f) : palette::red);
    g.fillRoundedRectangle (24.0f, 12.0f + (float) d, 300.0f, 58.0f, 8.0f);
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    g.fillRect (29, 13 + d, 290, 1);
    paintMixWindow (g, true);
    paintKeyText (g, false);
    if (working)
    {
        g.setColour (palette::ink.withAlpha (0.12f));
        g.fillRoundedRectangle (24.0f, 77.0f, 300.0f, 3.0f, 1.5f);
        g.setColour (palette::ink.withAlpha (0.78f));
        g.fillRoundedRectangle (24.0f, 77.0f, 300.0f * juce::jlimit (0.0f, 1.0f, progress), 3.0f, 1.5f);
    }
}

void AutoMixBar::paintMixWindow (juce::Graphics& g, bool clipToWindow) const
{
    const auto window = mixWindow();
    g.setColour (palette::red.interpolatedWith (juce::Colours::black, 0.6f));
    g.fillRoundedRectangle (window, 5.0f);
    juce::Graphics::ScopedSaveState clip (g);
    // A whole paint brings its own clip to hold the waves in; the short path has already cut the
    // clip to the window.
    if (clipToWindow)
        g.reduceClipRegion (window.toNearestInt());
    paintWavePicture (g, picture, laneColours, 38.0f, 176.0f, window.getY() + 23.0f, 100.0f / 13.0f, 0.85f, windowLook());
    if (playing)
    {
        g.setColour (palette::paper.withAlpha (0.8f));
        g.fillRect (38.0f + 138.0f * playhead - 0.75f, window.getY() + 3.0f, 1.5f, 40.0f);
    }
}

void AutoMixBar::paintKeyText (juce::Graphics& g, bool onlyWhereClipped) const
{
    const auto font = fonts::display (31.0f).withExtraKerningFactor (0.04f);
    const juce::Rectangle<int> box (24, 12 + (working ? 2 : 0), 282, 58);
    // The caption's glyphs, right-aligned in the box, reach left to its width (and a little
    // more with their overhang).
    if (onlyWhereClipped && ! g.clipRegionIntersects (box.withLeft (box.getRight() - fonts::textWidth (font, "AUTO MIX") - 4)))
        return;
    g.setColour (palette::paper);
    g.setFont (font);
    g.drawText ("AUTO MIX", box, juce::Justification::centredRight, false);
}

void AutoMixBar::paintPlate (juce::Graphics& g) const
{
    g.setColour (barPaper.interpolatedWith (palette::ink, 0.2f));
    g.fillRoundedRectangle (344.0f, 15.0f, 340.0f, 58.0f, 5.0f);
    g.setColour (barPaper.interpolatedWith (juce::Colours::white, presetsOpen ? 0.18f : hover == 2 ? 0.42f : 0.34f));
    g.fillRoundedRectangle (344.0f, 12.0f, 340.0f, 58.0f, 5.0f);
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.fillRect (348, 13, 332, 1);
    g.setColour (juce::Colours::black.withAlpha (0.2f));
    g.fillRect (350, 19, 48, 48);
    // The artwork turns twice a loop while the loop plays.
    const float artPhase = playing ? 2.0f * playhead - std::floor (2.0f * playhead) : 0.0f;
    const juce::Rectangle<float> art (349.0f, 17.0f, 48.0f, 48.0f);
    if (presetOn && userPreset)
        presetart::paintUserPresetArt (g, art, presetName, colourIndex, artPhase);
    else if (presetOn)
        presetart::paintPresetPlate (g, art, character, false, presetart::frameOfPhase (artPhase));
    else
    {
        g.setColour (palette::ink.withAlpha (0.06f));
        g.fillRect (349, 17, 48, 48);
        g.setColour (palette::ink.withAlpha (0.2f));
        g.drawRect (349, 17, 48, 48, 1);
    }
    // The artwork's frames repaint it alone: the name and its line lie beside it.
    if (! g.clipRegionIntersects ({ 411, 19, 273, 51 }))
        return;
    const auto name = presetOn ? presetName.toUpperCase() : juce::String ("NO PRESET");
    const auto nameFont = fonts::display (29.0f).withExtraKerningFactor (0.035f);
    // The cap leaves room for the caret, which then ends at 666 at the latest. Longer names are
    // shortened with an ellipsis.
    const int w = juce::jmin (fonts::textWidth (nameFont, name), 233);
    g.setColour (palette::ink.withAlpha (presetOn ? 1.0f : 0.4f));
    g.setFont (nameFont);
    g.drawText (name, juce::Rectangle<int> (411, 19, w + 4, 30), juce::Justification::centredLeft, true);
    paintCaret (g, juce::Rectangle<float> ((float) (421 + w), 28.0f, 12.0f, 12.0f), palette::ink, presetsOpen);
    g.setColour (palette::ink.withAlpha (0.55f));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (plateLine(), juce::Rectangle<int> (411, 48, 261, 14), juce::Justification::centredLeft, true);
}

void AutoMixBar::paintAmount (juce::Graphics& g) const
{
    g.setColour (palette::ink.withAlpha (0.8f));
    g.setFont (fonts::bold (12.0f));
    g.drawText ("AMOUNT", juce::Rectangle<int> (908, 33, 66, 16), juce::Justification::centredLeft, false);
    // The highlight stays on for the whole drag, even with the pointer away from the dial.
    paintDial (g, juce::Rectangle<float> (976.0f, 21.0f, 40.0f, 40.0f), amount, dialColour(), false,
               hover == 5 || dragging ? 1.0f : 0.0f, 0.0f, false, false);
    g.setColour (palette::ink);
    g.setFont (fonts::untracked (15.0f, 800));
    g.drawText (juce::String (juce::roundToInt (amount * 100.0f)) + "%", juce::Rectangle<int> (1024, 32, 60, 18),
                juce::Justification::centredLeft, false);
}
} // namespace dusker
