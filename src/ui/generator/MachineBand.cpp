/*
 * Holds the state of the band a loop is rolled from and turns pointer events into callbacks. Most
 * setters compare first and repaint when something changed, and tick moves the tweens on and
 * reports whether one of them moved. Hit tests use editor coordinates: toEditor converts the
 * event, while band and editorRect move rectangles between the two spaces. updateHover finds what
 * lies under the pointer and its help text, and the mouse handlers act on those areas. Knob
 * amounts are written here as they are dragged, but length, tempo and sound choices go out through
 * callbacks and change when the matching setter is called.
 */
#include "ui/generator/MachineBand.h"
#include "ui/shared/GrooveDrag.h"
#include "ui/toolkit/Fonts.h"
#include <cmath>

namespace dusker
{
namespace
{
// These rectangles are in editor coordinates, so compare them with points from toEditor and not
// with raw event positions. The two arrows are the ends of the length row, and the chip area
// starts at x 161, where the sound box ends.
const juce::Rectangle<int> rollSquare { 24, 68, 92, 92 };
const juce::Rectangle<int> lengthRow { 137, 82, 119, 24 };
const juce::Rectangle<int> leftArrow { 137, 82, 24, 24 };
const juce::Rectangle<int> rightArrow { 232, 82, 24, 24 };
const juce::Rectangle<int> tempoRow { 137, 110, 119, 24 };
const juce::Rectangle<int> soundBox { 137, 138, 24, 24 };
const juce::Rectangle<int> chipArea { 161, 138, 95, 24 };
const juce::Rectangle<int> vinylSquare { 944, 50, 128, 128 };

const char* const noteNames[4] { "BUSY", "GHOSTS", "FILLS", "WILD" };
const char* const feelNames[4] { "SWING", "TOLVA", "LOOSE", "HIT" };
// Indexed by knob number over both pages: 0 to 3 are the note knobs and 4 to 7 the feel knobs, in
// the order of the two name tables above.
const char* const knobHelp[8] { "MORE OR FEWER NOTES",   "ADD QUIET GHOST NOTES", "ADD FILLS & VARIATIONS",
                                "MORE UNEXPECTED NOTES", "SWING GENERATED NOTES", "PUSH OR DELAY THE KIT",
                                "LOOSEN GENERATED TIMING", "SOFTER OR HARDER HITS" };

// Compares with a tolerance that grows with the larger value, so rounding noise from the host or
// the feel conversion causes no repaint. The small fixed floor covers values at or near zero,
// where the relative tolerance would vanish.
bool differs (float a, float b) noexcept
{
    return std::abs (a - b) > std::max (1.1920929e-7f * std::max (std::abs (a), std::abs (b)), 1.2e-38f);
}

// Decides whether setRollWith may skip its update, so a field that is added to the item and shown
// on a chip has to be compared here too.
bool sameItem (const RollWithItem& a, const RollWithItem& b) noexcept
{
    return a.id == b.id && a.name == b.name && a.colour == b.colour && a.counts == b.counts
           && a.isCollection == b.isCollection;
}
} // namespace

// Returns true for the step that reaches the end as well, so the caller still repaints the final
// state. With a duration of 260 and 250 elapsed, a step of 16 stops at 260, clears running and
// returns true; the next call returns false. Negative steps count as 0.
bool Tween::advance (int ms) noexcept
{
    if (! running)
        return false;
    elapsed = std::min (duration, elapsed + std::max (ms, 0));
    if (elapsed >= duration)
        running = false;
    return true;
}

MachineBand::MachineBand()
{
    setInterceptsMouseClicks (true, true);
}

MachineBand::~MachineBand() = default;

void MachineBand::setNoteAmounts (float busy, float ghosts, float fills, float wild)
{
    const float v[4] { busy, ghosts, fills, wild };
    bool changed = false;
    for (int i = 0; i < 4; ++i)
        if (differs (amounts[(size_t) i], v[i]))
        {
            amounts[(size_t) i] = v[i];
            changed = true;
        }
    if (changed)
        repaintPanel();
}

// Takes feel values from -1 to 1 but stores knob positions from 0 to 1, in slots 4 to 7. A swing
// of -0.5 is stored as 0.25 and a neutral 0 as 0.5; values outside the range are clamped.
void MachineBand::setFeelAmounts (float swing, float tolva, float loose, float hit)
{
    const float v[4] { swing, tolva, loose, hit };
    bool changed = false;
    for (int i = 0; i < 4; ++i)
    {
        const float position = juce::jlimit (0.0f, 1.0f, v[i] * 0.5f + 0.5f);
        if (differs (amounts[(size_t) (4 + i)], position))
        {
            amounts[(size_t) (4 + i)] = position;
            changed = true;
        }
    }
    if (changed)
        repaintPanel();
}

void MachineBand::setSettingsChanged (bool changed)
{
    if (settingsChanged == changed)
        return;
    settingsChanged = changed;
    // The shake and glow play when the mark is set and there is a loop to roll again; on an empty
    // band the mark changes without them.
    if (changed && ! empty)
    {
        shakeTween.start (380);
        glowTween.start (260);
    }
    repaintRollArea();
}

void MachineBand::setKitWait (int wait, float fraction, bool lands)
{
    // Small download steps are skipped without storing them, so the next fraction is still
    // compared with the last one kept. Slow progress therefore adds up until it passes 0.004 and
    // is shown.
    if (wait == kitWait && lands == rollWhenLands && std::abs (fraction - kitFraction) < 0.004f)
        return;
    kitWait = wait;
    kitFraction = fraction;
    rollWhenLands = lands;
    repaintRollArea();
}

void MachineBand::setRollWith (std::vector<RollWithItem> entries)
{
    // The sizes are compared first because std::equal with three iterators would read past the end
    // of a shorter current list.
    if (entries.size() == rollWith.size() && std::equal (entries.begin(), entries.end(), rollWith.begin(), sameItem))
        return;
    rollWith = std::move (entries);
    // The hovered index belongs to the old list and could lie beyond the new one.
    hoverChip = -1;
    repaintPanel();
}

void MachineBand::setNewSounds (bool on)
{
    if (newSounds == on)
        return;
    newSounds = on;
    repaintPanel();
}

void MachineBand::setTempoState (bool rollsPick, bool dawSets)
{
    if (rollsPickTempo == rollsPick && dawSetsTempo == dawSets)
        return;
    rollsPickTempo = rollsPick;
    dawSetsTempo = dawSets;
    repaintPanel();
}

void MachineBand::setTakeName (const juce::String& name)
{
    if (takeName == name)
        return;
    takeName = name;
    repaintEditor ({ 572, 44, 528, 140 });
}

void MachineBand::setOverlaid (bool on)
{
    if (overlaid == on)
        return;
    overlaid = on;
    repaintEditor ({ 572, 44, 528, 140 });
}

void MachineBand::setBars (int n)
{
    // Clamped before the comparison, so a request for 9 bars while 4 are set changes nothing.
    n = juce::jlimit (1, 4, n);
    if (bars == n)
        return;
    bars = n;
    repaintPanel();
}

void MachineBand::setGenre (const juce::String& genre, const juce::String& drummer)
{
    if (genreName == genre && drummerName == drummer)
        return;
    genreName = genre;
    drummerName = drummer;
    repaintPanel();
}

void MachineBand::setTempoTexts (const juce::String& tempo, const juce::String& range)
{
    if (tempoText == tempo && tempoRangeText == range)
        return;
    tempoText = tempo;
    tempoRangeText = range;
    repaintPanel();
}

void MachineBand::setEmpty (bool isEmpty)
{
    if (empty == isEmpty)
        return;
    empty = isEmpty;
    repaint();
}

void MachineBand::setAccent (juce::Colour accent)
{
    if (accentSet && accent == accentTo)
        return;
    // Read before accentTo is overwritten. If a fade is still running this is the blended colour
    // of the moment, so the new fade goes on from there without a jump.
    accentFrom = accentInUse();
    accentTo = accent;
    // The first accent is taken at once, since there is no earlier colour to fade from.
    if (accentSet)
        accentTween.start (200);
    accentSet = true;
    repaint();
}

void MachineBand::rollDie (int face)
{
    previousFace = dieFace;
    dieFace = juce::jlimit (1, 6, face);
    spinTween.start (420);
    bounceTween.start (260);
    // The roll uses up the changed settings. The setter returns early when the mark is already
    // clear, so the repaint below is still needed.
    setSettingsChanged (false);
    repaintRollArea();
}

bool MachineBand::tick (int ms)
{
    bool any = tickTakeRow (ms);
    // advance stands on the left of the or, so each tween is moved on even after another has
    // reported movement. The other way round, short-circuiting would freeze the later ones.
    for (auto* t : { &shakeTween, &glowTween, &spinTween, &bounceTween })
        any = t->advance (ms) || any;
    if (any)
        repaintRollArea();
    if (remixFlash.advance (ms))
    {
        repaintEditor (remixControl().expanded (8));
        any = true;
    }
    if (accentTween.advance (ms))
    {
        // The accent colours both the knob side and the roll area, so both are repainted during
        // its fade.
        repaintEditor ({ 90, 50, 462, 124 });
        repaintRollArea();
        any = true;
    }
    return any;
}

juce::Colour MachineBand::accentInUse() const
{
    if (! accentTween.running)
        return accentTo;
    const float p = accentTween.progress();
    // Eases out with a cubic curve: halfway through the time, 1 - 0.5 cubed gives 0.875 of the way
    // to the new colour.
    return accentFrom.interpolatedWith (accentTo, 1.0f - std::pow (1.0f - p, 3.0f));
}

// Waiting for a kit takes precedence over the empty-band prompt. The text is empty when a loop
// exists and no kit is awaited.
juce::String MachineBand::statusText() const
{
    if (kitWait == 1)
        return "GET A KIT FIRST";
    if (kitWait == 2)
        return rollWhenLands ? juce::String ("ROLLS WHEN IT LANDS")
                             : "KIT COMING" + fonts::captionSeparator() + juce::String (juce::roundToInt (kitFraction * 100.0f)) + "%";
    return empty ? juce::String ("MAKE A LOOP") : juce::String();
}

juce::String MachineBand::tempoRowText() const
{
    // The DAW's tempo overrides the choice between kept and rolled tempo, so it is tested first.
    if (dawSetsTempo)
        return "DAW TEMPO";
    if (rollsPickTempo)
    {
        if (tempoRangeText.isEmpty())
            return "VARIES";
        // A range that is a single number, such as 120, becomes "120 BPM"; text with any other
        // character is shown as it stands.
        return tempoRangeText.containsOnly ("0123456789") ? tempoRangeText + " BPM" : tempoRangeText;
    }
    return (tempoText.isEmpty() ? juce::String ("THIS") : tempoText) + " BPM";
}

juce::String MachineBand::knobLabel (int knob) const
{
    const bool feel = knob >= 4;
    const bool lit = knob == hoverKnob || knob == dragKnob;
    if (! lit)
        return feel ? feelNames[knob - 4] : noteNames[knob];
    const float position = amounts[(size_t) knob];
    if (! feel)
        return juce::String (juce::roundToInt (position * 100.0f)) + "%";
    const int n = juce::roundToInt ((2.0f * position - 1.0f) * 100.0f);
    if (n == 0)
        return "OWN";
    return n > 0 ? "+" + juce::String (n) : juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) + juce::String (-n);
}

