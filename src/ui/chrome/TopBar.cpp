/*
 * Lays out, paints and answers the mouse for a bar drawn in fixed coordinates 1100 px wide.
 * layoutTopBar turns the kit name into rectangles, which the component keeps and uses both to
 * paint and to find what a press hit, so refresh has to follow a new name. Mouse moves work out
 * the hover codes; a press on a dial stores the active drag and its start value, and dragging
 * builds on these until the release clears the drag. Feel changes go to the owner's drag callback
 * if there is one, otherwise straight to the processor's parameters. The painting is a free
 * function of layout, state and hover, so it needs no component.
 */
#include "ui/chrome/TopBar.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ui/chrome/FaceSwitch.h"
#include "ui/chrome/TransportLayout.h"
#include "ui/chrome/TransportTexts.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Wordmark.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour ink = palette::ink;
const juce::Colour teal { 0xff3c7f93 };
// Bits of TopBarState::bandHover, which this bar reads but does not set. They are separate from
// the chromeHover mask that mouseMove works out.
constexpr int nameHover = 0x800, prevHover = 0x80, nextHover = 0x200000;
} // namespace

// A 150 px name asks for 158 + 140 = 298 px, a 50 px name is raised to 96 and asks for 236. The
// cap is what the fixed widths leave: with a divider at 150 and keys of 60 and 100 it is 474 - 310
// = 164, and that wins. The cap can fall below zero, so the caller clamps the result.
int kitChooserWidth (int nameWidth, int wordmarkDivider, int clearKeyWidth, int chopKeyWidth) noexcept
{
    const int grown = juce::jlimit (96, 240, nameWidth + 8) + 140;
    return juce::jmin (grown, 1100 - 384 - wordmarkDivider - clearKeyWidth - chopKeyWidth - 242);
}

// Works inwards from both ends: the kit chooser follows the wordmark from the left, while settings
// key, tabs and feel dials are placed one after the other from the right edge at 1100. Each step
// reads the rectangle before it, so the order of the assignments matters.
TopBarLayout layoutTopBar (const juce::String& kitName)
{
    TopBarLayout t;
    // paintTopBar starts the wordmark 24 px in, so the 40 px leave 16 between it and the divider.
    t.wordmarkDivider = (int) std::ceil (wordmarkWidth (26.0f)) + 40;
    const int w15b = [] (const char* s) { return fonts::textWidth (fonts::untracked (15.0f, 700), s); } ("Clear");
    const int chop = fonts::textWidth (fonts::untracked (15.0f, 700), "Chop a break");
    // An empty name is measured as the "No kit" that gets painted for it.
    const int w = juce::jmax (0, kitChooserWidth (fonts::textWidth (fonts::untracked (15.0f, 600), kitName.isEmpty() ? "No kit" : kitName),
                                                  t.wordmarkDivider, w15b + 33, chop + 24));
    t.kitChooser = { t.wordmarkDivider + 10, 4, w, 36 };
    t.kitCover = { t.kitChooser.getX() + 6, 8, 28, 28 };
    // The 64 px taken off are the two 32 px arrow keys, which follow directly on the right.
    t.kitNameArea = { t.kitChooser.getX(), 4, juce::jmax (w - 64, 0), 36 };
    const int textLeft = t.kitCover.getRight() + 10;
    // The 26 px kept free on the right hold the caret. A 150 px name gives a 298 px chooser and a
    // 234 px name area, and the text gets 234 - 44 - 26 = 164 px, 14 more than it needs.
    t.kitNameText = { textLeft, 4, juce::jmax (0, t.kitNameArea.getRight() - 26 - textLeft), 36 };
    t.prevKitKey = { t.kitNameArea.getRight(), 4, 32, 36 };
    t.nextKitKey = { t.prevKitKey.getRight(), 4, 32, 36 };

    t.settingsKey = { 1100 - 64, 0, 64, 44 };
    // A tab is its bold label plus 26 px for the icon and the padding.
    const auto tab = [] (const char* s) { return fonts::textWidth (fonts::bold (12.0f), s) + 14 + 12; };
    const int mixerW = tab ("MIXER"), patternW = tab ("PATTERN");
    t.mixerTab = { t.settingsKey.getX() - 6 - mixerW, 0, mixerW, 44 };
    t.patternTab = { t.mixerTab.getX() - 3 - patternW, 0, patternW, 44 };

    t.feelRegionStart = t.patternTab.getX() - 170;
    const auto small = fonts::untracked (12.0f, 600);
    // Both dials take the wider label's width, so the two controls are the same size and a dial
    // sits at the same offset in each.
    const int labelW = juce::jmax (fonts::textWidth (small, "SWING"), fonts::textWidth (small, "LOOSE"));
    const int c = labelW + 38;
    // The spare width is cut in four: one share outside each control, the rest between them. With
    // a 36 px label c is 74, the room is 163 px, and (163 - 148) / 4 gives 3 px outside and 9 px
    // between. Too little room gives 0, not a negative gap.
    const int g = juce::jmax (((t.patternTab.getX() - 6) - 2 * c - (t.feelRegionStart + 1)) / 4, 0);
    t.swingControl = { t.feelRegionStart + 1 + g, 6, c, 32 };
    t.looseControl = { t.patternTab.getX() - 6 - g - c, 6, c, 32 };
    t.swingDial = { t.swingControl.getX() + labelW + 6, 6, 32, 32 };
    t.looseDial = { t.looseControl.getX() + labelW + 6, 6, 32, 32 };
    return t;
}

