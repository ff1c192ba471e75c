/*
 * Lays drop areas over the lanes and the band during a drag, paints them, and turns a pointer
 * position into a placement. layout builds the areas from a Scene, and targetAt is the one lookup
 * behind the hint, the card's text and the drop, so they agree on the target. The card state
 * serves a file being dragged or loaded and is shown through setShowing. An internal drag must
 * first be announced with followInternalDrag, after which the itemDrag calls follow it and
 * itemDropped hands the parsed sound or chop to a callback. dismiss clears both kinds of drag.
 */
#include "ui/sequencer/SoundDropTargets.h"
#include "core/RoleTables.h"
#include "processor/LaneNames.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
using Mode = SoundPlacement::Mode;
const juce::Colour darkFill { 0xff15100a };

// Areas made here are enabled; only the add-lane area can be disabled, by layout.
SoundDropTargets::Area area (juce::Rectangle<int> bounds, Mode mode, int lane, int layer, const juce::String& label,
                             bool light = false, const juce::String& glyph = {})
{
    return { bounds, { mode, lane, layer }, label, true, light, glyph };
}
} // namespace

SoundDropTargets::SoundDropTargets() { setVisible (false); }

SoundDropTargets::~SoundDropTargets() { stopTimer(); }

// Rebuilds the areas from scratch but leaves the card and the internal drag alone, so it can run
// again in the middle of a drag.
void SoundDropTargets::layout (const Scene& s)
{
    setBounds (s.bounds);
    // Only what lies below topBand is usable; the maximum with 0 keeps a higher topBand from
    // growing the area.
    const auto usable = s.bounds.withTrimmedTop (std::max (0, s.topBand - s.bounds.getY()));
    laneClip = s.laneList.getIntersection (usable);
    rows.clear();
    bandAreas.clear();
    bandClip = {};
    // Empty bounds contain no point, so this area cannot be hit until it is placed below.
    addLaneArea = { {}, { Mode::newLane, -1, 0 }, {}, true, false, {} };
    if (s.pattern == nullptr)
        return;
    const auto& lanes = s.pattern->lanes;
    // A lane list with under 22 pixels showing gets no targets; the band below is still laid out.
    if (laneClip.getHeight() >= 22)
    {
        auto add = s.addLaneKey;
        // When the add key is not wholly in view, its target is pinned to the bottom of the list:
        // with a clip ending at 480 and a key 28 high, it sits at 452.
        if (! laneClip.contains (add))
            add.setY (laneClip.getBottom() - add.getHeight());
        // At the lane limit the area stays on show, disabled, with a label that gives the reason.
        const bool room = (int) lanes.size() < patternlimit::maxLanes;
        addLaneArea.bounds = add;
        addLaneArea.enabled = room;
        addLaneArea.label = room ? "+ ADD " + (s.role ? roleLabel (*s.role) : juce::String ("SAMPLE")) + " LANE"
                                 : juce::String ("12 lanes / remove a lane to add another");
        for (size_t i = 0; i < lanes.size() && i < s.rowBounds.size() && i < s.stepsBounds.size(); ++i)
        {
            const int lane = (int) i;
            const auto row = s.rowBounds[i];
            // Rows stop 4 pixels above the add target so the two never overlap. With that target
            // at 452, a row from 430 to 470 shows 18 pixels and is kept, while one from 440 to 480
            // shows 8 and is skipped.
            const int top = std::max (row.getY(), std::min (add.getY() - 4, laneClip.getY()));
            const int bottom = std::min (add.getY() - 4, row.getBottom());
            const int left = std::max (row.getX(), laneClip.getX()), right = std::min (row.getRight(), laneClip.getRight());
            if (bottom - top <= 11 || right <= left)
                continue;
            LaneRow out;
            // The full row is kept beside its visible part because the areas are laid out on whole
            // rows; targetAt then demands a point inside both.
            out.bounds = row;
            out.visible = { left, top, right - left, bottom - top };
            out.zone = s.stepsBounds[i];
            out.colour = lanes[i].colour;
            const auto& l = lanes[i];
            const int n = placing::layersInUse (l);
            const auto& zone = out.zone;
            // A lane without sounds is one large target, from the row's left edge to the end of
            // its steps, loading into layer 0.
            if (n == 0)
                out.areas.push_back (area (row.withRight (zone.getRight()), Mode::load, lane, 0, "Load sound"));
            else
            {
                const auto replaceLabel = [n] (int k) { return n == 1 ? juce::String ("Replace sound") : "Replace " + placing::layerLetter (k); };
                // The part of the row left of the steps, less a 4-pixel gap, replaces layer 0,
                // unless it is 24 pixels wide or less.
                const int w0 = (zone.getX() - 4) - row.getX();
                if (w0 > 24)
                    out.areas.push_back (area (row.withWidth (w0), Mode::replace, lane, 0, replaceLabel (0)));
                // Bounds stay empty until the number of areas, and so their width, is known.
                std::vector<Area> zoneAreas;
                for (int k = 0; k < 3; ++k)
                    if (placing::layerInUse (l, k))
                        zoneAreas.push_back (area ({}, Mode::replace, lane, k, replaceLabel (k)));
                if (n < 3)
                    for (int k = 0; k < 3; ++k)
                        if (! placing::layerInUse (l, k))
                        {
                            zoneAreas.push_back (area ({}, Mode::layer, lane, k, "+ Layer into " + laneNameWithNumber (l)));
                            break;
                        }
                const int count = (int) zoneAreas.size();
                // This is the zone less the 4-pixel gaps between areas. For a zone of 300 and
                // three areas it is 292, cut at 97 and 194 into widths of 97, 97 and 98. Cutting
                // from the running total puts the rounding remainder inside the areas, so the last
                // one ends exactly at the zone's edge.
                const int width = zone.getWidth() - 4 * count + 4;
                for (int j = 0; j < count; ++j)
                {
                    const int x0 = j * width / count, x1 = (j + 1) * width / count;
                    zoneAreas[(size_t) j].bounds = { zone.getX() + x0 + 4 * j, zone.getY(), std::max (0, x1 - x0), zone.getHeight() };
                    out.areas.push_back (zoneAreas[(size_t) j]);
                }
            }
            rows.push_back (std::move (out));
        }
    }
    const int selected = s.selectedLane;
    if (s.band && selected >= 0 && selected < (int) lanes.size())
    {
        bandClip = juce::Rectangle<int> (24, 487, 416, 115).getIntersection (usable);
        const auto& l = lanes[(size_t) selected];
        const auto title = laneNameWithNumber (l);
        const bool sounds = placing::layersInUse (l) > 0;
        // before counts the used layers passed so far and so gives a used layer its row. allBefore
        // holds until the first unused layer, which alone gets the row after the list. With layers
        // 0 and 2 in use, layerRowCount 2 and no offsets, layer 0 is at 501, layer 2 at 535 and
        // the free row for layer 1 at 569.
        int before = 0;
        bool allBefore = true;
        for (int k = 0; k < 3; ++k)
        {
            const auto letter = placing::layerLetter (k);
            if (s.band->acceptsLayerDrop[(size_t) k])
            {
                // The square that takes the drop is 26 pixels wide, larger than the 18-pixel
                // circle paintTarget draws in it.
                const auto c = s.band->blendCorner[(size_t) k].roundToInt();
                const juce::Rectangle<int> round (c.x - 13, c.y - 13, 26, 26);
                if (round.intersects (bandClip))
                    bandAreas.push_back (area (round, sounds ? Mode::layer : Mode::load, selected, k, "+ Layer into " + title,
                                               true, "+" + letter));
            }
            const bool inUse = placing::layerInUse (l, k);
            std::optional<juce::Rectangle<int>> rowArea;
            if (inUse)
                rowArea = juce::Rectangle<int> (36, 501 + 34 * before + juce::roundToInt (s.band->rowOffset[(size_t) k]), 266, 28);
            else if (allBefore)
                rowArea = juce::Rectangle<int> (36, 501 + 34 * s.band->layerRowCount, 266, 28);
            // Rows scrolled or animated out of the band get no target.
            if (rowArea && rowArea->intersects (bandClip))
            {
                if (inUse)
                    bandAreas.push_back (area (*rowArea, Mode::replace, selected, k, "Replace " + title + " / " + letter, true));
                else if (sounds)
                    bandAreas.push_back (area (*rowArea, Mode::layer, selected, k, "+ Layer into " + title, true));
                else
                    bandAreas.push_back (area (*rowArea, Mode::load, selected, k, "Load sound", true));
            }
            if (inUse)
                ++before;
            else
                allBefore = false;
        }
    }
    repaint();
}

