/*
 * Shows a panel with genres on the left and the shown genre's styles on the right, and reports the
 * choice through callbacks. The owner sets percussionOn, percussionStyle and autoDucking before
 * showFor, which picks the column, scrolls to the current choice and starts the fade. Browsing
 * changes only shownColumn, while currentFamily and currentVariant keep the choice passed to
 * showFor. Mouse, wheel and keys share one highlighted row, and tick moves the fade, the eased
 * scroll and the delayed genre change. dismiss only starts the closing; tick hides the component
 * when the fade is done.
 */
#include "ui/generator/GenrePicker.h"
#include "core/GrooveStyle.h"
#include "core/StyleNames.h"
#include "grooves/PercussionStyles.h"
#include "grooves/StyleCatalogue.h"
#include "ui/generator/RollSettingsOps.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Surfaces.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour ink (0xff191309), lightPaper (0xfff4ecd8);
// Turns a row of the left list into the column number used in the rest of the class, where 8 is
// percussion and has no style pool. genreIcons runs parallel to it, so the two must be changed
// together.
constexpr int genreColumns[6] { 0, 4, 5, 6, 7, 8 };
constexpr int genreIcons[6] { 0, 4, 5, 3, 46, 14 };

juce::String dot()
{
    return fonts::captionSeparator();
}

juce::String dash()
{
    return juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93"));
}

juce::String tempoRange (double lo, double hi)
{
    return juce::String (juce::roundToInt (lo)) + dash() + juce::String (juce::roundToInt (hi)) + " BPM";
}

// Several families can share a column, so a family must pass through here before it is compared
// with shownColumn.
int columnFamily (int family)
{
    return genreGroupOf (family);
}

juce::Colour columnColour (int column)
{
    return juce::Colour (column == 8 ? genreAccentColour() : grooveStyleColour (column));
}

int styleIcon (const juce::String& id)
{
    static const std::pair<const char*, int> icons[] {
        { "chop", 9 },     { "swing", 10 },   { "knock", 11 },   { "funk", 12 },   { "break", 13 },   { "latin", 14 },
        { "soul", 15 },    { "gfunk", 16 },   { "slowjam", 17 }, { "stomp", 18 },  { "grind", 19 },   { "march", 20 },
        { "ride", 21 },    { "brush", 22 },   { "stick", 23 },   { "bossa", 14 },  { "trap", 49 },    { "drill", 3 },
        { "cloud", 2 },    { "deep", 15 },    { "tech", 48 },    { "disco", 29 },  { "drunk", 24 },   { "sleepy", 25 },
        { "tape", 26 },    { "chicago", 47 }, { "afro", 14 },    { "minimal", 46 }, { "garage", 50 }, { "phonk", 31 },
        { "rage", 28 },    { "neosoul", 17 }, { "jazzfunk", 12 }, { "halftime", 27 }, { "bedroom", 2 }, { "buffalo", 1 },
    };
    for (const auto& [name, icon] : icons)
        if (id == name)
            return icon;
    // An id without an entry gets the same icon as the ANY row.
    return 6;
}

int percussionIcon (int style)
{
    switch (style)
    {
        case 0: return 6;   case 14: return 30; case 19: return 23; case 20: return 16; case 21: return 11;
        case 22: return 15; case 23: return 29; case 24: return 49; case 25: return 1;  case 26: return 20;
        case 27: return 27; case 28: return 28; default: return 14;
    }
}

juce::String percussionLine (int style)
{
    static const std::pair<const char*, const char*> lines[] {
        { "afroHouse", "ROLLING CONGAS AND SHAKER" }, { "latin", "SON CLAVE AND TUMBAO" },
        { "afrobeats", "A 3-3-2 SHAKER" },           { "dembow", "REGGAETON ON THE RIMS" },
        { "samba", "PUSHING SHAKER AND SURDO" },      { "discoFunk", "OFFBEAT TAMBOURINE" },
        { "trapPerc", "RIMS, SNAPS AND ROLLS" },      { "lofiDust", "SOFT SHAKER, DUSTY BED" },
        { "tribal", "BIG INTERLOCKING TOMS" },        { "ambientBed", "A LOOPED TEXTURE" },
        { "shimmer", "SWELLS AND SPARKLES" },
    };
    // The lines are looked up by id, not by number, so renumbering the styles does not mix them
    // up. An id not in the table falls through to the general word.
    const juce::String id (percussionStyleId (style));
    if (style == 0)
        return "A DIFFERENT ONE EACH ROLL";
    for (const auto& [key, line] : lines)
        if (id == key)
            return line;
    return "PERCUSSION";
}

