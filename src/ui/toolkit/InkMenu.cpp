/*
 * Runs a popup menu as a stack of cards laid over the parent component: levels[0] is the root
 * card, and each later level is a submenu opened from a row of the one before it. The show
 * functions pick a place and hand over to open, which lays out the root and starts the fade. Mouse
 * and keys then move the hovered row and the active level, both ending in activate or
 * activateChip, which close the menu before running an action. Hit tests, scrolling and placement
 * share the geometry kept in the levels, and a parent is needed before showing.
 */
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
constexpr int separatorGap = 9;
constexpr int hoverDelayMs = 140;
constexpr int valueMin = 5, valueMax = 100, valueStep = 5;

// layoutLevel's content height and rowBounds both take their heights from here, so scrolling and
// hit tests agree. A value row is 54 high with or without a detail.
int rowHeight (const InkMenu::Item& item)
{
    if (item.isValueRow()) return 54;
    if (item.detail.isNotEmpty()) return 46;
    return 32;
}
} // namespace

InkMenu::Item::Item (juce::String t, std::function<void()> a, bool en, bool tick, bool sep, juce::Colour col, bool sel,
                     std::vector<Item> kids)
    : text (std::move (t)), action (std::move (a)), enabled (en), ticked (tick), separatorBefore (sep), colour (col),
      selected (sel), children (std::move (kids))
{
}

// The action stays empty, because choosing a submenu row opens a card instead of running anything.
InkMenu::Item InkMenu::Item::submenu (juce::String text, std::vector<Item> children, bool separatorBefore, int glyph)
{
    Item item (std::move (text), {}, true, false, separatorBefore, {}, false, std::move (children));
    item.glyph = glyph;
    return item;
}

InkMenu::InkMenu()
    : foreground (palette::paper), clock (*this, [this] (float dt) { return fadeTick (dt); })
{
    setVisible (false);
    setWantsKeyboardFocus (true);
}

InkMenu::~InkMenu()
{
    // A panel may outlive the menu and would go on sending its mouse events to a destroyed
    // listener.
    stopTimer();
    for (auto& level : levels)
        if (level.panel != nullptr)
            level.panel->removeMouseListener (this);
}

// An explicit choice wins, then the palette callback's answer at p; with neither, the card is
// dark.
bool InkMenu::lightFor (juce::Point<int> p, std::optional<bool> given) const
{
    if (given.has_value()) return *given;
    return palette ? palette (p).light : false;
}

int InkMenu::rootHeader() const
{
    // chipBounds ends its chips exactly at this height: 10 + 46 = 56 without a title, 48 + 46 = 94
    // with one.
    return (chips.empty() ? 0 : 56) + (title.isEmpty() ? 0 : 38);
}

// Measures a card at the origin; the caller chooses the position and must add it to bounds, listX
// and listY alike. One row with a colour or glyph widens the whole card by 26. With a widest text
// of 150.2 and no marks, the width is 151 + 52 = 203, unless minWidth is larger, and at most 300
// or the parent's width less 16.
InkMenu::Level InkMenu::layoutLevel (const std::vector<Item>& rows, int minWidth, int header) const
{
    Level level;
    level.items = rows;
    const auto labelFont = fonts::untracked (12.0f, 700);
    const auto detailFont = fonts::untracked (11.0f, 600);
    float widest = 0.0f;
    int content = 0;
    for (const auto& row : rows)
    {
        widest = juce::jmax (widest, labelFont.getStringWidthFloat (row.text) + (row.custom ? 46.0f : 0.0f));
        if (row.detail.isNotEmpty())
            widest = juce::jmax (widest, detailFont.getStringWidthFloat (row.detail));
        if (! row.colour.isTransparent() || row.glyph != noIcon)
            level.hasMarks = true;
        content += rowHeight (row) + (row.separatorBefore ? separatorGap : 0);
    }
    level.contentHeight = content;
    const int pw = getParentComponent() != nullptr ? getParentComponent()->getWidth() : getWidth();
    const int ph = getParentComponent() != nullptr ? getParentComponent()->getHeight() : getHeight();
    int width = juce::jmin (300, juce::jmax (minWidth, (int) std::ceil (widest) + 52 + (level.hasMarks ? 26 : 0)));
    width = juce::jmin (width, juce::jmax (1, pw - 16));
    // The 16 is the padding of 8 above and below the list. Content of 500 under a header of 38 in
    // a parent 400 high gives a card of 384 and a list of 330, leaving 170 to scroll.
    const int height = juce::jmin (content + header + 16, juce::jmax (1, ph - 16));
    level.bounds = { 0, 0, width, height };
    level.listX = 0;
    level.listY = header + 8;
    level.listWidth = width;
    level.listHeight = juce::jmax (0, height - header - 16);
    return level;
}

