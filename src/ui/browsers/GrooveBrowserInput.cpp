// What the mouse, the wheel and the keys do in the groove browser, and the drags it takes: a
// groove card dropped on its own disc auditions it, a take-pack take lands on a take slot.
#include "ui/browsers/GrooveBrowser.h"
#include "ui/shared/GrooveDrag.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/PageGeometry.h"

namespace dusker
{
namespace
{
// Returns the position in cells of the first entry whose bounds hold p, or -1 when none does or
// the list is empty. The result is a place in that vector, not the cell's own index into grooves
// or sections. p must be in the same space as the bounds: panel coordinates for packChips,
// scrolled list coordinates for the cards.
template <typename Cells>
int cellAt (const Cells& cells, juce::Point<int> p)
{
    for (int i = 0; i < (int) cells.size(); ++i)
        if (cells[(size_t) i].bounds.contains (p))
            return i;
    return -1;
}
} // namespace

// Below visibleHeight() the component reports no hit, so the mouse there goes to whatever lies
// behind it, though the component's own bounds may reach further down.
bool GrooveBrowser::hitTest (int x, int y)
{
    return isVisible() && x >= 0 && x < getWidth() && y >= 0 && y < visibleHeight();
}

// The order of the tests is the priority where areas overlap. The index in a Hit is a place in the
// matching cell list or row set, or -1 for regions that exist once, so callers still have to go
// through cell.index to reach a groove or section.
GrooveBrowser::Hit GrooveBrowser::hitAt (juce::Point<int> p) const
{
    // Nothing can be hit while the panel is not still, so a press made then records an empty hit
    // and its release does nothing.
    if (! isStill())
        return {};
    if (closeButtonBounds().contains (p))
        return { closeButton, -1 };
    if (p.y >= visibleHeight())
        return {};
    if (expandToggleBounds().contains (p))
        return { expandToggle, -1 };
    if (canKeep && newTakeSlotBounds().contains (p))
        return { newTakeSlot, -1 };
    for (int i = 0; i < (int) takeSlots.size(); ++i)
        if (takeSlotBounds (i).contains (p))
            return { takeSlot, i };
    // The radius is a little larger than the play dot that paintDiscTop draws. At a disc scale of
    // 1 it is 64 * 0.3 + 3 = 22.2 px, against a dot of 0.26 * 64 = 16.64. An empty head pattern
    // has no dot and so no target.
    if (! headPattern.lanes.empty() && p.toFloat().getDistanceFrom (discPlacement()) <= discScale() * 64.0f * 0.3f + 3.0f)
        return { discCentre, -1 };
    // With an overlay up, paintBody leaves out the sidebar, head and list, so the tests below must
    // not find them. The buttons, take slots and disc above stay live.
    if (overlay != nullptr)
        return {};
    for (int i = 0; i < 5; ++i)
        if (sidebarRowBounds (i).withWidth (176).contains (p))
            return { sidebarItem, i };
    if (search.getText().isNotEmpty() && juce::Rectangle<int> (173, 25, 18, 18).contains (p))
        return { clearSearch, -1 };
    if (backButtonBounds.contains (p))
        return { backToCrates, -1 };
    for (int i = 0; i < (int) genreChipBounds.size(); ++i)
        if (genreChipBounds[(size_t) i].contains (p))
            return { genreChip, i };
    if (const int i = cellAt (packChips, p); i >= 0)
        return { packChip, i };
    const int L = listBottom() - listTop;
    // The bar takes presses from x 826 to 833, wider than the 4 px drawn at 828, and is tested
    // before the cards because the list area runs on to 832. When the content fits there is no bar
    // and the strip belongs to the list.
    if (contentHeight > L && p.x > 825)
    {
        if (p.y < listTop)
            return {};
        if (p.x < 834 && p.y < listBottom())
            return { scrollBar, -1 };
    }
    if (p.y >= listTop && p.y < listBottom() && p.x >= 218 && p.x <= 832)
    {
        // Card and header bounds are laid out from the top of the content, so the point is moved
        // into that space. With listTop 100 and scroll 40, a mouse y of 150 becomes 90. paintList
        // applies the opposite shift when drawing.
        const juce::Point<int> c (p.x, p.y + scroll - listTop);
        if (const int i = cellAt (packCards, c); i >= 0)
            return { packCard, i };
        const auto nameFont = fonts::display (20.0f);
        for (int i = 0; i < (int) groupHeaders.size(); ++i)
        {
            const auto& cell = groupHeaders[(size_t) i];
            const auto& s = sections[(size_t) cell.index];
            // The header responds over its cover, name and count rather than the full row.
            // paintList draws the count in a box from name width + 34, 30 wide, so 66 reaches just
            // past its end. Changing either layout means changing both.
            const int w = juce::roundToInt (nameFont.getStringWidthFloat (s.name.toUpperCase())) + 66;
            if (cell.bounds.withWidth (w).contains (c))
                return { groupHeader, i };
        }
        if (const int i = cellAt (grooveCards, c); i >= 0)
            return { grooveCard, i };
    }
    return {};
}

// The words must agree with what act() does for the same region. That is why a groove card asks
// whether its groove is already the head one: act() then toggles play instead of auditioning.
juce::String GrooveBrowser::hintFor (const GrooveBrowser& b, const Hit& h)
{
    switch (h.region)
    {
        case sidebarItem: return "CHOOSE GROOVE COLLECTION";
        case clearSearch: return "CLEAR SEARCH";
        case genreChip: return "FILTER BY GENRE";
        case backToCrates: return "BACK TO CRATES";
        case closeButton: return b.overlay != nullptr ? "CLOSE SAVED TAKES / ESC" : "COLLAPSE GROOVES / ESC";
        case expandToggle: return b.expanded ? "COMPACT BROWSER" : "EXPAND BROWSER";
        case newTakeSlot: return b.overlay != nullptr ? "NEW TAKE" : "SAVE GROOVE AS A TAKE";
        case takeSlot: return "LOAD TAKE / RIGHT-CLICK: EDIT";
        case packCard: return "OPEN CRATE";
        case grooveCard:
        {
            // The hit may be older than the card list, so both the card and its groove are range
            // checked and fall back to the general hint.
            if (h.index >= 0 && h.index < (int) b.grooveCards.size())
            {
                const auto& cell = b.grooveCards[(size_t) h.index];
                if (cell.index >= 0 && cell.index < (int) b.grooves.size() && b.grooves[(size_t) cell.index].id == b.headId)
                    return b.nowPlaying.playing ? "PAUSE GROOVE" : "PLAY GROOVE";
            }
            return "AUDITION GROOVE";
        }
        case groupHeader: return "OPEN GROOVE GROUP";
        case packChip: return "OPEN CRATE";
        case discCentre: return b.nowPlaying.playing ? "PAUSE TAKE" : "PLAY TAKE";
        case scrollBar: return "SCROLL GROOVES";
        default: return {};
    }
}

// Runs for each mouse move, so an unchanged region and index returns before touching the cursor,
// the hint or the picture.
void GrooveBrowser::setHover (Hit h)
{
    if (h == hover)
        return;
    const auto old = hover;
    hover = h;
    bool onHeadCard = false;
    if (h.region == grooveCard && h.index < (int) grooveCards.size())
    {
        const int g = grooveCards[(size_t) h.index].index;
        onHeadCard = g >= 0 && g < (int) grooves.size() && grooves[(size_t) g].id == headId;
    }
    // The dragging hand marks cards that can be pulled out. The head groove's card gets the
    // pointing hand, since mouseDrag refuses to drag it and a click plays or pauses it.
    setMouseCursor (h.region == none                      ? juce::MouseCursor::NormalCursor
                    : h.region == grooveCard && ! onHeadCard ? juce::MouseCursor::DraggingHandCursor
                                                             : juce::MouseCursor::PointingHandCursor);
    if (onHint)
        onHint (hintFor (*this, h));
    // The disc is painted over the children, outside the body picture, so its hover ring needs
    // just its own rectangle repainted. Going from a card to the disc passes both this test and
    // the next, as each side has to be refreshed.
    if (old.region == discCentre || h.region == discCentre)
        repaint (discRepaintBounds());
    if ((old.region != none && old.region != discCentre) || (h.region != none && h.region != discCentre))
        invalidate();
}

void GrooveBrowser::clearHover()
{
    const auto old = hover;
    hover = {};
    setMouseCursor (juce::MouseCursor::NormalCursor);
    if (onHint)
        onHint ({});
    if (old.region == discCentre)
        repaint (discRepaintBounds());
    else
        invalidate();
}

void GrooveBrowser::mouseMove (const juce::MouseEvent& e)
{
    // Hover is frozen while a card is being dragged out or the panel is opening or resizing.
    if (draggingOut || openMotion.running || expandMotion.running)
        return;
    setHover (hitAt (e.getPosition()));
}

void GrooveBrowser::mouseExit (const juce::MouseEvent&)
{
    if (draggingOut || hover == Hit {})
        return;
    clearHover();
}

// Left presses are only remembered here and act on release. Menus open at once on the press.
void GrooveBrowser::mouseDown (const juce::MouseEvent& e)
{
    mouseDownPos = e.getPosition();
    draggingOut = false;
    pressed = hitAt (e.getPosition());
    if (pressed.region == scrollBar)
    {
        // The starting scroll and mouse y are kept so that mouseDrag can work from the press
        // rather than from the previous event.
        scrollAtPress = scroll;
        mouseYAtPress = e.y;
        scrollDragging = true;
        return;
    }
    if (! e.mods.isPopupMenu())
        return;
    if (pressed.region == grooveCard && onGrooveMenu && pressed.index < (int) grooveCards.size())
    {
        const auto& cell = grooveCards[(size_t) pressed.index];
        const auto& b = cell.bounds;
        // The menu is anchored to the 100 px disc on the card, turned from list into panel
        // coordinates. A card at x 220 and 150 wide gives 220 + 75 - 50 = 245. paintGrooveCard
        // places the disc by the same sums.
        if (cell.index >= 0 && cell.index < (int) grooves.size())
            onGrooveMenu (grooves[(size_t) cell.index].id, { b.getX() + b.getWidth() / 2 - 50, listTop + b.getY() - scroll + 8, 100, 100 });
    }
    else if (pressed.region == takeSlot && onTakeMenu)
        onTakeMenu (pressed.index, takeSlotBounds (pressed.index));
    // Forgetting the press keeps a right button drag from pulling the card out and leaves the
    // release with nothing to act on.
    pressed = {};
}

void GrooveBrowser::mouseDrag (const juce::MouseEvent& e)
{
    if (scrollDragging)
    {
        const int L = (expanded ? 530 : 244) - listTop;
        const int C = juce::jmax (contentHeight, 1);
        // The thumb's share of the list height is the content's visible share, but at least 24 px.
        // With L 200 and content 800 it is 50, leaving 150 of travel for 600 of scroll, so a 15 px
        // drag scrolls 60. The jmax calls keep both divisions away from zero.
        const float thumb = juce::jmax ((float) (L * L) / (float) C, 24.0f);
        const float t = (float) L - thumb;
        // Working from scrollAtPress means that pulling beyond an end and coming back returns to
        // the same place under the mouse, with no drift from clamping.
        scroll = juce::roundToInt ((float) (contentHeight - L) / juce::jmax (t, 1.0f) * (float) (e.y - mouseYAtPress)) + scrollAtPress;
        clampScroll();
        invalidate();
        return;
    }
    if (pressed.region != grooveCard || draggingOut || pressed.index >= (int) grooveCards.size())
        return;
    // The distance is truncated, so 5.9 px is still a click and a drag starts at 6. mouseUp uses
    // the same limit, which keeps one gesture from being both.
    if ((int) e.getPosition().getDistanceFrom (mouseDownPos) <= 5 || ! onDragGroove)
        return;
    const auto& cell = grooveCards[(size_t) pressed.index];
    if (cell.index < 0 || cell.index >= (int) grooves.size() || grooves[(size_t) cell.index].id == headId)
        return;
    // From here mouseMove and mouseExit leave the hover alone, and mouseUp swallows the release
    // instead of auditioning the card.
    draggingOut = true;
    const auto& b = cell.bounds;
    dragSourceChild.setBounds (b.getX() + b.getWidth() / 2 - 50, listTop + b.getY() - scroll + 8, 100, 100);
    // The picture is drawn at twice its logical size of 110 by 110, so the 200 px thumbnail fills
    // its 100 unit square pixel for pixel. The shadow's centre, 55 and 53, is the centre of that
    // square.
    juce::Image picture (juce::Image::ARGB, 220, 220, true);
    {
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        paintFloorShadow (g, { 55.0f, 53.0f }, 50.0f, 1.0f);
        g.drawImage (thumbnail (cell.index, 200), juce::Rectangle<float> (5.0f, 3.0f, 100.0f, 100.0f));
    }
    // Cleared directly, because mouseExit returns early once draggingOut is set.
    if (hover != Hit {})
        clearHover();
    onDragGroove (grooves[(size_t) cell.index].id, picture);
}

void GrooveBrowser::mouseUp (const juce::MouseEvent& e)
{
    if (scrollDragging)
    {
        scrollDragging = false;
        invalidate();
        return;
    }
    // The press is taken and emptied before any callback runs, so each press can act at most once.
    const auto was = std::exchange (pressed, Hit {});
    if (std::exchange (draggingOut, false))
        return;
    // A click needs the release on the same region and index as the press. The range test relies
    // on the order in which the regions are declared: a new clickable region has to sit between
    // sidebarItem and discCentre or its clicks are dropped here.
    if (e.mods.isPopupMenu() || (int) e.getPosition().getDistanceFrom (mouseDownPos) > 5 || hitAt (e.getPosition()) != was
        || was.region < sidebarItem || was.region > discCentre)
        return;
    act (was);
}

// Shared by a card click and a groove dropped on the disc. An id that matches no groove changes
// nothing. The head pattern and id are set before onAudition, so the callback already sees the new
// head.
void GrooveBrowser::auditionGroove (const juce::String& id)
{
    const int g = firstGrooveWithId (id);
    if (g < 0)
        return;
    headPattern = grooves[(size_t) g].pattern;
    headId = id;
    if (onAudition)
        onAudition (id);
    invalidate();
}

void GrooveBrowser::act (const Hit& h)
{
    const auto openCardSection = [this] (int sectionIndex) {
        if (sectionIndex < 0 || sectionIndex >= (int) sections.size())
            return;
        // A copy, so the section stays valid even if opening it changes the sections vector.
        const auto s = sections[(size_t) sectionIndex];
        // Search results can come from outside the current view, so the sidebar moves to the row
        // the section belongs to: 3, MY TAKES, for the user's own, otherwise 1, ON THIS DEVICE.
        if (queryText().isNotEmpty())
            view = s.yours ? 3 : 1;
        openSection (s, true);
    };
    switch (h.region)
    {
        case sidebarItem: setView (h.index); break;
        case clearSearch:
            search.setText ({}, juce::sendNotification);
            search.grabKeyboardFocus();
            break;
        case genreChip:
            if (h.index >= genreChips.size())
                break;
            // The first chip stands for no filter.
            if (h.index == 0)
                genreFilter.clear();
            else
            {
                const auto label = genreChips[h.index];
                // Two labels differ from their stored genre, and the rest are just lowercased, so
                // JAZZ would give jazz. paintHead turns the filter back with grooveGenreLabel to
                // find the selected chip, so the two mappings must stay inverse.
                genreFilter = label == "BOOM BAP" ? juce::String ("dusker") : label == "LO-FI" ? juce::String ("lofi") : label.toLowerCase();
            }
            refilter (true);
            break;
        case backToCrates:
            openSectionId.clear();
            refilter (true);
            break;
        case closeButton:
            if (onClose)
                onClose();
            break;
        case expandToggle:
            // Flipped first because the steps after it depend on the new size. The list is 530 or
            // 244 less listTop high, so a scroll that was valid before may now lie past the end
            // and has to be clamped.
            expanded = ! expanded;
            expandMotion.set (expanded);
            clampScroll();
            updateLayout();
            invalidate();
            clock.start();
            break;
        case newTakeSlot:
            if (onKeepAsTake)
                onKeepAsTake();
            break;
        case takeSlot:
            if (h.index < (int) takeSlots.size() && onLoadTake)
                onLoadTake (h.index);
            break;
        case packCard:
            if (h.index < (int) packCards.size())
                openCardSection (packCards[(size_t) h.index].index);
            break;
        case groupHeader:
            if (h.index < (int) groupHeaders.size())
                openCardSection (groupHeaders[(size_t) h.index].index);
            break;
        case packChip:
            if (h.index < (int) packChips.size())
                openCardSection (packChips[(size_t) h.index].index);
            break;
        case grooveCard:
        {
            if (h.index >= (int) grooveCards.size())
                break;
            const int g = grooveCards[(size_t) h.index].index;
            if (g < 0 || g >= (int) grooves.size())
                break;
            // The groove already on the disc toggles playback, while any other one is put on the
            // disc first.
            if (grooves[(size_t) g].id == headId)
            {
                if (onPlayPause)
                    onPlayPause();
            }
            else
                auditionGroove (grooves[(size_t) g].id);
            break;
        }
        case discCentre:
            if (onPlayPause)
                onPlayPause();
            break;
        default: break;
    }
}

void GrooveBrowser::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (overlay != nullptr)
        return;
    // The stronger axis wins, so a sideways wheel or swipe scrolls too. A positive delta moves
    // towards the top: 0.1 takes 24 px off scroll. The comparison after clamping avoids a redraw
    // at either end or when the step rounds to zero.
    const float d = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;
    const int before = scroll;
    scroll -= juce::roundToInt (d * 240.0f);
    clampScroll();
    if (scroll != before)
        invalidate();
}

