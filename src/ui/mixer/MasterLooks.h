#pragma once
// The six named settings of the master effects, the matcher that finds the one the master
// section is in, and the master as it ships, which every "back to the start" path uses.
#include "core/MasterSettings.h"
#include <juce_core/juce_core.h>

namespace dusker
{
struct MasterLook
{
    const char* name;
    MasterSettings settings;
};

// The five effects' switches and mixes (the limiter on at full), the rest as shipped.
MasterSettings masterEffects (bool ageOn, float age, bool glueOn, float glue, bool tapeOn, float tape, bool reverbOn,
                              float reverb) noexcept;

const MasterLook* masterLooks() noexcept;
int masterLookCount() noexcept;
juce::StringArray masterLookNames();

// The first look whose age, glue, tape and reverb agree with the settings; -1 when none.
int matchMasterLook (const MasterSettings& m) noexcept;

// The master effects as the parameters ship them; gain, balance and mute kept from `keep`.
MasterSettings shippedMaster (const MasterSettings& keep) noexcept;
} // namespace dusker
