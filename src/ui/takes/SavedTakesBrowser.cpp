// The saved-takes browser's model and input: the list and its filter, the places, the tile grid
// geometry, the pointer, the wheel and the keys.
#include "ui/takes/SavedTakesBrowser.h"
#include "ui/takes/HoverHint.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/PageGeometry.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
using namespace palette;
namespace
{
// An empty crate name and TAKES in any case mean the same place, which is why setEntries never
// lists either as a crate of its own.
bool inMyTakes (const juce::String& crate) { return crate.isEmpty() || crate.equalsIgnoreCase ("TAKES"); }
juce::String placeLabel (const juce::String& crate) { return inMyTakes (crate) ? juce::String ("My takes") : crate; }
} // namespace

SavedTakesBrowser::SavedTakesBrowser()
{
    setTitle ("Saved takes");
    setWantsKeyboardFocus (true);
    searchField.setName ("Search saved takes");
    searchField.setTextToShowWhenEmpty ("Search takes", juce::Colour (0xffa89670));
    searchField.setMultiLine (false);
    searchField.setScrollbarsShown (false);
    searchField.setIndents (0, 0);
    searchField.setBorder ({});
    searchField.setJustification (juce::Justification::centredLeft);
    searchField.setFont (fonts::tracked (12.0f, 600));
    searchField.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    searchField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    searchField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    searchField.setColour (juce::TextEditor::textColourId, ink);
    searchField.setColour (juce::CaretComponent::caretColourId, ink);
    searchField.setColour (juce::TextEditor::highlightColourId, gold.withAlpha (0.4f));
    // A key listener is asked before the editor itself, so the listener overload of keyPressed can
    // move the selection while the user types.
    searchField.addKeyListener (this);
    searchField.onTextChange = [this] { applyFilter (true, -1); };
    searchField.onReturnKey = [this] { takeFocus(); };
    searchField.onEscapeKey = [this] { if (onClose) onClose(); };
    searchField.onFocusChange = [this] { repaint(); };
    addAndMakeVisible (searchField);
    for (auto* bar : { &gridBar, &sidebarBar })
    {
        bar->setAutoHide (true);
        bar->setColour (juce::ScrollBar::thumbColourId, ink.withAlpha (0.28f));
        bar->setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
        bar->addListener (this);
        addAndMakeVisible (*bar);
    }
}

SavedTakesBrowser::~SavedTakesBrowser()
{
    searchField.removeKeyListener (this);
}

void SavedTakesBrowser::adoptPacksPage (juce::Component& page)
{
    // addChildComponent leaves the page's visibility alone; layoutContent then shows it in packs
    // mode only.
    packsPage = &page;
    addChildComponent (page);
    layoutContent();
}

void SavedTakesBrowser::setEntries (std::vector<takes::SavedTake> list, const juce::StringArray& crateNames)
{
    // Must be read before entries is replaced: shown holds indices into entries, so afterwards
    // they would point at other takes or past the end. If the selected take at position 3 has been
    // deleted, applyFilter selects whatever stands at 3 in the new list.
    const int position = selectedPosition();
    entries = std::move (list);
    discCache.clear();
    shown.clear();
    crates.clear();
    // The first spelling wins, ignoring case: "Drums" from crateNames keeps out a "drums" found on
    // a take.
    const auto add = [this] (const juce::String& name) {
        if (name.isEmpty() || name.equalsIgnoreCase ("TAKES"))
            return;
        for (const auto& c : crates)
            if (c.equalsIgnoreCase (name))
                return;
        crates.push_back (name);
    };
    for (const auto& name : crateNames)
        add (name);
    for (const auto& e : entries)
        add (e.crate);
    std::sort (crates.begin(), crates.end(), [] (const juce::String& a, const juce::String& b) { return a.compareIgnoreCase (b) < 0; });
    // The crate on view may have vanished with the new list. Without this the browser would stay
    // on a place that has no row in the sidebar.
    if (mode == crate && std::none_of (crates.begin(), crates.end(), [this] (const juce::String& c) { return c.equalsIgnoreCase (selectedCrate); }))
    {
        mode = allTakes;
        selectedCrate.clear();
    }
    applyFilter (false, position);
}

