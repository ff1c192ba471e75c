// The panel's rows, header, paging and play-head.
#include "ui/sequencer/SequencerPanel.h"
#include "core/RoleTables.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sequencer/SnapGlyph.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Motion.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/RoundedFill.h"
#include <algorithm>

namespace dusker
{
namespace
{
const juce::Colour pageGround { 0xff15100a };
const juce::Colour rowGround { 0xff211a11 };
// Progress for each tick at 60 Hz: about 0.098, so a slide from 0 to 1 takes 0.17 s and ends on
// the eleventh tick.
constexpr float slidePerTick = (1.0f / 60.0f) / 0.17f;
constexpr float glowPerTick = (1.0f / 60.0f) / 0.16f;
// The glow counts in units of 0.16 s and runs on past 1, so a flash lasts about 0.42 s.
constexpr float glowEnd = 2.65f;

// A row's ground; it takes no clicks itself.
struct Holder : juce::Component
{
    Holder() { setInterceptsMouseClicks (false, true); }
    void paint (juce::Graphics& g) override
    {
        // The bottom 4 pixels stay free of the ground, which leaves room for the two shadows drawn
        // 1 and 2 pixels lower.
        auto r = getLocalBounds().toFloat().withTrimmedBottom (4.0f);
        if (r.getHeight() < 2.0f)
            return; // collapsed
        g.setColour (juce::Colours::black.withAlpha (0.16f));
        roundedfill::fill (g, r.translated (0.0f, 2.0f), 3.0f);
        g.setColour (juce::Colours::black.withAlpha (0.26f));
        roundedfill::fill (g, r.translated (0.0f, 1.0f), 3.0f);
        g.setColour (rowGround);
        roundedfill::fill (g, r, 3.0f);
        if (selected)
        {
            g.setColour (colour.withAlpha (0.1f));
            roundedfill::fill (g, r, 3.0f);
        }
        // Edge lines inside the rounded corners (cheaper than clipping to the rounded shape).
        const auto edges = r.reduced (3.0f, 0.0f);
        g.setColour (palette::paper.withAlpha (0.055f));
        g.fillRect (edges.withHeight (1.0f));
        g.setColour (juce::Colours::black.withAlpha (0.24f));
        g.fillRect (edges.withTop (edges.getBottom() - 1.0f));
        if (paintHook)
            paintHook (g);
    }
    bool selected = false;
    juce::Colour colour;
    std::function<void (juce::Graphics&)> paintHook;
};
} // namespace

SequencerPanel::SequencerPanel() : deck (std::make_unique<LaneDeck> (*this))
{
    // The false keeps ownership with the deck pointer; otherwise the viewport would delete the
    // deck as well.
    viewport.setViewedComponent (deck.get(), false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (10);
    auto& bar = viewport.getVerticalScrollBar();
    // The bar stays in place even when all rows fit, which agrees with gridsArea taking off its
    // thickness in every case.
    bar.setAutoHide (false);
    bar.setColour (juce::ScrollBar::thumbColourId, palette::paper.withAlpha (0.42f));
    bar.setColour (juce::ScrollBar::trackColourId, palette::paper.withAlpha (0.06f));
    addAndMakeVisible (viewport);
}

juce::Rectangle<int> SequencerPanel::addLaneBounds() const
{
    return getLocalArea (deck.get(), deck->addBar());
}

// A plain click selects one lane and empties the mask, Command toggles a lane in it, and Shift
// replaces it with a range. The clicked lane becomes the current one in all three cases, so the
// next range starts from it.
void SequencerPanel::clickLane (int lane, juce::ModifierKeys mods)
{
    // The mask has 32 bits, one for each lane, so lanes from index 32 on take no part in clicks;
    // shifting 1u that far would be undefined.
    if (lane < 0 || lane >= (int) rows.size() || lane >= 32)
        return;
    if (mods.isCommandDown())
    {
        // The lane chosen by a plain click is not in the mask yet, so it is added first: with lane
        // 2 chosen, a Command click on lane 4 gives bits 2 and 4.
        if (laneMask == 0 && laneChosen)
            laneMask = 1u << currentLane;
        laneMask ^= 1u << lane;
    }
    else if (mods.isShiftDown())
    {
        laneMask = 0;
        for (int i = std::min (currentLane, lane); i <= std::max (currentLane, lane); ++i)
            laneMask |= 1u << i;
    }
    else
        laneMask = 0;
    // Comes after the mask is settled, because setSelectedLane reads it to mark the rows.
    setSelectedLane (lane);
    if (onLaneSelectionChanged)
        onLaneSelectionChanged (selectedLaneMask());
}

SequencerPanel::~SequencerPanel()
{
    stopTimer();
    rows.clear();
}

int SequencerPanel::stepCount() const noexcept
{
    // Bars are held between 1 and maxBars, and no pattern counts as one bar, so code that divides
    // by the count does not meet zero.
    return pattern != nullptr ? juce::jlimit (1, maxBars, (int) pattern->bars) * stepsPerBar : stepsPerBar;
}

// Rows are reused by index: surplus ones go from the end, missing ones are added there, and each
// is then given its lane and the panel's present state. The pattern is held by pointer, so it must
// stay alive, and this has to be called again after lanes are added, removed or moved.
void SequencerPanel::setPattern (const PatternModel* p)
{
    // Where each lane's row was, so the rows can slide to their new places.
    std::vector<LaneIdentity> before;
    std::vector<juce::Rectangle<int>> bounds;
    for (const auto& row : rows)
    {
        before.push_back (row->identity);
        bounds.push_back (row->holder->getBounds());
    }
    const auto after = p != nullptr ? laneIdentities (*p) : std::vector<LaneIdentity> {};
    const auto match = matchLaneIdentities (before, after);
    // Equal counts do not prove equal lanes: swapping the first two of four keeps the size at 4,
    // but their matches are then 1 and 0 instead of 0 and 1.
    bool shapeChanged = before.size() != after.size();
    for (size_t i = 0; i < match.size(); ++i)
        shapeChanged = shapeChanged || match[i] != (int) i;
    const int oldRows = (int) rows.size();
    if (shapeChanged)
        fromContentHeight = (float) contentHeight;

    pattern = p;
    const size_t count = after.size();
    while (rows.size() > count)
        rows.pop_back();
    while (rows.size() < count)
    {
        auto row = std::make_unique<Row>();
        auto holder = std::make_unique<Holder>();
        const int index = (int) rows.size();
        // The hook can keep its index because rows are added and removed at the end only, so a
        // holder stays in its slot. It is stored in the holder it points to, so h cannot outlive
        // it.
        holder->paintHook = [this, index, h = holder.get()] (juce::Graphics& g) { paintRow (g, index, h->getLocalBounds()); };
        row->holder = std::move (holder);
        row->card = std::make_unique<PadCard>();
        row->grid = std::make_unique<StepGrid>();
        row->holder->addAndMakeVisible (*row->card);
        row->holder->addAndMakeVisible (*row->grid);
        deck->addAndMakeVisible (*row->holder);
        rows.push_back (std::move (row));
    }
    if (pattern != nullptr)
    {
        const int bars = juce::jlimit (1, maxBars, (int) pattern->bars);
        const int page = visibleBarCount();
        // Integer division takes the page's first bar. When a loop with bars 2 and 3 on view
        // shrinks to two bars, firstBar is held to 1, and 1 / 2 * 2 gives 0.
        firstBar = juce::jlimit (0, bars - 1, firstBar) / page * page;
    }
    // A null pattern has left no rows by now, so the loop can use the pointer unchecked.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        auto& row = *rows[i];
        wireLane (row, (int) i);
        const auto& lane = pattern->lanes[i];
        row.card->setLane (pattern, (int) i);
        row.grid->setLane (pattern, (int) i);
        row.grid->setRingOut (lane.role == Role::ambiance);
        row.grid->setStepCount (stepCount());
        // A loop shorter than the view shows its own bars, as the ruler does.
        row.grid->setVisibleBars (visibleBarCount());
        row.grid->setFirstBar (firstBar, false);
        row.grid->setSnap (grid);
        row.grid->setSlicing (slicing);
        row.grid->setGlide (glide);
        // Kept for the next call, which matches the lanes it is given against these.
        row.identity = after[i];
    }
    followRemoval (match);
    if (shapeChanged)
        startRelayout (bounds, match, oldRows);
    // Removing lanes can leave the index past the end: 5 becomes 3 when four lanes remain.
    currentLane = count == 0 ? 0 : juce::jlimit (0, (int) count - 1, currentLane);
    // The mask names lanes by index, so after a change of order its bits would stand for other
    // lanes. It is dropped, and the hook is told of the current lane alone.
    if (shapeChanged && laneMask != 0)
    {
        laneMask = 0;
        if (onLaneSelectionChanged)
            onLaneSelectionChanged (count == 0 ? 0u : 1u << currentLane);
    }
    // Selected notes are held as lane, step and hit numbers, which may now mean other hits. A
    // caller that wants a selection sets it after this call.
    clearSelection();
    updateSoloDim();
    deck->rowsChanged();
    ensureTimer();
    resized();
    repaint();
}

// Brings one row up to date after an edit that leaves the list of lanes as it was. The index is
// checked against rows and lanes separately, since the pattern can change before setPattern has
// adjusted the rows.
void SequencerPanel::refreshLane (int lane)
{
    if (pattern == nullptr || lane < 0 || lane >= (int) rows.size() || lane >= (int) pattern->lanes.size())
        return;
    auto& row = *rows[(size_t) lane];
    const auto& l = pattern->lanes[(size_t) lane];
    // Read before setLane and the check below, so that strips closed on the way are noticed and
    // the rows laid out again.
    const bool layersWereOpen = row.card->layersShown;
    row.card->setLane (pattern, lane);
    row.grid->setLane (pattern, lane);
    row.grid->setRingOut (l.role == Role::ambiance);
    // Notes of this lane that no longer exist leave the selection.
    NoteRefs kept;
    // Notes of other lanes stay without a check. In this lane a note stays while its numbers are
    // in range: if a step is down to two hits, its hit 2 is dropped and hits 0 and 1 are kept.
    for (const auto& n : notes)
        if (n.lane != lane
            || (n.step >= 0 && n.step < laneStepCount && n.hit >= 0 && n.hit < (int) l.steps[(size_t) n.step].size()))
            kept.push_back (n);
    if (kept.size() != notes.size())
        setSelectedNotes (kept);
    // The identity follows the edit, or the next setPattern would compare the new lanes with an
    // outdated one.
    row.identity = laneIdentity (l);
    // One layer left: the strips close by themselves.
    if (row.card->layersShown && layerCount (lane) < 2)
    {
        row.card->layersShown = false;
        row.card->repaint();
    }
    if (layersWereOpen && ! row.card->layersShown)
        layoutRows();
    updateSoloDim();
}

void SequencerPanel::refreshPads()
{
    if (pattern == nullptr)
        return;
    for (size_t i = 0; i < rows.size() && i < pattern->lanes.size(); ++i)
        rows[i]->card->setLane (pattern, (int) i);
}

// The panel does not store these values, unlike the grid or slicing, so setPattern cannot give
// them to rows it adds; call this after it.
void SequencerPanel::setFeel (float swing, float humanize, std::uint64_t seed, const Feel& feel)
{
    for (auto& row : rows)
        row->grid->setFeel (swing, humanize, seed, feel);
}

void SequencerPanel::setGrid (float steps)
{
    // A negative value becomes 0, for which the header's magnet is drawn as off. The value is kept
    // for rows added later.
    grid = std::max (0.0f, steps);
    for (auto& row : rows)
        row->grid->setSnap (grid);
    repaint (getLocalBounds().withHeight (headerHeight));
}

void SequencerPanel::setVisibleBars (int bars, bool animate)
{
    bars = juce::jlimit (1, 2, bars);
    if (bars == visibleBars)
        return;
    // Taken before anything changes, and from the animated values, so a change made during a
    // running morph goes on from what is on screen.
    const ViewWindow from { animatedFirstStep(), animatedStepCount() };
    visibleBars = bars;
    const int page = visibleBarCount();
    // Moves back to the start of a page: going from one bar to two while bar 3 is shown gives 3 /
    // 2 * 2 = 2.
    firstBar = firstBar / page * page;
    clearSelection();
    hoverStep = -1;
    for (auto& row : rows)
    {
        row->grid->setVisibleBars (page);
        row->grid->setFirstBar (firstBar, false);
    }
    const ViewWindow to { (float) (firstBar * stepsPerBar), (float) (page * stepsPerBar) };
    // In a one-bar loop both settings can show the same window, and then there is nothing to
    // animate.
    const bool moves = ! juce::approximatelyEqual (from.first, to.first) || ! juce::approximatelyEqual (from.count, to.count);
    if (animate && moves)
    {
        morphFrom = from;
        morphTo = to;
        morphSeconds = to.count > from.count ? growSeconds : shrinkSeconds;
        morphProgress = 0.0f;
        morphStartMs = clockMs();
        stepViewMorph();
        ensureTimer();
    }
    else if (morphProgress >= 0.0f)
    {
        // Moving the start back by the whole duration makes the next step reach 1, so a running
        // morph ends through the usual path and the grids are put at rest.
        morphStartMs = clockMs() - morphSeconds * 1000.0;
        stepViewMorph();
    }
    repaint();
}

float SequencerPanel::animatedFirstStep() const noexcept
{
    // A negative progress means no morph is running, and the resting page answers.
    if (morphProgress < 0.0f)
        return (float) (firstBar * stepsPerBar);
    return morphFrom.first + (morphTo.first - morphFrom.first) * standardEase().apply (morphProgress);
}

float SequencerPanel::animatedStepCount() const noexcept
{
    if (morphProgress < 0.0f)
        return (float) (visibleBarCount() * stepsPerBar);
    // Going from 32 steps to 16, an eased progress of 0.25 shows 32 - 16 * 0.25 = 28 steps.
    return morphFrom.count + (morphTo.count - morphFrom.count) * standardEase().apply (morphProgress);
}

// One step of the view morph from the clock; false once it is idle.
bool SequencerPanel::stepViewMorph()
{
    if (morphProgress < 0.0f)
        return false;
    // Progress comes from the clock, not from counting calls, because both the timer and
    // setPlayStep step the morph and would otherwise speed it up together.
    morphProgress = (float) juce::jlimit (0.0, 1.0, (clockMs() - morphStartMs) / (morphSeconds * 1000.0));
    if (morphProgress >= 1.0f)
        morphProgress = -1.0f;
    for (auto& row : rows)
    {
        // A finished morph has been set to -1 just above, so this same pass gives the grids their
        // resting first step, with a span of 0.
        if (morphProgress < 0.0f)
            row->grid->setViewSpan ((float) (firstBar * stepsPerBar), 0.0f);
        else
            row->grid->setViewSpan (animatedFirstStep(), animatedStepCount());
    }
    repaint (getLocalBounds().withHeight (headerHeight));
    return morphProgress >= 0.0f;
}

void SequencerPanel::showBar (int bar, bool animate)
{
    const int bars = pattern != nullptr ? juce::jlimit (1, maxBars, (int) pattern->bars) : 1;
    const int shown = visibleBarCount();
    // The bar is held to the loop and then taken back to its page: bar 9 of a four-bar loop
    // becomes 3, and with two bars shown the page starts at 2.
    const int page = juce::jlimit (0, bars - 1, bar) / shown * shown;
    if (animate)
    {
        // Noted before the early return below, so an animated request for the page already shown
        // still counts.
        touchTime = clockMs();
        rewindPending = false;
    }
    if (page == firstBar)
        return;
    // A running morph heads for the old first bar, so it is brought to its end before firstBar
    // changes.
    if (morphProgress >= 0.0f)
    {
        morphStartMs = clockMs() - morphSeconds * 1000.0;
        stepViewMorph();
    }
    firstBar = page;
    // Selected notes of a bar no longer shown would be deleted unseen.
    clearSelection();
    for (auto& row : rows)
        row->grid->setFirstBar (firstBar, animate);
    if (animate)
    {
        // From 0 to 1 the slide is running; -1 means idle. The timer stops itself when nothing
        // moves, so it is started here.
        slide = 0.0f;
        startTimerHz (60);
    }
    // Under the mixer page or a panel the new bars are not seen; the cover's going repaints
    // what it hid.
    juce::RectangleList<int> seen (getLocalBounds());
    seen.subtract (hidden);
    for (const auto& r : seen)
        repaint (r);
}

void SequencerPanel::setPlayStep (int step, bool isPlaying)
{
    // The editor's tick comes here every frame: the view morph moves with it too.
    stepViewMorph();
    followPlayhead (step, isPlaying);
    if (step == playStep && isPlaying == playing)
        return;
    const int before = playStep;
    playStep = step;
    playing = isPlaying;
    for (auto& row : rows)
    {
        juce::RectangleList<int> underGrid;
        // The covered areas are kept in the panel's coordinates and each grid needs them in its
        // own. They are set before the step, so they are in place when the head moves.
        for (const auto& r : hidden)
            underGrid.add (row->grid->getLocalArea (this, r));
        row->grid->setHiddenArea (underGrid);
        row->grid->setPlayStep (step);
        row->grid->setPlaying (isPlaying);
    }
    // Only the header's triangle moves with the head: where it was and where it is.
    for (const int s : { before, step })
        if (const auto m = playMarkerArea (s); ! m.isEmpty())
        {
            // The extra pixel takes in the soft edges of the triangle, which would otherwise leave
            // traces where it was.
            juce::RectangleList<int> shown (m.expanded (1.0f).getSmallestIntegerContainer());
            shown.subtract (hidden);
            for (const auto& r : shown)
                repaint (r);
        }
}

// The header's play-head triangle over the step's column; empty off the shown page.
juce::Rectangle<float> SequencerPanel::playMarkerArea (int step) const
{
    const auto area = gridsArea();
    const int pageSteps = visibleBarCount() * stepsPerBar;
    const int rel = step - firstBar * stepsPerBar;
    if (step < 0 || rel < 0 || rel >= pageSteps || area.getWidth() <= 0)
        return {};
    // The left edge of the step's column, on which the triangle is centred: in an area 640 wide
    // showing 32 steps, the ninth step (rel 8) lies 160 pixels in.
    const float x = (float) area.getX() + (float) area.getWidth() * (float) rel / (float) pageSteps;
    return { x - 5.0f, (float) headerHeight - 7.0f, 10.0f, 6.0f };
}

void SequencerPanel::markStep (int lane, int step)
{
    // Every row but the given one gets -1, so at most one lane carries a mark, and lane -1 clears
    // them all.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->grid->setMarkedStep ((int) i == lane ? step : -1);
}

void SequencerPanel::flashLanes (const std::vector<int>& lanes)
{
    // An empty list returns before the selection is cleared, so an outcome with nothing to flash
    // leaves it as it was.
    if (lanes.empty())
        return;
    clearSelection();
    glowLanes = lanes;
    glow = 0.0f;
    for (int lane : lanes)
        if (auto* g = gridOf (lane))
            g->setReveal (0.0f);
    startTimerHz (60);
}

void SequencerPanel::updateSoloDim()
{
    if (pattern == nullptr)
        return;
    const bool anySolo = std::any_of (pattern->lanes.begin(), pattern->lanes.end(), [] (const Lane& l) { return l.solo; });
    // With no solo at all nothing is dimmed; with at least one, each lane without its own is.
    for (size_t i = 0; i < rows.size() && i < pattern->lanes.size(); ++i)
        rows[i]->grid->setSoloDimmed (anySolo && ! pattern->lanes[i].solo);
}

void SequencerPanel::setSlicing (bool on)
{
    slicing = on;
    for (auto& row : rows)
        row->grid->setSlicing (on);
}

void SequencerPanel::setGlide (const RollGlide* g)
{
    // The address is kept as well as passed on, so that setPattern can give it to rows added
    // later.
    glide = g;
    for (auto& row : rows)
        row->grid->setGlide (g);
}

void SequencerPanel::repaintGrids()
{
    for (auto& row : rows)
        row->grid->repaint();
}

void SequencerPanel::setSelectedLane (int lane)
{
    // The loop below reads a colour for each row, so nothing is done while there are more rows
    // than lanes, as after a removal that setPattern has not followed yet.
    if (pattern == nullptr || lane < 0 || lane >= (int) rows.size() || rows.size() > pattern->lanes.size())
        return;
    currentLane = lane;
    laneChosen = true;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // The given lane shows as selected even when its bit is off, as after a Command click that
        // took it out of the mask. The test against 32 keeps the shift within the mask.
        const bool on = (int) i == lane || (i < 32 && (laneMask >> i) & 1u);
        rows[i]->card->setSelected (on);
        auto* holder = static_cast<Holder*> (rows[i]->holder.get());
        holder->selected = on;
        holder->colour = juce::Colour (pattern->lanes[i].colour);
        holder->repaint();
    }
}