bool GrooveBrowser::keyPressed (const juce::KeyPress& key)
{
    if (overlay != nullptr)
        return false;
    // Command is Ctrl on Windows and Linux. Returning false for other keys lets the parent
    // components try them.
    if (key.getModifiers().isCommandDown() && (key.getKeyCode() == 'F' || key.getKeyCode() == 'f'))
    {
        search.grabKeyboardFocus();
        return true;
    }
    return false;
}

// Gives a slot index for an existing take, -1 for a new take and -2 for no target. The callers and
// paintOverChildren rely on these values, so -1 must not be read as nothing found.
int GrooveBrowser::dropSlotAt (juce::Point<int> p) const
{
    for (int i = 0; i < (int) takeSlots.size(); ++i)
        if (takeSlotBounds (i).contains (p))
            return i;
    if (canKeep && newTakeSlotBounds().contains (p))
        return -1;
    // The whole disc is a target, with a margin: 68 + 6 = 74 px from the centre at scale 1. It
    // stands for the current take when there is one, otherwise for a new take.
    if (p.toFloat().getDistanceFrom (discPlacement()) <= discScale() * 68.0f + 6.0f)
    {
        if (currentTake >= 0 && currentTake < (int) takeSlots.size())
            return currentTake;
        // With every slot taken a new take would be refused, so the disc offers nothing.
        if (canKeep)
            return -1;
    }
    return -2;
}

