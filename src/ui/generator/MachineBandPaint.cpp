// Painting of the generator band: panel, roll button with its die, chips, knobs and take row.
#include "ui/generator/MachineBand.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/PageGeometry.h"
#include "ui/toolkit/Surfaces.h"
#include <cmath>

namespace dusker
{
namespace
{
// Opaque ARGB colours, alpha first. Most tints in this file are ink at a lower alpha through inkA,
// so a change to ink shifts panel fills, labels and hover states together.
const juce::Colour ink (0xff191309), paper (0xffece1c6), feelColour (0xff3c7f93), gold (0xffd2a951);

juce::Colour inkA (float a)
{
    return ink.withAlpha (a);
}

// Draws a 14 by 14 box centred in the square, whatever the square's size. Disabled is tested
// first, so a box that is both disabled and checked shows just a faint empty outline. The
// half-pixel inset keeps the one-pixel stroke inside the box and on whole pixels.
void paintCheckBox (juce::Graphics& g, juce::Rectangle<int> square, bool checked, bool enabled, bool hovered)
{
    const auto box = square.toFloat().withSizeKeepingCentre (14.0f, 14.0f);
    if (! enabled)
    {
        g.setColour (inkA (0.35f));
        g.drawRoundedRectangle (box.reduced (0.5f), 2.0f, 1.0f);
    }
    else if (checked)
    {
        g.setColour (ink);
        g.fillRoundedRectangle (box, 2.0f);
        paintTickGlyph (g, box.reduced (2.0f), paper);
    }
    else
    {
        g.setColour (inkA (hovered ? 1.0f : 0.6f));
        g.drawRoundedRectangle (box.reduced (0.5f), 2.0f, 1.0f);
    }
}

// The pips of a die face at fractions of its side.
const std::vector<juce::Point<float>>& pipsOf (int face)
{
    // Built once on the first call and kept, so the reference handed back stays valid and painting
    // allocates no pip lists.
    static const std::vector<juce::Point<float>> faces[6] {
        { { 0.5f, 0.5f } },
        { { 0.28f, 0.28f }, { 0.72f, 0.72f } },
        { { 0.26f, 0.26f }, { 0.5f, 0.5f }, { 0.74f, 0.74f } },
        { { 0.3f, 0.3f }, { 0.7f, 0.3f }, { 0.3f, 0.7f }, { 0.7f, 0.7f } },
        { { 0.28f, 0.28f }, { 0.72f, 0.28f }, { 0.5f, 0.5f }, { 0.28f, 0.72f }, { 0.72f, 0.72f } },
        { { 0.3f, 0.24f }, { 0.7f, 0.24f }, { 0.3f, 0.5f }, { 0.7f, 0.5f }, { 0.3f, 0.76f }, { 0.7f, 0.76f } },
    };
    // The clamp keeps the index inside the table: face 0 gives entry 0 and face 9 gives entry 5.
    return faces[juce::jlimit (1, 6, face) - 1];
}
} // namespace

// Draws the die on the button face, where c is the face's centre and r its radius. The shadow
// comes first, then the body under a rotation, then either a download glyph (kitWait 1) or pips. A
// spin is ignored while kitWait is 1, so the glyph does not hop or turn with it.
void MachineBand::paintDie (juce::Graphics& g, juce::Point<float> c, float r) const
{
    const auto accent = accentInUse();
    const bool spinning = spinTween.running && kitWait != 1;
    const float s = spinning ? spinTween.progress() : 0.0f;
    // The hop follows half a sine wave: 0 at both ends and 1 at s = 0.5. With r = 46 the die then
    // shrinks from 46 to about 30.4 wide and rises about 15.6, and it lands at its full size and
    // place.
    const float m = spinning ? std::sin (juce::MathConstants<float>::pi * s) : 0.0f;
    const float side = r * (1.0f - 0.34f * m);
    const auto centre = c.translated (0.0f, -0.17f * 92.0f * m);
    float angle = 0.0f;
    if (shakeTween.running)
    {
        const float k = shakeTween.progress();
        // Three half swings of at most 0.17 radians, scaled down by 1 - k. Both the sine and the
        // factor reach zero at k = 1, so the die does not jump when the tween stops.
        angle += std::sin (3.0f * juce::MathConstants<float>::pi * k) * 0.17f * (1.0f - k);
    }
    if (spinning)
        angle += (1.0f - std::pow (1.0f - s, 3.0f)) * 4.0f * juce::MathConstants<float>::pi;

    // The shadow is placed from c rather than from the lifted centre, and is drawn before the
    // rotation is added, so it stays flat on the button. At the top of the hop it is 16% narrower
    // and its alpha falls from 0.3 to 0.135.
    const float sw = (1.0f - 0.16f * m) * r, sh = 0.44f * sw;
    g.setColour (accent.darker (0.62f).withAlpha ((1.0f - 0.55f * m) * 0.3f));
    g.fillEllipse (c.x - sw / 2.0f + 1.0f, c.y + 0.44f * r - sh / 2.0f, sw, sh);

    // Restores the transform on both ways out, including the early return for the download glyph.
    // Without it the dot and ring that paintRollButton draws next would be rotated too.
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));
    const juce::Rectangle<float> box (centre.x - side / 2.0f, centre.y - side / 2.0f, side, side);
    g.setColour (juce::Colour (0xfffff4ea));
    g.fillRoundedRectangle (box, 0.22f * side);
    if (kitWait == 1)
    {
        paintDownloadGlyph (g, box.reduced (0.22f * side), accent.darker (0.22f));
        return;
    }
    // The old face shows for the first half of the spin and the new one from s = 0.5, when the die
    // is smallest and highest, so the change of pips is hard to notice.
    const int face = spinning && s < 0.5f ? previousFace : dieFace;
    g.setColour (accent.darker (0.22f));
    // Pip size and positions are fractions of the current side, so the pips shrink with the die
    // during the hop.
    const float d = 0.164f * side;
    for (const auto& f : pipsOf (face))
        g.fillEllipse (box.getX() + f.x * side - d / 2.0f, box.getY() + f.y * side - d / 2.0f, d, d);
}

