// The mixer section's share of the window: the mixer page follows the tick, a new session ends
// the automatic mix's run, the ducking editor joins what Escape closes, and Escape cancels a run
// its show sits over.
#include "ui/editor/mixer/MixerSection.h"
#include "ui/sequencer/OverlayChain.h"

namespace dusker::editor
{
namespace
{
// After the popovers and the chop strip's audition Escape closes the ducking editor, and only
// then the lane menu's side panels.
constexpr int duckingRank = OverlayChain::cardRank + 2;
} // namespace

TickPoints MixerSection::tickPoints() const noexcept
{
    return { TickPoint::landed };
}

void MixerSection::tick (TickPoint at, int dt, double now)
{
    if (at == TickPoint::landed)
        tickMixer (dt, now);
}

void MixerSection::changed (What what)
{
    if (has (what, What::session))
        mixRun.endAutoMix();
}

void MixerSection::overlays (OverlayChain& chain)
{
    chain.add ({ [this] { return pullEditor.isVisible(); }, [this] { pullEditor.dismiss(); }, duckingRank });
}

bool MixerSection::escape (EscapeRound round)
{
    // The automatic mix's show sits over the mixer page: Escape cancels its run first.
    if (round == EscapeRound::runs && mixRun.running() && mixShow.isOpen())
    {
        cancelAutoMixRun ({});
        return true;
    }
    return false;
}
} // namespace dusker::editor