// Puts the card's top-left corner at point. Does nothing without a parent, or when there are
// neither rows nor chips.
void InkMenu::showAt (std::vector<Item> newItems, juce::Point<int> point, int minWidth, std::vector<Chip> newChips,
                      juce::String newTitle, Options options)
{
    if (getParentComponent() == nullptr || (newItems.empty() && newChips.empty()))
        return;
    const bool isLightCard = lightFor (point, options.light);
    // The card's size is known only after open has laid it out, so the position is passed as a
    // function of that size.
    open (std::move (newItems), std::move (newChips), std::move (newTitle), options.foreground, isLightCard,
          [this, point] (int w, int h)
          {
              const int pw = getParentComponent()->getWidth(), ph = getParentComponent()->getHeight();
              int x = point.x, y = point.y;
              // The card flips to the other side of the point when it would cross the margin of 8:
              // in a parent 600 high, a card of 200 at y 500 would end at 700, past 592, so it
              // starts at 300.
              if (y + h > ph - 8) y -= h;
              if (x + w > pw - 8) x -= w;
              // The inner jmax keeps the upper limit from falling below the lower one in a parent
              // too small for its margins.
              return juce::Point<int> (juce::jlimit (8, juce::jmax (8, pw - w - 8), x),
                                       juce::jlimit (8, juce::jmax (8, ph - h - 8), y));
          },
          minWidth);
}

void InkMenu::showBelow (std::vector<Item> newItems, juce::Rectangle<int> anchor, int minWidth, std::vector<Chip> newChips,
                         juce::String newTitle, juce::Colour colour)
{
    Options options;
    options.foreground = colour;
    // The tone is read at the anchor's centre and fixed here, so showAt does not ask again at the
    // card's corner.
    options.light = lightFor (anchor.getCentre(), std::nullopt);
    showAt (std::move (newItems), { anchor.getX(), anchor.getBottom() + 3 }, minWidth, std::move (newChips),
            std::move (newTitle), options);
}

void InkMenu::showBeside (std::vector<Item> newItems, juce::Rectangle<int> anchor, int minWidth, juce::String newTitle,
                          juce::Colour colour)
{
    if (getParentComponent() == nullptr || newItems.empty())
        return;
    const bool isLightCard = lightFor (anchor.getCentre(), std::nullopt);
    open (std::move (newItems), {}, std::move (newTitle), colour, isLightCard,
          [this, anchor] (int w, int h)
          {
              const int pw = getParentComponent()->getWidth(), ph = getParentComponent()->getHeight();
              // Tries 6 pixels right of the anchor, then 6 pixels left of it, with the card
              // centred on the anchor's height.
              int x = anchor.getRight() + 6;
              if (x + w > pw - 8) x = anchor.getX() - w - 6;
              return juce::Point<int> (juce::jlimit (8, juce::jmax (8, pw - w - 8), x),
                                       juce::jlimit (8, juce::jmax (8, ph - h - 8), anchor.getCentreY() - h / 2));
          },
          minWidth);
}

