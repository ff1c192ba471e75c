/*
 * Draws a kit card in layers and works out its labels, credits and button places from the model
 * passed in, keeping nothing between calls. paintCover picks one of three routes: the opening
 * disc, the cover of a kit that is not on the device, or the cover of one that is, with its marks,
 * buttons and pending bar on top. The first two return early, so their controls do not mix with
 * those of the third. paintThumb supplies the artwork for each route and for the label of the
 * disc. cardActionLabel feeds both the button layout and the drawing, which keeps width and text
 * in step.
 */
#include "ui/browsers/KitCardPaint.h"

#include "online/LibrarySync.h"
#include "ui/browsers/LibraryPictures.h"
#include "ui/browsers/SoundBrowserGeometry.h"
#include "ui/shared/CountBadge.h"
#include "ui/shared/KitCovers.h"
#include "ui/toolkit/CoverLooks.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/FittingFont.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker::soundbrowser
{
namespace
{
const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 }, light { 0xffefe6cf }, gold { 0xffd2a951 },
    red { 0xffe04a30 };

bool onLanes (const SoundBrowserModel& m, const SoundBrowserModel::Kit& kit) { return kit.key == m.lanesKitKey; }

// Text width plus 20 px of padding, and 16 px more for a glyph: a label 60 px wide gives 80
// without an icon and 96 with one.
int chipWidth (const juce::String& label, bool withIcon)
{
    return fonts::textWidth (fonts::tracked (10.0f, 800), label) + 20 + (withIcon ? 16 : 0);
}

void paintCardRing (juce::Graphics& g, juce::Rectangle<float> area, bool lanes, bool hovered)
{
    // The lanes' mark outranks the hover outline, so the kit in use stays gold under the pointer.
    // The hover line is 1.5 px wide and inset by half of that, which keeps it wholly inside the
    // cover.
    if (lanes)
    {
        g.setColour (gold);
        g.drawRoundedRectangle (area.reduced (1.0f), 4.0f, 2.5f);
    }
    else if (hovered)
    {
        g.setColour (ink.withAlpha (0.4f));
        g.drawRoundedRectangle (area.reduced (0.75f), 4.0f, 1.5f);
    }
}

void paintCardCaption (juce::Graphics& g, juce::Rectangle<int> cover, const juce::String& name,
                       const juce::String& artist, int rightInset)
{
    // The name row starts 6 px under the cover and is 16 px high, and the artist row lies 16 px
    // lower, so a caption needs 38 px below the cover. rightInset shortens both rows to leave
    // space for the star.
    const auto row = juce::Rectangle<int> (cover.getX(), cover.getBottom() + 6, cover.getWidth() - rightInset, 16);
    g.setColour (ink);
    g.setFont (fonts::fitting (fonts::tracked (12.0f, 800), name.toUpperCase(), (float) row.getWidth()));
    // One line at a minimum scale of 1.0 means the glyphs are not squeezed; a name that is still
    // too long ends in an ellipsis.
    g.drawFittedText (name.toUpperCase(), row, juce::Justification::centredLeft, 1, 1.0f);
    if (artist.isNotEmpty())
    {
        g.setColour (ink.withAlpha (0.6f));
        g.setFont (fonts::fitting (fonts::tracked (10.0f, 700), artist.toUpperCase(), (float) row.getWidth()));
        g.drawFittedText (artist.toUpperCase(), row.translated (0, 16), juce::Justification::centredLeft, 1, 1.0f);
    }
}

// A small raised button: paper over a black shadow 2 px lower.
void paintCardButton (juce::Graphics& g, juce::Rectangle<float> r, bool hovered)
{
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), 6.0f);
    g.setColour (paper.withAlpha (hovered ? 1.0f : 0.88f));
    g.fillRoundedRectangle (r, 6.0f);
}