unsigned SequencerPanel::selectedLaneMask() const noexcept
{
    if (laneMask != 0)
        return laneMask;
    // An empty mask stands for the single chosen lane, given as its bit: lane 3 gives 8. With no
    // lane chosen the answer is 0.
    return laneChosen && ! rows.empty() && currentLane < 32 ? 1u << currentLane : 0u;
}

LaneSelection SequencerPanel::laneSelection() const noexcept
{
    return { laneMask, currentLane, laneChosen && ! rows.empty() };
}

void SequencerPanel::setSelectedNotes (const NoteRefs& selected)
{
    notes = selected;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        NoteRefs own;
        for (const auto& n : notes)
            if (n.lane == (int) i)
                own.push_back (n);
        // Rows without selected notes get an empty list, which clears what they showed before.
        rows[i]->grid->setSelection (own);
    }
}

void SequencerPanel::clearLaneSelection()
{
    // With nothing selected the hook stays silent. Otherwise the selection goes but currentLane
    // keeps its value, so getting a current lane does not mean one is selected; laneChosen tells
    // that.
    if (! laneChosen && laneMask == 0)
        return;
    laneMask = 0;
    laneChosen = false;
    for (auto& row : rows)
    {
        row->card->setSelected (false);
        auto* holder = static_cast<Holder*> (row->holder.get());
        holder->selected = false;
        holder->repaint();
    }
    if (onLaneSelectionChanged)
        onLaneSelectionChanged (0);
}

