// The card's state, layout, regions and gestures; its painting is in PadCardPaint.cpp.
#include "ui/sequencer/PadCard.h"
#include "processor/AmbianceNames.h"
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "processor/LaneQueries.h"
#include "core/RoleTables.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/toolkit/Fonts.h"
#include <cmath>

namespace dusker
{
namespace
{
// How long the die stays before it fades; the countdown pauses while the mouse is over it.
constexpr int dieShowMs = 3200;
// Pixels the mouse must travel before a press becomes a drag.
constexpr int dragDeadZone = 5;

// One audio file among several is enough. A folder doesn't count, even with a name that looks like
// an audio file's.
bool holdsAudioFile (const juce::StringArray& files)
{
    for (const auto& path : files)
    {
        const juce::File f (path);
        if (! f.isDirectory() && isAudioFileName (f))
            return true;
    }
    return false;
}

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace

// A layer stands in for another sound when it exists and its match records anything about the
// original: a kind, a print, the own flag or a full reference. An external reference needs its
// path; a library one needs both ids, so a pack id alone is not enough.
bool isStandInLayer (const Lane& lane, int layer) noexcept
{
    if (layer < 0 || layer > 2 || ! hasLayer (lane, layer))
        return false;
    const auto& m = lane.matches[(size_t) layer];
    const bool namesOrigin = m.ref.isExternal ? m.ref.externalPath.isNotEmpty()
                                              : (m.ref.packId.isNotEmpty() && m.ref.sampleId.isNotEmpty());
    return m.kind.isNotEmpty() || m.hasPrint || m.own || namesOrigin;
}

bool hasStandIn (const Lane& lane) noexcept
{
    return isStandInLayer (lane, 0) || isStandInLayer (lane, 1) || isStandInLayer (lane, 2);
}

// Looked up afresh on each call, since callbacks can rebind the card. The pointer goes stale as
// soon as the pattern's lane list changes, so don't keep it across a callback.
const Lane* PadCard::lane() const noexcept
{
    if (pattern == nullptr || laneIndex < 0 || laneIndex >= (int) pattern->lanes.size())
        return nullptr;
    return &pattern->lanes[(size_t) laneIndex];
}

// The card keeps the bare pointer, so the pattern must outlive it or be replaced here first.
// Layout and repaint run even for the same index, because the lane's name, sound and layers may
// have changed.
void PadCard::setLane (const PatternModel* p, int index)
{
    pattern = p;
    laneIndex = index;
    // With neither of these layers on, the button that folds them has no bounds, so an unfolded
    // state must not remain.
    if (const auto* l = lane(); l != nullptr && layersShown && ! l->layerOn[0] && ! l->layerOn[1])
        layersShown = false;
    layout();
    repaint();
}

void PadCard::setReplaceTarget (bool on)
{
    if (replaceTarget != on)
    {
        replaceTarget = on;
        repaint();
    }
}

void PadCard::setPadsFace (bool on)
{
    if (padsFace == on)
        return;
    padsFace = on;
    // The two faces have different regions, so the old hover no longer applies.
    hoverRegion = Region::none;
    layout();
    repaint();
}

void PadCard::setSelected (bool on)
{
    if (selected != on)
    {
        selected = on;
        repaint();
    }
}

void PadCard::setSoundMissing (bool missing)
{
    if (soundMissing != missing)
    {
        soundMissing = missing;
        repaint();
    }
}

// A softer hit never dims a louder flash still fading: at 0.7 a hit of 0.1 changes nothing. The
// lower limit of 0.2 keeps quiet hits visible.
void PadCard::flash (float velocity)
{
    flashLevel = std::max (flashLevel, juce::jlimit (0.2f, 1.0f, velocity));
    repaint();
}

// The step that reaches 0 still returns true; only the call after it returns false.
bool PadCard::fade (float amount)
{
    if (flashLevel <= 0.0f)
        return false;
    flashLevel = std::max (0.0f, flashLevel - amount);
    repaint();
    return true;
}

// Moves towards the hover state by the given amount without overshooting, and returns false as
// soon as the target is reached, unlike fade.
bool PadCard::stepHoverEmphasis (float amount)
{
    const float target = hovered ? 1.0f : 0.0f;
    if (juce::approximatelyEqual (hoverEmphasis, target))
        return false;
    hoverEmphasis = hovered ? std::min (1.0f, hoverEmphasis + amount) : std::max (0.0f, hoverEmphasis - amount);
    repaint();
    return ! juce::approximatelyEqual (hoverEmphasis, target);
}

void PadCard::restartDie (bool relayout)
{
    // Read before the countdown is reset, as the comparison needs the state before the restart.
    const bool wasShown = isDieShown();
    dieTimeLeft = dieShowMs;
    dieSpin = 1.0f;
    // The appearing die takes the place of the sound arrows, so under a resting mouse the region
    // can change without a mouse move.
    if (! wasShown && relayout)
    {
        layout();
        if (hovered)
            hoverRegion = regionAt (getMouseXYRelative());
    }
    repaint();
    if (onAnimate)
        onAnimate();
}

void PadCard::showRollDie()
{
    restartDie (true);
}

// One step of dt milliseconds; returns false once countdown, visibility and spin are all at rest.
// Fading in takes 170 ms, fading out 240 ms and the spin 380 ms, so a step of 24 ms lowers the
// visibility by 0.1.
bool PadCard::animateDie (int dt)
{
    if (dieTimeLeft < 1 && dieVisibility <= 0.0f && dieSpin <= 0.0f)
        return false;
    const bool dieHovered = hoverRegion == Region::rollDie;
    // Hovering holds the countdown but doesn't refill it, so a die that is already fading goes on
    // fading under the mouse.
    if (dieTimeLeft > 0 && ! dieHovered)
        dieTimeLeft = std::max (dieTimeLeft - dt, 0);
    if (dieTimeLeft >= 1)
        dieVisibility = std::min (dieVisibility + (float) dt / 170.0f, 1.0f);
    else
        dieVisibility = std::max (dieVisibility - (float) dt / 240.0f, 0.0f);
    if (dieSpin > 0.0f)
        dieSpin = std::max (dieSpin - (float) dt / 380.0f, 0.0f);
    // Once the die is gone its space goes back to the arrows, and a hover on it would point at an
    // empty region.
    if (dieTimeLeft < 1 && dieVisibility <= 0.0f)
    {
        if (hoverRegion == Region::rollDie)
            hoverRegion = Region::none;
        layout();
    }
    repaint();
    return true;
}

void PadCard::resized()
{
    layout();
}

// Places the controls at fixed x positions, right to left in importance for the name, which gets
// what is left. It depends on the lane and the die as well as on the size, so setLane, setPadsFace
// and the die's changes call it too.
void PadCard::layout()
{
    const int H = getHeight();
    // Centres controls 16 pixels high: at a height of 37, integer division gives 18 - 8 = 10.
    const int b = H / 2 - 8;
    if (padsFace)
    {
        dragMidiBounds = juce::Rectangle<int> (14, 22, std::max (0, getWidth() - 14), std::max (0, H - 22));
        lockBounds = muteBounds = soloBounds = optionsBounds = dieBounds = previousSoundBounds = nextSoundBounds = {};
        return;
    }
    dragMidiBounds = {};
    const bool die = isDieShown();
    dieBounds = die ? juce::Rectangle<int> (87, b, 17, 16) : juce::Rectangle<int>();
    lockBounds = { 106, b, 15, 16 };
    muteBounds = { 123, b, 15, 16 };
    soloBounds = { 140, b, 15, 16 };
    volumeBounds = { 157, H / 2 - 13, 26, 26 };
    optionsBounds = { 185, b, 16, 16 };
    // The sound arrows take the die's place while it is away, on a lane that has a sound to step.
    const auto* shownLane = lane();
    const bool arrows = ! die && shownLane != nullptr && hasLayer (*shownLane, 0);
    previousSoundBounds = arrows ? juce::Rectangle<int> (84, b, 10, 16) : juce::Rectangle<int>();
    nextSoundBounds = arrows ? juce::Rectangle<int> (95, b, 10, 16) : juce::Rectangle<int>();
    // The left edge of whatever follows the name. The name starts at 24 and is X - 30 wide, so it
    // ends 6 pixels before that edge: with arrows, 24 + 54 = 78 against 84.
    const int X = die ? 87 : arrows ? 84 : 106;
    nameBounds = { 24, 0, std::max (X - 30, 10), H };
    layersBounds = {};
    if (const auto* l = shownLane; l != nullptr && (l->layerOn[0] || l->layerOn[1]))
    {
        // The title is fitted to the name area less 17 pixels, 4 for a gap and 13 for the layers
        // button after it. With a name width of 54, a title of 30 puts the button at 58; the limit
        // of 24 + 54 - 13 = 65 holds it inside when even the short title is too wide.
        const int t = fonts::textWidth (fonts::tracked (12.0f, 700), titleText (nameBounds.getWidth() - 17));
        const int x = t + 28 < 24 ? 24 : std::min (t + 28, 24 + nameBounds.getWidth() - 13);
        layersBounds = { x, b, 13, 16 };
    }
}

juce::Rectangle<int> PadCard::regionBounds (Region region) const
{
    switch (region)
    {
        case Region::lock: return lockBounds;
        case Region::rollDie: return dieBounds;
        case Region::solo: return soloBounds;
        case Region::mute: return muteBounds;
        case Region::options: return optionsBounds;
        case Region::dragMidi: return dragMidiBounds;
        case Region::volume: return volumeBounds;
        case Region::layers: return layersBounds;
        case Region::previousSound: return previousSoundBounds;
        case Region::nextSound: return nextSoundBounds;
        case Region::body: return getLocalBounds();
        case Region::none: break;
    }
    return {};
}

// The order of the tests decides where regions overlap. Most bounds are widened by 2 pixels, so
// lock and mute, 2 pixels apart, both cover the gap and lock wins. Whatever no control claims is
// body, also a point outside the card.
PadCard::Region PadCard::regionAt (juce::Point<int> p) const
{
    if (padsFace)
        return Region::dragMidi;
    // Empty bounds have to be skipped before widening, or a hidden control would become a 4 by 4
    // target at the card's corner.
    auto in = [p] (juce::Rectangle<int> r, bool exact)
    { return ! r.isEmpty() && (exact ? r : r.expanded (2)).contains (p); };
    if (in (lockBounds, false))
        return Region::lock;
    if (in (muteBounds, false))
        return Region::mute;
    if (in (layersBounds, false))
        return Region::layers;
    if (in (volumeBounds, true))
        return Region::volume;
    if (in (dieBounds, false))
        return Region::rollDie;
    if (in (soloBounds, false))
        return Region::solo;
    if (in (optionsBounds, false))
        return Region::options;
    if (in (nextSoundBounds, false))
        return Region::nextSound;
    if (in (previousSoundBounds, false))
        return Region::previousSound;
    return Region::body;
}

// Returns the full name if it fits, else a shorter title: the custom name, the ambiance label, the
// heard sound's kind or the role, in that order, with the lane's number. The short form is not
// measured again and can still exceed maxWidth.
juce::String PadCard::titleText (int maxWidth) const
{
    const auto* l = lane();
    if (l == nullptr)
        return {};
    const auto full = laneNameWithNumber (*l);
    if (fonts::textWidth (fonts::tracked (12.0f, 700), full) <= maxWidth)
        return full;
    juce::String shortTitle;
    const int kind = (int) l->heardKind;
    if (l->customName.isNotEmpty())
        shortTitle = l->customName;
    else if (l->role == Role::ambiance)
        shortTitle = ambianceLaneLabel (*l);
    else if (kind >= 1 && kind <= 50)
        shortTitle = soundKindLabel (l->heardKind);
    else
        shortTitle = roleLabel (l->role);
    return withNumber (shortTitle, l->labelNumber);
}

juce::String PadCard::helpText (Region region) const
{
    const auto* l = lane();
    if (l == nullptr)
        return {};
    switch (region)
    {
        case Region::lock: return l->locked ? "UNLOCK LANE" : "KEEP LANE WHEN GENERATING";
        case Region::rollDie:
            return isPatternLocked (*l) ? juce::String ("UNLOCK LANE TO ROLL IT")
                                        : utf8 ("ROLL THIS LANE AGAIN \xe2\x80\x94 WITH THE GENERATE SETTINGS");
        case Region::solo: return l->solo ? "UNSOLO LANE" : "SOLO LANE";
        case Region::mute: return l->muted ? "UNMUTE LANE" : "MUTE LANE";
        case Region::options: return "LANE OPTIONS";
        case Region::dragMidi: return "DRAG MIDI TO YOUR DAW";
        case Region::volume: return "LANE VOLUME";
        case Region::layers: return layersShown ? "COLLAPSE SOUND LAYERS" : "SHOW SOUND LAYERS";
        case Region::previousSound: return "PREVIOUS SOUND / SHIFT: IN LIBRARY ORDER";
        case Region::nextSound: return "NEXT SOUND / SHIFT: IN LIBRARY ORDER";
        case Region::body:
            // The first layer that stands in decides the text, even if others do too; its own flag
            // goes before its name. Without one, the general hint follows.
            for (int i = 0; i < 3; ++i)
            {
                if (! isStandInLayer (*l, i))
                    continue;
                const auto& m = l->matches[(size_t) i];
                if (m.own)
                    return "STANDS IN FOR A FRIEND'S OWN SOUND";
                return "STANDS IN FOR " + (m.name.isNotEmpty() ? m.name : juce::String ("A KIT YOU DON'T HAVE"));
            }
            return replaceTarget ? "DROP A REPLACEMENT SOUND" : "DOUBLE-CLICK: LANE FEEL";
        case Region::none: break;
    }
    return {};
}

juce::String PadCard::levelCaption (const juce::String& laneName, float levelDb)
{
    // The plus sign starts above 0.05, where the rounded value is no longer 0.0: 0.04 reads 0.0
    // and 0.3 reads +0.3.
    return laneName.toUpperCase() + utf8 (" \xc2\xb7 LEVEL \xe2\x80\x94 ") + (levelDb > 0.05f ? "+" : "")
         + juce::String (levelDb, 1) + " DB";
}

void PadCard::caption (const juce::String& text)
{
    if (onCaption)
        onCaption (text);
}

// Records the pressed region, which mouseDrag and mouseUp then follow wherever the mouse goes.
// Selection is reported before the control's own action, so owners see the lane selected first.
void PadCard::mouseDown (const juce::MouseEvent& e)
{
    const auto* l = lane();
    if (l == nullptr)
        return;
    const auto p = e.getPosition();
    reordering = exporting = false;
    pressPosition = p;
    if (e.mods.isPopupMenu())
    {
        // With no pressed region, dragging with the popup button held does nothing. The options
        // menu gets an empty rectangle at the mouse here, but the button's bounds on a normal
        // click.
        pressedRegion = Region::none;
        if (regionAt (p) == Region::lock && onLockMenu)
            onLockMenu (laneIndex);
        else if (onLaneOptions)
            onLaneOptions (laneIndex, juce::Rectangle<int> (p.x, p.y, 0, 0));
        return;
    }
    const auto region = regionAt (p);
    // Only a press on the body passes its modifiers to the selection; Command or Shift then skips
    // the card click. The strip left of x = 11 selects like a control, without modifiers, and
    // starts no reorder trouble of its own.
    if (! padsFace && region == Region::body && p.x >= 11)
    {
        pressedRegion = Region::body;
        if (onSelectLane)
            onSelectLane (laneIndex, e.mods, true);
        if (! e.mods.isCommandDown() && ! e.mods.isShiftDown() && onCardClick)
            onCardClick (laneIndex);
        return;
    }
    pressedRegion = region;
    if (onSelectLane)
        onSelectLane (laneIndex, juce::ModifierKeys(), false);
    // The callbacks above may have rebound the card to another pattern.
    l = lane();
    if (l == nullptr)
        return;
    switch (region)
    {
        case Region::lock:
            if (onToggleLock)
                onToggleLock (laneIndex);
            break;
        case Region::rollDie:
            if (! isPatternLocked (*l) && onRollLane)
            {
                // No new layout is needed, as the pressed die already has its place. A
                // pattern-locked lane never gets here, so its die neither spins nor rolls.
                restartDie (false);
                onRollLane (laneIndex);
            }
            break;
        case Region::solo:
            if (onSolo)
                onSolo (laneIndex, e.mods.isAltDown());
            break;
        case Region::mute:
            if (onToggleMute)
                onToggleMute (laneIndex);
            break;
        case Region::options:
            if (onLaneOptions)
                onLaneOptions (laneIndex, optionsBounds);
            break;
        // The drag works from this starting level, not from the last one, so rounding or clamping
        // on the way doesn't add up.
        case Region::volume: levelAtPress = l->level; break;
        case Region::layers:
            if (onToggleLayers)
                onToggleLayers (laneIndex);
            break;
        case Region::previousSound:
        case Region::nextSound:
            if (onStepSound)
                onStepSound (laneIndex, region == Region::nextSound ? 1 : -1, e.mods.isShiftDown());
            break;
        case Region::dragMidi: repaint (dragMidiBounds); break;
        case Region::body:
        case Region::none: break;
    }
}

void PadCard::mouseDrag (const juce::MouseEvent& e)
{
    const auto* l = lane();
    if (l == nullptr)
        return;
    const auto p = e.getPosition();
    if (pressedRegion == Region::volume)
    {
        const float rate = e.mods.isShiftDown() ? 0.25f : 1.0f;
        // The range of 30 dB spans 140 pixels. From -6 dB, 28 pixels up give 0 dB, or -4.5 dB with
        // Shift, which scales the whole distance since the press.
        const float level = juce::jlimit (-24.0f, 6.0f, (float) (pressPosition.y - p.y) * 0.21428572f * rate + levelAtPress);
        if (onLevel)
            onLevel (laneIndex, level);
        // Looked up again, because onLevel may have rebound the card.
        if (const auto* now = lane())
            caption (levelCaption (now->name, level));
        repaint (volumeBounds);
        return;
    }
    const float distance = p.getDistanceFrom (pressPosition);
    if (pressedRegion == Region::dragMidi)
    {
        if (distance > (float) dragDeadZone && ! exporting)
        {
            // Set before the file is requested, so one press asks for it at most once, even if no
            // file results. mouseUp or the next press clears it.
            exporting = true;
            const auto file = midiFileForDrag ? midiFileForDrag (laneIndex) : juce::File();
            if (file.existsAsFile())
                juce::DragAndDropContainer::performExternalDragDropOfFiles ({ file.getFullPathName() }, false, this);
        }
        return;
    }
    if (pressedRegion != Region::body || exporting)
        return;
    // Alt drags the lane's sound out as a file instead of moving the lane. Once a reorder runs,
    // pressing Alt no longer changes it; and once an export has begun, letting go of Alt doesn't
    // start a reorder.
    if (e.mods.isAltDown() && ! reordering && soundFileForDrag)
    {
        if (distance > (float) dragDeadZone)
        {
            exporting = true;
            const auto file = soundFileForDrag (laneIndex);
            if (file.existsAsFile())
                juce::DragAndDropContainer::performExternalDragDropOfFiles ({ file.getFullPathName() }, false, this);
        }
        return;
    }
    if (! reordering)
    {
        // Only vertical travel counts, so a sideways drag never starts a reorder.
        if (std::abs (p.y - pressPosition.y) < dragDeadZone)
            return;
        reordering = true;
        if (onReorderBegin)
            onReorderBegin (laneIndex, pressPosition.y);
    }
    if (auto* parent = getParentComponent(); parent != nullptr && onReorderMove)
        onReorderMove (laneIndex, parent->getLocalPoint (this, p).y);
}

// Ends a reorder only if one began, so onReorderEnd pairs with onReorderBegin. The MIDI state is
// remembered before the reset, since the area must be redrawn without its pressed look.
void PadCard::mouseUp (const juce::MouseEvent&)
{
    if (reordering)
    {
        reordering = false;
        if (onReorderEnd)
            onReorderEnd (laneIndex);
    }
    exporting = false;
    const bool wasMidi = pressedRegion == Region::dragMidi;
    pressedRegion = Region::none;
    if (wasMidi)
        repaint (dragMidiBounds);
}

void PadCard::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (lane() == nullptr || e.mods.isPopupMenu())
        return;
    const auto region = regionAt (e.getPosition());
    // A double-click on the volume sets it to -6 dB.
    if (region == Region::volume && onLevel)
        onLevel (laneIndex, -6.0f);
    else if (region == Region::body && onLaneFeel)
        onLaneFeel (laneIndex);
}

void PadCard::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto* l = lane();
    if (l != nullptr && regionAt (e.getPosition()) == Region::volume && std::abs (wheel.deltaY) > 0.0001f)
    {
        // A wheel delta of 0.5 raises the level by 3 dB, within the same limits as the drag.
        if (onLevel)
            onLevel (laneIndex, juce::jlimit (-24.0f, 6.0f, wheel.deltaY * 6.0f + l->level));
        return;
    }
    juce::Component::mouseWheelMove (e, wheel); // the lane list scrolls
}

