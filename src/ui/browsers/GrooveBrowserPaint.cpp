// How the groove browser looks: the sliding panel with its sidebar, list head and cards, the
// head disc of the groove on the lanes and the take slots, over the picture of the band it
// pushes down. Disc pictures are kept by groove and by pattern.
#include "ui/browsers/GrooveBrowser.h"
#include "ui/shared/TakeDiscPaint.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/RendererTarget.h"
#include "ui/toolkit/Surfaces.h"
#include <cmath>
#include <utility>

namespace dusker
{
using namespace palette;
namespace
{
const juce::Colour panelPaper { 0xffece1c6 };
// The position is the view number used throughout the browser, so the order is fixed: act() opens
// views 1 and 3 by number, paintSidebar counts 2 and 4 differently, and paintList picks its empty
// message by the same numbers.
const char* const viewLabels[] { "LIBRARY", "ON THIS DEVICE", "LIKED", "MY TAKES", "RECENT" };

// Just the bottom corners are rounded, as the panel slides down from the top edge. The height is a
// float so the shape can follow the motion between whole pixels.
juce::Path panelShape (int width, float height)
{
    juce::Path p;
    p.addRoundedRectangle (0.0f, 0.0f, (float) width, height, 12.0f, 12.0f, false, false, true, true);
    return p;
}

// Laid out from the left of r: the cross at 12, the word at 30, then the key cap 8 px after the
// measured end of the word, so a change of font moves the cap along.
void paintCloseKey (juce::Graphics& g, juce::Rectangle<int> r, bool lit)
{
    const auto colour = ink.withAlpha (lit ? 1.0f : 0.7f);
    const float cy = (float) r.getCentreY();
    paintCrossGlyph (g, { (float) r.getX() + 12.0f, cy - 4.5f, 9.0f, 9.0f }, colour);
    g.setColour (colour);
    g.setFont (fonts::bold (12.0f));
    g.drawText ("CLOSE", r.withTrimmedLeft (30), juce::Justification::centredLeft, false);
    const int cw = fonts::textWidth (fonts::bold (12.0f), "CLOSE");
    const juce::Rectangle<float> cap ((float) r.getX() + 30.0f + (float) cw + 8.0f, cy - 8.0f, 25.0f, 16.0f);
    // The outline fades with the text: 0.3 when lit, 0.3 * 0.7 = 0.21 otherwise.
    g.setColour (ink.withAlpha (0.3f * colour.getFloatAlpha()));
    g.drawRoundedRectangle (cap, 3.0f, 1.0f);
    g.setColour (colour);
    g.setFont (fonts::untracked (10.0f, 600));
    g.drawText ("esc", cap, juce::Justification::centred, false);
}
} // namespace

// groove must be a valid index into grooves, as it is not checked here. The callers test it first.
juce::Image GrooveBrowser::thumbnail (int groove, int pixels)
{
    const auto& shown = grooves[(size_t) groove];
    return discImages.thumbnail (shown.id, shown.pattern, pixels);
}

// Draws the pattern as a disc of radius r turned by angle, from a cached square image. The image
// side follows displayScale, not r: a scale of 1.5 gives 216 / 32 = 6.75, rounded to 7 steps, so
// 224 px. It stays between 64 and 768.
void GrooveBrowser::paintPatternRings (juce::Graphics& g, const PatternModel& pattern, juce::Point<float> centre, float r, float angle,
                                       bool glyph, bool playing)
{
    // Sizes in 32 px steps so small scale changes reuse the image.
    const int p = juce::jlimit (64, 768, 32 * juce::roundToInt (displayScale * 144.0f / 32.0f));
    {
        juce::Graphics::ScopedSaveState save (g);
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        g.setOpacity (1.0f);
        const float half = (float) p * 0.5f;
        // The order matters. The image is first centred on the origin, so that scaling and
        // rotation work about its middle, and moved to its place last. With r 64 and a 288 px
        // image the scale is 128 / 288, about 0.44.
        g.drawImageTransformed (discImages.ring (pattern, patternHash (pattern), p), juce::AffineTransform::translation (-half, -half)
                                                                                          .scaled (2.0f * r / (float) p)
                                                                                          .rotated (angle)
                                                                                          .translated (centre));
    }
    // Drawn after the transform is done with, so the play or pause sign stays upright while the
    // rings turn.
    paintPlayDot (g, centre, 0.26f * r, glyph, playing);
}

// Lays the ground and the panel beneath the child components. The disc, take slots and buttons
// follow in paintOverChildren, which also needs the recordFrame flag set here.
void GrooveBrowser::paint (juce::Graphics& g)
{
    // True when layRecordGround has already covered the disc's area for this frame. The panel is
    // then painted only outside that area, and when nothing else needs repainting the clip is
    // empty and paintPanel is skipped.
    recordFrame = layRecordGround (g);
    juce::Graphics::ScopedSaveState save (g);
    // The renderer leaves out the whole device pixels inside; the picture covers those and more.
    if (recordFrame)
        g.excludeClipRegion (recordGround.area);
    if (! g.isClipEmpty())
        paintPanel (g);
}

void GrooveBrowser::paintPanel (juce::Graphics& g)
{
    // The kept ground shows the panel behind the disc, so it is out of date whenever the body
    // picture is missing or dirty, or the panel is moving. This has to be asked before body.render
    // below, which works on that same picture.
    if (! body.image.isValid() || ! body.dirty.isEmpty() || ! isStill())
        recordGround.stale = true;
    const float visible = (float) visibleHeight();
    const auto shape = panelShape (getWidth(), visible);
    g.setColour (panelPaper);
    g.fillPath (shape);
    {
        juce::Graphics::ScopedSaveState save (g);
        // Both clips are set before the slide is added, so the window they leave stays put in the
        // component while the contents move through it.
        g.reduceClipRegion (shape);
        g.reduceClipRegion (0, 0, getWidth(), juce::roundToInt (shownHeight()));
        g.addTransform (juce::AffineTransform::translation (0.0f, slideOffset()));
        if (body.width > 0 && body.height > 0)
        {
            // The body picture is made at the physical pixel scale, held between 0.5 and 8, then
            // drawn into its logical size, which keeps text sharp on dense displays.
            body.render (juce::jlimit (0.5f, 8.0f, g.getInternalContext().getPhysicalPixelScaleFactor()));
            if (body.image.isValid())
                g.drawImage (body.image, juce::Rectangle<float> ((float) body.width, (float) body.height),
                             juce::RectanglePlacement::stretchToFit);
        }
        g.setColour (ink.withAlpha (0.15f));
        // This line parts the sidebar from the list, neither of which is drawn under an overlay.
        // The line at 850, before the disc column, stays in both cases.
        if (overlay == nullptr)
            g.fillRect (210.0f, 0.0f, 1.0f, panelHeight());
        g.fillRect (850.0f, 0.0f, 1.0f, panelHeight());
    }
    if (const auto picture = bandPictureArea(); ! picture.isEmpty())
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (shape);
        g.reduceClipRegion (picture);
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        // The picture is drawn at its full 140 height from the top of the area and cut by the
        // clip, so a shrinking area hides part of it instead of squashing it.
        g.drawImage (bandPicture, picture.withHeight (140).toFloat());
    }
    // The bottom edge follows the visible height, not the slide, so it is drawn after the
    // translated part has been restored.
    g.setColour (ink.withAlpha (0.15f));
    g.fillRect (0.0f, visible - 1.0f, (float) getWidth(), 1.0f);
}