// Rebuilds the counts, the visible list and the selection from entries. keepPosition is the place
// to select from when the selected file is no longer listed; -1 takes its present position, which
// has to be read before shown is cleared.
void SavedTakesBrowser::applyFilter (bool resetScroll, int keepPosition)
{
    if (keepPosition < 0)
        keepPosition = selectedPosition();
    // Counted over all entries, ahead of the search and the place, so the numbers don't change
    // while the user types.
    myTakesCount = 0;
    crateCounts.assign (crates.size(), 0);
    for (const auto& e : entries)
    {
        if (inMyTakes (e.crate))
            ++myTakesCount;
        for (size_t i = 0; i < crates.size(); ++i)
            if (e.crate.equalsIgnoreCase (crates[i]))
                ++crateCounts[i];
    }
    const auto text = searchText();
    shown.clear();
    // In packs mode shown stays empty, and the step below then clears the selection as well.
    if (mode != packs)
        for (int i = 0; i < (int) entries.size(); ++i)
        {
            const auto& e = entries[(size_t) i];
            if (mode == myTakes && ! inMyTakes (e.crate))
                continue;
            if (mode == crate && ! e.crate.equalsIgnoreCase (selectedCrate))
                continue;
            if (text.isNotEmpty() && ! e.name.containsIgnoreCase (text) && ! placeLabel (e.crate).containsIgnoreCase (text))
                continue;
            shown.push_back (i);
        }
    std::sort (shown.begin(), shown.end(), [this] (int a, int b) { return savedTakeBefore (a, b); });
    // Keeps a selection whenever something is listed. With keepPosition 4 and three takes left the
    // last one is chosen; with -1, the first.
    if (selectedPosition() < 0)
        selectedFile = shown.empty() ? juce::File()
                                     : entries[(size_t) shown[(size_t) juce::jmin ((int) shown.size() - 1, juce::jmax (0, keepPosition))]].file;
    if (resetScroll)
        gridScroll = 0;
    updateScrollRange();
    repaint();
}

// Selects a take from outside the browser. A file that isn't among the entries changes nothing;
// one hidden by the place or the search resets both, so that it can be seen.
void SavedTakesBrowser::revealTake (const juce::File& file)
{
    if (std::none_of (entries.begin(), entries.end(), [&file] (const takes::SavedTake& e) { return e.file == file; }))
        return;
    selectedFile = file;
    if (selectedPosition() < 0)
    {
        mode = allTakes;
        selectedCrate.clear();
        // The false stops onTextChange, so the filter runs once, in the call below. It finds
        // selectedFile in the full list and leaves it selected.
        searchField.setText ({}, false);
        applyFilter (true, -1);
    }
    ensureSelectedVisible();
    repaint();
}

void SavedTakesBrowser::showAllTakes()
{
    mode = allTakes;
    selectedCrate.clear();
    searchField.setText ({}, false);
    sidebarScroll = 0;
    hoverPos = { -1, -1 };
    layoutContent();
    applyFilter (true, -1);
    ensureSelectedVisible();
}

void SavedTakesBrowser::showTakePacks()
{
    mode = packs;
    selectedCrate.clear();
    searchField.setText ({}, false);
    applyFilter (true, -1);
    layoutContent();
}

// Empty in all takes and in packs, where no single crate is meant; the hover text then says "TO A
// CRATE".
juce::String SavedTakesBrowser::targetCrate() const
{
    return mode == crate ? selectedCrate : mode == myTakes ? juce::String ("TAKES") : juce::String();
}

// The selection is held as a file, not an index, so it survives sorting and filtering. This finds
// its place in shown, or -1 when it is hidden or nothing is selected.
int SavedTakesBrowser::selectedPosition() const
{
    if (selectedFile == juce::File())
        return -1;
    for (size_t i = 0; i < shown.size(); ++i)
        if (entries[(size_t) shown[i]].file == selectedFile)
            return (int) i;
    return -1;
}

int SavedTakesBrowser::columns() const { return takesgeom::gridColumns (gridArea.getWidth()); }

// There is one gap of 12 fewer than there are columns: 500 wide with 3 columns gives (500 - 36 +
// 12) / 3 = 158, and the 2 pixels left over stay at the right.
int SavedTakesBrowser::tileWidth() const
{
    const int cols = columns();
    return (juce::jmax (1, gridArea.getWidth()) - 12 * cols + 12) / cols;
}

// The save tile takes slot 0 and moves every take one slot on, so slot and position in shown
// differ by one while it is there. Requiring onSaveTake here is what lets mouseDown call it
// without a check.
bool SavedTakesBrowser::saveTileShown() const { return searchText().isEmpty() && mode != packs && onSaveTake != nullptr; }

