#pragma once
// Which lanes take percussion in a percussion-mode roll, which part or voice of an ensemble
// style each plays, the instrument style of a lane under an instrument style, and whether a
// lane plays sustained beds and swells.
#include "core/PatternModel.h"
#include "grooves/PercussionStyles.h"

namespace dusker
{
SoundKind laneSoundKind (const Lane& lane) noexcept;
bool isPercussionLane (const Lane& lane, int style) noexcept;
bool partFits (const PercussionStylePart& part, const Lane& lane) noexcept;
PercussionVoice percussionVoiceFor (const PercussionStyleSpec& spec, const Lane& lane) noexcept;
// One entry per lane: the index of its part, or -1.
std::vector<std::int32_t> percussionPartsForLanes (const PercussionStyleSpec& spec, const PatternModel& pattern);
PercussionStyle instrumentStyleFor (const Lane& lane, int style) noexcept;
bool isSustainedPercussionLane (const Lane& lane, int style) noexcept;

// The part a lane plays (null for none), its voice, and its ordinal among the lanes that play
// the same.
struct LanePart
{
    const PercussionStylePart* part = nullptr;
    std::int32_t partIndex = -1;
    PercussionVoice voice = PercussionVoice::shakers;
    int ordinal = 0;
};
LanePart lanePart (const PercussionStyleSpec& spec, const PatternModel& pattern, int laneIndex);
} // namespace dusker