int percussionRowStyle (int row)
{
    // Rows and style numbers differ, and the cycle table translates. The clamp turns a row outside
    // 0 to 12 into the nearest end instead of reading past the table.
    return percussionCycle[juce::jlimit (0, 12, row)];
}

// True for a bright fill, which needs the dark ink as its text colour; the callers use the light
// paper colour otherwise.
bool readsDark (juce::Colour c)
{
    return c.getPerceivedBrightness() > 0.5f;
}
} // namespace

GenrePicker::GenrePicker()
    : clock (*this, [this] (float dt) { return tick (dt); })
{
    setVisible (false);
    setWantsKeyboardFocus (true);
}

GenrePicker::~GenrePicker() = default;

int GenrePicker::columnWidth()
{
    // Measured once, at the first call, over the labels of all columns, so the panel keeps its
    // width while the user browses. The result is the wider of label plus tempo and the heading
    // plus switch, with 88 pixels for icon and margins. Fonts and names must be ready by then, as
    // later changes are not measured.
    static const int width = [] {
        const auto rowFont = fonts::untracked (12.0f, 700), tempoFont = fonts::untracked (11.0f, 600);
        int l = std::max (fonts::textWidth (rowFont, "ANY FEEL"), fonts::textWidth (rowFont, "ANY")), t = 0;
        for (int column : { 0, 4, 5, 6, 7 })
            for (const auto key : styleKeysFor (column))
            {
                l = std::max (l, fonts::textWidth (rowFont, styleName (key)));
                const auto range = styleTempo (key);
                t = std::max (t, fonts::textWidth (tempoFont, tempoRange (range.min, range.max)));
            }
        for (int row = 0; row < 13; ++row)
            l = std::max (l, fonts::textWidth (rowFont, juce::String (percussionStyleName (percussionRowStyle (row))).toUpperCase()));
        const int a = fonts::textWidth (fonts::untracked (12.0f, 700), "AUTO DUCKING");
        const int s = fonts::textWidth (fonts::display (20.0f), "STYLE");
        return std::max (l + t, a + s) + 88;
    }();
    return width;
}

int GenrePicker::rowCount() const
{
    // The extra row is ANY at the top; the 13 percussion rows already include theirs.
    return shownColumn == 8 ? 13 : (int) styleKeysFor (shownColumn).size() + 1;
}

int GenrePicker::maxScroll() const
{
    // The window is 256 high and shows 8 rows of 32, so 13 rows leave 5 × 32 = 160 to scroll. In
    // the other columns n styles plus ANY make n + 1 rows, which gives (n - 7) × 32.
    if (shownColumn == 8)
        return 160;
    return std::max (0, ((int) styleKeysFor (shownColumn).size() - 7) * 32);
}

int GenrePicker::firstVisibleRow() const
{
    const int last = shownColumn == 8 ? 12 : (int) styleKeysFor (shownColumn).size();
    // Rounds up, so a row cut off at the top is skipped: scroll 40 gives 1.24 and thus row 2.
    // Taking off 0.01 keeps a tiny excess, such as 32.1, on row 1.
    return juce::jlimit (0, last, (int) std::ceil (scroll / 32.0f - 0.01f));
}

StyleKey GenrePicker::keyOfRow (int row) const
{
    const auto& pool = styleKeysFor (shownColumn);
    // Row 0 is ANY and has no key, so callers must pass 1 or more: row 3 reads pool[2]. Zero would
    // wrap to a huge index, while a row past the end reads the last style.
    return pool[(size_t) (std::min (row, (int) pool.size()) - 1)];
}

