// The rack's drawing: the empty state and the tabs of the rack instance, and each module panel
// with its power button, title, mode chip, sliders, mix dial and, for the EQ, the EQ view.
#include "ui/shared/ResponseCurves.h"
#include "ui/soundpanel/EqView.h"
#include "ui/soundpanel/SoundPanel.h"
#include "ui/soundpanel/SoundPanelTables.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker
{
namespace
{
// Shared by all the painters below; muted lies 65 % of the way from paper to ink.
const juce::Colour ink = palette::ink;
const juce::Colour paper = palette::cream;
const juce::Colour muted = paper.interpolatedWith (ink, 0.65f);

// The arc runs clockwise from 0.65 to 5.633 radians, measured from the top. As 5.633 is 2 pi -
// 0.65, the gap is centred on the top, where the stem passes through. The size is fixed; r only
// gives the centre.
void paintPowerGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto centre = r.getCentre().translated (0.0f, 0.5f);
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, 4.6f, 4.6f, 0.0f, 0.65f, 5.633f, true);
    g.setColour (c);
    g.strokePath (arc, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.drawLine (centre.x, centre.y - 6.0f, centre.x, centre.y, 1.4f);
}

// The sign s mirrors the shape vertically: pointing down, the ends lie 1 px above c and the tip 2
// px below it; pointing up, the reverse.
void paintVChevron (juce::Graphics& g, juce::Point<float> c, juce::Colour colour, bool up, float thickness)
{
    const float s = up ? -1.0f : 1.0f;
    juce::Path p;
    p.startNewSubPath (c.x - 3.0f, c.y - s);
    p.lineTo (c.x, c.y + 2.0f * s);
    p.lineTo (c.x + 3.0f, c.y - s);
    g.setColour (colour);
    g.strokePath (p, juce::PathStrokeType (thickness));
}

// Controls whose resting point is the middle of the track: paintSlider fills them from the centre
// outwards and marks the centre. They are matched by number, so a renumbered control must be
// changed here too.
bool isCentred (int id) noexcept
{
    return id == 14 || id == 16 || id == 29 || id == 30;
}
} // namespace

// The order matters: the mix control and the control whose caption follows the lane's effect mode
// are settled before the fixed table is searched. An id that matches nothing gives an empty
// string. The hover line uses these captions as well.
juce::String SoundPanel::captionOf (int id) const
{
    // mixControl() can be 0 for a module without a dial, so id 0 must not match it.
    if (id == mixControl() && id != 0)
        return moduleId == reverb ? "Send" : "Mix";
    if (id == 12 && lane() != nullptr)
        return soundpanel::variantControlCaption (lane()->modules.effectMode);
    for (const auto& slot : soundpanel::moduleControls (moduleId))
        if (slot.id == id)
            return slot.caption;
    if (id >= eqview::lowCut && id <= eqview::highCut)
        return "EQ";
    return {};
}

void SoundPanel::paint (juce::Graphics& g)
{
    if (compact)
        return paintLaneEditor (g);
    if (! rack)
        return;
    if (parent != nullptr)
        paintModule (g);
    else
        paintRackFace (g);
}

