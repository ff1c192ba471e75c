/*
 * Builds the fixed table of looks and compares live settings with it. masterEffects fills each
 * row, matchMasterLook walks the rows in order through agree, and the index it returns is the one
 * masterLooks and masterLookNames use. Reordering the table therefore changes what a kept index
 * means.
 */
#include "ui/mixer/MasterLooks.h"
#include <cmath>

namespace dusker
{
MasterSettings masterEffects (bool ageOn, float age, bool glueOn, float glue, bool tapeOn, float tape, bool reverbOn,
                              float reverb) noexcept
{
    MasterSettings m;
    m.ageOn = ageOn;
    m.ageMix = age;
    m.glueOn = glueOn;
    m.glueMix = glue;
    m.tapeOn = tapeOn;
    m.tapeMix = tape;
    m.reverbOn = reverbOn;
    m.reverbMix = reverb;
    m.limiterOn = true;
    m.limiterMix = 1.0f;
    return m;
}

namespace
{

const MasterLook table[] = {
    { "FLAT", masterEffects (false, 0.0f, true, 0.5f, true, 0.35f, false, 0.18f) },
    { "DUSTY", masterEffects (true, 0.55f, true, 0.72f, true, 0.6f, false, 0.18f) },
    { "NY 95", masterEffects (true, 0.3f, true, 0.85f, true, 0.45f, false, 0.12f) },
    { "ROOM", masterEffects (false, 0.0f, true, 0.4f, true, 0.25f, true, 0.34f) },
    { "CRISPY", masterEffects (false, 0.0f, true, 0.55f, false, 0.0f, false, 0.18f) },
    { "RUINED", masterEffects (true, 0.92f, true, 0.8f, true, 0.85f, true, 0.22f) },
};

// An effect switched on with a mix of 0.004 or less counts as off.
bool counted (bool on, float mix) noexcept
{
    return on && mix > 0.004f;
}

// Two effects that both count as off agree whatever their mixes, so FLAT still matches with the
// reverb off at 0.6. When both count, 0.35 agrees with 0.353 but not with 0.36.
bool agree (bool onA, float mixA, bool onB, float mixB) noexcept
{
    const bool a = counted (onA, mixA), b = counted (onB, mixB);
    if (! a && ! b)
        return true;
    return a && b && std::abs (mixA - mixB) < 0.005f;
}
} // namespace

const MasterLook* masterLooks() noexcept
{
    return table;
}

int masterLookCount() noexcept
{
    return (int) std::size (table);
}

juce::StringArray masterLookNames()
{
    juce::StringArray names;
    for (const auto& l : table)
        names.add (l.name);
    return names;
}

// The limiter, gain, pan and mute are not compared, so changing them leaves the look matched.
int matchMasterLook (const MasterSettings& m) noexcept
{
    for (int i = 0; i < masterLookCount(); ++i)
    {
        const auto& s = table[i].settings;
        if (agree (m.ageOn, m.ageMix, s.ageOn, s.ageMix) && agree (m.glueOn, m.glueMix, s.glueOn, s.glueMix)
            && agree (m.tapeOn, m.tapeMix, s.tapeOn, s.tapeMix) && agree (m.reverbOn, m.reverbMix, s.reverbOn, s.reverbMix))
            return i;
    }
    return -1;
}

// Starts from a default MasterSettings, so a field added there is reset too unless it is copied
// from keep here.
MasterSettings shippedMaster (const MasterSettings& keep) noexcept
{
    MasterSettings m;
    m.masterGain = keep.masterGain;
    m.masterPan = keep.masterPan;
    m.masterMute = keep.masterMute;
    return m;
}
} // namespace dusker
