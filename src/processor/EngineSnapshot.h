#pragma once
// What the audio thread plays: a fixed-size, self-contained and already clamped copy of the
// loop (lanes, hits, sound shaping, dressing, ducking, master section, feel and length),
// built from the live pattern on the message thread. The render trusts it without checks.
#include "core/Feel.h"
#include "core/LaneDress.h"
#include <array>

namespace dusker
{
struct LoadedKit;

namespace snapshotlimit
{
constexpr int lanes = 12;
constexpr int steps = 64;
constexpr int hitsPerStep = 8;
} // namespace snapshotlimit

struct EngineHit
{
    float offset = 0.0f;       // inside the step, 0..1
    float gate = 0.0f;         // steps; -1 = the whole sound
    float velocity = 0.0f;
    float chance = 1.0f;
    std::uint8_t cond = 0;
    bool followsFeel = true;
    std::uint8_t layerMask = 7;
    bool pinned = false;
    float pinnedOffset = 0.0f; // steps, -16..16
    std::int32_t feelIndex = -1;
};

struct EngineStep
{
    std::array<EngineHit, snapshotlimit::hitsPerStep> hits;
    std::int32_t count = 0;
};

struct EngineLayer
{
    float gain = 1.0f;         // linear, the lane level included
    float pitchRatio = 1.0f;
    float trimStart = 0.0f, trimEnd = 1.0f;
    float attack = 0.0f, release = 0.0f;
    float attackCurve = 0.5f, releaseCurve = 0.5f;
    float panLeft = 1.0f, panRight = 1.0f;
    float offsetMs = 0.0f;     // -50..50
    bool reverse = false;
    LaneEQ eq;
};

struct EngineLane
{
    std::array<EngineStep, snapshotlimit::steps> steps;
    std::int32_t role = 0;
    bool muted = false, solo = false;
    float pitchRatio = 1.0f;
    float trimStart = 0.0f, trimEnd = 1.0f;
    bool reverse = false;
    float attack = 0.0f, release = 0.0f, attackCurve = 0.5f, releaseCurve = 0.5f;
    float masterAttack = 0.0f, masterRelease = 0.0f, masterTrimStart = 0.0f, masterTrimEnd = 1.0f;
    bool masterReverse = false;
    float nudgeMs = 0.0f;
    float levelGain = 1.0f;
    bool levelSilent = false;
    std::array<bool, 3> layerActive { true, false, false };
    std::array<float, 3> layerWeight { 1.0f, 0.0f, 0.0f };
    std::array<EngineLayer, 3> layers;
    float panLeft = 1.0f, panRight = 1.0f;
    float saturate = 0.0f, dust = 0.0f;
    SoundModules modules;
    LaneDress dress;
    float fxAmount = 1.0f;
    bool handOn = false;
    std::array<float, 3> hand { 0.55f, 0.35f, 0.5f };
    float swingOff = 0.0f, nudge = 0.0f, humTime = 1.0f, humVel = 1.0f, humanizeOverride = -1.0f;
    LaneEQ eq;
    float reverbSend = 0.0f;
    std::int32_t choke = 0;
    bool retrig = false;
    float fadeSeconds = 0.0015f;
    std::int32_t midiNote = 36;
    std::int32_t duckSrc = -1;
    float duckAmt = 0.0f, duckRel = 0.0f, duckAtk = 0.0f;
};

struct EngineSnapshot
{
    const LoadedKit* kit = nullptr;            // the sound generation it plays; set when published
    std::array<EngineLane, snapshotlimit::lanes> lanes;
    std::array<bool, 4> variationReady { false, false, false, false };
    std::int32_t activeVariation = 0, fillEvery = 0;
    std::int32_t chainPosition = -1, chainPass = -1;
    bool followChain = false;
    std::array<std::uint8_t, 16> chain {};
    std::int32_t chainLength = 4;
    SoundModules masterModules;
    LaneDress masterDress;
    LaneEQ masterEq;
    float masterSaturate = 0.0f, masterDust = 0.0f;
    std::int32_t masterRole = 1;
    float fxAmount = 1.0f;
    Feel feel;
    std::uint8_t colourKind = 0;               // 0 none, 1 tape, 2 sp, 3 vinyl
    float colourAmount = 0.0f;
    std::int32_t laneCount = 0;
    std::int32_t bars = 1;
    double timeMultiplier = 1.0;
    bool anySolo = false;
    std::int32_t sequence = 0;                 // publish number
    std::uint64_t hitsStamp = 0;               // set when published, cleared by a build; 0 = unknown
};
} // namespace dusker