// Ends in one of three ways: a message when the mask is empty, bare paper while a module is open,
// or the row of tabs when the rack is collapsed.
void SoundPanel::paintRackFace (juce::Graphics& g)
{
    // The rack lies over the mixer's page: its tab row and empty state stand on the module's own
    // paper, not on what lies behind.
    g.fillAll (juce::Colour (0xffece1c6));
    const int mask = rackMask();
    if (mask == 0)
    {
        g.setColour (muted);
        g.setFont (fonts::tracked (12.0f, 700));
        // An empty mask has two causes, and the lane pointer tells them apart.
        g.drawFittedText (lane() != nullptr ? "NO EFFECTS ON THIS CHANNEL" : "SELECT A MIXER CHANNEL",
                          getLocalBounds().reduced (24), juce::Justification::centredLeft, 1);
        return;
    }
    if (! collapsed)
        return;
    g.setColour (ink.withAlpha (0.14f));
    g.fillRect (8, getHeight() - 28, getWidth() - 16, 1);
    for (auto& panel : modules)
    {
        const int id = panel->moduleId;
        const auto tab = tabs[(size_t) id];
        // An empty rect means that the layout gave this module no tab.
        if (tab.isEmpty())
            continue;
        const auto accent = panel->moduleColour();
        const bool on = isModuleOn (id);
        if (tab.contains (pointer.toInt()))
        {
            g.setColour (accent.withAlpha (0.12f));
            g.fillRoundedRectangle (tab.toFloat().reduced (2.0f, 3.0f), 3.0f);
        }
        paintPowerGlyph (g, tabPowers[(size_t) id].toFloat(), on ? accent.darker (0.4f) : muted.withAlpha (0.6f));
        g.setColour (ink.withAlpha (on ? 1.0f : 0.6f));
        g.setFont (fonts::tracked (12.0f, 700));
        const juce::String caption = id == saturation ? "Saturate" : moduleName (id);
        // 28 px on the left are kept for the power glyph and 18 on the right for the chevron, 46
        // in all. A 120 px tab leaves 74 px for the caption; the floor of 0 stops a narrow tab
        // from giving a negative width.
        g.drawText (caption.toUpperCase(), tab.withTrimmedLeft (28).withWidth (std::max (0, tab.getWidth() - 46)),
                    juce::Justification::centredLeft, true);
        paintVChevron (g, { (float) tab.getRight() - 9.0f, (float) tab.getCentreY() }, ink.withAlpha (0.6f), true, 1.2f);
    }
}