// The disc card: the cover cut along a diagonal that moves up with d, the disc in the opening.
void paintDiscCard (juce::Graphics& g, const CardPaint& c, const SoundBrowserModel::Kit& kit, juce::Rectangle<float> area,
                    float amount, bool hovered)
{
    const float w = area.getWidth(), d = w * amount;
    const Polygon square { area.getTopLeft(), area.getTopRight(), area.getBottomRight(), area.getBottomLeft() };
    // The line y = x + c through the card; the opening is the part below it, growing with d.
    const float offset = area.getY() + area.getHeight() - area.getX() - 2.0f * d;
    // For a 100 px square at the origin, amount 0 puts the line through the bottom left corner and
    // opens nothing, 0.5 gives offset 0 and the plain diagonal, and 1 takes it through the top
    // right corner with the whole card open.
    const auto opened = polygonPath (clipPolygonToDiagonal (square, offset, false));
    const auto cover = polygonPath (clipPolygonToDiagonal (square, offset, true));
    {
        juce::Graphics::ScopedSaveState s (g);
        g.reduceClipRegion (opened);
        g.setColour (paper.darker (0.1f));
        g.fillRect (area);
        // A closing disc is drawn fully cut instead of following the kit's progress.
        const bool closing = kit.key == c.disc.closingKey;
        // At 0.004 radians per millisecond a turn takes about 1.6 seconds. The remainder is taken
        // in double before narrowing, because a large clock value in a float would make the
        // rotation jerk.
        paintDisc (g, c.model, kit, area.getCentre(), w * 0.46f, closing ? 1.0f : KitCardDisc::progressOf (kit),
                   (float) std::fmod (c.now * 0.004, juce::MathConstants<double>::twoPi));
    }
    {
        // A clip region can only shrink within one saved state, so the cover needs its own state
        // after the opening's has been restored.
        juce::Graphics::ScopedSaveState s (g);
        g.reduceClipRegion (cover);
        if (kit.availability != 0)
            paintNotOnDevice (g, c, kit, area, hovered);
        else
            paintThumb (g, c.model, kit, area, 4.0f, true);
    }
    // The cut's shadow falls on the cover in three soft layers.
    const float y0 = area.getX() + offset, y1 = area.getRight() + offset;
    const float shadows[][3] = { { 0.07f, -4.5f, 6.0f }, { 0.14f, -3.0f, 4.0f }, { 0.21f, -1.5f, 2.0f } };
    for (const auto& s : shadows)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (cover);
        g.setColour (ink.withAlpha (s[0]));
        g.drawLine (area.getX() + s[1], y0 + s[2], area.getRight() + s[1], y1 + s[2], 2.0f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.75f));
    g.drawLine (area.getX(), y0, area.getRight(), y1, 1.2f);
}
} // namespace

// The user's artist name replaces the creator only on built kits, and only when one is set. A
// blank creator trims to empty, which makes the caption drop its second row.
juce::String artistOf (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit)
{
    if (kit.isBuilt && model.userArtistName.isNotEmpty())
        return model.userArtistName;
    return kit.creator.trim();
}

juce::String bylineOf (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit)
{
    // Trimmed again because userArtistName comes back as it was typed: a name of spaces alone must
    // give no byline instead of a bare "BY ".
    const auto artist = artistOf (model, kit).trim();
    return artist.isEmpty() ? juce::String() : "BY " + artist.toUpperCase();
}

juce::String makerCredit (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit)
{
    // The sign is written as its UTF-8 bytes, so the literal has to go through fromUTF8. The space
    // after the second escape also ends it. A collab kit without a maker falls through to the
    // byline.
    if (const auto maker = kit.creator.trim(); kit.collab && maker.isNotEmpty())
        return maker.toUpperCase() + juce::String::fromUTF8 (" \xc3\x97 TOLVA");
    return bylineOf (model, kit);
}

bool hasRoomFor (const SoundBrowserModel::Kit& kit, juce::int64 freeBytes)
{
    if (freeBytes <= 0)
        return true;
    // A kit of unknown size (0 bytes) passes. With 100 MiB free, a 90 MiB kit needs 106 and is
    // refused, while an 84 MiB kit needs exactly 100 and fits.
    return ! (kit.bytes > 0 && freeBytes < kit.bytes + 16 * 1024 * 1024);
}