// Shows swing as the share of the first note in a pair: 0 reads 50%, 0.25 reads 54% and 1 reads
// 67%, from 66.67.
juce::String swingLabel (float swing, bool active, bool eighthGrid)
{
    if (! active)
        return "SWING";
    const int percent = roundHalfEven ((double) swing * 50.0 / 3.0 + 50.0);
    // The middle dot is two UTF-8 bytes, so it has to go through CharPointer_UTF8; juce::String
    // takes a plain char pointer as ASCII.
    return juce::String (percent) + juce::String (juce::CharPointer_UTF8 ("% \xc2\xb7")) + (eighthGrid ? "8" : "16");
}

juce::String looseLabel (float loose, bool active)
{
    if (! active)
        return "LOOSE";
    return juce::String (roundHalfEven ((double) loose * 100.0)) + "%";
}

void setFeelAmount (DuskerProcessor& p, bool humanize, float value)
{
    // A value that is not finite becomes 0 before the clamp, so infinity gives 0 and not 1. The
    // parameter takes normalised values, hence convertTo0to1. A parameter that is not found leaves
    // everything as it was.
    if (auto* param = p.getParameterState().getParameter (humanize ? paramid::humanize : paramid::swing))
        param->setValueNotifyingHost (param->convertTo0to1 (juce::jlimit (0.0f, 1.0f, std::isfinite (value) ? value : 0.0f)));
}

// Lays out for an empty name at once, so that getLayout and the hit tests have rectangles before
// the first refresh or resize. The bar may call itself opaque because paintTopBar begins by
// filling the whole area.
TopBar::TopBar (DuskerProcessor& p) : processor (p)
{
    setOpaque (true);
    layout = layoutTopBar ({});
}

void TopBar::refresh()
{
    layout = layoutTopBar (state.kitName);
    repaint();
}

// The component's own size plays no part: the layout depends on the kit name alone.
void TopBar::resized()
{
    layout = layoutTopBar (state.kitName);
}

// The cover is listed besides the name area because it can reach past it: in an 80 px chooser the
// name area is 16 px wide, while the cover ends 34 px in.
HelpRegion TopBar::regionAt (juce::Point<int> p) const
{
    return firstHelpRegion ({
        { layout.settingsKey, HelpRegion::settingsKey },   { layout.patternTab, HelpRegion::patternTab },
        { layout.mixerTab, HelpRegion::mixerTab },         { layout.swingControl, HelpRegion::swingControl },
        { layout.looseControl, HelpRegion::looseControl }, { layout.prevKitKey, HelpRegion::prevKitKey },
        { layout.nextKitKey, HelpRegion::nextKitKey },     { layout.kitNameArea, HelpRegion::kitChooser },
        { layout.kitCover, HelpRegion::kitChooser },
    }, p);
}

juce::String TopBar::hoverHelpAt (juce::Point<int> p) const
{
    HoverContext c;
    c.selectedLanesLabel = state.selectedLanesLabel;
    c.phoneItems = state.phoneItems;
    c.phoneKits = state.phoneKits;
    return hoverHelpText (regionAt (p), c);
}

