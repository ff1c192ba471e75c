/*
 * Lays out the effect panel and turns presses, drags and wheel turns into edits of the effect it
 * shows. Both open calls end in openWith(), which takes a new EffectEdits, hooks its callbacks and
 * sizes the slab; the bounds methods derive each part's place from that slab, so pressing and
 * hovering find the same areas. Knobs, switch and modes go through EffectEdits, while the EQ
 * handles write the lane directly and call changed() themselves. A drag starts in
 * panelMouseDown(), which notes a band or a knob, and ends in panelMouseUp().
 */
#include "ui/mixer/FxPanel.h"
#include "core/LaneEqFrequencies.h"
#include "ui/toolkit/Fonts.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
constexpr float lnThousand = 6.9077552789821368f;

bool hasMasterParam (const EffectSpec& s, int row) noexcept
{
    return row >= 0 && row < 6 && s.params[(size_t) row].masterParam != nullptr;
}

juce::String signedOneDecimal (float v)
{
    return (v > 0.0f ? "+" : "") + juce::String (v, 1);
}
} // namespace

int FxPanel::channelShown() const noexcept
{
    // With nothing shown the answer is -2, which differs from the master's -1 and from
    // outsideLoop, -3.
    return edits != nullptr ? edits->channelIndex() : -2;
}

bool FxPanel::isChainKind() const noexcept
{
    const int k = kindShown();
    return k >= module::age && k <= module::limit;
}

int FxPanel::modeCount() const noexcept
{
    if (edits == nullptr || edits->lane() == nullptr)
        return 0;
    if (edits->kind() == module::effect)
        return 3;
    const auto& s = effectSpec (edits->kind());
    return isChainKind() && s.hasModes && s.modeField != nullptr ? 3 : 0;
}

void FxPanel::setMasterValues (const std::map<juce::String, float>& values)
{
    // The panel keeps its own copy because each opening brings a new EffectEdits, which is filled
    // from it.
    masterCopy = values;
    if (edits != nullptr)
        edits->masterValues = values;
}

void FxPanel::openAt (PatternModel& pattern, int channel, int kind, juce::Colour colour, juce::Rectangle<int> anchor)
{
    openWith (std::make_unique<EffectEdits> (pattern, channel, kind), colour, anchor);
}

void FxPanel::openOn (std::function<Lane*()> findLane, int kind, juce::Colour colour, juce::Rectangle<int> anchor)
{
    openWith (std::make_unique<EffectEdits> (std::move (findLane), kind), colour, anchor);
}

void FxPanel::openWith (std::unique_ptr<EffectEdits> shown, juce::Colour colour, juce::Rectangle<int> anchor)
{
    edits = std::move (shown);
    const int kind = edits->kind();
    edits->masterValues = masterCopy;
    // Set before the knobs are counted: bell 1 gives the EQ three knobs, where a cut would give
    // two.
    edits->selectedBand = 1;
    edits->onChange = [this] { changed(); };
    edits->onHostParameter = [this] (const juce::String& id, float v)
    {
        if (onMasterParameter)
            onMasterParameter (id, v);
    };
    accent = colour;
    spectrum.clear();
    const bool withLane = edits->lane() != nullptr;
    const int n = paramCount();
    const int cols = std::min (std::max (n, 1), 3);
    int width = 0, height = 0;
    if (kind == module::eq)
        width = 420;
    else if (isChainKind())
        width = 468;
    else
        width = (withLane ? std::max (cols * 108, 300) : cols * 108) + 32;
    if (isChainKind())
        height = 254;
    else
    {
        // The bases 216, 152 and 50 are the knob tops of knobBounds(), 200, 136 and 34, plus a
        // margin of 16, so the two must change together. An EQ with its one row of knobs comes to
        // 216 + 74 = 290.
        height = withLane ? (kind == module::eq ? 216 : 152) : 50;
        height += kind == module::effect ? 25 : 0;
        height += n > 0 ? 74 * ((n + cols - 1) / cols) : 0;
    }
    if (! placeNear (anchor, width, height, true))
        return;
    open (slab, arrowSide, arrowPos);
    repaint();
}

void FxPanel::changed()
{
    if (onChanged)
        onChanged();
    repaint();
}

juce::Rectangle<int> FxPanel::bodyBounds() const
{
    if (edits == nullptr || edits->lane() == nullptr)
        return { slab.getX() + 16, slab.getY() + 34, slab.getWidth() - 32, 0 };
    const int h = edits->kind() == module::eq ? 156 : (isChainKind() ? 116 : 92);
    return { slab.getX() + 16, slab.getY() + 34, slab.getWidth() - 32, h };
}