// The header is drawn from the module's own state and needs no lane; the mode chip and the
// controls come after the lane check. A switched-off module stays visible but faded.
void SoundPanel::paintModule (juce::Graphics& g)
{
    const auto accent = moduleColour();
    const bool on = isModuleOn (moduleId);
    g.fillAll (juce::Colour (0xffece1c6));
    // The divider belongs to the panel on its right, so a panel at the left edge draws none.
    if (getX() > 0)
    {
        g.setColour (ink.withAlpha (0.14f));
        g.fillRect (0, 8, 1, getHeight() - 16);
    }
    g.setColour (on ? accent.darker (0.35f) : ink.withAlpha (0.12f));
    g.fillEllipse (power.toFloat().reduced (3.0f));
    paintPowerGlyph (g, power.toFloat(), on ? paper : muted);

    g.setColour (ink.withAlpha (on ? 1.0f : 0.65f));
    g.setFont (fonts::display (20.0f));
    g.drawText (juce::String (soundpanel::moduleTitle (moduleId)).toUpperCase(), title, juce::Justification::centredLeft, true);
    // The actions key: three dots (the typefaces have no ellipsis glyph of this weight).
    g.setColour (muted);
    for (int i = -1; i <= 1; ++i)
        g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (actions.toFloat().getCentre().translated (5.0f * (float) i, 0.0f)));

    // An empty rect means there is no MORE/LESS key to draw. The label names what a click will do,
    // and the chevron points up while the panel is expanded.
    if (! more.isEmpty())
    {
        g.setColour (ink);
        g.setFont (fonts::tracked (12.0f, 700));
        g.drawText (expanded ? "LESS" : "MORE", more.withTrimmedRight (18), juce::Justification::centredLeft, false);
        paintVChevron (g, { (float) more.getRight() - 9.0f, (float) more.getCentreY() }, ink, expanded, 1.5f);
    }
    const Lane* l = lane();
    if (l == nullptr)
        return;
    if (! modeChip.isEmpty())
    {
        const auto chip = modeChip.toFloat();
        g.setColour (ink.withAlpha (modeChip.contains (pointer.toInt()) ? 0.1f : 0.055f));
        g.fillRoundedRectangle (chip, 3.0f);
        g.setColour (ink.withAlpha (0.2f));
        g.drawRoundedRectangle (chip.reduced (0.5f), 3.0f, 1.0f);
        g.setColour (ink.withAlpha (on ? 0.8f : 0.55f));
        g.setFont (fonts::untracked (12.0f, 500));
        // The reverb chip names the room, which is shared between channels, while the other
        // modules take the variant from this lane.
        const juce::String text = moduleId == reverb ? "Shared room: " + roomName()
                                                     : juce::String (soundpanel::effectVariantName (l->modules.effectMode));
        // The text starts 9 px in and leaves 23 px on the right for the chevron, so a 120 px chip
        // gives it 88 px.
        g.drawText (text, modeChip.withTrimmedLeft (9).withWidth (std::max (0, modeChip.getWidth() - 32)),
                    juce::Justification::centredLeft, true);
        paintVChevron (g, { (float) modeChip.getRight() - 11.0f, (float) modeChip.getCentreY() }, ink.withAlpha (0.6f), false, 1.2f);
    }
    // The EQ view takes the place of sliders, sync toggle and mix dial, hence the early return.
    if (moduleId == eq)
    {
        paintEq (g, on ? 1.0f : 0.35f);
        return;
    }
    // A control the current layout leaves out has an empty rect and is skipped.
    for (const auto& slot : soundpanel::moduleControls (moduleId))
        if (! rects[(size_t) slot.id].isEmpty())
            paintSlider (g, slot.id, captionOf (slot.id));
    if (! syncToggle.isEmpty())
    {
        const bool synced = controls.reverbSettings().sync;
        const auto r = syncToggle.toFloat();
        g.setColour (synced ? accent.darker (0.4f) : ink.withAlpha (0.09f));
        g.fillRoundedRectangle (r, 2.0f);
        const auto c = r.getCentre();
        g.setColour (synced ? paper : ink.withAlpha (0.75f));
        // Together with the line below, this draws a small musical note: a round head and a stem
        // on its right.
        g.drawEllipse (c.x - 3.0f, c.y + 1.0f, 3.5f, 3.5f, 1.3f);
        g.drawLine (c.x + 0.5f, c.y + 2.5f, c.x + 0.5f, c.y - 5.0f, 1.3f);
    }
    paintMixDial (g);
}

// Draws the dial and its label as one faded group. The value comes from shown, not from
// controlValue, so this painter only displays state and never changes it.
void SoundPanel::paintMixDial (juce::Graphics& g)
{
    const int id = mixControl();
    if (id == 0 || mixRect.isEmpty())
        return;
    const bool on = isModuleOn (moduleId);
    const bool shortPanel = isShort();
    const float box = shortPanel ? 44.0f : 52.0f;
    const int cell = shortPanel ? 48 : 64;
    const bool live = dragId == id || hoverControl == id;
    juce::Graphics::ScopedSaveState save (g);
    // The layer fades the finished drawing as a whole, so overlapping shapes don't show through
    // one another. Each begin needs its end before the saved state is restored.
    g.beginTransparencyLayer (on ? 1.0f : 0.35f);
    // Centres the dial cell and the 20 px label below it as one block. With a height of 100 and a
    // cell of 64, the block starts at 8, the dial ends at 72 and the label at 92.
    const auto cellRect = mixRect.withHeight (cell).withY (mixRect.getY() + (mixRect.getHeight() - cell - 20) / 2);
    paintDial (g, juce::Rectangle<float> (box, box).withCentre (cellRect.toFloat().getCentre()), shown[(size_t) id].value,
               moduleColour(), false, live ? 1.0f : 0.0f, dragId == id ? 1.0f : 0.0f, false, false);
    const auto below = juce::Rectangle<int> (mixRect.getX(), cellRect.getBottom(), mixRect.getWidth(), 20);
    g.setColour (ink.withAlpha (on ? 1.0f : 0.62f));
    g.setFont (live ? fonts::untracked (12.0f, 700) : fonts::tracked (10.0f, 700));
    // While the dial is hovered or dragged, its readout takes the caption's place.
    g.drawText (live ? controlReadout (id) : captionOf (id).toUpperCase(), below, juce::Justification::centred, false);
    g.endTransparencyLayer();
}

