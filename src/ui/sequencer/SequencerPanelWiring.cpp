// The rows' wiring: every grid and card callback carries its lane index to the panel's own
// callbacks; note selection, the marquee across lanes and the group gestures stay here.
#include "ui/sequencer/SequencerPanel.h"
#include <algorithm>

namespace dusker
{
// The grid hands most callbacks a lane number of its own, but the toggle, marquee and group-begin
// callbacks capture lane when they are wired, so a row whose index changes needs wiring again.
// Each lambda tests the panel's callback when it runs, so those callbacks may be set after wiring
// or left empty.
void SequencerPanel::wireLane (Row& row, int lane)
{
    auto& g = *row.grid;
    g.onAddHit = [this] (int l, int s, float v, float o, bool f)
    {
        if (onAddHit)
            onAddHit (l, s, v, o, f);
    };
    // The grid needs a result even when no handler is set, so it then gets a default HitLocation.
    g.onEditHit = [this] (int l, int s, int h, HitEdit k, float v)
    { return onEditHit ? onEditHit (l, s, h, k, v) : HitLocation {}; };
    g.onStepVelocity = [this] (int l, int s, float v)
    {
        if (onStepVelocity)
            onStepVelocity (l, s, v);
    };
    g.onStepLength = [this] (int l, int s, float v)
    {
        if (onNoteLength)
            onNoteLength (l, s, v);
    };
    g.onStepOffset = [this] (int l, int s, float v)
    {
        if (onTrimStep)
            onTrimStep (l, s, v);
    };
    g.onRollCount = [this] (int l, int s, int n)
    {
        if (onSetRoll)
            onSetRoll (l, s, n);
    };
    g.onEraseStep = [this] (int l, int s)
    {
        if (onClearStep)
            onClearStep (l, s);
    };
    g.onOpenStep = [this] (int l, int s)
    {
        if (onOpenNoteEditor)
            onOpenNoteEditor (l, s);
    };
    g.onLayAmbiance = [this] (int l)
    {
        if (onLayAmbiance)
            onLayAmbiance (l);
    };
    g.onRemoveAmbiance = [this] (int l)
    {
        if (onClearAmbiance)
            onClearAmbiance (l);
    };
    g.onAmbianceLevel = [this] (int l, float v)
    {
        if (onAmbianceLevel)
            onAmbianceLevel (l, v);
    };
    g.onCaption = [this] (const juce::String& text)
    {
        if (onHoverHelp)
            onHoverHelp (text);
    };
    g.onPointer = [this] (bool down)
    {
        if (onPointer)
            onPointer (down);
    };
    g.onWheelEdit = [this]
    {
        if (onEditGesture)
            onEditGesture();
    };
    g.onClearSelection = [this] { clearSelection(); };
    g.onToggleHit = [this, lane] (int step, int hit)
    {
        // The toggle edits a copy and hands it to setSelectedNotes. With A and B selected,
        // toggling B leaves A, and toggling C gives A, B, C.
        auto selected = notes;
        const NoteRef n { lane, step, hit };
        const auto at = std::find (selected.begin(), selected.end(), n);
        if (at != selected.end())
            selected.erase (at);
        else
            selected.push_back (n);
        setSelectedNotes (selected);
    };
    g.onMarquee = [this, lane] (juce::Point<int> p, int phase, bool shift) { marqueeSelect (lane, p, phase, shift); };
    g.onGroupBegin = [this, lane] (GroupKind kind, int step, int hit)
    {
        // A gesture begun on a selected note takes the whole selection. One begun on another note
        // takes that note alone, and notes itself is not changed here.
        auto selected = notes;
        if (std::find (selected.begin(), selected.end(), NoteRef { lane, step, hit }) == selected.end())
            selected = { { lane, step, hit } };
        if (onGroupEdit)
            onGroupEdit (kind, selected);
    };
    // A free group move keeps every hit where it is heard.
    g.onGroupMove = [this] (float d, bool free, float snap)
    {
        if (onMoveNotes)
            onMoveNotes (d, free, snap);
    };
    g.onGroupVelocity = [this] (float ratio)
    {
        if (onScaleVelocity)
            onScaleVelocity (ratio);
    };
    g.onGroupEnd = [this] (bool moved)
    {
        if (onNoteGestureEnd)
            onNoteGestureEnd (moved);
    };
    // The grid's lane and step are ignored: the ratio goes out with every selected note, whichever
    // lane it is in.
    g.onSelectionVelocity = [this] (int, int, float ratio)
    {
        if (onNotesVelocity)
            onNotesVelocity (notes, ratio);
    };

    wireCard (row, lane);
    deck->takeReorder (*row.card);
}

// Phase 0 starts a box and phase 2 ends it; other values extend it. The selection is rebuilt from
// marqueeBase on each call, so a hit drops out again when the box shrinks away from it.
void SequencerPanel::marqueeSelect (int lane, juce::Point<int> position, int phase, bool shift)
{
    auto* from = gridOf (lane);
    if (from == nullptr)
        return;
    // The box is kept in deck coordinates because it can cross several grids, each with its own
    // origin.
    const auto p = deck->getLocalPoint (from, position);
    if (phase == 0)
    {
        marqueeLane = lane;
        marqueeStart = p;
        // With shift the old selection is the base that the box adds to; without it the box
        // replaces the selection.
        marqueeBase = shift ? notes : NoteRefs {};
    }
    marqueeEnd = p;
    // The two points are taken as opposite corners, so dragging up or left works too.
    const auto box = juce::Rectangle<int> (marqueeStart, marqueeEnd);
    // The last phase hides the drawn box but still selects with it.
    deck->marquee = phase == 2 ? juce::Rectangle<int>() : box;
    deck->repaint();

    auto selected = marqueeBase;
    // Selection covers the first 32 rows.
    for (int i = 0; i < std::min ((int) rows.size(), 32); ++i)
    {
        const auto* g = rows[(size_t) i]->grid.get();
        const auto rowBox = deck->getLocalArea (g, g->getLocalBounds());
        // A level drag has no height, and an empty rectangle intersects nothing, hence the minimum
        // of one pixel. Width gets no such minimum, so a plain click leaves just the base.
        if (! rowBox.intersects (box.withHeight (std::max (box.getHeight(), 1))))
            continue;
        const auto local = g->getLocalArea (deck.get(), box);
        // The row was chosen by overlap, so only the box's horizontal span matters here.
        for (const auto& n : g->hitsInRange ((float) local.getX(), (float) local.getRight()))
            if (std::find (selected.begin(), selected.end(), n) == selected.end())
                selected.push_back (n);
    }
    setSelectedNotes (selected);
    if (phase == 2)
        marqueeLane = -1;
}
} // namespace dusker