void SequencerPanel::clearSelection()
{
    if (! notes.empty())
        setSelectedNotes ({});
}

StepGrid* SequencerPanel::gridOf (int lane) const
{
    return lane >= 0 && lane < (int) rows.size() ? rows[(size_t) lane]->grid.get() : nullptr;
}

PadCard* SequencerPanel::cardOf (int lane) const
{
    return lane >= 0 && lane < (int) rows.size() ? rows[(size_t) lane]->card.get() : nullptr;
}

juce::Rectangle<int> SequencerPanel::hitBounds (int lane, int step) const
{
    const auto* g = gridOf (lane);
    if (g == nullptr)
        return {};
    const auto column = g->columnBounds (step);
    // An empty column goes back unconverted, so callers can test for empty when the step has no
    // cell.
    return column.isEmpty() ? column : getLocalArea (g, column);
}

juce::Rectangle<int> SequencerPanel::padCardBounds (int lane) const
{
    const auto* card = cardOf (lane);
    return card == nullptr ? juce::Rectangle<int>() : getLocalArea (card, card->getLocalBounds());
}

juce::Rectangle<int> SequencerPanel::gridsArea() const
{
    const int left = inset + cardWidth + gridGap;
    // Leaves out the scroll bar, which narrows the rows but not the header, so that header and
    // grids line up. In a narrow panel the width stops at 0, and the play marker is then empty.
    return { left, 0, std::max (0, getWidth() - viewport.getScrollBarThickness() - inset - left), headerHeight };
}