bool GrooveBrowser::isInterestedInDragSource (const SourceDetails& details)
{
    juce::String pack;
    int take = 0;
    // The two kinds of drag never compete: with an overlay up only take-pack takes are accepted,
    // without one only grooves, and those only while the browser is open.
    if (overlay != nullptr)
        return parseTakePackDrag (details.description, pack, take);
    return open && parseGrooveDrag (details.description).isNotEmpty();
}

void GrooveBrowser::itemDragEnter (const SourceDetails& details)
{
    itemDragMove (details);
}

void GrooveBrowser::itemDragMove (const SourceDetails& details)
{
    juce::String pack;
    int take = 0;
    if (parseTakePackDrag (details.description, pack, take))
    {
        const int s = dropSlotAt (details.localPosition);
        // Drag moves arrive in a stream, so the repaint and the hint wait until the target
        // changes.
        if (s == dropSlot)
            return;
        dropSlot = s;
        repaint();
        if (onHint)
            onHint (s == -1 ? juce::String ("KEEP IT AS A NEW TAKE")
                    : s >= 0 ? "PUT IT IN TAKE " + juce::String (takeSlots[(size_t) s].number)
                             : juce::String());
        return;
    }
    const bool over = details.localPosition.toFloat().getDistanceFrom (discPlacement()) <= discScale() * 68.0f + 6.0f;
    if (over != discDropHover)
    {
        discDropHover = over;
        repaint (discRepaintBounds());
    }
}

void GrooveBrowser::itemDragExit (const SourceDetails&)
{
    // Exit does not look at what was dragged, so it undoes the marks of both kinds.
    if (dropSlot != -2)
    {
        dropSlot = -2;
        repaint();
        if (onHint)
            onHint ({});
    }
    if (std::exchange (discDropHover, false))
        repaint (discRepaintBounds());
}

void GrooveBrowser::itemDropped (const SourceDetails& details)
{
    juce::String pack;
    int take = 0;
    if (parseTakePackDrag (details.description, pack, take))
    {
        // The target is worked out again from the drop point, then the highlight is reset before
        // the callback. JUCE does not call itemDragExit after a drop, so the cleanup has to happen
        // here.
        const int s = dropSlotAt (details.localPosition);
        dropSlot = -2;
        repaint();
        if (s != -2 && onTakePackDrop)
            onTakePackDrop (pack, take, s);
        return;
    }
    const auto id = parseGrooveDrag (details.description);
    // The flag comes from the last itemDragMove. The exchange stands first in the condition so
    // that the flag is cleared even when the id is empty.
    if (std::exchange (discDropHover, false) && id.isNotEmpty())
        auditionGroove (id);
    repaint (discRepaintBounds());
}
} // namespace dusker