// The common end of the show functions. Opening over a menu that is still open runs the onClose of
// its cards but not onDismiss.
void InkMenu::open (std::vector<Item> newItems, std::vector<Chip> newChips, juce::String newTitle, juce::Colour colour,
                    bool isLightCard, const Placer& place, int minWidth)
{
    light = isLightCard;
    stopTimer();
    clearPending();
    // Empties levels, old root included, so that the card pushed below becomes levels[0].
    closeAllSubmenus();
    items = std::move (newItems);
    chips = std::move (newChips);
    title = std::move (newTitle);
    // A transparent colour means none was chosen. In palette::ink the name before the colons is
    // the namespace, not the callback member of the same name.
    foreground = ! colour.isTransparent() ? colour : (light ? palette::ink : palette::paper);

    // Covering the whole parent lets the menu receive clicks beside its cards, and makes its
    // coordinates the same as the parent's.
    setBounds (getParentComponent()->getLocalBounds());
    auto root = layoutLevel (items, minWidth, rootHeader());
    const auto at = place (root.bounds.getWidth(), root.bounds.getHeight());
    root.bounds.setPosition (at);
    root.listX += at.x;
    root.listY += at.y;
    levels.push_back (std::move (root));
    chipFocus = -1;
    activeLevel = 0;
    armed = passThrough = false;
    confirmLevel = confirmRow = -1;
    setTitle (title.isEmpty() ? juce::String ("Context menu") : title + " menu");

    setVisible (true);
    fade = 0.0f;
    setAlpha (0.0f);
    clock.start();
    toFront (false);
    // Keyboard focus can only be taken by a component that is on screen.
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

void InkMenu::dismiss()
{
    if (! isVisible())
        return;
    stopTimer();
    clearPending();
    passThrough = false;
    confirmLevel = confirmRow = -1;
    // Hidden before the cards close, so a dismiss called from one of their onClose callbacks
    // returns at the check above.
    setVisible (false);
    clock.stop();
    setAlpha (1.0f);
    closeAllSubmenus();
    items.clear();
    chips.clear();
    chipFocus = -1;
    if (auto* parent = getParentComponent(); parent != nullptr && parent->isShowing())
        parent->grabKeyboardFocus();
    // Comes last, when the state is cleared, so the callback may show the menu again.
    if (onDismiss)
        onDismiss();
}

bool InkMenu::fadeTick (float elapsedMs)
{
    // A fade lasts 120 ms: a tick of 30 ms adds 0.25. The menu and each level keep their own
    // progress, so a submenu opened later fades in by itself; the result tells whether any of them
    // is unfinished.
    const float step = elapsedMs / 120.0f;
    fade = juce::jmin (1.0f, fade + step);
    setAlpha (fade);
    bool more = fade < 1.0f;
    for (auto& level : levels)
    {
        level.fade = juce::jmin (1.0f, level.fade + step);
        if (level.panel != nullptr)
            level.panel->setAlpha (level.fade);
        more = more || level.fade < 1.0f;
    }
    repaint();
    return more;
}

// ---- submenus

bool InkMenu::openSubmenu (int levelIndex, int row)
{
    // Returns false when the row is out of range, disabled or has no submenu. timerCallback and
    // the right arrow key rely on that answer.
    if (levelIndex < 0 || levelIndex >= (int) levels.size())
        return false;
    if (row < 0 || row >= (int) levels[(size_t) levelIndex].items.size())
        return false;
    // A copy, so the row stays readable whatever the callbacks run below do to the levels.
    const Item item = levels[(size_t) levelIndex].items[(size_t) row];
    if (! item.enabled || ! item.isSubmenuRow())
        return false;

    // Closes a sibling submenu first, so the new card lands at levelIndex + 1. This also resets
    // openChild, which is therefore set only afterwards.
    closeSubmenusAbove (levelIndex);
    auto level = layoutLevel (item.children, 176, 38);
    level.title = item.text;
    level.isSubmenu = true;
    level.fade = 0.0f;
    if (item.submenuComponent != nullptr)
    {
        // Runs before the panel's size is read, so the callback can still resize it.
        if (item.onSubmenuOpen)
            item.onSubmenuOpen();
        level.panel = item.submenuComponent;
        level.onClose = item.onSubmenuClose;
        level.bounds.setSize (item.submenuComponent->getWidth(), item.submenuComponent->getHeight());
    }
    // A reference into levels: the placing must be finished before push_back, which may move the
    // elements.
    const auto& parentCard = levels[(size_t) levelIndex].bounds;
    const int pw = getWidth(), ph = getHeight();
    const int w = level.bounds.getWidth(), h = level.bounds.getHeight();
    int x = parentCard.getRight() + 6;
    // In a menu 800 wide, a card of 176 beside a parent card from 500 to 700 would end at 882,
    // past 792, so it goes to the left, at 500 - 176 - 6 = 318.
    if (x + w > pw - 8) x = parentCard.getX() - w - 6;
    x = juce::jlimit (8, juce::jmax (8, pw - w - 8), x);
    const int y = juce::jlimit (8, juce::jmax (8, ph - h - 8), rowBounds (levelIndex, row).getY() - 8);
    level.bounds.setPosition (x, y);
    level.listX += x;
    level.listY += y;
    if (auto* panel = level.panel.getComponent())
    {
        addAndMakeVisible (panel);
        // Listens to the panel's children too. Those events arrive with another eventComponent,
        // which the mouse handlers below test for first.
        panel->addMouseListener (this, true);
        panel->setBounds (level.bounds);
        panel->setAlpha (0.0f);
    }
    levels[(size_t) levelIndex].openChild = row;
    levels.push_back (std::move (level));
    clock.start();
    repaint();
    return true;
}

bool InkMenu::markRows (const juce::String& text, bool custom)
{
    bool found = false;
    const auto mark = [&] (std::vector<Item>& rows)
    {
        for (auto& r : rows)
            if (r.text == text)
            {
                r.custom = custom;
                found = true;
            }
    };
    // Each level holds its own copy of its rows, made by layoutLevel, so the root's rows must be
    // changed in both places.
    mark (items);
    for (auto& level : levels)
        mark (level.items);
    repaint();
    return found;
}

// The panel may already have been deleted, in which case only onClose runs. A living one is hidden
// but stays a child of the menu.
void InkMenu::closeLevel (Level& level)
{
    if (auto* panel = level.panel.getComponent())
    {
        panel->removeMouseListener (this);
        panel->setVisible (false);
    }
    if (level.onClose)
        level.onClose();
}

// Keeps the levels up to levelIndex and closes the others from the top down, so an inner submenu
// ends before the one it came from. With -1 the root goes too.
void InkMenu::closeSubmenusAbove (int levelIndex)
{
    while ((int) levels.size() > levelIndex + 1 && ! levels.empty())
    {
        closeLevel (levels.back());
        levels.pop_back();
    }
    if (levelIndex >= 0 && levelIndex < (int) levels.size())
        levels[(size_t) levelIndex].openChild = -1;
    // A row waiting for its second, confirming choice loses that state when its card closes.
    if (confirmLevel > levelIndex)
        confirmLevel = confirmRow = -1;
    activeLevel = juce::jmax (0, juce::jmin (activeLevel, levelIndex));
    repaint();
}

void InkMenu::closeAllSubmenus()
{
    // -1 removes the root card as well, leaving levels empty until open pushes a new one.
    closeSubmenusAbove (-1);
    activeLevel = 0;
}

// ---- geometry and hit tests

juce::Rectangle<int> InkMenu::rowBounds (int levelIndex, int row) const
{
    if (levelIndex < 0 || levelIndex >= (int) levels.size())
        return {};
    const auto& level = levels[(size_t) levelIndex];
    if (row < 0 || row >= (int) level.items.size())
        return {};
    // Adds up the rows above, shifted by the scroll, so the result may lie outside the visible
    // list. A separator's gap belongs to no row: with the list at 8, a first row of 32 and a
    // separator before the second, the second starts at 8 + 32 + 9 = 49.
    int top = level.listY - level.scroll;
    for (int i = 0; i < row; ++i)
    {
        const auto& it = level.items[(size_t) i];
        top += rowHeight (it) + (it.separatorBefore ? separatorGap : 0);
    }
    const auto& item = level.items[(size_t) row];
    if (item.separatorBefore)
        top += separatorGap;
    return { level.bounds.getX(), top, level.bounds.getWidth(), rowHeight (item) };
}

juce::Rectangle<int> InkMenu::chipBounds (int chip) const
{
    if (levels.empty() || chip < 0 || chip >= (int) chips.size())
        return {};
    const auto& card = levels.front().bounds;
    const int n = (int) chips.size();
    // On a card 176 wide, four chips get a pitch of 40 and a width of 34, starting at 11, 51, 91
    // and 131; the last ends at 165, again 11 from the edge.
    const int pitch = (card.getWidth() - 16) / n;
    return { card.getX() + 11 + chip * pitch, card.getY() + (title.isEmpty() ? 10 : 48), pitch - 6, 46 };
}

int InkMenu::levelAt (juce::Point<int> p) const
{
    // Searched from the top card down, since a submenu pushed in from the window's edge can
    // overlap its parent card.
    for (int i = (int) levels.size() - 1; i >= 0; --i)
        if (levels[(size_t) i].bounds.contains (p))
            return i;
    return -1;
}

int InkMenu::rowAt (int levelIndex, juce::Point<int> p) const
{
    if (levelIndex < 0 || levelIndex >= (int) levels.size())
        return -1;
    const auto& level = levels[(size_t) levelIndex];
    if (level.panel != nullptr)
        return -1;
    // Rows scrolled out of sight still have bounds, which can lie over the header or beyond the
    // card, so the point must be in the list itself.
    if (! juce::Rectangle<int> (level.listX, level.listY, level.listWidth, level.listHeight).contains (p))
        return -1;
    for (int i = 0; i < (int) level.items.size(); ++i)
        if (rowBounds (levelIndex, i).contains (p))
            return i;
    return -1;
}

int InkMenu::chipAt (juce::Point<int> p) const
{
    for (int i = 0; i < (int) chips.size(); ++i)
        if (chipBounds (i).contains (p))
            return i;
    return -1;
}

// ---- actions

void InkMenu::clearPending()
{
    pendingLevel = pendingRow = -1;
}

// Out-of-range and disabled rows are ignored, so callers may pass -1 for no row. A row without an
// action only closes the menu.
void InkMenu::activate (int levelIndex, int row)
{
    stopTimer();
    clearPending();
    if (levelIndex < 0 || levelIndex >= (int) levels.size())
        return;
    const auto& level = levels[(size_t) levelIndex];
    if (row < 0 || row >= (int) level.items.size() || ! level.items[(size_t) row].enabled)
        return;
    if (level.items[(size_t) row].isSubmenuRow())
    {
        openSubmenu (levelIndex, row);
        return;
    }
    // The first choice of a confirm row only records it; the same row chosen again goes through.
    // Choosing row 2, then 5, then 5 runs row 5, if both ask for confirmation.
    if (level.items[(size_t) row].confirm && (confirmLevel != levelIndex || confirmRow != row))
    {
        confirmLevel = levelIndex;
        confirmRow = row;
        repaint();
        return;
    }
    // The action runs after the menu has closed, so it may open another menu.
    auto action = level.items[(size_t) row].action;
    // Empties levels, so level must not be used after this line; the action was copied for that
    // reason.
    dismiss();
    if (action)
        action();
}

void InkMenu::activateChip (int chip)
{
    // A chip without an action does nothing and leaves the menu open, unlike such a row.
    if (chip < 0 || chip >= (int) chips.size() || ! chips[(size_t) chip].enabled || ! chips[(size_t) chip].action)
        return;
    auto action = chips[(size_t) chip].action;
    dismiss();
    action();
}

// Needs a value row. Steps from the current value without snapping it to a multiple of 5: 52 goes
// to 57, and 100 stays 100 on a step up.
void InkMenu::stepValue (const Item& item, int delta)
{
    // Wheel and keys keep to the range dragging gives.
    item.valueSetter (juce::jlimit (valueMin, valueMax, item.valueGetter() + delta));
    repaint();
}

void InkMenu::setValueFromX (int levelIndex, int row, int x)
{
    const auto r = rowBounds (levelIndex, row);
    const auto& item = levels[(size_t) levelIndex].items[(size_t) row];
    // The track starts 48 from the row's left and ends 26 before its right. The jmax prevents a
    // division by zero on a very narrow row.
    const float span = (float) juce::jmax (1, r.getWidth() - 74);
    const float v = juce::jlimit (0.0f, 1.0f, (float) (x - (r.getX() + 48)) / span);
    // The 19 steps of 5 lead from 5 to 100. On a track of 200, a point 80 along gives 0.4 * 19 =
    // 7.6, rounded to 8, and so the value 45.
    item.valueSetter (valueMin + valueStep * juce::roundToInt (v * 19.0f));
    repaint();
}

// ---- mouse

void InkMenu::handleMove (juce::Point<int> p)
{
    armed = true;
    const int l = levelAt (p);
    if (l < 0)
    {
        stopTimer();
        clearPending();
        chipFocus = -1;
        // A callback that returns true has dealt with the move, and nothing more is done here.
        if (onHoverOutside && onHoverOutside (p))
            return;
        repaint();
        return;
    }
    activeLevel = l;
    chipFocus = l == 0 ? chipAt (p) : -1;
    auto& level = levels[(size_t) l];
    const int r = rowAt (l, p);
    level.hovered = r;
    // A chip has focus only when l is 0, so level refers to the root card, which survives this
    // call.
    if (chipFocus >= 0)
        closeSubmenusAbove (0);
    if (r >= 0 && r != level.openChild)
    {
        const auto& item = level.items[(size_t) r];
        // The row waits if it opens a submenu, or if another card is open that it would close.
        // Crossing it briefly on the way to that card therefore changes nothing.
        if (item.enabled && (item.isSubmenuRow() || (int) levels.size() > l + 1))
        {
            // Moves within the same row leave the timer running; restarting it each time would
            // hold the submenu back for as long as the pointer moves.
            if (pendingLevel != l || pendingRow != r)
            {
                pendingLevel = l;
                pendingRow = r;
                startTimer (hoverDelayMs);
            }
            repaint();
            return;
        }
    }
    stopTimer();
    clearPending();
    repaint();
}

void InkMenu::mouseMove (const juce::MouseEvent& e)
{
    // The event comes from a panel: any waiting change is dropped, so the panel does not close
    // under the pointer.
    if (e.eventComponent != this)
    {
        stopTimer();
        clearPending();
        const int l = levelAt (e.getEventRelativeTo (this).getPosition());
        if (l >= 0) activeLevel = l;
        return;
    }
    handleMove (e.getPosition());
}

void InkMenu::timerCallback()
{
    // JUCE timers repeat until stopped, and this wait must end only once.
    stopTimer();
    const int l = pendingLevel, r = pendingRow;
    clearPending();
    // A row that cannot open a submenu closes the cards to its right instead.
    if (l >= 0 && l < (int) levels.size() && ! openSubmenu (l, r))
        closeSubmenusAbove (l);
    repaint();
}

void InkMenu::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
    {
        stopTimer();
        clearPending();
        return;
    }
    armed = true;
    passThrough = false;
    const auto p = e.getPosition();
    const int l = levelAt (p);
    if (l < 0)
    {
        if (onClickOutside && onClickOutside (e))
        {
            // The callback kept the menu open. Unarmed, the release that follows does not dismiss
            // it; a plain left press is also passed on, its drag and release going to
            // onDragOutside and onReleaseOutside.
            armed = false;
            passThrough = isVisible() && e.mods.isLeftButtonDown() && ! e.mods.isRightButtonDown();
        }
        else
            dismiss();
        return;
    }
    handleMove (p);
    const int r = rowAt (l, p);
    if (r < 0 || ! levels[(size_t) l].items[(size_t) r].isValueRow())
        return;
    const auto row = rowBounds (l, r);
    // The grab area reaches 6 pixels past both ends of the track in setValueFromX, so the lowest
    // and highest values are easy to hit.
    const juce::Rectangle<int> slider (row.getX() + 42, row.getBottom() - 21, juce::jmax (0, row.getWidth() - 62), 20);
    if (slider.contains (p))
    {
        dragLevel = l;
        dragRow = r;
        setValueFromX (l, r, p.x);
    }
}

