/*
 * Decides how a lane takes part in a percussion roll from its role, sound kind, flags, band and
 * decay. Ensemble styles match lanes to the parts of a spec: partFits is the single test, and both
 * the voice choice and the part assignment rest on it. Styles without a spec map the sound kind to
 * an instrument style instead. Nothing is stored between calls, so results follow the current
 * lanes, and adding or reordering lanes can change the part and ordinal of others.
 */
#include "grooves/roll/PercussionLanes.h"
#include "core/PercussionFamily.h"
#include "core/RoleTables.h"
#include <algorithm>

namespace dusker
{
namespace
{
using K = SoundKind;

bool isLoop (const Lane& lane) noexcept
{
    return (lane.traits.flags & traitflag::mark) != 0;
}

bool isReversed (const Lane& lane) noexcept
{
    return lane.reverse || lane.masterReverse;
}

bool brightOrLong (const Lane& lane) noexcept
{
    return lane.traits.band >= 2 || lane.traits.decay >= 6;
}

// Relies on enum order: any style placed between textures and impacts counts as sustained.
bool isTextureStyle (int style) noexcept
{
    return style >= (int) PercussionStyle::textures && style <= (int) PercussionStyle::impacts;
}
} // namespace

// A lane whose kind is not known falls back to the default for its role, so callers need not
// handle a missing kind first.
SoundKind laneSoundKind (const Lane& lane) noexcept
{
    const auto k = validSoundKind (lane.traits.kind);
    return k != SoundKind::unknown ? k : defaultSoundKind (lane.role);
}

// Main kit roles and snare rolls are turned away before the kind is looked at. A loop lane
// qualifies only under a style with a spec that has a part for loops, whatever its kind. The last
// test is a range over the enum, so a kind inserted between tom and vinyl becomes percussion too.
bool isPercussionLane (const Lane& lane, int style) noexcept
{
    if (lane.role == Role::kick || lane.role == Role::snare || lane.role == Role::closedHat || lane.role == Role::openHat)
        return false;
    if ((lane.traits.flags & traitflag::snareRoll) != 0)
        return false;
    if (isLoop (lane))
    {
        const auto* spec = percussionStyleSpec (style);
        return spec != nullptr
               && std::any_of (spec->parts.begin(), spec->parts.end(), [] (const PercussionStylePart& p) { return p.onLoops; });
    }
    const auto k = laneSoundKind (lane);
    return k == K::clap || k == K::snap || k == K::rim || k == K::stick || k == K::rideBell
           || ((int) k >= (int) K::tom && (int) k <= (int) K::vinyl);
}

// Loops skip the kinds list and fit only texture parts that accept them. For other lanes the kind
// must be listed, then the voice narrows it: risers need a reversed sound, textures a bright or
// long one that is not reversed, and the rest refuse bright or long sounds of the family "other".
bool partFits (const PercussionStylePart& part, const Lane& lane) noexcept
{
    if (isLoop (lane))
        return part.voice == PercussionVoice::texture && part.onLoops;
    const auto k = laneSoundKind (lane);
    if (std::find (part.kinds.begin(), part.kinds.end(), k) == part.kinds.end())
        return false;
    if (part.voice == PercussionVoice::riser)
        return isReversed (lane);
    if (part.voice == PercussionVoice::texture)
        return ! isReversed (lane) && brightOrLong (lane);
    return ! (brightOrLong (lane) && percussionFamily (k) == PercussionFamily::other);
}

// The first fitting part in spec order decides. The fallbacks cover lanes that fit none.
PercussionVoice percussionVoiceFor (const PercussionStyleSpec& spec, const Lane& lane) noexcept
{
    for (const auto& part : spec.parts)
        if (partFits (part, lane))
            return part.voice;
    if (isLoop (lane))
        return PercussionVoice::texture;
    const auto family = percussionFamily (laneSoundKind (lane));
    if (family == PercussionFamily::other && ! brightOrLong (lane))
        return PercussionVoice::sparkle;
    // The cast needs the family and voice enumerators to keep matching values; reordering either
    // enum changes which voice a lane gets.
    return (PercussionVoice) family;
}

// Works in two passes so that parts are covered before any is doubled. If parts 0 and 1 both fit
// lanes 0, 1 and 2, the first pass gives part 0 to lane 0 and part 1 to lane 1, and the second
// gives lane 2 part 0 again.
std::vector<std::int32_t> percussionPartsForLanes (const PercussionStyleSpec& spec, const PatternModel& pattern)
{
    std::vector<std::int32_t> out (pattern.lanes.size(), -1);
    const int style = (int) spec.style;
    for (size_t p = 0; p < spec.parts.size(); ++p)
        for (size_t i = 0; i < pattern.lanes.size(); ++i)
            if (out[i] < 0 && isPercussionLane (pattern.lanes[i], style) && partFits (spec.parts[p], pattern.lanes[i]))
            {
                out[i] = (std::int32_t) p;
                break;
            }
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        if (out[i] >= 0 || ! isPercussionLane (pattern.lanes[i], style))
            continue;
        for (size_t p = 0; p < spec.parts.size(); ++p)
            if (partFits (spec.parts[p], pattern.lanes[i]))
            {
                out[i] = (std::int32_t) p;
                break;
            }
    }
    return out;
}