juce::Font MachineBand::genreFont() const
{
    const int d = drummerName.isNotEmpty() ? fonts::textWidth (fonts::tracked (10.0f, 700), drummerName) : 0;
    // Tries 20 down to 15 and takes the first height at which the genre fits beside the drummer's
    // name. A genre too long even at 15 keeps that height.
    for (float h = 20.0f; h >= 15.0f; h -= 1.0f)
        if (fonts::textWidth (fonts::display (h), genreName) <= 357 - d)
            return fonts::display (h);
    return fonts::display (15.0f);
}

int MachineBand::genreTextWidth() const
{
    return fonts::textWidth (genreFont(), genreName);
}

juce::Rectangle<int> MachineBand::drummerLabel() const
{
    const int w = genreTextWidth();
    const int d = fonts::textWidth (fonts::tracked (10.0f, 700), drummerName);
    // The label gives way to the genre: its right edge can't pass 518 while the genre is at most
    // 359 wide. With a genre 300 wide and a drummer text of 100, the width is min(104, 59), or 59.
    // A wider genre leaves a width of 0, not a negative one.
    return { w + 159, 61, std::max (0, std::min (d + 4, 359 - w)), 14 };
}

juce::Rectangle<int> MachineBand::caretBox() const
{
    // Without a drummer the caret starts 2 past the genre text, which is where the title rectangle
    // in genreChipBounds ends.
    const int c = drummerName.isNotEmpty() ? drummerLabel().getRight() : genreTextWidth() + 139;
    return { c, 55, 18, 26 };
}