// Returns 0 away from both dials. The empty transport layout leaves just this bar's two controls
// to match; TransportBar calls the same function the other way round, with two empty rectangles.
int TopBar::feelAt (juce::Point<int> p) const
{
    return dragTargetAt ({}, layout.swingControl, layout.looseControl, p);
}

void TopBar::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    ChromeRegions regions;
    regions.settingsKey = layout.settingsKey;
    regions.patternTab = layout.patternTab;
    regions.mixerTab = layout.mixerTab;
    const int mask = chromeHoverAt (regions, p, true, false);
    const int drag = feelAt (p);
    // Compared with the old hover before the next two lines overwrite it; afterwards the change
    // could no longer be seen.
    const bool repaintBar = chromeRepaintFor (chromeHover, mask).topBar || drag != hoverDrag;
    chromeHover = mask;
    hoverDrag = drag;
    if (repaintBar)
        repaint();
    // Sent on every move, also without a repaint, since the help regions are finer than the hover
    // mask.
    if (callbacks.onHint)
        callbacks.onHint (hoverHelpAt (p));
}

void TopBar::mouseExit (const juce::MouseEvent&)
{
    // While a dial is being dragged, leaving the bar does not by itself clear its highlight, as
    // the drag goes on outside.
    if (chromeHover != 0 || (hoverDrag != 0 && activeDrag == 0))
    {
        chromeHover = 0;
        hoverDrag = 0;
        repaint();
    }
    if (callbacks.onHint)
        callbacks.onHint ({});
}

// One press does one thing: the first area that holds the point wins. The arrow keys come before
// the name and cover, which matters in a very narrow chooser where the cover reaches under them.
void TopBar::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // Handled first and left with a return, so a right click neither steps the kit nor starts a
    // drag. Away from the dials it does nothing.
    if (e.mods.isPopupMenu())
    {
        const int code = feelAt (p);
        if (code != 0 && callbacks.onMidiLinkMenu)
        {
            const bool loose = code == dragtarget::loose;
            callbacks.onMidiLinkMenu (midiLearnSlotOf (loose ? paramid::humanize : paramid::swing),
                                      loose ? layout.looseControl : layout.swingControl);
        }
        return;
    }
    if (holds (layout.prevKitKey, p) || holds (layout.nextKitKey, p))
    {
        if (callbacks.onStepKit)
            callbacks.onStepKit (holds (layout.prevKitKey, p) ? -1 : 1);
    }
    else if (holds (layout.kitNameArea, p) || holds (layout.kitCover, p))
    {
        if (callbacks.onKitChooser)
            callbacks.onKitChooser();
    }
    else if (holds (layout.patternTab, p) || holds (layout.mixerTab, p))
    {
        if (callbacks.onPage)
            callbacks.onPage (holds (layout.patternTab, p) ? 0 : 1);
    }
    else if (holds (layout.settingsKey, p))
    {
        if (callbacks.onSettings)
            callbacks.onSettings();
    }
    else if (const int code = feelAt (p); code != 0)
    {
        // A nonzero activeDrag is what lets mouseDrag and mouseUp act. The start value comes from
        // the parameter, not from state, which may be showing a lane's own feel.
        activeDrag = code;
        dragStartValue = finiteParameterValue (processor.getParameterState(),
                                               code == dragtarget::loose ? paramid::humanize : paramid::swing);
        if (callbacks.onFeelBegin)
            callbacks.onFeelBegin (code == dragtarget::loose);
        repaint();
    }
}