int GenrePicker::selectedRow() const
{
    if (shownColumn == 8)
    {
        if (! percussionOn)
            return -1;
        for (int r = 0; r < 13; ++r)
            if (percussionRowStyle (r) == percussionStyle)
                return r;
        return -1;
    }
    // -1 means that the choice in force is not in the shown column. Percussion mode rules out a
    // mark in the genre columns, even though the family is still remembered.
    if (percussionOn || columnFamily (currentFamily) != shownColumn)
        return -1;
    if (currentVariant < 0)
        return 0;
    const auto& pool = styleKeysFor (shownColumn);
    for (size_t i = 0; i < pool.size(); ++i)
        if ((int) pool[i].family == currentFamily && (int) pool[i].variant == currentVariant)
            return (int) i + 1;
    return -1;
}

juce::String GenrePicker::rowLabel (int row) const
{
    if (shownColumn == 8)
        return row == 0 ? juce::String ("ANY FEEL") : juce::String (percussionStyleName (percussionRowStyle (row))).toUpperCase();
    return row == 0 ? juce::String ("ANY") : juce::String (styleName (keyOfRow (row)));
}

juce::String GenrePicker::rowHoverText (int row) const
{
    // The switch shares the row numbering without being a style, so it is handled before the range
    // check, which rejects numbers past the last row.
    if (shownColumn == 7 && row == switchIndex())
        return "HOUSE ROLLS DUCK THE HATS UNDER THE KICK";
    if (row < 0 || row >= rowCount())
        return {};
    if (shownColumn == 8)
        return rowLabel (row) + dot() + percussionLine (percussionRowStyle (row));
    if (row == 0)
        return "ANY" + dot() + "A DIFFERENT STYLE EACH ROLL";
    return rowLabel (row) + dot() + juce::String (styleDescription (keyOfRow (row))).toUpperCase();
}

juce::String GenrePicker::rowTempoText (int row) const
{
    if (shownColumn == 8)
    {
        const auto* spec = percussionStyleSpec (percussionRowStyle (row));
        return spec != nullptr && percussionRowStyle (row) != 0 ? tempoRange (spec->tempoMin, spec->tempoMax) : juce::String();
    }
    if (row > 0)
    {
        const auto range = styleTempo (keyOfRow (row));
        return tempoRange (range.min, range.max);
    }
    // ANY shows the span over the whole column: styles at 118 to 124 and 122 to 130 give 118 to
    // 130.
    double lo = 1e9, hi = 0.0;
    for (const auto key : styleKeysFor (shownColumn))
    {
        lo = std::min (lo, styleTempo (key).min);
        hi = std::max (hi, styleTempo (key).max);
    }
    return tempoRange (lo, hi);
}

juce::String GenrePicker::genreHover (int row) const
{
    return row == 5 ? "PERCUSSION ONLY" + dot() + "NO KICK, SNARE OR HATS" : juce::String();
}

juce::Rectangle<int> GenrePicker::panel() const
{
    return { panelX, panelY, columnWidth() + 176, 310 };
}

juce::Rectangle<int> GenrePicker::genreRowRect (int row) const
{
    // Rows 0 to 4 fill 46 to 206, and percussion begins at 206, where paint draws the dividing
    // line.
    return row == 5 ? juce::Rectangle<int> (panelX, panelY + 206, 176, 32)
                    : juce::Rectangle<int> (panelX, panelY + 46 + 32 * row, 176, 32);
}

juce::Rectangle<int> GenrePicker::styleRowRect (int row) const
{
    // The rectangle moves with the scroll and can lie outside the list window, so styleRowAt tests
    // the window first and paint clips to it. The 10 pixels taken off leave room for the
    // scrollbar.
    return { panelX + 176, panelY + 46 + 32 * row - juce::roundToInt (scroll), columnWidth() - (scrollable() ? 10 : 0), 32 };
}

juce::Rectangle<int> GenrePicker::switchHitArea() const
{
    const int tw = fonts::textWidth (fonts::untracked (12.0f, 700), "AUTO DUCKING");
    const int w = columnWidth();
    // Covers the label, the 10 pixel gap and the 30 pixel switch, ending at panelX + w + 160
    // whatever the text width. It must match the positions used in paint.
    return { panelX + w + 120 - tw, panelY + 10, tw + 40, 30 };
}

juce::Rectangle<int> GenrePicker::scrollbarHitArea() const
{
    // Wider than the 5 pixel bar that is drawn, starting 6 pixels to its left, so it is easier to
    // grab.
    return { panelX + columnWidth() + 165, panelY + 50, 14, 248 };
}

