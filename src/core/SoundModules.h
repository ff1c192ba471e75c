#pragma once
// A module rack's settings: which of the fourteen module kinds are inserted, their on flags,
// their knob values (normalised 0..1 unless said otherwise) and the seven kept seats.
#include <array>
#include <cstdint>

namespace dusker
{
// Module ids; bit n of a mask stands for module n.
namespace module
{
constexpr int eq = 0, saturation = 1, boom = 2, chorus = 3, pitch = 4, effect = 5, reverb = 6,
              age = 7, glue = 8, tape = 9, limit = 10, tone = 11, punch = 12, sound = 13;
constexpr int count = 14;
constexpr int seatCount = 7;
constexpr std::uint8_t emptySeat = 255;
constexpr std::int32_t notRecorded = -1; // insertedMask before the rack was ever recorded

constexpr bool isValidId (int id) noexcept { return id >= 0 && id < count; }
} // namespace module

struct SoundModules
{
    std::int32_t insertedMask = module::notRecorded;

    // On flags, in their stored order (not the id order; see moduleOnFlag).
    bool eqOn = true;
    bool saturationOn = true;
    bool reverbOn = true;
    bool boomOn = false;
    bool effectsOn = false;
    bool chorusOn = false;
    bool pitchOn = false;
    bool ageOn = false;
    bool glueOn = false;
    bool tapeOn = false;
    bool limitOn = false;
    bool toneOn = false;
    bool punchOn = false;
    bool soundOn = false;

    float ageAmount = 0.35f;
    float glueAmount = 0.5f;
    float tapeAmount = 0.35f;
    float limitAmount = 1.0f;
    float boomAmount = 0.4f;
    float boomTune = 0.35f;
    float effectAmount = 0.45f;
    float effectMix = 0.35f;
    float satTone = 1.0f;
    float satBias = 0.5f;
    float satCrunch = 0.0f;
    float satMix = 1.0f;
    float boomDecay = 0.3f;
    float boomDrive = 0.25f;
    float boomFocus = 0.4f;
    float boomMix = 1.0f;
    float chorusRate = 0.3f;
    float chorusDepth = 0.5f;
    float chorusDelay = 0.3f;
    float chorusFeedback = 0.15f;
    float chorusWidth = 0.8f;
    float chorusMix = 0.4f;
    float pitchShift = 0.5f;
    float pitchFine = 0.5f;
    float pitchGrain = 0.4f;
    float pitchDelay = 0.0f;
    float pitchFeedback = 0.0f;
    float pitchMix = 0.5f;
    float effectRate = 0.3f;
    float effectDepth = 0.0f;
    float effectFeedback = 0.0f;
    float effectTone = 1.0f;
    float reverbCut = 0.0f;
    std::int32_t effectMode = 0; // 0, 1 or 2
    float limitCeiling = 1.0f;
    float limitDrive = 0.0f;
    float toneLow = 0.5f;
    float toneLowFreq = 0.5f;
    float toneHigh = 0.5f;
    float toneHighFreq = 0.5f;
    float toneTrim = 0.5f;
    float punchAttack = 0.5f;
    float punchSustain = 0.5f;
    float glueThreshold = 0.5f;
    float glueRatio = 0.6f;
    float glueAttack = 0.5f;
    float glueRelease = 1.0f;
    float glueMakeup = 0.0f;
    float tapeSpeed = 0.5f;
    float tapeDrive = 0.35f;
    float tapeBias = 0.5f;
    float tapeWobble = 0.0f;
    float tapeHiss = 0.0f;
    float limitStyle = 0.5f;
    float limitRelease = 1.0f;
    float ageMode = 0.0f;
    float ageBits = 0.33333334f;
    float ageRate = 0.7404526f;
    float ageDust = 0.3f;
    float ageWear = 0.35f;

    // Kept seat order: a module id, or module::emptySeat. The order in force is moduleSlots.
    std::array<std::uint8_t, module::seatCount> slots { module::emptySeat, module::emptySeat,
                                                        module::emptySeat, module::emptySeat,
                                                        module::emptySeat, module::emptySeat,
                                                        module::emptySeat };
};

// The on flag of a module id; an id outside 0..13 gives the punch flag.
bool& moduleOnFlag (SoundModules& m, int id) noexcept;
bool moduleOnFlag (const SoundModules& m, int id) noexcept;

constexpr int maxEffectMode = 2;
} // namespace dusker