// Component coordinates with the scroll taken off, so a tile may lie partly or wholly outside
// gridArea. With 3 columns slot 4 is the second tile of the second row. The tile is a square with
// 38 pixels below it.
juce::Rectangle<int> SavedTakesBrowser::tileBounds (int slot) const
{
    const int cols = columns(), tw = tileWidth();
    return { gridArea.getX() + (slot % cols) * (tw + 12), gridArea.getY() - gridScroll + (slot / cols) * rowPitch(), tw, tw + 38 };
}

juce::Rectangle<int> SavedTakesBrowser::moreButton (int slot) const
{
    const auto t = tileBounds (slot);
    return { t.getX() + t.getWidth() - 41, t.getY() + 10, 31, 22 };
}

// Row 0 is the packs, 1 all takes, 2 my takes, then the crates, and the last makes a new crate. An
// extra 9 pixels follow rows 0 and 2: unscrolled, row 1 starts at 57 + 30 + 9 = 96 and row 3 at 57
// + 90 + 18 = 165.
juce::Rectangle<int> SavedTakesBrowser::sidebarRow (int i) const
{
    const int y = 57 + 30 * i + 9 * ((i > 0 ? 1 : 0) + (i > 2 ? 1 : 0)) - sidebarScroll;
    return { listArea.getX(), y, listArea.getWidth(), 28 };
}

// An empty rectangle means there is no button. It contains no point, so hit tests need no separate
// question. The width follows the label while the right edge stays 14 from the browser's edge.
juce::Rectangle<int> SavedTakesBrowser::sendButton() const
{
    if (onSendCrate == nullptr || searchText().isNotEmpty() || (mode != myTakes && mode != crate) || shown.empty())
        return {};
    const int n = (int) shown.size();
    const auto label = "SEND " + juce::String (n) + (n == 1 ? " TAKE" : " TAKES");
    const int bw = fonts::textWidth (fonts::bold (12.0f), label) + 43;
    return { getWidth() - bw - 14, 14, bw, 30 };
}

// Order 0 puts the newest first; equal times fall through to the name, and equal names to the
// path, so takes of the same name don't swap places between sorts.
bool SavedTakesBrowser::savedTakeBefore (int a, int b) const
{
    const auto& x = entries[(size_t) a];
    const auto& y = entries[(size_t) b];
    if (order == 0 && x.modified != y.modified)
        return x.modified > y.modified;
    // A-Z reads as the user reads it: "beat" before "Crisp".
    if (const int byName = x.name.compareIgnoreCase (y.name); byName != 0)
        return byName < 0;
    return x.file.getFullPathName().compareIgnoreCase (y.file.getFullPathName()) < 0;
}

// tabRects keep their bounds while the tabs are away, so hit tests have to ask this first.
bool SavedTakesBrowser::sortTabsShown() const { return mode != packs && shown.size() >= 2; }

juce::String SavedTakesBrowser::saveText() const
{
    const auto label = saveLabel ? saveLabel() : juce::String();
    return label.isNotEmpty() ? label : juce::String ("SAVE THIS TAKE");
}

int SavedTakesBrowser::rowAt (juce::Point<int> p) const
{
    // Scrolled rows can lie above or below the list, where they must not take a click.
    if (! listArea.contains (p))
        return -1;
    for (int i = 0; i < rowCount(); ++i)
        if (sidebarRow (i).contains (p))
            return i;
    return -1;
}

// Turns a point back into a slot, the reverse of tileBounds. The last test rejects the gaps
// between tiles. The slot may lie past the last take, so callers compare it with shown.
int SavedTakesBrowser::slotAt (juce::Point<int> p) const
{
    if (! gridArea.contains (p))
        return -1;
    const int cols = columns(), tw = tileWidth();
    const int column = (p.x - gridArea.getX()) / (tw + 12);
    if (column >= cols)
        return -1;
    const int row = (p.y - gridArea.getY() + gridScroll) / rowPitch();
    const int slot = row * cols + column;
    return tileBounds (slot).contains (p) ? slot : -1;
}