void PadCard::mouseMove (const juce::MouseEvent& e)
{
    const auto region = lane() != nullptr ? regionAt (e.getPosition()) : Region::none;
    if (region != hoverRegion)
    {
        hoverRegion = region;
        repaint();
    }
    setMouseCursor (region == Region::body || region == Region::dragMidi ? juce::MouseCursor::DraggingHandCursor
                                                                         : juce::MouseCursor::NormalCursor);
    caption (helpText (region));
}

void PadCard::mouseEnter (const juce::MouseEvent&)
{
    // This flag is only the target; stepHoverEmphasis moves the drawn emphasis towards it, so the
    // owner is asked to animate.
    hovered = true;
    if (onAnimate)
        onAnimate();
    repaint();
}

void PadCard::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    hoverRegion = Region::none;
    if (onAnimate)
        onAnimate();
    repaint();
    caption ({});
}

void PadCard::setDragHover (bool on)
{
    if (dragHover != on)
    {
        dragHover = on;
        repaint();
    }
}

bool PadCard::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (files.size() != 1 || lane() == nullptr)
        return false;
    // Exactly one file is taken; with no acceptsFile callback, whatever its type.
    return acceptsFile ? acceptsFile (files[0]) : true;
}

void PadCard::fileDragEnter (const juce::StringArray& files, int x, int y)
{
    fileDragMove (files, x, y);
    if (onFileDragHover)
        onFileDragHover (files, true);
    if (onFileDragMove && holdsAudioFile (files))
        return; // the owner's drop targets show the hover
    if (isInterestedInFileDrag (files))
        setDragHover (true);
}