juce::Rectangle<int> SequencerPanel::overviewStripBounds() const
{
    const int bars = pattern != nullptr ? juce::jlimit (1, maxBars, (int) pattern->bars) : 1;
    const auto grid = rulerGrid();
    // A loop of one bar has no strip, and neither does a panel without a pattern, which counts as
    // one bar.
    if (bars < 2 || grid.isEmpty())
        return {};
    return { grid.getX(), 18, grid.getWidth(), 4 };
}

juce::Rectangle<int> SequencerPanel::barCellBounds (int bar) const
{
    const auto strip = overviewStripBounds();
    const int bars = pattern != nullptr ? juce::jlimit (1, maxBars, (int) pattern->bars) : 1;
    if (strip.isEmpty() || bar < 0 || bar >= bars)
        return {};
    const double k = (double) strip.getWidth() / (double) bars;
    const int x = strip.getX() + juce::roundToInt (bar * k);
    // Both edges are rounded from the bar's number, so errors do not add up: 100 pixels for three
    // bars put the edges at 0, 33, 67 and 100, and the widths are 30, 31 and 33, since each bar
    // but the last gives up 3 pixels as a gap.
    const int w = strip.getX() + juce::roundToInt ((bar + 1) * k) - x - (bar < bars - 1 ? 3 : 0);
    return { x, strip.getY(), std::max (0, w), strip.getHeight() };
}

