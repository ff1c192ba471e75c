// The steps face's tool strip: the repeat rate, the MIDI OUT key and the mode it switches, in
// which every lane card offers its lane's MIDI to drag into the host.
#include "ui/editor/pattern/PatternSection.h"
#include "ui/chrome/HoverHelp.h"
#include "ui/toolkit/Palette.h"

namespace dusker::editor
{
// The strip starts at the right edge of the face switch, so the switch needs its bounds before
// this runs. Painting and hit testing both read the rects stored here, which keeps the drawn keys
// and the clickable ones in the same places.
void PatternSection::layoutStepsStrip()
{
    stepsStrip.rects = stepsstrip::layout (shell.layoutRegions().recordBar, faceSwitch.getRight());
}

void PatternSection::setMidiOutMode (bool on)
{
    // A repeated call with the same state stops here, which spares the window a full layout and
    // two repaints.
    if (stepsStrip.midiOut == on)
        return;
    stepsStrip.midiOut = on;
    sequencerPanel.setPadsFace (on);
    // Called by hand because the window's own size has not changed, so JUCE would not call it.
    shell.window().resized();
    shell.window().repaint (shell.layoutRegions().content);
    shell.window().repaint (shell.layoutRegions().recordBar);
}

// Resets the flag and the panel together, as setMidiOutMode (false) does, but without a layout or
// repaint.
void PatternSection::dropMidiOutMode()
{
    stepsStrip.midiOut = false;
    sequencerPanel.setPadsFace (false);
}

void PatternSection::paintDragToDawSheet (juce::Graphics& g)
{
    const auto strip = shell.layoutRegions().recordBar;
    if (strip.isEmpty())
        return;
    // While the faces cross-fade the strip follows the one coming in.
    const bool changing = ! padsFadeSettled;
    const float opacity = ! changing ? 1.0f : padsView ? padView.getAlpha() : sequencerPanel.getAlpha();
    // The same flag guards the begin and the end of the layer, so the two calls stay paired. From
    // 0.999 up the strip counts as opaque and is drawn directly.
    const bool layered = opacity < 0.999f;
    if (layered)
        g.beginTransparencyLayer (opacity);
    g.setColour (palette::paper.withAlpha (0.07f));
    g.fillRect (strip);
    if (padsView || changing)
        paintRecordBar (g);
    else
    {
        stepsstrip::Look look;
        look.midiOut = stepsStrip.midiOut;
        look.repeatRate = dusker.getPadInput().repeatRateSteps();
        // The key stays lit while its menu is up. The flag alone is not enough, because the ink
        // menu is shared with other menus and may already be hidden.
        look.repeatHovered = stepsStrip.hovered == StepsStripState::repeat || (repeatMenuOpen && shell.overlays().inkMenu().isVisible());
        // One glide serves both keys: only the hovered one reads it, so the key just left is dark
        // at once.
        const float fade = stepsStrip.hoverFade.value;
        look.midiOutHover = stepsStrip.hovered == StepsStripState::midiOutKey ? fade : 0.0f;
        look.doneHover = stepsStrip.hovered == StepsStripState::done ? fade : 0.0f;
        stepsstrip::paint (g, stepsStrip.rects, look);
    }
    if (layered)
        g.endTransparencyLayer();
}

void PatternSection::tickStepsStrip()
{
    if (stepsStrip.hoverFade.step())
        shell.window().repaint (shell.layoutRegions().recordBar);
}

// No key answers until the pads have faded out and the steps face has settled, which is also when
// the keys are painted. In MIDI OUT mode only the done key is tested, so the repeat area and the
// MIDI OUT key are dead there.
int PatternSection::stepsStripPartAt (juce::Point<int> p) const
{
    const auto& r = stepsStrip.rects;
    if (shell.pages().pageNow() != Page::pattern || padsView || ! padsFadeSettled || ! r.strip.contains (p))
        return StepsStripState::none;
    if (stepsStrip.midiOut)
        return r.doneKey.contains (p) ? StepsStripState::done : StepsStripState::none;
    if (r.repeatArea.contains (p))
        return StepsStripState::repeat;
    if (r.midiOutKey.contains (p))
        return StepsStripState::midiOutKey;
    return StepsStripState::none;
}

bool PatternSection::stepsStripMouseDown (const juce::MouseEvent& e)
{
    const auto p = shell.window().positionOf (e);
    // A popup click is turned down even over a key, so the caller can handle it.
    if (e.mods.isPopupMenu())
        return false;
    switch (stepsStripPartAt (p))
    {
        case StepsStripState::repeat: showRepeatRateMenu(); return true;
        // The lookup returns this key only while the mode is off, so the toggle turns it on here.
        case StepsStripState::midiOutKey: setMidiOutMode (! stepsStrip.midiOut); return true;
        case StepsStripState::done: setMidiOutMode (false); return true;
        default: return false;
    }
}

bool PatternSection::stepsStripMouseMove (juce::Point<int> p)
{
    const int part = stepsStripPartAt (p);
    // The move that leaves a key still passes this test, so the light and the help text are
    // cleared once. Later moves outside return early and leave the hover help alone.
    if (part == StepsStripState::none && stepsStrip.hovered == StepsStripState::none)
        return false;
    if (part != stepsStrip.hovered)
    {
        stepsStrip.hovered = part;
        // Entering a key runs the light from 0 to 1; leaving runs from 0 to 0, so it goes out
        // without a fade.
        stepsStrip.hoverFade = { 0.0f, part != StepsStripState::none ? 1.0f : 0.0f, 0.34f };
        shell.window().repaint (shell.layoutRegions().recordBar);
    }
    const auto region = part == StepsStripState::repeat       ? HelpRegion::repeatRate
                        : part == StepsStripState::midiOutKey ? HelpRegion::midiOutKey
                                                              : HelpRegion::none;
    HoverContext context;
    context.patternPage = shell.pages().pageNow() == Page::pattern;
    shell.showHoverHelp (hoverHelpText (region, context));
    return part != StepsStripState::none;
}
} // namespace dusker::editor
