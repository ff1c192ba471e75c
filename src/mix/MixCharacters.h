#pragma once
// The nine mix characters (named overall sounds for a beat), the mix group of a lane, the
// tone measures of a sound and, per character and group, the moves a character makes.
// Stateless tables and pure functions.
#include "core/Role.h"
#include "core/SoundKind.h"
#include "core/StyleKey.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <optional>

namespace dusker
{
using MixCharacter = std::uint8_t;

namespace character
{
constexpr MixCharacter clean = 0, hard = 1, dusty = 2, crisp = 3, crushed = 4, dusker = 5, vintage = 6,
                       lofiTape = 7, knock = 8;
constexpr int count = 9;
} // namespace character

enum class MixGroup : std::uint8_t
{
    kickTom = 0,
    snareClap,
    hatsCymbals,
    percussion,
    none
};

struct ToneMeasures
{
    float brightnessDb = -20.0f;
    float lowBandDb = -10.0f;
    float subShare = 0.0f;
    float lowPeakHz = 0.0f;
};

struct MixMoves
{
    float punchAttack = 0.0f;
    float punchSustain = 0.0f;
    float glueAmount = 0.0f;
    float glueThresholdDb = -18.0f;
    float glueRatio = 3.0f;
    float glueAttackMs = 30.0f;
    float glueReleaseMs = 140.0f;
    float saturate = 0.0f;
    float crunch = 0.0f;
    float tape = 0.0f;
    float chorus = 0.0f;
    float boom = 0.0f;
    float effect = 0.0f;
    float reverb = 0.0f;
    float lowShelfDb = 0.0f;
    float highShelfDb = 0.0f;
    float highShelfHz = 6000.0f;
    float brightnessTarget = 1000.0f; // 999 or more: no target
    float maxCutDb = 9.0f;
    float maxBoostDb = 4.0f;
};

// The mix a character moves the master's age, glue and tape towards; negative = left alone.
struct MasterTargets
{
    float age = -1.0f, glue = -1.0f, tape = -1.0f;
};

// Index above 8 reads row 8 ("knock").
juce::String mixCharacterId (MixCharacter c);
juce::String mixCharacterLabel (MixCharacter c);
// Exact id match, else 0 ("clean").
MixCharacter mixCharacterFromId (const juce::String& id);
// The character that suits a groove style; 5 ("dusker") without one.
MixCharacter mixCharacterForStyle (std::optional<StyleKey> style);

MixGroup mixGroupFor (Role role, SoundKind kind) noexcept;

// The tone measures of a whole buffer; allocates, not for the audio thread.
ToneMeasures measureTone (const juce::AudioBuffer<float>& buffer, double sampleRate);

// The moves of a character for a group 0..3. Clean and indexes above 8 have only the start
// values.
MixMoves characterMoves (MixCharacter c, int group) noexcept;
MasterTargets characterMasterTargets (MixCharacter c) noexcept;
} // namespace dusker
