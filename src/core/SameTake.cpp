/*
 * Decides whether two takes are equal by walking every listed field down to plain bytes or
 * strings. The single entry point hands both takes to the overloads of same; a struct that holds
 * strings or lists is turned into a tuple of references by its fields overload, and the tuples are
 * compared pairwise, which calls same again on each member. The descent ends at types that can be
 * compared with memcmp, at strings, or at the named values of a mixer. The first difference ends
 * the walk, and nothing is stored between calls.
 */
#include "core/SameTake.h"
#include <cstring>
#include <type_traits>

namespace dusker
{
namespace
{
// Plain values compare as bytes: a difference only in padding counts as a change, which
// costs a rewrite and never a stale text.
template <typename T>
std::enable_if_t<std::is_trivially_copyable_v<T>, bool> same (const T& a, const T& b) noexcept
{
    // The whole object is compared, so T must be trivially copyable; a float of 0 and one of -0
    // differ here because their sign bits do.
    return std::memcmp (&a, &b, sizeof (T)) == 0;
}

bool same (const juce::String& a, const juce::String& b) noexcept { return a == b; }

// Declared ahead of its body because the container overloads below call it for their elements,
// while its body needs the field lists that come later.
template <typename T>
std::enable_if_t<! std::is_trivially_copyable_v<T>, bool> same (const T& a, const T& b) noexcept;

// Declared early too, so that a list whose elements are arrays of strings finds this overload.
template <typename T, size_t n>
std::enable_if_t<! std::is_trivially_copyable_v<T>, bool> same (const std::array<T, n>& a, const std::array<T, n>& b) noexcept;

template <typename T>
bool same (const std::vector<T>& a, const std::vector<T>& b) noexcept
{
    // The sizes must match before anything else is read: the code below takes its count from a
    // alone and would run past the end of a shorter b.
    if (a.size() != b.size())
        return false;
    // Plain elements are compared as one block. The empty test comes first because data() of an
    // empty vector may be null, which memcmp does not allow even for a length of zero.
    if constexpr (std::is_trivially_copyable_v<T>)
        return a.empty() || std::memcmp (a.data(), b.data(), a.size() * sizeof (T)) == 0;
    else
        for (size_t i = 0; i < a.size(); ++i)
            if (! same (a[i], b[i]))
                return false;
    return true;
}

template <typename T, size_t n>
std::enable_if_t<! std::is_trivially_copyable_v<T>, bool> same (const std::array<T, n>& a, const std::array<T, n>& b) noexcept
{
    // Both arrays have n elements by their type, so no length check is needed.
    for (size_t i = 0; i < n; ++i)
        if (! same (a[i], b[i]))
            return false;
    return true;
}

// Doubles and whole numbers only, each compared in its own type; anything else counts as changed.
bool sameValue (const juce::var& a, const juce::var& b) noexcept
{
    // Types must match on both sides: a double 1.0 against an int 1 falls through every test and
    // is reported as changed.
    if (a.isDouble() && b.isDouble())
        return same ((double) a, (double) b);
    if ((a.isInt() && b.isInt()) || (a.isBool() && b.isBool()))
        return (int) a == (int) b;
    if (a.isInt64() && b.isInt64())
        return (juce::int64) a == (juce::int64) b;
    if (a.isString() && b.isString())
        return a.toString() == b.toString();
    // Reached by mixed types and by kinds not tested above, such as arrays and objects; two void
    // values end here as well.
    return false;
}

bool same (const juce::NamedValueSet& a, const juce::NamedValueSet& b) noexcept
{
    // Compared position by position, so the same names and values in another order count as a
    // change.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.getName (i) != b.getName (i) || ! sameValue (*a.getVarPointerAt (i), *b.getVarPointerAt (i)))
            return false;
    return true;
}

template <typename... T>
bool allSame (const std::tuple<const T&...>& a, const std::tuple<const T&...>& b) noexcept
{
    // The outer apply unpacks the first tuple into x, the inner one the second into y, and the
    // fold joins one same call per pair with &&, stopping at the first false.
    return std::apply ([&b] (const auto&... x) {
        return std::apply ([&] (const auto&... y) { return (same (x, y) && ...); }, b);
    }, a);
}

// The tuple holds references into r, so it may be used only while r lives; the same holds for each
// list below.
auto fields (const SampleRef& r) { return std::tie (r.packId, r.sampleId, r.externalPath, r.isExternal); }
auto fields (const LayerMatch& m) { return std::tie (m.kind, m.print, m.hasPrint, m.own, m.ref, m.name); }
auto fields (const mixpreset::Choice& c)
{
    return std::tie (c.modulesOn, c.flagA, c.flagB, c.dressHash, c.id, c.amount, c.masterHash, c.previousMix, c.name, c.index);
}
auto fields (const LaneDress& d) { return std::tie (d.modules, d.eq, d.saturate, d.dust, d.reverb, d.sound, d.mix); }
auto fields (const Lane& l)
{
    return std::tie (l.name, l.customName, l.role, l.colour, l.steps, l.locked, l.lockPattern, l.lockSound, l.genSeed,
                     l.traits, l.heardKind, l.labelNumber, l.hasBand, l.band, l.assist, l.fxOff, l.presetPending, l.muted,
                     l.solo, l.sample, l.layerRefs, l.layerOn, l.layerNames, l.matches, l.layerMute, l.norm, l.normGain,
                     l.ns, l.layerMix, l.shapes, l.pitch, l.trimStart, l.trimEnd, l.reverse, l.attack, l.release,
                     l.attackCurve, l.releaseCurve, l.masterAttack, l.masterRelease, l.masterTrimStart, l.masterTrimEnd,
                     l.masterReverse, l.layerEq, l.hand, l.handTouched, l.nudgeMs, l.level, l.pan, l.saturate, l.dust,
                     l.modules, l.dress, l.swingOff, l.nudge, l.humTime, l.humanizeOverride, l.humVel, l.eq, l.reverb,
                     l.choke, l.retrig, l.fadeMs, l.midiNote, l.duckSrc, l.duckAmt, l.duckRel, l.duckAtk, l.duckOn);
}
auto fields (const PatternModel& p)
{
    return std::tie (p.lanes, p.bars, p.colourKind, p.colourAmount, p.rollOn, p.rollFamily, p.rollVariant, p.rollFills,
                     p.rollHit, p.rollMode, p.rollPercussion, p.fxAmount, p.master, p.feel, p.pages, p.pageSaved,
                     p.activeVariation, p.fillEvery, p.followChain, p.chain, p.chainLength, p.retainedBars,
                     p.timeMultiplier, p.removedParts);
}
auto fields (const Take& t)
{
    return std::tie (t.pattern, t.mixer, t.reverb, t.density, t.ghosts, t.weird, t.swing, t.humanize, t.humanizeSeed,
                     t.probSeed, t.roll, t.bpm, t.number, t.name);
}

// A field added to one of these must join its list above.
static_assert (sizeof (SampleRef) == 32 && sizeof (LayerMatch) == 88 && sizeof (mixpreset::Choice) == 64
                   && sizeof (LaneDress) == 336 && sizeof (Lane) == 4688
                   && sizeof (PatternModel) == 5688 && sizeof (Take) == 5832,
               "a kept take's parts changed: list the new fields");

// A non-trivial type that has no overload of its own must have a fields list, or this does not
// compile.
template <typename T>
std::enable_if_t<! std::is_trivially_copyable_v<T>, bool> same (const T& a, const T& b) noexcept
{
    return allSame (fields (a), fields (b));
}
} // namespace

bool sameTake (const Take& a, const Take& b) noexcept
{
    return same (a, b);
}
} // namespace dusker
