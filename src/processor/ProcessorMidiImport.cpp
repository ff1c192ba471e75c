// A MIDI drum file becomes the loop: its notes land as hits on the lanes of their roles.
#include "core/LaneFactory.h"
#include "export/MidiDrumImport.h"
#include "processor/DuskerProcessor.h"
#include <cmath>

namespace dusker
{
LaneSoundResult DuskerProcessor::importMidiFile (const juce::File& file)
{
    LaneSoundResult result;
    const auto read = readDrumNotes (file);
    if (! read.ok)
    {
        result.caption = read.caption;
        return result;
    }
    const auto name = file.getFileNameWithoutExtension().toUpperCase();
    undoLabel = "IMPORT " + name;

    double last = 0.0;
    for (const auto& note : read.notes)
        last = std::max (last, note.position);
    // Positions may lie far past four bars: bounded as doubles before they become ints.
    pattern.bars = (int) juce::jlimit (1.0, 4.0, std::floor (last / 16.0) + 1.0);
    const int steps = 16 * pattern.bars;
    for (auto& lane : pattern.lanes)
        if (lane.role != Role::ambiance)
            for (int s = 0; s < steps; ++s)
                lane.steps[(size_t) s].clear();

    for (const auto& note : read.notes)
    {
        const auto role = static_cast<Role> (note.role);
        auto it = std::find_if (pattern.lanes.begin(), pattern.lanes.end(), [&] (const Lane& l) { return l.role == role; });
        if (it == pattern.lanes.end())
        {
            if ((int) pattern.lanes.size() >= patternlimit::maxLanes)
                continue;
            pattern.lanes.push_back (makeLane (role));
            it = pattern.lanes.end() - 1;
        }
        if (! (note.position >= 0.0 && note.position < steps))
            continue;
        const auto s = (int) std::floor (note.position);
        if ((int) it->steps[(size_t) s].size() >= 8)
            continue;
        Hit hit;
        hit.t = juce::jlimit (0.0f, 0.999f, (float) (note.position - s));
        hit.gate = (float) juce::jlimit (0.06, 16.0, note.length);
        hit.v = juce::jlimit (0.05f, 1.0f, note.velocity);
        hit.followsFeel = false;
        it->steps[(size_t) s].push_back (hit);
    }
    // The take takes the file's name in the same undo step as its notes, on the take row too:
    // the row, the export sheet and the files written all call it by one name.
    takeName = name;
    if (activeTakeIndex >= 0 && activeTakeIndex < (int) takes.size())
        takes[(size_t) activeTakeIndex].name = name;
    patternChanged();
    result.ok = true;
    result.caption = name;
    return result;
}
} // namespace dusker
