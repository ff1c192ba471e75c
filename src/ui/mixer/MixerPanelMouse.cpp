// The mixer panel's gestures: keys, fader and knob drags (fine with Shift), double-click
// resets, the wheel, the scroll bar and presses on the effect chain.
#include "ui/mixer/MixerPanel.h"
#include "core/LaneRack.h"
#include "core/ModuleSlots.h"
#include "mix/RackEdits.h"
#include "ui/shared/EffectCatalogue.h"

namespace dusker
{
namespace
{
// A 20-pixel square centred on the row's height. It starts 2 pixels left of the row, but callers
// test the row itself first, so that overhang never takes a press.
juce::Rectangle<int> switchBox (juce::Rectangle<int> r)
{
    const int m = r.getY() + r.getHeight() / 2;
    return { r.getX() - 2, m - 10, 20, 20 };
}

juce::Rectangle<int> removeBox (juce::Rectangle<int> r)
{
    const int m = r.getY() + r.getHeight() / 2;
    return { r.getRight() - 19, m - 9, 19, 19 };
}

// The thumb takes the visible share of the lanes: with lanes and track both 600 wide and maxScroll
// 200, it is 600 * 600 / 800 = 450. The panel's paint uses the same formula, and the two must
// agree or a press would miss the drawn thumb.
int thumbWidth (juce::Rectangle<int> lanes, juce::Rectangle<int> track, int maxScroll)
{
    return juce::jmax (32, lanes.getWidth() * track.getWidth() / (maxScroll + lanes.getWidth()));
}

juce::String dashed (const juce::String& head, const char* tail)
{
    // The dash goes through fromUTF8 because juce::String's plain char constructor expects ASCII.
    return head + juce::String::fromUTF8 (" \xe2\x80\x94 ") + tail;
}
} // namespace

// Only the master's level and pan have a parameter id; a lane's gesture is opened and closed with
// an empty one.
juce::String MixerPanel::gestureParameter (const ControlRef& c) const
{
    if (c.channel != -1)
        return {};
    return c.isLevel ? "masterGain" : "masterPan";
}

// The first match wins. Keys and slots come before controlAt, so a level or pan readout appears
// only where none of them claimed the point. The hit areas must match those in mouseDown, or the
// hint would promise a different action.
juce::String MixerPanel::hoverTextAt (juce::Point<int> p) const
{
    const int s = stripAt (p);
    if (s >= 0)
    {
        const auto& st = strips[(size_t) s];
        const int channel = channelOfStrip (s);
        const auto* lane = channelLane (channel);
        if (st.clearKey.expanded (3, 0).contains (p))
            return channel == -1 ? "RESET MASTER EFFECTS" : "CLEAR LANE EFFECTS";
        if (st.fxKey.expanded (3, 2).contains (p))
            return lane != nullptr && lane->fxOff ? "ENABLE LANE EFFECTS" : "BYPASS LANE EFFECTS";
        if (channel >= 0 && st.duckRow.contains (p))
            return switchBox (st.duckRow).contains (p) ? "TOGGLE DUCKING" : "EDIT SIDECHAIN DUCKING";
        for (int i = 0; i < 7; ++i)
            if (const auto slot = st.slots[(size_t) i]; slot.contains (p))
            {
                const int id = slotModule (channel, i);
                if (id < 0)
                    return "ADD AN EFFECT";
                if (switchBox (slot).contains (p))
                    return "TOGGLE EFFECT";
                if (removeBox (slot).contains (p))
                    return "REMOVE EFFECT";
                if (id == module::sound)
                    return "WHAT THE PRESET DOES HERE";
                if (quickParam (id) < 0)
                    return "EDIT / DRAG TO REORDER";
                return juce::String::fromUTF8 ("OPEN \xc2\xb7 DRAG ACROSS FOR ") + quickParamName (channel, id);
            }
        if (channel == -1 && st.deckRow.contains (p))
            return deckHint();
        if (st.muteKey.contains (p))
            return "TOGGLE LANE MUTE";
        if (channel >= 0 && st.soloKey.contains (p))
            return "TOGGLE LANE SOLO";
    }
    const auto c = controlAt (p);
    if (! c.valid())
        return {};
    if (c.isLevel)
        return "LEVEL: " + readout (c) + " DB";
    return (c.channel == -1 ? "BALANCE: " : "PAN: ") + readout (c);
}

void MixerPanel::updateHover (juce::Point<int> p)
{
    hoverControl = controlAt (p);
    hoverStrip = stripAt (p);
    // Everything is cleared before the early return, so leaving the strips leaves no stale
    // highlight. hoverSlot means something only together with hoverSlotStrip, as each strip has
    // the same slot indices.
    hoverSlot = hoverSlotStrip = hoverFxKey = hoverClearKey = -1;
    hoverSlotSwitch = hoverSlotRemove = false;
    if (hoverStrip < 0)
        return;
    const auto& st = strips[(size_t) hoverStrip];
    if (st.fxKey.expanded (3, 2).contains (p))
        hoverFxKey = hoverStrip;
    else if (st.clearKey.expanded (3, 0).contains (p))
        hoverClearKey = hoverStrip;
    for (int i = 0; i < 7; ++i)
        if (st.slots[(size_t) i].contains (p))
        {
            hoverSlot = i;
            hoverSlotStrip = hoverStrip;
            hoverSlotSwitch = switchBox (st.slots[(size_t) i]).contains (p);
            hoverSlotRemove = removeBox (st.slots[(size_t) i]).contains (p);
        }
}

void MixerPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    updateHover (p);
    hint (hoverTextAt (p));
    setMouseCursor (hoverControl.valid() ? juce::MouseCursor::DraggingHandCursor
                    : hoverFxKey >= 0 || hoverClearKey >= 0 ? juce::MouseCursor::PointingHandCursor
                                                              : juce::MouseCursor::NormalCursor);
    repaint();
}

