#pragma once
// The heard or declared kind of a sound, with its constant table row (id, label, lane role,
// fallback role, General MIDI note and flag word). Kind values of 51 or more read as `unknown`.
#include "core/Role.h"
#include <juce_core/juce_core.h>

namespace dusker
{
enum class SoundKind : std::uint8_t
{
    unknown = 0,
    kick, kick808,
    snare, snareGhost, snareBrush, snareRoll,
    clap, snap,
    rim, stick,
    closedHat, pedalHat, openHat,
    ride, rideBell,
    crash, splash, china,
    tom, floorTom,
    shaker, maracas, cabasa, tambourine, guiro, rattle,
    conga, bongo, djembe, timbale, tabla, cajon, perc,
    cowbell, woodblock, clave, agogo, triangle, bell,
    chimes, riser, reverse, impact, sfx, texture, vinyl, vox,
    loop, melodic,
    ambiance
};

constexpr int soundKindCount = 51;

// Bits of `SoundKindRow::flags`.
namespace kindflag
{
constexpr std::uint8_t roll = 1;          // never fits a lane role
constexpr std::uint8_t ringingMask = 6;   // bits 2 and 4: ringing kinds, never called loops for sounding regular
constexpr std::uint8_t ringing = 4;       // rings on: percussion rolls play such lanes as sustained
constexpr std::uint8_t loopLike = 8;      // loop mix group; never fits a lane role
constexpr std::uint8_t notAHit = 16;      // no single drum hit; never fits a lane role
constexpr std::uint8_t ambient = 32;      // held by `ambiance` alone
} // namespace kindflag

struct SoundKindRow
{
    const char* id;
    const char* label;
    const char* roleId;   // empty: the kind belongs to no lane role
    Role fallbackRole;
    std::uint8_t gmNote;  // 0 = none
    std::uint8_t flags;
};

// The table row of a kind; a value outside the table gives the `unknown` row.
const SoundKindRow& soundKindRow (SoundKind kind) noexcept;

// The kind itself when it is in the table, else `unknown`.
SoundKind validSoundKind (SoundKind kind) noexcept;
SoundKind soundKindFromNumber (int number) noexcept;

juce::String soundKindId (SoundKind kind);
juce::String soundKindLabel (SoundKind kind);

// True and the kind when the text equals one of the 51 ids exactly (case-sensitive).
bool soundKindFromId (const juce::String& id, SoundKind& out) noexcept;
} // namespace dusker