// The first match wins: band, then add lane, then rows. The pointer leads into this object's own
// areas, so it must not be kept across layout or dismiss.
const SoundDropTargets::Area* SoundDropTargets::targetAt (juce::Point<int> p) const
{
    for (const auto& a : bandAreas)
        if (a.enabled && a.bounds.contains (p) && bandClip.contains (p))
            return &a;
    if (addLaneArea.enabled && addLaneArea.bounds.contains (p))
        return &addLaneArea;
    for (const auto& row : rows)
        if (row.visible.contains (p))
            for (const auto& a : row.areas)
                if (a.enabled && a.bounds.contains (p))
                    return &a;
    return nullptr;
}

juce::Rectangle<int> SoundDropTargets::cardBounds() const
{
    std::optional<juce::Rectangle<int>> under;
    // Only a showing card has a target under it; otherwise the position comes from the bounds and
    // the pointer alone.
    if (card.showing)
        if (const auto* t = targetAt (card.pointer))
            under = t->bounds;
    return dropCardBounds (getLocalBounds(), card.pointer, under);
}

void SoundDropTargets::setShowing (bool showing)
{
    card.showing = showing;
    // A loading card stays up after the drag has stopped showing.
    setVisible (card.showing || card.loading);
    updateSpinner();
    repaint();
}