void PadCard::fileDragMove (const juce::StringArray& files, int x, int y)
{
    if (onFileDragMove && holdsAudioFile (files))
        onFileDragMove (files, { x, y });
}

void PadCard::fileDragExit (const juce::StringArray& files)
{
    if (onFileDragHover)
        onFileDragHover (files, false);
    setDragHover (false);
}

void PadCard::filesDropped (const juce::StringArray& files, int x, int y)
{
    // The end of the hover is reported first, as a drop brings no fileDragExit. The owner then
    // gets audio files before the card does, and returning true means it took them; otherwise a
    // single file replaces this lane's sound.
    if (onFileDragHover)
        onFileDragHover (files, false);
    dragHover = false;
    repaint();
    if (onFileDrop && holdsAudioFile (files) && onFileDrop (files, { x, y }))
        return;
    if (files.size() == 1 && onReplaceWithFile)
        onReplaceWithFile (laneIndex, files[0]);
}

bool PadCard::isInterestedInDragSource (const SourceDetails& details)
{
    if (lane() == nullptr)
        return false;
    // The same two parsers with the same arguments run again in itemDropped, so keep both places
    // alike.
    return parseSoundDrag (details.description, dragInstance, soundCount).has_value()
        || parseChopDrag (details.description, dragInstance, chopCount).has_value();
}

void PadCard::itemDragEnter (const SourceDetails&)
{
    setDragHover (true);
}

void PadCard::itemDragExit (const SourceDetails&)
{
    setDragHover (false);
}

void PadCard::itemDropped (const SourceDetails& details)
{
    dragHover = false;
    repaint();
    // Checked again, since the card may have lost its lane while the drag was under way.
    if (lane() == nullptr)
        return;
    if (const auto sound = parseSoundDrag (details.description, dragInstance, soundCount))
    {
        if (onSoundDropped)
            onSoundDropped (laneIndex, *sound);
    }
    else if (const auto chop = parseChopDrag (details.description, dragInstance, chopCount))
    {
        if (onChopDropped)
            onChopDropped (laneIndex, *chop);
    }
}
} // namespace dusker