void SavedTakesBrowser::resized()
{
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;
    // A small window would give negative sizes: at width 100 the grid would be 100 - 246 wide, and
    // becomes 0.
    const auto nonNegative = [] (int v) { return juce::jmax (0, v); };
    searchField.setBounds (51, 20, 120, 28);
    sidebarArea = { 14, 12, 190, nonNegative (h - 24) };
    listArea = { 21, 57, 176, nonNegative (h - 65) };
    sidebarBar.setBounds (200, 57, 4, nonNegative (h - 65));
    gridArea = { 222, 52, nonNegative (w - 246), nonNegative (h - 58) };
    gridBar.setBounds (gridArea.getRight() + 4, 52, 4, gridArea.getHeight());
    tabRects = layoutTabs ({ "NEWEST", juce::String (juce::CharPointer_UTF8 ("A\xe2\x80\x93Z")) }, { 222, 14, 240, 26 });
    // Equal widths, 26 high.
    int widest = 0;
    for (const auto& r : tabRects)
        widest = juce::jmax (widest, r.getWidth());
    // If layoutTabs gives widths 70 and 40, both tabs become 70 wide, at x 222 and 293, one pixel
    // apart.
    for (size_t i = 0; i < tabRects.size(); ++i)
        tabRects[i] = { 222 + (int) i * (widest + 1), 14, widest, 26 };
    layoutContent();
    updateScrollRange();
}

void SavedTakesBrowser::layoutContent()
{
    if (packsPage != nullptr)
    {
        packsPage->setBounds (222, 0, juce::jmax (0, getWidth() - 236), juce::jmax (0, getHeight() - 6));
        packsPage->setVisible (mode == packs);
    }
    gridBar.setVisible (mode != packs);
}

// Passes both scroll offsets through scrollRanges and takes back its answer, then sets the bars to
// match. Code that changes an offset or the number of tiles calls this afterwards. An invalid
// answer leaves everything as it was.
void SavedTakesBrowser::updateScrollRange()
{
    const int extra = saveTileShown() ? 1 : 0;
    const auto r = takesgeom::scrollRanges (gridArea, listArea, (int) shown.size(), extra, gridScroll, (int) crates.size(), sidebarScroll);
    if (! r.valid)
        return;
    gridScroll = r.gridScroll;
    sidebarScroll = r.crateScroll;
    // In packs mode the limit equals the visible height, so the bar has nothing to scroll. No
    // notification is sent by these calls, which keeps scrollBarMoved from writing the offsets
    // again.
    gridBar.setRangeLimits (0.0, mode == packs ? gridArea.getHeight() : r.gridBarMax, juce::dontSendNotification);
    gridBar.setCurrentRange (gridScroll, gridArea.getHeight(), juce::dontSendNotification);
    gridBar.setSingleStepSize (3.0);
    sidebarBar.setRangeLimits (0.0, r.crateBarMax, juce::dontSendNotification);
    sidebarBar.setCurrentRange (sidebarScroll, listArea.getHeight(), juce::dontSendNotification);
    sidebarBar.setSingleStepSize (3.0);
}

// Scrolls no further than needed. With a view 400 high at scroll 0 and a tile 200 high at 450, the
// new scroll is 450 + 200 - 400 = 250, which puts the tile at the bottom edge.
void SavedTakesBrowser::ensureSelectedVisible()
{
    const int p = selectedPosition();
    if (p >= 0 && ! gridArea.isEmpty())
    {
        const int top = (p + (saveTileShown() ? 1 : 0)) / columns() * rowPitch();
        const int tileHeight = tileWidth() + 38;
        if (top < gridScroll)
            gridScroll = top;
        else if (gridScroll + gridArea.getHeight() < top + tileHeight)
            gridScroll = top + tileHeight - gridArea.getHeight();
    }
    updateScrollRange();
}

void SavedTakesBrowser::takeFocus()
{
    // JUCE expects a component to be on screen when it grabs the focus.
    if (isShowing())
        grabKeyboardFocus();
}

// Takes a position in shown, not a slot, and ignores -1, which Shift+F10 passes when nothing is
// selected. Scrolling comes first because the anchor is worked out from the scrolled tile.
void SavedTakesBrowser::openTakeMenu (int position)
{
    if (position < 0 || position >= (int) shown.size())
        return;
    ensureSelectedVisible();
    const auto anchor = moreButton (position + (saveTileShown() ? 1 : 0)).getIntersection (gridArea);
    // The anchor goes out in the parent's coordinates. An empty one is not shifted, as it marks no
    // place.
    if (onTakeMenu)
        onTakeMenu (entries[(size_t) shown[(size_t) position]].file, anchor.isEmpty() ? anchor : anchor + getPosition());
}