// Works from the distance to the press, not to the last event, so rounding does not add up over a
// long drag.
void TopBar::mouseDrag (const juce::MouseEvent& e)
{
    if (activeDrag == 0)
        return;
    const bool humanize = activeDrag == dragtarget::loose, fine = e.mods.isShiftDown();
    const float dy = (float) e.getDistanceFromDragStartY();
    // With the callback set, its owner has to put the new value into state; this branch does not
    // touch it.
    if (callbacks.onFeelDrag)
        callbacks.onFeelDrag (humanize, dy, fine);
    else
    {
        // Moving up gives a negative dy and raises the value, 150 px for the full range. From 0.5,
        // 30 px up gives 0.5 + 30 / 150 = 0.7, or 0.52 with shift held. setFeelAmount clamps
        // whatever runs past the ends.
        setFeelAmount (processor, humanize, dragStartValue - dy * (fine ? 0.1f : 1.0f) / 150.0f);
        // Read back so that the dial shows what the parameter now holds, after clamping, and not
        // what was asked for.
        const auto v = finiteParameterValue (processor.getParameterState(), humanize ? paramid::humanize : paramid::swing);
        (humanize ? state.loose : state.swing) = v;
    }
    if (callbacks.onFeelChanged)
        callbacks.onFeelChanged();
    repaint();
}

void TopBar::mouseUp (const juce::MouseEvent& e)
{
    // Records the drag as one edit at its end, and just when the bar itself moved the parameter;
    // with onFeelDrag set, recording is left to the owner. It has to come before activeDrag is
    // cleared.
    if (activeDrag != 0 && ! callbacks.onFeelDrag)
        processor.edit ({}).record();
    activeDrag = 0;
    // Looks again at what lies under the pointer, since a drag may have ended far from its dial.
    hoverDrag = feelAt (e.getPosition());
    repaint();
}

// JUCE sends this after the second click's mouseUp, so the drag that click began is already
// closed.
void TopBar::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int code = feelAt (e.getPosition());
    if (code != 0 && callbacks.onFeelReset)
        callbacks.onFeelReset (code == dragtarget::loose);
}

namespace
{
void paintFeelDial (juce::Graphics& g, const TopBarState& state, const TopBarHover& in, juce::Rectangle<int> control,
                    juce::Rectangle<int> dial, int code, float value)
{
    // The same flag picks the number instead of the word, the stronger label and the dial's
    // highlight, so they change together.
    const bool active = code == in.activeDrag || code == in.hoverDrag;
    const bool noLanes = state.selectedLanesLabel.isEmpty();
    const auto laneColour = state.laneColour.isTransparent() ? teal : state.laneColour;
    // Lane colour is used for a label at rest with lanes selected; without lanes, or while active,
    // the label is ink. The dial keeps the lane colour even while active.
    const auto labelColour = noLanes || active ? ink.withAlpha (active ? 0.95f : 0.65f) : laneColour.darker (0.35f);
    const auto text = code == dragtarget::swing ? swingLabel (value, active, state.eighthGrid) : looseLabel (value, active);
    g.setColour (labelColour);
    g.setFont (fonts::untracked (12.0f, 600));
    // Reaches 10 px left of the control, because a text such as "54% ·16" is longer than the word
    // that set the label width: a 36 px label gets a 46 px box. It ends 6 px before the dial and
    // the text is set against that edge.
    const juce::Rectangle<int> box (control.getX() - 10, control.getY(), juce::jmax (0, dial.getX() - 6 - (control.getX() - 10)),
                                    control.getHeight());
    g.drawFittedText (text, box, juce::Justification::centredRight, 1, 0.8f);
    paintDial (g, dial.toFloat(), value, noLanes ? teal : laneColour, false, active ? 1.0f : 0.0f, 0.0f, false, false);
}
} // namespace

void paintEmptyKitCover (juce::Graphics& g, juce::Rectangle<int> cover)
{
    g.setColour (palette::paper.withAlpha (0.09f));
    g.fillRect (cover);
}

void veilKitCover (juce::Graphics& g, juce::Rectangle<int> cover)
{
    g.setColour (palette::paper.withAlpha (0.55f));
    g.fillRect (cover);
    paintCloudGlyph (g, juce::Rectangle<float> (14.0f, 14.0f).withCentre (cover.toFloat().getCentre()), ink);
}

void TopBar::paint (juce::Graphics& g)
{
    // The pointer is read at paint time because the hover mask has one bit for both tabs; paintTab
    // needs the position to tell them apart.
    paintTopBar (g, getLocalBounds(), layout, state, { chromeHover, activeDrag, hoverDrag, getMouseXYRelative() },
                 callbacks.paintCover);
}

