#pragma once
// One lane of the loop: its role and names, 128 steps of hits, flags, the three sound layers
// A, B and C, its mixer settings, module rack and dressing. Lanes of a pattern are made by
// makeLane, the master lane by makeMasterLane (core/LaneFactory.h).
#include "core/HandSettings.h"
#include "core/Hit.h"
#include "core/LaneDress.h"
#include "core/LaneEQ.h"
#include "core/LaneTraits.h"
#include "core/LayerRecords.h"
#include "core/MixChoice.h"
#include "core/Role.h"
#include "core/SampleRef.h"
#include "core/SoundKind.h"
#include "core/SoundModules.h"

namespace dusker
{
struct BedPlan;

struct Lane
{
    juce::String name;
    juce::String customName;            // the user's name, at most maxCustomNameLength
    Role role = Role::kick;
    std::uint32_t colour = 0;           // ARGB
    LaneSteps steps;
    bool locked = false;                // neither pattern nor sound may change
    bool lockPattern = false;
    bool lockSound = false;
    std::uint64_t genSeed = 0;          // seed of the lane's last roll, 0 = none
    LaneTraits traits;
    SoundKind heardKind = SoundKind::unknown; // not saved
    std::uint8_t labelNumber = 0;       // not saved
    bool hasBand = false;
    std::uint64_t band = 0;             // tag of a lane added by percussion generation
    mixpreset::Choice assist;
    bool fxOff = false;
    bool presetPending = false;         // not saved
    bool muted = false;
    bool solo = false;
    SampleRef sample;                   // layer A
    std::array<SampleRef, 2> layerRefs; // layers B and C
    std::array<bool, 2> layerOn { false, false };
    std::array<juce::String, 2> layerNames; // not saved
    std::array<LayerMatch, layerCount> matches;
    std::array<bool, layerCount> layerMute { false, false, false };
    std::array<bool, layerCount> norm { false, false, false };
    std::array<float, layerCount> normGain { 1.0f, 1.0f, 1.0f }; // not saved
    bool ns = false;                    // layer A is switched off
    std::array<float, layerCount> layerMix { 1.0f, 0.0f, 0.0f };
    std::array<LayerShape, layerCount> shapes;
    float pitch = 0.0f;                 // semitones -12..12
    float trimStart = 0.0f;             // layer A
    float trimEnd = 1.0f;
    bool reverse = false;
    float attack = 0.0f;
    float release = 0.0f;
    float attackCurve = 0.5f;
    float releaseCurve = 0.5f;
    float masterAttack = 0.0f;          // whole-lane envelope 0..1
    float masterRelease = 0.0f;
    float masterTrimStart = 0.0f;
    float masterTrimEnd = 1.0f;
    bool masterReverse = false;
    std::array<LaneEQ, layerCount> layerEq;
    HandSettings hand;
    bool handTouched = false;
    float nudgeMs = 0.0f;               // 0..100
    float level = -6.0f;                // dB -100..6
    float pan = 0.0f;                   // -1..1
    float saturate = 0.0f;
    float dust = 0.0f;
    SoundModules modules;
    LaneDress dress;
    float swingOff = 0.0f;              // -1..1
    float nudge = 0.0f;                 // -0.5..0.5
    float humTime = 1.0f;               // 0..2
    float humanizeOverride = -1.0f;     // negative: follow the global humanize
    float humVel = 1.0f;                // 0..2
    LaneEQ eq;
    float reverb = 0.0f;                // send
    std::int32_t choke = 0;             // 0 = none
    std::uint8_t retrig = 0;            // 0..2
    float fadeMs = 40.0f;               // 2..400, used by retrigger mode 2
    std::int32_t midiNote = -1;
    std::int32_t duckSrc = -1;          // lane that ducks this one, -1 = none, ..11
    float duckAmt = 0.0f;               // 0..1
    float duckRel = 0.0f;               // 0 or 0.02..1.2
    float duckAtk = 0.0f;               // 0..0.12
    bool duckOn = true;

    // Layer A reads its start, end, envelope and reverse from the lane's own fields; a layer
    // above 2 means 2, below 0 means 0.
    LayerShape layerShape (int layer) const noexcept;
    // Writes a layer's shape (layer A also into the lane's own fields); returns the layer written.
    int setLayerShape (int layer, const LayerShape& shape) noexcept;

    // Changes the role; colour, name, choke and retrigger settings follow the new role only
    // where they still hold the old role's defaults (LaneFactory.cpp, beside the lane maker).
    void setRole (Role newRole);

    // Ambiance beds (LaneBed.cpp). The bed hit on step 0 when none of the first steps holds a
    // hit; whether it was put there.
    bool ensureBedHit (int steps);
    // Shapes the layers and writes the bed's trigger hits; whether the lane changed.
    bool applyBedPlan (const BedPlan& plan, int loopSteps, float velocity);
    // The fingerprint of the lane's sound and settings a roll's band mark confirms; saved
    // sessions carry it, so it must never change.
    std::uint64_t bandFingerprint() const;
};

namespace lanelimit
{
constexpr int maxCustomNameLength = 48;
constexpr float minLevel = -100.0f, maxLevel = 6.0f;
constexpr float maxNudgeMs = 100.0f;
constexpr float maxNudge = 0.5f;
constexpr float maxHumScale = 2.0f;
constexpr std::uint8_t maxRetrig = 2;
constexpr float minFadeMs = 2.0f, maxFadeMs = 400.0f;
constexpr std::int32_t maxDuckSrc = 11;
constexpr float minDuckRel = 0.02f, maxDuckRel = 1.2f;
constexpr float maxDuckAtk = 0.12f;
} // namespace lanelimit
} // namespace dusker
