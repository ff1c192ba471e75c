#pragma once
// Turning a mix character into settings: modules and knobs on a lane's rack, a lane
// dressing that carries them, and the master's move towards the character.
#include "core/Lane.h"
#include "core/LaneDress.h"
#include "mix/MixCharacters.h"
#include "core/MasterSettings.h"

namespace dusker
{
// Inserts the character's modules into the lane's rack and sets their knobs; returns the
// mask of the modules it inserted (with the tone module's bit), 0 when nothing applied.
std::int32_t applyMixCharacter (Lane& lane, MixCharacter c, float amount, const ToneMeasures& measures);

// Replaces the dressing by one built from the character (keeping a shaping EQ of the old
// one); true when the new dressing is active. The lane is only read.
bool applyCharacterToDress (const Lane& lane, LaneDress& dress, MixCharacter c, float amount,
                            const ToneMeasures& measures);

// A dressing holding the lane's rack, EQ and amounts, with no character and mix 1.
LaneDress dressOfLane (const Lane& lane);

MasterSettings characterMaster (const MasterSettings& settings, MixCharacter c, float amount);
LaneDress characterMasterDress (const MasterSettings& settings, MixCharacter c, float amount);

// The tone module's trim knob for a level change: dB / 48 + 0.5 within 0..1.
float toneTrimFromDb (float db) noexcept;
} // namespace dusker
