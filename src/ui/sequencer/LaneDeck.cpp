/*
 * Draws the surface behind the lane rows and handles its pointer input: dragging rows into a new
 * order, selecting lanes in the left gutter, the add-lane bar with its picker, and drops of
 * sounds, chops, grooves, take packs and files. Rows, their tops and the lane mask belong to
 * SequencerPanel; this code reads them and passes requested changes on through the panel's
 * callbacks. Animations share one 60 Hz timer: whatever changes a target starts it, and advance
 * moves each value towards its target and stops the timer once all have arrived.
 */
#include "ui/sequencer/LaneDeck.h"
#include "core/RoleTables.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/AddLanePicker.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/shared/GrooveDrag.h"
#include "ui/sequencer/SequencerEdits.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
// Seconds per timer tick, which must match the 60 Hz passed to startTimerHz.
constexpr float tick = 1.0f / 60.0f;
// Fade change per tick: the bar takes 0.12 s from end to end, the picker 0.14 s.
constexpr float barRamp = tick / 0.12f, pickerRamp = tick / 0.14f;

bool holdsAudio (const juce::StringArray& files)
{
    for (const auto& f : files)
        if (isAudioFileName (juce::File::createFileWithoutCheckingPath (f)))
            return true;
    return false;
}

// Slow at both ends and fastest in the middle: 0.25 gives about 0.156, 0.5 gives 0.5.
float ease (float t) { return t * t * (3.0f - 2.0f * t); }
} // namespace

LaneDeck::LaneDeck (SequencerPanel& owner) : panel (owner) {}

LaneDeck::~LaneDeck() { stopTimer(); }

int LaneDeck::rowCount() const { return (int) panel.rows.size(); }

// No pattern counts as not full, so openLanePicker tests for that separately.
bool LaneDeck::rackFull() const { return panel.pattern != nullptr && (int) panel.pattern->lanes.size() >= patternlimit::maxLanes; }

// rowTops has one entry more than there are rows, the last being the bottom edge. If the sizes
// disagree no row is reported. A row of zero height cannot match.
int LaneDeck::rowAt (int y) const
{
    const auto& tops = panel.rowTops;
    if (y < 0 || tops.size() != (size_t) rowCount() + 1)
        return -1;
    for (int i = 0; i < rowCount(); ++i)
        if (y >= tops[(size_t) i] && y < tops[(size_t) i + 1])
            return i;
    return -1;
}

// Where a row belongs once the drag is taken into account; the dragged row itself sits at dragY.
// dragSlot numbers the gaps between rows with the dragged row still counted. Dragging lane 1 to
// gap 4 gives slot 3: lanes 2 and 3 move up by its height and lane 4 stays.
int LaneDeck::restingTop (int lane) const
{
    const auto& tops = panel.rowTops;
    const int top = lane >= 0 && (size_t) lane < tops.size() ? tops[(size_t) lane] : lane * pitch;
    if (dragLane < 0 || lane == dragLane)
        return lane == dragLane ? dragY : top;
    // The other rows close up behind the dragged one and leave its slot free.
    const int slot = dragSlot > dragLane ? dragSlot - 1 : dragSlot;
    const int h = panel.rowHeightOf (dragLane);
    if (lane > dragLane && lane <= slot)
        return top - h;
    if (lane < dragLane && lane >= slot)
        return top + h;
    return top;
}

int LaneDeck::rowTop (int lane) const
{
    const int target = restingTop (lane);
    // The dragged row follows the pointer without easing. A row with no recorded start goes
    // straight to its target.
    if (moveProgress >= 1.0f || lane == dragLane || lane < 0 || lane >= (int) moveFrom.size())
        return target;
    const float t = ease (moveProgress);
    return juce::roundToInt ((float) moveFrom[(size_t) lane] + ((float) target - (float) moveFrom[(size_t) lane]) * t);
}

// Records where the rows are on screen now, so a move started during another continues without a
// jump. It must run before layoutRows puts them elsewhere.
void LaneDeck::startRowMove()
{
    moveFrom.clear();
    for (int i = 0; i < rowCount(); ++i)
        moveFrom.push_back (panel.rows[(size_t) i]->holder->getY());
    moveProgress = 0.0f;
    startTimerHz (60);
}