void GrooveBrowser::paintOverChildren (juce::Graphics& g)
{
    // Kept for the ring and face images, which choose their pixel size from it. It never falls
    // below 1, so discs are not made coarser than the logical size.
    displayScale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    {
        juce::Graphics::ScopedSaveState save (g);
        // The flag is used up here, so it covers a single frame. As in paint(), the prepared area
        // is left out so that the panel top and disc face are not laid twice.
        if (std::exchange (recordFrame, false))
            g.excludeClipRegion (recordGround.area);
        // A frame of the record alone leaves nothing here to draw: the picture laid it.
        if (! g.isClipEmpty())
        {
            paintPanelTop (g);
            paintDiscFace (g);
        }
    }
    // Outside the clip above, because the turning rings must be redrawn even in a frame where the
    // ground was already laid.
    paintDiscTop (g);
    // Reads the codes of dropSlotAt: an index for a take, -1 for the new take place and -2 for
    // nothing, which gives an empty rectangle and no ring. A drop on the disc therefore rings the
    // slot it would fill.
    const auto drop = dropSlot >= 0 && dropSlot < (int) takeSlots.size() ? takeSlotBounds (dropSlot)
                    : dropSlot == -1                                     ? newTakeSlotBounds()
                                                                         : juce::Rectangle<int>();
    if (! drop.isEmpty())
    {
        g.setColour (gold);
        g.drawEllipse ((float) drop.getCentreX() - 27.0f, (float) drop.getY() - 1.0f, 54.0f, 54.0f, 2.5f);
    }
}