// Picks one of three text layouts, then draws track, fill and thumb from the geometry that
// sliderTrack returns. The thumb is painted last, over the end of the fill.
void SoundPanel::paintSlider (juce::Graphics& g, int id, const juce::String& caption)
{
    const auto r = rects[(size_t) id];
    const bool on = isModuleOn (moduleId);
    const auto f = moduleColour().darker (0.3f);
    const bool live = dragId == id || hoverControl == id;
    const bool twoColumns = isShort() && expanded;
    // Must stay the same test as in sliderTrack, or the text would be laid out for one arrangement
    // and the track for another.
    const bool sideBySide = (expanded && getHeight() >= 176) || (! expanded && isShort());
    juce::Graphics::ScopedSaveState save (g);
    g.beginTransparencyLayer (on ? 1.0f : 0.38f);
    const auto captionFont = fonts::tracked (12.0f, 700);
    const auto readoutFont = fonts::untracked (10.0f, 700);
    auto drawCaption = [&] (juce::Rectangle<int> area, const juce::String& text)
    {
        g.setColour (live ? f : ink);
        g.setFont (captionFont);
        g.drawText (text.toUpperCase(), area, juce::Justification::centredLeft, true);
    };
    auto drawReadout = [&] (juce::Rectangle<int> area)
    {
        g.setColour (ink.withAlpha (0.78f));
        g.setFont (readoutFont);
        g.drawText (controlReadout (id), area, juce::Justification::centredRight, false);
    };
    // The caption keeps to the first 60 px and the readout to the last 42, which leaves free the
    // span where sliderTrack puts the track. In two columns there is no room for both, so the
    // value replaces the caption while the control is live. Stacked, they share the top line.
    if (sideBySide)
    {
        drawCaption (r.withWidth (60), caption);
        drawReadout (r.withTrimmedLeft (r.getWidth() - 42));
    }
    else if (twoColumns)
        drawCaption (r.withHeight (14), live ? controlReadout (id) : caption);
    else
    {
        drawCaption (r.withHeight (17).withWidth (std::max (0, r.getWidth() - 45)), caption);
        drawReadout (juce::Rectangle<int> (r.getRight() - 42, r.getY(), 42, 17));
    }
    const auto [start, length] = sliderTrack (id);
    const juce::Rectangle<float> track (start.x, start.y, length, 4.0f);
    g.setColour (ink.withAlpha (0.11f));
    g.fillRoundedRectangle (track, 2.0f);
    g.setColour (ink.withAlpha (0.2f));
    g.fillRect (track.withHeight (1.0f));
    const float v = shown[(size_t) id].value;
    const float x = start.x + v * length;
    // The fill runs between from and x. With a track starting at 62 and 96 long, a value of 0.25
    // puts x at 86: a plain control fills 62 to 86, a centred one 86 to 110.
    const float from = isCentred (id) ? start.x + 0.5f * length : start.x;
    if (isCentred (id))
    {
        g.setColour (ink.withAlpha (0.4f));
        g.fillRect (juce::Rectangle<float> (start.x + 0.5f * length - 0.5f, start.y - 3.0f, 1.0f, 10.0f));
    }
    g.setColour (f);
    // Taking the smaller end and the absolute width lets a centred control fill to the left as
    // well.
    g.fillRoundedRectangle (juce::Rectangle<float> (std::min (from, x), start.y, std::abs (x - from), 4.0f), 2.0f);
    const float thumbHeight = twoColumns ? 12.0f : 15.0f;
    const juce::Rectangle<float> thumb (x - 5.5f, start.y + 4.0f - thumbHeight / 2.0f, 11.0f, thumbHeight);
    // Two offset, translucent copies of the thumb make its shadow, so they must be drawn before
    // the thumb itself.
    g.setColour (ink.withAlpha (0.1f));
    g.fillRoundedRectangle (thumb.translated (0.0f, 2.0f), 2.5f);
    g.setColour (ink.withAlpha (0.18f));
    g.fillRoundedRectangle (thumb.translated (0.0f, 1.0f), 2.5f);
    g.setColour (live ? f.brighter (0.12f) : f);
    g.fillRoundedRectangle (thumb, 2.5f);
    g.setColour (juce::Colours::black.withAlpha (0.28f));
    g.fillRect (juce::Rectangle<float> (thumb.getX() + 2.0f, thumb.getY(), 7.0f, 1.0f));
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    g.fillRect (juce::Rectangle<float> (thumb.getX() + 2.0f, thumb.getBottom() - 1.0f, 7.0f, 1.0f));
    g.endTransparencyLayer();
}