// y is where the row was grabbed, measured from its top. A slot equal to the lane means no change
// of order yet.
void LaneDeck::beginReorder (int lane, int y)
{
    if (lane < 0 || lane >= rowCount())
        return;
    dragLane = dragSlot = lane;
    dragGrabY = y;
    dragY = panel.rows[(size_t) lane]->holder->getY();
    panel.rows[(size_t) lane]->holder->toFront (false);
    repaint();
}

void LaneDeck::moveReorder (int lane, int y)
{
    if (dragLane < 0)
        return;
    // y is relative to the row, which itself moves during the drag, so its present top is added to
    // get a position in the deck.
    const int p = y + (lane >= 0 && lane < rowCount() ? panel.rows[(size_t) lane]->holder->getY() : 0);
    dragY = juce::jlimit (0, std::max (0, (rowCount() - 1) * pitch), p - dragGrabY);
    // The slot may equal the row count, which is the gap below the last row.
    const int slot = juce::jlimit (0, rowCount(), (p + 18) / pitch);
    if (slot != dragSlot)
    {
        startRowMove();
        dragSlot = slot;
    }
    panel.layoutRows();
    repaint();
}

void LaneDeck::endReorder (int)
{
    const int from = dragLane, to = dragSlot;
    // Cleared before the callback and the layout below, so both see the rows with no drag in
    // progress.
    dragLane = dragSlot = -1;
    repaint();
    if (from < 0 || to < 0)
        return;
    // The gaps just above and just below the dragged row both mean its present place, so neither
    // is a move.
    if (to != from && to != from + 1 && panel.onMoveLane)
    {
        // Taking the row out closes the list up, so a downward target drops by one: lane 1 to gap
        // 4 reports (1, 3), while lane 3 to gap 1 reports (3, 1).
        panel.onMoveLane (from, from < to ? to - 1 : to);
        return;
    }
    // Nothing was moved, so the row glides back to its place.
    startRowMove();
    panel.layoutRows();
}

juce::Rectangle<int> LaneDeck::addBar() const
{
    if (panel.pattern == nullptr)
        return {};
    return { margin, panel.contentHeight + 6, std::max (0, getWidth() - 2 * margin), 22 };
}

void LaneDeck::openLanePicker()
{
    if (pickerOpen || rackFull() || panel.pattern == nullptr)
        return;
    pickerOpen = true;
    pickerHover = -1;
    startTimerHz (60);
    repaint (addBar().expanded (4));
}

// The picker stops taking clicks at once, although it stays visible while pickerFade runs down.
void LaneDeck::closeLanePicker()
{
    if (! pickerOpen)
        return;
    pickerOpen = false;
    hoverKind (-1);
    startTimerHz (60);
    repaint (addBar().expanded (4));
}

void LaneDeck::hoverKind (int item)
{
    // Keeps the help callback from firing on each mouse move over the same item.
    if (item == pickerHover)
        return;
    pickerHover = item;
    repaint (addBar().expanded (2));
    if (panel.onHoverHelp)
        panel.onHoverHelp (lanepicker::hoverText (item));
}

std::vector<std::pair<Role, juce::Rectangle<int>>> LaneDeck::lanePickerItems() const
{
    std::vector<std::pair<Role, juce::Rectangle<int>>> out;
    for (const auto& item : lanepicker::layout (addBar()))
        out.emplace_back (item.role, item.bounds);
    return out;
}

int LaneDeck::lanePickerItemAt (juce::Point<int> p) const
{
    if (! pickerOpen || ! addBar().contains (p))
        return -1;
    const auto items = lanePickerItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].second.contains (p))
            return (int) i;
    return -1;
}

void LaneDeck::setDropLane (int lane)
{
    if (lane == dropHighlight)
        return;
    // Repaints both the old and the new row. The old index is checked too, as rows may have gone
    // since it was set.
    for (int l : { dropHighlight, lane })
        if (l >= 0 && l < rowCount())
            repaint (panel.rows[(size_t) l]->holder->getBounds().expanded (2));
    dropHighlight = lane;
}

void LaneDeck::setAddBarDropHover (bool on)
{
    if (on == addBarDropHover)
        return;
    addBarDropHover = on;
    repaint (addBar().expanded (3));
}

void LaneDeck::rowsChanged()
{
    if (rackFull())
        closeLanePicker();
    if (dropHighlight >= rowCount())
        dropHighlight = -1;
    // A changed lane count can change whether the rack is full, and with it the bar's target, so
    // the timer has to run again.
    startTimerHz (60);
}