void InkMenu::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;
    if (passThrough)
    {
        if (onDragOutside) onDragOutside (e);
        return;
    }
    // The card may have closed since the press, and setValueFromX does not check its indexes.
    if (dragLevel >= 0 && dragLevel < (int) levels.size() && dragRow < (int) levels[(size_t) dragLevel].items.size())
        setValueFromX (dragLevel, dragRow, e.getPosition().x);
}

void InkMenu::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;
    if (passThrough)
    {
        passThrough = false;
        if (onReleaseOutside) onReleaseOutside (e);
        return;
    }
    // The end of a slider drag must not count as choosing the row, which would close the menu.
    if (dragLevel >= 0)
    {
        dragLevel = dragRow = -1;
        return;
    }
    // A release that arrives before any move or press here only arms the menu.
    if (! armed)
    {
        armed = true;
        return;
    }
    const auto p = e.getPosition();
    const int l = levelAt (p);
    if (l < 0)
    {
        dismiss();
        return;
    }
    if (l == 0)
        if (const int chip = chipAt (p); chip >= 0)
        {
            activateChip (chip);
            return;
        }
    // The row under the release counts, not the one pressed.
    if (const int r = rowAt (l, p); r >= 0)
        activate (l, r);
}

void InkMenu::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.eventComponent != this)
        return;
    const auto p = e.getPosition();
    const int l = levelAt (p);
    if (l < 0 || wheel.deltaY == 0.0f || levels[(size_t) l].panel != nullptr)
        return;
    const int r = rowAt (l, p);
    if (r >= 0 && levels[(size_t) l].items[(size_t) r].isValueRow())
    {
        stepValue (levels[(size_t) l].items[(size_t) r], wheel.deltaY > 0.0f ? valueStep : -valueStep);
        return;
    }
    stopTimer();
    clearPending();
    // Submenus stand beside the row they came from and would be left at the wrong height by
    // scrolling.
    closeSubmenusAbove (l);
    auto& level = levels[(size_t) l];
    const float s = wheel.isSmooth ? 160.0f : 260.0f;
    // A wheel turned down has a negative deltaY: -0.25 on a wheel that is not smooth scrolls 65
    // pixels further, up to the end of the content.
    level.scroll = juce::jlimit (0, juce::jmax (0, level.contentHeight - level.listHeight),
                                 level.scroll + juce::roundToInt (-wheel.deltaY * s));
    // The pointer stays still while the rows move under it.
    level.hovered = rowAt (l, p);
    chipFocus = -1;
    repaint();
}