juce::String kitSizeText (const SoundBrowserModel::Kit& kit)
{
    return kit.bytes <= 0 ? juce::String() : formatByteSize (kit.bytes);
}

// Governs both the star button and the small star beside the caption, so a kit that is not on the
// device shows neither, even if its key is among the starred ones.
bool canStar (const SoundBrowserModel::Kit& kit) { return kit.key.isNotEmpty() && kit.availability == 0; }

juce::String cardActionLabel (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit)
{
    // The order of the tests decides the label. A running download hides the button, and an
    // earlier failure comes before availability, so a kit that is on the device but failed to
    // update still offers "TRY AGAIN".
    if (kit.progress >= 0.0f)
        return {};
    if (kit.installError.isNotEmpty())
        return "TRY AGAIN";
    if (kit.availability != 0)
        return "DOWNLOAD";
    // The kit already on the lanes needs no button, and one without a library index gets none
    // either.
    if (! onLanes (model, kit) && kit.libraryIndex >= 0)
        return "USE KIT";
    return {};
}

juce::String featuredButtonLabel (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit)
{
    // Zero counts as running, so a download that has just begun reads "ADDING 0%"; only a negative
    // progress means that none is under way. 0.426 reads "ADDING 43%".
    if (kit.progress >= 0.0f)
        return kit.waiting ? juce::String ("WAITING") : "ADDING " + juce::String (juce::roundToInt (kit.progress * 100.0f)) + "%";
    if (kit.availability != 0 && ! kit.isUser)
        return "DOWNLOAD";
    return kit.key == model.lanesKitKey ? juce::String ("IN YOUR LIBRARY") : juce::String ("USE KIT");
}

void paintDownloadRing (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, float progress, const juce::String& label)
{
    juce::Graphics::ScopedSaveState state (g);
    juce::Path clip;
    clip.addRoundedRectangle (r, cornerRadius);
    g.reduceClipRegion (clip);
    g.setColour (juce::Colour (0xff15100a).withAlpha (0.58f));
    g.fillRect (r);
    // The ring takes 12.7% of the width as its radius but at least 18 px, so that the label fits
    // inside: a 200 px cover gives 25.4, and covers under about 142 px use the minimum.
    const float radius = juce::jmax (0.127f * r.getWidth(), 18.0f);
    const auto centre = r.getCentre();
    g.setColour (light.withAlpha (0.26f));
    g.drawEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre), 4.0f);
    // NaN and negative progress draw no arc; past 1 the circle is whole.
    const float done = juce::jlimit (0.0f, 1.0f, std::isfinite (progress) ? progress : 0.0f);
    if (done > 0.0f)
    {
        // Arc angles run clockwise from the top, so a progress of 0.25 ends at three o'clock.
        // Infinite values were turned into 0 above, because clamping alone would show them as a
        // whole circle.
        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, 0.0f, juce::MathConstants<float>::twoPi * done, true);
        g.setColour (gold);
        g.strokePath (arc, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setColour (light);
    g.setFont (fonts::boldCaption (10.0f));
    g.drawText (label, r.toNearestInt(), juce::Justification::centred, false);
}

CardButtons cardButtons (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit, juce::Rectangle<int> cover)
{
    CardButtons b;
    // While kits are being picked for a roll the three rectangles stay empty, which callers read
    // as no button; paintCover returns before its buttons in the same mode.
    if (model.rollWithPick)
        return b;
    // 38 is the 31 px width plus a 7 px margin. The star mirrors it on the left, and the action
    // strip keeps the same 7 px from the foot (31 less its height of 24).
    b.menu = { cover.getRight() - 38, cover.getY() + 7, 31, 22 };
    if (canStar (kit))
        b.star = { cover.getX() + 7, cover.getY() + 7, 31, 22 };
    const auto label = cardActionLabel (model, kit);
    if (label.isNotEmpty())
    {
        // Labels other than "USE KIT" carry the download glyph and need the wider chip. paintCover
        // chooses its icon by the same test, so change both together.
        const int w = chipWidth (label, label != "USE KIT");
        b.action = { cover.getCentreX() - w / 2, cover.getBottom() - 31, w, 24 };
    }
    return b;
}

