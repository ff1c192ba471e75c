// The band's pointer: one zone per point drives the cursor, the hover help, clicks, drags and
// the wheel. Trim handles move the trim, dials move by vertical travel (140 px for the range,
// a quarter with Shift), the wheel zooms the wave around the pointer, a click on the wave
// auditions the sound.
#include "ui/sound/SoundBand.h"
#include "ui/sound/SoundBandNotices.h"
#include "ui/toolkit/Fonts.h"
#include <utility>

namespace dusker
{
namespace
{
constexpr float dialTravel = 140.0f;
// Counts to either side of the line, so a trim handle can be caught within a 10 px wide strip.
constexpr float handleReach = 5.0f;

// The zones a press starts a drag on, folded into one undo step.
bool isDrag (int zone) noexcept
{
    // Both mouseDown and mouseUp ask this, which pairs each onGesture (true) with an onGesture
    // (false). The zoom zones are left out because they move the view and not the sound. A new
    // draggable zone that edits the sound belongs here.
    return zone == SoundBand::dial || zone == SoundBand::trimStartHandle || zone == SoundBand::trimEndHandle
           || zone == SoundBand::blend || zone == SoundBand::eqDial || zone == SoundBand::dynamicDial || zone == SoundBand::eqHandle
           || zone == SoundBand::lookAmountDial || zone == SoundBand::attackHandle || zone == SoundBand::releaseHandle
           || zone == SoundBand::attackBend || zone == SoundBand::releaseBend;
}
} // namespace

// The first match wins, so the order of the tests is their priority: small targets come before the
// larger areas that contain them. The point is in the parent's coordinates, and what index means
// depends on the zone.
SoundBand::Hit SoundBand::hitAt (juce::Point<float> p) const
{
    if (! laneShown)
        return {};
    if (const int slot = emptySlotAt (p); slot >= 0)
        return { emptySlot, slot };
    for (int t = 0; t < 3; ++t)
        if (tabBounds (t, showsEffects()).toFloat().contains (p))
            return { tabZone, t };
    if (! showsEffects() && retriggerChipBounds().toFloat().contains (p))
        return { retriggerChip, -1 };
    if (hasSound && ! shown.ambiance && reverseButtonBounds().toFloat().contains (p))
        return { reverseKey, -1 };
    if (hasSound && sectionTab == 0 && normalizeButtonBounds().toFloat().contains (p))
        return { normalizeKey, -1 };
    // The button accepts 4 px more than it shows. The index carries the card's kind, from which
    // mouseUp picks the action.
    if (const auto card = statusCard(); ! card.buttonRect.isEmpty() && card.buttonRect.expanded (4).toFloat().contains (p))
        return { statusButton, card.kind };
    if (kitChipAt (p))
        return { kitChip, kitChipLayer() };
    if (showsAmbianceWell())
    {
        const auto r = wellRegions();
        if (well.recording)
        {
            // While it records, the whole well stops it.
            if (juce::Rectangle<float> (464.0f, 501.0f, 288.0f, 96.0f).contains (p))
                return { wellKey, (int) AmbianceWay::Stop };
        }
        else
        {
            // Arm and Record share one key on screen. The one that does not apply gets an empty
            // rectangle, which contains no point, so a press arms first and records only once
            // armed.
            const std::pair<juce::Rectangle<int>, AmbianceWay> keys[] = {
                { r.browseKey, AmbianceWay::Browse },
                { well.armed ? juce::Rectangle<int>() : r.recordKey, AmbianceWay::Arm },
                { well.armed ? r.recordKey : juce::Rectangle<int>(), AmbianceWay::Record },
                { r.backKey, AmbianceWay::Back },
            };
            for (const auto& [box, way] : keys)
                if (box.toFloat().contains (p))
                    return { wellKey, (int) way };
            // The source row is no AmbianceWay; it has an index of its own that mouseUp must check
            // before it casts the index.
            if (r.sourceRow.toFloat().contains (p))
                return { wellKey, wellSourceRow };
        }
    }
    if (sectionTab == 1 && hasSound)
    {
        for (int k = 0; k < 4; ++k)
            if (eqKeyBox (k).contains (p))
                return { eqKey, k };
        // Not each dial exists for the shown band, so existence is asked before the box.
        for (int j = 0; j < 3; ++j)
            if (eqDialExists (j) && eqDialBox (j).contains (p))
                return { eqDial, j };
        // The shown band's handle wins where handles overlap.
        for (int k : { eqBand, 0, 1, 2, 3 })
            if (juce::Rectangle<float> (20.0f, 20.0f).withCentre (eqHandleAt (k)).contains (p))
                return { eqHandle, k };
    }
    // A miss here falls through to the tests below, so the well itself still answers as wave,
    // which is what mouseDown needs for hearing the sound as it came in.
    if (sectionTab == 2 && showsEffects())
    {
        if (const auto h = effectsHitAt (p); h.zone != none)
            return h;
    }
    else if (sectionTab == 2 && hasSound)
    {
        if (dynamicToggleBounds().toFloat().contains (p))
            return { dynamicToggle, -1 };
        // The dials respond only while dynamic hits are on, whereas the toggle above has to work
        // in both states.
        for (int k = 0; k < 3; ++k)
            if (shown.hand.on && dynamicDialBox (k).contains (p))
                return { dynamicDial, k };
    }
    // Comes before the trim handles, so an envelope handle that lies on a trim line is the one
    // that gets caught.
    if (const int k = envelopeHandleHit (p); k >= 0)
        return { k == 0 ? attackHandle : releaseHandle, k };
    if (const int k = curveHandleHit (p); k >= 0)
        return { k == 0 ? attackBend : releaseBend, k };
    const auto wr = waveRect();
    // Reaches 10 px above the wave to take in the flags that paintTrim draws there.
    if (sectionTab == 0 && hasSound && ! shown.ambiance && p.y >= wr.getY() - 10.0f && p.y <= wr.getBottom() + 4.0f)
    {
        const float xs = xOfFraction (trimStart), xe = xOfFraction (trimEnd);
        // The end is tested before the start, so where both are within reach the end handle is
        // taken. Each must also lie inside the view: one that is zoomed out of sight cannot be
        // caught, though paintTrim still marks the edge.
        if (std::abs (p.x - xe) <= handleReach && xe >= wr.getX() && xe <= wr.getRight())
            return { trimEndHandle, -1 };
        if (std::abs (p.x - xs) <= handleReach && xs >= wr.getX() && xs <= wr.getRight())
            return { trimStartHandle, -1 };
    }
    if (const auto bar = zoomBarHit (p); bar.zone != none)
        return bar;
    // The rest of the well counts as wave, so whatever should be caught inside it has to be tested
    // above.
    if (hasSound && juce::Rectangle<float> (464.0f, 501.0f, 288.0f, 96.0f).contains (p))
        return { wave, -1 };
    for (int k = 0; k < dialCount && sectionTab == 0 && ! isWide(); ++k)
        if (dialBox (k).contains (p))
            return { dial, k };
    // Lies within the sound well, so it is tested before the layer rows. It is the same rectangle
    // that dragBlend repaints.
    if (hasSound && juce::Rectangle<float> (308.0f, 493.0f, 126.0f, 112.0f).contains (p))
        return { blend, -1 };
    int rows[3] {};
    const int n = visibleLayers (rows);
    for (int r = 0; r < n; ++r)
    {
        // The row's keys come before the row itself, which surrounds them; the other way round,
        // pressing a key would select the layer.
        if (hasSound && onRemoveLayer && shown.present[rows[r]] && removeButtonBox (r).expanded (3.0f).contains (p))
            return { removeButton, rows[r] };
        if (hasSound && onMuteLayer && shown.present[rows[r]] && muteKeyBox (r).contains (p))
            return { muteKey, rows[r] };
        if (const auto key = layerKeyAt (p, r, rows[r]); key.zone != none)
            return key;
        if (layerRowBounds (r).toFloat().contains (p))
            return { layerRow, rows[r] };
    }
    // The index names the layer to fill: 0 for a lane without a sound, otherwise the first free
    // one of 1 and 2. With layers 0 and 2 present it is 1.
    if (n < 3 && addRowShown() && layerRowBounds (n).toFloat().contains (p))
        return { addLayerRow, ! hasSound ? 0 : ! shown.present[1] ? 1 : 2 };
    if (chopPanel == nullptr && randomizeLayersBox().contains (p))
        return { randomizeLayers, -1 };
    // Where the dot and the lane header overlap the dot wins, since the header is tested last.
    if (! kitShown.present && laneMuteBox().contains (p))
        return { laneMute, -1 };
    if (juce::Rectangle<float> (34.0f, 477.0f, 200.0f, 22.0f).contains (p))
        return { laneHeader, -1 };
    return {};
}

// Chooses the help line for a zone from the present state, so a key that toggles names what the
// next press will do.
juce::String SoundBand::hoverTextFor (const Hit& h) const
{
    switch (h.zone)
    {
        case trimStartHandle: return "TRIM SOUND START";
        case trimEndHandle: return "TRIM SOUND END";
        case zoomStart:
        case zoomEnd: return "DRAG TO ZOOM";
        case zoomBar: return "DRAG TO SCROLL WAVEFORM";
        // A view this close to 1 counts as unzoomed, which allows for rounding in the zoom
        // arithmetic.
        case wave: return viewWidth < 0.999 ? "DRAG TO SCROLL WAVEFORM" : "PREVIEW SOUND / WHEEL: ZOOM";
        case dial: return paramLine (h.index, param (h.index));
        case layerRow: return "SHAPE SOUND " + juce::String::charToString ((juce::juce_wchar) ('A' + h.index));
        case laneHeader: return "SHAPE THE WHOLE LANE";
        // Muted layers do not count: a lane with two layers, one of them muted, is told to add a
        // sound.
        case blend: return soundband::audibleLayerCount (hasSound, shown.present, shown.muted) < 2 ? "ADD A SOUND TO BLEND" : "DRAG TO BLEND SOUNDS";
        case tabZone:
            return h.index == 0 ? "EDIT ENVELOPE" : h.index == 1 ? "EDIT EQUALIZER" : showsEffects() ? "GIVE IT EFFECTS" : "EDIT HIT RESPONSE";
        case lookKey: return "GIVE IT A LOOK";
        case lookAmountDial: return "HOW MUCH OF THE LOOK";
        case effectDial: return "OPEN THIS EFFECT";
        case eqKey: return "SELECT EQ BAND";
        case eqHandle: return "DRAG EQ / WHEEL: WIDTH";
        case muteKey:
            // The index is limited before it reaches the three flags, so an odd one cannot read
            // outside them.
            return (shown.muted[juce::jlimit (0, 2, h.index)] ? "UNMUTE SOUND " : "MUTE SOUND ")
                   + juce::String::charToString ((juce::juce_wchar) ('A' + h.index));
        case removeButton: return "REMOVE SOUND " + juce::String::charToString ((juce::juce_wchar) ('A' + h.index));
        case retriggerChip: return "SET NOTE RETRIGGER MODE";
        case laneMute: return hasSound && shown.laneMuted ? "UNMUTE LANE" : "MUTE LANE";
        case normalizeKey:
        {
            if (isWide())
                return shownNormalized() ? "CHOPS AT THEIR OWN LEVEL" : "EVERY CHOP AT FULL LEVEL";
            const int present = (int) shown.present[0] + (int) shown.present[1] + (int) shown.present[2];
            // Speaks of every sound only when the whole lane is shaped and holds more than one
            // layer; a selected layer gets the 0 dB text.
            return shownNormalized() ? "BACK TO ITS OWN LEVEL" : selectedLayer < 0 && present > 1 ? "NORMALIZE EVERY SOUND" : "NORMALIZE TO 0 DB";
        }
        case reverseKey: return shown.reverse ? "PLAY SOUND FORWARDS" : "REVERSE SOUND";
        case eqDial: return eqDialLabel (h.index) + ": " + eqDialText (h.index, eqDialPosition (h.index));
        case dynamicToggle: return hasSound && laneShown && shown.hand.on ? "DISABLE DYNAMIC HITS" : "ENABLE DYNAMIC HITS";
        case dynamicDial:
        {
            static const char* const names[] = { "VELOCITY RESPONSE", "VARIATION BETWEEN HITS", "ORIGINAL HIT STRENGTH" };
            return names[juce::jlimit (0, 2, h.index)];
        }
        case wellKey:
        {
            static const char* const lines[] = { "BROWSE AMBIANCES", "RECORD FROM A MIC OR YOUR PHONE", "RECORD AN AMBIANCE", "BACK",
                                                 "STOP \xe2\x80\x94 IT BECOMES THE AMBIANCE", "CHOOSE THE MIC" };
            // The zone's index picks the line, so the array has to follow the values of
            // AmbianceWay, with the microphone row's index after them. An index outside the six
            // gives no text.
            return h.index >= 0 && h.index < 6 ? juce::String::fromUTF8 (lines[h.index]) : juce::String();
        }
        case randomizeLayers:
        case randomizeKey:
        case previousKey:
        case nextKey:
        case saveKey:
        case kitLink:
        case emptySlot:
        case addLayerRow: return layerKeyHelp (h);
        case statusButton: return statusCard().hint;
        case kitChip: return "DOWNLOAD ITS KIT";
        case attackHandle: return "ADJUST ATTACK TIME";
        case releaseHandle: return "ADJUST RELEASE TIME";
        case attackBend: return "BEND ATTACK CURVE";
        case releaseBend: return "BEND RELEASE CURVE";
        case none:
        default: return {};
    }
}

// The one place where the hover changes; the cursor, the help text and the glide's goal follow
// from it together.
void SoundBand::setHover (Hit h)
{
    // Moving about within one zone costs nothing: no repaint and no repeated text. The index
    // counts too, so going from one dial to the next is a change.
    if (h.zone == hover.zone && h.index == hover.index)
        return;
    hover = h;
    // Only the goal is set here. The painting reads the glide's value, which lets the highlight
    // fade instead of jump.
    hoverGlide.target = h.zone != none ? 1.0f : 0.0f;
    setMouseCursor (h.zone == trimStartHandle || h.zone == trimEndHandle || h.zone == attackHandle || h.zone == releaseHandle
                            || h.zone == zoomStart || h.zone == zoomEnd
                        ? juce::MouseCursor::LeftRightResizeCursor
                    : h.zone == dial || h.zone == eqDial || h.zone == dynamicDial || h.zone == lookAmountDial || h.zone == attackBend
                              || h.zone == releaseBend
                          ? juce::MouseCursor::UpDownResizeCursor
                    : h.zone == zoomBar                                  ? juce::MouseCursor::NormalCursor
                    : h.zone != none                                     ? juce::MouseCursor::PointingHandCursor
                                                                         : juce::MouseCursor::NormalCursor);
    // Leaving all zones sends an empty text as well, so the previous help does not linger.
    if (onHoverText)
        onHoverText (hoverTextFor (h));
    ++repaints;
    repaint();
}

void SoundBand::mouseMove (const juce::MouseEvent& e)
{
    setHover (hitAt (e.position + getPosition().toFloat()));
    // Runs after setHover so that the kit's text replaces the zone's. It is sent on each move,
    // because setHover stays silent while the zone is unchanged.
    if (const auto kitText = kitHoverText (e.position + getPosition().toFloat()); kitText.isNotEmpty() && onHoverText)
        onHoverText (kitText);
}

void SoundBand::mouseExit (const juce::MouseEvent&)
{
    setHover ({});
}

// Records what the press caught and the values it started from; mouseDrag works from these, and
// mouseUp decides between a click and the end of a drag.
void SoundBand::mouseDown (const juce::MouseEvent& e)
{
    // The kit gets the press first. Clearing pressed keeps the drag and release that follow from
    // acting on a band zone.
    if (kitPress (e.position + getPosition().toFloat()))
    {
        pressed = {};
        return;
    }
    pressPoint = e.position + getPosition().toFloat();
    pressed = hitAt (pressPoint);
    dragMoved = false;
    // Dials and bends keep their value from the moment of the press. A drag adds the total travel
    // to it, so rounding or limiting along the way does not build up.
    if (pressed.zone == dial)
        dragStartValue = param (pressed.index);
    else if (pressed.zone == eqDial)
        dragStartValue = eqDialPosition (pressed.index);
    else if (pressed.zone == dynamicDial)
        dragStartValue = dynamicValue (pressed.index);
    else if (pressed.zone == eqHandle)
        eqBand = pressed.index;
    else if (pressed.zone == lookAmountDial)
        dragStartValue = lookAmount;
    else if (pressed.zone == attackBend || pressed.zone == releaseBend)
        dragStartValue = param (pressed.zone == attackBend ? 6 : 7);
    else if (pressed.zone == zoomStart || pressed.zone == zoomEnd || pressed.zone == zoomBar)
    {
        zoomAnchor = viewStart;
        // For the bar the pointer's x is kept; for an end handle it is the distance from the
        // handle's centre, so that a handle caught off centre need not jump to the pointer.
        zoomGrab = pressed.zone == zoomBar ? pressPoint.x : pressPoint.x - zoomBarHandle (pressed.zone == zoomEnd).getCentreX();
    }
    else if (pressed.zone == attackHandle || pressed.zone == releaseHandle)
    {
        dragStartValue = param (pressed.zone == attackHandle ? 3 : 4);
        // The pointer's place as a fraction of the trimmed part. With the whole wave in view, a
        // trim from 0.2 to 0.8 and the pointer at 0.5, it is (0.5 - 0.2) / 0.6 = 0.5. The std::max
        // avoids dividing by zero when the trim has no length.
        dragAnchor = ((float) (viewStart + (double) (pressPoint.x - waveRect().getX()) / waveRect().getWidth() * viewWidth) - trimStart)
                     / std::max (trimEnd - trimStart, 1.0e-6f);
    }
    if (pressed.zone == wave && sectionTab == 2 && showsEffects())
    {
        // The effects well is held to hear the sound as it came in, until let go.
        holdingAsItCame = true;
        if (onHearAsItCame)
            onHearAsItCame (true);
    }
    // Opens the undo step before dragBlend below makes the first change, so that change belongs to
    // it.
    if (isDrag (pressed.zone) && onGesture)
        onGesture (true);
    // The blend follows at once, even for a press without movement, while the other zones wait for
    // the drag to pass 3 px.
    if (pressed.zone == blend)
        dragBlend (pressPoint);
    repaint();
}

void SoundBand::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.position + getPosition().toFloat();
    // Once set, this stays set until the next press, so returning to the starting point does not
    // turn a drag back into a click.
    if (p.getDistanceFrom (pressPoint) > 3.0f)
        dragMoved = true;
    if (pressed.zone == blend)
    {
        dragBlend (p);
        return;
    }
    if (! dragMoved)
        return;
    if (pressed.zone == attackHandle || pressed.zone == releaseHandle)
        dragEnvelope (pressed, p.x, e.mods.isShiftDown());
    else if (pressed.zone == attackBend || pressed.zone == releaseBend)
        dragBend (pressed, pressPoint.y - p.y, e.mods.isShiftDown());
    else if (pressed.zone == zoomStart || pressed.zone == zoomEnd || pressed.zone == zoomBar)
        dragZoomBar (pressed, p.x);
    else if (pressed.zone == eqHandle)
        applyEqHandle (pressed.index, eqWithHandleAt (pressed.index, p));
    else if (pressed.zone == eqDial || pressed.zone == dynamicDial || pressed.zone == lookAmountDial)
        dragSection (pressed, pressPoint.y - p.y, e.mods.isShiftDown());
    else if (pressed.zone == dial && onParamChange)
    {
        const float scale = e.mods.isShiftDown() ? 0.25f : 1.0f;
        // Moving up raises the value: 70 px from 0.4 gives 0.4 + 0.5 = 0.9, or 0.525 with Shift.
        // Shift scales the whole travel since the press, not just the part made while it is held.
        onParamChange (pressed.index, juce::jlimit (0.0f, 1.0f, dragStartValue + (pressPoint.y - p.y) / dialTravel * scale));
        repaintEditorArea ({ 762, 479, 322, 131 });
    }
    else if ((pressed.zone == trimStartHandle || pressed.zone == trimEndHandle) && onTrimChange)
    {
        const float f = (float) fractionAtX (p.x);
        // Keep at least 2 ms of the sound between the handles.
        const auto* s = (selectedLayer >= 0 && layerSamples[(size_t) selectedLayer] != nullptr ? layerSamples[(size_t) selectedLayer] : sample).get();
        // Without a sample the sound is taken to last one second. The lower limit on the rate
        // keeps a zero rate from dividing.
        const double seconds = s != nullptr ? s->buffer.getNumSamples() / std::max (s->sampleRate, 1000.0) : 1.0;
        // 2 ms as a fraction of the sound: for half a second it is 0.002 / 0.5 = 0.004. A sound
        // shorter than 2 ms is limited to 1, its whole length.
        const float least = (float) juce::jlimit (1.0e-7, 1.0, 0.002 / std::max (seconds, 1.0e-6));
        if (pressed.zone == trimStartHandle)
            onTrimChange (juce::jlimit (0.0f, std::max (0.0f, trimEnd - least), f), trimEnd);
        else
            onTrimChange (trimStart, juce::jlimit (std::min (1.0f, trimStart + least), 1.0f, f));
    }
}