// Empties the areas as well as the drag state, so layout has to run before the next drag can find
// a target.
void SoundDropTargets::dismiss()
{
    rows.clear();
    bandAreas.clear();
    addLaneArea = {};
    laneClip = bandClip = {};
    card = {};
    internal = {};
    stopTimer();
    setVisible (false);
}

void SoundDropTargets::followInternalDrag (const juce::String& instance, int sounds, int chops)
{
    // Instance and counts are kept for parsing the drag descriptions later; negative counts become
    // 0.
    internal = { true, instance, std::max (0, sounds), std::max (0, chops) };
    // The pointer is parked outside so no target lights up before the first move.
    card.pointer = { -1, -1 };
    setVisible (true);
    repaint();
}

// A file from outside passes through to the lanes and the editor, which follow it themselves;
// an internal drag is caught over the lanes and the band, the rest of the window stays reachable.
bool SoundDropTargets::hitTest (int x, int y)
{
    // JUCE looks for a drag's target through hitTest, so returning false also keeps drags away
    // while a sample loads.
    if (! internal.on || card.loading)
        return false;
    return laneClip.contains (x, y) || bandClip.contains (x, y);
}

bool SoundDropTargets::isInterestedInDragSource (const SourceDetails& details)
{
    // Either kind of drag will do, but it must parse against the instance and the count announced
    // for this drag.
    return internal.on
        && (parseSoundDrag (details.description, internal.instance, internal.sounds)
            || parseChopDrag (details.description, internal.instance, internal.chops));
}

juce::String SoundDropTargets::hintAt (juce::Point<int> p) const
{
    if (const auto* t = targetAt (p))
        return t->label;
    // targetAt passes over disabled areas, so the full add-lane target is asked separately to
    // explain itself.
    if (! addLaneArea.enabled && addLaneArea.bounds.contains (p))
        return addLaneArea.label;
    return "CHOOSE REPLACE, LAYER OR NEW LANE";
}

void SoundDropTargets::itemDragEnter (const SourceDetails& details) { itemDragMove (details); }

void SoundDropTargets::itemDragMove (const SourceDetails& details)
{
    // A repeated position is dropped, which saves sending the same hint and repainting again.
    if (card.pointer == details.localPosition)
        return;
    card.pointer = details.localPosition;
    if (onHint)
        onHint (hintAt (card.pointer));
    repaint();
}

void SoundDropTargets::itemDragExit (const SourceDetails&)
{
    // Parking the pointer also makes a return to the same spot count as a move, so its hint is
    // sent again.
    card.pointer = { -1, -1 };
    if (onHint)
        onHint ({});
    repaint();
}

