#pragma once
// The editor's handlers of the page's hit callbacks: adding, editing, levelling, lengthening,
// trimming, rolling and clearing the hits of a step, the ambiance bed, the lock, mute and solo
// toggles and the lane level. Each re-checks the lane and step against the live pattern and
// commits one undo step; the result says what to refresh.
#include "ui/sequencer/HitEdits.h"
#include "ui/sequencer/SequencerEdits.h"

namespace dusker
{
class SequencerHandlers
{
public:
    SequencerHandlers (EditTarget& target, SequencerEdits& edits) : t (target), e (edits) {}

    EditOutcome addHit (int lane, int step, float velocity, float offset, bool followsFeel);
    HitLocation editHit (int lane, int step, int hit, HitEdit edit, float value);
    EditOutcome stepVelocity (int lane, int step, float velocity);
    EditOutcome noteLength (int lane, int step, float length);
    EditOutcome trimStep (int lane, int step, float start);
    EditOutcome setRoll (int lane, int step, int count);
    EditOutcome clearStep (int lane, int step);
    EditOutcome layAmbiance (int lane);
    EditOutcome clearAmbiance (int lane);
    EditOutcome ambianceLevel (int lane, float level);
    EditOutcome toggleLock (int lane, const LaneSelection& selection);
    EditOutcome toggleMute (int lane, const LaneSelection& selection);
    EditOutcome toggleSolo (int lane, bool exclusive, const LaneSelection& selection);
    EditOutcome laneGain (int lane, float dB);
    // The wheel's gesture: opened once until the next mouse press clears it.
    void editGesture();
    void mousePressed();

    // Where a seek lands, and the loop length the length keys ask for.
    static float seekStep (int step, int loopSteps) noexcept;
    static int loopBarsFor (int bars, int direction) noexcept;

    // The feel offset and groove velocity factor a hit plays with now.
    float feelOffsetOf (int lane, int step, int hit) const;
    float velocityScaleOf (int lane, int step, int hit) const;

private:
    Lane* laneAt (int lane);
    bool inLoop (int step) const { return step >= 0 && step < e.loopSteps(); }
    EditOutcome commitLane (const juce::String& label, int lane);
    EditOutcome toggleFlag (int lane, const LaneSelection& selection, bool Lane::*flag, const char* on,
                            const char* off, bool exclusive);

    EditTarget& t;
    SequencerEdits& e;
    bool ownGesture = false;
};
} // namespace dusker