void SoundBand::dragBlend (juce::Point<float> p)
{
    applyLayerBlend (blendAt (p));
    // A drag does not go through setHover, so the current mix is sent as help text from here.
    if (onHoverText)
        onHoverText (blendText());
    repaintEditorArea ({ 308, 493, 126, 112 });
}

// Closes whatever the press opened, then treats a press that never moved more than 3 px as a click
// on its zone.
void SoundBand::mouseUp (const juce::MouseEvent&)
{
    // Copied and cleared first, so the callbacks below already find the band with nothing pressed.
    const auto was = pressed;
    pressed = {};
    // Reads and clears the flag in one step, so the end of the hold is reported once. The early
    // return matters: the zone is wave, and going on would audition the sound.
    if (std::exchange (holdingAsItCame, false))
    {
        if (onHearAsItCame)
            onHearAsItCame (false);
        return;
    }
    // Does not depend on dragMoved: a press on a dial without movement opened an undo step too,
    // and it has to be closed.
    if (isDrag (was.zone) && onGesture)
        onGesture (false);
    if (! dragMoved && was.zone == statusButton)
    {
        // The index is the card's kind: 1 chooses a kit, 3 downloads the missing one, and the
        // others browse sounds.
        const auto& act = was.index == 1 ? onChooseKit : was.index == 3 ? onDownloadMissingKit : onBrowseSounds;
        if (act)
            act();
    }
    else if (! dragMoved && was.zone == kitChip)
    {
        if (onDownloadKit)
            onDownloadKit (was.index);
    }
    else if (! dragMoved && ! pressLayerKey (was))
    {
        // Reached only when pressLayerKey has declined the press; it handles the layer keys itself
        // and says so by its result.
        if (was.zone == tabZone || was.zone == eqKey || was.zone == dynamicToggle || was.zone == retriggerChip
            || was.zone == reverseKey || was.zone == normalizeKey || was.zone == lookKey || was.zone == effectDial)
            pressSection (was);
        else if (was.zone == removeButton && onRemoveLayer)
            onRemoveLayer (was.index);
        else if (was.zone == muteKey && onMuteLayer)
            onMuteLayer (was.index);
        else if (was.zone == laneMute && onMuteLane)
            onMuteLane();
        else if (was.zone == wellKey && was.index == wellSourceRow)
        {
            // Gets the row's rectangle along with the call, in the same parent coordinates as the
            // rest of the band.
            if (onAmbianceMicMenu)
                onAmbianceMicMenu (wellRegions().sourceRow);
        }
        else if (was.zone == wellKey && onAmbiance)
            onAmbiance ((AmbianceWay) was.index);
        else if (was.zone == wave && onAudition)
            onAudition();
        else if (was.zone == layerRow && onSelectLayer)
            onSelectLayer (was.index);
        else if (was.zone == laneHeader && onSelectLayer)
            onSelectLayer (-1);
    }
    repaint();
}