int GenrePicker::genreRowAt (juce::Point<int> p) const
{
    for (int r = 0; r < 6; ++r)
        if (genreRowRect (r).contains (p))
            return r;
    return -1;
}

int GenrePicker::styleRowAt (juce::Point<int> p) const
{
    const juce::Rectangle<int> window (panelX + 176, panelY + 46, columnWidth(), 256);
    if (! window.contains (p))
        return -1;
    for (int r = firstVisibleRow(); r < rowCount(); ++r)
        if (styleRowRect (r).contains (p))
            return r;
    return -1;
}

void GenrePicker::startClock()
{
    if (! clock.isRunning())
        clock.start();
}

void GenrePicker::setHoverText (const juce::String& text)
{
    // Pointer moves arrive constantly, so the owner is told only when the text differs.
    if (text == hoverText)
        return;
    hoverText = text;
    if (onHover)
        onHover (text);
}

void GenrePicker::scrollTo (float target, bool eased)
{
    // The limit depends on shownColumn, so the column must be set before scrolling. Without easing
    // both values become equal and the clock is not needed; with easing tick moves scroll to the
    // target.
    scrollTarget = juce::jlimit (0.0f, (float) maxScroll(), target);
    if (! eased)
        scroll = scrollTarget;
    if (scroll != scrollTarget)
        startClock();
}

void GenrePicker::showColumn (int column)
{
    if (column == shownColumn)
        return;
    shownColumn = column;
    scroll = scrollTarget = 0.0f;
    highlightedRow = -1;
    const int selected = selectedRow();
    // Aims to leave three rows of 32 above the selected one. Row 10 asks for 224, which a 13 row
    // list limits to 160.
    scrollTo (selected >= 0 ? (float) (selected * 32 - 96) : 0.0f, false);
    repaint();
}

void GenrePicker::showFor (juce::Rectangle<int> anchor, int family, int variant)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // Covers the whole parent so that a press beside the panel reaches mouseDown and closes it.
    setBounds (parent->getLocalBounds());
    currentVariant = variant;
    currentFamily = family;
    shownColumn = percussionOn ? 8 : columnFamily (family);
    hoveredGenreRow = highlightedRow = -1;
    pointerHistory.clear();
    pendingGenre = -1;
    keyboardInStyles = false;
    const int selected = selectedRow();
    scroll = scrollTarget = 0.0f;
    scrollTo (selected >= 0 ? (float) (selected * 32 - 96) : 0.0f, false);
    const int w = columnWidth();
    // Keeps 8 pixels free at the right edge: the panel is w + 176 wide, so with w = 300 in a
    // parent 1000 wide x goes no further than 516. If the parent is too small, the left margin of
    // 8 wins. The next line does the same for the height of 310.
    panelX = anchor.getX() < 8 ? 8 : std::min (anchor.getX(), std::max (8, parent->getWidth() - (w + 184)));
    panelY = anchor.getBottom() + 8 < 8 ? 8 : std::min (anchor.getBottom() + 8, std::max (8, parent->getHeight() - 318));
    setVisible (true);
    toFront (true);
    // JUCE expects a component to be showing when it asks for the keyboard focus.
    if (isShowing())
        grabKeyboardFocus();
    openToggle.set (true);
    startClock();
    repaint();
}

void GenrePicker::dismiss()
{
    // A second call during the fade does nothing. Clearing pendingGenre below keeps a waiting
    // change from switching the column while the panel closes.
    if (! openToggle.target)
        return;
    openToggle.set (false);
    hoveredGenreRow = highlightedRow = -1;
    pointerHistory.clear();
    pendingGenre = -1;
    setHoverText ({});
    startClock();
    repaint();
}

void GenrePicker::chooseRow (int row)
{
    if (shownColumn == 8)
    {
        const auto style = (std::uint8_t) percussionRowStyle (row);
        dismiss();
        if (onPercussion)
            onPercussion (style);
        return;
    }
    int family = shownColumn, variant = -1;
    if (row > 0)
    {
        const auto key = keyOfRow (row);
        // The key's own family is reported, as it can differ from the column that groups it. ANY
        // reports the column number with variant -1.
        family = key.family;
        variant = key.variant;
    }
    dismiss();
    if (onPick)
        onPick (family, variant);
}

