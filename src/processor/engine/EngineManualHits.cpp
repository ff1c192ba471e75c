// Auditions and live hits: sounds started by hand rather than by the pattern.
#include "library/LoadedKit.h"
#include "processor/engine/Engine.h"
#include "processor/engine/HitScheduling.h"
#include <algorithm>

namespace dusker
{
using namespace hitscheduling;

namespace
{
// The seed never changes; the counter's coordinates tell one manual hit from the next.
constexpr std::uint64_t manualHandSeed = 0xA5A5C0FFEEB0B1E5ull;

// The layer events of one manual hit, into dest (room for 3); returns how many.
int manualEvents (Engine& engine, const EngineLane& lane, int laneIndex, const LoadedKit& kit, float velocity,
                  float gainVelocity, int offset, bool follow, VoiceEvent* dest, int room) noexcept
{
    // The counter advances even when no layer sounds, and all layers of a hit share its
    // coordinates. Hit 16385 gives coordA 1 and coordB 1; the pair repeats after 4194304 hits.
    const int counter = engine.manualHitCount++;
    const int coordA = counter & 0x3FFF;
    const int coordB = (counter >> 14) & 0xFF;
    const auto samples = laneSamples (kit, lane, laneIndex, true);
    const auto shape = hitsound::laneShape (lane, samples, false);
    const auto weights = hitsound::layerWeights (lane, samples);

    int made = 0;
    for (int j = 0; j < 3 && made < room; ++j)
    {
        if (! lane.layerActive[(size_t) j] || samples[(size_t) j] == nullptr || weights[(size_t) j] <= 1.0e-4f)
            continue;
        if (shape.active && ! shape.layers[(size_t) j].active)
            continue;
        auto& event = dest[made];
        event = VoiceEvent {};
        // The first layer to pass the checks counts as first, whatever its index: with layer 0
        // inactive, layer 1 can carry the follow flag. At most one event of a hit follows.
        const bool first = made == 0;
        event.offset = offset;
        event.lane = laneIndex;
        event.velocity = velocity;
        event.follow = follow && first;
        const auto& sample = *samples[(size_t) j];
        fillLayerParams (event.params, lane, laneIndex, j, sample,
                         gainVelocity * lane.layers[(size_t) j].gain * weights[(size_t) j], shape, first);
        // The delay is in seconds, a negative one counting as zero: 0.01 at 44100 Hz becomes 441
        // samples.
        if (shape.active)
            event.params.startDelay =
                (std::int64_t) (juce::jmax (shape.layers[(size_t) j].delay, 0.0) * engine.sampleRate);
        hitsound::hitVariation (event, lane, sample, laneIndex, velocity, engine.sampleRate, manualHandSeed, coordA,
                                coordB);
        // Set after the calls that fill the event, so this gate value is the one that stands.
        event.params.gate = -1;
        ++made;
    }
    return made;
}
} // namespace

void addAuditionEvents (Engine& engine, const EngineSnapshot* snapshot, const LoadedKit* kit, int laneIndex,
                        bool restart, bool playing, EventTable& table) noexcept
{
    if (laneIndex < 0 || snapshot == nullptr || laneIndex >= juce::jmin ((int) snapshot->laneCount, Engine::lanes))
        return;
    const auto& lane = snapshot->lanes[(size_t) laneIndex];
    const int fade = juce::jmax (1, (int) (engine.sampleRate * 0.02));
    const bool ambiance = engine.ambianceEnabled && lane.role == ambianceRole;
    if (ambiance)
    {
        // While playing, an ambiance audition does nothing. When stopped, the lane's voices fade
        // even if there is no kit to start new ones.
        if (playing)
            return;
        fadeLaneVoices (engine, laneIndex, fade);
    }
    if (kit == nullptr)
        return;
    if (restart && ! ambiance)
        fadeLaneVoices (engine, laneIndex, fade);

    std::array<VoiceEvent, 3> made;
    const int count = manualEvents (engine, lane, laneIndex, *kit, 0.9f, 0.81f, 0, true, made.data(), 3);
    const int fit = juce::jmin (count, EventTable::capacity - table.count);
    if (fit <= 0)
        return;
    auto* events = table.events.data();
    // The new events have offset 0, so they go in front. The ranges overlap, so the move runs from
    // the back; a forward one could overwrite events not yet moved.
    std::move_backward (events, events + table.count, events + table.count + fit);
    std::copy (made.begin(), made.begin() + fit, events);
    table.count += fit;
}

void addLiveHitEvents (Engine& engine, const EngineSnapshot* snapshot, const LoadedKit* kit,
                       const LiveHitList& hits, int n, EventTable& table) noexcept
{
    const int given = juce::jlimit (0, LiveHitList::capacity, hits.count);
    for (int i = 0; i < given && ! table.full(); ++i)
    {
        const auto& hit = hits.hits[(size_t) i];
        if (snapshot == nullptr || kit == nullptr || hit.lane < 0
            || hit.lane >= juce::jmin ((int) snapshot->laneCount, Engine::lanes))
            continue;
        const float v = juce::jlimit (0.05f, 1.0f, hit.velocity);
        // Writes straight into the table's free tail, so a nearly full table may take only a hit's
        // first layers. The gain is the velocity squared: 0.5 gives 0.25.
        table.count += manualEvents (engine, snapshot->lanes[(size_t) hit.lane], hit.lane, *kit, v, v * v,
                                     juce::jlimit (0, n - 1, (int) hit.offset), false,
                                     table.events.data() + table.count, EventTable::capacity - table.count);
    }
    // Hits were appended behind the events already there, so one sort at the end covers them all.
    if (given > 0)
        sortEvents (table, false);
}
} // namespace dusker
