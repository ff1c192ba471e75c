/*
 * Works out the note for each lane in two passes, learned notes first and the pad map's notes
 * second. Lookup and teaching both go through assignMidiNotes, so they agree on what a lane plays.
 */
#include "processor/PadMap.h"
#include "core/SessionState.h"
#include "core/RoleTables.h"
#include <vector>

namespace dusker
{
namespace
{
constexpr int mpcNotes[16] = { 37, 36, 42, 82, 40, 38, 46, 44, 48, 47, 45, 43, 49, 55, 51, 53 };
// Marks a lane that must stay without a note; the second pass skips it instead of giving it one
// from the pad map.
constexpr std::int32_t explicitlyNone = -2;

int padMapNote (const Lane& lane, int padMap, int index) noexcept
{
    if (padMap == static_cast<int> (PadMap::gm))
        return roleMidiNote (lane.role);
    if (padMap == static_cast<int> (PadMap::mpc))
        return index < 16 ? mpcNotes[index] : 128;
    return 36 + index;
}
} // namespace

void assignMidiNotes (const PatternModel& pattern, int padMap, std::int32_t* notes, int count) noexcept
{
    const int c = std::min (count, (int) pattern.lanes.size());
    std::array<bool, 128> used {};
    // Learned notes are claimed for all lanes first, so a pad map note cannot take one from a
    // later lane.
    for (int i = 0; i < c; ++i)
    {
        notes[i] = -1;
        const auto learned = pattern.lanes[(size_t) i].midiNote;
        if (learned >= 0 && learned <= 127)
        {
            notes[i] = learned;
            used[(size_t) learned] = true;
        }
    }
    for (int i = 0; i < c; ++i)
    {
        const auto& lane = pattern.lanes[(size_t) i];
        if (notes[i] != -1 || lane.midiNote == explicitlyNone)
            continue;
        int note = juce::jlimit (0, 127, padMapNote (lane, padMap, i));
        // If lane 0 learned 37, lane 1 on the chromatic map finds 37 taken and gets 38. A lane
        // that finds nothing free up to 127 keeps -1.
        while (note < 128 && used[(size_t) note])
            ++note;
        if (note < 128)
        {
            notes[i] = note;
            used[(size_t) note] = true;
        }
    }
}

std::int32_t laneMidiNote (const PatternModel& pattern, int padMap, int lane)
{
    if (lane < 0 || lane >= (int) pattern.lanes.size() || lane >= patternlimit::maxLanes)
        return -1;
    std::array<std::int32_t, patternlimit::maxLanes> notes;
    assignMidiNotes (pattern, padMap, notes.data(), patternlimit::maxLanes);
    return notes[(size_t) lane];
}

juce::String padMapLabel (int padMap)
{
    if (padMap == static_cast<int> (PadMap::gm))
        return "GM DRUMS";
    if (padMap == static_cast<int> (PadMap::mpc))
        return "CLASSIC MPC";
    return "CHROMATIC FROM C1";
}

bool teachLaneNote (PatternModel& pattern, int padMap, int lane, int note)
{
    const int count = (int) pattern.lanes.size();
    if (lane < 0 || lane >= count || note < 0 || note > 127)
        return false;
    std::vector<std::int32_t> notes ((size_t) count, -1);
    assignMidiNotes (pattern, padMap, notes.data(), count);
    // Compares the notes in force before the change. Teaching 36 to lane 2 on an unlearned
    // chromatic map silences lane 0, which would otherwise slide up to 37.
    for (int i = 0; i < count; ++i)
        if (i != lane && notes[(size_t) i] == note)
            pattern.lanes[(size_t) i].midiNote = explicitlyNone;
    pattern.lanes[(size_t) lane].midiNote = note;
    return true;
}
} // namespace dusker