void GenrePicker::toggleAutoDucking()
{
    keyboardInStyles = true;
    // Leaves the keyboard on the switch, so Return or Space toggles it again. The panel stays
    // open, and autoDucking itself is changed by the owner, not here.
    highlightedRow = switchIndex();
    if (onAutoDucking)
        onAutoDucking();
    repaint();
}

void GenrePicker::trackPointer (juce::Point<int> p)
{
    int genre = genreRowAt (p);
    int style = styleRowAt (p);
    lastMoveAt = now();
    lastPointer = p;
    const juce::Rectangle<int> rowArea (panelX + 176, panelY + 46, columnWidth(), 256);
    // Reaching the styles, or returning to the shown genre, cancels a change that was waiting.
    if ((genre >= 0 && genreColumns[genre] == shownColumn) || (genre < 0 && rowArea.contains (p)))
        pendingGenre = -1;
    else if (genre >= 0)
    {
        const int c = genreColumns[genre];
        // Without history, or when the pointer has not moved right, it is not heading for the
        // styles and the column changes at once.
        bool now_ = pointerHistory.empty() || pointerHistory.front().x >= p.x;
        if (! now_)
        {
            const auto a = pointerHistory.front().toFloat();
            // The triangle runs from the oldest remembered point to the left edge of the style
            // list. While the pointer is inside it, the user is probably crossing other genres on
            // the way to a style, so the column must not change yet.
            const juce::Point<float> b ((float) panelX + 176.0f, (float) panelY + 36.0f),
                c2 ((float) panelX + 176.0f, (float) panelY + 312.0f);
            const auto q = p.toFloat();
            const auto area = [] (juce::Point<float> u, juce::Point<float> v, juce::Point<float> w) {
                return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y);
            };
            const float d1 = area (a, b, q), d2 = area (b, c2, q), d3 = area (c2, a, q);
            // The pointer is inside when the three signed areas agree in sign. With the panel at
            // 0, 0 and an old point of (50, 100), moving to (90, 120) gives three positive areas
            // and waits, while (60, 140) makes the last one negative and switches.
            const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
            now_ = neg && pos;
        }
        if (now_)
        {
            pendingGenre = -1;
            showColumn (c);
            style = -1;
        }
        else
        {
            // The start time is set only for a new candidate, so further moves over the same genre
            // do not push back the longer limit in settlePendingGenre.
            if (c != pendingGenre)
            {
                pendingGenre = c;
                pendingSince = now();
            }
            startClock();
        }
    }
    // Added after the test, so the test compares with earlier points; keeping four makes the
    // direction steadier than the last move alone would.
    pointerHistory.push_back (p);
    if (pointerHistory.size() > 4)
        pointerHistory.erase (pointerHistory.begin());
    // Comes after a possible showColumn because the switch exists only in column 7. It lies above
    // the list window, where styleRowAt finds nothing.
    if (shownColumn == 7 && switchHitArea().contains (p))
        style = switchIndex();
    if (genre != hoveredGenreRow || style != highlightedRow)
    {
        hoveredGenreRow = genre;
        highlightedRow = style;
        repaint();
    }
    if (style >= 0)
        setHoverText (rowHoverText (style));
    else if (genre >= 0 && pendingGenre < 0)
        setHoverText (genreHover (genre));
    else
        setHoverText ({});
    setMouseCursor (genre < 0 && style < 0 ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
}

void GenrePicker::settlePendingGenre()
{
    if (pendingGenre < 0)
        return;
    const double t = now();
    // Waits while both limits still hold. The change goes through once the pointer has rested for
    // 110, or after 380 in total if it keeps moving.
    if (t - lastMoveAt < 110.0 && t - pendingSince < 380.0)
        return;
    // Cleared before the check, so the candidate is dropped if the pointer has left its row in the
    // meantime.
    const int pending = std::exchange (pendingGenre, -1);
    const int row = genreRowAt (lastPointer);
    if (row >= 0 && genreColumns[row] == pending)
    {
        showColumn (pending);
        setHoverText (genreHover (row));
    }
}