void SoundDropTargets::itemDropped (const SourceDetails& details)
{
    card.pointer = { -1, -1 };
    repaint();
    // The drop is looked up by its own position, as the stored pointer has just been cleared.
    const auto* t = targetAt (details.localPosition);
    if (t == nullptr)
        return;
    // The placement is copied first, because a callback that led to layout or dismiss would
    // destroy the area t points to.
    const auto placement = t->placement;
    // A chop is tried only when the description is no sound or no sound handler is set.
    if (const auto sound = parseSoundDrag (details.description, internal.instance, internal.sounds); sound && onSoundDrop)
        onSoundDrop (*sound, placement);
    else if (const auto chop = parseChopDrag (details.description, internal.instance, internal.chops); chop && onChopDrop)
        onChopDrop (*chop, placement);
}

void SoundDropTargets::updateSpinner()
{
    // The timer runs only while a spinner can be seen, and a running one is not started again.
    const bool run = card.analysing && (card.showing || card.loading);
    if (! run)
        stopTimer();
    else if (! isTimerRunning())
        startTimerHz (24);
}

void SoundDropTargets::timerCallback()
{
    // At 24 steps a second of 0.22 radians, a turn takes about 1.2 seconds; the remainder keeps
    // the angle below a full circle.
    card.spinner = std::fmod (card.spinner + 0.22f, juce::MathConstants<float>::twoPi);
    repaint (cardBounds());
}

void SoundDropTargets::paintTarget (juce::Graphics& g, const Area& t, juce::Colour accent)
{
    // Only an enabled target under a live pointer is drawn as hit.
    const bool hit = t.enabled && t.bounds.contains (card.pointer) && pointerLive();
    const auto textColour = t.light ? palette::ink : palette::cream;
    const auto r = t.bounds.toFloat();
    // Targets with a glyph are the small circles: they show a plus and no text, then return early.
    if (t.glyph.isNotEmpty())
    {
        const auto circle = juce::Rectangle<float> (18.0f, 18.0f).withCentre (r.getCentre());
        g.setColour (palette::lightPaper);
        g.fillEllipse (circle);
        g.setColour (accent.withAlpha (hit ? 0.18f : 0.08f));
        g.fillEllipse (circle);
        g.setColour (accent.withAlpha (hit ? 1.0f : 0.45f));
        g.drawEllipse (circle.reduced (0.5f), 1.0f);
        paintPlusGlyph (g, juce::Rectangle<float> (7.0f, 7.0f).withCentre (circle.getCentre()), textColour);
        return;
    }
    // The opaque fill hides the row beneath, so the faint accent tint over it looks the same on
    // each row.
    g.setColour (t.light ? palette::cream : darkFill);
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (accent.withAlpha (hit ? 0.24f : 0.08f));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (accent.withAlpha (! t.enabled ? 0.2f : (hit ? 1.0f : 0.45f)));
    g.drawRoundedRectangle (r.reduced (0.5f), 3.0f, hit ? 1.5f : 1.0f);
    g.setFont (fonts::tracked (12.0f, 700));
    g.setColour (textColour.withAlpha (t.enabled ? 1.0f : 0.45f));
    // The plus is drawn as a glyph, so the text after it is used: "+ ADD SAMPLE LANE" is written
    // as ADD SAMPLE LANE. A disabled target has no plus and takes the centred text below.
    if (t.enabled && t.placement.mode == Mode::newLane)
    {
        paintPlusGlyph (g, { r.getX() + 26.0f, r.getCentreY() - 6.0f, 12.0f, 12.0f }, textColour);
        g.drawText (t.label.fromFirstOccurrenceOf ("+ ", false, false).toUpperCase(),
                    r.withTrimmedLeft (44.0f).withTrimmedRight (12.0f), juce::Justification::centredLeft, true);
        return;
    }
    g.drawText (t.label.toUpperCase(), r.reduced (12.0f, 0.0f), juce::Justification::centred, true);
}

// The first state that applies names the card: loading, then the chop zone, then analysis, then a
// known kind.
juce::String SoundDropTargets::cardTitle() const
{
    const bool overChop = card.showing && card.chopZone.contains (card.pointer);
    if (card.loading)
        return "LOADING SAMPLE";
    if (overChop)
        return "CHOP A BREAK";
    if (card.analysing && ! card.problem)
        return "ONE-SHOT / LOADING";
    if (! card.analysing && ! card.problem && card.kindText.isNotEmpty())
    {
        const auto kind = card.kindText.toUpperCase();
        // The prefix is added only when missing: "Kick" becomes ONE-SHOT / KICK.
        return kind.contains ("ONE-SHOT") ? kind : "ONE-SHOT / " + kind;
    }
    return "ONE-SHOT";
}

