// The top bar's SWING and LOOSE dials follow the lane selection: with lanes selected they show
// and move those lanes' own feel (label, colour, value), else the loop's.
#include "ui/editor/pattern/PatternSection.h"

namespace dusker::editor
{
// An empty result means no lane is selected, and the dials then speak for the loop. The selection
// is asked again on each call, so a drag step acts on the lanes selected at that moment.
std::vector<int> PatternSection::feelLanes() const
{
    return selectedLanes (sequencerPanel.laneSelection(), (int) dusker.getPattern().lanes.size());
}

void PatternSection::wireFeelDials()
{
    sequencerPanel.onLaneSelectionChanged = [this] (unsigned) { readFeelDials(); };
}

void PatternSection::beginFeelDrag (bool humanize)
{
    sequencerPage.edits().beginFeelDrag (humanize, feelLanes());
}

// 150 px cover the whole range, a tenth of that with Shift.
void PatternSection::dragFeel (bool humanize, float dy, bool fine)
{
    // Up is negative in y, hence the minus: a 30 px upward move gives 30 / 150 = 0.2, or 0.02 with
    // Shift.
    applyFeelEdit (sequencerPage.edits().nudgeFeel (humanize, -dy * (fine ? 0.1f : 1.0f) / 150.0f, feelLanes()));
}

void PatternSection::resetFeel (bool humanize)
{
    applyFeelEdit (sequencerPage.edits().resetFeelControl (humanize, feelLanes()));
}

// Both the drag and the reset end here. The outcome is applied first, because the grids, the band
// and the dials all read the pattern back afterwards.
void PatternSection::applyFeelEdit (const EditOutcome& outcome)
{
    sequencerPage.apply (outcome);
    sequencerPanel.repaintGrids();
    refreshBand();
    readFeelDials();
}

// Gathers the values the dials depend on into one comparable record, so that the tick can tell
// cheaply whether anything moved.
editor::FeelDialsFeed PatternSection::feelDialsFeed() const
{
    const auto s = sequencerPanel.laneSelection();
    const auto& lanes = dusker.getPattern().lanes;
    editor::FeelDialsFeed f;
    f.modelRevision = dusker.getModelRevision();
    f.mask = s.mask;
    f.current = s.current;
    f.explicitLane = s.explicitLane;
    f.lanes = (int) lanes.size();
    f.feel[0] = shell.heldParameters().swing.live();
    f.feel[1] = shell.heldParameters().humanize.live();
    f.first = frontSelectedLane (s, f.lanes); // the lane the dials speak for
    // With no lane in front, the three lane entries keep their defaults and only the loop's two
    // values count.
    if (f.first >= 0)
    {
        const auto& lane = lanes[(size_t) f.first];
        f.colour = lane.colour;
        f.feel[2] = lane.swingOff;
        f.feel[3] = lane.humTime;
        f.feel[4] = lane.humanizeOverride;
    }
    return f;
}

// Returns false without touching the dials while the feed equals the last one; otherwise the
// result is what showing them returned.
bool PatternSection::followFeelDials()
{
    const auto f = feelDialsFeed();
    if (shell.tickState().feelDialsFed == f)
        return false;
    shell.tickState().feelDialsFed = f;
    ++shell.tickState().feelDialReads;
    return readFeelDials();
}

bool PatternSection::readFeelDials()
{
    const auto lanes = feelLanes();
    const auto& edits = sequencerPage.edits();
    const int first = lanes.empty() ? -1 : lanes.front();
    auto& made = shell.tickState().feelLabel;
    // The label is made anew only when the model revision or the set of lanes differs from the
    // kept one; a swing value moving alone reuses the text.
    if (! made.has_value() || made->modelRevision != dusker.getModelRevision() || made->lanes != lanes)
    {
        made = editor::TickState::FeelLabel { dusker.getModelRevision(), lanes, edits.selectedLanesLabel (lanes) };
        ++shell.tickState().feelLabelsMade;
    }
    const auto& label = made->text;
    const auto colour = first >= 0 ? juce::Colour (dusker.getPattern().lanes[(size_t) first].colour) : juce::Colour();
    return shell.chrome().showFeelDials (label, colour, edits.effectiveFeel (first, false), edits.effectiveFeel (first, true));
}
} // namespace dusker::editor