juce::Rectangle<int> MachineBand::genreChipBounds() const
{
    const juce::Rectangle<int> title { 137, 55, genreTextWidth() + 2, 26 };
    return band (title.getUnion (caretBox()));
}

juce::Rectangle<int> MachineBand::tabRect (bool feel) const
{
    // Both tabs take the width of the wider word, and since x is 314 - m and the width m + 18,
    // their right edge stays at 332 whatever the font measures.
    const int m = std::max (fonts::textWidth (fonts::bold (12.0f), "NOTES"), fonts::textWidth (fonts::bold (12.0f), "FEEL"));
    return { 314 - m, feel ? 114 : 92, m + 18, 21 };
}

// Gives the chips from left to right, one for each entry, followed by an add chip while there is
// room. An empty list gives the single "ANY KIT" chip. updateHover relies on this order: indexes
// below rollWith.size() are entries, and a last index beyond them is the add chip.
std::vector<juce::Rectangle<int>> MachineBand::rollWithChipRects() const
{
    std::vector<juce::Rectangle<int>> out;
    if (rollWith.empty())
        out.push_back ({ 169, 140, fonts::textWidth (fonts::bold (12.0f), "ANY KIT") + 22, 20 });
    else if (rollWith.size() == 1 && rollWith[0].isCollection)
    {
        // The name's share is capped at 31, so the longest chip ends at 226 and the add chip spans
        // 232 to 252, still inside the chip area that ends at 256.
        const int c = juce::jlimit (0, 31, fonts::textWidth (fonts::bold (12.0f), rollWith[0].name) + 2);
        out.push_back ({ 169, 140, c + 26, 20 });
        out.push_back ({ 169 + 32 + c, 140, 20, 20 });
    }
    else
    {
        for (size_t k = 0; k < rollWith.size(); ++k)
            out.push_back ({ 169 + 24 * (int) k, 140, 20, 20 });
        // Three entries fill the row, so the add chip is left out.
        if (rollWith.size() <= 2)
            out.push_back ({ 169 + 24 * (int) rollWith.size(), 140, 20, 20 });
    }
    return out;
}