void MixerPanel::mouseExit (const juce::MouseEvent&)
{
    hoverControl = {};
    hoverStrip = hoverSlot = hoverSlotStrip = hoverFxKey = hoverClearKey = -1;
    hoverSlotSwitch = hoverSlotRemove = false;
    // The gesture must be closed before chain is reset, since amountDrag is the only record that
    // one is open.
    if (chain.amountDrag && onGesture)
        onGesture (false, {});
    chain = {};
    hint ({});
    repaint();
}

// Keys, the duck row and empty slots act on the press. A filled slot only records it in chain,
// because whether it is a click, a reorder or an amount drag is known only from chainDrag and
// releaseChain.
void MixerPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    dragControl = {};
    if (maxScroll > 0 && scrollTrack.expanded (0, 2).contains (p))
    {
        const int tw = thumbWidth (lanesArea, scrollTrack, maxScroll);
        const int thumbX = scrollTrack.getX() + (scrollTrack.getWidth() - tw) * scroll / maxScroll;
        scrollDrag = true;
        // Keeping the offset from the thumb's left edge means the first drag event continues from
        // the current scroll instead of jumping the thumb to the pointer.
        scrollGrab = p.x - thumbX;
        return;
    }
    const int s = stripAt (p);
    if (s < 0)
        return;
    // A copy: a callback may lay the strips out again.
    const auto st = strips[(size_t) s];
    const int c = channelOfStrip (s);
    auto* lane = channelLane (c);
    if (st.fxKey.expanded (3, 2).contains (p))
    {
        if (lane != nullptr && onEffectsBypass)
            onEffectsBypass (c);
        return;
    }
    if (st.clearKey.expanded (3, 0).contains (p))
    {
        if (hasEffects (c) && onResetStrip)
            onResetStrip (c);
        return;
    }
    for (int i = 0; i < 7; ++i)
        if (st.slots[(size_t) i].contains (p))
        {
            const int id = slotModule (c, i);
            if (id < 0)
            {
                if (lane != nullptr && onAddEffectMenu)
                    onAddEffectMenu (c, i, st.slots[(size_t) i]);
                return;
            }
            chain = {};
            chain.strip = s;
            chain.origin = chain.target = i;
            chain.module = id;
            chain.channel = c;
            chain.pressPos = chain.mousePos = p;
            chain.pressedSwitch = switchBox (st.slots[(size_t) i]).contains (p);
            // Removal also needs the hover state to name this slot, which is the state in which
            // the cross is painted.
            chain.pressedRemove = removeBox (st.slots[(size_t) i]).contains (p) && hoverSlot == i && hoverSlotStrip == s;
            return;
        }
    if (c >= 0)
    {
        if (lane == nullptr)
            return;
        if (st.duckRow.contains (p))
        {
            // The source must be another lane that still exists. Without one the row opens the
            // source menu; with one its left square toggles ducking and the rest opens the editor.
            const bool hasSource = lane->duckSrc >= 0 && lane->duckSrc != c && lane->duckSrc < (int) pattern->lanes.size();
            if (! hasSource)
            {
                if (onDuckMenu)
                    onDuckMenu (c, st.duckRow);
            }
            else if (switchBox (st.duckRow).contains (p))
            {
                const bool was = lane->duckOn;
                lane->duckOn = ! was;
                hint (was ? dashed (channelName (c), "SWITCHED OUT")
                          : channelName (c) + " DUCKS UNDER " + channelName (lane->duckSrc));
                if (onChanged)
                    onChanged();
            }
            else if (onPullEditor)
                onPullEditor (c, st.duckRow);
            return;
        }
        if (st.muteKey.contains (p))
        {
            if (onMute)
                onMute (c);
            return;
        }
        if (st.soloKey.contains (p))
        {
            if (onSolo)
                onSolo (c, e.mods.isAltDown());
            return;
        }
        // There is no return here: a press on a lane's fader or knob selects the strip and then
        // goes on to start the drag below.
        if (onSelectStrip)
            onSelectStrip (c);
    }
    else
    {
        if (st.deckRow.contains (p))
        {
            if (onDeck)
                onDeck (! deckOn);
            return;
        }
        if (st.muteKey.contains (p))
        {
            const bool muted = master.masterMute;
            if (onMasterParameter)
                onMasterParameter ("masterMute", muted ? 0.0f : 1.0f);
            hint (muted ? juce::String::fromUTF8 ("MASTER \xe2\x80\x94 ON") : juce::String::fromUTF8 ("MASTER \xe2\x80\x94 MUTED"));
            return;
        }
        // A press on the master's controls does not select its strip. The fader area grows by 9
        // pixels up and down because the thumb is 18 high and reaches that far past the ends at 0
        // and 1.
        if (! st.knob.contains (p) && ! st.fader.expanded (6, 9).contains (p) && ! st.levelLabel.contains (p)
            && onSelectStrip)
            onSelectStrip (-1);
    }
    dragControl = controlAt (p);
    if (dragControl.valid())
    {
        // Drags are measured from this value and position, not from the previous event, so
        // rounding and clamping do not build up.
        dragStartValue = controlValue (dragControl);
        dragStartPos = p;
        gestureOpen = true;
        // The id is stored so that mouseUp closes the same gesture that was opened.
        gestureId = gestureParameter (dragControl);
        if (onGesture)
            onGesture (true, gestureId);
    }
}

