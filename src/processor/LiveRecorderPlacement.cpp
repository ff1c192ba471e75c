// The message-thread half of the live recorder: where a played hit lands in the pattern.
#include "processor/LiveRecorder.h"
#include "core/RoleTables.h"
#include <cmath>

namespace dusker
{
namespace
{
// The groove's offsets are whole units of 1/8192 step, so 1024 is an eighth of a step.
constexpr double feelUnit = 1.0 / 8192.0;

// The delay playback adds to a hit on this step of the bar (swing, the groove's offsets and
// the lane's nudge), so that taking it off puts a played hit back where the player meant it.
double playbackDelay (const Feel& feel, const Lane& lane, float swing, int stepInBar)
{
    // Without a groove, odd steps are late by a third of the swing: 0.6 gives 0.2 step. With one,
    // the swing counts from the groove's own reference. On a grid of 8, the third step of each
    // beat moves by two thirds of the difference and the odd steps by half of that.
    const double u = (double) swing + lane.swingOff;
    const bool odd = (stepInBar % 2) != 0;
    double w = 0.0;
    if (feel.on && feel.grid == 8)
    {
        const double ref = feel.ref;
        const double shifted = juce::jlimit (-ref, 1.0, u - ref) * 2.0 / 3.0;
        w = stepInBar % 4 == 2 ? shifted : (odd ? shifted / 2.0 : 0.0);
    }
    else
    {
        const double ref = feel.on ? feel.ref : 0.0;
        w = odd ? juce::jlimit (-ref, 1.0, u - ref) / 3.0 : 0.0;
    }
    if (feel.on)
    {
        const int row = feelRowOfRole (lane.role);
        if (row >= 0 && row < feellimit::rows)
        {
            const int slotCount = juce::jlimit (1, feellimit::positions, (int) feel.slots);
            w += feel.dt[(size_t) row][(size_t) (stepInBar % slotCount)] * feelUnit * feel.timing;
        }
    }
    return w + lane.nudge;
}
} // namespace

bool LiveRecorder::placeWaitingHits (PatternModel& pattern, const PlayFeel& playFeel)
{
    // The count is taken once, so hits that arrive during placement wait for the next call.
    const int ready = fifo.getNumReady();
    if (ready <= 0)
        return false;
    const int laneCount = (int) pattern.lanes.size();
    const int bars = juce::jlimit (1, maxBars, (int) pattern.bars);
    const double loopSteps = bars * stepsPerBar;
    bool changed = false;

    auto place = [&] (const RecordedHit& hit)
    {
        const auto l = hit.lane;
        if (l < 0 || l >= laneCount)
            return;
        auto& lane = pattern.lanes[(size_t) l];
        const double p = hit.position < 0.0 ? 0.0 : std::min (hit.position, loopSteps - 1.0e-6);

        const auto bit = l < 32 ? (1u << l) : 0u;
        // In replace mode the lane is emptied at its first hit of the recording and not when
        // recording starts, so lanes that are not played keep their steps. The bit stops later
        // hits from wiping the ones just recorded.
        if (recordSettings.replace && (replacedLanes & bit) == 0)
        {
            replacedLanes |= bit;
            for (auto& step : lane.steps)
                step.clear();
            changed = true;
        }

        // The delay is looked up for the step where the hit was heard, before any correction moves
        // it.
        const int s0 = juce::jlimit (0, (int) loopSteps - 1, (int) std::floor (p));
        double played = p - playbackDelay (pattern.feel, lane, playFeel.swing, s0 % stepsPerBar);
        if (grid > 0.0f && recordSettings.strength > 0.0f)
        {
            // Rounds to the nearest grid line, then moves part of the way: 3.3 on a grid of 1 at
            // strength 0.5 becomes 3.15.
            const double k = std::floor (played / grid + 0.5);
            played += (k * grid - played) * recordSettings.strength;
        }
        // A hit pulled past the end belongs to the start of the loop: 15.9 rounds to 16 and lands
        // on step 0 of one bar. Taking off the delay can do the reverse, and -0.2 becomes 15.8.
        if (played >= loopSteps)
            played -= loopSteps;
        if (played < 0.0)
            played += loopSteps;

        const int step = juce::jlimit (0, (int) loopSteps - 1, (int) std::floor (played));
        auto& hits = lane.steps[(size_t) step];
        if ((int) hits.size() >= snapshotlimit::hitsPerStep)
            return;
        Hit h;
        // Kept below 1 so that the hit stays inside its own step.
        h.t = (float) juce::jlimit (0.0, 0.999, played - step);
        h.gate = -1.0f;
        h.v = juce::jlimit (0.05f, 1.0f, hit.velocity);
        h.p = 1.0f;
        h.cond = 0;
        h.followsFeel = true;
        h.ly = hitlimit::allLayers;
        h.pinned = false;
        h.pinnedOffset = 0.0f;
        h.feelIndex = -1;
        hits.push_back (h);
        changed = true;
        if (std::find (recordedLanes.begin(), recordedLanes.end(), l) == recordedLanes.end())
            recordedLanes.push_back (l);
    };

    int start1, size1, start2, size2;
    // The waiting hits can wrap round the end of the slot array, so they come as two runs, read in
    // order to keep the order of playing.
    fifo.prepareToRead (ready, start1, size1, start2, size2);
    for (int i = 0; i < size1; ++i)
        place (slots[(size_t) (start1 + i)]);
    for (int i = 0; i < size2; ++i)
        place (slots[(size_t) (start2 + i)]);
    // The slots are released after the hits have been read, since the audio thread may overwrite
    // them from here on.
    fifo.finishedRead (size1 + size2);
    return changed;
}
} // namespace dusker
