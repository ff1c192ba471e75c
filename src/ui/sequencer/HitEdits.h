#pragma once
// Edits of single hits as the step grid and the note editor ask for them, and erasing a set of
// selected hits. Both keep a step to at most 8 hits, and a hit without a feel index of its own
// keeps the humanize it had when hits before it leave its step.
#include "core/Lane.h"
#include "ui/shared/NoteRef.h"

namespace dusker
{
enum class HitEdit : int
{
    velocity = 0,
    length = 1,
    offset = 2,
    move = 3,
    erase = 4,
    slice = 5,
    moveOffFeel = 6,
    moveWithFeel = 7
};

struct HitLocation
{
    int step = -1;
    int hit = -1;
    bool changed = false;
};

namespace hitedit
{
constexpr int maxHitsPerStep = 8;
constexpr float maxOffset = 0.9999f;
} // namespace hitedit

// The smallest length and gap a hit keeps: finer for a pinned hit.
float smallestGap (const Hit& h) noexcept;

// Hits after `leaving` in the step that have no feel index take their current index, so they
// keep their humanize once the leaving hit is gone.
void numberFeelSlots (StepHits& hits, int leaving);

// feelOffset: where the feel puts the hit now (steps); velocityScale: the groove's factor there.
HitLocation applyHitEdit (Lane& lane, int step, int hit, HitEdit edit, float value, int stepCount,
                          float feelOffset, float velocityScale);

// True when at least one of the refs named a hit that was erased.
bool eraseNoteRefs (std::vector<Lane>& lanes, const NoteRefs& refs, int stepCount);
} // namespace dusker