// Without an overlay the take slots slide and are clipped with the panel. With one they are drawn
// after the clip is restored, free of the panel's motion, at the places takeSlotPlace gives.
void GrooveBrowser::paintPanelTop (juce::Graphics& g)
{
    const auto shape = panelShape (getWidth(), (float) visibleHeight());
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (shape);
        g.reduceClipRegion (0, 0, getWidth(), juce::roundToInt (shownHeight()));
        g.addTransform (juce::AffineTransform::translation (0.0f, slideOffset()));
        paintExpandToggle (g);
        if (overlay == nullptr)
            paintTakeSlots (g);
        paintCloseKey (g, closeButtonBounds(), hover.region == closeButton);
    }
    if (overlay != nullptr)
        paintTakeSlots (g);
}

// Paints in panel coordinates at rest, since paintPanel adds the slide when it draws the body
// picture. Under an overlay just the title above the disc remains.
void GrooveBrowser::paintBody (juce::Graphics& g)
{
    if (overlay == nullptr)
    {
        paintSidebar (g);
        paintHead (g);
        paintList (g);
    }
    g.setColour (ink);
    g.setFont (fonts::display (20.0f));
    g.drawText (nowPlaying.title.toUpperCase(), juce::Rectangle<int> (862, 12, 224, 24), juce::Justification::centred, true);
}

void GrooveBrowser::paintSidebar (juce::Graphics& g)
{
    const bool searching = queryText().isNotEmpty();
    const bool sectionOpen = openSectionId.isNotEmpty();
    std::vector<ListRow> rows;
    std::vector<juce::Rectangle<int>> rects;
    for (int i = 0; i < 5; ++i)
    {
        // LIKED and RECENT are flat lists and show how many grooves they hold. The other views
        // show their number of sections.
        const int count = i == 2 || i == 4 ? (int) viewGrooves (i).size() : (int) viewSections (i).size();
        // A search runs across views, so no row is selected then. With a section open, the row it
        // was opened from is shown as hovered instead, marking where Back leads without claiming
        // the full view is on screen.
        ListRow row { viewLabels[i], i, count, ! searching && ! sectionOpen && view == i,
                      hover.region == sidebarItem && hover.index == i };
        if (! searching && sectionOpen && view == i)
            row.hovered = true;
        rows.push_back (row);
        // The same rectangles that hitAt tests are handed to the side panel, so the drawn rows and
        // the clickable rows cannot drift apart.
        rects.push_back (sidebarRowBounds (i));
    }
    paintSidePanel (g, getHeight(), rows, search.hasKeyboardFocus (true), search.getText().isNotEmpty(),
                    hover.region == clearSearch, true, 0, getHeight(), 4, &rects, 0);
}

// Draws a square in the section's colour with its first groove's disc running off the lower right.
// A section with no grooves, or with a first index out of range, is left as plain colour.
void GrooveBrowser::paintSectionCover (juce::Graphics& g, const Section& s, juce::Rectangle<float> r, float corner)
{
    juce::Graphics::ScopedSaveState save (g);
    juce::Path clip;
    clip.addRoundedRectangle (r, corner);
    g.reduceClipRegion (clip);
    g.setColour (juce::Colour (s.colour));
    g.fillRect (r);
    if (! s.grooves.empty() && s.grooves.front() >= 0 && s.grooves.front() < (int) grooves.size())
    {
        // The layout is defined for a 62 px square and scaled to r. For a 34 px cover k is about
        // 0.55, the disc about 37 across and centred about 24 in from the top left. Its far edge,
        // 78 in layout units, passes 62, so the clip cuts it.
        const float k = r.getWidth() / 62.0f;
        const float side = 68.0f * k;
        // Asked for at twice the drawn size for dense displays: 75 px for a 34 px cover. The floor
        // of 8 keeps a tiny cover from asking for an empty image.
        const auto image = thumbnail (s.grooves.front(), juce::jmax (8, juce::roundToInt (68.0f * k * 2.0f)));
        g.drawImage (image, juce::Rectangle<float> (side, side).withCentre ({ r.getX() + 44.0f * k, r.getY() + 44.0f * k }));
    }
}

