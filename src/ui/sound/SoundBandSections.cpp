// The "SHAPE" frame's sections: the tabs, the EQ (four band keys, three dials for the shown
// band and its response curve over the wave well) and the hit response (the "DYNAMIC" toggle,
// DEPTH, DRIFT and WEIGHT, and the level and tone it gives across the velocities).
#include "core/LaneEqFrequencies.h"
#include "processor/engine/HitSound.h"
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/PageGeometry.h"
#include <cmath>
#include <tuple>

namespace dusker
{
namespace
{
// The tabs and buttons layer these colours: opaque paper first, then ink at low alpha for the face
// and higher alpha for the text. Light is for text on an accent face and for the lines in the
// graphs.
const juce::Colour ink { 0xff191309 };
const juce::Colour paper { 0xffece1c6 };
const juce::Colour light { 0xffefe6cf };
// Pixels of drag that take a dial through its whole 0 to 1 range; a fine drag needs four times as
// many.
constexpr float dialTravel = 140.0f;
// The graph is 268 px wide and 56 px high, so its 0 dB line is at y 533. Drawing, handle placement
// and handle dragging share these edges and must stay in step.
constexpr float graphLeft = 474.0f, graphRight = 742.0f, graphTop = 505.0f, graphBottom = 561.0f;
constexpr float twelveDb = 24.0f; // px of 12 dB in the EQ graph
// The ratio of the highest to the lowest Q, 8.0 / 0.3. It lets equal dial steps multiply Q by
// equal factors.
constexpr float qSpan = 26.667f;
const char* const tabNames[] = { "ENVELOPE", "EQ", "DYNAMICS" };

// Only the third tab changes its name; an index out of range is clamped to the nearest tab.
const char* tabName (int tab, bool effects) noexcept
{
    return tab == 2 && effects ? "EFFECTS" : tabNames[juce::jlimit (0, 2, tab)];
}
const char* const dynamicNames[] = { "DEPTH", "DRIFT", "WEIGHT" };
const char* const dynamicHelp[] = { "VELOCITY RESPONSE", "VARIATION BETWEEN HITS", "ORIGINAL HIT STRENGTH" };

// Logarithmic position on an axis from 30 Hz to 16 kHz, which is 30 * 533.33. 1 kHz gives
// log(33.3) / log(533.33), about 0.56. The floor of 1 Hz keeps the logarithm defined for zero or
// negative input, which then lands at 0.
float axisPosition (float hz) noexcept
{
    return juce::jlimit (0.0f, 1.0f, std::log (std::max (hz, 1.0f) / 30.0f) / std::log (533.33f));
}

float xOfHz (float hz) noexcept
{
    return graphLeft + (graphRight - graphLeft) * axisPosition (hz);
}

// Exponential mapping from 0.3 to 8.0: the middle of the dial gives 0.3 * sqrt(26.667), about
// 1.55, not the arithmetic middle.
float qFromDial (float p) noexcept
{
    return 0.3f * std::pow (qSpan, juce::jlimit (0.0f, 1.0f, p));
}

// The inverse of qFromDial. A Q of 1 sits at log(3.333) / log(26.667), about 0.37 of the travel; a
// stored Q outside 0.3 to 8 is shown at the nearer end.
float dialFromQ (float q) noexcept
{
    return juce::jlimit (0.0f, 1.0f, std::log (juce::jlimit (0.3f, 8.0f, q) / 0.3f) / std::log (qSpan));
}

// The outer bands are cuts, with a slope and no gain; bands 1 and 2 are bells, with gain and Q.
// Most EQ methods here branch on this.
bool isCut (int band) noexcept
{
    return band == 0 || band == 3;
}

// Values closer to zero than 0.05 print as plain "0.0 DB", so a tiny negative gain doesn't show as
// "-0.0". 3 dB prints as "+3.0 DB".
juce::String signedDb (float db)
{
    return (db > 0.05f ? "+" : "") + juce::String (std::abs (db) < 0.05f ? 0.0f : db, 1) + " DB";
}
} // namespace

juce::Rectangle<int> SoundBand::tabBounds (int tab, bool effects)
{
    return bandgeom::tabBounds (tab, effects, {});
}

juce::Rectangle<float> SoundBand::eqKeyBox (int band)
{
    return { 770.0f + 38.0f * (float) juce::jlimit (0, 3, band), 532.0f, 30.0f, 30.0f };
}

juce::Rectangle<float> SoundBand::eqDialBox (int dial)
{
    return { 924.0f + 48.0f * (float) juce::jlimit (0, 2, dial), 527.0f, 40.0f, 40.0f };
}

// The three dials span x 852 to 988, so the middle one is centred on x 920, as is the toggle above
// them.
juce::Rectangle<float> SoundBand::dynamicDialBox (int dial)
{
    return { 852.0f + 48.0f * (float) juce::jlimit (0, 2, dial), 527.0f, 40.0f, 40.0f };
}

// The width follows the measured text plus 9 px of padding on each side, and half of it is taken
// off 920 to keep the toggle centred over the dials.
juce::Rectangle<int> SoundBand::dynamicToggleBounds()
{
    const int w = fonts::textWidth (fonts::bold (12.0f), "DYNAMIC") + 18;
    return { 920 - w / 2, 501, w, 21 };
}

juce::String SoundBand::eqBandName (int band)
{
    static const char* const names[] = { "LOW CUT", "LOW MID", "HIGH MID", "HIGH CUT" };
    return names[juce::jlimit (0, 3, band)];
}

// 440 gives "440 HZ", 1234 gives "1.23 KHZ" and 12345 gives "12.3 KHZ"; one decimal is dropped
// from 10 kHz up to keep the text short.
juce::String SoundBand::formatHz (float hz)
{
    if (hz < 1000.0f)
        return juce::String (juce::roundToInt (hz)) + " HZ";
    return juce::String (hz / 1000.0f, hz >= 10000.0f ? 1 : 2) + " KHZ";
}

void SoundBand::selectTab (int tab)
{
    tab = juce::jlimit (0, 2, tab);
    // Nothing happens for the tab already open. The third tab also refuses to open for an ambiance
    // that has no effects to show, which is the case paintSectionTabs draws greyed out.
    if (tab == sectionTab || (tab == 2 && shown.ambiance && ! showsEffects()))
        return;
    sectionTab = tab;
    placeChopSeat();
    // The old press and hover refer to controls of the tab being left. Clearing them, with the
    // glide target and the cursor, keeps a highlight from carrying over to the new section.
    pressed = {};
    hover = {};
    hoverGlide.target = 0.0f;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    // Called once the new tab is in place, so a listener that reads the state back sees it. The
    // argument is true only for the EQ tab.
    if (onSectionChange)
        onSectionChange (tab == 1);
    ++repaints;
    repaint();
}

// The answer depends on the selected band: the gain dial is missing for the two cuts. Painting and
// dragging both ask here, so a missing dial is neither drawn live nor draggable.
bool SoundBand::eqDialExists (int dial) const noexcept
{
    return dial == 0 || dial == 2 || (dial == 1 && ! isCut (eqBand));
}

// Turns the stored EQ of the selected band into a dial position from 0 to 1; eqWithDial goes the
// other way, and the two must change together.
float SoundBand::eqDialPosition (int dial) const
{
    const auto& eq = shown.eq;
    // Bells are stored in arrays of two: band 1 uses entry 0 and band 2 uses entry 1. For a cut
    // the index is 0 but its entry isn't used.
    const size_t bell = eqBand == 2 ? 1u : 0u;
    switch (dial)
    {
        case 0: return eqBand == 0 ? eq.cutLo : eqBand == 3 ? eq.cutHi : eq.peakF[bell];
        // -12 to +12 dB maps to 0 to 1, so +3 dB gives 15 / 24 = 0.625. A cut has no gain and
        // reports the centre.
        case 1: return isCut (eqBand) ? 0.5f : juce::jlimit (0.0f, 1.0f, (eq.peakG[bell] + 12.0f) / 24.0f);
        case 2:
            // Slopes 1, 2 and 3 sit at 0, 0.5 and 1.
            return eqBand == 0 ? (float) (eq.cutLoSlope - 1) * 0.5f
                 : eqBand == 3 ? (float) (eq.cutHiSlope - 1) * 0.5f
                               : dialFromQ (eq.peakQ[bell]);
        default: return 0.0f;
    }
}

juce::String SoundBand::eqDialLabel (int dial) const
{
    if (dial == 1)
        return "GAIN";
    if (dial == 2)
        return isCut (eqBand) ? "SLOPE" : "Q";
    return "FREQ";
}

// Formats the position it is given rather than the stored value, so dragSection can show the text
// for the position just reached.
juce::String SoundBand::eqDialText (int dial, float p) const
{
    switch (dial)
    {
        case 0:
            // A cut position under 0.005 counts as off. eqStatus and eqHandleAt use the same
            // threshold, so text and handle agree.
            if (isCut (eqBand))
                return p < 0.005f ? juce::String ("OFF") : formatHz (eqBand == 0 ? laneeq::lowCutHz (p) : laneeq::highCutHz (p));
            return formatHz (laneeq::bellHz (p));
        case 1: return signedDb ((2.0f * p - 1.0f) * 12.0f);
        case 2:
            // The dial snaps to three slopes: position 0.6 gives round(1.2) = 1, hence 1 * 12 + 12
            // = 24 dB per octave.
            if (isCut (eqBand))
                return juce::String (juce::roundToInt (2.0f * p) * 12 + 12) + " DB/OCT";
            return "Q " + juce::String (qFromDial (p), 2);
        default: return {};
    }
}

// Takes the EQ as an argument so that applyEqHandle can describe new values without relying on
// them having reached shown. Which band it describes still comes from eqBand.
juce::String SoundBand::eqStatus (const LaneEQ& eq) const
{
    const auto sep = fonts::captionSeparator();
    if (isCut (eqBand))
    {
        const float v = eqBand == 0 ? eq.cutLo : eq.cutHi;
        if (v < 0.005f)
            return eqBandName (eqBand) + " OFF";
        const int slope = juce::jlimit (1, 3, eqBand == 0 ? eq.cutLoSlope : eq.cutHiSlope);
        return formatHz (eqBand == 0 ? laneeq::lowCutHz (v) : laneeq::highCutHz (v)) + sep + juce::String (slope * 12) + " DB/OCT";
    }
    const size_t b = eqBand == 2 ? 1u : 0u;
    return formatHz (laneeq::bellHz (eq.peakF[b])) + sep + juce::String (eq.peakG[b], 1) + " DB" + sep + "Q "
           + juce::String (eq.peakQ[b], 1);
}

// Works on a copy of the shown EQ and changes one value of the selected band; the result takes
// effect only when the caller passes it to onEqChange. For a cut, the gain dial returns the EQ
// unchanged.
LaneEQ SoundBand::eqWithDial (int dial, float p) const
{
    p = juce::jlimit (0.0f, 1.0f, p);
    auto eq = shown.eq;
    const size_t b = eqBand == 2 ? 1u : 0u;
    if (dial == 0)
        (eqBand == 0 ? eq.cutLo : eqBand == 3 ? eq.cutHi : eq.peakF[b]) = p;
    else if (dial == 1 && ! isCut (eqBand))
        eq.peakG[b] = (2.0f * p - 1.0f) * 12.0f;
    else if (dial == 2)
    {
        // Rounds to the nearest of three steps and shifts to the stored range 1 to 3: position 0.3
        // gives round(0.6) + 1 = 2.
        if (isCut (eqBand))
            (eqBand == 0 ? eq.cutLoSlope : eq.cutHiSlope) = juce::roundToInt (2.0f * p) + 1;
        else
            eq.peakQ[b] = qFromDial (p);
    }
    return eq;
}

float SoundBand::eqGraphY (float db) const noexcept
{
    const float middle = (graphTop + graphBottom) * 0.5f;
    // 12 dB is 24 px, so +6 dB lies at 533 - 12 = 521. The limit of 13.8 dB is 27.6 px, which
    // flattens a steep cut just inside the graph's 28 px half height.
    return juce::jlimit (graphTop, graphBottom, middle - juce::jlimit (-13.8f, 13.8f, db) / 12.0f * twelveDb);
}

float SoundBand::dynamicValue (int dial) const
{
    // Without a sound or a shown lane the dials rest at the default settings instead of values
    // left in shown.
    const HandSettings defaults;
    const auto& hand = hasSound && laneShown ? shown.hand : defaults;
    return dial == 0 ? hand.a : dial == 1 ? hand.b : hand.c;
}

juce::String SoundBand::dynamicText (int dial, float v) const
{
    if (dial < 2)
        return juce::String (juce::roundToInt (v * 100.0f)) + "%";
    // WEIGHT is centred: 0.5 reads "AS HEARD", 0.75 reads "HARD 50" and 0.2 reads "SOFT 60".
    const int r = juce::roundToInt ((v - 0.5f) * 200.0f);
    return r > 0 ? "HARD " + juce::String (r) : r < 0 ? "SOFT " + juce::String (-r) : juce::String ("AS HEARD");
}

// Bell handles follow frequency and gain. Cut handles stay on the 0 dB line and move only
// sideways; an off cut rests at its own edge of the graph, where it can still be grabbed.
juce::Point<float> SoundBand::eqHandleAt (int band) const
{
    const auto& eq = shown.eq;
    const float middle = (graphTop + graphBottom) * 0.5f;
    if (band == 0)
        return { eq.cutLo < 0.005f ? graphLeft : xOfHz (laneeq::lowCutHz (eq.cutLo)), middle };
    if (band == 3)
        return { eq.cutHi < 0.005f ? graphRight : xOfHz (laneeq::highCutHz (eq.cutHi)), middle };
    const size_t b = band == 2 ? 1u : 0u;
    return { xOfHz (laneeq::bellHz (eq.peakF[b])), eqGraphY (eq.peakG[b]) };
}

// Turns a pointer position into new values for one band, on a copy of the shown EQ. The band is
// passed in, so it needn't be the selected one. A point outside the graph is held to its edges.
LaneEQ SoundBand::eqWithHandleAt (int band, juce::Point<float> p) const
{
    auto eq = shown.eq;
    const float t = juce::jlimit (0.0f, 1.0f, (p.x - graphLeft) / (graphRight - graphLeft));
    // The inverse of axisPosition: t = 0 gives 30 Hz and t = 1 gives 16 kHz. This range must match
    // the one used to draw the curve, or handles would drift away from the pointer.
    const float hz = 30.0f * std::pow (533.333f, t);
    // The axis ends at 30 Hz and 16 kHz, where an off cut's handle sits: a cut dragged to
    // the graph's edge is off, as it is below 21 Hz and above 19.5 kHz.
    if (band == 0)
        eq.cutLo = t <= 0.0f || hz <= 21.0f ? 0.0f : juce::jlimit (0.0f, 1.0f, std::log (hz / 20.0f) / std::log (50.0f));
    else if (band == 3)
        eq.cutHi = t >= 1.0f || hz >= 19500.0f ? 0.0f : juce::jlimit (0.0f, 1.0f, std::log (hz / 20000.0f) / std::log (0.02f));
    else
    {
        // A bell stores the axis fraction itself as its frequency. Its gain comes from the height:
        // y 521 is 12 px above the middle, so 12 / 24 * 12 = +6 dB.
        const size_t b = band == 2 ? 1u : 0u;
        eq.peakF[b] = t;
        eq.peakG[b] = juce::jlimit (-12.0f, 12.0f, ((graphTop + graphBottom) * 0.5f - p.y) / twelveDb * 12.0f);
    }
    return eq;
}

LaneEQ SoundBand::eqWithHandleWheel (int band, float deltaY) const
{
    auto eq = shown.eq;
    // For a cut only the direction of the wheel counts: each event moves the slope by one step,
    // held to 1 to 3.
    const int step = deltaY > 0.0f ? 1 : -1;
    if (band == 0)
        eq.cutLoSlope = juce::jlimit (1, 3, eq.cutLoSlope + step);
    else if (band == 3)
        eq.cutHiSlope = juce::jlimit (1, 3, eq.cutHiSlope + step);
    else
    {
        auto& q = eq.peakQ[band == 2 ? 1u : 0u];
        // Q changes by a factor, so the wheel feels alike at both ends of the range: a delta of
        // 0.5 doubles it, -0.5 halves it.
        q = juce::jlimit (0.3f, 8.0f, q * std::pow (2.0f, 2.0f * deltaY));
    }
    return eq;
}

// A cut is switched off and gets the default slope of a fresh LaneEQ; a bell goes back to 0 dB and
// a Q of 1. A bell's frequency is kept, so its handle drops straight to the middle line.
LaneEQ SoundBand::eqWithHandleReset (int band) const
{
    auto eq = shown.eq;
    const LaneEQ plain;
    if (band == 0)
        std::tie (eq.cutLo, eq.cutLoSlope) = std::make_tuple (0.0f, plain.cutLoSlope);
    else if (band == 3)
        std::tie (eq.cutHi, eq.cutHiSlope) = std::make_tuple (0.0f, plain.cutHiSlope);
    else
        std::tie (eq.peakG[band == 2 ? 1u : 0u], eq.peakQ[band == 2 ? 1u : 0u]) = std::make_tuple (0.0f, 1.0f);
    return eq;
}

// The grabbed band becomes the shown one; the status line follows its new values.
void SoundBand::applyEqHandle (int band, const LaneEQ& eq)
{
    // Set before the callbacks, because eqStatus below picks the band it describes from eqBand.
    eqBand = juce::jlimit (0, 3, band);
    if (onEqChange)
        onEqChange (eq);
    if (onHoverText)
        onHoverText (eqStatus (eq));
    // This area takes in the graph, the band keys and the dials, since a new band changes all
    // three.
    repaintEditorArea ({ 454, 475, 632, 135 });
}

// Each branch tests its own conditions along with the zone, so a press on a control that is
// disabled or has no listener does nothing. Sliding controls are handled in dragSection.
void SoundBand::pressSection (const Hit& h)
{
    if (h.zone == tabZone)
        selectTab (h.index);
    else if (h.zone == retriggerChip && onRetriggerMenu)
        onRetriggerMenu (retriggerChipBounds());
    else if (h.zone == lookKey || h.zone == effectDial)
        pressEffects (h);
    else if (h.zone == normalizeKey && hasSound && onNormalize)
        onNormalize();
    else if (h.zone == reverseKey && hasSound && ! shown.ambiance && onReverse)
        onReverse();
    else if (h.zone == eqKey)
    {
        eqBand = juce::jlimit (0, 3, h.index);
        if (onHoverText)
            onHoverText (eqStatus (shown.eq));
        repaintEditorArea ({ 454, 475, 632, 135 });
    }
    else if (h.zone == dynamicToggle && hasSound && laneShown && onHand)
    {
        // The toggle is flipped on a copy and handed to the listener; shown isn't written here.
        auto hand = shown.hand;
        hand.on = ! hand.on;
        onHand (hand);
        repaintEditorArea ({ 454, 475, 632, 135 });
    }
}

void SoundBand::dragSection (const Hit& h, float travel, bool fine)
{
    // The value is worked out from where the drag began, not added up move by move, so going past
    // an end and back loses no position. From 0.2, a travel of 70 px gives 0.7, or 0.325 when
    // fine.
    const float v = juce::jlimit (0.0f, 1.0f, dragStartValue + travel / dialTravel * (fine ? 0.25f : 1.0f));
    if (h.zone == eqDial && eqDialExists (h.index) && onEqChange)
    {
        onEqChange (eqWithDial (h.index, v));
        if (onHoverText)
            onHoverText (eqDialLabel (h.index) + ": " + eqDialText (h.index, v));
    }
    else if (h.zone == lookAmountDial)
    {
        // The effect amount has its own drag handling, and the return skips the section repaint
        // below.
        dragLookAmount (travel, fine);
        return;
    }
    else if (h.zone == dynamicDial && onHand)
    {
        auto hand = shown.hand;
        (h.index == 0 ? hand.a : h.index == 1 ? hand.b : hand.c) = v;
        onHand (hand);
        // The status line explains what the dial does; its value appears under the dial itself
        // while it is pressed.
        if (onHoverText)
            onHoverText (dynamicHelp[juce::jlimit (0, 2, h.index)]);
    }
    repaintEditorArea ({ 454, 475, 632, 135 });
}

// Mode 1 is "CUT" and mode 2 is "FADE" with the time rounded to whole milliseconds. Mode 0,
// unknown modes and a missing lane all read "RING".
juce::String SoundBand::retriggerCaption() const
{
    if (! laneShown || shown.retrig == 0 || shown.retrig > 2)
        return "RING";
    return shown.retrig == 1 ? juce::String ("CUT") : "FADE " + juce::String (juce::roundToInt (shown.fadeMs));
}

juce::Rectangle<int> SoundBand::retriggerChipBounds() const
{
    const auto first = tabBounds (0, showsEffects());
    const int w = fonts::textWidth (fonts::bold (12.0f), retriggerCaption()) + 30;
    // A long caption moves the chip toward the tabs rather than over the "SHAPE" caption that
    // the frame's top edge carries from x 464 (SoundBandPaint); the chip's paper cut reaches
    // 5 px before it.
    const int clear = 464 + fonts::textWidth (fonts::bold (12.0f), "SHAPE") + 10;
    // The chip normally ends 14 px before the first tab. When its caption is too long for that,
    // its left edge stops at the "SHAPE" caption and the gap to the tabs shrinks instead.
    const int x = juce::jmax (first.getX() - 14 - w, clear);
    // If the room still runs out, the width is trimmed to end 4 px before the tabs, and it never
    // goes below zero.
    return { x, first.getY(), juce::jmax (0, juce::jmin (w, first.getX() - 4 - x)), first.getHeight() };
}

juce::Rectangle<int> SoundBand::reverseButtonBounds()
{
    const auto first = tabBounds (0);
    const int w = fonts::textWidth (fonts::bold (12.0f), "REVERSE") + 18;
    // Anchored by its right edge at x 1062, so a wider font grows the button to the left; only the
    // height and y come from the tabs.
    return { 1062 - w, first.getY(), w, first.getHeight() };
}

juce::Rectangle<int> SoundBand::normalizeButtonBounds()
{
    // Placed from the reverse button, 6 px to its left, so both move together when the text width
    // changes.
    const auto reverse = reverseButtonBounds();
    const int w = fonts::textWidth (fonts::bold (12.0f), "NORMALIZE") + 18;
    return { reverse.getX() - w - 6, reverse.getY(), w, reverse.getHeight() };
}

bool SoundBand::shownNormalized() const noexcept
{
    // With one layer selected only that layer counts, and an empty one is never normalized. A
    // negative layer means all of them together.
    if (shown.layer >= 0)
        return shown.present[shown.layer] && shown.norm[shown.layer];
    // All present layers must be normalized: with two present and one normalized the answer is
    // false. The flag makes a sound with no layers answer false too.
    bool any = false;
    for (int k = 0; k < 3; ++k)
        if (shown.present[k])
        {
            if (! shown.norm[k])
                return false;
            any = true;
        }
    return any;
}

void SoundBand::paintSoundButtons (juce::Graphics& g) const
{
    const bool active = hasSound && laneShown;
    g.setFont (fonts::bold (12.0f));
    // Draws one button. The fill and text differ for on, disabled and hovered states; on wins over
    // the others, and a disabled button ignores the hover.
    auto key = [&] (juce::Rectangle<int> r, const juce::String& text, bool on, bool enabled, int zone)
    {
        const auto box = r.toFloat();
        const float h = enabled && hover.zone == zone ? hoverGlide.value : 0.0f;
        g.setColour (paper);
        // A paper strip at y 486, 5 px wider than the button on each side, interrupts the frame's
        // edge behind it. The full paper face that follows is needed because the ink fill is
        // nearly transparent.
        g.fillRect (box.getX() - 5.0f, 486.0f, box.getWidth() + 10.0f, 2.0f);
        g.fillRoundedRectangle (box, 3.0f);
        g.setColour (on ? accent() : ink.withAlpha (! enabled ? 0.0315f : h > 0.5f ? 0.17f : 0.09f));
        g.fillRoundedRectangle (box, 3.0f);
        g.setColour (on ? light : ink.withAlpha (! enabled ? 0.203f : 0.58f + 0.42f * juce::jlimit (0.0f, 1.0f, h)));
        g.drawText (text, box, juce::Justification::centred, false);
    };
    // The chip names how a hit ends, with a small arrow for its menu; a built sound of the
    // workbench has no note retrigger of its own.
    if (! showsEffects())
    {
        const auto chip = retriggerChipBounds();
        key (chip.withTrimmedRight (12), retriggerCaption(), false, laneShown, retriggerChip);
        juce::Path arrow;
        const float ax = (float) chip.getRight() - 16.0f, ay = (float) chip.getCentreY() - 1.5f;
        arrow.addTriangle (ax, ay, ax + 6.0f, ay, ax + 3.0f, ay + 3.5f);
        g.setColour (ink.withAlpha (laneShown ? 0.5f : 0.2f));
        g.fillPath (arrow);
    }
    // NORMALIZE is painted on the first tab only, while REVERSE appears on all three and is greyed
    // out for an ambiance.
    if (sectionTab == 0)
        key (normalizeButtonBounds(), "NORMALIZE", active && shownNormalized(), active, normalizeKey);
    key (reverseButtonBounds(), "REVERSE", active && ! shown.ambiance && shown.reverse, active && ! shown.ambiance, reverseKey);
}

void SoundBand::paintSectionTabs (juce::Graphics& g) const
{
    const bool effects = showsEffects();
    const auto first = tabBounds (0, effects), last = tabBounds (2, effects);
    g.setColour (paper);
    // One strip covers the whole run of tabs, gaps included, so the frame's edge doesn't show
    // between them.
    g.fillRect ((float) first.getX() - 5.0f, 486.0f, (float) (last.getRight() - first.getX()) + 10.0f, 2.0f);
    const bool active = hasSound && laneShown;
    g.setFont (fonts::bold (12.0f));
    for (int t = 0; t < 3; ++t)
    {
        const auto r = tabBounds (t, effects).toFloat();
        // The tab that selectTab refuses to open is painted faint and skips the hover code, so it
        // doesn't look clickable.
        if (t == 2 && shown.ambiance && laneShown && ! effects)
        {
            g.setColour (paper);
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (ink.withAlpha (0.0315f));
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (ink.withAlpha (0.203f));
            g.drawText (tabName (t, effects), r, juce::Justification::centred, false);
            continue;
        }
        if (t == sectionTab)
        {
            // The accent marks the open tab only while a sound and its lane are shown; otherwise
            // the tab turns to ink, so the open section can still be told apart.
            g.setColour (active ? accent() : ink);
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (light);
        }
        else
        {
            const float h = hover.zone == tabZone && hover.index == t ? hoverGlide.value : 0.0f;
            g.setColour (paper);
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (ink.withAlpha (h > 0.5f ? 0.17f : 0.09f));
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (ink.withAlpha (0.58f + 0.42f * h));
        }
        g.drawText (tabName (t, effects), r, juce::Justification::centred, false);
    }
}

void SoundBand::paintEqSection (juce::Graphics& g) const
{
    const bool active = hasSound && laneShown;
    for (int k = 0; k < 4; ++k)
    {
        const auto box = eqKeyBox (k);
        const bool selected = k == eqBand;
        const bool hot = hover.zone == eqKey && hover.index == k && hoverGlide.value > 0.5f;
        g.setColour (selected ? (active ? accent() : ink.withAlpha (0.14f)) : ink.withAlpha (hot ? 0.17f : 0.09f));
        // The icon is drawn below over this face, from coordinates on a 16 unit grid.
        g.fillRoundedRectangle (box, 3.0f);
        // The band's shape: a rising or falling cut, or a bell.
        const auto c = selected && active && accent().getPerceivedBrightness() <= 0.62f ? light : ink;
        // The grid is scaled to 20 px, the 30 px key less 5 px on each side, so one unit is 1.25
        // px.
        const float u = 20.0f / 16.0f, x = box.getX() + 5.0f, y = box.getY() + 5.0f;
        juce::Path icon;
        if (k == 0)
        {
            icon.startNewSubPath (x + 2.5f * u, y + 13.0f * u);
            icon.cubicTo (x + 5.0f * u, y + 13.0f * u, x + 6.0f * u, y + 4.5f * u, x + 8.5f * u, y + 4.5f * u);
            icon.lineTo (x + 13.5f * u, y + 4.5f * u);
        }
        else if (k == 3)
        {
            icon.startNewSubPath (x + 2.5f * u, y + 4.5f * u);
            icon.lineTo (x + 7.5f * u, y + 4.5f * u);
            icon.cubicTo (x + 10.0f * u, y + 4.5f * u, x + 11.0f * u, y + 13.0f * u, x + 13.5f * u, y + 13.0f * u);
        }
        else
        {
            // The peak sits left of centre for the low bell and right of it for the high bell,
            // which tells the two icons apart.
            const float cx = k == 1 ? 6.5f : 9.5f;
            icon.startNewSubPath (x + 2.0f * u, y + 11.0f * u);
            icon.lineTo (x + (cx - 3.5f) * u, y + 11.0f * u);
            icon.quadraticTo (x + cx * u, y + 1.0f * u, x + (cx + 3.5f) * u, y + 11.0f * u);
            icon.lineTo (x + 14.0f * u, y + 11.0f * u);
        }
        g.setColour (c);
        g.strokePath (icon, juce::PathStrokeType (std::max (1.8f, 1.9f * u), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setColour (ink.withAlpha (0.62f));
    g.setFont (fonts::tracked (10.0f, 700));
    g.drawText (eqBandName (eqBand), juce::Rectangle<float> (770.0f, 573.0f, 144.0f, 11.0f), juce::Justification::centred, false);

    for (int j = 0; j < 3; ++j)
    {
        const auto box = eqDialBox (j);
        const bool exists = active && eqDialExists (j);
        // A pressed dial stays lit even when the pointer leaves it, and hovering counts only while
        // nothing is pressed, so a drag across a neighbour doesn't light it.
        const bool lit = exists && ((pressed.zone == eqDial && pressed.index == j) || (pressed.zone == none && hover.zone == eqDial && hover.index == j));
        const float v = eqDialPosition (j);
        if (exists)
            paintDial (g, box, v, accent(), false, lit ? 1.0f : 0.0f, pressed.zone == eqDial && pressed.index == j ? 1.0f : 0.0f, false, j == 1);
        else
        {
            // A dial that the band lacks, or that has no sound behind it, leaves an empty ring, so
            // the layout stays put when the band changes.
            g.setColour (ink.withAlpha (0.14f));
            g.drawEllipse (box.reduced (2.0f), 1.0f);
        }
        g.setColour (ink.withAlpha ((exists ? 0.62f : 0.21f) * (lit ? 1.0f : 0.72f)));
        // The caption under a lit dial changes from its name to its current value.
        const auto text = lit ? eqDialText (j, v) : juce::String();
        g.drawText (text.isNotEmpty() ? text : eqDialLabel (j), juce::Rectangle<float> (920.0f + 48.0f * (float) j, 573.0f, 48.0f, 11.0f),
                    juce::Justification::centred, false);
    }
}

void SoundBand::paintEqGraph (juce::Graphics& g) const
{
    g.setFont (fonts::tracked (10.0f, 700));
    const std::pair<float, const char*> marks[] = { { 100.0f, "100" }, { 1000.0f, "1K" }, { 10000.0f, "10K" } };
    for (const auto& [hz, text] : marks)
    {
        const float x = xOfHz (hz);
        g.setColour (light.withAlpha (0.09f));
        g.fillRect (x - 0.5f, 502.0f, 1.0f, 94.0f);
        g.setColour (light.withAlpha (0.3f));
        g.drawText (text, juce::Rectangle<float> (x - 15.0f, 503.0f, 30.0f, 10.0f), juce::Justification::centred, false);
    }
    const float middle = (graphTop + graphBottom) * 0.5f;
    g.setColour (light.withAlpha (0.05f));
    // These faint lines are 12 px above and below the middle, at +6 and -6 dB.
    g.fillRect (graphLeft, middle - twelveDb * 0.5f, graphRight - graphLeft, 1.0f);
    g.fillRect (graphLeft, middle + twelveDb * 0.5f, graphRight - graphLeft, 1.0f);
    g.setColour (light.withAlpha (0.16f));
    g.fillRect (graphLeft, middle - 0.5f, graphRight - graphLeft, 1.0f);

    const auto& eq = shown.eq;
    juce::Path curve, area;
    // The filled area starts and ends on the 0 dB line, so boosts fill above it and cuts below it,
    // while the separate open curve is stroked without that base line.
    area.startNewSubPath (graphLeft, middle);
    // One point per pixel column, 269 in all. The small margin on the end test keeps the last
    // column from being lost to rounding.
    for (float x = graphLeft; x <= graphRight + 0.001f; x += 1.0f)
    {
        const float f = 30.0f * std::pow (533.33f, (x - graphLeft) / (graphRight - graphLeft));
        // The response is worked out at a fixed 48 kHz, so the picture doesn't depend on the rate
        // the audio runs at.
        const float y = eqGraphY ((float) laneEqGainDb (eq, 48000.0, (double) f));
        if (x == graphLeft)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
        area.lineTo (x, y);
    }
    area.lineTo (graphRight, middle);
    area.closeSubPath();
    g.setColour (light.withAlpha (0.12f));
    g.fillPath (area);
    g.setColour (light.withAlpha (0.88f));
    g.strokePath (curve, juce::PathStrokeType (1.6f));

    for (int k = 0; k < 4; ++k)
    {
        const auto p = eqHandleAt (k);
        const bool hot = (pressed.zone == eqHandle && pressed.index == k) || (pressed.zone == none && hover.zone == eqHandle && hover.index == k);
        // Cuts get 9 px squares and bells 10 px circles; a hovered or dragged handle grows by 2.5
        // px around the same centre.
        const float s = (isCut (k) ? 9.0f : 10.0f) + (hot ? 2.5f : 0.0f);
        const auto r = juce::Rectangle<float> (s, s).withCentre (p);
        g.setColour (k == eqBand ? accent() : light.withAlpha (0.92f));
        if (isCut (k))
            g.fillRoundedRectangle (r, 1.5f);
        else
            g.fillEllipse (r);
        g.setColour (ink.withAlpha (0.55f));
        if (isCut (k))
            g.drawRoundedRectangle (r.reduced (0.5f), 1.5f, 1.0f);
        else
            g.drawEllipse (r.reduced (0.5f), 1.0f);
    }
}

void SoundBand::paintDynamicsSection (juce::Graphics& g) const
{
    const bool active = hasSound && laneShown;
    // The dials come alive only with the toggle on. The toggle itself needs just a sound and a
    // lane, or it could never be switched on.
    const bool on = active && shown.hand.on;
    const auto toggle = dynamicToggleBounds().toFloat();
    const float h = active && hover.zone == dynamicToggle ? hoverGlide.value : 0.0f;
    g.setColour (on ? accent() : ink.withAlpha (h > 0.5f ? 0.17f : 0.09f));
    g.fillRoundedRectangle (toggle, 3.0f);
    g.setColour (on ? light : ink.withAlpha (0.58f + 0.42f * juce::jlimit (0.0f, 1.0f, h)));
    g.setFont (fonts::bold (12.0f));
    g.drawText ("DYNAMIC", toggle, juce::Justification::centred, false);

    g.setFont (fonts::tracked (10.0f, 700));
    for (int k = 0; k < 3; ++k)
    {
        const auto box = dynamicDialBox (k);
        const bool lit = on && ((pressed.zone == dynamicDial && pressed.index == k) || (pressed.zone == none && hover.zone == dynamicDial && hover.index == k));
        const float v = dynamicValue (k);
        if (on)
        {
            const juce::Colour c (shown.colour);
            // A lane colour with zero alpha would make the dial invisible, so ink stands in for
            // it.
            paintDial (g, box, v, c.getAlpha() == 0 ? ink.withAlpha (0.62f) : c, false, lit ? 1.0f : 0.0f, 0.0f, false, false);
        }
        else
        {
            g.setColour (ink.withAlpha (0.14f));
            g.drawEllipse (box.reduced (2.0f), 1.0f);
        }
        g.setColour (ink.withAlpha ((on ? 0.62f : 0.21f) * (lit ? 1.0f : 0.72f)));
        g.drawText (lit ? dynamicText (k, v) : juce::String (dynamicNames[k]),
                    juce::Rectangle<float> (848.0f + 48.0f * (float) k, 573.0f, 48.0f, 11.0f), juce::Justification::centred, false);
    }
}

void SoundBand::paintResponseView (juce::Graphics& g) const
{
    const float top = 517.0f, bottom = 563.0f, left = 474.0f, right = 742.0f;
    // Maps -10 to +10 dB onto 46 px, 2.3 px per dB: 0 dB lies at y 540 and +6 dB at 526.2.
    // Stronger values are held at the edges.
    auto yOf = [&] (float db) { return bottom + (juce::jlimit (-10.0f, 10.0f, db) + 10.0f) * (top - bottom) / 20.0f; };
    g.setColour (light.withAlpha (0.05f));
    g.fillRect (left, yOf (6.0f), right - left, 1.0f);
    g.fillRect (left, yOf (-6.0f), right - left, 1.0f);
    g.setColour (light.withAlpha (0.14f));
    g.fillRect (left, yOf (0.0f), right - left, 1.0f);

    const OneShotAnalysis analysis = sample != nullptr ? sample->analysis : OneShotAnalysis {};
    // The curves depend on the analysis of the sample, so without one only the guide lines are
    // left.
    if (! analysis.analysed)
        return;
    const bool active = hasSound && laneShown && shown.hand.on;
    HandSettingsIn in;
    // Forced on whatever the toggle says, so the curves can be previewed faintly while the
    // response is off.
    in.on = true;
    in.amount = shown.hand.a;
    // DRIFT is left out: the view shows the steady response to velocity, not the variation between
    // hits.
    in.random = 0.0f;
    in.bias = shown.hand.c;
    in.range = shown.hand.d;
    juce::Path levelCurve, toneCurve;
    for (float x = left; x <= right; x += 1.0f)
    {
        // The x position stands for velocity, 0 at the left edge and 1 at the right.
        const float v = juce::jlimit (0.0f, 1.0f, (x - left) / std::max (right - left, 1.0f));
        const auto r = hitsound::handVariation (in, analysis, shown.role, v, 48000.0, 0, laneIndex, 0, 0);
        // The gain factor is turned into decibels, so 0.5 gives about -6 dB. The floor of 0.0001,
        // or -80 dB, avoids the logarithm of zero; yOf then holds it at the bottom.
        const float level = yOf (20.0f * std::log10 (std::max (r.gainFactor, 0.0001f)));
        // The tilt is already in decibels, so it shares the scale and guide lines of the level
        // curve.
        const float tone = yOf (r.tiltDb);
        if (x == left)
        {
            levelCurve.startNewSubPath (x, level);
            toneCurve.startNewSubPath (x, tone);
        }
        else
        {
            levelCurve.lineTo (x, level);
            toneCurve.lineTo (x, tone);
        }
    }
    g.setColour (light.withAlpha (active ? 0.26f : 0.1f));
    g.strokePath (levelCurve, juce::PathStrokeType (1.4f));
    g.setColour (active ? accent() : accent().withAlpha (0.26f));
    g.strokePath (toneCurve, juce::PathStrokeType (2.0f));
    g.setColour (light.withAlpha (0.34f));
    g.setFont (fonts::tracked (10.0f, 700));
    g.drawText ("SOFT", juce::Rectangle<float> (left, bottom - 12.0f, 60.0f, 12.0f), juce::Justification::centredLeft, false);
    g.drawText ("HARD", juce::Rectangle<float> (right - 60.0f, bottom - 12.0f, 60.0f, 12.0f), juce::Justification::centredRight, false);
}
} // namespace dusker