// Returns the cached curve while the plot, sample rate and EQ settings are unchanged, as paint
// runs far more often than they change. The reference points into eqCurve, so a later call with
// other values rewrites the path behind it. The caller makes sure that the plot has a width.
const juce::Path& SoundPanel::eqCurvePath (const LaneEQ& eq, juce::Rectangle<float> plot)
{
    const auto& c = eqCurve;
    // The EQ fields are compared one by one. A new field that affects the gain must be added here,
    // or the old curve would stay on screen after an edit.
    const bool same = c.valid && c.plot == plot && c.rate == analysisRate && c.eq.cutLo == eq.cutLo && c.eq.cutHi == eq.cutHi
                      && c.eq.cutLoSlope == eq.cutLoSlope && c.eq.cutHiSlope == eq.cutHiSlope && c.eq.peakF == eq.peakF
                      && c.eq.peakG == eq.peakG && c.eq.peakQ == eq.peakQ;
    if (same)
        return eqCurve.path;
    eqCurve.path.clear();
    // Takes 161 points, both edges included, so a 320 px plot is sampled every 2 px. Each x
    // becomes a frequency, its gain in dB is worked out, and the gain becomes a y.
    for (int k = 0; k <= 160; ++k)
    {
        const float x = plot.getX() + (float) k * plot.getWidth() / 160.0f;
        const float y = eqview::yOf (plot, laneEqGainDb (eq, analysisRate, eqview::hzAt (plot, x)));
        if (k == 0)
            eqCurve.path.startNewSubPath (x, y);
        else
            eqCurve.path.lineTo (x, y);
    }
    // Stores the inputs beside the path they produced, so the next call can compare against them.
    eqCurve = { eqCurve.path, plot, eq, analysisRate, true };
    return eqCurve.path;
}

