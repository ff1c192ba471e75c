// The panel's side of drops: where its rows lie and the sound dropped on a lane.
#include "ui/sequencer/SequencerPanel.h"

namespace dusker
{
juce::Rectangle<int> SequencerPanel::laneRowBounds (int lane) const
{
    if (lane < 0 || lane >= (int) rows.size())
        return {};
    const auto* holder = rows[(size_t) lane]->holder.get();
    return getLocalArea (holder, holder->getLocalBounds());
}

juce::Rectangle<int> SequencerPanel::laneStepsBounds (int lane) const
{
    const auto* g = gridOf (lane);
    return g == nullptr ? juce::Rectangle<int>() : getLocalArea (g, g->getLocalBounds());
}

void SequencerPanel::placeSoundOnLane (int sound, int lane)
{
    if (onPlaceSound)
        onPlaceSound (sound, lane >= (int) rows.size() ? -1 : lane);
}
} // namespace dusker