juce::Rectangle<int> MachineBand::rollWithBounds() const
{
    juce::Rectangle<int> r;
    for (const auto& chip : rollWithChipRects())
        r = r.isEmpty() ? chip : r.getUnion (chip);
    return r;
}

juce::Rectangle<int> MachineBand::takeControl (int which) const
{
    // In order: the take's name, the takes list, send, save to a crate and delete. updateHover and
    // takeRowClick use these indexes directly.
    static const juce::Rectangle<int> rects[] { { 590, 54, 138, 30 }, { 736, 56, 70, 26 }, { 812, 56, 74, 26 },
                                                { 892, 56, 26, 26 },  { 922, 56, 26, 26 } };
    return rects[juce::jlimit (0, 4, which)];
}

int MachineBand::knobAt (juce::Point<int> p) const
{
    // The cells are 47 wide at a spacing of 50, so the 3 pixels between two knobs hit neither. The
    // result counts over both pages: the second cell is knob 1 on the notes page and 5 on the feel
    // page.
    for (int i = 0; i < 4; ++i)
        if (juce::Rectangle<int> (342 + 50 * i, 90, 47, 61).contains (p))
            return i + (feelPage ? 4 : 0);
    return -1;
}

// An arrow at its limit gives 0 like a miss, which keeps bars + arrow within 1 to 4 for the
// caller.
int MachineBand::lengthArrowAt (juce::Point<int> p) const
{
    if (leftArrow.contains (p) && bars > 1)
        return -1;
    if (rightArrow.contains (p) && bars < 4)
        return 1;
    return 0;
}

juce::Rectangle<int> MachineBand::takeDiscBounds (int take) const
{
    // A page holds four takes, so page 1 covers takes 4 to 7. A take on another page has no disc
    // and gets an empty rectangle.
    if (take < page * 4 || take >= std::min ((int) takes.size(), page * 4 + 4))
        return {};
    return band (discBoxAt (slotHome (take - page * 4)));
}

juce::Rectangle<int> MachineBand::addTakeRect() const
{
    // The add slot follows the last disc and exists while there are at most three takes, when the
    // first page still has a free place.
    if (takes.size() > 3)
        return {};
    return band (discBoxAt (slotHome ((int) takes.size() % 4)));
}

// Returns a take index, -1 for a new take or -2 for no target. The point arrives in band
// coordinates and is moved to editor space for the discs and the vinyl, while the add slot is
// tested in band space.
int MachineBand::dropTargetAt (juce::Point<int> bandPoint) const
{
    const auto p = bandPoint + getPosition();
    for (int i = page * 4; i < std::min ((int) takes.size(), page * 4 + 4); ++i)
    {
        const auto c = slotHome (i - page * 4);
        // The target reaches 36 below the centre but 26 in the other directions, so a drop just
        // under a disc still counts.
        if (p.x >= c.x - 26 && p.x < c.x + 26 && p.y >= c.y - 26 && p.y < c.y + 36)
            return i;
    }
    if (takes.size() <= 3 && band (discBoxAt (slotHome ((int) takes.size() % 4))).contains (bandPoint))
        return -1;
    if (vinylSquare.contains (p))
        return current;
    return -2;
}

