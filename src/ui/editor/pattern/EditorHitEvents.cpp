// The hits the engine has played reach the window: while the loop plays on the pattern page
// each lights its lane's ring on the vinyl where it fell, and its pad while the pads face shows.
#include "ui/editor/pattern/PatternSection.h"
#include <cmath>

namespace dusker::editor
{
namespace
{
constexpr int eventsPerTick = 512;
constexpr float padFlashLifeMs = 280.0f;

// Where on the record a hit falls, wrapped into the loop: a hit the feel plays a little before
// the first step, or past the last, still lights its ring.
float loopPosition (const HitEvent& e, int steps) noexcept
{
    const float n = (float) juce::jmax (steps, 1);
    if (! std::isfinite (e.position))
        return (float) (e.step % juce::jmax (steps, 1));
    const float p = std::fmod (e.position, n);
    return p < 0.0f ? p + n : p;
}
} // namespace

void PatternSection::showPlayedHits (double nowMs)
{
    auto& engine = dusker.getEngine();
    const auto audioNow = hitClock.audioNowNs (engine.publishedTimeNs.load (std::memory_order_acquire), nowMs);
    const bool shown = shell.pages().pageNow() == Page::pattern && shell.tickState().playing;
    const bool padsShow = shown && padsView && padView.isVisible();
    const bool vinylShows = shown && ! vinylCovered();
    // Every event is taken, shown or not, so the ring never fills with stale hits.
    HitEvent e;
    for (int i = 0; i < eventsPerTick && engine.hitEvents.pop (e); ++i)
    {
        // Auditions and live pad hits carry no step: they have no place on the record.
        if (! shown || e.step < 0)
            continue;
        const float age = editor::HitClock::ageMs (e.timeNs, audioNow);
        if (vinylShows)
            vinyl.noteHit (e.lane, loopPosition (e, vinyl.getSteps()), e.velocity, age);
        if (padsShow && age < padFlashLifeMs)
            padView.flashPad (e.lane, e.velocity, false);
    }
}
} // namespace dusker::editor