bool GenrePicker::tick (float dt)
{
    const bool toggling = openToggle.step (dt, 120.0f, 90.0f);
    // The component stays visible until the fade has run out and is hidden here, not in dismiss.
    if (! openToggle.target && openToggle.value <= 0.0001f)
    {
        setVisible (false);
        return false;
    }
    bool scrolling = false;
    if (scroll != scrollTarget)
    {
        // Covers a share of the remaining distance that depends on dt, so the speed does not hang
        // on the frame rate: at dt = 32 a gap of 32 pixels shrinks by about 20. The snap below
        // half a pixel lets the motion end.
        scroll += (scrollTarget - scroll) * (1.0f - std::exp (-dt / 32.0f));
        if (std::abs (scrollTarget - scroll) < 0.5f)
            scroll = scrollTarget;
        scrolling = scroll != scrollTarget;
    }
    settlePendingGenre();
    repaint();
    // True while something still moves or waits. A pending genre counts, as it must settle even
    // when the pointer rests and sends no events.
    return toggling || openToggle.running || scrolling || pendingGenre >= 0;
}

bool GenrePicker::hitTest (int, int)
{
    // Turns false as soon as closing starts, so clicks during the fade go to what lies beneath.
    return openToggle.target;
}

void GenrePicker::mouseMove (const juce::MouseEvent& e)
{
    trackPointer (e.getPosition());
}

void GenrePicker::mouseExit (const juce::MouseEvent&)
{
    // With the history gone, the first genre touched on return opens at once.
    pointerHistory.clear();
    pendingGenre = -1;
    setHoverText ({});
    if (hoveredGenreRow >= 0 || highlightedRow >= 0)
    {
        hoveredGenreRow = highlightedRow = -1;
        repaint();
    }
}

void GenrePicker::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (! panel().contains (p))
    {
        dismiss();
        return;
    }
    if (shownColumn == 7 && switchHitArea().contains (p))
    {
        toggleAutoDucking();
        return;
    }
    if (genreRowRect (5).contains (p))
    {
        // Unlike the other genres, percussion is applied at once and the panel stays open for
        // choosing a style.
        showColumn (8);
        if (onPercussion)
            onPercussion (percussionStyle);
        percussionOn = true;
        // showColumn scrolled before percussionOn was set, when selectedRow could still give -1,
        // so the position is worked out again.
        const int selected = selectedRow();
        scrollTo (selected >= 0 ? (float) (selected * 32 - 96) : 0.0f, false);
        repaint();
        return;
    }
    if (scrollable() && scrollbarHitArea().contains (p))
    {
        draggingScrollbar = true;
        // Handling the press as a drag makes the list jump to the pressed point straight away.
        mouseDrag (e);
        return;
    }
    if (const int genre = genreRowAt (p); genre >= 0)
    {
        dismiss();
        // A click on a genre picks any of its styles; seeing the single styles takes hovering or
        // the keys.
        if (onPick)
            onPick (genreColumns[genre], -1);
        return;
    }
    if (const int row = styleRowAt (p); row >= 0)
        chooseRow (row);
}

void GenrePicker::mouseDrag (const juce::MouseEvent& e)
{
    if (! draggingScrollbar)
        return;
    // The 248 pixel track starts 50 below the panel's top. Pressing at 174 gives 0.5, and with 160
    // to scroll the list goes to 80.
    const float fraction = juce::jlimit (0.0f, 1.0f, (float) (e.getPosition().y - panelY - 50) / 248.0f);
    scroll = scrollTarget = fraction * (float) maxScroll();
    repaint();
}

void GenrePicker::mouseUp (const juce::MouseEvent&)
{
    draggingScrollbar = false;
}

void GenrePicker::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    if (! scrollable() || ! panel().contains (e.getPosition()) || w.deltaY == 0.0f)
        return;
    if (w.isSmooth)
        scrollTo (scroll - w.deltaY * 512.0f, false);
    else
    {
        // A notched wheel moves whole rows, at least one: a delta of 0.4 makes 2. It counts from
        // scrollTarget, so quick notches add up while the easing is still under way.
        const float rows = std::max (1.0f, std::round (std::abs (w.deltaY) / 0.2f));
        scrollTo (scrollTarget - (w.deltaY > 0 ? 1.0f : -1.0f) * rows * 32.0f, true);
    }
    // A direct scroll moves the rows under a resting pointer, so the highlight is worked out again
    // without a mouse move.
    trackPointer (e.getPosition());
}