void MachineBand::sendHover (const juce::String& text)
{
    // Pointer moves arrive far more often than the text changes, so repeats are held back.
    if (text == lastHover)
        return;
    lastHover = text;
    if (onHover)
        onHover (text);
}

void MachineBand::updateHover (juce::Point<int> p)
{
    // During a drag the held knob stays the hovered one, even when the pointer has left its cell.
    hoverKnob = dragKnob >= 0 ? dragKnob : knobAt (p);
    hoverGenre = editorRect (genreChipBounds()).contains (p);
    hoverTempo = tempoRow.contains (p);
    hoverLength = lengthArrowAt (p);
    hoverSoundBox = soundBox.contains (p);
    hoverChips = chipArea.contains (p);
    hoverChip = -1;
    if (hoverChips)
    {
        const auto chips = rollWithChipRects();
        // Growing by 2 closes the gaps of 4 between square chips: one ending at 189 and the next
        // starting at 193 meet at 191 without overlapping.
        for (size_t i = 0; i < chips.size(); ++i)
            if (chips[i].expanded (2).contains (p))
                hoverChip = (int) i;
    }
    hoverTab = tabRect (false).contains (p) ? 0 : tabRect (true).contains (p) ? 1 : -1;
    hoverRoll = rollSquare.contains (p);
    hoverDisc = -1;
    for (int i = page * 4; i < std::min ((int) takes.size(), page * 4 + 4); ++i)
        if (discBoxAt (slotHome (i - page * 4)).contains (p))
            hoverDisc = i;
    // An index equal to takes.size() stands for the add slot, so check for it before using
    // hoverDisc to index takes.
    if (hoverDisc < 0 && takes.size() <= 3 && discBoxAt (slotHome ((int) takes.size() % 4)).contains (p))
        hoverDisc = (int) takes.size();
    hoverArrow = takes.size() > 4 ? (previousGrooveKey().contains (p) ? 0
                                     : nextGrooveKey().contains (p) ? 1 : -1)
                                  : -1;
    hoverTakeButton = -1;
    // The takes list stays available on an empty band; the other three buttons need a loop. The
    // stored value is b - 1, matching the text table further down.
    for (int b = 1; b <= 4; ++b)
        if (takeControl (b).contains (p) && (b == 1 || ! empty))
            hoverTakeButton = b - 1;
    hoverTakeChip = ! empty && takeControl (0).contains (p);
    hoverBrowse = browseKey().contains (p);
    hoverOptions = generationOptionsKey().contains (p);
    // The round button is tested before the control area, so it wins wherever the two overlap.
    hoverRemix = remixButtonOutline().contains (p.toFloat()) ? 2 : remixControl().contains (p) ? 1 : 0;
    hoverVersion = -1;
    for (int i = 0; i < 3 && ! empty; ++i)
        if (juce::Rectangle<int> (666 + 36 * i, 90, 32, 25).contains (p))
            hoverVersion = i;
    const bool pointing = hoverGenre || hoverLength != 0 || (hoverTempo && ! dawSetsTempo) || hoverSoundBox
                          || hoverChips || hoverTab >= 0;
    setMouseCursor (pointing ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();

    // The first match in this chain decides the text, so its order sets which area wins where two
    // overlap.
    juce::String text;
    if (hoverOptions)
        text = "GENERATION OPTIONS";
    else if (hoverGenre)
        text = "CHOOSE GENRE & DRUMMER";
    else if (hoverLength != 0)
        text = "LENGTH OF THE NEXT GENERATION";
    else if (hoverTab == 0)
        text = "SHAPE GENERATED NOTES";
    else if (hoverTab == 1)
        text = "SHAPE GENERATED FEEL";
    else if (hoverTempo)
        text = dawSetsTempo ? "THE DAW SETS TEMPO" : rollsPickTempo ? "KEEP THIS TEMPO" : "LET ROLLS PICK TEMPO";
    else if (hoverSoundBox)
        text = newSounds ? "KEEP YOUR SOUNDS" : "LET ROLLS SWAP SOUNDS";
    else if (hoverChips)
    {
        // With new sounds off, a press anywhere in the chip area turns them on, so one text serves
        // for every chip. Otherwise entries are named first. In an empty list the sole chip has
        // index 0, which is no entry, and falls through to the last test.
        const int chips = (int) rollWithChipRects().size();
        if (! newSounds)
            text = "NEW SOUNDS FROM KITS";
        else if (hoverChip < 0)
            text = "PICK WHAT ROLLS USE";
        else if (hoverChip < (int) rollWith.size() && ! (rollWith.empty()))
            text = "ROLLS USE " + rollWith[(size_t) hoverChip].name;
        else if (hoverChip == chips - 1)
            text = rollWith.empty() ? "PICK WHAT ROLLS USE" : "ADD ANOTHER";
    }
    else if (hoverKnob >= 0)
        text = knobHelp[hoverKnob];
    else if (hoverRoll)
        text = empty ? "PRESS FOR A WHOLE LOOP" : settingsChanged ? "ROLL WITH NEW SETTINGS" : "GENERATE A NEW LOOP";
    else if (hoverDisc >= 0)
        text = hoverDisc == (int) takes.size() ? "NEW TAKE" : hoverDisc == current ? "CURRENT TAKE" : "LOAD TAKE / RIGHT-CLICK: EDIT";
    else if (hoverArrow >= 0)
        text = hoverArrow == 0 ? "PREVIOUS GROOVE" : "NEXT GROOVE";
    else if (hoverVersion >= 0)
        text = "LOAD VERSION " + juce::String::charToString ((juce::juce_wchar) ('A' + hoverVersion));
    else if (hoverTakeButton >= 0)
    {
        static const char* const buttons[] { "YOUR TAKES AND TAKE PACKS", "SEND TAKES AS A PACK", "SAVE TAKE TO A CRATE",
                                             "DELETE TAKE" };
        text = buttons[hoverTakeButton];
    }
    else if (hoverTakeChip)
        text = "RENAME TAKE";
    else if (hoverBrowse)
        text = "BROWSE GROOVES";
    else if (hoverRemix == 1)
        text = "REMIX AMOUNT";
    else if (hoverRemix == 2)
        text = "REMIX THIS TAKE";
    sendHover (text);
}

// Stores the position from 0 to 1 but reports feel knobs from -1 to 1, so position 0.75 goes out
// as 0.5 for knob 4 and as 0.75 for knob 0.
void MachineBand::setAmount (int knob, float position)
{
    amounts[(size_t) knob] = position;
    if (onAmountChanged)
        onAmountChanged (knob, knob >= 4 ? 2.0f * position - 1.0f : position);
    repaintPanel();
}

juce::Path MachineBand::remixButtonOutline()
{
    juce::Path outline;
    outline.addEllipse (906.0f, 120.0f, 30.0f, 30.0f);
    return outline;
}

void MachineBand::setRemixPercent (int percent)
{
    if (percent == remixPercent)
        return;
    remixPercent = percent;
    repaintEditor (remixControl().expanded (8));
}

// Handles a press on the take side of the band and returns true when an area took it, even if its
// callback is unset. Renaming, sending, saving, deleting and loading versions are tested only when
// the band isn't empty.
bool MachineBand::takeRowClick (juce::Point<int> p)
{
    if (remixButtonOutline().contains (p.toFloat()))
    {
        remixFlash.start (140);
        repaintEditor (remixControl().expanded (8));
        if (onRemix) onRemix();
        return true;
    }
    if (remixMinusKey().contains (p) || remixPlusKey().contains (p))
    {
        if (onRemixStep) onRemixStep (remixPlusKey().contains (p) ? 5 : -5);
        return true;
    }
    if (browseKey().contains (p))
    {
        if (onBrowseGrooves) onBrowseGrooves();
        return true;
    }
    if (takeControl (1).contains (p))
    {
        if (onShowTakes) onShowTakes();
        return true;
    }
    if (! empty)
    {
        if (takeControl (2).contains (p))
        {
            if (onSendTakes) onSendTakes (takeControl (2));
            return true;
        }
        for (int i = 0; i < 3; ++i)
            if (juce::Rectangle<int> (666 + 36 * i, 90, 32, 25).contains (p))
            {
                if (onLoadVersion) onLoadVersion (i);
                return true;
            }
        if (takeControl (0).contains (p))
        {
            if (onRenameTake) onRenameTake (takeControl (0));
            return true;
        }
        if (takeControl (3).contains (p))
        {
            if (onSaveTakeToCrate) onSaveTakeToCrate();
            return true;
        }
        if (takeControl (4).contains (p))
        {
            if (onDeleteTake) onDeleteTake();
            return true;
        }
    }
    const int n = (int) takes.size();
    if (n > 4)
    {
        // With no current take this counts from take 0. Adding n before the modulo keeps the step
        // back from going negative: with 6 takes, going back from 0 gives (6 + 0 - 1) % 6, which
        // is take 5.
        const int c = std::max (current, 0);
        if (previousGrooveKey().contains (p))
        {
            if (onLoadTake) onLoadTake ((n + c - 1) % n);
            return true;
        }
        if (nextGrooveKey().contains (p))
        {
            if (onLoadTake) onLoadTake ((c + 1) % n);
            return true;
        }
    }
    for (int i = page * 4; i < std::min (n, page * 4 + 4); ++i)
        if (discBoxAt (slotHome (i - page * 4)).contains (p))
        {
            // A press on the current take is used up but doesn't load it again.
            if (i != current && onLoadTake)
                onLoadTake (i);
            return true;
        }
    if (n <= 3 && discBoxAt (slotHome (n % 4)).contains (p))
    {
        if (onNewTake) onNewTake();
        return true;
    }
    return false;
}

void MachineBand::mouseDown (const juce::MouseEvent& e)
{
    const auto p = toEditor (e);
    // Right-button presses are dealt with completely here, so they can't start a drag or a roll.
    if (e.mods.isRightButtonDown())
    {
        if (const int knob = knobAt (p); knob >= 0)
        {
            // The page has no part in where the cell lies, so the knob is reduced modulo 4: knob 5
            // opens its menu at the second cell, x 392.
            if (onKnobLinkMenu)
                onKnobLinkMenu (knob, { 342 + 50 * (knob % 4), 90, 47, 61 });
            return;
        }
        const int take = takeAt (p);
        if (take >= 0 && onTakeMenu)
            onTakeMenu (take, editorRect (takeDiscBounds (take)));
        return;
    }
    if (lengthRow.contains (p))
    {
        // The new length is just reported; bars itself is left alone here. A press between the
        // arrows or on one at its limit still ends in this row.
        if (const int arrow = lengthArrowAt (p); arrow != 0 && onBarsChanged)
            onBarsChanged (bars + arrow);
        return;
    }
    if (const int knob = knobAt (p); knob >= 0)
    {
        dragKnob = knob;
        // The drag is measured from this amount and height, not from the previous event, so
        // rounding can't build up along the way.
        pressAmount = amounts[(size_t) knob];
        pressY = (float) p.y;
        return;
    }
    for (const bool feel : { false, true })
        if (tabRect (feel).contains (p))
        {
            if (feelPage != feel)
            {
                feelPage = feel;
                // The index belonged to the page just left; updateHover below finds the knob now
                // under the pointer.
                hoverKnob = -1;
                repaintPanel();
            }
            updateHover (p);
            return;
        }
    if (tempoRow.contains (p))
    {
        // A press while the DAW sets the tempo is used up without a toggle.
        if (! dawSetsTempo && onTempoToggle)
            onTempoToggle (! rollsPickTempo);
        updateHover (p);
        return;
    }
    if (soundBox.contains (p))
    {
        if (onNewSoundsChanged)
            onNewSoundsChanged (! newSounds);
        updateHover (p);
        return;
    }
    if (chipArea.contains (p))
    {
        // Choosing kits makes sense with new sounds on, so they are switched on before the chooser
        // is asked for.
        if (! newSounds && onNewSoundsChanged)
            onNewSoundsChanged (true);
        if (onRollWithChip)
            onRollWithChip (rollWithBounds());
        updateHover (p);
        return;
    }
    if (rollSquare.contains (p))
    {
        // The press just arms the roll; it fires in mouseUp if the pointer is still on the square.
        rollPressed = true;
        repaintRollArea();
        return;
    }
    if (editorRect (genreChipBounds()).contains (p) || generationOptionsKey().contains (p))
    {
        if (onGenreChip)
            onGenreChip (editorRect (genreChipBounds()));
        return;
    }
    takeRowClick (p);
}

void MachineBand::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = toEditor (e);
    if (dragKnob >= 0)
    {
        // A drag of 140 pixels covers the whole range and upwards raises the value: from 0.5,
        // moving up 35 pixels adds 0.25 and gives 0.75.
        float position = juce::jlimit (0.0f, 1.0f, pressAmount + (pressY - (float) p.y) / 140.0f);
        // Feel knobs catch on their centre, so a position of 0.51 becomes exactly 0.5 and is
        // reported as 0. Without this the neutral setting would be hard to hit by hand.
        if (dragKnob >= 4 && std::abs (position - 0.5f) <= 0.02f)
            position = 0.5f;
        if (! juce::approximatelyEqual (position, amounts[(size_t) dragKnob]))
            setAmount (dragKnob, position);
        return;
    }
    // Leaving the square cancels the roll, and returning with the button still down doesn't arm it
    // again.
    if (rollPressed && ! rollSquare.contains (p))
    {
        rollPressed = false;
        repaintRollArea();
    }
}