// Prefers the kit's own picture and draws a generated cover only when there is none. The rounded
// clip applies to both, and also trims what a picture scaled to fill the area pushes past its
// edges.
void paintThumb (juce::Graphics& g, const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit,
                 juce::Rectangle<float> area, float corner, bool onCard)
{
    juce::Graphics::ScopedSaveState s (g);
    juce::Path clip;
    clip.addRoundedRectangle (area, corner);
    g.reduceClipRegion (clip);
    if (const auto picture = librarypictures::kitPicture (kit.key); picture.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // Images are drawn with the current opacity, so a translucent colour set earlier by a
        // caller would otherwise fade the picture.
        g.setOpacity (1.0f);
        g.drawImage (picture, area, juce::RectanglePlacement::fillDestination);
        return;
    }
    KitCoverSpec spec;
    spec.title = kit.name;
    spec.byline = bylineOf (model, kit);
    spec.kitId = kit.key;
    // Counts the pack's sounds per group for the drawn cover. This walks the model's whole sound
    // list on each paint of a kit without a picture.
    for (const auto& sound : model.sounds)
        if (sound.packId == kit.packId)
            ++spec.partCounts[(size_t) SoundBrowserModel::groupOfKind (sound.kind)];
    // The look is asked for by key, not by name, so renaming a kit changes the title on its cover
    // without choosing another design.
    const auto look = coverLookFor (kit.key);
    spec.hue = look.hue;
    spec.roll = look.variant;
    if (onCard && area.getWidth() > 0.0f)
    {
        // The cover takes its margins as shares of the width: on a 155 px card the 31 px top row
        // becomes 0.2. The width test above keeps an empty area from dividing by zero.
        spec.clearTop = cardKeyRows.top / area.getWidth();
        spec.clearBottom = cardKeyRows.bottom / area.getWidth();
    }
    covers::paintKitCover (g, area, covers::coverDesignFor (look.design, kit.key), spec);
}

// Draws the artwork, then a key along the foot that is either an offer to download or the progress
// of one. It serves both the plain card and the cut cover of the disc card.
void paintNotOnDevice (juce::Graphics& g, const CardPaint& c, const SoundBrowserModel::Kit& kit, juce::Rectangle<float> area,
                       bool hovered)
{
    paintThumb (g, c.model, kit, area, 4.0f, true);
    if (hovered)
    {
        g.setColour (ink.withAlpha (0.4f));
        g.drawRoundedRectangle (area.reduced (0.75f), 4.0f, 1.5f);
    }
    const juce::Rectangle<float> button (area.getX() + 8.0f, area.getBottom() - 36.0f, area.getWidth() - 16.0f, 26.0f);
    // The second test covers a kit whose disc is out while its progress is still negative: it gets
    // the progress key straight away instead of offering the download again.
    if (kit.progress < 0.0f && kit.key != c.disc.kitKey)
    {
        // A failure is tested before free space, so the retry key shows even when the kit would
        // not fit. The size chip belongs to the plain download offer alone.
        if (kit.installError.isNotEmpty())
            paintPressButton (g, button, 1, "TRY AGAIN", hovered ? 1.0f : 0.0f);
        else if (hasRoomFor (kit, c.model.freeBytes))
        {
            paintPressButton (g, button, 1, "DOWNLOAD", hovered ? 1.0f : 0.0f, paintDownloadGlyph);
            const auto size = kitSizeText (kit);
            if (size.isNotEmpty())
            {
                const auto font = fonts::tracked (10.0f, 800);
                const juce::Rectangle<float> chip (area.getX() + 7.0f, area.getY() + 7.0f,
                                                   (float) fonts::textWidth (font, size) + 12.0f, 18.0f);
                g.setColour (paper.withAlpha (0.94f));
                g.fillRoundedRectangle (chip, 4.0f);
                g.setColour (ink);
                g.setFont (font);
                g.drawText (size, chip.toNearestInt(), juce::Justification::centred);
            }
        }
        else
            paintPressButton (g, button, 4, "NEEDS " + kitSizeText (kit), 0.0f);
        return;
    }
    const float p = KitCardDisc::progressOf (kit);
    // Waiting wins over the numbers, and a full bar reads "CHECKING" in place of 100%. At 0.996
    // the rounded text can still say 100% just before that.
    const auto label = kit.waiting ? juce::String ("WAITING") : p >= 1.0f ? juce::String ("CHECKING")
                                                                            : juce::String (juce::roundToInt (p * 100.0f)) + "%";
    paintPressButton (g, button, 1, label, 0.0f, {}, true, false, p);
}