void LaneDeck::advance()
{
    bool running = false;
    const float barTarget = rackFull() ? 0.0f : 1.0f;
    if (addBarActive != barTarget)
    {
        // Clamped to the target, so the float comparison above becomes exactly equal and the fade
        // can end.
        addBarActive = barTarget > addBarActive ? std::min (barTarget, addBarActive + barRamp)
                                                : std::max (barTarget, addBarActive - barRamp);
        running = true;
        repaint (addBar().expanded (4));
    }
    const float fadeTarget = pickerOpen ? 1.0f : 0.0f;
    if (pickerFade != fadeTarget)
    {
        pickerFade = fadeTarget > pickerFade ? std::min (1.0f, pickerFade + pickerRamp) : std::max (0.0f, pickerFade - pickerRamp);
        running = true;
        repaint (addBar().expanded (4));
    }
    if (moveProgress < 1.0f)
    {
        moveProgress = std::min (1.0f, moveProgress + tick * 1000.0f / (float) moveMs);
        panel.layoutRows();
        // Keeps an earlier true: a row move that ends on this tick must not stop a fade still
        // under way.
        running = moveProgress < 1.0f || running;
    }
    if (! running)
        stopTimer();
}

juce::Point<int> LaneDeck::inPanel (juce::Point<int> p) const { return panel.getLocalPoint (this, p); }

void LaneDeck::paint (juce::Graphics& g)
{
    if (panel.pattern == nullptr)
        return;
    const auto mask = panel.laneMask;
    // The mask has one bit per lane, so rows from 32 on have no mark. A selected lane's own colour
    // takes precedence over the hover mark.
    for (int i = 0; i < rowCount() && i < 32 && i < (int) panel.pattern->lanes.size(); ++i)
    {
        const auto& holder = *panel.rows[(size_t) i]->holder;
        if (holder.getHeight() < 1)
            continue;
        if (((mask >> i) & 1u) != 0)
            g.setColour (juce::Colour (panel.pattern->lanes[(size_t) i].colour));
        else if (i == hoverGutterRow)
            g.setColour (palette::paper.withAlpha (0.22f));
        else
            continue;
        g.fillRoundedRectangle (10.5f, (float) holder.getY() + 6.0f, 3.0f, (float) std::max (holder.getHeight() - 16, 2), 1.5f);
    }
    lanepicker::BarLook look;
    look.full = rackFull();
    look.dropHover = addBarDropHover;
    look.nextKind = nextLaneKind (panel.pattern);
    look.pickerFade = pickerFade;
    look.hover = pickerHover;
    lanepicker::paintBar (g, addBar(), look);
}

// Drawn after the children, since the rows would otherwise cover the drop highlight and the
// marquee.
void LaneDeck::paintOverChildren (juce::Graphics& g)
{
    if (dropHighlight >= 0 && dropHighlight < rowCount())
    {
        const auto* card = panel.rows[(size_t) dropHighlight]->card.get();
        const auto r = getLocalArea (card, card->getLocalBounds()).toFloat();
        g.setColour (palette::gold.withAlpha (0.16f));
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (palette::gold);
        g.drawRoundedRectangle (r.reduced (0.75f), 3.0f, 1.5f);
    }
    if (marquee.isEmpty())
        return;
    g.setColour (palette::paper.withAlpha (0.07f));
    g.fillRoundedRectangle (marquee.toFloat(), 2.0f);
    g.setColour (palette::paper.withAlpha (0.55f));
    g.drawRoundedRectangle (marquee.toFloat().reduced (0.5f), 2.0f, 1.0f);
}

// The callbacks hold this deck by pointer, so the card must not call them once the deck is gone.
void LaneDeck::takeReorder (PadCard& card)
{
    card.onReorderBegin = [this] (int lane, int y) { beginReorder (lane, y); };
    card.onReorderMove = [this] (int lane, int y) { moveReorder (lane, y); };
    card.onReorderEnd = [this] (int lane) { endReorder (lane); };
}