// Paints from back to front: background, grid, spectrum, response curve, handles, readout. Without
// a lane it stops after the grid.
void SoundPanel::paintEq (juce::Graphics& g, float opacity)
{
    const Lane* l = lane();
    const auto area = eqArea.toFloat();
    const auto plot = eqview::plotIn (area);
    const auto accent = l != nullptr ? juce::Colour (l->colour).darker (0.25f) : ink;
    juce::Graphics::ScopedSaveState save (g);
    g.beginTransparencyLayer (opacity);
    g.setColour (ink.withAlpha (0.065f));
    g.fillRoundedRectangle (plot.expanded (5.0f), 3.0f);
    g.setFont (fonts::untracked (12.0f, 600));
    // The readout of a live handle uses the strip below the plot where the frequency labels stand,
    // so the labels give way to it.
    const bool handleLive = (dragId >= eqview::lowCut && dragId <= eqview::highCut)
                            || (hoverControl >= eqview::lowCut && hoverControl <= eqview::highCut);
    const std::pair<float, const char*> lines[] = { { 100.0f, "100" }, { 1000.0f, "1k" }, { 10000.0f, "10k" } };
    for (const auto& [hz, text] : lines)
    {
        const float x = eqview::xOf (plot, hz);
        g.setColour (ink.withAlpha (0.14f));
        g.fillRect (juce::Rectangle<float> (x, plot.getY(), 1.0f, plot.getHeight()));
        if (! handleLive)
        {
            g.setColour (muted);
            g.drawText (text, juce::Rectangle<float> (28.0f, 14.0f).withCentre ({ x, plot.getBottom() + 4.0f + 7.0f }),
                        juce::Justification::centred, false);
        }
    }
    const std::pair<float, const char*> gains[] = { { 12.0f, "+12" }, { 0.0f, "0" }, { -12.0f, "-12" } };
    for (const auto& [db, text] : gains)
    {
        const float y = eqview::yOf (plot, db);
        // The 0 dB line is stronger than the others, as it marks where the EQ leaves the level
        // unchanged.
        g.setColour (ink.withAlpha (db == 0.0f ? 0.2f : 0.08f));
        g.fillRect (juce::Rectangle<float> (plot.getX(), y, plot.getWidth(), 1.0f));
        g.setColour (muted);
        g.drawText (text, juce::Rectangle<float> (area.getX(), y - 7.0f, 19.0f, 14.0f), juce::Justification::centredRight, false);
    }
    if (l == nullptr)
    {
        // This early way out must close the layer too.
        g.endTransparencyLayer();
        return;
    }
    const auto& bands = rackSpectrum().shown();
    // Skips the spectrum when every band is practically silent, which would otherwise leave an
    // outline along the bottom edge.
    if (*std::max_element (bands.begin(), bands.end()) > 0.001f && plot.getWidth() > 0.0f)
    {
        // The clip applies to this block only; the curve and handles drawn later may reach past
        // the plot's edge.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (plot.expanded (2.0f).toNearestInt());
        juce::Path shape;
        shape.startNewSubPath (plot.getBottomLeft());
        // Dividing by 95 puts the band with index 95 on the right edge, so the number belongs with
        // bandCount and must follow it. On a 190 px plot the bands lie 2 px apart, and a level of
        // 1 reaches the top.
        for (int j = 0; j < Spectrum::bandCount; ++j)
            shape.lineTo (plot.getX() + (float) j * plot.getWidth() / 95.0f, plot.getBottom() - bands[(size_t) j] * plot.getHeight());
        shape.lineTo (plot.getBottomRight());
        shape.closeSubPath();
        g.setColour (accent.withAlpha (0.19f));
        g.fillPath (shape);
        g.setColour (accent.withAlpha (0.55f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }
    if (plot.getWidth() > 0.0f)
    {
        g.setColour (accent);
        g.strokePath (eqCurvePath (l->eq, plot),
                      juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    // Walks the handles by their consecutive ids. A live handle is larger, and it is filled while
    // live or active; an idle one shows paper inside its outline.
    for (int h = eqview::lowCut; h <= eqview::highCut; ++h)
    {
        const auto c = eqview::handleCentre (l->eq, plot, (eqview::Handle) h);
        const bool live = dragId == h || hoverControl == h;
        const float radius = live ? 5.5f : 4.5f;
        const auto dot = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (c);
        g.setColour (live || eqview::isActive (l->eq, (eqview::Handle) h) ? accent : paper);
        g.fillEllipse (dot);
        g.setColour (accent);
        g.drawEllipse (dot, 1.2f);
    }
    // The dragged handle comes before the hovered one, so the readout stays with the drag even if
    // the pointer passes over another handle. The range test below also rejects 0, when neither is
    // set.
    const int live = dragId != 0 ? dragId : hoverControl;
    if (live >= eqview::lowCut && live <= eqview::highCut)
    {
        g.setColour (ink);
        g.drawText (controlReadout (live), juce::Rectangle<float> (area.getX(), plot.getBottom() + 4.0f, area.getWidth(), 16.0f),
                    juce::Justification::centred, false);
    }
    g.endTransparencyLayer();
}
} // namespace dusker
