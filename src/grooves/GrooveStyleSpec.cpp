/*
 * Gives style builders shared ways to fill a spec, then completes it. A builder sets fields
 * directly or through these helpers, and finaliseStyle runs last to replace values still marked as
 * unset.
 */
#include "grooves/GrooveStyleSpec.h"
#include <algorithm>

namespace dusker
{
void setKitShape (GrooveStyleSpec& s, float extraLanes, std::vector<KindWeight> preferred,
                  float ghostScale, float densityScale)
{
    s.preferredKinds = std::move (preferred);
    s.ghostScale = ghostScale;
    s.extraLanesMin = 0.0f;
    s.extraLanesMax = extraLanes;
    s.densityScale = densityScale;
    // Ghost scale 0.6 gives a pickup chance of 0.75; from 0.8 upwards it stays at 1.
    s.pickupChance = std::min (1.0f, 1.25f * ghostScale);
}

void setTrapKitShape (GrooveStyleSpec& s, float a, float b)
{
    // Both lists are replaced here, so addOpenHatKinds and addSnareKind must come after this call
    // or their entries are lost.
    s.roleKinds = { { Role::clap, { SoundKind::clap, SoundKind::snap } }, { Role::openHat, { SoundKind::openHat } } };
    s.roleSoundKinds = { { Role::kick, SoundKind::kick } };
    s.kickDecayMaxMs = 300.0f;
    s.preferredKinds.clear();
    if (a > 0.0f)
        s.preferredKinds = { { SoundKind::rim, 1.0f } };
    s.densityScale = 1.0f;
    s.ghostScale = 1.0f;
    s.extraLanesMin = a;
    s.extraLanesMax = a;
    // A positive b overrides what a set: the range becomes 0 to b and the rim-only list gives way
    // to this one.
    if (b > 0.0f)
    {
        s.preferredKinds = { { SoundKind::bongo, 0.35f }, { SoundKind::conga, 0.25f },
                             { SoundKind::perc, 0.2f }, { SoundKind::rim, 0.2f } };
        s.extraLanesMin = 0.0f;
        s.extraLanesMax = b;
    }
}

void addOpenHatKinds (GrooveStyleSpec& s)
{
    s.roleKinds.push_back ({ Role::openHat, { SoundKind::openHat } });
}

void addSnareKind (GrooveStyleSpec& s)
{
    s.roleSoundKinds.push_back ({ Role::snare, SoundKind::snare });
}

std::vector<float> makeFillWeights (std::initializer_list<std::pair<int, float>> factors)
{
    std::vector<float> w (fillKindCount, 1.0f);
    w[10] = 0.0f;
    w[11] = 0.0f;
    // Factors replace the defaults, so kinds 10 and 11 can be enabled here, and the last entry for
    // a repeated kind wins.
    for (const auto& [kind, factor] : factors)
        if (kind >= 0 && kind < fillKindCount)
            w[static_cast<size_t> (kind)] = factor;
    return w;
}

// Steps 0 and 4 give 1 + 16 = 17; steps outside 0..15 are ignored.
std::uint16_t stepMask (std::initializer_list<int> steps)
{
    std::uint16_t m = 0;
    for (int s : steps)
        if (s >= 0 && s < 16)
            m = static_cast<std::uint16_t> (m | (1u << s));
    return m;
}

// Negative scales mean the builder left them unset. The reference tempo is overwritten whatever
// the builder stored there.
void finaliseStyle (GrooveStyleSpec& s)
{
    s.tempoReference = s.tempoDefault;
    if (s.densityScale < 0.0f)
        s.densityScale = 1.0f;
    if (s.ghostScale < 0.0f)
        s.ghostScale = 1.0f;
    if (s.fillWeights.empty())
        s.fillWeights = makeFillWeights ({});
}
} // namespace dusker