juce::String SoundDropTargets::cardDetail() const
{
    // With a problem, kindText holds the message to show, and it comes before everything else.
    if (card.problem)
        return card.kindText;
    if (card.loading)
        return card.defaultAction.isNotEmpty() ? card.defaultAction : juce::String ("Loading sample");
    if (card.showing && card.chopZone.contains (card.pointer))
        return "Drop to chop this audio";
    if (const auto* under = card.showing ? targetAt (card.pointer) : nullptr)
        return under->label;
    return card.defaultAction.isNotEmpty() ? card.defaultAction : juce::String ("Add as a new lane");
}

void SoundDropTargets::paintCard (juce::Graphics& g)
{
    const auto box = cardBounds();
    if (box.isEmpty())
        return;
    const auto accent = card.problem ? palette::red : palette::ink;
    const auto r = box.toFloat();
    g.setColour (palette::ink.withAlpha (0.12f));
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), 4.0f);
    g.setColour (palette::lightPaper);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (accent.withAlpha (0.3f));
    g.drawRoundedRectangle (r.reduced (0.5f), 4.0f, 1.0f);

    const auto title = cardTitle(), detail = cardDetail();
    auto content = juce::Rectangle<float> (r.getX() + 12.0f, r.getY() + 8.0f, r.getWidth() - 24.0f, r.getHeight() - 16.0f);
    // Each line takes what height is left, up to 16. A card 64 high has 48 inside and fits title,
    // detail and file name; one 40 high has 24, leaving 8 for the detail and none for the name.
    auto titleLine = content.removeFromTop (std::min (16.0f, r.getHeight() - 16.0f));
    const auto detailLine = content.removeFromTop (std::min (16.0f, content.getHeight()));
    if (card.analysing)
    {
        // Cutting the slot off the title line moves the title clear of the spinner.
        const auto slot = titleLine.removeFromLeft (20.0f);
        const auto c = juce::Point<float> (slot.getX() + 5.0f, slot.getCentreY());
        g.setColour (accent.withAlpha (0.2f));
        g.drawEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (c), 1.3f);
        juce::Path arc;
        // The arc covers 4.2 radians, about two thirds of the ring, and starts at the angle
        // timerCallback advances.
        arc.addCentredArc (c.x, c.y, 5.0f, 5.0f, 0.0f, card.spinner, card.spinner + 4.2f, true);
        g.setColour (accent.withAlpha (0.8f));
        g.strokePath (arc, juce::PathStrokeType (1.3f));
    }
    g.setColour (accent);
    g.setFont (fonts::tracked (12.0f, 700));
    g.drawText (title, titleLine, juce::Justification::centredLeft, true);
    g.setColour (accent.withAlpha (0.8f));
    g.setFont (fonts::untracked (12.0f, 600));
    g.drawText (detail, detailLine, juce::Justification::centredLeft, true);
    g.setColour (palette::ink.withAlpha (0.55f));
    g.drawText (card.fileName, content, juce::Justification::centredLeft, true);
}

void SoundDropTargets::paint (juce::Graphics& g)
{
    g.fillAll (palette::ink.withAlpha (0.18f));
    {
        // The saved state ends with this block; without it the lane clip would also cut off the
        // band and the card.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (laneClip);
        for (const auto& row : rows)
        {
            juce::Graphics::ScopedSaveState inRow (g);
            // Areas span the whole row, so this clip keeps a half-hidden row from painting over
            // its neighbours.
            g.reduceClipRegion (row.visible);
            for (const auto& a : row.areas)
                paintTarget (g, a, juce::Colour (row.colour));
        }
        if (! addLaneArea.bounds.isEmpty())
            paintTarget (g, addLaneArea, palette::gold);
    }
    if (! bandClip.isEmpty())
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (bandClip);
        for (const auto& a : bandAreas)
            paintTarget (g, a, palette::ink);
    }
    // The card is painted last, with no clip from the lanes or band, so it lies over the targets.
    if (card.showing || card.loading)
        paintCard (g);
}
} // namespace dusker