bool GenrePicker::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::escapeKey)
        dismiss();
    else if (code == juce::KeyPress::leftKey)
    {
        keyboardInStyles = false;
        highlightedRow = -1;
        setHoverText ({});
    }
    else if (code == juce::KeyPress::rightKey)
    {
        keyboardInStyles = true;
        highlightedRow = firstVisibleRow();
        setHoverText (rowHoverText (highlightedRow));
    }
    else if (code == juce::KeyPress::pageDownKey || code == juce::KeyPress::pageUpKey)
    {
        // Eight rows are one full window; scrollTo limits the result at both ends.
        scrollTo ((float) ((firstVisibleRow() + (code == juce::KeyPress::pageDownKey ? 8 : -8)) * 32), false);
        if (keyboardInStyles)
        {
            highlightedRow = firstVisibleRow();
            setHoverText (rowHoverText (highlightedRow));
        }
    }
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::upKey)
    {
        const bool down = code == juce::KeyPress::downKey;
        if (! keyboardInStyles)
        {
            const auto* at = std::find (std::begin (genreColumns), std::end (genreColumns), shownColumn);
            const int i = at == std::end (genreColumns) ? 0 : (int) (at - std::begin (genreColumns));
            // Adding 5 modulo 6 is one step back without a negative number, so up from the first
            // genre wraps to the last.
            showColumn (genreColumns[(i + (down ? 1 : 5)) % 6]);
        }
        else
        {
            // The ducking switch is one more stop after the last row. With 9 rows m is 10, so down
            // from stop 9 returns to row 0.
            const int m = rowCount() + (shownColumn == 7 ? 1 : 0);
            highlightedRow = (std::max (highlightedRow, 0) + (down ? 1 : m - 1)) % m;
            if (highlightedRow < rowCount())
            {
                float target = scrollTarget;
                // Scrolls just far enough to show the row: row 9 needs 9 × 32 + 32 - 256 = 64, and
                // a row above the window is brought to its top. The switch skips this, as it does
                // not scroll.
                if ((float) (highlightedRow * 32) < scroll)
                    target = std::min (target, (float) (highlightedRow * 32));
                else
                    target = std::max (target, (float) (highlightedRow * 32 + 32 - 256));
                scrollTo (target, false);
            }
            setHoverText (rowHoverText (highlightedRow));
        }
    }
    else if (code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey)
    {
        if (shownColumn == 7 && keyboardInStyles && highlightedRow == switchIndex())
            toggleAutoDucking();
        else
            chooseRow (keyboardInStyles ? std::max (highlightedRow, 0) : 0);
    }
    repaint();
    // Reports every key as handled, including unused ones, so they do not travel on to the
    // parent's shortcuts while the picker has the focus.
    return true;
}