// Layers run from the bottom up: shadow, black disc, grooves, uncut middle, shine, needle, then
// the turning label and the spindle hole. Later layers cover earlier ones, so the order matters.
void paintDisc (juce::Graphics& g, const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit, juce::Point<float> centre,
                float radius, float progress, float angle)
{
    const float R = radius;
    const auto disc = juce::Rectangle<float> (2.0f * R, 2.0f * R).withCentre (centre);
    g.setColour (ink.withAlpha (0.22f));
    g.fillEllipse (disc.translated (0.0f, 3.0f));
    g.setColour (juce::Colour (0xff0a0806));
    g.fillEllipse (disc);
    // The radius the grooves have reached: 0.97 R at the start, 0.4032 R when done, just outside
    // the label at 0.36 R. With R = 100 and progress 0.5 it is 68.7, and the loop below draws 12
    // circles from 97 inwards.
    const float cut = 0.97f * R - (0.97f * R - 0.4032f * R) * juce::jlimit (0.0f, 1.0f, progress);
    g.setColour (light.withAlpha (0.065f));
    for (float r = 0.97f * R; r > cut; r -= 2.4f)
        g.drawEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre), 0.8f);
    if (progress < 1.0f)
    {
        g.setColour (juce::Colour (0xff221d18));
        g.fillEllipse (juce::Rectangle<float> (2.0f * cut, 2.0f * cut).withCentre (centre));
    }
    g.setColour (light.withAlpha (0.1f));
    // Two opposite streaks of light, each 0.56 radians wide, turn with the disc. Their inner edge
    // follows the cut, so the shine stays on the grooved band.
    for (float a : { angle, angle + juce::MathConstants<float>::pi })
    {
        juce::Path wedge;
        wedge.addPieSegment (disc.reduced (0.03f * R), a - 0.28f, a + 0.28f, juce::jmax (cut / R, 0.3f));
        g.fillPath (wedge);
    }
    g.setColour (light.withAlpha (0.22f));
    g.drawEllipse (disc.reduced (0.5f), 1.0f);
    if (progress < 1.0f)
    {
        g.setColour (light.withAlpha (0.55f));
        g.drawEllipse (juce::Rectangle<float> (2.0f * cut, 2.0f * cut).withCentre (centre), 1.2f);
        // A point at the given distance from the centre, 0.62 radians to the left of the top. It
        // does not use angle: the needle stands still while the disc turns, and moves inwards only
        // as cut shrinks.
        const auto at = [&] (float distance) {
            return centre + juce::Point<float> (std::sin (-0.62f), -std::cos (-0.62f)) * distance;
        };
        g.setColour (ink);
        g.drawLine ({ at (R + 10.0f), at (cut) }, 2.5f);
        g.setColour (red);
        g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (at (cut)));
    }
    const auto label = juce::Rectangle<float> (0.72f * R, 0.72f * R).withCentre (centre);
    {
        juce::Graphics::ScopedSaveState s (g);
        juce::Path round;
        round.addEllipse (label);
        g.reduceClipRegion (round);
        // Rotating about the disc's centre turns the artwork in place, and the circular clip set
        // before it is unaffected. The saved state ends the rotation before the rim and hole are
        // drawn.
        g.addTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));
        paintThumb (g, model, kit, label, 0.0f);
    }
    g.setColour (ink.withAlpha (0.35f));
    g.drawEllipse (label, 1.0f);
    g.setColour (paper);
    g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (centre));
}