// Paints from back to front, so the order of the blocks counts. The chooser works inside its own
// saved state, and its clip is gone again when the feel dials and tabs are drawn.
void paintTopBar (juce::Graphics& g, juce::Rectangle<int> bar, const TopBarLayout& layout, const TopBarState& state,
                  const TopBarHover& in, const std::function<void (juce::Graphics&, juce::Rectangle<int>)>& paintCover)
{
    g.fillAll (palette::cream);
    const float wm = std::ceil (wordmarkWidth (26.0f));
    paintWordmark (g, { (float) bar.getX() + 24.0f, (float) bar.getCentreY() - 13.0f, wm, 26.0f }, ink);

    g.setColour (ink.withAlpha (0.14f));
    for (int x : { layout.wordmarkDivider, layout.patternTab.getX() - 6, layout.settingsKey.getX() })
        g.fillRect (x, 0, 1, bar.getHeight());
    g.setColour (ink.withAlpha (0.16f));
    g.fillRect (0, bar.getBottom() - 2, bar.getWidth(), 1);
    g.setColour (ink.withAlpha (0.28f));
    g.fillRect (0, bar.getBottom() - 1, bar.getWidth(), 1);

    // Kit chooser.
    const bool browserOpen = state.panelMode == 4;
    const auto chooser = layout.kitChooser.toFloat().reduced (0.5f);
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path body;
        body.addRoundedRectangle (chooser, 3.0f);
        g.setColour (ink.withAlpha (0.065f));
        g.fillPath (body);
        // The washes below are plain rectangles; this clip keeps them from spilling over the
        // rounded corners.
        g.reduceClipRegion (body);
        const float wash = browserOpen ? 0.075f : 0.035f;
        g.setColour (ink.withAlpha (wash));
        // An open sound browser counts as hovering the name, so the chooser stays lit as long as
        // the browser shows.
        const bool nameHovered = (state.bandHover & nameHover) != 0 || browserOpen;
        if (nameHovered)
            g.fillRect (layout.kitNameArea);
        if ((state.bandHover & prevHover) != 0)
            g.fillRect (layout.prevKitKey);
        if ((state.bandHover & nextHover) != 0)
            g.fillRect (layout.nextKitKey);
        // A dark line along the top and a light one along the bottom make the chooser look sunk
        // into the bar.
        g.setColour (ink.withAlpha (0.16f));
        g.fillRect (chooser.withHeight (1.0f));
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        g.fillRect (chooser.withTop (chooser.getBottom() - 1.0f));
        g.setColour (ink.withAlpha (nameHovered ? 0.48f : 0.32f));
        g.drawRoundedRectangle (chooser, 3.0f, 1.0f);
        g.setColour (ink.withAlpha (0.18f));
        g.fillRect (layout.prevKitKey.getX(), layout.kitChooser.getY(), 1, layout.kitChooser.getHeight());

        {
            // A second saved state for the cover's rounded clip. It must end before the gold badge
            // further down, whose centre lies outside the cover's corner.
            juce::Graphics::ScopedSaveState cover (g);
            juce::Path coverShape;
            coverShape.addRoundedRectangle (layout.kitCover.toFloat(), 3.0f);
            g.reduceClipRegion (coverShape);
            if (paintCover)
                paintCover (g, layout.kitCover);
            else
                paintEmptyKitCover (g, layout.kitCover);
            if (state.downloadText.isNotEmpty())
            {
                g.setColour (palette::band.withAlpha (0.62f));
                g.fillRect (layout.kitCover);
                const auto c = layout.kitCover.toFloat().getCentre();
                g.setColour (palette::cream.withAlpha (0.26f));
                g.drawEllipse (c.x - 8.5f, c.y - 8.5f, 17.0f, 17.0f, 2.5f);
                juce::Path arc;
                // The arc runs clockwise from the top: a fraction of 0.25 fills a quarter. At
                // least 0.02 of the circle, about 7 degrees, is drawn so that a download which has
                // just begun can be seen.
                arc.addCentredArc (c.x, c.y, 8.5f, 8.5f, 0.0f, 0.0f,
                                   juce::MathConstants<float>::twoPi * juce::jmax (state.downloadFraction, 0.02f), true);
                g.setColour (palette::gold);
                g.strokePath (arc, juce::PathStrokeType (2.5f));
            }
        }
        if (state.phoneItems > 0)
        {
            const juce::Point<float> corner ((float) layout.kitCover.getRight() + 1.0f, (float) layout.kitCover.getY() - 1.0f);
            // The cream disc under the gold one leaves a 2 px ring that sets the badge off from
            // the cover.
            g.setColour (palette::cream);
            g.fillEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (corner));
            g.setColour (palette::gold);
            g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (corner));
        }
        juce::String name = state.kitName;
        // The count takes the name's place only when no kit is named. The layout measured "No kit"
        // for this case, giving at most 102 px of text; a longer line ends in an ellipsis.
        if (name.isEmpty() && state.downloadText.isNotEmpty())
            name = "Adding " + juce::String (state.downloadCount) + (state.downloadCount == 1 ? " kit" : " kits");
        if (name.isEmpty())
            name = "No kit";
        g.setColour (ink.withAlpha (state.kitNotInstalled ? 0.5f : 1.0f));
        g.setFont (fonts::untracked (15.0f, 600));
        g.drawText (name, layout.kitNameText, juce::Justification::centredLeft, true);
        paintCaret (g, { (float) layout.kitNameArea.getRight() - 24.0f, (float) layout.kitChooser.getCentreY() - 7.0f, 14.0f, 14.0f },
                    ink, browserOpen);
        paintChevron (g, layout.prevKitKey.toFloat().withSizeKeepingCentre (14.0f, 14.0f),
                      ink.withAlpha ((state.bandHover & prevHover) != 0 ? 1.0f : 0.6f), 0);
        paintChevron (g, layout.nextKitKey.toFloat().withSizeKeepingCentre (14.0f, 14.0f),
                      ink.withAlpha ((state.bandHover & nextHover) != 0 ? 1.0f : 0.6f), 1);
    }

    g.setColour (ink.withAlpha (0.15f));
    g.fillRect (layout.feelRegionStart, 0, 1, bar.getHeight());
    paintFeelDial (g, state, in, layout.swingControl, layout.swingDial, dragtarget::swing, state.swing);
    paintFeelDial (g, state, in, layout.looseControl, layout.looseDial, dragtarget::loose, state.loose);

    // Page tabs: a track around both, the current one raised.
    const auto segment = [] (juce::Rectangle<int> tab) { return tab.withSizeKeepingCentre (tab.getWidth(), 26); };
    g.setColour (ink.withAlpha (0.07f));
    g.fillRoundedRectangle (segment (layout.patternTab).getUnion (segment (layout.mixerTab)).expanded (3).toFloat(), 5.0f);
    // Each tab a segment of a segmented switch: PATTERN with the list icon, MIXER with the sliders.
    const auto paintTab = [&] (juce::Rectangle<int> tab, const char* label, int icon, bool selected) {
        const bool hovered = (in.chromeHover & chromebit::pageTab) != 0 && holds (tab, in.mouse);
        paintFaceSegment (g, segment (tab).toFloat(), label, icon, selected, ink, palette::paper, hovered ? 1.0f : 0.0f, false);
    };
    paintTab (layout.patternTab, "PATTERN", 0, state.page == 0);
    paintTab (layout.mixerTab, "MIXER", 2, state.page == 1);

    // The open settings panel wins over hovering, with twice the tint, and the two tints do not
    // add up.
    if (state.panelMode == 2)
    {
        g.setColour (ink.withAlpha (0.07f));
        g.fillRect (layout.settingsKey);
    }
    else if ((in.chromeHover & chromebit::settings) != 0)
    {
        g.setColour (ink.withAlpha (0.035f));
        g.fillRect (layout.settingsKey);
    }
    const auto box = juce::Rectangle<float> (16.0f, 16.0f).withCentre (layout.settingsKey.toFloat().getCentre()).translated (1.0f, 0.0f);
    g.setColour (ink);
    // Three bars 2 px high with 2 px between them, from 3 to 13 in the 16 px box.
    for (float y : { 3.0f, 7.0f, 11.0f })
        g.fillRect (box.getX() + 1.0f, box.getY() + y, 14.0f, 2.0f);
    if (state.updateOffered)
    {
        const juce::Point<float> corner (box.getRight() + 1.0f, box.getY() - 1.0f);
        g.setColour (palette::cream);
        g.fillEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (corner));
        g.setColour (palette::gold);
        g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (corner));
    }
}
} // namespace dusker