void MixerPanel::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (scrollDrag)
    {
        const int tw = thumbWidth (lanesArea, scrollTrack, maxScroll);
        const int travel = scrollTrack.getWidth() - tw;
        // The inverse of the thumb position in mouseDown: with maxScroll 200 and a travel of 150,
        // a thumb 75 pixels along gives a scroll of 100. The test above keeps a thumb as wide as
        // its track from dividing by zero.
        if (travel >= 1)
            setScroll (maxScroll * (p.x - scrollGrab - scrollTrack.getX()) / travel);
        return;
    }
    if (chain.strip >= 0)
        return chainDrag (e);
    if (! dragControl.valid())
        return;
    // The lane may be gone under the drag (a roll from the tick): then nothing happens.
    if (dragControl.channel >= 0 && laneAt (dragControl.channel) == nullptr)
        return;
    const float fine = e.mods.isShiftDown() ? 0.2f : 1.0f;
    // A lane's strip has the lane's index, and the master's strip is the last one.
    const auto& st = strips[(size_t) (dragControl.channel == -1 ? (int) strips.size() - 1 : dragControl.channel)];
    const float travel = dragControl.isLevel ? (float) juce::jmax (st.fader.getHeight(), 60) : 140.0f;
    // Upward movement raises the value because y grows downward. On a fader 200 high, 50 pixels up
    // adds 0.25, or 0.05 with Shift.
    setControlValue (dragControl, dragStartValue + (float) (dragStartPos.y - p.y) * fine / travel);
    // The readout follows the drag: the press was on the control, wherever the pointer is now.
    hint (hoverTextAt (dragStartPos));
}

