#pragma once
// Which sounds start in a block: the snapshot's pattern after pass conditions, chance, swing,
// feel, nudge and humanize, one event per sample layer; auditions and live hits with the same
// layer rules; and the care ambiance beds need when the transport jumps or they change.
// Deterministic: the same snapshot, feel, clock readings and blocks give the same events.
#include "processor/EngineSnapshot.h"
#include "processor/PlayFeel.h"
#include "processor/SequencerClock.h"
#include "processor/engine/HitSound.h"
#include "processor/engine/VoiceEvent.h"

namespace dusker
{
class Engine;
struct LoadedKit;

constexpr int ambianceRole = 13;

// Fills the table from index 0 and leaves it sorted; returns the event count.
int scheduleSnapshotHits (Engine& engine, const EngineSnapshot& snapshot, const LoadedKit& kit,
                          const ClockReading& clock, const PlayFeel& feel, int n, EventTable& table,
                          bool jump) noexcept;
// Adds the still-sounding recent hits of ambiance lanes (lane, or -1 for all) at offset 0,
// started part-way in; returns the new count.
int resumeAmbianceLanes (Engine& engine, const EngineSnapshot& snapshot, const LoadedKit& kit,
                         const ClockReading& clock, const PlayFeel& feel, EventTable& table, int count, int lane,
                         int fadeInSamples) noexcept;
std::uint64_t laneContentHash (const EngineLane& lane, const LoadedKit& kit, int laneIndex, int loopSteps) noexcept;
void fadeLaneVoices (Engine& engine, int lane, int samples) noexcept;
void glideAmbianceGains (Engine& engine, const EngineLane& lane, const LoadedKit& kit, int laneIndex,
                         int loopSteps) noexcept;

// Adds the audition of a lane at the front of the table (an ambiance lane is only faded, and
// only while the transport is stopped), and the live hits at the end, sorting the table by
// offset when there are any. Both take their variation coordinates from the engine's manual
// hit counter.
void addAuditionEvents (Engine& engine, const EngineSnapshot* snapshot, const LoadedKit* kit, int lane,
                        bool restart, bool playing, EventTable& table) noexcept;
void addLiveHitEvents (Engine& engine, const EngineSnapshot* snapshot, const LoadedKit* kit,
                       const LiveHitList& hits, int n, EventTable& table) noexcept;

namespace hitscheduling
{
// With the snapshot's solo the lanes not soloed are silent, else the muted ones.
bool laneSilenced (const EngineSnapshot& snapshot, const EngineLane& lane) noexcept;
// Layer A always, B and C when their lane flag is set (or always); empty sounds are absent.
LayerSamples laneSamples (const LoadedKit& kit, const EngineLane& lane, int laneIndex, bool bcWhateverFlags) noexcept;
// Whether a hit's pass condition lets it play on this pass.
bool passAllows (int cond, std::int64_t pass, int activeVariation, bool resuming) noexcept;
// Play chance: the same pass and seed always decide the same way.
bool chanceAllows (float chance, std::int64_t pass, std::uint64_t chanceSeed, int lane, int step, int k) noexcept;
int feelRow (int role) noexcept;
// Orders by offset, an unwrapped event before a wrapped one at equal offsets; stable.
void sortEvents (EventTable& table, bool wrappedLast) noexcept;
// Everything of a layer's start except the hand: sound, gain, window, envelope, EQ, shape, fades and lane rules.
void fillLayerParams (VoiceParams& params, const EngineLane& lane, int laneIndex, int layer, const SampleData& sample,
                      float gain, const LaneShape& shape, bool first) noexcept;
} // namespace hitscheduling
} // namespace dusker