juce::Rectangle<int> FxPanel::knobBounds (int i) const
{
    const int n = paramCount();
    if (edits == nullptr || i < 0 || i >= n)
        return {};
    if (isChainKind())
    {
        const auto& s = effectSpec (edits->kind());
        // A knob with a masterParam is set 14 px apart, and when the last knob is one the group is
        // widened by as much to stay centred. Four knobs on a 468 px slab then take 4 * 84 + 14 =
        // 350 px: the first starts at 59, the last at 325.
        const int lead = hasMasterParam (s, n - 1) ? 1 : 0, apart = hasMasterParam (s, i) ? 1 : 0;
        const int x = slab.getX() + slab.getWidth() / 2 - (n * 84 + 14 * lead) / 2 + i * 84 + 14 * apart;
        return { x, slab.getY() + 160, 84, 88 };
    }
    const int cols = std::min (std::max (n, 1), 3);
    const int top = edits->lane() == nullptr ? 34 : (edits->kind() == module::eq ? 200 : 136);
    const int x = ((i % cols) * 2 - cols) * 54 + slab.getWidth() / 2 + slab.getX();
    const int y = slab.getY() + top + (edits->kind() == module::effect ? 25 : 0) + (i / cols) * 74;
    return { x, y, 108, 74 };
}

juce::Rectangle<int> FxPanel::modeChip (int i) const
{
    const int count = modeCount();
    if (i < 0 || i >= count)
        return {};
    const auto font = fonts::bold (12.0f);
    std::array<int, 3> widths {};
    int total = 0;
    // All chips are measured even for one, since both placements below start from the total width.
    for (int k = 0; k < count; ++k)
    {
        static const char* const variants[] = { "RING", "FOLD", "CRUSH" };
        const juce::String text = edits->kind() == module::effect ? juce::String (variants[k]) : effectSpec (edits->kind()).modeText (k);
        widths[(size_t) k] = fonts::textWidth (font, text) + 20;
        total += widths[(size_t) k] + (k > 0 ? 4 : 0);
    }
    int x = edits->kind() == module::effect ? slab.getX() + 16 + (slab.getWidth() - 32 - total) / 2
                                             : slab.getRight() - 41 - total;
    // EFFECTS has its chips between the body, which ends at 34 + 92 = 126, and its knobs, which
    // knobBounds() moves down 25 px to 161 for them.
    const int y = edits->kind() == module::effect ? slab.getY() + 130 : slab.getY() + 8;
    for (int k = 0; k < i; ++k)
        x += widths[(size_t) k] + 4;
    return { x, y, widths[(size_t) i], 21 };
}

juce::Rectangle<float> FxPanel::eqGraph() const
{
    return bodyBounds().toFloat().reduced (10.0f, 8.0f);
}

juce::Point<float> FxPanel::eqHandleCentre (int band) const
{
    const auto g = eqGraph();
    const Lane* l = edits != nullptr ? edits->lane() : nullptr;
    if (l == nullptr)
        return g.getCentre();
    // Each decade takes a third of the width: 200 Hz lies at ln 10 / ln 1000 = 1/3.
    auto xOf = [&g] (float hz)
    { return g.getX() + g.getWidth() * std::log (std::clamp (hz, 20.0f, 20000.0f) / 20.0f) / lnThousand; };
    const auto& eq = l->eq;
    switch (band)
    {
        case 0: return { xOf (laneeq::lowCutHz (eq.cutLo)), g.getCentreY() };
        case 3: return { xOf (laneeq::highCutHz (eq.cutHi)), g.getCentreY() };
        default:
        {
            const size_t b = band == 1 ? 0 : 1;
            // The scale is 15 dB for 44% of the height, so a bell at +12 dB sits 35.2% of the
            // height above the middle.
            return { xOf (laneeq::bellHz (eq.peakF[b])),
                     g.getCentreY() - std::clamp (eq.peakG[b], -15.0f, 15.0f) / 15.0f * g.getHeight() * 0.44f };
        }
    }
}

int FxPanel::eqHandleAt (juce::Point<float> p) const
{
    if (edits == nullptr || edits->kind() != module::eq || edits->lane() == nullptr)
        return -1;
    // Where handles overlap, the lower band number wins.
    for (int band = 0; band < 4; ++band)
        if (eqHandleCentre (band).getDistanceFrom (p) < 13.0f)
            return band;
    return -1;
}

