/*
 * Settles one kind by rank: the user's choice ends the decision, then a picked kind, and otherwise
 * the name reading starts it and the sound reading may confirm, fill in or overrule it.
 */
#include "analysis/KindDecision.h"

namespace dusker::analysis
{
bool isRingingKind (SoundKind kind)
{
    return (soundKindRow (kind).flags & kindflag::ringingMask) != 0;
}

KindDecision decideKind (const NameReading& name, const std::optional<SoundReading>& sound,
                         std::optional<SoundKind> picked, std::optional<SoundKind> user)
{
    KindDecision d;
    d.bpm = name.bpm;
    d.loop = name.loop;

    // Even an unknown kind from the user stands, while a picked unknown is passed over.
    if (user.has_value())
    {
        d.kind = *user;
        d.conf = 1.0f;
        d.source = kindsource::user;
        d.loop = *user == SoundKind::loop;
        return d;
    }
    if (picked.has_value() && *picked != SoundKind::unknown)
    {
        d.kind = *picked;
        d.conf = 0.95f;
        d.source = kindsource::picked;
        d.loop = name.loop || *picked == SoundKind::loop;
        return d;
    }

    d.kind = name.kind;
    d.conf = name.conf;
    d.source = name.kind == SoundKind::unknown ? kindsource::none : name.fromFolder ? kindsource::folderName : kindsource::name;
    if (! sound.has_value())
        return d;
    const auto& s = *sound;

    // Sets the flag only; the kind the name gave remains.
    if (s.shape == soundshape::loop && ! isRingingKind (d.kind) && s.conf >= 0.7f)
        d.loop = true;
    if (s.shape == soundshape::roll && juce::String (soundKindRow (d.kind).roleId) == "snare")
        d.kind = SoundKind::snareRoll;

    if (d.kind == SoundKind::unknown)
    {
        if (s.kind != SoundKind::unknown)
        {
            d.kind = s.kind;
            d.conf = std::min (0.55f, s.conf);
            d.source = kindsource::sound;
            d.loop = d.loop || s.kind == SoundKind::loop;
        }
        return d;
    }
    if (d.kind == SoundKind::loop || s.family == drumfamily::other)
        return d;

    if (isOfFamily (d.kind, s.family))
    {
        // Agreement never lowers confidence: 0.6 with full family confidence stops at 0.85, and
        // 1.0 stays 1.0.
        d.conf = std::max (d.conf, std::min (0.85f, d.conf + 0.35f * s.familyConf));
    }
    else if (d.conf <= 0.6f && s.familyConf >= 0.75f)
    {
        // The sound may know only the family; the name's kind then stays, with its confidence held
        // to 0.45.
        if (s.kind != SoundKind::unknown)
            d.kind = s.kind;
        d.conf = std::min (d.conf, 0.45f);
        d.source = kindsource::sound;
    }
    return d;
}
} // namespace dusker::analysis