void MixerPanel::mouseUp (const juce::MouseEvent&)
{
    if (chain.strip >= 0)
        releaseChain();
    if (gestureOpen)
    {
        gestureOpen = false;
        if (onGesture)
            onGesture (false, gestureId);
    }
    dragControl = {};
    scrollDrag = false;
    repaint();
}

void MixerPanel::chainDrag (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    chain.mousePos = p;
    const int dx = p.x - chain.pressPos.x, dy = p.y - chain.pressPos.y;
    // The choice between reorder and amount is made once, after more than 4 pixels of movement,
    // and then holds until release. Shorter movement stays a click.
    if (! chain.moving && ! chain.amountDrag && chain.pressPos.getDistanceFrom (p) > 4)
    {
        // A sideways drag of 10 by 3 pixels changes the amount; 3 by 10, or an exact diagonal,
        // reorders. Starting on the cross or on a module without a quick amount reorders in either
        // direction.
        if (std::abs (dy) >= std::abs (dx) || chain.pressedRemove || quickParam (chain.module) < 0)
            chain.moving = true;
        else if (channelLane (chain.channel) != nullptr)
        {
            chain.amountDrag = true;
            chain.amountAtPress = quickAmount (chain.channel, chain.module);
            // The whole drag across is one undo step.
            if (onGesture)
                onGesture (true, {});
        }
    }
    if (chain.amountDrag)
    {
        const float fine = e.mods.isShiftDown() ? 0.2f : 1.0f;
        // Measured from the amount at the press: from 0.3, 70 pixels to the right gives 0.8, or
        // 0.4 with Shift. setQuickAmount clamps what runs past the ends.
        setQuickAmount (chain.channel, chain.module, chain.amountAtPress + (float) dx * fine / 140.0f);
    }
    else if (chain.moving && chain.strip < (int) strips.size())
    {
        const auto& slots = strips[(size_t) chain.strip].slots;
        int best = 0;
        for (int i = 1; i < 7; ++i)
            if (std::abs (slots[(size_t) i].getY() + slots[(size_t) i].getHeight() / 2 - p.y)
                < std::abs (slots[(size_t) best].getY() + slots[(size_t) best].getHeight() / 2 - p.y))
                best = i;
        chain.target = best;
        repaint();
    }
}