void GrooveBrowser::paintHead (juce::Graphics& g)
{
    const bool searching = queryText().isNotEmpty();
    // An openSectionId that matches no section falls through to the chips, just as if none were
    // open. A search also takes that path even when a section is open.
    const auto openIt = std::find_if (sections.begin(), sections.end(), [this] (const Section& s) { return s.id == openSectionId; });
    if (searching || openIt == sections.end())
    {
        if (searching)
        {
            const auto font = fonts::display (20.0f);
            const int tw = fonts::textWidth (font, title);
            g.setFont (font);
            g.setColour (ink);
            g.drawText (title, 222, 12, tw + 2, 30, juce::Justification::centredLeft, false);
            g.setFont (fonts::boldCaption (10.0f));
            g.setColour (ink.withAlpha (0.55f));
            // The counts start 8 px after the title's box, which runs from 222 for tw + 2, so the
            // offset has to move with the title.
            g.drawText (resultCounts, tw + 232, 14, 220, 30, juce::Justification::centredLeft, false);
        }
        for (int i = 0; i < (int) genreChipBounds.size(); ++i)
        {
            const auto r = genreChipBounds[(size_t) i].toFloat();
            const auto label = genreChips[i];
            // The filter holds the stored genre and the chips hold labels, so the filter is turned
            // into a label to compare. The first chip is selected when there is no filter.
            const bool selected = (i == 0 && genreFilter.isEmpty()) || (i > 0 && label == grooveGenreLabel (genreFilter));
            const bool hovered = hover.region == genreChip && hover.index == i;
            g.setColour (selected ? ink : ink.withAlpha (hovered ? 0.17f : 0.09f));
            g.fillRoundedRectangle (r, 3.0f);
            g.setFont (fonts::bold (12.0f));
            g.setColour (selected ? cream : ink.withAlpha (hovered ? 1.0f : 0.58f));
            g.drawText (label, r, juce::Justification::centred, false);
        }
        for (int i = 0; i < (int) packChips.size(); ++i)
        {
            const auto& cell = packChips[(size_t) i];
            const auto r = cell.bounds.toFloat();
            g.setColour (ink.withAlpha (hover.region == packChip && hover.index == i ? 0.17f : 0.09f));
            g.fillRoundedRectangle (r, 6.0f);
            const auto& s = sections[(size_t) cell.index];
            // The 34 px cover is inset by 5, and the name begins at 47, leaving 8 px after the
            // cover.
            paintSectionCover (g, s, { r.getX() + 5.0f, r.getY() + 5.0f, 34.0f, 34.0f }, 4.0f);
            g.setColour (ink);
            g.setFont (fonts::display (20.0f));
            g.drawText (s.name.toUpperCase(), r.withTrimmedLeft (47.0f), juce::Justification::centredLeft, false);
        }
        return;
    }
    // Shown just when a section is open and no search is running, with the cover, name and details
    // to its right.
    paintIconButton (g, backButtonBounds, hover.region == backToCrates ? 1.0f : 0.0f,
                     [] (juce::Graphics& gg, juce::Rectangle<float> box, juce::Colour c) { paintChevron (gg, box, c, 0); },
                     true, juce::Colours::transparentBlack, 12.0f);
    paintSectionCover (g, *openIt, { 260.0f, 10.0f, 34.0f, 34.0f }, 4.0f);
    g.setColour (ink);
    g.setFont (fonts::display (20.0f));
    g.drawText (title, 302, 9, 530, 21, juce::Justification::centredLeft, true);
    g.setColour (ink.withAlpha (0.55f));
    g.setFont (fonts::boldCaption (10.0f));
    g.drawText (sectionInfo, 302, 31, 530, 13, juce::Justification::centredLeft, true);
}

