/*
 * Moves a dragged lane to another place: the panel's callback reaches moveLane, which works out
 * the selected lane's new index before the processor reorders the lanes, then rebuilds the rows
 * and selects it.
 */
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/SequencerPage.h"

namespace dusker
{
namespace
{
// Where a lane index lands when the lane at from moves to to.
int afterMove (int index, int from, int to)
{
    if (index == from)
        return to;
    // Moving lane 1 to 3 turns index 2 into 1 and 3 into 2.
    if (from < index && to >= index)
        return index - 1;
    if (from > index && to <= index)
        return index + 1;
    return index;
}
} // namespace

void SequencerPage::connectDeck()
{
    panel.onMoveLane = [this] (int from, int to) { moveLane (from, to); };
}

void SequencerPage::moveLane (int from, int to)
{
    auto& lanes = processor.getPattern().lanes;
    const int count = (int) lanes.size();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    const int selected = afterMove (panel.getCurrentLane(), from, to);
    processor.moveLane (from, to);
    patternChanged();
    panel.setSelectedLane (selected);
}
} // namespace dusker
