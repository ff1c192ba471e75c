/*
 * Offers ways to start a new take and reports the choice as a TakeCopyOptions through onCreate.
 * The first page has three ready-made cards and a row leading to a second page, where six switches
 * build a custom choice. Pointer and keyboard share one item numbering: itemAt or the arrow keys
 * pick a number, activate acts on it, and choose closes the popover before calling back. Both
 * pages live in the same slab, which place sizes anew at each change of page.
 */
#include "ui/takes/NewTakePopover.h"
#include "ui/shared/TakeDiscPaint.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
// The order is that of the parts array, which customChoice passes on by position. Moving a label
// alone would make its switch copy something else.
const char* const partLabels[] { "Lanes", "Notes", "Sounds", "Effects", "Mixer", "Feel" };

// Maps a card to its options: 0 copies nothing beyond the defaults, 1 keeps the kit, and other
// numbers, in practice 2, copy everything.
TakeCopyOptions cardOptions (int card)
{
    return card == 0 ? TakeCopyOptions {} : card == 1 ? TakeCopyOptions::sameKit() : TakeCopyOptions::all();
}

void strokeChevron (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    juce::Path p;
    p.startNewSubPath (a);
    p.lineTo (b);
    p.lineTo (c);
    g.setColour (palette::ink.withAlpha (0.6f));
    g.strokePath (p, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// The row under a separator at the page's foot: its highlight, icon and label.
void paintFootRow (juce::Graphics& g, juce::Rectangle<int> row, bool lit, bool primary, int icon, const juce::String& text)
{
    using namespace palette;
    const float px = (float) row.getX(), ry = (float) row.getY();
    g.setColour (ink.withAlpha (0.1f));
    g.fillRect (px + 16.0f, ry - 5.0f, 248.0f, 1.0f);
    paintRowHighlight (g, row, lit, primary, ink, true);
    const auto colour = primary ? paper : ink;
    paintIcon (g, icon, { px + 18.0f, ry + 8.0f, 16.0f, 16.0f }, colour);
    g.setColour (colour);
    g.setFont (fonts::tracked (12.0f, 700));
    g.drawText (text, juce::Rectangle<float> (px + 44.0f, ry, 218.0f, 32.0f), juce::Justification::centredLeft);
}

// An empty pattern for the discs, built on first use and then shared. Its lanes are cleared
// explicitly, so it is blank whatever a default model holds. Callers may keep the reference, as
// the static lives until the program ends.
const PatternModel& blankRecord()
{
    static const PatternModel blank = [] {
        PatternModel p;
        p.lanes.clear();
        return p;
    }();
    return blank;
}
} // namespace

NewTakePopover::NewTakePopover()
{
    setWantsKeyboardFocus (true);
}

TakeCopyOptions NewTakePopover::customChoice() const noexcept
{
    return { parts[0], parts[1], parts[2], parts[3], parts[4], parts[5] };
}

// The pages differ in height, 175 against 287, so a page change has to place the slab again from
// the stored anchor. The base class must be named because this class's own open hides
// Popover::open and would reset the page.
void NewTakePopover::place()
{
    if (placeNear (anchor, 280, customPage ? 287 : 175, false))
        Popover::open (slab, arrowSide, arrowPos);
}

void NewTakePopover::open (juce::Rectangle<int> at, std::shared_ptr<const PatternModel> shown, const juce::String& name)
{
    anchor = at;
    // May be null; paintSlab then shows blank discs.
    pattern = std::move (shown);
    hovered = -1;
    customPage = false;
    takeName = name.trim();
    parts = {};
    setTitle ("New take from " + takeName);
    place();
}

void NewTakePopover::showPage (bool custom)
{
    hovered = -1;
    customPage = custom;
    place();
}

// Keeps the rule that nothing is copied without the lanes, part 0. From all off, switching on part
// 3 also switches on part 0; switching part 0 off then clears all six. Switching part 3 off alone
// leaves the lanes on.
void NewTakePopover::toggleCopyPart (int part)
{
    if (part < 0 || part > 5)
        return;
    parts[(size_t) part] = ! parts[(size_t) part];
    if (part == 0 && ! parts[0])
        parts = {};
    else if (parts[(size_t) part])
        parts[0] = true;
    repaint (slab);
}

void NewTakePopover::choose (TakeCopyOptions options)
{
    // Copied first, so the call still works if closing the popover changes onCreate.
    const auto chosen = onCreate;
    dismiss();
    if (chosen)
        chosen (options);
}

// The numbers depend on the page: cards are 0 to 2 and the choose row 3, while switches are 0 to 5
// and the create row 6. Outside them it gives -1. The back button has no number, so callers test
// it separately.
int NewTakePopover::itemAt (juce::Point<int> p) const
{
    if (customPage)
    {
        for (int i = 0; i < 6; ++i)
            if (switchRow (i).contains (p))
                return i;
        return createRow().contains (p) ? 6 : -1;
    }
    for (int i = 0; i < 3; ++i)
        if (card (i).contains (p))
            return i;
    return chooseRow().contains (p) ? 3 : -1;
}

juce::String NewTakePopover::hintAt (juce::Point<int> p) const
{
    if (customPage)
    {
        if (backButton().contains (p))
            return "BACK TO NEW TAKE";
        const int item = itemAt (p);
        return item == 6 ? juce::String ("CREATE CUSTOM TAKE") : item >= 0 ? "COPY " + juce::String (partLabels[item]).toUpperCase() : juce::String();
    }
    static const char* const hints[] { "CREATE AN EMPTY TAKE", "KEEP KIT, CLEAR NOTES", "COPY CURRENT TAKE", "CHOOSE WHAT TO COPY" };
    const int item = itemAt (p);
    return item >= 0 ? juce::String (hints[item]) : juce::String();
}

void NewTakePopover::activate (int item)
{
    if (customPage)
    {
        // On the custom page a number outside the switches creates the take, including -1. Return
        // with nothing highlighted therefore creates with the current switches.
        if (item >= 0 && item < 6)
            toggleCopyPart (item);
        else
            choose (customChoice());
        return;
    }
    if (item == 3)
        showPage (true);
    else if (item >= 0)
        choose (cardOptions (item));
}

void NewTakePopover::panelMouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (customPage && backButton().contains (p))
    {
        showPage (false);
        return;
    }
    if (const int item = itemAt (p); item >= 0)
        activate (item);
}