void LaneDeck::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // Only rows 0 to 31 can start a gutter selection, as the lane mask has no bits beyond them.
    if (p.x < margin && ! e.mods.isPopupMenu() && rowAt (p.y) >= 0 && rowAt (p.y) < 32)
    {
        gutterSelecting = true;
        gutterAnchor = rowAt (p.y);
        const auto selection = panel.laneSelection();
        gutterBase = 0;
        // With the command key the present selection is kept as a base: the mask or, if that is
        // empty, an explicitly chosen current lane. With lane 0 selected, a press on row 2 dragged
        // to row 3 gives bits 0, 2 and 3. It is read before clearSelection, so it reflects what
        // the press found.
        if (e.mods.isCommandDown())
            gutterBase = selection.mask != 0 ? selection.mask : (selection.explicitLane && selection.current >= 0 ? 1u << selection.current : 0u);
        panel.clearSelection();
        selectGutterRange (gutterAnchor);
        if (panel.onLaneClicked)
            panel.onLaneClicked (panel.currentLane);
        return;
    }
    if (pickerOpen && addBar().contains (p))
    {
        if (e.mods.isPopupMenu())
            return;
        const int item = lanePickerItemAt (p);
        if (item >= 0)
        {
            // item is a position in the picker's layout, so kinds() has to list the kinds in that
            // same order.
            const auto role = lanepicker::kinds()[(size_t) item];
            closeLanePicker();
            if (panel.onAddLane)
                panel.onAddLane (role);
        }
        return;
    }
    if (! e.mods.isPopupMenu() && addBarTakes() && addBar().contains (p))
        openLanePicker();
}

// Builds the mask anew from the base and the rows between anchor and pointer, so dragging back
// releases rows: anchor 2 dragged to 4 selects 2 to 4, and back at 3 only 2 and 3. The current
// lane stays at the anchor.
void LaneDeck::selectGutterRange (int row)
{
    unsigned mask = gutterBase;
    for (int i = std::min (row, gutterAnchor); i <= std::max (row, gutterAnchor) && i < 32; ++i)
        mask |= 1u << i;
    const bool changed = mask != panel.laneMask;
    panel.laneMask = mask;
    panel.setSelectedLane (gutterAnchor);
    repaint (0, 0, margin, getHeight());
    if (changed && panel.onLaneSelectionChanged)
        panel.onLaneSelectionChanged (mask);
}

void LaneDeck::mouseDrag (const juce::MouseEvent& e)
{
    if (! gutterSelecting)
        return;
    const int y = e.getPosition().y;
    // Above the deck counts as the first row; any other place without a row counts as the last.
    selectGutterRange (y < 0 ? 0 : (rowAt (y) >= 0 ? rowAt (y) : rowCount() - 1));
    // autoScroll expects coordinates of the viewport, not of the deck, which is why the position
    // is converted.
    const auto inViewport = panel.viewport.getLocalPoint (this, e.getPosition());
    panel.viewport.autoScroll (inViewport.x, inViewport.y, 24, 10);
}

void LaneDeck::mouseUp (const juce::MouseEvent&)
{
    if (! gutterSelecting)
        return;
    gutterSelecting = false;
    // Reported again on release, when the range dragged since the press is final.
    if (panel.onLaneClicked)
        panel.onLaneClicked (panel.currentLane);
}