void GrooveBrowser::paintList (juce::Graphics& g)
{
    const int bottom = listBottom();
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (214, listTop, 622, juce::jmax (bottom - listTop, 0));
        // From here cells are drawn at their content coordinates. hitAt does the reverse sum on
        // the mouse position, so the two must change together.
        g.addTransform (juce::AffineTransform::translation (0.0f, (float) (listTop - scroll)));
        const auto shown = [&] (const Cell& c) {
            // Skips cells out of sight, with 12 px to spare on both sides for rings drawn outside
            // the bounds. With scroll 100 and a list 200 high, a cell is drawn if its bottom is at
            // 88 or lower down and its top at 312 or higher up.
            return c.bounds.getBottom() >= scroll - 12 && c.bounds.getY() <= scroll + bottom + 12 - listTop;
        };
        for (int i = 0; i < (int) packCards.size(); ++i)
        {
            const auto& cell = packCards[(size_t) i];
            if (! shown (cell))
                continue;
            const auto& s = sections[(size_t) cell.index];
            // The cover is as high as the card is wide, and the name goes 8 px below it, in the
            // rest of the card.
            const auto square = cell.bounds.toFloat().withHeight ((float) cell.bounds.getWidth());
            paintSectionCover (g, s, square, 4.0f);
            // Gold marks the section holding the groove on the disc and wins over the hover
            // outline.
            const bool current = sectionHoldsHead (s), hovered = hover.region == packCard && hover.index == i;
            if (current || hovered)
            {
                g.setColour (current ? gold : ink.withAlpha (0.4f));
                g.drawRoundedRectangle (square.reduced (0.75f), 4.0f, 1.5f);
            }
            g.setColour (ink);
            g.setFont (fonts::untracked (15.0f, 800));
            g.drawText (s.name, cell.bounds.getX(), cell.bounds.getY() + cell.bounds.getWidth() + 8, cell.bounds.getWidth(), 20,
                        juce::Justification::centredLeft, true);
        }
        for (int i = 0; i < (int) groupHeaders.size(); ++i)
        {
            const auto& cell = groupHeaders[(size_t) i];
            if (! shown (cell))
                continue;
            const auto& s = sections[(size_t) cell.index];
            const auto b = cell.bounds;
            paintSectionCover (g, s, { (float) b.getX(), (float) b.getY() + 3.0f, 18.0f, 18.0f }, 3.0f);
            const auto font = fonts::display (20.0f);
            const auto name = s.name.toUpperCase();
            const int nw = fonts::textWidth (font, name);
            g.setFont (font);
            g.setColour (ink.withAlpha (hover.region == groupHeader && hover.index == i ? 1.0f : 0.86f));
            g.drawText (name, b.getX() + 26, b.getY(), nw + 2, b.getHeight(), juce::Justification::centredLeft, false);
            g.setFont (fonts::boldCaption (10.0f));
            g.setColour (ink.withAlpha (0.5f));
            // groupCounts runs parallel to groupHeaders and must have an entry for each. The count
            // box ends at the name width + 64, which the clickable width in hitAt is made to
            // cover.
            g.drawText (juce::String (groupCounts[(size_t) i]), b.getX() + nw + 34, b.getY() + 1, 30, b.getHeight(),
                        juce::Justification::centredLeft, false);
        }
        // showSection also runs parallel, one value per groove card, so whatever rebuilds the
        // cards has to rebuild it too.
        for (int i = 0; i < (int) grooveCards.size(); ++i)
            if (shown (grooveCards[(size_t) i]))
                paintGrooveCard (g, grooveCards[(size_t) i], hover.region == grooveCard && hover.index == i, showSection[(size_t) i]);
    }
    // The reasons are tried from the narrowest: a search without results first, then an open
    // section without grooves, then the empty view itself.
    if (packCards.empty() && grooveCards.empty() && packChips.empty())
    {
        const char* text = queryText().isNotEmpty()     ? "NO GROOVES BY THAT NAME"
                         : openSectionId.isNotEmpty()   ? "NO GROOVES IN THIS PACK YET"
                         : view == 2                    ? "LIKE A GROOVE AND IT WAITS HERE"
                         : view == 4                    ? "THE GROOVES YOU PUT ON LAND HERE"
                         : view == 3                    ? "SAVE A TAKE AND IT LANDS HERE"
                                                        : "NOTHING HERE YET";
        g.setFont (fonts::bold (12.0f));
        g.setColour (ink.withAlpha (0.45f));
        g.drawText (text, 222, listTop + 40, 610, 24, juce::Justification::centred, false);
    }
    const int L = bottom - listTop;
    if (contentHeight > L)
    {
        g.setColour (ink.withAlpha (0.07f));
        g.fillRoundedRectangle (828.0f, (float) listTop, 4.0f, (float) (L - 12), 2.0f);
        // The thumb shrinks as the content grows but stays at least 24 px, the same size mouseDrag
        // works with.
        const float m = juce::jmax ((float) (L * L) / (float) contentHeight, 24.0f);
        // Maps the scroll range onto the track left over by the thumb. With L 200, content 800 and
        // scroll 300, the track is 188 and the thumb 50, so it sits 138 * 300 / 600 = 69 below
        // listTop. At full scroll it ends exactly where the track ends.
        const float y = (float) listTop + ((float) (L - 12) - m) * (float) scroll / (float) juce::jmax (contentHeight - L, 1);
        g.setColour (ink.withAlpha (hover.region == scrollBar || scrollDragging ? 0.45f : 0.28f));
        g.fillRoundedRectangle (828.0f, y, 4.0f, m, 2.0f);
    }
}

