/*
 * Turns a pattern into a MIDI file by walking lanes, passes and steps, asking the shared hit
 * scheduling which hits sound and placing those in ticks. Notes are gathered first and written by
 * addNotes, because an overlap can be cut only once the later notes are known. Depending on the
 * mode they go to one track per lane or join the tempo track. Pass numbers and seeds are handed
 * in, so conditions and chances follow the passes that are asked for.
 */
#include "processor/MidiExport.h"
#include "core/FileReplace.h"
#include "core/RoleTables.h"
#include "processor/OfflineRender.h"
#include "processor/PadMap.h"
#include "processor/engine/HitScheduling.h"
#include "processor/engine/SeededJitter.h"
#include <algorithm>
#include <cmath>
#include <numeric>

namespace dusker
{
namespace
{
constexpr int mpcNotes[16] = { 37, 36, 42, 82, 40, 38, 46, 44, 48, 47, 45, 43, 49, 55, 51, 53 };
constexpr int stepTicks = midiexport::ticksPerQuarter / 4;

// Used when assignMidiNotes left a lane without a note, or when the lane lies beyond its table.
// Outside the role map, notes count up from 36 and stop at 127: index 20 gives 56 and index 100
// gives 127.
int fallbackNote (const Lane& lane, int padMap, int index) noexcept
{
    if (padMap == 0)
        return roleMidiNote (lane.role);
    if (padMap == 2)
        return index < 16 ? mpcNotes[index] : juce::jlimit (0, 127, 36 + index);
    return juce::jlimit (0, 127, 36 + index);
}

struct Note
{
    double start = 0.0, end = 0.0;
    int number = 0, velocity = 1;
};

// Where a hit sits, in steps from its step, as the engine plays it.
double timingOffset (const PatternModel& pattern, const Lane& lane, const Hit& hit, int laneIndex, int j, int k,
                     const MidiFeel& feel)
{
    // A pinned hit has its full offset stored, so swing, groove, nudge and humanize are all left
    // out.
    if (hit.pinned)
        return hit.pinnedOffset;
    const int p = j % 16;
    const double s = hit.followsFeel ? feel.swing : 0.0;
    const auto& groove = pattern.feel;
    double u = 0.0;
    if (hit.followsFeel && groove.on)
    {
        const double r = groove.ref;
        // The swing counts from the groove's own reference: swing 0.5 against 0.2 leaves 0.3, so
        // an odd step is 0.1 step late. Swing below the reference gives a negative value and pulls
        // the step early.
        const double x = juce::jlimit (-r, 1.0, s + lane.swingOff - r);
        if (groove.grid == 8)
            u = p % 4 == 2 ? x * 2.0 / 3.0 : (p % 2 == 1 ? x / 3.0 : 0.0);
        else
            u = p % 2 == 1 ? x / 3.0 : 0.0;
        const int slots = juce::jlimit (1, 32, (int) groove.slots);
        const int row = hitscheduling::feelRow ((int) lane.role);
        u += groove.dt[(size_t) row][(size_t) (p % slots)] / 8192.0 * groove.timing;
    }
    else
    {
        // Without a groove the shift cannot be early: odd steps are late by up to a third of a
        // step. A hit that does not follow the feel has a swing of 0 but still gets the lane's own
        // swing offset.
        u = p % 2 == 1 ? juce::jlimit (0.0, 1.0, s + lane.swingOff) / 3.0 : 0.0;
    }
    u += lane.nudge;
    // A lane override of 0 or more replaces the global humanize amount outright, so 0 turns the
    // jitter off for that lane. A negative override means there is none.
    const float a = lane.humanizeOverride >= 0.0f ? lane.humanizeOverride
                  : hit.followsFeel               ? lane.humTime * feel.humanize
                                                  : 0.0f;
    if (a > 0.0f)
        u += seededJitter (feel.humanizeSeed, laneIndex, p, k, 0) * a * 0.045;
    return u;
}

// An ambiance bed with an automatic gate lasts until the lane's next hit (or the loop end).
double bedLength (const LaneSteps& steps, int loopSteps, double position, int cond)
{
    double next = loopSteps;
    for (int k = 0; k < loopSteps; ++k)
        for (const auto& other : steps[(size_t) k])
        {
            const double at = k + other.t;
            // The small margin stops the hit from finding itself as the next one.
            if (at > position + 0.0001 && at < next)
                next = at;
        }
    double length = std::max (1.0, next - position);
    return length * (cond == 3 ? 4.0 : cond == 1 ? 2.0 : 1.0);
}

void addNotes (juce::MidiMessageSequence& track, std::vector<Note>& notes, double end)
{
    // A same-note note-off must never land after the next note-on of that note, or the host
    // would end the later note early: rolls are cut at the next hit.
    std::stable_sort (notes.begin(), notes.end(), [] (const Note& a, const Note& b) { return a.start < b.start; });
    // The sort lets the search stop at the first later note of the same number. With one note 36
    // from 0 to 240 and the next at 120, the first ends at 120.
    for (size_t i = 0; i < notes.size(); ++i)
        for (size_t n = i + 1; n < notes.size(); ++n)
            if (notes[n].number == notes[i].number)
            {
                notes[i].end = std::min (notes[i].end, notes[n].start);
                break;
            }
    for (const auto& note : notes)
    {
        // Added in start order, each note's off goes in before the next on. JUCE keeps events of
        // equal time in the order they were added, so a note cut at 120 is released before the
        // next one starts at 120.
        track.addEvent (juce::MidiMessage::noteOn (midiexport::channel, note.number, (juce::uint8) note.velocity), note.start);
        track.addEvent (juce::MidiMessage::noteOff (midiexport::channel, note.number), std::min (note.end, end));
    }
    track.updateMatchedPairs();
    track.sort();
}
} // namespace

int exportPassCount (const PatternModel& pattern, int requested)
{
    // Passes beyond the common cycle of the conditions would only repeat them, so the request is
    // capped there. Cycles of 2 and 4 give 4: a request for 8 becomes 4, and a request for 0
    // becomes 1.
    int cycle = 1;
    for (const auto& lane : pattern.lanes)
        for (const auto& step : lane.steps)
            for (const auto& hit : step)
                cycle = std::lcm (cycle, passCycle (hit.cond));
    return cycle <= 0 ? 1 : std::min (std::max (requested, 1), cycle);
}

juce::MidiFile buildMidiExport (const PatternModel& pattern, double bpm, std::uint64_t variationSeed,
                                std::uint64_t firstPass, int mode, int passes, int padMap, const MidiFeel& feel,
                                bool applyFeel)
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (midiexport::ticksPerQuarter);
    passes = juce::jlimit (1, midiexport::maxPasses, passes);
    const int bars = juce::jlimit (1, 4, (int) pattern.bars);
    const int loopStepCount = bars * 16;
    const double m = playedMultiplier (pattern.timeMultiplier);
    // A time multiplier of 2 makes the loop twice as long in ticks while the tempo stays as it is.
    // Note positions and lengths use the same factor.
    const double loopTicks = loopStepCount * stepTicks * m;
    const double M = passes * loopTicks;