// Tests the areas in the order mouseDown does after its search-clear button, so the hint tells
// what a click there would do. Keep the two in step.
juce::String SavedTakesBrowser::hoverTextAt (juce::Point<int> p) const
{
    if (listArea.contains (p))
    {
        const int row = rowAt (p);
        if (row == rowCount() - 1)
            return "MAKE A NEW CRATE";
        if (row == 0)
            return newPackWaiting ? "A NEW TAKE PACK WAITS" : "YOUR TAKE PACKS";
        return {};
    }
    if (mode == packs)
        return {};
    if (sortTabsShown())
        for (size_t i = 0; i < tabRects.size(); ++i)
            if (tabRects[i].contains (p))
                return i == 0 ? "NEWEST FIRST" : "IN ORDER OF NAME";
    if (sendButton().contains (p))
        return "SEND THEM AS A TAKE PACK";
    const int slot = slotAt (p);
    const int extra = saveTileShown() ? 1 : 0;
    if (slot < 0)
        return {};
    if (slot == 0 && extra == 1)
    {
        const auto target = targetCrate();
        return saveText() + (target.equalsIgnoreCase ("TAKES") ? juce::String (" TO MY TAKES")
                             : target.isNotEmpty()             ? " TO " + target.toUpperCase()
                                                               : juce::String (" TO A CRATE"));
    }
    const int position = slot - extra;
    if (position >= (int) shown.size())
        return {};
    if (moreButton (slot).contains (p))
        return "TAKE OPTIONS";
    return "PUT " + entries[(size_t) shown[(size_t) position]].name.toUpperCase() + " ON";
}

void SavedTakesBrowser::mouseMove (const juce::MouseEvent& e)
{
    hoverPos = e.getPosition();
    repaint();
    sendHoverHint (hintText, hoverTextAt (hoverPos), onHint);
}

void SavedTakesBrowser::mouseExit (const juce::MouseEvent&)
{
    hoverPos = { -1, -1 };
    repaint();
    sendHoverHint (hintText, {}, onHint);
}

void SavedTakesBrowser::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (searchField.getText().isNotEmpty() && juce::Rectangle<int> (173, 25, 18, 18).contains (p))
    {
        searchField.clear();
        // clear() doesn't call onTextChange, so the filter has to be run by hand.
        applyFilter (true, -1);
        if (isShowing())
            searchField.grabKeyboardFocus();
        return;
    }
    if (listArea.contains (p))
    {
        // Between rows this is -1, and the click then only takes the focus.
        const int row = rowAt (p);
        if (row == rowCount() - 1)
        {
            if (onNewCrate)
                onNewCrate (sidebarRow (row) + getPosition()); // the name is typed on the row itself
            return;
        }
        if (row == 0)
            showTakePacks();
        else if (row > 0)
        {
            mode = row == 1 ? allTakes : row == 2 ? myTakes : crate;
            // Crates start at row 3, so row 5 is crates[2]. The fixed places clear the name.
            selectedCrate = row > 2 ? crates[(size_t) row - 3] : juce::String();
            applyFilter (true, -1);
            layoutContent();
        }
        takeFocus();
        return;
    }
    if (mode == packs)
        return;
    if (sortTabsShown())
        for (int i = 0; i < (int) tabRects.size(); ++i)
            if (tabRects[(size_t) i].contains (p))
            {
                // The tab's index is the sort order itself: 0 newest, 1 by name. The selected take
                // keeps its file but moves in the list, so it is scrolled back into view.
                if (order != i)
                {
                    order = i;
                    applyFilter (true, -1);
                    ensureSelectedVisible();
                }
                return;
            }
    if (const auto send = sendButton(); send.contains (p))
    {
        if (onSendCrate)
            onSendCrate (targetCrate(), send + getPosition());
        return;
    }
    const int slot = slotAt (p);
    const int extra = saveTileShown() ? 1 : 0;
    if (slot == 0 && extra == 1)
    {
        const auto t = tileBounds (0);
        // The square part of the tile, 3 pixels in on each side and in the parent's coordinates: a
        // tile 158 wide gives a square of 152.
        onSaveTake (targetCrate(), juce::Rectangle<int> (t.getX() + 3, t.getY() + 3, t.getWidth() - 6, t.getWidth() - 6) + getPosition());
        return;
    }
    const int position = slot - extra;
    if (slot < 0 || position >= (int) shown.size())
        return;
    selectedFile = entries[(size_t) shown[(size_t) position]].file;
    takeFocus();
    repaint();
    // The menu gesture selects the take without putting it on; a plain click does both.
    if (e.mods.isPopupMenu() || moreButton (slot).contains (p))
        openTakeMenu (position);
    else if (onPutOn)
        onPutOn (selectedFile, false);
}

