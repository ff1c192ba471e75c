#include "export/MidiDrumImport.h"
#include "core/Role.h"
#include "core/RoleTables.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <map>

namespace dusker
{
namespace
{
constexpr int ambiance = static_cast<int> (Role::ambiance);
// A drum part is kilobytes; a file this large is not read into memory at all.
constexpr juce::int64 maxMidiFileBytes = 16 * 1024 * 1024;

struct Event
{
    double time = 0.0;
    int track = 0, index = 0;
    juce::MidiMessage message;
};

// Header check beside the parser's: a file cut short must not pass as one with fewer tracks.
bool headerTracks (const juce::MemoryBlock& data, int& tracks, short& division)
{
    const auto* b = static_cast<const juce::uint8*> (data.getData());
    if (data.getSize() < 14 || std::memcmp (b, "MThd", 4) != 0)
        return false;
    tracks = (b[10] << 8) | b[11];
    division = (short) ((b[12] << 8) | b[13]);
    return true;
}

// Quarter notes at a time in seconds, from the tempo events (in seconds); 120 bpm before the first.
double quartersAt (double seconds, const std::vector<std::pair<double, double>>& tempos)
{
    double quarters = 0.0, at = 0.0, secondsPerQuarter = 0.5;
    for (const auto& [time, spq] : tempos)
    {
        if (time >= seconds)
            break;
        quarters += (time - at) / secondsPerQuarter;
        at = time;
        secondsPerQuarter = spq;
    }
    return quarters + (seconds - at) / secondsPerQuarter;
}
} // namespace

int roleForDrumNote (int note) noexcept
{
    for (int role = 0; role <= 13; ++role)
        if (roleMidiNote (static_cast<Role> (role)) == note)
            return role == ambiance ? -1 : role;
    static const std::map<int, Role> further {
        { 35, Role::kick },      { 40, Role::snare },     { 44, Role::closedHat }, { 41, Role::tom },
        { 43, Role::tom },       { 45, Role::tom },       { 48, Role::tom },       { 50, Role::tom },
        { 52, Role::crash },     { 55, Role::crash },     { 57, Role::crash },     { 53, Role::ride },
        { 59, Role::ride },      { 54, Role::shaker },    { 69, Role::shaker },    { 73, Role::shaker },
        { 74, Role::shaker },    { 60, Role::perc },      { 61, Role::perc },      { 62, Role::perc },
        { 64, Role::perc },      { 65, Role::perc },      { 66, Role::perc },      { 78, Role::perc },
        { 79, Role::perc },      { 67, Role::cowbell },   { 68, Role::cowbell },   { 75, Role::cowbell },
        { 76, Role::cowbell },   { 77, Role::cowbell },   { 80, Role::cowbell },   { 81, Role::cowbell },
        { 71, Role::fx },        { 72, Role::fx },
    };
    const auto found = further.find (note);
    return found != further.end() ? static_cast<int> (found->second) : -1;
}

DrumNotesRead readDrumNotes (const juce::File& file)
{
    DrumNotesRead result;
    juce::MemoryBlock data;
    if (! file.existsAsFile() || file.getSize() > maxMidiFileBytes || ! file.loadFileAsData (data))
    {
        result.caption = ("CAN'T READ " + file.getFileName()).toUpperCase();
        return result;
    }
    int declaredTracks = 0;
    short division = 0;
    juce::MidiFile midi;
    juce::MemoryInputStream in (data, false);
    if (! headerTracks (data, declaredTracks, division) || ! midi.readFrom (in, false) || midi.getNumTracks() == 0
        || midi.getNumTracks() != declaredTracks)
    {
        result.caption = "NOT A MIDI FILE";
        return result;
    }

    // Steps of a timestamp: ticks over the division, or for time code through seconds and tempo.
    std::function<double (double)> stepsOf;
    std::vector<std::pair<double, double>> tempos;
    if (division > 0)
    {
        stepsOf = [q = (double) division] (double ticks) { return ticks / q * 4.0; };
    }
    else
    {
        midi.convertTimestampTicksToSeconds();
        juce::MidiMessageSequence tempoEvents;
        midi.findAllTempoEvents (tempoEvents);
        for (const auto* e : tempoEvents)
            if (const auto spq = e->message.getTempoSecondsPerQuarterNote(); spq > 0.0)
                tempos.emplace_back (e->message.getTimeStamp(), spq);
        std::stable_sort (tempos.begin(), tempos.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
        stepsOf = [&tempos] (double seconds) { return quartersAt (seconds, tempos) * 4.0; };
    }

    std::vector<Event> events;
    for (int t = 0; t < midi.getNumTracks(); ++t)
    {
        const auto& track = *midi.getTrack (t);
        for (int i = 0; i < track.getNumEvents(); ++i)
            events.push_back ({ track.getEventPointer (i)->message.getTimeStamp(), t, i, track.getEventPointer (i)->message });
    }
    std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b) { return a.time < b.time; });

    for (size_t i = 0; i < events.size(); ++i)
    {
        const auto& m = events[i].message;
        if (! m.isNoteOn())
            continue;
        const int role = roleForDrumNote (m.getNoteNumber());
        if (role < 0)
            continue;
        // The note ends at the next note-off or note-on of the same note and channel.
        double end = -1.0;
        for (size_t j = i + 1; j < events.size(); ++j)
        {
            const auto& n = events[j].message;
            if ((n.isNoteOn (true) || n.isNoteOff (true)) && n.getNoteNumber() == m.getNoteNumber()
                && n.getChannel() == m.getChannel())
            {
                end = events[j].time;
                break;
            }
        }
        ImportedNote note;
        note.role = role;
        note.position = stepsOf (events[i].time);
        note.length = end >= 0.0 ? stepsOf (end) - note.position : 1.0;
        note.velocity = (float) m.getVelocity() / 127.0f;
        result.notes.push_back (note);
    }
    if (result.notes.empty())
    {
        result.caption = "NO DRUM NOTES THIS KIT KNOWS";
        return result;
    }
    result.ok = true;
    return result;
}
} // namespace dusker