int SequencerPanel::barAt (juce::Point<int> p) const
{
    const auto strip = overviewStripBounds();
    // Clicks count down to y 27, although the strip is drawn from 18 to 22, which makes the thin
    // line easier to hit.
    if (strip.isEmpty() || p.x < strip.getX() || p.x >= strip.getRight() || p.y < 18 || p.y > 27)
        return -1;
    // The pattern cannot be null here, since the strip would have been empty.
    const int bars = juce::jlimit (1, maxBars, (int) pattern->bars);
    for (int bar = 0; bar < bars; ++bar)
    {
        // Each cell is widened by the 3 pixels of its gap, so a click between two bars goes to the
        // left one.
        const auto cell = barCellBounds (bar).withTrimmedRight (-3);
        if (p.x >= cell.getX() && p.x < cell.getRight())
            return bar;
    }
    return -1;
}

juce::Rectangle<int> SequencerPanel::gridLabelBounds() const
{
    // The width follows the label's text. Painting and clicks both take this rectangle, so they
    // stay in step when the grid changes.
    const auto label = gridValues[(size_t) gridIndexOf (grid)].label;
    return { slicingToggleBounds().getX() + 28, 1, fonts::textWidth (fonts::untracked (14.0f, 600), label) + 36, 22 };
}

void SequencerPanel::resized()
{
    viewport.setBounds (getLocalBounds().withTrimmedTop (headerHeight));
    layoutRows();
}