// ---- keys

int InkMenu::firstEnabled (int l) const
{
    // Gives -1 when no row is enabled, which hoverRow accepts as no row. The level index is not
    // checked.
    const auto& rows = levels[(size_t) l].items;
    for (int i = 0; i < (int) rows.size(); ++i)
        if (rows[(size_t) i].enabled) return i;
    return -1;
}

int InkMenu::lastEnabled (int l) const
{
    const auto& rows = levels[(size_t) l].items;
    for (int i = (int) rows.size() - 1; i >= 0; --i)
        if (rows[(size_t) i].enabled) return i;
    return -1;
}

void InkMenu::scrollIntoView (int l, int row)
{
    if (row < 0) return;
    auto& level = levels[(size_t) l];
    const auto r = rowBounds (l, row);
    // Moves the list by the smallest amount that shows the whole row: one ending 20 below the list
    // adds 20 to the scroll.
    if (r.getY() < level.listY)
        level.scroll -= level.listY - r.getY();
    else if (r.getBottom() > level.listY + level.listHeight)
        level.scroll += r.getBottom() - (level.listY + level.listHeight);
    level.scroll = juce::jlimit (0, juce::jmax (0, level.contentHeight - level.listHeight), level.scroll);
}

void InkMenu::hoverRow (int l, int row)
{
    levels[(size_t) l].hovered = row;
    scrollIntoView (l, row);
}