void GrooveBrowser::paintGrooveCard (juce::Graphics& g, const Cell& cell, bool hovered, int showSectionValue)
{
    if (cell.index < 0 || cell.index >= (int) grooves.size())
        return;
    const auto& groove = grooves[(size_t) cell.index];
    const auto b = cell.bounds;
    // The 100 px disc is centred across the card, 8 px below its top. mouseDown and mouseDrag
    // repeat this placement for the menu anchor and the drag source, so all three must move
    // together.
    const float tx = (float) b.getX() + (float) b.getWidth() / 2.0f - 50.0f, ty = (float) b.getY() + 8.0f;
    g.drawImage (thumbnail (cell.index, 200), juce::Rectangle<float> (tx, ty, 100.0f, 100.0f));
    const bool onDisc = groove.id == headId;
    if (onDisc || hovered)
    {
        g.setColour (onDisc ? gold : ink.withAlpha (0.35f));
        g.drawEllipse (tx - 2.0f, ty - 2.0f, 104.0f, 104.0f, onDisc ? 2.0f : 1.25f);
    }
    // Each card shows the dot, but just the groove on the disc can show the playing state.
    paintPlayDot (g, { tx + 50.0f, ty + 50.0f }, 13.0f, true, onDisc && nowPlaying.playing);
    const auto font = fonts::display (20.0f);
    const auto name = groove.name.toUpperCase();
    // A name wider than the card less its 2 px margins gets two lines, and the text below moves
    // down to make room: it starts 157 px under the card's top instead of 144.
    const bool twoLines = (float) fonts::textWidth (font, name) > (float) (b.getWidth() - 4);
    g.setFont (font);
    g.setColour (ink);
    g.drawFittedText (name, { b.getX() + 2, b.getY() + 118, b.getWidth() - 4, twoLines ? 36 : 23 }, juce::Justification::centredTop,
                      twoLines ? 2 : 1, 1.0f);
    const int second = b.getY() + 118 + (twoLines ? 39 : 26);
    // The text never shows fewer than 1 or more than 4 bars, the range paintDiscTop uses for its
    // turn. A groove at 92.4 with 2 bars reads 92 BPM · 2 BARS.
    const int bars = juce::jlimit (1, 4, (int) groove.pattern.bars);
    g.setFont (fonts::untracked (11.0f, 600));
    g.setColour (ink.withAlpha (0.6f));
    g.drawText (juce::String (juce::roundToInt (groove.bpm)) + " BPM" + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "))
                    + juce::String (bars) + (bars == 1 ? " BAR" : " BARS"),
                b.getX() + 2, second, b.getWidth() - 4, 15, juce::Justification::centred, false);
    // The section name is added just for cards flagged 1 by showSection, on a line of its own
    // under the tempo.
    if (showSectionValue == 1)
    {
        g.setFont (fonts::boldCaption (10.0f));
        g.setColour (ink.withAlpha (0.42f));
        g.drawText (groove.sectionName.toUpperCase(), b.getX() + 2, second + 15, b.getWidth() - 4, 12, juce::Justification::centred, true);
    }
    if (groove.liked)
        paintStarGlyph (g, { tx + 94.0f, ty, 12.0f, 12.0f }, gold, true);
}

void GrooveBrowser::paintExpandToggle (juce::Graphics& g)
{
    const auto label = expanded ? juce::String ("COMPACT VIEW") : juce::String ("EXPAND");
    const auto font = fonts::bold (12.0f);
    const int tw = fonts::textWidth (font, label);
    const auto b = expandToggleBounds();
    // Centres chevron and label as one piece around x + 84. With a 60 px label the piece is 76
    // wide, so the chevron starts at x + 46 and the text at x + 62. Both labels thus stay centred
    // though their widths differ.
    const float e = (float) b.getX() + 84.0f - (float) (tw + 16) / 2.0f;
    const auto colour = ink.withAlpha (hover.region == expandToggle ? 1.0f : 0.7f);
    paintChevron (g, { e, (float) b.getY() + 7.0f, 10.0f, 10.0f }, colour, expanded ? 2 : 3);
    g.setColour (colour);
    g.setFont (font);
    g.drawText (label, juce::roundToInt (e + 16.0f), b.getY(), tw + 2, 24, juce::Justification::centredLeft, false);
}

