// The take packs view: grid and page geometry, hover texts, presses, the take drag and painting.
#include "ui/takes/TakePacksView.h"
#include "ui/takes/HoverHint.h"
#include "ui/takes/PackCovers.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// Shows either the grid of packs or the page of one opened pack, depending on whether openPackId
// is empty. Painting, hover texts and presses all ask the same geometry methods, which already
// subtract the scroll, so what is drawn and what can be pressed stay together. Packs are held
// twice: handed keeps the order they came in, and rows is the sorted copy that is drawn and
// searched. A press on a tile goes through openPack, which resets the page and then calls out, and
// showPackTakes fills in the takes. selectedTake and playing are only read and reset here; their
// new values come from the owner.
const juce::Colour paperCard { 0xffece1c6 };
const juce::Colour lightPaper { 0xffefe6cf };
const juce::Colour gold { 0xffd2a951 };
// Top of the first tile row when unscrolled, and the line above which presses count as header, not
// as tiles or discs.
constexpr int gridTop = 48;

// Splits the width among cols tiles with gaps of 12 between them, one gap fewer than tiles. For
// 600 and 4 columns that is (600 - 48 + 12) / 4 = 141.
int widthFor (int avail, int cols) { return (avail - 12 * cols + 12) / cols; }

int buttonWidth (const juce::String& text) { return (int) std::ceil (fonts::textWidth (fonts::bold (12.0f), text) + 26); }

juce::String missingText (int missing)
{
    return juce::String (missing) + (missing == 1 ? " SOUND MISSING" : " SOUNDS MISSING");
}

// Both chips take the width of the wider label plus 18, so they are equal and sortChip can place
// the second from the first.
int chipWidth()
{
    return (int) std::ceil (juce::jmax (fonts::textWidth (fonts::bold (12.0f), "NEWEST"),
                                        fonts::textWidth (fonts::bold (12.0f), juce::String (juce::CharPointer_UTF8 ("A\xe2\x80\x93Z")))))
           + 18;
}

void paintChevron (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const float side = juce::jmin (area.getWidth(), area.getHeight());
    const auto box = area.withSizeKeepingCentre (side, side);
    // The chevron is laid out on a 16 by 16 grid and scaled to the largest centred square. Its
    // stroke is 2 grid units but at least 1.8 pixels: with a side of 12 a unit is 0.75, so 1.5 is
    // raised to 1.8.
    const float u = side / 16.0f;
    juce::Path p;
    p.startNewSubPath (box.getX() + 11 * u, box.getY() + 3 * u);
    p.lineTo (box.getX() + 5 * u, box.getY() + 8 * u);
    p.lineTo (box.getX() + 11 * u, box.getY() + 13 * u);
    g.setColour (colour);
    g.strokePath (p, juce::PathStrokeType (juce::jmax (2 * u, 1.8f), juce::PathStrokeType::curved));
}

void paintRecordDisc (juce::Graphics& g, juce::Rectangle<float> box, const PatternModel& pattern)
{
    g.setColour (paperCard);
    g.fillEllipse (box);
    paintTakeRecord (g, box.getCentre(), box.getWidth() * 0.5f, &pattern);
}
} // namespace

TakePacksView::TakePacksView() = default;

// The take's index in the pack's list comes last: pack "ab" and take 2 give "takepack:ab:2".
// Whoever reads a drop depends on this form.
juce::String TakePacksView::takeDragDescription (const juce::String& packId, int take)
{
    return "takepack:" + packId + ":" + juce::String (take);
}

// Starts again from handed each time, which is how switching the name sort off brings the first
// order back. The stable sort keeps that order among names that differ only in case. Pointers from
// findRow or openRow must not be kept across this call, as rows is rebuilt.
void TakePacksView::applySort()
{
    rows = handed;
    if (sortByName)
        std::stable_sort (rows.begin(), rows.end(),
                          [] (const PackRow& a, const PackRow& b) { return a.name.compareIgnoreCase (b.name) < 0; });
}

void TakePacksView::setPacks (std::vector<PackRow> newRows)
{
    // A row that comes without takes inherits those already loaded under its id, so refreshing the
    // list doesn't empty an open page. findRow searches the old rows, so this must run before
    // applySort replaces them.
    for (auto& row : newRows)
        if (row.takes.empty())
            if (auto* old = findRow (row.id))
                row.takes = old->takes;
    handed = std::move (newRows);
    applySort();
    // Has to follow applySort, because openRow looks in the new rows. If the open pack is no
    // longer among them, the view falls back to the grid.
    if (openPackId.isNotEmpty() && openRow() == nullptr)
        closePack();
    // Disc images are kept by take index and size, so they would go on showing the old patterns.
    // The scroll is clamped because the content may have become shorter.
    discCache.clear();
    clampScroll();
    repaint();
}

