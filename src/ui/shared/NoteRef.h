#pragma once
// One selected hit: lane index, absolute step (0..63) and the hit's index in its step. Lists
// of them carry note selections between the sequencer panel, its grids and the edits.
#include <vector>

namespace dusker
{
struct NoteRef
{
    int lane = -1;
    int step = -1;
    int hit = -1;

    bool operator== (const NoteRef& o) const noexcept { return lane == o.lane && step == o.step && hit == o.hit; }
    bool operator!= (const NoteRef& o) const noexcept { return ! operator== (o); }
};

using NoteRefs = std::vector<NoteRef>;
} // namespace dusker
