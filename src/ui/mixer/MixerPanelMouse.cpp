// The mixer panel's gestures: keys, fader and knob drags (fine with Shift), double-click
// resets, the wheel, the scroll bar and presses on the effect chain.
#include "ui/mixer/MixerPanel.h"
#include "core/ModuleSlots.h"

namespace dusker
{
namespace
{
juce::Rectangle<int> switchBox (juce::Rectangle<int> r)
{
    const int m = r.getY() + r.getHeight() / 2;
    return { r.getX() - 2, m - 10, 20, 20 };
}

int thumbWidth (juce::Rectangle<int> lanes, juce::Rectangle<int> track, int maxScroll)
{
    return juce::jmax (32, lanes.getWidth() * track.getWidth() / (maxScroll + lanes.getWidth()));
}

const char* masterOnParameter (int module) noexcept
{
    switch (module)
    {
        case module::reverb: return "reverbOn";
        case module::age: return "ageOn";
        case module::glue: return "glueOn";
        case module::tape: return "tapeOn";
        case module::limit: return "limiterOn";
        default: return nullptr;
    }
}
} // namespace

juce::String MixerPanel::gestureParameter (const ControlRef& c) const
{
    if (c.channel != -1)
        return {};
    return c.isLevel ? "masterGain" : "masterPan";
}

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
        for (const auto& slot : st.slots)
            if (slot.contains (p))
            {
                const auto seats = lane != nullptr ? moduleSlots (lane->modules) : ModuleSeats {};
                const int id = seats[(size_t) (&slot - st.slots.data())];
                if (lane == nullptr || id == module::emptySeat)
                    return "ADD AN EFFECT";
                if (switchBox (slot).contains (p))
                    return "TOGGLE EFFECT";
                return id == module::sound ? "WHAT THE PRESET DOES HERE" : "EDIT / DRAG TO REORDER";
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

void MixerPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    hoverControl = controlAt (p);
    hoverStrip = stripAt (p);
    hint (hoverTextAt (p));
    setMouseCursor (hoverControl.valid() ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void MixerPanel::mouseExit (const juce::MouseEvent&)
{
    hoverControl = {};
    hoverStrip = -1;
    chain = {};
    hint ({});
    repaint();
}

void MixerPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    dragControl = {};
    if (maxScroll > 0 && scrollTrack.expanded (0, 2).contains (p))
    {
        const int tw = thumbWidth (lanesArea, scrollTrack, maxScroll);
        const int thumbX = scrollTrack.getX() + (scrollTrack.getWidth() - tw) * scroll / maxScroll;
        scrollDrag = true;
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
        if (lane != nullptr && onToggleEffects)
            onToggleEffects (c);
        return;
    }
    if (st.clearKey.expanded (3, 0).contains (p))
    {
        if (hasEffects (c) && onClearEffects)
            onClearEffects (c);
        return;
    }
    for (int i = 0; i < 7; ++i)
        if (st.slots[(size_t) i].contains (p))
        {
            const auto seats = lane != nullptr ? moduleSlots (lane->modules) : ModuleSeats {};
            const int id = lane != nullptr ? seats[(size_t) i] : module::emptySeat;
            if (id == module::emptySeat)
            {
                if (lane != nullptr && onAddEffect)
                    onAddEffect (c, i, st.slots[(size_t) i]);
                return;
            }
            chain = { s, i, id, c, switchBox (st.slots[(size_t) i]).contains (p) };
            return;
        }
    if (c >= 0)
    {
        if (lane == nullptr)
            return;
        if (st.duckRow.contains (p))
        {
            const bool hasSource = lane->duckSrc >= 0 && lane->duckSrc != c && lane->duckSrc < (int) pattern->lanes.size();
            if (! hasSource)
            {
                if (onChooseDuckSource)
                    onChooseDuckSource (c, st.duckRow);
            }
            else if (switchBox (st.duckRow).contains (p))
            {
                const bool was = lane->duckOn;
                lane->duckOn = ! was;
                hint (was ? channelName (c) + juce::String::fromUTF8 (" \xe2\x80\x94 SWITCHED OUT")
                          : channelName (c) + " DUCKS UNDER " + channelName (lane->duckSrc));
                if (onMixEdited)
                    onMixEdited();
            }
            else if (onEditDucking)
                onEditDucking (c, st.duckRow);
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
        if (onSelectChannel)
            onSelectChannel (c);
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
            if (onParameter)
                onParameter ("masterMute", muted ? 0.0f : 1.0f);
            hint (muted ? juce::String::fromUTF8 ("MASTER \xe2\x80\x94 ON") : juce::String::fromUTF8 ("MASTER \xe2\x80\x94 MUTED"));
            return;
        }
        if (! st.knob.contains (p) && ! st.fader.expanded (6, 9).contains (p) && ! st.levelLabel.contains (p)
            && onSelectChannel)
            onSelectChannel (-1);
    }
    dragControl = controlAt (p);
    if (dragControl.valid())
    {
        dragStartValue = controlValue (dragControl);
        dragStartPos = p;
        gestureOpen = true;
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
        if (travel >= 1)
            setScroll (maxScroll * (p.x - scrollGrab - scrollTrack.getX()) / travel);
        return;
    }
    if (chain.strip >= 0 || ! dragControl.valid())
        return;
    // The lane may be gone under the drag (a roll from the tick): then nothing happens.
    if (dragControl.channel >= 0 && laneAt (dragControl.channel) == nullptr)
        return;
    const float fine = e.mods.isShiftDown() ? 0.2f : 1.0f;
    const auto& st = strips[(size_t) (dragControl.channel == -1 ? (int) strips.size() - 1 : dragControl.channel)];
    const float travel = dragControl.isLevel ? (float) juce::jmax (st.fader.getHeight(), 60) : 140.0f;
    setControlValue (dragControl, dragStartValue + (float) (dragStartPos.y - p.y) * fine / travel);
    // The readout follows the drag: the press was on the control, wherever the pointer is now.
    hint (hoverTextAt (dragStartPos));
}

void MixerPanel::mouseUp (const juce::MouseEvent&)
{
    if (chain.strip >= 0)
    {
        const auto press = std::exchange (chain, ChainPress {});
        auto* lane = channelLane (press.channel);
        if (lane != nullptr && module::isValidId (press.module))
        {
            if (press.pressedSwitch)
            {
                const bool on = moduleOn (press.channel, press.module);
                const char* masterId = press.channel == -1 ? masterOnParameter (press.module) : nullptr;
                if (masterId != nullptr)
                {
                    if (onParameter)
                        onParameter (masterId, on ? 0.0f : 1.0f);
                }
                else
                {
                    moduleOnFlag (lane->modules, press.module) = ! on;
                    if (onMixEdited)
                        onMixEdited();
                }
            }
            else if (onOpenEffect && press.strip < (int) strips.size())
                onOpenEffect (press.module, press.channel, strips[(size_t) press.strip].slots[(size_t) press.slot]);
        }
    }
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

void MixerPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto c = controlAt (e.getPosition());
    if (! c.valid())
    {
        // A lane's name opens the shape of its sound under the strips.
        const int s = stripAt (e.getPosition());
        if (s >= 0 && s + 1 < (int) strips.size() && strips[(size_t) s].nameBox.contains (e.getPosition()) && onSelectLane)
            onSelectLane (s);
        return;
    }
    if (c.isLevel)
        setControlValue (c, c.channel == -1 ? 0.8f : 0.85f);
    else
        setControlValue (c, 0.5f);
}

void MixerPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto c = controlAt (e.getPosition());
    if (c.valid())
    {
        if (onGesture)
            onGesture (true, gestureParameter (c));
        setControlValue (c, controlValue (c) + wheel.deltaY * 0.12f);
        if (onGesture)
            onGesture (false, gestureParameter (c));
        return;
    }
    const float d = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;
    setScroll (scroll - juce::roundToInt (d * 180.0f));
}
} // namespace dusker