// Puts what lies under the pointer back to its default: a handle, a bend, a dial, or the wave's
// zoom and scroll.
void SoundBand::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto h = hitAt (e.position + getPosition().toFloat());
    if (h.zone == eqHandle)
        applyEqHandle (h.index, eqWithHandleReset (h.index));
    else if ((h.zone == attackHandle || h.zone == releaseHandle) && onParamChange)
        onParamChange (h.zone == attackHandle ? 3 : 4, 0.0f);
    else if ((h.zone == attackBend || h.zone == releaseBend) && onParamChange)
        onParamChange (h.zone == attackBend ? 6 : 7, 0.5f);
    else if (h.zone == wave || h.zone == zoomStart || h.zone == zoomEnd || h.zone == zoomBar)
    {
        resetView();
        repaintWave();
    }
    else if (h.zone == dial && onParamChange)
    {
        static const float defaults[] = { 0.6f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f };
        // The last dial rests at 0.5 for a single layer and at 0 for the whole lane, so its table
        // entry holds for the lane alone.
        onParamChange (h.index, h.index == 5 && selectedLayer >= 0 ? 0.5f : defaults[h.index]);
    }
}

// The zone under the pointer decides: dials and equalizer handles change their value, the zoom bar
// scrolls, and the wave zooms or scrolls.
void SoundBand::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    const auto p = e.position + getPosition().toFloat();
    const auto h = hitAt (p);
    if (h.zone == dial && onParamChange)
    {
        // A wheel delta of 0.4 adds 0.1. No onGesture surrounds it, unlike a drag.
        onParamChange (h.index, juce::jlimit (0.0f, 1.0f, param (h.index) + w.deltaY * 0.25f));
        return;
    }
    if (h.zone == eqHandle && std::abs (w.deltaY) >= 1.0e-4f)
    {
        applyEqHandle (h.index, eqWithHandleWheel (h.index, w.deltaY));
        return;
    }
    if (h.zone == zoomStart || h.zone == zoomEnd || h.zone == zoomBar)
    {
        // Over the bar the wheel scrolls the other way from over the wave.
        setMainViewStart (viewStart + (std::abs (w.deltaX) > std::abs (w.deltaY) ? w.deltaX : w.deltaY) * viewWidth);
        return;
    }
    // Zooming belongs to the first tab. The trim handles are let through because they lie over the
    // wave, and the wheel would otherwise stall on them.
    if (sectionTab != 0 || (h.zone != wave && h.zone != trimStartHandle && h.zone != trimEndHandle))
        return;
    if (std::abs (w.deltaX) > std::abs (w.deltaY) || e.mods.isShiftDown())
    {
        const float delta = std::abs (w.deltaX) > std::abs (w.deltaY) ? w.deltaX : w.deltaY;
        // Scaled by the view, so a step moves the same share of the screen at any zoom: a delta of
        // 0.4 at width 0.25 shifts the start by 0.1.
        setMainViewStart (viewStart - delta * viewWidth);
        return;
    }
    if (std::abs (w.deltaY) <= 1.0e-4f)
        return;
    if (! hasWave())
        return;
    // The fraction under the pointer stays under it; at most 24 samples across the wave.
    const double factor = std::pow (2.0, 3.0 * w.deltaY);
    const double g = fractionAtX (p.x);
    // Where the pointer stands within the view, from 0 to 1. With the whole wave shown, the
    // pointer at 0.6 and a factor of 2, the width becomes 0.5 and the start 0.6 - 0.5 * 0.6 = 0.3,
    // which leaves 0.6 under the pointer.
    const double rel = juce::jlimit (0.0, 1.0, (g - viewStart) / viewWidth);
    const double least = minViewWidth();
    viewWidth = juce::jlimit (least, 1.0, viewWidth / factor);
    // Needs the new viewWidth, so it follows the line above. The limits keep the view inside the
    // sound; when they take hold near an edge, the point under the pointer shifts.
    viewStart = juce::jlimit (0.0, 1.0 - viewWidth, g - viewWidth * rel);
    repaintWave();
}
} // namespace dusker