void SavedTakesBrowser::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Wheel up is positive and must lower the offset: a delta of 0.5 gives -90. The pointer's x
    // decides between grid and sidebar, and updateScrollRange deals with a step past the end.
    const int step = juce::roundToInt (-wheel.deltaY * 180.0f);
    (e.x > 209 ? gridScroll : sidebarScroll) += step;
    updateScrollRange();
    repaint();
}

void SavedTakesBrowser::scrollBarMoved (juce::ScrollBar* bar, double start)
{
    (bar == &gridBar ? gridScroll : sidebarScroll) = juce::roundToInt (start);
    repaint();
}

// Moves the selection by key and puts the new take on. Returns true for each key it knows, even
// with an empty list, so keyPressed doesn't go on to treat it as something else.
bool SavedTakesBrowser::navigate (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const int cols = columns();
    int next = selectedPosition();
    if (code == juce::KeyPress::pageUpKey || code == juce::KeyPress::pageDownKey)
    {
        // A page is the number of whole rows in view, at least one, times the columns, so the
        // selection stays in its column unless it meets an end.
        const int page = cols * juce::jmax (1, gridArea.getHeight() / juce::jmax (1, rowPitch()));
        next += code == juce::KeyPress::pageUpKey ? -page : page;
    }
    else if (code == juce::KeyPress::homeKey) next = 0;
    else if (code == juce::KeyPress::endKey) next = (int) shown.size() - 1;
    else if (code == juce::KeyPress::leftKey) next -= 1;
    else if (code == juce::KeyPress::rightKey) next += 1;
    else if (code == juce::KeyPress::upKey) next -= cols;
    else if (code == juce::KeyPress::downKey) next += cols;
    else return false;
    if (shown.empty())
        return true;
    // With 10 takes in 4 columns, Down from position 7 gives 11, which becomes 9, the last take.
    next = juce::jlimit (0, (int) shown.size() - 1, next);
    const auto file = entries[(size_t) shown[(size_t) next]].file;
    const bool changed = file != selectedFile;
    selectedFile = file;
    ensureSelectedVisible();
    repaint();
    // At either end the selection doesn't change, and the same take isn't put on again at each key
    // repeat.
    if (changed && onPutOn)
        onPutOn (file, false);
    return true;
}

// Keys for the browser itself. The order counts: navigation and Return are taken before the
// printable characters, which start a search.
bool SavedTakesBrowser::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isAnyModifierKeyDown())
    {
        if (onClose)
            onClose();
        return true;
    }
    if (mods.isCommandDown() && (key.getKeyCode() == 'F' || key.getKeyCode() == 'f'))
    {
        if (isShowing())
            searchField.grabKeyboardFocus();
        searchField.selectAll();
        return true;
    }
    if (navigate (key))
        return true;
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        if (selectedFile != juce::File() && onPutOn)
            onPutOn (selectedFile, mods.isShiftDown());
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::F10Key && mods.isShiftDown())
    {
        openTakeMenu (selectedPosition());
        return true;
    }
    const auto c = key.getTextCharacter();
    // Codes up to 31 are control characters. Typing "b" moves the focus to the search field and
    // puts the letter in it. Space is left for the last line.
    if (c > 31 && c != ' ' && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        if (isShowing())
            searchField.grabKeyboardFocus();
        searchField.insertTextAtCaret (juce::String::charToString (c));
        return true;
    }
    // A plain space is reported as unused, so it can go on to the parent. Other keys that get this
    // far are swallowed.
    return ! (key.getKeyCode() == juce::KeyPress::spaceKey && ! mods.isAnyModifierKeyDown());
}

// Called for keys typed in the search field. Up, Down and the page keys move the selection; Left,
// Right, Home and End stay with the text cursor, and Return and Escape with the field's own
// callbacks.
bool SavedTakesBrowser::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::pageUpKey || code == juce::KeyPress::pageDownKey || code == juce::KeyPress::upKey
        || code == juce::KeyPress::downKey)
        return navigate (key);
    return false;
}
} // namespace dusker