// Stores the takes in both lists: the copy in handed survives the next sort, and the one in rows
// is what the page shows. The move comes last, since it leaves tiles empty. An id that is not
// listed changes neither list.
void TakePacksView::showPackTakes (const juce::String& packId, std::vector<PackTakeTile> tiles)
{
    for (auto& row : handed)
        if (row.id == packId)
            row.takes = tiles;
    if (auto* row = findRow (packId))
        row->takes = std::move (tiles);
    discCache.clear();
    clampScroll();
    repaint();
}

void TakePacksView::openPack (const juce::String& packId)
{
    if (findRow (packId) == nullptr)
        return;
    openPackId = packId;
    selectedTake = -1;
    playing = false;
    scroll = 0;
    // Called after the reset, so a selection or takes set from inside the callback are not wiped
    // again.
    if (onOpenPack)
        onOpenPack (packId);
    repaint();
}

// Grid and page share one scroll value, so the grid comes back at its top. It doesn't repaint;
// both callers do that themselves.
void TakePacksView::closePack()
{
    openPackId.clear();
    selectedTake = -1;
    playing = false;
    scroll = 0;
}

PackRow* TakePacksView::findRow (const juce::String& id)
{
    for (auto& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

const PackRow* TakePacksView::openRow() const
{
    if (openPackId.isEmpty())
        return nullptr;
    for (const auto& row : rows)
        if (row.id == openPackId)
            return &row;
    return nullptr;
}

const PackTakeTile* TakePacksView::selectedTakeTile() const
{
    const auto* row = openRow();
    // selectedTake can be changed from outside, and the take list can be replaced by a shorter
    // one, so the index is checked on each use.
    if (row == nullptr || selectedTake < 0 || selectedTake >= (int) row->takes.size())
        return nullptr;
    return &row->takes[(size_t) selectedTake];
}

// Picks the column count whose tiles come closest to 142 wide. The first guess rounds down, so
// only that count and the next need comparing, and a tie keeps fewer columns. With a view width of
// 610, avail is 600 and the guess is 612 / 154 = 3; three columns give tiles of 192, four give
// 141, so it returns 4. The lower bound of 1 keeps the divisions valid in a very narrow view.
int TakePacksView::gridColumns() const
{
    const int avail = juce::jmax (getWidth() - 10, 1);
    const int n = juce::jmax ((avail + 12) / 154, 1);
    return std::abs (widthFor (avail, n + 1) - 142) < std::abs (widthFor (avail, n) - 142) ? n + 1 : n;
}

int TakePacksView::tileWidth() const { return widthFor (juce::jmax (getWidth() - 10, 1), gridColumns()); }

// Gives the square cover only; the 40 below it hold the name and artist. With 4 columns of 141,
// tile 5 lies in column 1 of row 1, at x = 153 and y = 48 + 181 = 229 less the scroll.
juce::Rectangle<int> TakePacksView::tileArt (int i) const
{
    const int cols = gridColumns(), w = tileWidth();
    return { (w + 12) * (i % cols), gridTop + (w + 40) * (i / cols) - scroll, w, w };
}

juce::Rectangle<int> TakePacksView::optionsButton (int i) const
{
    const auto art = tileArt (i);
    return { art.getRight() - 38, art.getY() + 7, 31, 22 };
}

juce::Rectangle<int> TakePacksView::sortChip (bool byName) const
{
    const int w = chipWidth();
    return { byName ? w + 1 : 0, 14, w, 26 };
}

// The early 1 matters for widths under 200: at 100 the formula would give -1 + 1 = 0, and discBox
// and maxScroll would divide by zero. At 600 it gives 400 / 82 + 1 = 5.
int TakePacksView::pageColumns() const { return getWidth() - 200 < 82 ? 1 : (getWidth() - 200) / 82 + 1; }

// Discs start at 136, to the right of the 118 wide cover, and repeat every 82 across and 84 down.
// With 5 columns, take 5 begins the second line at (136, 136) less the scroll.
juce::Rectangle<int> TakePacksView::discBox (int i) const
{
    const int cols = pageColumns();
    return { 136 + 82 * (i % cols), 52 + 84 * (i / cols) - scroll, 54, 54 };
}

// The empty rectangle returned without a selected take contains no point, so hover and press tests
// need no check of their own.
juce::Rectangle<int> TakePacksView::keepButton() const
{
    if (selectedTakeTile() == nullptr)
        return {};
    const int w = buttonWidth ("KEEP AS A TAKE");
    return { getWidth() - w, 10, w, 30 };
}

// Sits 8 to the left of the keep button. That button is never empty here, because both depend on
// the same selected take.
juce::Rectangle<int> TakePacksView::missingButton() const
{
    const auto* tile = selectedTakeTile();
    if (tile == nullptr || tile->missing <= 0)
        return {};
    const int w = buttonWidth (missingText (tile->missing));
    return { keepButton().getX() - w - 8, 10, w, 30 };
}

int TakePacksView::maxScroll() const
{
    int content = 0;
    if (openPackId.isNotEmpty())
    {
        const auto* row = openRow();
        const int n = row != nullptr ? (int) row->takes.size() : 0;
        const int cols = pageColumns();
        // Lines are rounded up: 7 takes in 5 columns make (7 + 4) / 5 = 2 lines, so the content is
        // 168 + 52 = 220 high. The minimum of 122 is for the cover, which ends at 168 and would be
        // cut off by a single line of 84.
        content = juce::jmax (84 * ((n + cols - 1) / cols), 122) + 52;
    }
    else
    {
        const int cols = gridColumns();
        content = (((int) rows.size() + cols - 1) / cols) * (tileWidth() + 40) + gridTop;
    }
    return juce::jmax (content - getHeight(), 0);
}

void TakePacksView::clampScroll() { scroll = juce::jlimit (0, maxScroll(), scroll); }

int TakePacksView::takeAt (juce::Point<int> pos) const
{
    const auto* row = openRow();
    // Discs scroll up under the header, so without this limit a press on a header button could
    // also hit a disc hidden there.
    if (row == nullptr || pos.y < gridTop)
        return -1;
    for (int i = 0; i < (int) row->takes.size(); ++i)
        if (discBox (i).expanded (4).contains (pos))
            return i;
    return -1;
}

int TakePacksView::tileAt (juce::Point<int> pos) const
{
    if (pos.y < gridTop)
        return -1;
    // The area tested includes the caption below the cover, matching the hover test in paintGrid.
    // The gaps of 12 between columns belong to no tile.
    for (int i = 0; i < (int) rows.size(); ++i)
        if (tileArt (i).withHeight (tileWidth() + 40).contains (pos))
            return i;
    return -1;
}

juce::String TakePacksView::hintAt (juce::Point<int> pos) const
{
    if (openPackId.isNotEmpty())
    {
        // The header buttons are asked before the discs, in the same order as in mouseDown, so the
        // text names what a press would do.
        if (backZone().contains (pos))
            return "BACK TO TAKE PACKS";
        if (keepButton().contains (pos))
            return "KEEP IT AS A TAKE";
        if (missingButton().contains (pos))
            return "WHAT IT NEEDS";
        const int i = takeAt (pos);
        if (i < 0)
            return {};
        if (i == selectedTake && playing)
            return "STOP";
        // openRow() can't be null here, since takeAt gives -1 without an open row.
        const auto& tile = openRow()->takes[(size_t) i];
        return tile.hasAudio ? "HEAR IT AS IT WAS MADE" : "HEAR " + tile.name.toUpperCase();
    }
    const int i = tileAt (pos);
    if (i < 0)
        return {};
    if (optionsButton (i).contains (pos))
        return "PACK OPTIONS";
    return "OPEN " + rows[(size_t) i].name.toUpperCase();
}

void TakePacksView::mouseMove (const juce::MouseEvent& e)
{
    hoverPos = e.getPosition();
    repaint();
    sendHoverHint (hintText, hintAt (hoverPos), onHint);
}

void TakePacksView::mouseExit (const juce::MouseEvent&)
{
    // An x of -1 lies left of every button, tile and disc, so nothing is drawn as hovered.
    hoverPos = { -1, -1 };
    repaint();
    sendHoverHint (hintText, {}, onHint);
}

void TakePacksView::mouseDown (const juce::MouseEvent& e)
{
    const auto pos = e.getPosition();
    if (openPackId.isNotEmpty())
    {
        pressedTake = -1;
        if (backZone().contains (pos))
        {
            closePack();
            repaint();
            // The pointer may rest where it is after the page closes, so the hint is cleared at
            // once and not on the next move.
            hintText.clear();
            if (onHint)
                onHint ({});
            return;
        }
        // Both boxes are taken before any callback runs, and the missing button's box is passed
        // along as the place to attach to.
        const auto keep = keepButton(), missing = missingButton();
        if (keep.contains (pos))
        {
            if (onKeepTake)
                onKeepTake (openPackId, selectedTake);
            return;
        }
        if (missing.contains (pos))
        {
            if (onShowMissing)
                onShowMissing (openPackId, selectedTake, missing);
            return;
        }
        const int i = takeAt (pos);
        if (i >= 0)
        {
            // A press on a disc does two things: it asks to hear the take at once and arms a drag,
            // which starts only if the pointer moves far enough.
            pressedTake = i;
            if (onHearTake)
                onHearTake (openPackId, i);
        }
        return;
    }
    // The chips are drawn only when there are packs, so they can be pressed only then.
    if (! rows.empty())
        for (bool byName : { false, true })
            if (sortChip (byName).contains (pos))
            {
                sortByName = byName;
                applySort();
                repaint();
                return;
            }
    const int i = tileAt (pos);
    if (i < 0)
        return;
    // A copy, because callbacks run from here may hand in new packs and rebuild rows, which would
    // leave a reference dangling.
    const auto id = rows[(size_t) i].id;
    if (e.mods.isPopupMenu() || optionsButton (i).contains (pos))
    {
        if (onPackMenu)
            onPackMenu (id, optionsButton (i));
        return;
    }
    openPack (id);
}

void TakePacksView::mouseDrag (const juce::MouseEvent& e)
{
    // A drag needs a press on a disc and more than 5 pixels of movement, so a slightly unsteady
    // click still only plays the take. The dragging flag lets one press start one drag, until
    // mouseUp clears it.
    if (pressedTake < 0 || dragging || e.getDistanceFromDragStart() <= 5)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr)
        return;
    dragging = true;
    const auto* row = openRow();
    if (row == nullptr || pressedTake >= (int) row->takes.size())
        return;
    // Drawn at 108 pixels and declared as scale 2, so the dragged record measures 54, like the
    // disc on the page, and stays sharp on dense displays.
    juce::Image picture (juce::Image::ARGB, 108, 108, true);
    {
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        paintRecordDisc (g, { 0.0f, 0.0f, 54.0f, 54.0f }, row->takes[(size_t) pressedTake].pattern);
    }
    container->startDragging (takeDragDescription (openPackId, pressedTake), this, juce::ScaledImage (picture, 2.0), false);
}

void TakePacksView::mouseUp (const juce::MouseEvent&)
{
    pressedTake = -1;
    dragging = false;
}

void TakePacksView::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A positive deltaY means scrolling up, hence the minus. A step of 0.1 moves the content by 18
    // pixels.
    scroll -= juce::roundToInt (wheel.deltaY * 180.0f);
    clampScroll();
    repaint();
}