// Puts the disc's centre at the origin and scales it so that its rings have radius 64. The face
// and the top share it, which keeps them aligned as the disc moves or changes size.
juce::AffineTransform GrooveBrowser::discTransform() const
{
    return juce::AffineTransform::scale (discScale()).translated (discPlacement());
}

void GrooveBrowser::paintDiscFace (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (discTransform());
    const bool empty = headPattern.lanes.empty();
    {
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        const auto face = discImages.face (displayScale * 1.125f, empty);
        // The face image may have any pixel size and is brought to 202 units across, wider than
        // the 128 of the rings.
        const float k = 202.0f / (float) face.getWidth();
        auto place = juce::AffineTransform::translation (-0.5f * (float) face.getWidth(), -0.5f * (float) face.getHeight()).scaled (k);
        // At rest the face is drawn at its own size: on whole device pixels (a hair past them, as
        // the renderer truncates) the window copies it rather than resampling it every frame; the
        // shift is under a pixel.
        if (const auto t = deviceTransform (g); t.has_value() && t->mat01 == 0.0f && t->mat10 == 0.0f && t->mat00 > 0.0f && t->mat11 > 0.0f)
        {
            // The position is judged where the image lands on the device, but the correction is
            // applied in disc units, hence the division by the scale. A corner at 10.3 device
            // pixels needs about -0.299, which at a scale of 2 is a shift of about -0.15 units.
            const auto device = place.followedBy (*t);
            const auto onGrid = [] (float v) { return std::round (v) - v + 1.0f / 1024.0f; };
            place = place.translated (onGrid (device.mat02) / t->mat00, onGrid (device.mat12) / t->mat11);
        }
        g.drawImageTransformed (face, place);
    }
}

// Draws what changes while playing or hovering, on top of the face. An empty head pattern gets no
// rings and no marker, though the drop ring can still appear so that a groove can be offered to
// it.
void GrooveBrowser::paintDiscTop (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (discTransform());
    const bool empty = headPattern.lanes.empty();
    if (! empty)
    {
        // When a painter is supplied it draws the disc in its own way. Otherwise the rings make
        // one anticlockwise turn per pattern, 16 position steps to a bar: at position 8 of a 2 bar
        // pattern the angle is 8 / 32, a quarter turn.
        if (paintPlayingDisc)
            paintPlayingDisc (g, { -64.0f, -64.0f, 128.0f, 128.0f });
        else
            paintPatternRings (g, headPattern, {}, 64.0f,
                               -juce::MathConstants<float>::twoPi * nowPlaying.position
                                   / (16.0f * (float) juce::jlimit (1, 4, (int) headPattern.bars)),
                               true, nowPlaying.playing);
        if (hover.region == discCentre)
        {
            g.setColour (ink.withAlpha (0.35f));
            // The radius is 18.64, the play dot's 0.26 * 64 = 16.64 plus 2, so it must follow if
            // the dot's size in paintPatternRings changes.
            g.drawEllipse (-18.64f, -18.64f, 37.28f, 37.28f, 1.0f);
        }
    }
    if (discDropHover)
    {
        g.setColour (cream.withAlpha (0.85f));
        // At radius 71 the ring lies outside the 64 of the rings, where they cannot hide it.
        g.drawEllipse (-71.0f, -71.0f, 142.0f, 142.0f, 2.0f);
    }
    if (! empty)
    {
        // A small triangle at the top pointing in at the disc. It is drawn without the rings'
        // rotation, so it stays still and the pattern turns past it.
        juce::Path marker;
        marker.addTriangle (-2.5f, -71.0f, 2.5f, -71.0f, 0.0f, -67.0f);
        g.setColour (ink.withAlpha (nowPlaying.playing ? 0.8f : 0.3f));
        g.fillPath (marker);
    }
}