// Paints from back to front: soft shadows, dark rim, face, die, the changed-settings dot and the
// kit progress ring. Shadows, rim and ring are placed from the fixed centre c. Face, die and dot
// use the centre moved by press, which makes the button look pushed down into its rim.
void MachineBand::paintRollButton (juce::Graphics& g) const
{
    const auto accent = accentInUse();
    const float r = 46.0f;
    const juce::Point<float> c (70.0f, 114.0f);
    const float shadows[3] { 0.1995f, 0.2697f, 0.34f };
    // Runs from the lowest shadow to the highest: 9 pixels down at alpha 0.1995, then 6 at 0.2697,
    // then 3 at 0.34. Each covers part of the one before, so the darkness builds up towards the
    // button.
    for (int n = 3; n >= 1; --n)
    {
        g.setColour (inkA (shadows[3 - n]));
        g.fillEllipse (c.x - r, c.y - r + 3.0f * (float) n, 2 * r, 2 * r);
    }
    g.setColour (accent.darker (0.55f));
    g.fillEllipse (c.x - r, c.y - r + 5.0f, 2 * r, 2 * r);
    float press = rollPressed ? 3.4f : 0.0f;
    if (! rollPressed && bounceTween.running)
    {
        const float t = bounceTween.progress();
        // A damped swing that begins at 3.4, the held-down offset, so letting go causes no jump.
        // It first passes above the rest position at t of about 0.1, and at t = 1 the offset is
        // below 0.01 pixel.
        press = 3.4f * std::exp (-6.5f * t) * std::cos (15.0f * t);
    }
    const auto face = c.translated (0.0f, press);
    g.setColour (hoverRoll ? accent.brighter (0.06f) : accent);
    g.fillEllipse (face.x - r, face.y - r, 2 * r, 2 * r);
    paintDie (g, face, r);

    // The dot marks settings changed since they were last used for a roll only when there is
    // something to compare with: it is left out while the band is empty or kitWait is 1.
    if (settingsChanged && ! empty && kitWait != 1)
    {
        float grow = 1.0f;
        if (glowTween.running)
        {
            const float q = glowTween.progress() - 1.0f;
            // An ease-out that overshoots: 0 at progress 0, about 1.09 at one half and exactly 1
            // at the end. The dot therefore swells to nearly 23 pixels before it settles at 21.
            grow = 1.0f + 2.70158f * q * q * q + 1.70158f * q * q;
        }
        if (grow > 0.001f)
        {
            const float size = 21.0f * grow;
            // Places the dot 42 degrees clockwise from the top at nine tenths of the radius, about
            // 27.7 right of and 30.8 above the face centre. The cosine is negated because y grows
            // downwards.
            const auto at = face.translated (std::sin (juce::degreesToRadians (42.0f)) * 0.9f * r,
                                             -std::cos (juce::degreesToRadians (42.0f)) * 0.9f * r);
            g.setColour (paper);
            g.fillEllipse (at.x - size / 2.0f, at.y - size / 2.0f, size, size);
            // Leaves a paper border 3 pixels wide at full size. The border shrinks with the dot
            // while grow is below 1, so inner stays positive, and the cap stops it from widening
            // during the overshoot.
            const float inner = size - 6.0f * std::min (grow, 1.0f);
            g.setColour (inkA (0.92f));
            g.fillEllipse (at.x - inner / 2.0f, at.y - inner / 2.0f, inner, inner);
        }
    }
    if (kitWait == 2)
    {
        g.setColour (inkA (0.1f));
        g.drawEllipse (c.x - 54.0f, c.y - 54.0f, 108.0f, 108.0f, 4.0f);
        juce::Path arc;
        // The arc starts at twelve o'clock and runs clockwise, so a fraction of 0.5 fills the
        // right half. The lower limit of 0.03 keeps a short arc in view at zero progress, and the
        // upper one stops it from going round more than once.
        arc.addCentredArc (c.x, c.y, 54.0f, 54.0f, 0.0f, 0.0f,
                           juce::MathConstants<float>::twoPi * juce::jlimit (0.03f, 1.0f, kitFraction), true);
        g.setColour (accent);
        g.strokePath (arc, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

// Each chip takes one of three forms: the ANY KIT label when rollWith is empty, a plus for an
// index past the end of rollWith, or a square for the item at that index. With two items and three
// rectangles, index 2 is the plus. All forms are dimmed while newSounds is off.
void MachineBand::paintChips (juce::Graphics& g) const
{
    const auto chips = rollWithChipRects();
    const float off = newSounds ? 1.0f : 0.35f;
    for (size_t i = 0; i < chips.size(); ++i)
    {
        const auto r = chips[i].toFloat();
        const bool hovered = hoverChip == (int) i;
        // This test also guards the rollWith[i] read below, as the rectangle list can be longer
        // than the item list.
        const bool plus = ! rollWith.empty() && i >= rollWith.size();
        if (rollWith.empty())
        {
            g.setColour (inkA (! newSounds ? 0.35f : hoverChips ? 1.0f : 0.9f));
            g.setFont (fonts::bold (12.0f));
            g.drawText ("ANY KIT", r.withTrimmedLeft (20.0f), juce::Justification::centredLeft, true);
            g.drawRoundedRectangle (r.withWidth (14.0f).withSizeKeepingCentre (14.0f, 14.0f).reduced (1.0f), 2.0f, 1.2f);
        }
        else if (plus)
            paintPlusGlyph (g, r.withSizeKeepingCentre (14.0f, 14.0f), inkA (! newSounds ? 0.3f : hovered ? 1.0f : 0.7f));
        else
        {
            const auto& item = rollWith[i];
            // The square lifts by one pixel under the mouse, but just while newSounds is on, so a
            // dimmed chip does not look clickable.
            const auto square = r.withWidth (20.0f).translated (0.0f, hovered && newSounds ? -1.0f : 0.0f);
            g.setColour (item.isCollection ? inkA (0.06f) : juce::Colour (item.colour));
            g.fillRoundedRectangle (square, 3.0f);
            if (! newSounds)
            {
                // A veil of paper colour fades the swatch towards the background, and the outline
                // drawn after it keeps its strength.
                g.setColour (paper.withAlpha (0.55f));
                g.fillRoundedRectangle (square, 3.0f);
            }
            g.setColour (inkA (0.2f));
            g.drawRoundedRectangle (square.reduced (0.5f), 3.0f, 1.0f);
            // A collection's name is written only when it is the sole item; with more items each
            // chip is just its square. The text starts 26 pixels in, which is the 20 pixel square
            // and a gap of 6.
            if (item.isCollection && rollWith.size() == 1)
            {
                g.setColour (inkA (off * (hovered ? 1.0f : 0.9f)));
                g.setFont (fonts::bold (12.0f));
                g.drawText (item.name, r.withTrimmedLeft (26.0f), juce::Justification::centredLeft, true);
            }
        }
    }
}

// Paints everything between the roll button and the take row, in editor coordinates. The row
// backgrounds go down before their check boxes, text and chips, since later calls cover earlier
// ones.
void MachineBand::paintPanel (juce::Graphics& g) const
{
    const auto accent = accentInUse();
    {
        // The panel with a round notch where it meets the roll button.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path panel;
        panel.addRoundedRectangle (94.0f, 54.0f, 454.0f, 116.0f, 9.0f);
        // Two clips are needed. The even-odd path below cuts out the overlap of panel and circle
        // but still includes the part of the circle outside the panel, and this first clip removes
        // that part.
        g.reduceClipRegion (panel);
        juce::Path notched (panel);
        // The circle has its centre at (70, 114) and a radius of 52. That is the roll button's
        // centre with a radius 6 larger, which leaves an even gap around the button. Move the two
        // together.
        notched.addEllipse (18.0f, 62.0f, 104.0f, 104.0f);
        notched.setUsingNonZeroWinding (false);
        g.reduceClipRegion (notched);
        g.setColour (inkA (0.055f));
        g.fillPath (panel);
        g.setColour (inkA (0.16f));
        g.fillRect (94.0f, 54.0f, 454.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.fillRect (94.0f, 169.0f, 454.0f, 1.0f);
    }

    // Genre chip.
    const int w = genreTextWidth();
    g.setFont (genreFont());
    g.setColour (inkA (hoverGenre ? 1.0f : 0.88f));
    g.drawText (genreName, juce::Rectangle<int> (137, 55, w + 2, 26), juce::Justification::centredLeft, false);
    paintCaret (g, caretBox().toFloat().withSizeKeepingCentre (13.0f, 13.0f), inkA (hoverGenre ? 1.0f : 0.68f), hoverGenre);
    if (drummerName.isNotEmpty())
    {
        g.setColour (inkA (hoverGenre ? 0.78f : 0.52f));
        // The separator dot sits 11 pixels after the genre text box begins to its width w: with w
        // = 60 its left edge is at 208. It is skipped along with the label when there is no
        // drummer name.
        g.fillRect ((float) (w + 148), 67.0f, 2.0f, 2.0f);
        g.setFont (fonts::tracked (10.0f, 700));
        g.drawText (drummerName, drummerLabel(), juce::Justification::centredLeft, true);
    }

    // Length row.
    g.setColour (inkA (0.09f));
    g.fillRoundedRectangle (juce::Rectangle<float> (137, 82, 119, 24), 3.0f);
    g.setColour (inkA (0.9f));
    g.setFont (fonts::bold (12.0f));
    g.drawText (juce::String (bars) + (bars == 1 ? " BAR" : " BARS"), juce::Rectangle<int> (161, 82, 71, 24),
                juce::Justification::centred, true);
    for (const int dir : { -1, 1 })
    {
        const juce::Rectangle<float> r ((float) (dir < 0 ? 137 : 232), 82.0f, 24.0f, 24.0f);
        // The length stays within 1 to 4 bars. At 1 the left key is dim, at 4 the right one, and a
        // disabled key ignores hover because hovered is worked out from enabled.
        const bool enabled = dir < 0 ? bars > 1 : bars < 4;
        const bool hovered = enabled && hoverLength == dir;
        if (hovered)
        {
            g.setColour (inkA (0.08f));
            g.fillRoundedRectangle (r, 3.0f);
        }
        paintChevron (g, r.withSizeKeepingCentre (12.0f, 12.0f), inkA (! enabled ? 0.2f : hovered ? 1.0f : 0.75f), dir);
    }

    // Tempo and sound rows.
    g.setColour (inkA (hoverTempo && ! dawSetsTempo ? 0.17f : 0.09f));
    g.fillRoundedRectangle (juce::Rectangle<float> (137, 110, 119, 24), 3.0f);
    // The tick is the inverse of the flag: it shows when rolls leave the tempo alone. While the
    // DAW sets the tempo the box counts as disabled, so no tick appears whatever rollsPickTempo
    // says.
    paintCheckBox (g, { 137, 110, 24, 24 }, ! rollsPickTempo, ! dawSetsTempo, hoverTempo);
    g.setColour (inkA (dawSetsTempo ? 0.42f : 0.9f));
    g.setFont (fonts::bold (12.0f));
    g.drawText (tempoRowText(), juce::Rectangle<int> (169, 110, 81, 24), juce::Justification::centredLeft, true);
    g.setColour (inkA (hoverSoundBox || hoverChips ? 0.17f : 0.09f));
    g.fillRoundedRectangle (juce::Rectangle<float> (137, 138, 119, 24), 3.0f);
    // Inverted as well: the tick means newSounds is off, which is the same state in which
    // paintChips dims its chips.
    paintCheckBox (g, { 137, 138, 24, 24 }, ! newSounds, true, hoverSoundBox);
    paintChips (g);
    paintGenerationOptionsKey (g);

    // Tabs and knobs.
    for (const bool feel : { false, true })
    {
        const auto r = tabRect (feel).toFloat();
        const auto colour = feel ? feelColour : ink;
        const bool shown = feelPage == feel;
        const bool hovered = hoverTab == (feel ? 1 : 0);
        g.setColour (shown ? colour : colour.withAlpha (hovered ? 0.17f : 0.09f));
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (shown ? paper : colour.withAlpha (hovered ? 1.0f : 0.58f));
        g.setFont (fonts::bold (12.0f));
        g.drawText (feel ? "FEEL" : "NOTES", r, juce::Justification::centred, false);
        if (feel && ! feelPage
            && std::any_of (amounts.begin() + 4, amounts.end(), [] (float a) { return std::abs (a - 0.5f) > 0.004f; }))
        {
            const float half = (float) fonts::textWidth (fonts::bold (12.0f), "FEEL") / 2.0f;
            // The dot's centre goes 6 pixels past the end of the text but never closer than 5
            // pixels to the tab's right edge. The final 3 turns the centre into a left edge.
            const float x = std::min (r.getRight() - 5.0f, r.getCentreX() + half + 6.0f) - 3.0f;
            g.setColour (feelColour);
            g.fillEllipse (x, r.getCentreY() - 3.0f, 6.0f, 6.0f);
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        // The same four places serve both pages: knobs 0 to 3 for NOTES and 4 to 7 for FEEL.
        // hoverKnob and dragKnob use this full numbering, not the place on the page.
        const int knob = i + (feelPage ? 4 : 0);
        const bool lit = knob == hoverKnob || knob == dragKnob;
        paintDial (g, juce::Rectangle<float> (344.0f + 50.0f * (float) i, 92.0f, 42.0f, 42.0f), amounts[(size_t) knob],
                   feelPage ? feelColour : accent, false, lit ? 1.0f : 0.0f, knob == dragKnob ? 1.0f : 0.0f, false, feelPage);
        g.setColour (inkA (lit ? 0.92f : 0.46f));
        g.setFont (fonts::tracked (10.0f, 700));
        // The label box is wider than the dial, and both are centred on x = 365 + 50 * i, so a
        // change to one offset needs a matching change to the other.
        g.drawText (knobLabel (knob), juce::Rectangle<int> (331 + 50 * i, 137, 68, 12), juce::Justification::centred, false);
    }
    g.setColour (inkA (0.14f));
    g.fillRect (268.0f, 82.0f, 1.0f, 80.0f);
}

// Returns the disc face for a take, drawing it on a cache miss. The fingerprint is the whole key,
// so takes with equal fingerprints share one picture. It is drawn at 144 pixels for a disc shown
// at 44, which keeps it sharp on dense screens.
juce::Image MachineBand::discPicture (const TakeDisc& take) const
{
    if (const auto found = discCache.find (take.fingerprint); found != discCache.end())
        return found->second;
    // Bounds the cache at 33 pictures by emptying it all at once. Images already handed out stay
    // valid, because a juce::Image shares its pixel data by reference count.
    if (discCache.size() > 32)
        discCache.clear();
    juce::Image image (juce::Image::ARGB, 144, 144, true);
    {
        // The inner scope ends the Graphics object before the image is stored and returned, so
        // drawing is finished by then.
        juce::Graphics g (image);
        const float scale = 144.0f / 44.0f;
        const juce::Point<float> c (72.0f, 72.0f);
        g.setColour (juce::Colour (0xff2a241a));
        g.fillEllipse (0.0f, 0.0f, 144.0f, 144.0f);
        if (take.pattern != nullptr)
        {
            // One turn of the disc is the whole loop: 16 steps a bar, for 1 to 4 bars. Each drawn
            // lane must hold at least that many steps. In a 2 bar loop step 0 is at the top and
            // step 8 at three o'clock.
            const int steps = juce::jlimit (1, 4, (int) take.pattern->bars) * 16;
            for (size_t li = 0; li < std::min<size_t> (take.pattern->lanes.size(), 6); ++li)
            {
                const auto& lane = take.pattern->lanes[li];
                // The first lane is outermost. With at most six lanes the radii run from 20 down
                // to 7 in disc units, so the innermost dots stay clear of the centre hole of
                // radius 4 that drawDisc adds.
                const float radius = (20.0f - 2.6f * (float) li) * scale;
                g.setColour (juce::Colour (lane.colour).withAlpha (1.0f));
                for (int st = 0; st < steps; ++st)
                    if (! lane.steps[(size_t) st].empty())
                    {
                        const float a = juce::MathConstants<float>::twoPi * (float) st / (float) steps;
                        g.fillEllipse (c.x + radius * std::sin (a) - scale, c.y - radius * std::cos (a) - scale,
                                       2.0f * scale, 2.0f * scale);
                    }
            }
        }
    }
    discCache[take.fingerprint] = image;
    return image;
}

void MachineBand::paintRemixControl (juce::Graphics& g) const
{
    g.setColour (inkA (hoverRemix == 1 ? 0.17f : 0.09f));
    g.fillRoundedRectangle (remixMinusKey().getUnion (remixPlusKey()).toFloat(), 4.0f);
    g.setColour (inkA (0.85f));
    g.setFont (fonts::bold (12.0f));
    g.drawText (juce::String::charToString ((juce::juce_wchar) 0x2212), remixMinusKey(), juce::Justification::centred, false);
    g.drawText ("+", remixPlusKey(), juce::Justification::centred, false);
    g.drawText (juce::String (remixPercent) + "%", remixAmountValue(), juce::Justification::centred, false);
    // The flash fades out over its 140 ms.
    const float flash = remixFlash.running ? 1.0f - remixFlash.progress() : 0.0f;
    const auto outline = remixButtonOutline();
    // Starts as the full accent when the flash begins and returns to the faint ink fill, hovered
    // or not, as flash falls to 0.
    g.setColour (inkA (hoverRemix == 2 ? 0.17f : 0.09f).interpolatedWith (accentInUse(), flash));
    g.fillPath (outline);
    paintResetGlyph (g, outline.getBounds().reduced (8.0f), inkA (0.8f), false);
}

void MachineBand::paintGenerationOptionsKey (juce::Graphics& g) const
{
    const auto r = generationOptionsKey().toFloat();
    g.setColour (inkA (hoverOptions ? 0.17f : 0.09f));
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (inkA (0.7f));
    for (int i = 0; i < 3; ++i)
        g.fillEllipse (r.getCentreX() - 7.0f + 6.0f * (float) i, r.getCentreY() - 1.5f, 3.0f, 3.0f);
}

// Draws in editor coordinates, while disc positions, the marker and the drag centre are kept
// relative to the band, hence the getPosition() added to them. Slots are painted first and the
// dragged disc after them, so it stays on top.
void MachineBand::paintTakeRow (juce::Graphics& g) const
{
    const auto accent = accentInUse();
    g.setColour (inkA (0.08f));
    g.fillRoundedRectangle (juce::Rectangle<float> (590, 54, 138, 30), 4.0f);
    g.setColour (inkA (0.9f));
    g.setFont (fonts::bold (12.0f));
    g.drawText (takeName, juce::Rectangle<int> (598, 54, 126, 30), juce::Justification::centredLeft, true);
    const char* labels[] { "TAKES", "SEND" };
    for (int b = 0; b < 2; ++b)
    {
        const auto r = juce::Rectangle<float> (b == 0 ? 736.0f : 812.0f, 56.0f, b == 0 ? 70.0f : 74.0f, 26.0f);
        g.setColour (inkA (b == 1 && sending ? 0.2f : 0.09f));
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (inkA (empty && b == 1 ? 0.35f : 0.85f));
        g.drawText (labels[b], r, juce::Justification::centred, false);
        if (b == 0 && takesDot)
        {
            g.setColour (accent);
            g.fillEllipse (r.getRight() - 9.0f, r.getY() + 3.0f, 6.0f, 6.0f);
        }
    }
    paintSaveGlyph (g, juce::Rectangle<float> (892, 56, 26, 26).reduced (6.0f), inkA (empty ? 0.3f : 0.75f));
    paintCrossGlyph (g, juce::Rectangle<float> (922, 56, 26, 26).reduced (7.0f), inkA (empty ? 0.3f : 0.75f));
    g.setColour (inkA (hoverBrowse ? 0.17f : 0.09f));
    g.fillRoundedRectangle (browseKey().toFloat(), 4.0f);
    g.setColour (inkA (0.85f));
    g.drawText ("GROOVES", browseKey().toFloat(), juce::Justification::centred, false);
    paintRemixControl (g);
    g.setColour (inkA (0.5f));
    g.setFont (fonts::tracked (10.0f, 700));
    g.drawText ("VERSIONS", juce::Rectangle<int> (595, 94, 68, 18), juce::Justification::centredLeft, false);
    // The layer fades fill and letter together as one picture, so the fill does not show through
    // the letter when the band is empty.
    g.beginTransparencyLayer (empty ? 0.4f : 1.0f);
    for (int i = 0; i < 3; ++i)
    {
        const juce::Rectangle<float> r ((float) (666 + 36 * i), 90.0f, 32.0f, 25.0f);
        g.setColour (i == version ? ink : inkA (0.09f));
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (i == version ? paper : inkA (0.7f));
        g.setFont (fonts::bold (12.0f));
        g.drawText (juce::String::charToString ((juce::juce_wchar) ('A' + i)), r, juce::Justification::centred, false);
    }
    g.endTransparencyLayer();
    if (takes.size() > 4)
    {
        paintChevron (g, juce::Rectangle<float> (798, 91, 24, 24).reduced (6.0f), inkA (0.75f), -1);
        paintChevron (g, juce::Rectangle<float> (828, 91, 24, 24).reduced (6.0f), inkA (0.75f), 1);
    }
    // Draws one disc centred on c, with number as its caption. A take without a pattern draws
    // nothing, which lets an empty entry in previous stand for a slot that had no disc. The layer
    // makes picture, hole, ring, badge and caption fade as one.
    const auto drawDisc = [&] (const TakeDisc& take, juce::Point<float> c, int number, bool isCurrent, bool hovered, float alpha) {
        if (take.pattern == nullptr || alpha <= 0.001f)
            return;
        g.beginTransparencyLayer (alpha);
        g.drawImage (discPicture (take), juce::Rectangle<float> (c.x - 22.0f, c.y - 22.0f, 44.0f, 44.0f));
        g.setColour (paper);
        g.fillEllipse (c.x - 4.0f, c.y - 4.0f, 8.0f, 8.0f);
        if (isCurrent)
        {
            g.setColour (accent);
            g.drawEllipse (c.x - 23.0f, c.y - 23.0f, 46.0f, 46.0f, 1.5f);
        }
        if (reordering)
        {
            g.setColour (paper);
            // The badge is centred 16 pixels left of and above the disc centre, the same point
            // that takeBadgeRect and takeAt use for their 24 pixel hit box.
            g.fillEllipse (c.x - 16.0f - 8.5f, c.y - 16.0f - 8.5f, 17.0f, 17.0f);
            g.setColour (inkA (0.82f));
            g.fillEllipse (c.x - 16.0f - 7.5f, c.y - 16.0f - 7.5f, 15.0f, 15.0f);
            g.setColour (paper);
            g.drawLine (c.x - 19.5f, c.y - 16.0f, c.x - 12.5f, c.y - 16.0f, 1.5f);
        }
        g.setColour (inkA (isCurrent ? 1.0f : hovered ? 0.8f : 0.45f));
        g.setFont (fonts::untracked (10.0f, isCurrent ? 800 : 500));
        g.drawText (juce::String (number), juce::Rectangle<float> (c.x - 20.0f, c.y + 25.0f, 40.0f, 12.0f),
                    juce::Justification::centred, false);
        g.endTransparencyLayer();
    };
    if (dragging && dropIndex >= 0)
    {
        g.setColour (inkA (0.2f));
        const auto m = juce::Point<float> (marker.nowX, marker.nowY) + getPosition().toFloat();
        g.drawEllipse (m.x - 22.0f, m.y - 22.0f, 44.0f, 44.0f, 1.0f);
    }
    for (int s = 0; s < 4; ++s)
    {
        const int d = page * 4 + s;
        if (d < (int) takes.size())
        {
            if (dragging && d == pressIndex)
                continue;
            int shown = d;
            // Numbers follow the order the drop would give. Dragging index 1 to 3 shows indexes 2
            // and 3 as 2 and 3; dragging 3 to 1 shows indexes 1 and 2 as 3 and 4.
            if (dragging && dropIndex >= 0)
                shown = pressIndex < d && d <= dropIndex ? d - 1 : (dropIndex <= d && d < pressIndex ? d + 1 : d);
            const auto c = takeDiscPosition (d) + getPosition().toFloat();
            // Outside a drag the slot cross-fades: the disc it held before at 1 - fade, under the
            // new one at fade. During a drag the fades are passed over, so the moving discs are
            // solid.
            const float fade = dragging ? 1.0f : slotFade[(size_t) s];
            if (! dragging)
                drawDisc (previous[(size_t) s], c, d + 1, false, false, 1.0f - fade);
            drawDisc (takes[(size_t) d], c, shown + 1, d == current, hoverDisc == d, fade);
        }
        else if (d == (int) takes.size() && takes.size() <= 3)
        {
            const auto c = slotHome (s).toFloat();
            const bool hovered = hoverDisc == (int) takes.size();
            g.setColour (inkA (hovered ? 0.1f : 0.065f));
            g.fillEllipse (c.x - 22.0f, c.y - 22.0f, 44.0f, 44.0f);
            g.setColour (inkA (hovered ? 0.8f : 0.55f));
            g.fillRect (c.x - 4.0625f, c.y - 0.8125f, 8.125f, 1.625f);
            g.fillRect (c.x - 0.8125f, c.y - 4.0625f, 1.625f, 8.125f);
        }
    }
    if (dragging && pressIndex >= 0 && pressIndex < (int) takes.size())
        drawDisc (takes[(size_t) pressIndex], dragCentre + getPosition().toFloat(), dropIndex >= 0 ? dropIndex + 1 : pressIndex + 1,
                  pressIndex == current, true, 1.0f);
    if (dropTarget != -2)
    {
        // A dropTarget of -2 means no ring. A target on the visible page rings its own slot; any
        // other value rings the slot the next new take would get, for example slot 1 when there
        // are 5 takes.
        const auto c = dropTarget >= 0 && dropTarget >= page * 4 && dropTarget < page * 4 + 4
                           ? slotHome (dropTarget - page * 4).toFloat()
                           : slotHome ((int) takes.size() % 4).toFloat();
        g.setColour (gold);
        g.drawEllipse (c.x - 27.0f, c.y - 27.0f, 54.0f, 54.0f, 2.5f);
    }
}

// Follows the bounds of the child that changed and marks its whole background picture stale. The
// size is set before the dirty area is added, because that area is read from the new width and
// height.
void MachineBand::childBoundsChanged (juce::Component* child)
{
    groundRect = child != nullptr ? child->getBounds() : juce::Rectangle<int>();
    ground.setSize (groundRect.getWidth(), groundRect.getHeight());
    ground.dirty.add ({ 0, 0, ground.width, ground.height });
    // Installed once. It reads groundRect when it runs, so later moves of the child need no new
    // callback. The shift puts the child's top left corner at the picture's origin.
    if (! ground.paint)
        ground.paint = [this] (juce::Graphics& lg) {
            lg.addTransform (juce::AffineTransform::translation ((float) -groundRect.getX(), (float) -groundRect.getY()));
            paintBand (lg);
        };
}

// Hands a child the band's picture behind it, or an empty result unless it is a direct child with
// exactly the tracked bounds. The pointer refers to the band's own image, which later renders
// reuse, and the version changes whenever it is drawn again.
ChildGround::Picture MachineBand::groundUnder (const juce::Component& child, float scale)
{
    if (groundRect.isEmpty() || child.getParentComponent() != this || child.getBounds() != groundRect)
        return {};
    renderGround (scale);
    return { &ground.image, groundVersion };
}

void MachineBand::renderGround (float scale)
{
    const float renderScale = juce::jlimit (0.5f, 8.0f, scale);
    // Checked before the render call, while dirty area and scale still describe the last picture.
    // The comparison uses the limited scale, so a request for 10 is treated as 8 each time and
    // does not count as a change.
    if (! ground.dirty.isEmpty() || ! juce::approximatelyEqual (ground.scale, renderScale))
        ++groundVersion; // the picture is drawn again
    ground.render (renderScale);
}

void MachineBand::paint (juce::Graphics& g)
{
    if (const auto hidden = hiddenArea != nullptr ? hiddenArea() : juce::Rectangle<int>(); ! hidden.isEmpty())
    {
        if (hidden.contains (g.getClipBounds()))
            return;
        g.excludeClipRegion (hidden);
    }
    const auto clip = g.getClipBounds();
    // A repaint wholly inside the child's area copies the stored picture and skips paintBand. The
    // clip was read after the hidden area was cut out, so it covers what is really left to draw.
    if (! groundRect.isEmpty() && groundRect.contains (clip))
    {
        // Only the vinyl repaints (the play tick): its ground comes from the picture.
        renderGround (g.getInternalContext().getPhysicalPixelScaleFactor());
        g.drawImage (ground.image, groundRect.toFloat(), juce::RectanglePlacement::stretchToFit);
        return;
    }
    // A wider repaint may mean the band's content changed, so the stored picture is marked stale
    // and drawn afresh the next time it is needed.
    if (clip.intersects (groundRect))
        ground.dirty.add ({ 0, 0, ground.width, ground.height });
    paintBand (g);
}

// Paints the full band in its own coordinates, both for paint and for the background picture. Its
// content must therefore not depend on which of the two is calling.
void MachineBand::paintBand (juce::Graphics& g)
{
    ++bandPaints;
    const auto full = getLocalBounds().toFloat();
    paintBandPanel (g, full, paper, false, false);
    for (int i = 0; i < 3; ++i)
    {
        // A soft top edge three pixels deep, with alphas of about 0.15, 0.067 and 0.017.
        const float a = std::pow (1.0f - (float) i / 3.0f, 2.0f) * 0.15f;
        g.setColour (inkA (a));
        g.fillRect (0.0f, (float) i, full.getWidth(), 1.0f);
    }
    g.setColour (inkA (0.16f));
    g.fillRect (12.0f, full.getHeight() - 3.0f, full.getWidth() - 24.0f, 1.0f);
    g.setColour (inkA (0.28f));
    g.fillRect (12.0f, full.getHeight() - 1.0f, full.getWidth() - 24.0f, 1.0f);

    // Everything below is laid out in editor coordinates.
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (juce::AffineTransform::translation ((float) -getX(), (float) -getY()));
    g.setColour (inkA (0.14f));
    g.fillRect (572.0f, (float) getY(), 1.0f, full.getHeight());
    if (const auto status = statusText(); status.isNotEmpty())
    {
        g.setColour (accentInUse());
        g.setFont (fonts::boldCaption (10.0f));
        g.drawText (status, juce::Rectangle<int> (0, 171, 140, 13), juce::Justification::centred, false);
    }
    paintPanel (g);
    paintRollButton (g);
    if (! takeRowHidden)
        paintTakeRow (g);
    if (! overlaid)
    {
        paintFloorShadow (g, { 1008.0f, 114.0f }, 64.0f, 0.0f);
        const float sizes[4] { 128.0f, 106.0f, 84.0f, 62.0f };
        const juce::uint32 colours[4] { 0xff77705b, 0xff696653, 0xff5e5d50, 0xff555548 };
        for (int i = 0; i < 4; ++i)
        {
            g.setColour (juce::Colour (colours[i]));
            g.fillEllipse (1008.0f - sizes[i] / 2.0f, 114.0f - sizes[i] / 2.0f, sizes[i], sizes[i]);
        }
        g.setColour (paper);
        g.fillEllipse (1008.0f - 16.5f, 114.0f - 16.5f, 33.0f, 33.0f);
        paintPlayGlyph (g, { 1002.5f, 108.5f, 11.0f, 11.0f }, inkA (0.35f));
    }
}
} // namespace dusker