bool InkMenu::keyPressed (const juce::KeyPress& key)
{
    // A key cancels a waiting hover, which would otherwise open or close a card after the key has
    // acted.
    stopTimer();
    clearPending();
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::escapeKey)
    {
        if (levels.size() < 2)
            dismiss();
        else
        {
            // Escape goes back one card at a time: of three levels, the first two remain.
            activeLevel = (int) levels.size() - 2;
            closeSubmenusAbove ((int) levels.size() - 2);
        }
        return true;
    }
    if (levels.empty())
        return false;

    const bool activateKey = code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey;
    if (code == juce::KeyPress::tabKey)
    {
        activeLevel = 0;
        closeSubmenusAbove (0);
        // Tab switches between the chips and the rows of the root card; without chips it goes to
        // the first enabled row.
        if (! chips.empty() && chipFocus < 0)
        {
            chipFocus = 0;
            levels[0].hovered = -1;
        }
        else
        {
            chipFocus = -1;
            hoverRow (0, firstEnabled (0));
        }
        repaint();
        return true;
    }

    if (chipFocus >= 0)
    {
        const int n = (int) chips.size();
        // Wraps round at both ends: with four chips, left from 0 gives (0 + 4 - 1) % 4 = 3.
        if (code == juce::KeyPress::leftKey) chipFocus = (chipFocus + n - 1) % n;
        else if (code == juce::KeyPress::rightKey) chipFocus = (chipFocus + 1) % n;
        else if (code == juce::KeyPress::downKey)
        {
            chipFocus = -1;
            hoverRow (0, firstEnabled (0));
        }
        else if (activateKey)
        {
            activateChip (chipFocus);
            return true;
        }
        repaint();
        return true;
    }

    const int l = juce::jlimit (0, (int) levels.size() - 1, activeLevel);
    auto& level = levels[(size_t) l];
    const int r = level.hovered;
    const int count = (int) level.items.size();
    const Item* current = r >= 0 && r < count ? &level.items[(size_t) r] : nullptr;

    // Tested before the general arrow handling, so that on a value row left and right change the
    // value instead of leaving or opening a card.
    if ((code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey) && current != nullptr && current->isValueRow())
    {
        stepValue (*current, code == juce::KeyPress::rightKey ? valueStep : -valueStep);
        return true;
    }
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        const int dir = code == juce::KeyPress::downKey ? 1 : -1;
        int i = r;
        int found = -1;
        for (int n = 0; n < count; ++n)
        {
            // Without a hovered row, down starts at the first and up at the last. Otherwise it
            // wraps: of four rows, up from 0 gives (0 - 1 + 4) % 4 = 3. The loop tries at most
            // count rows, so it ends when all are disabled and never divides by a count of zero.
            i = i < 0 ? (dir > 0 ? 0 : count - 1) : (i + dir + count) % count;
            if (level.items[(size_t) i].enabled) { found = i; break; }
        }
        closeSubmenusAbove (l);
        if (found >= 0)
            hoverRow (l, found);
    }
    else if (code == juce::KeyPress::leftKey)
    {
        if (l > 0)
        {
            activeLevel = l - 1;
            closeSubmenusAbove (l - 1);
        }
        else if (! chips.empty())
        {
            chipFocus = 0;
            levels[0].hovered = -1;
        }
    }
    else if (code == juce::KeyPress::rightKey)
    {
        // On success this adds to levels and may move its elements, so level and current must not
        // be used afterwards.
        if (openSubmenu (l, r))
        {
            activeLevel = l + 1;
            hoverRow (l + 1, firstEnabled (l + 1));
        }
    }
    else if (activateKey)
    {
        // May dismiss the menu and empty levels, hence the immediate return.
        activate (l, r);
        return true;
    }
    else if (code == juce::KeyPress::homeKey)
        hoverRow (l, firstEnabled (l));
    else if (code == juce::KeyPress::endKey)
        hoverRow (l, lastEnabled (l));
    repaint();
    return true;
}
} // namespace dusker