void NewTakePopover::panelMouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const int item = itemAt (p);
    setMouseCursor (item >= 0 || (customPage && backButton().contains (p)) ? juce::MouseCursor::PointingHandCursor
                                                                           : juce::MouseCursor::NormalCursor);
    // The slab is repainted only when the item changes, but the hint goes out on every move, since
    // passing between the back button and empty space leaves the item at -1.
    if (item != hovered)
    {
        hovered = item;
        repaint (slab);
    }
    if (onHint)
        onHint (hintAt (p));
}

void NewTakePopover::panelMouseExit()
{
    if (onHint)
        onHint ({});
    hovered = -1;
    repaint (slab);
}

bool NewTakePopover::panelKeyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const auto c = key.getTextCharacter();
    // Keys 1 to 3 choose a card at once: '2' minus '1' is 1, the same-kit card.
    if (! customPage && c >= '1' && c <= '3')
        choose (cardOptions ((int) (c - '1')));
    else if (! customPage && (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey))
    {
        const bool right = code == juce::KeyPress::rightKey;
        // Adding 2 modulo 3 steps back by one without going negative, so left from card 0 lands on
        // card 2. With nothing highlighted, or the choose row, right enters at the first card and
        // left at the last.
        hovered = hovered < 0 || hovered == 3 ? (right ? 0 : 2) : (hovered + (right ? 1 : 2)) % 3;
        repaint (slab);
    }
    else if (customPage && code == juce::KeyPress::leftKey)
        showPage (false);
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::upKey)
    {
        const bool down = code == juce::KeyPress::downKey;
        const int n = itemCount();
        // The same wrap-around over the page's full item count: up from item 0 adds n - 1 and
        // reaches the last one.
        hovered = hovered < 0 ? (down ? 0 : n - 1) : (hovered + (down ? 1 : n - 1)) % n;
        repaint (slab);
    }
    else if (code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey)
    {
        if (customPage || hovered >= 0)
            activate (hovered);
    }
    // Reports every key as handled, including those with no action here.
    return true;
}

juce::AffineTransform NewTakePopover::entryTransform()
{
    const float t = 1.0f - progress;
    // The offset shrinks with the square of the remaining progress: 4 px at the start, 1 px at
    // half way, 0 at the end. A slab with its arrow on top moves down into place, otherwise it
    // moves up.
    return juce::AffineTransform::translation (0.0f, (arrowSide == arrowTop ? -4.0f : 4.0f) * t * t);
}