void SequencerPanel::timerCallback()
{
    if (! advanceAnimations())
        stopTimer();
}

bool SequencerPanel::advanceAnimations()
{
    // Read before stepMotion, which may end the motion; the rows still need one last layout at
    // their final places.
    const bool moving = relayoutActive || removalLane >= 0;
    bool running = stepMotion();
    if (slide >= 0.0f)
    {
        slide = std::min (1.0f, slide + slidePerTick);
        // The grids are given the final 1 before the slide is set to idle, so they come to rest in
        // the right place.
        for (auto& row : rows)
            row->grid->setSlideProgress (slide);
        if (slide >= 1.0f)
            slide = -1.0f;
        else
            running = true;
    }
    if (glow >= 0.0f)
    {
        glow += glowPerTick;
        const bool done = glow >= glowEnd;
        // The last tick sends -1 to the flashed grids, so the list of lanes is emptied after this
        // loop. A lane that has gone meanwhile has no grid and is passed over.
        for (int lane : glowLanes)
            if (auto* g = gridOf (lane))
                g->setReveal (done ? -1.0f : glow);
        if (done)
        {
            glow = -1.0f;
            glowLanes.clear();
        }
        else
            running = true;
    }
    // The call stands to the left of running, because || would skip it on the other side whenever
    // something else was still moving.
    running = stepCards() || running;
    running = stepViewMorph() || running;
    if (moving)
        layoutRows();
    return running;
}

