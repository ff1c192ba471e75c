// The rack's clicks (power, tabs, menus, MORE/LESS, the sync toggle) and the gestures on a
// module's controls: sliders measured from the press, dials dragged without bounds once the
// pointer moved 2 px, the EQ handles set from the pointer, wheel steps and double-click resets.
#include "ui/soundpanel/EqView.h"
#include "ui/soundpanel/SoundPanel.h"
#include "ui/soundpanel/SoundPanelTables.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// Handle ids are tested as one closed range, so the handles must keep consecutive values from
// lowCut to highCut.
bool isEqHandle (int id) noexcept
{
    return id >= eqview::lowCut && id <= eqview::highCut;
}
} // namespace

// Returns 0 for "nothing here", which also covers the rack itself (no parent) and a missing lane.
// The EQ asks eqview for a handle; other modules scan rects, whose index is the control id,
// starting at 1 because 0 is taken. Empty rects are skipped, and the lowest id wins where two
// overlap.
int SoundPanel::hitTestControl (juce::Point<float> p) const
{
    const Lane* l = lane();
    if (parent == nullptr || l == nullptr)
        return 0;
    if (moduleId == eq)
        return eqArea.toFloat().contains (p) ? (int) eqview::handleAt (l->eq, eqview::plotIn (eqArea.toFloat()), p) : 0;
    for (int id = 1; id < (int) rects.size(); ++id)
        if (! rects[(size_t) id].isEmpty() && rects[(size_t) id].toFloat().contains (p))
            return id;
    return 0;
}

// Returns true when the press is used up, and mouseDown then starts no drag; false lets the press
// go on to the controls.
bool SoundPanel::rackMouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (parent != nullptr)
    {
        touchModule (moduleId);
        if (actions.contains (p))
        {
            showEffectActions ({});
            return true;
        }
        if (power.contains (p))
        {
            toggleModule (moduleId);
            return true;
        }
        if (more.contains (p))
        {
            expanded = ! expanded;
            // The new layout can move controls, so ids found at the old positions are dropped
            // first.
            dragId = hoverControl = 0;
            layoutModule();
            repaint();
            return true;
        }
        // Stands below the actions, power and MORE/LESS tests, so those keys still work while the
        // module is off.
        if (! isModuleOn (moduleId))
            return true; // a switched-off module's controls stay put
        if (syncToggle.contains (p))
        {
            auto r = controls.reverbSettings();
            r.sync = ! r.sync;
            controls.setReverbSettings (r);
            reverbEdited();
            return true;
        }
        if (modeChip.contains (p))
        {
            showModuleMenu ({});
            return true;
        }
        return false;
    }
    for (auto& panel : modules)
    {
        const int id = panel->moduleId;
        // The power key is tested before its tab, so a left press where the two overlap toggles
        // the module instead of opening it.
        if (e.mods.isLeftButtonDown() && tabPowers[(size_t) id].contains (p))
        {
            toggleModule (id);
            layoutRack();
            return true;
        }
        if (tabs[(size_t) id].contains (p))
        {
            // The menu's anchor is converted to the panel's own coordinates, since the tab rects
            // are held in the rack's.
            if (e.mods.isPopupMenu())
                panel->showEffectActions (panel->getLocalArea (this, tabs[(size_t) id]));
            else
                openModule (id);
            return true;
        }
    }
    return false;
}

// May be called on every drag event: gestureOpen lets only the first call through, so onGesture
// (true) is sent once until endGesture sends the matching false.
void SoundPanel::startGesture()
{
    if (gestureOpen)
        return;
    gestureOpen = true;
    if (onGesture)
        onGesture (true);
}

void SoundPanel::endGesture()
{
    if (! gestureOpen)
        return;
    gestureOpen = false;
    if (onGesture)
        onGesture (false);
}

void SoundPanel::mouseDown (const juce::MouseEvent& e)
{
    if (compact)
        return laneEditorDown (e);
    pointer = e.position;
    if (! rack || rackMouseDown (e))
        return;
    dragId = hitTestControl (e.position);
    if (dragId == 0 || lane() == nullptr)
        return;
    // Sliders measure from pressAt and valueAtPress, while dials add steps to running since
    // lastDy; both baselines must be set before the first drag event.
    pressAt = e.position;
    valueAtPress = running = controlValue (dragId);
    lastDy = 0.0f;
    dragging = false;
    // An EQ handle follows the pointer from the press itself. Sliders and dials wait for movement,
    // so a plain click neither changes them nor opens a gesture.
    if (isEqHandle (dragId))
    {
        startGesture();
        dragging = true;
        dragControl (e);
    }
}

// Gives the track's top-left point and its length, for both painting and dragging, so the thumb
// keeps pace with the pointer. Side by side, 62 px go to the caption and 42 to the readout: a 200
// px control gets a 96 px track. Stacked, 5 px are left at each end.
std::pair<juce::Point<float>, float> SoundPanel::sliderTrack (int id) const
{
    const auto r = controlRect (id).toFloat();
    if (r.isEmpty())
        return { {}, 0.0f };
    const bool twoColumns = isShort() && expanded;
    const bool sideBySide = (expanded && getHeight() >= 176) || (! expanded && isShort());
    if (sideBySide)
        return { { r.getX() + 62.0f, r.getCentreY() - 2.0f }, std::max (0.0f, r.getWidth() - 104.0f) };
    return { { r.getX() + 5.0f, r.getBottom() - (twoColumns ? 6.0f : 8.0f) }, std::max (0.0f, r.getWidth() - 10.0f) };
}