void GenrePicker::paint (juce::Graphics& g)
{
    if (openToggle.value <= 0.001f)
        return;
    // Fades the finished panel as one image, so overlapping parts do not show through each other.
    // The layer must be ended below on each path after this line.
    g.beginTransparencyLayer (openToggle.value);
    const int w = columnWidth();
    const auto colour = columnColour (shownColumn);
    paintSlabBackground (g, panel().toFloat(), colour, true, true);
    paintHeading (g, "Generate", juce::Rectangle<float> ((float) panelX + 16, (float) panelY + 10, 144, 30), ink, true);
    paintHeading (g, shownColumn == 8 ? "Percussion" : "Style",
                  juce::Rectangle<float> ((float) panelX + 192, (float) panelY + 10, (float) w - 32, 30), ink, true);
    g.setColour (ink.withAlpha (0.1f));
    g.fillRect (panelX + 176, panelY + 12, 1, 286);

    // Returns the text colour it chose so that the genre loop can draw the tick to match.
    const auto drawRow = [&] (juce::Rectangle<int> r, bool hovered, bool selected, juce::Colour rowColour, int icon,
                              const juce::String& label) {
        paintRowHighlight (g, r, hovered, selected, rowColour, true);
        const auto text = selected ? (readsDark (rowColour) ? ink : lightPaper) : ink;
        paintIcon (g, icon, juce::Rectangle<float> ((float) r.getX() + 18, (float) r.getY() + 8, 16, 16), text);
        g.setColour (text);
        g.setFont (fonts::untracked (12.0f, 700));
        g.drawText (label, juce::Rectangle<int> (r.getX() + 44, r.getY(), r.getWidth() - 62, 32), juce::Justification::centredLeft, true);
        return text;
    };
    for (int row = 0; row < 6; ++row)
    {
        const int column = genreColumns[row];
        const auto label = column == 8 ? juce::String ("PERCUSSION") : grooveStyleGenreLabel (column);
        const auto text = drawRow (genreRowRect (row), hoveredGenreRow == row, shownColumn == column, columnColour (column),
                                   genreIcons[row], label);
        // The tick marks the genre in force, while the filled row marks the one being browsed; the
        // two can differ.
        const bool current = column == 8 ? percussionOn : (! percussionOn && columnFamily (currentFamily) == column);
        if (current)
            paintIcon (g, 8, juce::Rectangle<float> ((float) panelX + 148, (float) genreRowRect (row).getCentreY() - 6, 12, 12),
                       shownColumn == column ? text : ink.withAlpha (0.6f));
    }
    g.setColour (ink.withAlpha (0.1f));
    g.fillRect (panelX + 16, panelY + 206, 144, 1);

    {
        // Limits the clip to this block, as the scrollbar and the switch are drawn outside the
        // list window.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (panelX + 176, panelY + 46, w, 256);
        const int selected = selectedRow();
        // Nine rows cover the eight full ones and one partly visible at the bottom during a
        // scroll.
        for (int row = firstVisibleRow(); row < std::min (rowCount(), firstVisibleRow() + 9); ++row)
        {
            const int icon = shownColumn == 8 ? percussionIcon (percussionRowStyle (row))
                           : row == 0         ? 6
                                              : styleIcon (styleId (keyOfRow (row)));
            const auto r = styleRowRect (row);
            drawRow (r, highlightedRow == row, selected == row, colour, icon, rowLabel (row));
            if (highlightedRow == row)
                if (const auto tempo = rowTempoText (row); tempo.isNotEmpty())
                {
                    g.setColour (selected == row ? (readsDark (colour) ? ink : lightPaper).withAlpha (0.8f) : ink.withAlpha (0.6f));
                    g.setFont (fonts::untracked (11.0f, 600));
                    g.drawText (tempo, juce::Rectangle<int> (r.getRight() - 98, r.getY(), 80, 32), juce::Justification::centredRight, false);
                }
        }
    }
    if (scrollable())
    {
        // 1984 is the 248 pixel track times the 8 visible rows, so the thumb shows the visible
        // share: 13 rows give about 153 pixels. The minimum of 18 keeps it visible in long lists.
        const float thumb = std::max (18.0f, 1984.0f / (float) rowCount());
        const float x = (float) (panelX + w + 171);
        g.setColour (ink.withAlpha (0.08f));
        g.fillRoundedRectangle (x, (float) panelY + 50, 5, 248, 2);
        g.setColour (ink.withAlpha (draggingScrollbar ? 0.55f : 0.34f));
        g.fillRoundedRectangle (x, (float) panelY + 50 + (248 - thumb) * scroll / (float) maxScroll(), 5, thumb, 2);
    }
    if (shownColumn == 7)
    {
        const bool lit = highlightedRow == switchIndex();
        const int tw = fonts::textWidth (fonts::untracked (12.0f, 700), "AUTO DUCKING");
        g.setColour (ink.withAlpha (lit ? 1.0f : 0.82f));
        g.setFont (fonts::untracked (12.0f, 700));
        g.drawText ("AUTO DUCKING", juce::Rectangle<int> (panelX + w + 120 - tw, panelY + 10, tw, 30), juce::Justification::centredRight, false);
        const juce::Rectangle<float> body ((float) panelX + w + 130, (float) panelY + 17, 30, 17);
        const juce::Colour house (0xff616aa7);
        g.setColour (autoDucking ? (lit ? house.brighter (0.08f) : house) : ink.withAlpha (lit ? 0.27f : 0.19f));
        g.fillRoundedRectangle (body, 8.5f);
        g.setColour (juce::Colour (0xffece1c6));
        // The 13 pixel knob keeps 2 pixels from either end of the 30 pixel body: 30 - 13 - 2 = 15
        // when on.
        g.fillEllipse (body.getX() + (autoDucking ? 15.0f : 2.0f), body.getY() + 2, 13, 13);
    }
    g.endTransparencyLayer();
}
} // namespace dusker