// Chooses the card's route and draws it. Order matters: an open disc hides the other states, and a
// kit that is not on the device leaves before the ring, badge and buttons, which belong to the
// last route.
void paintCover (juce::Graphics& g, const CardPaint& c, const SoundBrowserModel::Kit& kit, juce::Rectangle<int> area, bool hovered)
{
    const auto& m = c.model;
    const auto cover = area.toFloat();
    const float discAmount = c.disc.openAmount (kit, c.now);
    const auto artist = artistOf (m, kit);
    // Below this amount the cut is too small to see: on a 200 px card 0.002 opens a corner of 0.8
    // px.
    if (discAmount > 0.002f)
    {
        paintDiscCard (g, c, kit, cover, discAmount, hovered);
        paintCardCaption (g, area, kit.name, artist, 0);
        return;
    }
    if (kit.availability != 0 && ! kit.isUser)
    {
        paintNotOnDevice (g, c, kit, cover, hovered);
        paintCardCaption (g, area, kit.name, artist, 0);
        return;
    }
    paintThumb (g, m, kit, cover, 4.0f, true);
    paintCardRing (g, cover, onLanes (m, kit), hovered);
    if (m.newKitKeys.contains (kit.key))
    {
        // The pale 14 px dot leaves a 2.5 px rim around the gold one. Centred 3 px inside the
        // corner, it reaches 4 px beyond the cover, so this mark needs room outside area.
        const juce::Point<float> at (cover.getRight() - 3.0f, cover.getY() + 3.0f);
        g.setColour (light);
        g.fillEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (at));
        g.setColour (gold);
        g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (at));
    }
    if (kit.progress >= 0.0f)
        paintDownloadRing (g, cover, 4.0f, kit.progress,
                           kit.waiting ? juce::String ("WAIT") : kit.checking ? juce::String ("CHECK")
                                                                              : juce::String (juce::roundToInt (kit.progress * 100.0f)) + "%");
    else if (! hovered && (kit.installError.isNotEmpty() || kit.updateReady))
    {
        const juce::Rectangle<float> badge (cover.getRight() - 27.0f, cover.getY() + 5.0f, 22.0f, 22.0f);
        g.setColour (kit.installError.isNotEmpty() ? red : gold);
        g.fillEllipse (badge);
        if (kit.installError.isNotEmpty())
        {
            g.setColour (juce::Colours::white);
            g.fillRoundedRectangle (juce::Rectangle<float> (2.4f, 7.5f).withCentre ({ badge.getCentreX(), badge.getY() + 5.0f + 3.75f }), 1.2f);
            g.fillEllipse (juce::Rectangle<float> (2.8f, 2.8f).withCentre ({ badge.getCentreX(), badge.getBottom() - 7.6f + 1.4f }));
        }
        else
            paintDownloadGlyph (g, badge.reduced (5.0f), ink);
    }
    if (m.rollWithPick)
    {
        // The position in the list is the number shown, counted from 1: the first kit picked has
        // index 0 and badge 1. A kit not yet picked gives -1 and gets the plus.
        const int n = m.rollWithKits.indexOf (kit.key);
        if (n < 0)
        {
            g.setColour (juce::Colours::black.withAlpha (0.28f));
            g.fillEllipse (cover.getX() + 7.0f, cover.getY() + 8.5f, 24.0f, 24.0f);
            g.setColour (paper.withAlpha (hovered ? 1.0f : 0.94f));
            const juce::Rectangle<float> plus (cover.getX() + 7.0f, cover.getY() + 7.0f, 24.0f, 24.0f);
            g.fillEllipse (plus);
            paintPlusGlyph (g, plus.reduced (6.0f), ink);
        }
        else
        {
            const auto colour = juce::Colour (m.rollWithColour);
            g.setColour (colour);
            g.drawRoundedRectangle (cover.expanded (3.0f), 7.0f, 3.0f);
            paintCountBadge (g, { cover.getX() + 7.0f, cover.getY() + 7.0f, 24.0f, 24.0f }, n + 1, colour);
        }
        // Leaves here so that buttons, pending bar and caption star do not appear while picking.
        paintCardCaption (g, area, kit.name, artist, 0);
        return;
    }
    const auto buttons = cardButtons (m, kit, area);
    if (hovered)
    {
        const bool menuHot = c.hoverRegion == SoundBrowserModel::cardMenu;
        paintCardButton (g, buttons.menu.toFloat(), menuHot);
        g.setColour (ink.withAlpha (menuHot ? 1.0f : 0.78f));
        // Three dots 5.5 px apart, the middle one at 15.5 px, half the button's width.
        for (int i = -1; i <= 1; ++i)
            g.fillEllipse (juce::Rectangle<float> (3.4f, 3.4f)
                               .withCentre ({ (float) buttons.menu.getX() + 15.5f + 5.5f * (float) i, (float) buttons.menu.getCentreY() }));
        if (! buttons.star.isEmpty())
        {
            const bool starHot = c.hoverRegion == SoundBrowserModel::cardStar;
            paintCardButton (g, buttons.star.toFloat(), starHot);
            const bool starred = m.starredKits.contains (kit.key);
            // The glyph is placed from the cover, not from buttons.star: 22.5 and 18 px are the
            // middle of the rectangle cardButtons gives. Moving that button means changing these
            // numbers as well.
            paintStarGlyph (g, juce::Rectangle<float> (13.0f, 13.0f).withCentre ({ cover.getX() + 16.0f + 6.5f, cover.getY() + 11.5f + 6.5f }),
                            starred ? gold : ink.withAlpha (starHot ? 1.0f : 0.78f), starred);
        }
        if (! buttons.action.isEmpty())
        {
            // "DOWNLOAD" can reach this point only for a user kit, since others that are not on
            // the device have returned above.
            const auto label = cardActionLabel (m, kit);
            paintPressButton (g, buttons.action.toFloat(), label == "DOWNLOAD" ? 0 : 1, label,
                              c.hoverRegion == SoundBrowserModel::cardAction ? 1.0f : 0.0f,
                              label == "USE KIT" ? IconPainter() : IconPainter (paintDownloadGlyph));
        }
    }
    if (kit.soundsPending > 0 && kit.soundsTotal > 0)
    {
        juce::Graphics::ScopedSaveState s (g);
        juce::Path clip;
        clip.addRoundedRectangle (cover, 4.0f);
        g.reduceClipRegion (clip);
        const auto bar = cover.withTop (cover.getBottom() - 4.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRect (bar);
        // The share already done, with a minimum of 4% so the bar is visible from the start. 30
        // pending of 40 gives 0.25; 40 of 40 gives 0.04. Limiting pending to the total keeps the
        // share from going negative.
        const float done = juce::jmax (0.04f, 1.0f - (float) juce::jmin (kit.soundsPending, kit.soundsTotal) / (float) kit.soundsTotal);
        g.setColour (paper);
        g.fillRect (bar.withWidth (done * cover.getWidth()));
    }
    int inset = 0;
    if (canStar (kit) && m.starredKits.contains (kit.key))
    {
        // The cover's width stands in for its height, which holds because the cover is square. The
        // star's left edge is 13 px from the right side, so an inset of 20 leaves 7 px between it
        // and the text.
        paintStarGlyph (g, juce::Rectangle<float> (12.0f, 12.0f).withCentre ({ cover.getRight() - 7.0f, cover.getY() + cover.getWidth() + 18.0f }),
                        gold, true);
        inset = 20;
    }
    paintCardCaption (g, area, kit.name, artist, inset);
}
} // namespace dusker::soundbrowser
