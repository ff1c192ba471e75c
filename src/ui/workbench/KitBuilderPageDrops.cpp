// What is dragged onto, inside and out of the workbench page: files and folders from the
// desktop, tiles moved between columns or dragged out to the lanes, and chops of the take.
#include "ui/workbench/KitBuilderPage.h"
#include "ui/workbench/WorkbenchDrops.h"

namespace dusker
{
using namespace workbench;

namespace
{
// What follows the prefix is a number to compare with outgoingSoundIndex, not the sound's id.
const juce::String soundPrefix { "tolva-sound:" };
const juce::String chopPrefix { "tolva-kitchop:" };
// A marker value that the drag text must carry; it is not a position in any list here.
constexpr int outgoingSoundIndex = 16777216;
} // namespace

// Reads a chop's serial and index from a drag description. "tolva-kitchop:12:3" gives 12 and 3,
// while "tolva-kitchop:12" and "tolva-kitchop:12:-3" are refused. The two outputs are written only
// on success, so callers keep their own values after a false.
bool KitBuilderPage::parseKitChopDrag (const juce::var& description, int& serial, int& chopIndex)
{
    if (! description.isString())
        return false;
    const auto text = description.toString();
    if (! text.startsWith (chopPrefix))
        return false;
    const auto parts = juce::StringArray::fromTokens (text.substring (chopPrefix.length()), ":", {});
    // containsOnly accepts an empty string, hence the separate isEmpty tests. Nine digits at most
    // keeps the value, up to 999999999, inside an int.
    if (parts.size() != 2 || ! parts[0].containsOnly ("0123456789") || ! parts[1].containsOnly ("0123456789")
        || parts[0].isEmpty() || parts[1].isEmpty() || parts[0].length() > 9 || parts[1].length() > 9)
        return false;
    serial = parts[0].getIntValue();
    chopIndex = parts[1].getIntValue();
    return true;
}

// Gives the column under the point and the row at which a sound would go in, or { -1, 0 } outside
// the columns. The list's scroll goes into the sum because the rows on screen are shifted by it.
std::pair<int, int> KitBuilderPage::dropLocation (juce::Point<int> p) const
{
    const int c = columnAt (p);
    if (c < 0)
        return { -1, 0 };
    const auto& col = columns[(size_t) c];
    return { c, insertIndex (p.y, (int) col.sounds.size(), listScrollOf (col.id)) };
}

// Decides between filling a tile and inserting a new one. Over a blank tile the result names that
// tile; over a filled tile or free space it gives an insertion index and an empty id. RECORDINGS
// and points outside the columns give -1.
std::tuple<int, int, juce::String> KitBuilderPage::chopDropTarget (juce::Point<int> p) const
{
    const int c = columnAt (p);
    if (c < 0 || columns[(size_t) c].isRecordings)
        return { -1, 0, {} };
    const auto& col = columns[(size_t) c];
    if (const auto id = soundAt (p); id.isNotEmpty())
    {
        const auto* s = service != nullptr ? service->getProject().findSound (id) : nullptr;
        if (s == nullptr || s->isBlank())
            return { c, 0, id };
    }
    return { c, insertIndex (p.y, (int) col.sounds.size(), listScrollOf (col.id)), {} };
}

bool KitBuilderPage::isInterestedInFileDrag (const juce::StringArray& files)
{
    return isWorthDropping (files);
}

void KitBuilderPage::fileDragEnter (const juce::StringArray&, int x, int y)
{
    dropColumn = columnAt ({ x, y });
    repaint();
}

void KitBuilderPage::fileDragMove (const juce::StringArray&, int x, int y)
{
    // Moves arrive in quick succession, so the page is repainted only when the column changes.
    if (const int c = columnAt ({ x, y }); c != dropColumn)
    {
        dropColumn = c;
        repaint();
    }
}

void KitBuilderPage::fileDragExit (const juce::StringArray&)
{
    dropColumn = -1;
    repaint();
}

void KitBuilderPage::filesDropped (const juce::StringArray& files, int x, int y)
{
    // The target comes from the drop point itself, not from the last highlight, which is cleared
    // before the callback runs.
    const int c = columnAt ({ x, y });
    dropColumn = -1;
    repaint();
    // The folders are walked by whoever answers, off the message thread.
    if (c >= 0 && onDropFiles)
        onDropFiles (columns[(size_t) c].id, files);
}

bool KitBuilderPage::isInterestedInDragSource (const SourceDetails& details)
{
    const auto text = details.description.toString();
    // The text alone is not enough: outgoingDragId must be set as well, since itemDropped has no
    // other way to know which sound is meant.
    if (details.description.isString() && text.startsWith (soundPrefix))
        return outgoingDragId.isNotEmpty() && text.substring (soundPrefix.length()).getIntValue() == outgoingSoundIndex;
    int serial = 0, index = 0;
    return parseKitChopDrag (details.description, serial, index);
}

// Called while a drag from inside the program hovers over the page. It first scrolls the strip if
// the pointer is near a side, then updates the column frame for a sound or the finer target for a
// chop.
void KitBuilderPage::itemDragMove (const SourceDetails& details)
{
    const auto p = details.localPosition;
    // On the removal's clock, which tests step by hand.
    const auto now = nowMs();
    // At most one column step per 380 ms while the pointer stays at an edge. The subtraction is
    // unsigned, so it still gives the elapsed time when the millisecond counter wraps.
    if (scrollable && now - (juce::uint32) lastAutoScrollMs > 380 && p.x >= stripLeft && p.x < stripRight && p.y >= 10 && p.y <= 413
        && (p.x >= 1042 || p.x < 367))
    {
        stopAnimations();
        // Rounding first makes the step start from a column edge. A target of 1.4 steps becomes 1,
        // then 2 at the right edge or 0 at the left; the limit keeps it within the strip.
        const float whole = std::round (scrollTarget / (float) step) * (float) step;
        scrollTarget = juce::jlimit (0.0f, (float) maxScroll (categoryCount()), whole + (p.x >= 1042 ? (float) step : -(float) step));
        clock.start();
        lastAutoScrollMs = now;
    }
    if (details.description.toString().startsWith (soundPrefix))
    {
        if (const int c = columnAt (p); c != dropColumn)
        {
            dropColumn = c;
            repaint();
        }
        return;
    }
    // Column, row and tile id are compared together, because moving from a gap to a blank tile can
    // leave the column unchanged.
    const auto [c, index, id] = chopDropTarget (p);
    if (c != chopDropColumn || index != chopDropIndex || id != chopDropSoundId)
    {
        chopDropColumn = c;
        chopDropIndex = index;
        chopDropSoundId = id;
        repaint();
    }
}

void KitBuilderPage::itemDragExit (const SourceDetails&)
{
    chopDropColumn = -1;
    chopDropIndex = 0;
    chopDropSoundId = {};
    dropColumn = -1;
    repaint();
}

void KitBuilderPage::itemDropped (const SourceDetails& details)
{
    const auto p = details.localPosition;
    if (details.description.toString().startsWith (soundPrefix))
    {
        const auto [c, index] = dropLocation (p);
        // A copy, so the id used below does not depend on what later happens to outgoingDragId.
        const auto id = outgoingDragId;
        dropColumn = -1;
        repaint();
        if (c >= 0 && id.isNotEmpty() && onMoveSound)
            onMoveSound (id, columns[(size_t) c].id, index);
        return;
    }
    // Computed before the highlight fields are reset, and from the drop position rather than from
    // those fields.
    const auto [c, index, id] = chopDropTarget (p);
    chopDropColumn = -1;
    chopDropIndex = 0;
    chopDropSoundId = {};
    repaint();
    int serial = 0, chop = 0;
    if (c >= 0 && parseKitChopDrag (details.description, serial, chop) && onDropChop)
        onDropChop (chop, columns[(size_t) c].id, index, id);
}

// Runs one of three gestures: dragging the rail's thumb, moving a held tile over the columns, or
// handing that tile over as an outgoing drag once the pointer goes below y 382.
void KitBuilderPage::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (thumbDragging)
    {
        const int top = maxScroll (categoryCount());
        // Measured from the grab point, so rounding does not add up over many moves. With a
        // maxScroll of 600 and a travel of 300, moving the thumb 30 pixels scrolls by 60.
        setScroll (grabScroll + (float) (p.x - grabX) * (float) top / rail().travel);
        // Keeps an earlier target from pulling the strip away from the thumb.
        scrollTarget = scrollPos;
        return;
    }
    if (pressedSoundId.isEmpty())
        return;
    dragPoint = p;
    if (! draggingTile)
    {
        // The distance is cut to a whole number: a move of (4, 4) is 5.66, counts as 5 and is
        // still a click, while (6, 0) starts a drag.
        if ((int) p.getDistanceFrom (pressPoint) <= 5)
            return;
        draggingTile = true;
    }
    const auto* sound = service != nullptr ? service->getProject().findSound (pressedSoundId) : nullptr;
    // Blank sounds cannot leave the page; below the line they go on as an ordinary move between
    // columns.
    if (p.y > 382 && onDragSoundOut && sound != nullptr && ! sound->isBlank())
    {
        // A take stays in the page's own drag and gets a hint, given once until the button is
        // released.
        if (sound->category == kit::takesId)
        {
            if (! chopHintShown)
            {
                say ("CHOP A TAKE BEFORE THE BEAT");
                chopHintShown = true;
            }
        }
        else
        {
            const juce::Rectangle<int> r { p.x - (columnWidth - 6) / 2, p.y - 21, columnWidth - 6, tileHeight };
            const auto image = makeDragImage (*sound, r);
            // Copied because pressedSoundId is emptied before the callback. Clearing the drag
            // state first also keeps the following mouseUp from moving the same sound inside the
            // page.
            const auto id = pressedSoundId;
            outgoingDragId = id;
            draggingTile = false;
            pressedSoundId = {};
            dropColumn = -1;
            repaint();
            onDragSoundOut (id, image, { r.getX() - p.x, r.getY() - p.y }, r);
            return;
        }
    }
    dropColumn = columnAt (dragPoint);
    repaint();
}

// Ends whichever gesture is running. A released thumb glides to a column edge, a dragged tile is
// reported with its new place, and a plain click just clears the press state.
void KitBuilderPage::mouseUp (const juce::MouseEvent& e)
{
    chopHintShown = false;
    if (thumbDragging)
    {
        thumbDragging = false;
        scrollTo (snapToColumn (scrollPos, categoryCount()));
        repaint (341, 377, 726, 16);
        return;
    }
    if (draggingTile && pressedSoundId.isNotEmpty())
    {
        const auto [column, index] = dropLocation (e.getPosition());
        if (column >= 0 && onMoveSound)
            onMoveSound (pressedSoundId, columns[(size_t) column].id, index);
    }
    draggingTile = false;
    pressedSoundId = {};
    dropColumn = -1;
    repaint();
}
} // namespace dusker