void SequencerPanel::paint (juce::Graphics& g)
{
    g.fillAll (pageGround);
    paintRuler (g);
    paintOverview (g);
    const auto label = gridLabelBounds().toFloat();
    paintMagnetGlyph (g, label.withWidth (18.0f).reduced (2.0f), palette::paper.withAlpha (0.7f), grid > 0.0f, palette::red);
    g.setColour (palette::paper.withAlpha (0.7f));
    g.setFont (fonts::tracked (10.0f, 700));
    g.drawText (gridValues[(size_t) gridIndexOf (grid)].label, label.withTrimmedLeft (20.0f), juce::Justification::centredLeft);
    if (const auto m = playMarkerArea (playStep); ! m.isEmpty())
    {
        juce::Path head;
        head.addTriangle (m.getX(), m.getY(), m.getRight(), m.getY(), m.getCentreX(), m.getBottom());
        g.setColour (palette::gold);
        g.fillPath (head);
    }
    paintHeaderControls (g);
}

void SequencerPanel::mouseDown (const juce::MouseEvent& e)
{
    if (e.y >= headerHeight || pattern == nullptr)
        return;
    if (gridLabelBounds().contains (e.getPosition()))
    {
        if (onSnapMenu)
            onSnapMenu (gridLabelBounds());
        // A click on the label ends here even with no menu attached, so it does not reach the
        // other header controls.
        return;
    }
    headerMouseDown (e);
}
} // namespace dusker