void SoundPanel::dragControl (const juce::MouseEvent& e)
{
    Lane* l = lane();
    if (l == nullptr || dragId == 0)
        return;
    const float fine = e.mods.isShiftDown() ? 0.25f : 1.0f;
    if (isEqHandle (dragId))
    {
        eqview::drag (l->eq, eqview::plotIn (eqArea.toFloat()), (eqview::Handle) dragId, e.position);
        soundEdited();
        return;
    }
    if (isSlider (dragId))
    {
        startGesture();
        dragging = true;
        // The floor of 1 px keeps the division below valid when the control has no rect and the
        // length is 0. On a 96 px track, 24 px to the right adds 0.25, or 0.0625 with Shift.
        const float length = std::max (sliderTrack (dragId).second, 1.0f);
        setControlValue (dragId, std::clamp (valueAtPress + (e.position.x - pressAt.x) / length * fine, 0.0f, 1.0f));
        return;
    }
    if (dragKnob (e))
        setControlValue (dragId, running);
}

// Returns false until the pointer is 2 px above or below the press, so a shaky click changes
// nothing. Crossing that threshold opens the gesture.
bool SoundPanel::dragKnob (const juce::MouseEvent& e)
{
    const float d = pressAt.y - e.position.y;
    if (! dragging)
    {
        if (std::abs (d) < 2.0f)
            return false;
        dragging = true;
        startGesture();
        e.source.enableUnboundedMouseMovement (true);
    }
    // Works in steps, so pressing Shift mid-drag affects only later movement. 18 px up adds 0.1,
    // or 0.025 with Shift. Clamping at each step drops any overshoot, so the dial answers at once
    // when the drag turns back.
    running = std::clamp (running + (d - lastDy) * (e.mods.isShiftDown() ? 0.25f : 1.0f) / 180.0f, 0.0f, 1.0f);
    lastDy = d;
    return true;
}

void SoundPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (compact)
        return laneEditorDrag (e);
    pointer = e.position;
    dragControl (e);
}

void SoundPanel::mouseUp (const juce::MouseEvent& e)
{
    if (compact)
        return laneEditorUp (e);
    dragId = 0;
    dragging = false;
    // Does nothing after a click that never opened a gesture.
    endGesture();
    hoverControl = hitTestControl (e.position);
    repaint();
}

void SoundPanel::resetControl (int id)
{
    Lane* l = lane();
    if (l == nullptr || id == 0)
        return;
    if (isEqHandle (id))
    {
        eqview::reset (l->eq, (eqview::Handle) id);
        soundEdited();
        return;
    }
    // Resetting one room control resets the whole group, since the values live in one shared
    // settings object; sync keeps its state.
    if (id >= SoundControls::roomSize && id <= SoundControls::roomWidth)
    {
        hoverControl = id;
        auto r = controls.reverbSettings();
        r.size = 0.62f;
        r.damp = 0.45f;
        r.preDelay = 0.0f;
        r.division = 4;
        r.width = 1.0f;
        controls.setReverbSettings (r);
        reverbEdited();
        return;
    }
    setControlValue (id, controlDefault (id));
}

void SoundPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (compact)
        return laneEditorDoubleClick (e);
    if (! rack || parent == nullptr || ! isModuleOn (moduleId))
        return;
    const int id = hitTestControl (e.position);
    if (id == 0)
        return;
    // The reset is wrapped in a gesture of its own, so listeners see it as one complete edit.
    startGesture();
    resetControl (id);
    endGesture();
}

void SoundPanel::wheelControl (int id, float deltaY, bool fine)
{
    Lane* l = lane();
    if (l == nullptr)
        return;
    if (isEqHandle (id))
    {
        eqview::wheel (l->eq, (eqview::Handle) id, deltaY);
        soundEdited();
        return;
    }
    hoverControl = id;
    if (id == SoundControls::roomPreDelay && controls.reverbSettings().sync)
    {
        auto r = controls.reverbSettings();
        // With sync on, a wheel event moves exactly one division, whatever its size and with or
        // without Shift, and stops at 0 and 9.
        r.division = std::clamp (r.division + (deltaY > 0.0f ? 1 : -1), 0, 9);
        controls.setReverbSettings (r);
        reverbEdited();
        return;
    }
    // A delta of 0.2 moves the value by 0.05, or 0.0125 with Shift.
    setControlValue (id, controlValue (id) + deltaY * 0.25f * (fine ? 0.25f : 1.0f));
}

void SoundPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    if (compact)
        return laneEditorWheel (e, w);
    // Mostly sideways scrolling is ignored, as are deltas too small to have a clear direction.
    if (parent == nullptr || std::abs (w.deltaX) > std::abs (w.deltaY) || std::abs (w.deltaY) < 1.0e-6f)
        return;
    const int id = hitTestControl (e.position);
    if (id == 0 || ! isModuleOn (moduleId))
        return;
    touchModule (moduleId);
    if (onWheelTurn)
        onWheelTurn();
    wheelControl (id, w.deltaY, e.mods.isShiftDown());
}

void SoundPanel::mouseMove (const juce::MouseEvent& e)
{
    if (compact)
        return laneEditorMove (e);
    pointer = e.position;
    const int id = hitTestControl (e.position);
    if (id != hoverControl)
    {
        hoverControl = id;
        if (onHoverText && id != 0)
            onHoverText (hoverLine (id));
    }
    if (isEqHandle (id))
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    else if (isSlider (id))
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    else if (id != 0)
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);
    // Repaints even when the hovered control is the same, because the tab and mode chip highlights
    // are drawn from pointer.
    repaint();
}

void SoundPanel::mouseExit (const juce::MouseEvent&)
{
    // A point outside the panel, so no tab or chip still counts as hovered.
    pointer = { -1.0f, -1.0f };
    hoverControl = 0;
    repaint();
}

juce::String SoundPanel::hoverLine (int id) const
{
    return (captionOf (id) + " · " + controlReadout (id)).toUpperCase();
}
} // namespace dusker