    juce::MidiMessageSequence tempoTrack;
    // The tempo event holds 24 bits: slower than about 3.6 bpm would wrap round to a fast tempo.
    const auto microseconds = std::min ((long long) std::llround (60000000.0 / std::max (bpm, 1.0)), 0xFFFFFFll);
    tempoTrack.addEvent (juce::MidiMessage::tempoMetaEvent ((int) microseconds), 0.0);
    tempoTrack.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0.0);

    const bool anySolo = std::any_of (pattern.lanes.begin(), pattern.lanes.end(), [] (const Lane& l) { return l.solo; });
    std::array<std::int32_t, patternlimit::maxLanes> assigned;
    // Entries that stay at -1 make the lane take its fallback note.
    assigned.fill (-1);
    assignMidiNotes (pattern, padMap, assigned.data(), patternlimit::maxLanes);

    const int variation = pattern.activeVariation;
    const int page = variation < 0 ? 0 : 3;
    const bool fillPass = juce::jlimit (0, 3, variation) == 3;
    // This limited tempo serves just to turn the lane nudge from milliseconds into ticks; the
    // tempo event above is built from bpm itself.
    const double tempo = juce::jlimit (20.0, 999.0, bpm);

    std::vector<Note> singleNotes;
    std::vector<juce::MidiMessageSequence> laneTracks;
    for (int i = 0; i < (int) pattern.lanes.size(); ++i)
    {
        const auto& lane = pattern.lanes[(size_t) i];
        // As soon as one lane is soloed, solo alone decides, so a lane that is both soloed and
        // muted is exported.
        if (anySolo ? ! lane.solo : lane.muted)
            continue;
        const int number = i < patternlimit::maxLanes && assigned[(size_t) i] >= 0 ? assigned[(size_t) i]
                                                                                   : fallbackNote (lane, padMap, i);
        // Variations 0 to 3 read the lane's own steps. A negative number reads page 0 and one
        // above 3 reads page 3. A lane with no entry on that page keeps its own steps.
        const LaneSteps* steps = &lane.steps;
        if (variation < 0 || variation > 3)
        {
            const auto& chosen = pattern.pages[(size_t) page];
            if (i < (int) chosen.size())
                steps = &chosen[(size_t) i];
        }
        double delay = 0.0;
        if (applyFeel)
        {
            const float ms = std::isfinite (lane.nudgeMs) ? juce::jlimit (0.0f, 100.0f, lane.nudgeMs) : 0.0f;
            // The nudge is real time, so it depends on the tempo and not on the time multiplier:
            // 10 ms at 120 bpm is 0.02 of a quarter note.
            delay = ms * tempo * midiexport::ticksPerQuarter / 60000.0;
        }

        std::vector<Note> notes;
        for (int k = 0; k < passes; ++k)
        {
            const auto n = (std::int64_t) (firstPass + (std::uint64_t) k);
            const double passOffset = k * loopTicks;
            for (int j = 0; j < loopStepCount; ++j)
            {
                const auto& hits = (*steps)[(size_t) j];
                for (int h = 0; h < (int) hits.size(); ++h)
                {
                    const auto& hit = hits[(size_t) h];
                    if (! hitscheduling::passAllows (hit.cond, n, fillPass ? 3 : 0, false))
                        continue;
                    // A stored feel index takes the place of the hit's position in the step, so
                    // chance and jitter stay the same for that hit when its neighbours change.
                    const int index = hit.feelIndex >= 0 ? hit.feelIndex : h;
                    if (! hitscheduling::chanceAllows (hit.p, n, variationSeed, i, j, index))
                        continue;
                    const double u = applyFeel ? timingOffset (pattern, lane, hit, i, j, index, feel) : 0.0;
                    double length = hit.gate;
                    // A negative gate means automatic: a bed runs to the next hit, other roles get
                    // one step.
                    if (hit.gate < 0.0f)
                        length = lane.role == Role::ambiance ? bedLength (*steps, loopStepCount, j + hit.t, hit.cond) : 1.0;
                    const double t = (hit.t + j + u) * stepTicks * m + passOffset + delay;
                    // Early hits are held at the start of the file. Late ones are held one tick
                    // before its end, so the note still has room for its minimum length of one
                    // tick.
                    const double start = t < 0.0 ? 0.0 : std::min (t, M - 1.0);
                    const double ticks = std::max (length * stepTicks * m, 1.0);
                    // Maps 0 to 1, 0.5 to 64 and 1 to 127. Velocity 0 must not be written, because
                    // MIDI reads such a note-on as a note-off.
                    const int velocity = juce::jlimit (1, 127, (int) std::llround (hit.v * 126.0) + 1);
                    notes.push_back ({ start, std::min (start + ticks, M), number, velocity });
                }
            }
        }
        if (mode == midiexport::trackPerLane)
        {
            // A lane with no sounding hits gets no track.
            if (notes.empty())
                continue;
            juce::MidiMessageSequence track;
            auto name = lane.customName.isNotEmpty() ? lane.customName
                      : lane.name.isNotEmpty()       ? lane.name
                                                     : roleLabel (lane.role);
            track.addEvent (juce::MidiMessage::textMetaEvent (3, name), 0.0);
            addNotes (track, notes, M);
            track.addEvent (juce::MidiMessage::endOfTrack(), M);
            laneTracks.push_back (std::move (track));
        }
        else
        {
            // Collected across lanes and written together, so that two lanes sharing a note number
            // also cut each other's overlaps.
            singleNotes.insert (singleNotes.end(), notes.begin(), notes.end());
        }
    }
    if (mode != midiexport::trackPerLane)
        addNotes (tempoTrack, singleNotes, M);
    // Placed at the full length, so the file keeps its silent tail and loops on whole bars.
    tempoTrack.addEvent (juce::MidiMessage::endOfTrack(), M);
    file.addTrack (tempoTrack);
    for (const auto& track : laneTracks)
        file.addTrack (track);
    return file;
}

bool writeMidiExport (const PatternModel& pattern, double bpm, const juce::File& file, std::uint64_t variationSeed,
                      int mode, int passes, int padMap, const MidiFeel& feel)
{
    if (! makeFolder (file.getParentDirectory()))
        return false;
    const auto midi = buildMidiExport (pattern, bpm, variationSeed, 0, mode, passes, padMap, feel, true);
    // The MIDI data is built in memory first, so a failed conversion returns before the target
    // file is touched.
    juce::MemoryOutputStream out;
    if (! midi.writeTo (out, 1))
        return false;
    return replaceFileContent (file, out.getData(), out.getDataSize());
}
} // namespace dusker