void GrooveBrowser::paintTakeSlots (juce::Graphics& g)
{
    const int n = (int) takeSlots.size();
    const bool withOverlay = overlay != nullptr;
    // At least four places are gone through, so a short row still shows its empty outlines. Places
    // below n are takes, place n is the new take and those after it are blank.
    for (int j = 0; j < juce::jmax (4, n); ++j)
    {
        const auto place = takeSlotPlace (j);
        const float cx = place.centre.x, cy = place.centre.y, r = place.radius;
        const juce::Rectangle<float> disc (cx - r, cy - r, 2.0f * r, 2.0f * r);
        const juce::Rectangle<int> numberBox (juce::roundToInt (cx) - 24, juce::roundToInt (cy + r) + 3, 48, 12);
        juce::Graphics::ScopedSaveState save (g);
        // The layer fades disc, ring and number as one, which separate alphas would not do where
        // they overlap. The flag is also read at the end of the pass, so nothing between may leave
        // the loop body early or the layer would stay open.
        const bool fading = place.alpha < 1.0f;
        if (fading)
            g.beginTransparencyLayer (juce::jmax (0.0f, place.alpha));
        if (j < n)
        {
            const bool current = j == currentTake, hovered = hover.region == takeSlot && hover.index == j;
            if (current || hovered)
            {
                const auto ring = current ? gold : ink.withAlpha (0.3f);
                // Under an overlay the ring's strength follows the opening motion, so it comes in
                // with the overlay.
                g.setColour (withOverlay ? ring.withMultipliedAlpha (openMotion.value) : ring);
                g.drawEllipse (disc.expanded (2.0f), 1.5f);
            }
            const auto& pattern = takeSlots[(size_t) j].pattern;
            // The overlay uses a ready slot image with high quality scaling. The head row draws
            // the same pattern rings as the main disc, without turn or play sign.
            if (withOverlay)
            {
                g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                g.drawImage (discImages.slotDisc (pattern, patternHash (pattern)), disc);
            }
            else
                paintPatternRings (g, pattern, { cx, cy }, r, 0.0f, false, false);
            // The head row shows the take's own number when it has one, while the overlay counts
            // places. A third slot whose take is numbered 7 reads 7 on the head and 3 in the
            // overlay.
            const int number = ! withOverlay && takeSlots[(size_t) j].number >= 1 ? takeSlots[(size_t) j].number : j + 1;
            g.setColour (ink.withAlpha (current ? 1.0f : withOverlay ? 0.45f : 0.65f));
            g.setFont (withOverlay ? fonts::untracked (10.0f, current ? 800 : 500) : fonts::boldCaption (10.0f));
            g.drawText (juce::String (number), numberBox, juce::Justification::centred, false);
        }
        else if (j == n && canKeep)
        {
            const bool hovered = hover.region == newTakeSlot;
            g.setColour (ink.withAlpha (hovered ? 0.13f : 0.065f));
            g.fillEllipse (disc);
            const auto colour = ink.withAlpha (hovered ? 0.95f : 0.65f);
            g.setColour (colour);
            if (! withOverlay)
                g.drawEllipse (disc, 1.0f);
            // The plus is laid out on a 16 unit grid of side F and centred on the disc: two bars
            // 10 long and 2 thick, each starting at 3 and ending at 13. At F 13 a bar is about 8.1
            // by 1.6 px.
            const float F = withOverlay ? 13.0f : 10.0f;
            g.fillRect (cx - F / 2.0f + 3.0f * F / 16.0f, cy - F / 2.0f + 7.0f * F / 16.0f, 10.0f * F / 16.0f, 2.0f * F / 16.0f);
            g.fillRect (cx - F / 2.0f + 7.0f * F / 16.0f, cy - F / 2.0f + 3.0f * F / 16.0f, 2.0f * F / 16.0f, 10.0f * F / 16.0f);
            // The place reads as the take it makes: its number beside the row's discs, SAVE on the head.
            g.setFont (withOverlay ? fonts::untracked (10.0f, 500) : fonts::boldCaption (10.0f));
            g.drawText (withOverlay ? juce::String (n + 1) : juce::String ("SAVE"), numberBox, juce::Justification::centred, false);
        }
        else
        {
            // Reached for places beyond the new take, and for place n itself when canKeep is
            // false. The head row marks them with a faint outline, the overlay leaves them bare.
            if (! withOverlay)
            {
                g.setColour (ink.withAlpha (0.12f));
                g.drawEllipse (disc, 1.0f);
            }
            // A place no take fills has no number: the numbers count takes.
        }
        // The layer must be closed before the saved graphics state is restored at the end of this
        // pass.
        if (fading)
            g.endTransparencyLayer();
    }
}
} // namespace dusker