// Draws a take's record once for the current display scale and reuses the picture on later paints.
// The size is held between 54 and 216 pixels: scale 2 gives 108, and anything beyond scale 4 stays
// at 216. A change of scale makes a new key, so a blurred picture is not reused.
juce::Image TakePacksView::discImage (int take, const PatternModel& pattern)
{
    const int px = juce::roundToInt (54.0f * juce::Component::getApproximateScaleFactorForComponent (this));
    const int size = px >= 54 ? juce::jmin (px, 216) : 54;
    const auto key = std::make_pair (take, size);
    if (auto found = discCache.find (key); found != discCache.end())
        return found->second;
    // Emptied as a whole once it holds 96 pictures, which bounds the memory without tracking their
    // age.
    if (discCache.size() > 95)
        discCache.clear();
    juce::Image picture (juce::Image::ARGB, size, size, true);
    {
        juce::Graphics g (picture);
        paintRecordDisc (g, { 0.0f, 0.0f, (float) size, (float) size }, pattern);
    }
    discCache[key] = picture;
    return picture;
}

void TakePacksView::paint (juce::Graphics& g)
{
    if (openPackId.isNotEmpty())
        paintPage (g);
    else
        paintGrid (g);
}

void TakePacksView::paintGrid (juce::Graphics& g)
{
    const int W = getWidth();
    // With no packs, one row of blank tiles shows where covers will go, and the invitation takes
    // the place of the sort chips.
    if (rows.empty())
    {
        const juce::Colour placeholder ((juce::uint8) (paperCard.getRed() / 1.06f), (juce::uint8) (paperCard.getGreen() / 1.06f),
                                        (juce::uint8) (paperCard.getBlue() / 1.06f));
        for (int i = 0; i < gridColumns(); ++i)
        {
            const auto art = tileArt (i).toFloat();
            const juce::Graphics::ScopedSaveState state (g);
            juce::Path rounded;
            rounded.addRoundedRectangle (art, 4.0f);
            g.setColour (placeholder);
            g.fillPath (rounded);
            // Keeps the dark line at the top and the light one at the bottom inside the rounded
            // corners; together they make the tile look sunken.
            g.reduceClipRegion (rounded);
            g.setColour (palette::ink.withAlpha (0.12f));
            g.fillRect (art.withHeight (1.5f));
            g.setColour (juce::Colours::white.withAlpha (0.5f));
            g.fillRect (art.withTop (art.getBottom() - 1.0f));
        }
        g.setColour (palette::ink.withAlpha (0.55f));
        g.setFont (fonts::bold (12.0f));
        g.drawText ("DROP A TAKE PACK ANYWHERE ON TOLVA", juce::Rectangle<int> (0, 14, W, 26), juce::Justification::centredLeft,
                    false);
        return;
    }
    g.setFont (fonts::bold (12.0f));
    for (bool byName : { false, true })
    {
        const auto chip = sortChip (byName).toFloat();
        const bool chosen = byName == sortByName, hovered = chip.contains (hoverPos.toFloat());
        g.setColour (chosen ? palette::ink : palette::ink.withAlpha (hovered ? 0.17f : 0.09f));
        g.fillRoundedRectangle (chip, 3.0f);
        g.setColour (chosen ? lightPaper : palette::ink.withAlpha (hovered ? 1.0f : 0.58f));
        g.drawText (byName ? juce::String (juce::CharPointer_UTF8 ("A\xe2\x80\x93Z")) : juce::String ("NEWEST"), chip,
                    juce::Justification::centred, false);
    }
    const juce::Graphics::ScopedSaveState below (g);
    // Tiles scrolled upwards vanish below the chips, which were drawn before this clip. It starts
    // at 44, not at 48, because the dot of an unopened pack reaches 4 above its cover. The height
    // is kept from going negative in a very low view.
    g.reduceClipRegion (0, 44, W, juce::jmax (getHeight() - 44, 0));
    const int w = tileWidth();
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        const auto& row = rows[(size_t) i];
        const auto art = tileArt (i);
        if (art.getBottom() + 40 < 44 || art.getY() > getHeight())
            continue;
        paintPackCover (g, art.toFloat(), row.cover, row.name, &row.firstTake, 4.0f);
        const bool hovered = art.withHeight (w + 40).contains (hoverPos);
        if (hovered)
        {
            g.setColour (palette::ink.withAlpha (0.4f));
            g.drawRoundedRectangle (art.toFloat().reduced (0.75f), 4.0f, 1.5f);
            const auto button = optionsButton (i).toFloat();
            const bool lit = button.contains (hoverPos.toFloat());
            g.setColour (juce::Colours::black);
            g.fillRoundedRectangle (button.translated (0.0f, 2.0f), 6.0f);
            g.setColour (lit ? lightPaper : paperCard);
            g.fillRoundedRectangle (button, 6.0f);
            g.setColour (palette::ink);
            for (int d = -1; d <= 1; ++d)
                g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (button.getCentre().translated (5.0f * (float) d, 0.0f)));
        }
        else if (! row.opened)
        {
            const juce::Point<float> dot ((float) art.getRight() - 3.0f, (float) art.getY() + 3.0f);
            g.setColour (lightPaper);
            g.fillEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (dot));
            g.setColour (gold);
            g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (dot));
        }
        g.setColour (palette::ink);
        g.setFont (fonts::untracked (15.0f, 800));
        g.drawText (row.name, juce::Rectangle<int> (art.getX(), art.getY() + w + 8, w, 20), juce::Justification::centredLeft, true);
        if (row.by.trim().isNotEmpty())
        {
            g.setColour (palette::ink.withAlpha (0.55f));
            g.setFont (fonts::untracked (12.0f, 600));
            g.drawText (row.by.trim(), juce::Rectangle<int> (art.getX(), art.getY() + w + 29, w, 16),
                        juce::Justification::centredLeft, true);
        }
    }
}