void MachineBand::mouseUp (const juce::MouseEvent& e)
{
    const auto p = toEditor (e);
    if (dragKnob >= 0)
    {
        // Cleared before updateHover, which would otherwise keep treating the released knob as the
        // hovered one.
        dragKnob = -1;
        updateHover (p);
        return;
    }
    if (rollPressed)
    {
        // The press is ended before onRoll runs, so the callback finds the button already
        // released.
        rollPressed = false;
        repaintRollArea();
        if (rollSquare.contains (p) && onRoll)
            onRoll();
    }
}

void MachineBand::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int knob = knobAt (toEditor (e));
    if (knob < 0)
        return;
    const bool feel = knob >= 4;
    // The default uses the range that onAmountChanged reports: -1 to 1 for feel, 0 to 1 for notes.
    // A feel default of 0.2 is therefore stored as position 0.6 and reported as 0.2. Without the
    // hook, both kinds of knob go to their middle position.
    const float d = amountDefault ? amountDefault (knob) : (feel ? 0.0f : 0.5f);
    amounts[(size_t) knob] = feel ? juce::jlimit (0.0f, 1.0f, 0.5f * d + 0.5f) : juce::jlimit (0.0f, 1.0f, d);
    if (onAmountChanged)
        onAmountChanged (knob, feel ? juce::jlimit (-1.0f, 1.0f, d) : amounts[(size_t) knob]);
    repaintPanel();
}