// The index must be valid, as it is used unchecked. The part pointer refers into spec.parts, so
// the spec must outlive the result.
LanePart lanePart (const PercussionStyleSpec& spec, const PatternModel& pattern, int laneIndex)
{
    const auto parts = percussionPartsForLanes (spec, pattern);
    const int style = (int) spec.style;
    LanePart out;
    out.partIndex = parts[(size_t) laneIndex];
    if (out.partIndex >= 0)
    {
        out.part = &spec.parts[(size_t) out.partIndex];
        out.voice = out.part->voice;
        for (int i = 0; i < laneIndex; ++i)
            if (parts[(size_t) i] == out.partIndex && isPercussionLane (pattern.lanes[(size_t) i], style))
                ++out.ordinal;
        return out;
    }
    // A lane without an assigned part borrows the first part of the same voice, if there is one,
    // but partIndex stays -1. Its ordinal counts only other unassigned lanes of that voice.
    out.voice = percussionVoiceFor (spec, pattern.lanes[(size_t) laneIndex]);
    for (const auto& p : spec.parts)
        if (p.voice == out.voice)
        {
            out.part = &p;
            break;
        }
    for (int i = 0; i < laneIndex; ++i)
        if (parts[(size_t) i] < 0 && isPercussionLane (pattern.lanes[(size_t) i], style)
            && percussionVoiceFor (spec, pattern.lanes[(size_t) i]) == out.voice)
            ++out.ordinal;
    return out;
}

// A sustained style in the request wins at once. Otherwise a sustained style derived from the kind
// beats the request: a crash under congas still becomes impacts, while a conga under bongos
// follows bongos.
PercussionStyle instrumentStyleFor (const Lane& lane, int style) noexcept
{
    if (isTextureStyle (style))
        return (PercussionStyle) style;
    PercussionStyle derived;
    switch (laneSoundKind (lane))
    {
        case K::shaker: case K::maracas: case K::cabasa: case K::guiro: case K::rattle: derived = PercussionStyle::shakers; break;
        case K::tambourine: derived = PercussionStyle::tambourines; break;
        case K::conga: derived = PercussionStyle::congas; break;
        case K::bongo: derived = PercussionStyle::bongos; break;
        case K::djembe: case K::tabla: case K::cajon: derived = PercussionStyle::handDrums; break;
        case K::stick: case K::clave: derived = PercussionStyle::claves; break;
        case K::rim: case K::woodblock: derived = PercussionStyle::woodblocks; break;
        case K::cowbell: derived = PercussionStyle::cowbells; break;
        case K::triangle: case K::bell: derived = PercussionStyle::bells; break;
        case K::tom: case K::floorTom: case K::timbale: derived = PercussionStyle::toms; break;
        case K::clap: case K::snap: derived = PercussionStyle::claps; break;
        case K::rideBell: case K::agogo: derived = PercussionStyle::metallic; break;
        case K::riser: case K::reverse: derived = PercussionStyle::risers; break;
        case K::texture: case K::vinyl: derived = PercussionStyle::textures; break;
        case K::crash: case K::splash: case K::china: case K::chimes: case K::impact: derived = PercussionStyle::impacts; break;
        default: derived = PercussionStyle::foundSounds; break;
    }
    if (style == (int) PercussionStyle::mixed || isTextureStyle ((int) derived))
        return derived;
    return (PercussionStyle) style;
}

// With a spec, the voice alone decides. Without one, a lane outside the sustained styles must have
// the fx role or a ringing kind, and also a high band or a decay of 4 or more, a lower bar than
// the 6 used in brightOrLong.
bool isSustainedPercussionLane (const Lane& lane, int style) noexcept
{
    if (const auto* spec = percussionStyleSpec (style))
    {
        const auto v = percussionVoiceFor (*spec, lane);
        return v == PercussionVoice::texture || v == PercussionVoice::riser;
    }
    if (isTextureStyle ((int) instrumentStyleFor (lane, style)))
        return true;
    if (lane.role != Role::fx && (soundKindRow (laneSoundKind (lane)).flags & kindflag::ringing) == 0)
        return false;
    return lane.traits.band >= 2 || lane.traits.decay >= 4;
}
} // namespace dusker