void TakePacksView::paintPage (juce::Graphics& g)
{
    const auto* row = openRow();
    if (row == nullptr)
        return;
    const int W = getWidth();
    paintIconButton (g, backZone(), backZone().contains (hoverPos) ? 1.0f : 0.0f,
                     [] (juce::Graphics& gg, juce::Rectangle<float> area, juce::Colour colour) { paintChevron (gg, area, colour); });
    const auto title = row->name.toUpperCase();
    g.setColour (palette::ink);
    g.setFont (fonts::display (20.0f));
    g.drawText (title, juce::Rectangle<int> (40, 10, 300, 30), juce::Justification::centredLeft, true);
    // Until the takes have been handed in, the count stored with the row is shown, so the byline
    // doesn't read 0 in the meantime.
    const int count = row->takes.empty() ? row->takeCount : (int) row->takes.size();
    juce::String byline;
    if (row->by.isNotEmpty())
        byline << "BY " << row->by.toUpperCase() << fonts::captionSeparator();
    byline << count << (count == 1 ? " TAKE" : " TAKES");
    g.setColour (palette::ink.withAlpha (0.55f));
    g.setFont (fonts::boldCaption (10.0f));
    g.drawText (byline, juce::Rectangle<int> (fonts::textWidth (fonts::display (20.0f), title) + 52, 10, 240, 30),
                juce::Justification::centredLeft, true);
    if (const auto* tile = selectedTakeTile())
    {
        const auto keep = keepButton();
        // The drawn face is 2 lower than the box that takes the press, here and for the missing
        // button.
        paintPressButton (g, keep.withHeight (keep.getHeight() - 2).toFloat(), 2, "KEEP AS A TAKE",
                          keep.contains (hoverPos) ? 1.0f : 0.0f);
        if (tile->missing > 0)
        {
            const auto missing = missingButton();
            paintPressButton (g, missing.withHeight (missing.getHeight() - 2).toFloat(), 4, missingText (tile->missing),
                              missing.contains (hoverPos) ? 1.0f : 0.0f);
        }
    }
    const juce::Graphics::ScopedSaveState below (g);
    g.reduceClipRegion (0, 44, W, juce::jmax (getHeight() - 44, 0));
    paintPackCover (g, { 0.0f, 50.0f - (float) scroll, 118.0f, 118.0f }, row->cover, row->name, &row->firstTake, 4.0f);
    const int cols = pageColumns();
    for (int i = 0; i < (int) row->takes.size(); ++i)
    {
        const int line = i / cols;
        // Line n covers 52 + 84n to 136 + 84n less the scroll; lines wholly above or below the
        // view are skipped, which also spares making their disc images.
        if (84 * line - scroll + 136 < 0 || getHeight() < 84 * line - scroll + 52)
            continue;
        const auto& tile = row->takes[(size_t) i];
        const auto box = discBox (i);
        const bool hovered = box.expanded (4).contains (hoverPos);
        juce::Colour ring = juce::Colours::transparentBlack;
        if (i == selectedTake && playing)
        {
            paintRecordDisc (g, box.toFloat(), tile.pattern);
            g.setColour (paperCard);
            const auto c = box.toFloat().getCentre();
            // The two bars are 3 wide with a gap of 2, centred on the disc.
            g.fillRect (c.x - 4.0f, c.y - 5.0f, 3.0f, 10.0f);
            g.fillRect (c.x + 1.0f, c.y - 5.0f, 3.0f, 10.0f);
            ring = gold;
        }
        else
        {
            // Images are drawn with the opacity of the last colour set, so a translucent caption
            // colour could otherwise fade the disc.
            g.setOpacity (1.0f);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImage (discImage (i, tile.pattern), box.toFloat());
            // Selection wins over hover: a selected disc keeps its gold ring under the pointer,
            // and the ring is also drawn thicker below.
            ring = i == selectedTake ? gold : hovered ? palette::ink.withAlpha (0.35f) : ring;
        }
        if (! ring.isTransparent())
        {
            g.setColour (ring);
            g.drawEllipse (box.expanded (3).toFloat(), i == selectedTake ? 2.0f : 1.25f);
        }
        g.setColour (palette::ink);
        g.setFont (fonts::display (20.0f));
        // The name may be 78 wide, 12 beyond the disc on both sides. With discs 82 apart, this
        // leaves 4 between neighbouring names.
        g.drawText (tile.name.toUpperCase(), juce::Rectangle<int> (box.getX() - 12, box.getY() + 58, 78, 22),
                    juce::Justification::centred, true);
    }
}
} // namespace dusker