void MixerPanel::releaseChain()
{
    // The press is taken out and chain cleared before any callback runs, so a callback that leads
    // back into the panel finds no drag in progress.
    const auto press = std::exchange (chain, ChainPress {});
    auto* lane = channelLane (press.channel);
    // The amounts were written during the drag, so only the gesture is left to close. This comes
    // before the lane check because the gesture must end even if the lane has gone.
    if (press.amountDrag)
    {
        if (onGesture)
            onGesture (false, {});
        return;
    }
    if (lane == nullptr || ! module::isValidId (press.module))
        return;
    const auto& spec = effectSpec (press.module);
    if (press.moving)
    {
        // A reorder dropped where it began changes nothing, and it does not count as a click that
        // opens the effect.
        if (press.target == press.origin)
            return;
        recordSeatedRack (lane->modules);
        insertModule (*lane, press.module, true);
        moveModule (lane->modules, press.module, press.target);
        hint (spec.name + juce::String::fromUTF8 (" \xe2\x80\x94 MOVED TO ") + juce::String (press.target + 1) + " IN THE CHAIN");
        if (onChanged)
            onChanged();
        repaint();
        return;
    }
    if (press.pressedRemove)
    {
        const auto channelTitle = channelName (press.channel);
        recordSeatedRack (lane->modules);
        insertModule (*lane, press.module, false);
        hint (dashed (spec.name, "OUT OF ") + channelTitle);
        if (onEffectRemoved)
            onEffectRemoved (press.module, press.channel);
        if (onChanged)
            onChanged();
        repaint();
        return;
    }
    if (press.pressedSwitch)
    {
        const bool on = moduleOn (press.channel, press.module);
        // A master effect with a parameter for its switch is changed through that parameter; any
        // other has its flag flipped in the rack.
        if (press.channel == -1 && spec.masterOnParam != nullptr)
        {
            if (onMasterParameter)
                onMasterParameter (spec.masterOnParam, on ? 0.0f : 1.0f);
        }
        else
        {
            moduleOnFlag (lane->modules, press.module) = ! on;
            if (onChanged)
                onChanged();
        }
        // on still holds the state before the press, so the hint names the new state.
        hint (dashed (spec.name, on ? "SWITCHED OUT" : "IN"));
        return;
    }
    // A plain click opens the effect beside its slot. The strip index dates from the press, so it
    // is checked against the present layout.
    if (onOpenEffect && press.strip < (int) strips.size())
        onOpenEffect (press.module, press.channel, strips[(size_t) press.strip].slots[(size_t) press.origin]);
}

void MixerPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto c = controlAt (e.getPosition());
    if (! c.valid())
    {
        // A lane's name opens the shape of its sound under the strips.
        const int s = stripAt (e.getPosition());
        // The last strip is the master, which s + 1 leaves out: only lane names open.
        if (s >= 0 && s + 1 < (int) strips.size() && strips[(size_t) s].nameBox.contains (e.getPosition()) && onOpenStrip)
            onOpenStrip (s);
        return;
    }
    // The resets are 0.8 for the master's level, 0.85 for a lane's, and the centre, 0.5, for pan.
    if (c.isLevel)
        setControlValue (c, c.channel == -1 ? 0.8f : 0.85f);
    else
        setControlValue (c, 0.5f);
    hint (hoverTextAt (e.getPosition()));
}

void MixerPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto c = controlAt (e.getPosition());
    if (c.valid())
    {
        // Each wheel event is a complete gesture of its own, as the wheel has no release to close
        // one later. A deltaY of 0.5 adds 0.06.
        if (onGesture)
            onGesture (true, gestureParameter (c));
        setControlValue (c, controlValue (c) + wheel.deltaY * 0.12f);
        if (onGesture)
            onGesture (false, gestureParameter (c));
        // The readout under the pointer follows the value it moved.
        hint (hoverTextAt (e.getPosition()));
        return;
    }
    // Away from a control the wheel scrolls the lanes, following whichever axis moved more, so a
    // plain vertical wheel works too. A step of 0.25 lowers scroll by 45.
    const float d = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;
    setScroll (scroll - juce::roundToInt (d * 180.0f));
}
} // namespace dusker