void FxPanel::setEqBandFromPoint (int band, juce::Point<float> p)
{
    Lane* l = edits != nullptr ? edits->lane() : nullptr;
    if (l == nullptr)
        return;
    const auto g = eqGraph();
    const float t = std::clamp ((p.x - g.getX()) / std::max (g.getWidth(), 1.0f), 0.0f, 1.0f);
    // The inverse of xOf in eqHandleCentre(): the middle, t = 0.5, gives 20 * 31.6 = 632 Hz.
    const float f = 20.0f * std::pow (1000.0f, t);
    auto& eq = l->eq;
    // Each band has its own logarithmic range: the low cut 20 Hz to 1 kHz, the high cut 20 kHz
    // down to 400 Hz, the bells 30 Hz to 16 kHz. For the low cut 200 Hz gives ln 10 / ln 50 =
    // 0.59; a point outside the range stops at its end.
    if (band == 0)
        eq.cutLo = std::clamp (std::log (f / 20.0f) / std::log (50.0f), 0.0f, 1.0f);
    else if (band == 3)
        eq.cutHi = std::clamp (std::log (f / 20000.0f) / std::log (0.02f), 0.0f, 1.0f);
    else
    {
        const size_t b = band == 1 ? 0 : 1;
        eq.peakF[b] = std::clamp (std::log (f / 30.0f) / std::log (533.3333f), 0.0f, 1.0f);
        eq.peakG[b] = std::clamp ((g.getCentreY() - p.y) / std::max (g.getHeight() * 0.44f, 1.0f) * 15.0f, -12.0f, 12.0f);
    }
    changed();
}

void FxPanel::panelMouseDown (const juce::MouseEvent& e)
{
    if (edits == nullptr)
        return;
    const auto p = e.position;
    if (onButton().contains (p.toInt()))
    {
        edits->pressSwitch();
        repaint();
        return;
    }
    if (closeButton().contains (p.toInt()))
    {
        dismiss();
        return;
    }
    for (int i = 0; i < modeCount(); ++i)
        if (modeChip (i).contains (p.toInt()))
        {
            edits->pressMode (i);
            return;
        }
    // A right press ends here whether or not it hits a knob, so it cannot start a drag.
    if (e.mods.isPopupMenu())
    {
        for (int i = 0; i < paramCount(); ++i)
            if (const char* id = edits->hostParamId (i); id != nullptr && knobBounds (i).contains (p.toInt()))
            {
                if (onKnobLinkMenu)
                    onKnobLinkMenu (id, knobBounds (i));
                return;
            }
        return;
    }
    Lane* l = edits->lane();
    // The EQ returns from this branch in every case: the knobs under its graph show values and do
    // not start a drag.
    if (edits->kind() == module::eq)
    {
        const int band = eqHandleAt (p);
        if (band < 0)
            return;
        dragBand = band;
        edits->selectedBand = band;
        // Told before the first write, so that the reset by a double click falls inside the
        // gesture too; panelMouseUp() ends it.
        if (onGesture)
            onGesture (true);
        // A cut goes back to 0, shown as OFF, and a bell to 0 dB with its frequency and Q kept.
        if (e.getNumberOfClicks() >= 2 && l != nullptr)
        {
            if (band == 0)
                l->eq.cutLo = 0.0f;
            else if (band == 3)
                l->eq.cutHi = 0.0f;
            else
                l->eq.peakG[band == 1 ? 0u : 1u] = 0.0f;
            changed();
        }
        repaint();
        return;
    }
    for (int i = 0; i < paramCount(); ++i)
        if (knobBounds (i).contains (p.toInt()))
        {
            dragKnob = i;
            dragStart = p;
            valueAtStart = edits->paramValue (i);
            if (onGesture)
                onGesture (true);
            if (e.getNumberOfClicks() >= 2)
                edits->setParam (i, edits->paramDefault (i));
            repaint();
            return;
        }
}

void FxPanel::panelMouseDrag (const juce::MouseEvent& e)
{
    if (edits == nullptr)
        return;
    if (dragBand >= 0)
    {
        setEqBandFromPoint (dragBand, e.position);
        return;
    }
    if (dragKnob >= 0)
    {
        // 140 px of travel cover the whole range, or 560 px with shift. The value is counted from
        // where the drag began: from 0.5, 35 px up gives 0.75, with shift 0.5625.
        const float k = e.mods.isShiftDown() ? 0.25f : 1.0f;
        edits->setParam (dragKnob, valueAtStart + (dragStart.y - e.position.y) * k / 140.0f);
    }
}

void FxPanel::panelMouseUp (const juce::MouseEvent&)
{
    // Read before the fields are cleared, so that a release with no drag behind it does not report
    // the end of a gesture.
    const bool wasDragging = dragKnob >= 0 || dragBand >= 0;
    dragKnob = dragBand = -1;
    if (wasDragging && onGesture)
        onGesture (false);
    repaint();
}