void LaneDeck::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const int gutterRow = p.x < margin ? rowAt (p.y) : -1;
    if (gutterRow != hoverGutterRow)
    {
        hoverGutterRow = gutterRow;
        repaint (0, 0, margin, getHeight());
    }
    if (addBarTakes() && addBar().contains (p))
        openLanePicker();
    else
        closeLanePicker();
    // Looked up after the picker has opened or closed, so an item under the pointer lights up on
    // the same move.
    const int item = lanePickerItemAt (p);
    hoverKind (item);
    setMouseCursor (item >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void LaneDeck::mouseExit (const juce::MouseEvent&)
{
    closeLanePicker();
    if (hoverGutterRow >= 0)
    {
        hoverGutterRow = -1;
        repaint (0, 0, margin, getHeight());
    }
}

namespace
{
// Only whether the description parses matters here; the pack and take are read again on the drop.
bool isTakePackDrag (const juce::var& description)
{
    juce::String pack;
    int take = 0;
    return parseTakePackDrag (description, pack, take);
}
} // namespace

// Grooves and take packs count only when the panel has a callback for them. Sounds and chops must
// match the panel's card drag instance and its lists.
bool LaneDeck::isInterestedInDragSource (const SourceDetails& details)
{
    return parseSoundDrag (details.description, panel.cardDragInstance, panel.cardSounds).has_value()
        || parseChopDrag (details.description, panel.cardDragInstance, panel.cardChops).has_value()
        || (panel.onDropGroove && parseGrooveDrag (details.description).isNotEmpty())
        || (panel.onDropTakePack && isTakePackDrag (details.description));
}

void LaneDeck::itemDragEnter (const SourceDetails& details) { itemDragMove (details); }

void LaneDeck::itemDragMove (const SourceDetails& details)
{
    const auto p = details.localPosition;
    const bool onBar = addBarTakes() && addBar().contains (p);
    // The bar and a row are never highlighted together: over the bar the lane becomes -1.
    setDropLane (onBar ? -1 : rowAt (p.y));
    setAddBarDropHover (onBar);
}

void LaneDeck::itemDragExit (const SourceDetails&)
{
    setDropLane (-1);
    setAddBarDropHover (false);
}

void LaneDeck::itemDropped (const SourceDetails& details)
{
    // Grooves and take packs are handled before the position is looked at, so they may be dropped
    // anywhere on the deck.
    if (const auto groove = parseGrooveDrag (details.description); groove.isNotEmpty())
    {
        setDropLane (-1);
        setAddBarDropHover (false);
        if (panel.onDropGroove)
            panel.onDropGroove (groove);
        return;
    }
    juce::String pack;
    int take = 0;
    if (parseTakePackDrag (details.description, pack, take))
    {
        setDropLane (-1);
        setAddBarDropHover (false);
        if (panel.onDropTakePack)
            panel.onDropTakePack (pack, take);
        return;
    }
    const auto p = details.localPosition;
    const bool onBar = addBarTakes() && addBar().contains (p);
    setDropLane (-1);
    setAddBarDropHover (false);
    const int lane = onBar ? -1 : rowAt (p.y);
    // Lane -1 is passed on when the drop is on the bar; anywhere else it means no row was hit, and
    // the drop is ignored.
    if (! onBar && lane < 0)
        return;
    if (const auto sound = parseSoundDrag (details.description, panel.cardDragInstance, panel.cardSounds))
        panel.placeSoundOnLane (*sound, lane);
    else if (const auto chop = parseChopDrag (details.description, panel.cardDragInstance, panel.cardChops);
             chop && panel.onDropKitChop)
        panel.onDropKitChop (lane, *chop);
}

bool LaneDeck::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (files.size() != 1)
        return false;
    // With no rows there is no lane to drop on, so the file must be audio and the panel must
    // handle file drags or drops itself.
    if (rowCount() == 0 && (! (panel.onFileDragMove || panel.onFilesDropped) || ! holdsAudio (files)))
        return false;
    return ! panel.canDropFile || panel.canDropFile (files[0]);
}

void LaneDeck::fileDragEnter (const juce::StringArray& files, int x, int y)
{
    fileDragMove (files, x, y);
    if (panel.onFileDragHover)
        panel.onFileDragHover (files, true);
}

void LaneDeck::fileDragMove (const juce::StringArray& files, int x, int y)
{
    // When the panel follows audio drags itself, no row is highlighted and it gets the position in
    // its own coordinates.
    if (panel.onFileDragMove && holdsAudio (files))
    {
        setDropLane (-1);
        panel.onFileDragMove (files, inPanel ({ x, y }));
        return;
    }
    setDropLane (rowAt (y));
}

void LaneDeck::fileDragExit (const juce::StringArray& files)
{
    if (panel.onFileDragHover)
        panel.onFileDragHover (files, false);
    setDropLane (-1);
}

void LaneDeck::filesDropped (const juce::StringArray& files, int x, int y)
{
    if (panel.onFileDragHover)
        panel.onFileDragHover (files, false);
    setDropLane (-1);
    // The panel's handler gets audio first and claims it by returning true. Otherwise a single
    // acceptable file goes to the row under the pointer, and a drop outside the rows does nothing.
    if (panel.onFilesDropped && holdsAudio (files) && panel.onFilesDropped (files, inPanel ({ x, y })))
        return;
    const int lane = rowAt (y);
    if (lane >= 0 && isInterestedInFileDrag (files) && panel.onFileDroppedOnLane)
        panel.onFileDroppedOnLane (lane, files[0]);
}
} // namespace dusker