void MachineBand::mouseMove (const juce::MouseEvent& e)
{
    updateHover (toEditor (e));
}

void MachineBand::mouseExit (const juce::MouseEvent&)
{
    hoverChip = hoverTab = hoverKnob = hoverVersion = hoverArrow = hoverTakeButton = hoverDisc = -1;
    hoverTempo = hoverSoundBox = hoverChips = hoverGenre = hoverRoll = hoverTakeChip = false;
    hoverLength = 0;
    // Forgetting the last text lets sendHover report the same control again when the pointer comes
    // back to it.
    lastHover = {};
    repaint();
}

bool MachineBand::parseTakePackDrag (const juce::String& d, juce::String& packId, int& packTake)
{
    // The namespace is needed because this member hides the free function of the same name.
    return dusker::parseTakePackDrag (juce::var (d), packId, packTake);
}

bool MachineBand::isInterestedInDragSource (const SourceDetails& s)
{
    // Both results are thrown away; the parse serves as the test for whether the dragged item is a
    // take from a pack.
    juce::String pack;
    int take = 0;
    return parseTakePackDrag (s.description.toString(), pack, take);
}

void MachineBand::itemDragMove (const SourceDetails& s)
{
    const int target = dropTargetAt (s.localPosition);
    // Moves within one target are ignored, so the repaint and the hover text follow changes of
    // target.
    if (target == dropTarget)
        return;
    dropTarget = target;
    repaint();
    if (onHover)
        onHover (target == -1 ? juce::String ("KEEP IT AS A NEW TAKE")
                 : target >= 0 ? "PUT IT IN " + takes[(size_t) target].name
                               : juce::String());
}

void MachineBand::itemDragExit (const SourceDetails&)
{
    if (dropTarget == -2)
        return;
    dropTarget = -2;
    repaint();
    if (onHover)
        onHover ({});
}

void MachineBand::itemDropped (const SourceDetails& s)
{
    // Worked out again from the drop position instead of trusting the last move. The highlight is
    // cleared before the callback, and a drop outside the targets or one that doesn't parse is
    // ignored.
    const int target = dropTargetAt (s.localPosition);
    dropTarget = -2;
    repaint();
    juce::String pack;
    int take = 0;
    if (target != -2 && parseTakePackDrag (s.description.toString(), pack, take) && onTakePackDropped)
        onTakePackDropped (pack, target, take);
}
} // namespace dusker