void FxPanel::panelWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    if (edits == nullptr || edits->lane() == nullptr)
        return;
    if (edits->kind() == module::eq)
    {
        const int band = eqHandleAt (e.position);
        // A sideways turn with deltaY 0 would otherwise count as downward below.
        if (band < 0 || std::abs (w.deltaY) <= 0.0001f)
            return;
        if (onWheelTurn)
            onWheelTurn();
        auto& eq = edits->lane()->eq;
        if (band == 0 || band == 3)
        {
            auto& slope = band == 0 ? eq.cutLoSlope : eq.cutHiSlope;
            // Steps of 12 dB, held to 12, 24 or 36 as knobText() shows them.
            slope = std::clamp (slope + (w.deltaY > 0.0f ? 1 : -1), 1, 3);
        }
        else
        {
            auto& q = eq.peakQ[band == 1 ? 0u : 1u];
            // Multiplying and dividing by the same factor makes a turn up and one down cancel,
            // except at the limits.
            q = std::clamp (w.deltaY > 0.0f ? q * 1.18f : q / 1.18f, 0.3f, 8.0f);
        }
        changed();
        return;
    }
    for (int i = 0; i < paramCount(); ++i)
        if (knobBounds (i).contains (e.position.toInt()))
        {
            if (onWheelTurn)
                onWheelTurn();
            edits->setParam (i, edits->paramValue (i) + w.deltaY * 0.12f);
            return;
        }
}

void FxPanel::panelMouseMove (const juce::MouseEvent& e)
{
    if (edits == nullptr)
        return;
    const auto p = e.position.toInt();
    closeHover = closeButton().contains (p);
    hoverBand = eqHandleAt (e.position);
    hoverChip = -1;
    for (int i = 0; i < modeCount(); ++i)
        if (modeChip (i).contains (p))
            hoverChip = i;
    hoverKnob = -1;
    for (int i = 0; i < paramCount(); ++i)
        if (knobBounds (i).contains (p))
            hoverKnob = i;
    // Comes before the onHover test, so that the panel is redrawn for the new hover state with no
    // listener set.
    repaint();
    if (! onHover)
        return;
    if (closeHover)
        onHover ("CLOSE EFFECT");
    else if (onButton().contains (p))
        onHover ("TOGGLE EFFECT");
    else if (hoverBand >= 0)
        onHover ("DRAG TO SHAPE EQ");
    else if (hoverChip >= 0)
        onHover (edits->modeHover (hoverChip));
    else if (hoverKnob >= 0)
        onHover (edits->knobHover (hoverKnob));
    else
        onHover ({});
}

void FxPanel::panelMouseExit()
{
    if (onHover)
        onHover ({});
    hoverBand = hoverChip = hoverKnob = -1;
    closeHover = false;
    repaint();
}

void FxPanel::dismissed()
{
    // With the drag forgotten, a mouse drag that still arrives writes nothing.
    dragKnob = hoverKnob = dragBand = hoverBand = -1;
    closeHover = false;
}

juce::String FxPanel::knobLabel (int i) const
{
    if (edits->kind() == module::eq)
    {
        static const char* const cut[] = { "FREQ", "SLOPE" };
        static const char* const bell[] = { "FREQ", "GAIN", "Q" };
        return edits->selectedBand == 1 || edits->selectedBand == 2 ? bell[std::clamp (i, 0, 2)] : cut[std::clamp (i, 0, 1)];
    }
    const auto& p = effectSpec (edits->kind()).params[(size_t) std::clamp (i, 0, 5)];
    return edits->onMaster() && p.masterLabel != nullptr ? p.masterLabel : p.label;
}

juce::String FxPanel::knobText (int i) const
{
    if (edits->isHostParam (i))
        return juce::String ((int) std::nearbyint (edits->paramValue (i) * 100.0f)) + "%";
    if (edits->kind() != module::eq)
        return edits->valueText (i);
    const Lane* l = edits->lane();
    if (l == nullptr)
        return {};
    const auto& eq = l->eq;
    const int band = edits->selectedBand;
    if (band == 0 || band == 3)
    {
        const float v = band == 0 ? eq.cutLo : eq.cutHi;
        if (i == 1)
            return juce::String (12 * (band == 0 ? eq.cutLoSlope : eq.cutHiSlope)) + " DB";
        // A cut at or below 0.004 reads OFF, so a handle near its end need not be exactly at 0.
        return v <= 0.004f ? juce::String ("OFF") : frequencyText (band == 0 ? laneeq::lowCutHz (v) : laneeq::highCutHz (v));
    }
    const size_t b = band == 1 ? 0 : 1;
    if (i == 0)
        return frequencyText (laneeq::bellHz (eq.peakF[b]));
    if (i == 1)
        return signedOneDecimal (eq.peakG[b]);
    return juce::String (eq.peakQ[b], 1);
}
} // namespace dusker