void NewTakePopover::paintPanel (juce::Graphics& g)
{
    const auto r = slab.toFloat();
    const bool up = arrowSide == arrowTop;
    const float edge = up ? r.getY() : r.getBottom();
    const float ax = (float) arrowPos;
    juce::Path notch;
    // The notch is 14 px wide and 7 px tall, with its tip at arrowPos on the edge facing the
    // anchor. It is filled in the slab's own paper colour so that the two read as one shape.
    notch.startNewSubPath (ax - 7.0f, edge);
    notch.quadraticTo (ax - 4.0f, edge, ax, edge + (up ? -7.0f : 7.0f));
    notch.quadraticTo (ax + 4.0f, edge, ax + 7.0f, edge);
    notch.closeSubPath();
    g.setColour (palette::paper);
    g.fillPath (notch);
    paintSlabBackground (g, r, palette::paper, true, true);
}

void NewTakePopover::paintSlab (juce::Graphics& g)
{
    using namespace palette;
    const float px = (float) slab.getX(), py = (float) slab.getY();
    if (! customPage)
    {
        paintHeading (g, "New take", { px + 16.0f, py + 10.0f, 248.0f, 30.0f }, ink, false);
        // With no pattern, or one without lanes, all three discs are drawn from the blank record.
        const bool hasLanes = pattern != nullptr && ! pattern->lanes.empty();
        for (int i = 0; i < 3; ++i)
        {
            const float cx = px + 14.0f + 84.0f * (float) i, cy = py + 46.0f;
            if (hovered == i)
            {
                g.setColour (ink.withAlpha (0.07f));
                g.fillRoundedRectangle (cx + 4.0f, cy - 4.0f, 76.0f, 88.0f, 38.0f);
            }
            // Both choices are existing objects, so this binds a reference and copies no pattern.
            const auto& shown = ! hasLanes || i == 0 ? blankRecord() : *pattern;
            paintTakeDisc (g, { cx + 42.0f, cy + 28.0f }, 27.0f, shown, 0.0f, false, false, 0.0f, 0.0f, 0, &shown.feel, i == 1);
            const juce::String label = i == 0 ? "Blank" : i == 1 ? "Same kit" : "Copy " + takeName;
            g.setColour (ink);
            g.setFont (fonts::bold (12.0f));
            g.drawText (label.toUpperCase(), juce::Rectangle<float> (cx, cy + 57.0f, 84.0f, 23.0f), juce::Justification::centred, true);
        }
        paintFootRow (g, chooseRow(), hovered == 3, false, 44, "Choose what to copy");
        strokeChevron (g, { px + 259.875f, py + 149.125f }, { px + 262.125f, py + 151.0f }, { px + 259.875f, py + 152.875f });
        return;
    }
    strokeChevron (g, { px + 23.5f, py + 21.5f }, { px + 20.5f, py + 24.0f }, { px + 23.5f, py + 26.5f });
    paintHeading (g, "Choose what to copy", { px + 40.0f, py + 10.0f, 224.0f, 30.0f }, ink, false);
    for (int i = 0; i < 6; ++i)
    {
        const float ry = py + 46.0f + 32.0f * (float) i;
        const bool set = parts[(size_t) i], lit = hovered == i;
        // A set row is filled with ink and brightens under the pointer; an unset one gets only a
        // faint tint when highlighted. Text and tick are in paper colour on the ink fill to stay
        // readable.
        if (lit || set)
        {
            g.setColour (set ? (lit ? ink.brighter (0.08f) : ink) : ink.withAlpha (0.07f));
            g.fillRoundedRectangle (px + 6.0f, ry + 2.0f, 268.0f, 28.0f, 14.0f);
        }
        if (set)
            paintIcon (g, 8, { px + 18.0f, ry + 8.0f, 16.0f, 16.0f }, paper);
        g.setColour (set ? paper : ink);
        g.setFont (fonts::tracked (12.0f, 700));
        g.drawText (partLabels[i], juce::Rectangle<float> (px + 44.0f, ry, 236.0f, 32.0f), juce::Justification::centredLeft);
    }
    paintFootRow (g, createRow(), hovered == 6, true, 8, "Create take");
}
} // namespace dusker
