#include "export/MidiDrumImport.h"
#include "core/Role.h"
#include "core/RoleTables.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace dusker
{
namespace
{
constexpr int ambiance = static_cast<int> (Role::ambiance);
constexpr int drumChannel = 10;
// A drum part is kilobytes and a whole General MIDI song a few hundred at most; these caps sit
// far above any real file and keep a crafted one from holding the message thread.
constexpr juce::int64 maxMidiFileBytes = 2 * 1024 * 1024;
constexpr int maxMidiEvents = 500000;
const char* const tooBig = "TOO BIG TO BE A DRUM FILE";
const char* const notMidi = "NOT A MIDI FILE";
const char* const noDrumChannel = "NO DRUM PART IN THIS FILE: ITS CHANNEL 10 IS EMPTY";

struct Event
{
    double time = 0.0;
    const juce::MidiMessage* message = nullptr;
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

// Sixteenth steps of a timestamp in ticks. PPQ files count ticks per quarter; time-code files
// count ticks per second, taken to quarters through the file's tempo map (120 bpm before the
// first tempo). Tempo changes are kept with the quarters reached at each, so a lookup is a search.
class StepClock
{
public:
    // False for a division that names no tick length (0 ticks per quarter or per frame).
    bool setDivision (short division)
    {
        if (division > 0)
        {
            ticksPerQuarter = division;
            return true;
        }
        const int framesPerSecond = -(signed char) (division >> 8);
        ticksPerSecond = framesPerSecond * (division & 0xff);
        return ticksPerSecond > 0;
    }

    void addTempo (double ticks, double secondsPerQuarter)
    {
        if (ticksPerQuarter > 0 || secondsPerQuarter <= 0.0)
            return;
        const double seconds = ticks / ticksPerSecond;
        const auto& last = tempos.back();
        tempos.push_back ({ seconds, last.quarters + (seconds - last.seconds) / last.secondsPerQuarter, secondsPerQuarter });
    }

    double steps (double ticks) const
    {
        if (ticksPerQuarter > 0)
            return ticks / ticksPerQuarter * 4.0;
        const double seconds = ticks / ticksPerSecond;
        // The last tempo change before this time: one at the same time does not apply yet.
        auto at = std::lower_bound (tempos.begin(), tempos.end(), seconds,
                                    [] (const Tempo& t, double s) { return t.seconds < s; });
        const auto& tempo = at == tempos.begin() ? *at : *(at - 1);
        return (tempo.quarters + (seconds - tempo.seconds) / tempo.secondsPerQuarter) * 4.0;
    }

private:
    struct Tempo
    {
        double seconds, quarters, secondsPerQuarter;
    };
    int ticksPerQuarter = 0, ticksPerSecond = 0;
    std::vector<Tempo> tempos { { 0.0, 0.0, 0.5 } };
};

// JUCE's reader passes on a data byte with its top bit set: such a note number names no note.
bool isNote (const juce::MidiMessage& m)
{
    return m.isNoteOnOrOff() && m.getNoteNumber() < 128;
}

// A track name that calls its part drums or percussion; the names of General MIDI's melodic
// Steel Drums and Percussive Organ do not.
bool namesDrums (const juce::String& text)
{
    if (text.containsIgnoreCase ("steel drum") || text.containsIgnoreCase ("percussive organ"))
        return false;
    return text.containsIgnoreCase ("drum") || text.containsIgnoreCase ("perc");
}

// Programs of a drum sound: Taiko Drum, Melodic Tom, Synth Drum. Every other program is a
// melodic instrument, Steel Drums and Percussive Organ among them.
bool isDrumProgram (int program) { return program >= 116 && program <= 118; }

// What one channel plays, and what the tracks that play on it say of it.
struct ChannelPart
{
    bool named = false, drumProgram = false, melodicProgram = false;
    int notes = 0, onDrumKeys = 0, onKitKeys = 0, struckTogether = 0;
    std::map<int, int> keys;
    std::vector<double> lengths; // steps
};

std::array<ChannelPart, 17> channelParts (const juce::MidiFile& midi, const std::vector<Event>& events,
                                          const std::vector<double>& ends, const StepClock& clock)
{
    std::array<ChannelPart, 17> parts;
    for (int t = 0; t < midi.getNumTracks(); ++t)
    {
        bool named = false;
        std::array<bool, 17> plays {};
        for (const auto* holder : *midi.getTrack (t))
        {
            const auto& m = holder->message;
            if (m.isTrackNameEvent() || (m.isMetaEvent() && m.getMetaEventType() == 4))
                named = named || namesDrums (m.getTextFromTextMetaEvent());
            else if (m.isProgramChange())
            {
                auto& part = parts[(size_t) m.getChannel()];
                (isDrumProgram (m.getProgramChangeNumber()) ? part.drumProgram : part.melodicProgram) = true;
            }
            else if (isNote (m))
                plays[(size_t) m.getChannel()] = true;
        }
        for (size_t c = 0; c < plays.size(); ++c)
            parts[c].named = parts[c].named || (named && plays[c]);
    }
    // Runs of events at one time: a stroke there is struck together when its channel strikes
    // another key in the same run.
    for (size_t from = 0, to = 0; from < events.size(); from = to)
    {
        while (to < events.size() && events[to].time == events[from].time)
            ++to;
        std::array<std::pair<int, bool>, 17> firstKey; // the run's first key per channel, and whether another came
        firstKey.fill ({ -1, false });
        for (size_t i = from; i < to; ++i)
            if (const auto& m = *events[i].message; isNote (m) && m.isNoteOn())
            {
                auto& seen = firstKey[(size_t) m.getChannel()];
                if (seen.first < 0)
                    seen.first = m.getNoteNumber();
                else if (seen.first != m.getNoteNumber())
                    seen.second = true;
            }
        for (size_t i = from; i < to; ++i)
        {
            const auto& m = *events[i].message;
            if (! isNote (m) || ! m.isNoteOn())
                continue;
            auto& part = parts[(size_t) m.getChannel()];
            const int key = m.getNoteNumber();
            ++part.notes;
            ++part.keys[key];
            part.onDrumKeys += roleForDrumNote (key) >= 0 ? 1 : 0;
            part.onKitKeys += key >= 35 && key <= 59 ? 1 : 0;
            part.struckTogether += firstKey[(size_t) m.getChannel()].second ? 1 : 0;
            part.lengths.push_back (ends[i] >= 0.0 ? clock.steps (ends[i]) - clock.steps (events[i].time) : 1.0);
        }
    }
    return parts;
}

// A channel plays a drum part when no melodic program sounds on it (a program wins over a name),
// and a drum program or a name calls it so over notes on the drum keys, or, told by nothing, it
// plays as drum parts play: the kit's keys over and over, short strokes or several struck at once.
bool playsDrums (ChannelPart& part)
{
    if (part.notes == 0 || part.melodicProgram)
        return false;
    if (part.drumProgram)
        return true;
    const bool drumKeys = part.onDrumKeys * 10 >= part.notes * 9;
    if (part.named)
        return drumKeys;
    auto& lengths = part.lengths;
    std::nth_element (lengths.begin(), lengths.begin() + (long) (lengths.size() / 2), lengths.end());
    const bool shortStrokes = lengths[lengths.size() / 2] <= 1.0;
    return drumKeys && part.notes >= 8 && part.notes >= 3 * (int) part.keys.size() && part.onKitKeys * 2 >= part.notes
           && (shortStrokes || part.struckTogether * 4 >= part.notes);
}

DrumNotesRead failed (const juce::String& caption)
{
    DrumNotesRead result;
    result.caption = caption;
    return result;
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
    const auto cantRead = ("CAN'T READ " + file.getFileName()).toUpperCase();
    if (! file.existsAsFile())
        return failed (cantRead);
    if (file.getSize() > maxMidiFileBytes)
        return failed (tooBig);
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return failed (cantRead);

    int declaredTracks = 0;
    short division = 0;
    juce::MidiFile midi;
    juce::MemoryInputStream in (data, false);
    if (! headerTracks (data, declaredTracks, division) || ! midi.readFrom (in, false) || midi.getNumTracks() == 0
        || midi.getNumTracks() != declaredTracks)
        return failed (notMidi);
    StepClock clock;
    if (! clock.setDivision (division))
        return failed (notMidi);

    int eventCount = 0;
    for (int t = 0; t < midi.getNumTracks(); ++t)
        eventCount += midi.getTrack (t)->getNumEvents();
    if (eventCount > maxMidiEvents)
        return failed (tooBig);

    // All tracks as one list: events at the same time keep track order, then track order.
    std::vector<Event> events;
    events.reserve ((size_t) eventCount);
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* holder : *midi.getTrack (t))
            events.push_back ({ holder->message.getTimeStamp(), &holder->message });
    std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b) { return a.time < b.time; });

    // General MIDI keeps drums on channel 10, beside the song's other parts. Without a note
    // there only the channels that play a drum part are read: most such files are melodies.
    bool drumChannelPlays = false;
    for (const auto& e : events)
    {
        if (e.message->isTempoMetaEvent())
            clock.addTempo (e.time, e.message->getTempoSecondsPerQuarterNote());
        drumChannelPlays = drumChannelPlays || (isNote (*e.message) && e.message->isNoteOn() && e.message->getChannel() == drumChannel);
    }
    // Each note ends at the next note-off or note-on of the same note and channel: walking the
    // list backwards keeps that next event for every note and channel.
    std::vector<double> ends (events.size(), -1.0);
    std::array<std::array<double, 128>, 16> next;
    for (auto& channel : next)
        channel.fill (-1.0);
    for (size_t i = events.size(); i-- > 0;)
    {
        const auto& m = *events[i].message;
        if (! isNote (m))
            continue;
        auto& following = next[(size_t) m.getChannel() - 1][(size_t) m.getNoteNumber()];
        ends[i] = following;
        following = events[i].time;
    }

    std::array<bool, 17> readChannel {};
    if (drumChannelPlays)
        readChannel[drumChannel] = true;
    else
    {
        auto parts = channelParts (midi, events, ends, clock);
        for (size_t c = 0; c < parts.size(); ++c)
            readChannel[c] = playsDrums (parts[c]);
    }
    if (std::find (readChannel.begin(), readChannel.end(), true) == readChannel.end())
        return failed (noDrumChannel);

    DrumNotesRead result;
    for (size_t i = 0; i < events.size(); ++i)
    {
        const auto& m = *events[i].message;
        if (! m.isNoteOn() || ! readChannel[(size_t) m.getChannel()])
            continue;
        const int role = roleForDrumNote (m.getNoteNumber());
        if (role < 0)
            continue;
        ImportedNote note;
        note.role = role;
        note.position = clock.steps (events[i].time);
        note.length = ends[i] >= 0.0 ? clock.steps (ends[i]) - note.position : 1.0;
        note.velocity = (float) m.getVelocity() / 127.0f;
        result.notes.push_back (note);
    }
    if (result.notes.empty())
        return failed ("NO DRUM NOTES THIS KIT KNOWS");
    result.ok = true;
    return result;
}
} // namespace dusker
