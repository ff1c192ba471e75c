/*
 * Converts a lane to and from the ValueTree node that stores it. Writing turns scalar fields into
 * properties, packs EQ, shape, hand and traits records into delimited texts, and adds match, hit,
 * module and dressing children; many values at their default are left out. Reading takes the role
 * first, then fills the lane, with fallbacks for absent values and limits on many others. Some
 * reads depend on earlier ones: retrig on choke, the master trim end on its start, and the layer
 * mix on which layers are on, muted or ns. Write conditions and read fallbacks must change
 * together.
 */
#include "core/LaneTree.h"
#include "core/LaneReadAhead.h"
#include "core/ModuleTree.h"
#include "core/SessionIds.h"
#include "core/SessionPaths.h"
#include "core/SessionValues.h"
#include "core/StepTree.h"
#include "core/RoleTone.h"
#include "core/RoleTables.h"
#include <cmath>

namespace dusker
{
namespace
{
using namespace sessionvalue;

// A value no further than this from its default is left out of the node and reads back as exactly
// the default: a humTime of 1.0003 differs from 1 by 0.0003, so it is not written and returns as
// 1.
constexpr float writtenAbove = 0.0005f;
constexpr float writtenEnvelopeAbove = 0.0001f;
constexpr float writtenTrimStartAbove = 0.00001f;
// A trim end from here up counts as the full length and is not written; the reader then supplies
// 1.
constexpr float writtenTrimEndBelow = 0.99999f;
constexpr float writtenShapeAbove = 0.0001f;
// start and end may lie only 0.0000001 apart, so their text needs more than seven decimals to keep
// them distinct.
constexpr int shapeDecimals = 9;
constexpr int printDecimals = 6;

// These letters are used for both writing and reading the norm and mute texts; readLane looks for
// 'B' and 'C' by literal in the layerOn text, so a changed letter must be changed there too.
const char* const layerLetters[layerCount] = { "A", "B", "C" };

// The property names one layer other than A is stored under, so that B and C share the same read
// and write code. Layer A has no entry, as its sample sits in the lane's own sampleId, packId and
// externalPath properties.
struct LayerKeys
{
    juce::Identifier pack, id, path, shape;
};
const LayerKeys& layerKeys (int otherLayer) // 0 = layer B, 1 = layer C
{
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid afterwards. The index is not checked: callers pass 0 or 1, one less than the layer's
    // number.
    static const LayerKeys keys[2] = {
        { ids::layerBPack, ids::layerBId, ids::layerBPath, ids::layerBShape },
        { ids::layerCPack, ids::layerCId, ids::layerCPath, ids::layerCShape },
    };
    return keys[otherLayer];
}
// Unlike layerKeys, this is indexed by the full layer number, 0 to 2, since layer A has an EQ text
// too.
const juce::Identifier& layerEqKey (int layer)
{
    static const juce::Identifier* keys[layerCount] = { &ids::layerAEq, &ids::layerBEq, &ids::layerCEq };
    return *keys[layer];
}

// Joins the letters of the set flags in A, B, C order, so { true, false, true } gives "AC". No set
// flag gives an empty text, which writeLane takes as the sign to leave out norm or layerMute.
juce::String letters (const std::array<bool, layerCount>& flags)
{
    juce::String text;
    for (int i = 0; i < layerCount; ++i)
        if (flags[(size_t) i])
            text << layerLetters[i];
    return text;
}

// Picks the roles whose lanes get choke 1 when the node has no choke property; the others get 0.
bool defaultChokeOf (Role role)
{
    return role == Role::closedHat || role == Role::openHat;
}

// Layer EQ text: cutLo cutHi cutLoSlope cutHiSlope peakF1 peakG1 peakQ1 peakF2 peakG2 peakQ2.
juce::String eqText (const LaneEQ& eq)
{
    juce::StringArray parts { shortNumber (eq.cutLo), shortNumber (eq.cutHi), juce::String (eq.cutLoSlope),
                              juce::String (eq.cutHiSlope) };
    for (size_t peak = 0; peak < 2; ++peak)
        parts.addArray (juce::StringArray { shortNumber (eq.peakF[peak]), shortNumber (eq.peakG[peak]),
                                            shortNumber (eq.peakQ[peak]) });
    return parts.joinIntoString (" ");
}

// A text with fewer than ten parts, such as the empty text of a missing property, leaves eq as it
// was, so a short text is not half applied. Parts after the tenth are ignored.
void readEqText (const juce::String& text, LaneEQ& eq)
{
    const auto parts = splitEverySpace (text);
    if (parts.size() < 10)
        return;
    const auto part = [&] (int i) { return partValue (parts[i]); };
    eq.cutLo = clampedFloat (part (0), 0.0, 1.0, 0.0f);
    eq.cutHi = clampedFloat (part (1), 0.0, 1.0, 0.0f);
    eq.cutLoSlope = clampedInt (integerValue (parts[2]), eqlimit::minSlope, eqlimit::maxSlope);
    eq.cutHiSlope = clampedInt (integerValue (parts[3]), eqlimit::minSlope, eqlimit::maxSlope);
    // Each peak takes three parts after the four cut parts: peak 0 reads parts 4, 5 and 6, peak 1
    // reads 7, 8 and 9. This has to match the order eqText writes.
    for (int peak = 0; peak < 2; ++peak)
    {
        eq.peakF[(size_t) peak] = clampedFloat (part (4 + 3 * peak), 0.0, 1.0, 0.0f);
        eq.peakG[(size_t) peak] = clampedFloat (part (5 + 3 * peak), -eqlimit::maxPeakGain, eqlimit::maxPeakGain, 0.0f);
        eq.peakQ[(size_t) peak] = clampedFloat (part (6 + 3 * peak), 0.3, 8.0, 1.0f);
    }
}

// Layer A stores four numbers only, as its trim, envelope and reverse come from the lane's own
// fields. The fourth part is fine here but start in shapeText, so neither text can be given to the
// other's reader.
juce::String shapeOfAText (const LayerShape& s)
{
    return juce::StringArray { shortNumber (s.gainDb), shortNumber (s.pitch), shortNumber (s.pan), shortNumber (s.fine) }
        .joinIntoString (" ");
}

// Writes eleven parts with fine at the end, so the first ten keep fixed positions and readShape
// can still take a text of ten parts, setting fine to 0. A new field would have to go after fine
// for the same reason.
juce::String shapeText (const LayerShape& s)
{
    return juce::StringArray { shortNumber (s.gainDb), shortNumber (s.pitch), shortNumber (s.pan),
                               fixedNumber (s.start, shapeDecimals), fixedNumber (s.end, shapeDecimals),
                               shortNumber (s.attack), shortNumber (s.release), shortNumber (s.attackCurve),
                               shortNumber (s.releaseCurve), s.reverse ? "1" : "0", shortNumber (s.fine) }
        .joinIntoString (" ");
}

// Reads the three parts both shape texts begin with. The callers have already checked the part
// count, so at least three are present.
void readGainPitchPan (const juce::StringArray& parts, LayerShape& s)
{
    s.gainDb = clampedFloat (partValue (parts[0]), shapelimit::minGainDb, shapelimit::maxGainDb, 0.0f);
    s.pitch = clampedFloat (partValue (parts[1]), -shapelimit::maxPitch, shapelimit::maxPitch, 0.0f);
    s.pan = clampedFloat (partValue (parts[2]), -1.0, 1.0, 0.0f);
}

// Sends NaN and both infinities to the fallback, while a finite value outside the range goes to
// the nearer limit. With limits -50 and 50 and fallback 0, a value of 80 gives 50 but infinity
// gives 0.
float finiteOr (double value, float fallback, double lo, double hi)
{
    return std::isfinite (value) ? clampedFloat (value, lo, hi, fallback) : fallback;
}

void readShapeOfA (const juce::String& text, LayerShape& s)
{
    const auto parts = splitEverySpace (text);
    if (parts.size() < 4)
        return;
    readGainPitchPan (parts, s);
    s.fine = finiteOr (partValue (parts[3]), 0.0f, -shapelimit::maxFine, shapelimit::maxFine);
}

void readShape (const juce::String& text, LayerShape& s)
{
    const auto parts = splitEverySpace (text);
    if (parts.size() < 10)
        return;
    readGainPitchPan (parts, s);
    s.start = finiteOr (partValue (parts[3]), 0.0f, 0.0, shapelimit::maxStart);
    const auto end = partValue (parts[4]);
    // The end is kept at least minLength past the start, so the range is not empty or reversed;
    // start must therefore be read first. With start 0.5, a stored end of 0.2 becomes about
    // 0.5000001, 1.7 becomes 1, and one that is not finite becomes 1.
    const double minEnd = (double) s.start + shapelimit::minLength;
    s.end = ! std::isfinite (end) ? 1.0f : (end < minEnd ? (float) minEnd : (float) juce::jmin (end, 1.0));
    s.attack = clampedFloat (partValue (parts[5]), 0.0, 1.0, 0.0f);
    s.release = clampedFloat (partValue (parts[6]), 0.0, 1.0, 0.0f);
    s.attackCurve = clampedFloat (partValue (parts[7]), 0.0, 1.0, 0.5f);
    s.releaseCurve = clampedFloat (partValue (parts[8]), 0.0, 1.0, 0.5f);
    s.reverse = integerValue (parts[9]) != 0;
    s.fine = parts.size() > 10 ? finiteOr (partValue (parts[10]), 0.0f, -shapelimit::maxFine, shapelimit::maxFine) : 0.0f;
}

juce::String handText (const HandSettings& h)
{
    return juce::StringArray { shortNumber (h.a), shortNumber (h.b), shortNumber (h.c), juce::String ((int) h.d) }
        .joinIntoString (" ");
}

// The presence of the text is what marks the settings as on, since writeLane stores them only
// then. Fewer than three parts give the default settings. A missing fourth part gives d = 0, and a
// present one is limited to 0 or 1 before it is narrowed to a byte.
HandSettings parseHand (const juce::String& text)
{
    HandSettings hand;
    const auto parts = splitWords (text);
    if (parts.size() < 3)
        return hand;
    hand.on = true;
    hand.a = clampedFloat (partValue (parts[0]), 0.0, 1.0, hand.a);
    hand.b = clampedFloat (partValue (parts[1]), 0.0, 1.0, hand.b);
    hand.c = clampedFloat (partValue (parts[2]), 0.0, 1.0, hand.c);
    hand.d = parts.size() > 3 ? static_cast<std::uint8_t> (clampedInt (integerValue (parts[3]), 0, 1)) : 0;
    return hand;
}

// Decides whether a layer gets a match record at all. A name alone does not count, and a pack
// reference counts only with both pack and sample id, the same condition under which writeMatch
// stores it.
bool matchHasContent (const LayerMatch& m)
{
    const bool refNames = m.ref.isExternal ? m.ref.externalPath.isNotEmpty()
                                           : (m.ref.packId.isNotEmpty() && m.ref.sampleId.isNotEmpty());
    return m.kind.isNotEmpty() || m.hasPrint || m.own || refNames;
}

juce::ValueTree writeMatch (const LayerMatch& m, int layer)
{
    juce::ValueTree node (ids::matchType);
    // Records are written only for layers with content, so a record's position does not tell its
    // layer and the number has to be stored.
    node.setProperty (ids::layer, layer, nullptr);
    if (m.kind.isNotEmpty())
        node.setProperty (ids::kind, m.kind, nullptr);
    if (m.hasPrint)
    {
        juce::StringArray parts;
        for (auto value : m.print)
            parts.add (fixedNumber (value, printDecimals));
        node.setProperty (ids::print, parts.joinIntoString (" "), nullptr);
    }
    if (m.own)
        node.setProperty (ids::own, true, nullptr);
    if (! m.ref.isExternal && m.ref.packId.isNotEmpty() && m.ref.sampleId.isNotEmpty())
    {
        node.setProperty (ids::pack, m.ref.packId, nullptr);
        node.setProperty (ids::sample, m.ref.sampleId, nullptr);
    }
    if (m.name.isNotEmpty())
        node.setProperty (ids::name, m.name, nullptr);
    return node;
}

void readMatch (const juce::ValueTree& node, Lane& lane)
{
    // A missing layer number reads as -1 and is dropped like any other number outside 0 to 2,
    // before it can be used as an index.
    const auto layer = readInt (node, ids::layer, -1);
    if (layer < 0 || layer >= layerCount)
        return;
    auto& m = lane.matches[(size_t) layer];
    m.kind = readText (node, ids::kind);
    const auto print = splitEverySpace (readText (node, ids::print));
    // The print is taken only when the text has exactly as many values as the array, which is
    // eight. With any other count hasPrint is not set, though the rest of the record is still
    // read.
    if (print.size() == (int) m.print.size())
    {
        for (size_t i = 0; i < m.print.size(); ++i)
            m.print[i] = asFloat (partValue (print[(int) i]), 0.0f);
        m.hasPrint = true;
    }
    m.own = readBool (node, ids::own, false);
    m.ref.packId = readText (node, ids::pack);
    m.ref.sampleId = readText (node, ids::sample);
    m.name = readText (node, ids::name);
}

// The caller decides through written. Each omitted property needs a reader fallback equal to the
// default it stands for.
void writeOptionalDouble (juce::ValueTree& node, const juce::Identifier& key, float value, bool written)
{
    if (written)
        node.setProperty (key, (double) value, nullptr);
}

// Stores true or nothing, so the matching readBool must keep false as its fallback.
void writeTrue (juce::ValueTree& node, const juce::Identifier& key, bool value)
{
    if (value)
        node.setProperty (key, true, nullptr);
}

// Turns a filter amount and position into the first EQ peak, for a node with no peakG1 and an
// amount above 0.005. It has to run after readLaneEq, because it replaces what that call put in
// peak 0, and it needs lane.role for the body frequency, gain and Q.
void readLegacyFilter (const juce::ValueTree& node, Lane& lane)
{
    if (has (node, ids::peakG1) || ! (readDouble (node, ids::filter, 0.0) > 0.005))
        return;
    const auto& tone = moduleSpec (static_cast<int> (lane.role));
    const double amount = readDouble (node, ids::filter, 0.0);
    // Positions from 0 to 1 span two octaves either way: 0.75 gives a shift of 1, which doubles
    // bodyHz, and 0.25 gives -1, which halves it. The limit on shift below keeps the power finite
    // for extreme stored positions.
    const double shift = (readDouble (node, ids::filterFreq, 0.5) - 0.5) * 4.0;
    const double hz = juce::jlimit (30.0, 16000.0, std::pow (2.0, juce::jlimit (-64.0, 64.0, shift)) * tone.bodyHz);
    // Maps 30 to 16000 Hz onto 0 to 1 on a logarithmic scale, since 30 times 533.3333 is 16000.
    // About 693 Hz, the geometric middle, lands on 0.5.
    lane.eq.peakF[0] = clampedFloat (std::log (hz / 30.0) / std::log (533.3333), 0.0, 1.0, lane.eq.peakF[0]);
    lane.eq.peakG[0] = clampedFloat (amount * tone.bodyDb, -eqlimit::maxPeakGain, eqlimit::maxPeakGain, 0.0f);
    lane.eq.peakQ[0] = tone.bodyQ;
}

// An external path wins over the pack reference, which is then not read. A path that
// isSafeOutsidePath refuses leaves the sample unset and sets ns, so the lane still loads but layer
// A gets no share when readLayerMix works out the mix.
void readLayerA (const juce::ValueTree& node, const juce::String& rootPackId, Lane& lane)
{
    const auto path = readText (node, ids::externalPath);
    if (path.isEmpty())
    {
        // writeLane leaves out a packId equal to rootPackId, and this fallback restores it. That
        // works only if both sides are given the same session pack.
        lane.sample.packId = readText (node, ids::packId, rootPackId);
        lane.sample.sampleId = readText (node, ids::sampleId);
    }
    else if (isSafeOutsidePath (path))
    {
        lane.sample.isExternal = true;
        lane.sample.externalPath = path;
    }
    else
    {
        lane.ns = true;
    }
}

// Fills the reference of layer B (other = 0) or C (other = 1). lane.layerOn must be set before the
// call, since a layer whose reference ends up empty, for instance after a refused path, is
// switched off here.
void readOtherLayer (const juce::ValueTree& node, const juce::String& rootPackId, int other, Lane& lane)
{
    const auto& keys = layerKeys (other);
    auto& ref = lane.layerRefs[(size_t) other];
    const auto path = readText (node, keys.path);
    if (path.isNotEmpty())
    {
        if (isSafeOutsidePath (path))
        {
            ref.isExternal = true;
            ref.externalPath = path;
        }
    }
    else
    {
        ref.packId = readText (node, keys.pack, rootPackId);
        ref.sampleId = readText (node, keys.id);
    }
    if (ref.isEmpty())
        lane.layerOn[(size_t) other] = false;
}

void readLayerMix (const juce::ValueTree& node, Lane& lane)
{
    const auto text = readText (node, ids::layerMix);
    if (text.isNotEmpty())
    {
        const auto parts = splitEverySpace (text);
        // A text with fewer parts than layers changes only the first ones; the remaining layers
        // keep the mix they had.
        for (int i = 0; i < juce::jmin (layerCount, parts.size()); ++i)
            lane.layerMix[(size_t) i] = clampedFloat (partValue (parts[i]), 0.0, 1.0, 0.0f);
        return;
    }
    if (! lane.layerOn[0] && ! lane.layerOn[1])
        return;

    // Without a stored mix the audible layers get equal shares: A and B audible give 0.5, 0.5 and
    // 0, all three give a third each, and a single one gets 1. ns, layerOn and layerMute must all
    // be final by this point.
    const std::array<bool, layerCount> audible { ! lane.ns && ! lane.layerMute[0],
                                                 lane.layerOn[0] && ! lane.layerMute[1],
                                                 lane.layerOn[1] && ! lane.layerMute[2] };
    const auto count = std::count (audible.begin(), audible.end(), true);
    const float share = count < 2 ? 1.0f : 1.0f / (float) count;
    for (size_t i = 0; i < audible.size(); ++i)
        lane.layerMix[i] = audible[i] ? share : 0.0f;
}
juce::String traitsText (const LaneTraits& traits)
{
    return juce::StringArray { soundKindId (traits.kind), juce::String ((int) traits.band), juce::String ((int) traits.decay),
                               juce::String ((int) traits.pitchClass), juce::String ((int) traits.flags) }
        .joinIntoString ("|");
}

// Any field count but five gives the default traits. An unknown kind id resets only the kind; the
// four numbers are still read.
LaneTraits parseTraits (const juce::String& text)
{
    LaneTraits traits;
    juce::StringArray parts;
    parts.addTokens (text, "|", {});
    if (parts.size() != 5)
        return traits;
    if (! soundKindFromId (parts[0], traits.kind))
        traits.kind = SoundKind::unknown;
    // Each number is limited before it is narrowed. A band of 300 gives 3, whereas a bare cast to
    // a byte would wrap it to 44.
    traits.band = static_cast<std::uint8_t> (clampedInt (integerValue (parts[1]), 0, 3));
    traits.decay = static_cast<std::uint16_t> (clampedInt (integerValue (parts[2]), 0, maxTraitDecay));
    traits.pitchClass = static_cast<std::int8_t> (clampedInt (integerValue (parts[3]), -1, 11));
    traits.flags = static_cast<std::uint8_t> (clampedInt (integerValue (parts[4]), 0, 7));
    return traits;
}
} // namespace

// duckEntry is stored beside the lane's fields and comes back as ReadLane::duck, not inside the
// lane. The nullptr passed with each property means that no undo step is recorded.
juce::ValueTree writeLane (const Lane& lane, float duckEntry, const juce::String& rootPackId)
{
    juce::ValueTree node (ids::laneType);
    node.setProperty (ids::role, roleId (lane.role), nullptr);
    node.setProperty (ids::name, lane.name, nullptr);
    // A negative override means none and is not stored; readLane falls back on -1.
    writeOptionalDouble (node, ids::humanizeOverride, lane.humanizeOverride, lane.humanizeOverride >= 0.0f);
    if (lane.customName.isNotEmpty())
        node.setProperty (ids::customName, lane.customName, nullptr);
    node.setProperty (ids::locked, lane.locked, nullptr);
    node.setProperty (ids::muted, lane.muted, nullptr);
    writeTrue (node, ids::solo, lane.solo);
    writeTrue (node, ids::lockPattern, lane.lockPattern);
    writeTrue (node, ids::lockSound, lane.lockSound);
    if (lane.genSeed != 0)
        node.setProperty (ids::genSeed, hexText (lane.genSeed), nullptr);
    // hasBand decides here, not the value, so a band of zero is still stored. readLane in turn
    // takes the presence of the property as hasBand.
    if (lane.hasBand)
        node.setProperty (ids::band, hexText (lane.band), nullptr);
    if (lane.assist.modulesOn != 0 || lane.assist.flagA || lane.assist.flagB)
        node.setProperty (ids::assist, mixpreset::choiceText (lane.assist), nullptr);
    writeTrue (node, ids::fxOff, lane.fxOff);
    if (lane.traits != LaneTraits())
        node.setProperty (ids::traits, traitsText (lane.traits), nullptr);
    writeOptionalDouble (node, ids::swingOff, lane.swingOff, std::abs (lane.swingOff) > writtenAbove);
    writeOptionalDouble (node, ids::nudge, lane.nudge, std::abs (lane.nudge) > writtenAbove);
    writeOptionalDouble (node, ids::humTime, lane.humTime, std::abs (lane.humTime - 1.0f) > writtenAbove);
    writeOptionalDouble (node, ids::humVel, lane.humVel, std::abs (lane.humVel - 1.0f) > writtenAbove);
    node.setProperty (ids::pitch, (double) lane.pitch, nullptr);
    node.setProperty (ids::attack, (double) lane.attack, nullptr);
    node.setProperty (ids::release, (double) lane.release, nullptr);
    node.setProperty (ids::trimStart, (double) lane.trimStart, nullptr);
    node.setProperty (ids::reverse, lane.reverse, nullptr);
    node.setProperty (ids::trimEnd, (double) lane.trimEnd, nullptr);
    node.setProperty (ids::level, (double) lane.level, nullptr);
    node.setProperty (ids::pan, (double) lane.pan, nullptr);
    node.setProperty (ids::duckSrc, lane.duckSrc, nullptr);
    node.setProperty (ids::duckAmt, (double) lane.duckAmt, nullptr);
    writeOptionalDouble (node, ids::duckRel, lane.duckRel, lane.duckRel > 0.0f);
    writeOptionalDouble (node, ids::duckAtk, lane.duckAtk, lane.duckAtk > 0.0f);
    if (! lane.duckOn)
        node.setProperty (ids::duckOn, false, nullptr);
    node.setProperty (ids::saturate, (double) lane.saturate, nullptr);
    node.setProperty (ids::attackCurve, (double) lane.attackCurve, nullptr);
    node.setProperty (ids::releaseCurve, (double) lane.releaseCurve, nullptr);
    // Finiteness is tested first because jlimit works by comparison and would let NaN through into
    // the node.
    const float nudgeMs = std::isfinite (lane.nudgeMs) ? juce::jlimit (0.0f, lanelimit::maxNudgeMs, lane.nudgeMs) : 0.0f;
    node.setProperty (ids::nudgeMs, (double) nudgeMs, nullptr);
    writeLaneEq (lane.eq, node);
    node.setProperty (ids::reverb, (double) lane.reverb, nullptr);
    node.setProperty (ids::dust, (double) lane.dust, nullptr);
    node.setProperty (ids::choke, lane.choke, nullptr);
    if (lane.midiNote != -1)
        node.setProperty (ids::midiNote, lane.midiNote, nullptr);
    node.setProperty (ids::duck, (double) duckEntry, nullptr);
    node.setProperty (ids::sampleId, lane.sample.sampleId, nullptr);
    if (lane.sample.packId.isNotEmpty() && lane.sample.packId != rootPackId)
        node.setProperty (ids::packId, lane.sample.packId, nullptr);
    writeTrue (node, ids::ns, lane.ns);
    if (lane.sample.isExternal)
        node.setProperty (ids::externalPath, lane.sample.externalPath, nullptr);
    if (lane.hand.on)
        node.setProperty (ids::hand, handText (lane.hand), nullptr);
    writeTrue (node, ids::handTouched, lane.handTouched);
    // Stored only when it differs from what choke implies: choke 1 with retrig 1 writes nothing,
    // choke 1 with retrig 0 writes 0. readLane uses the same rule as its fallback.
    if (lane.retrig != (lane.choke != 0 ? 1 : 0))
        node.setProperty (ids::retrig, (int) lane.retrig, nullptr);
    // With any other retrig the fade time is not stored and reads back as 40.
    if (lane.retrig == 2)
        node.setProperty (ids::fadeMs, (double) lane.fadeMs, nullptr);
    writeOptionalDouble (node, ids::masterAttack, lane.masterAttack, lane.masterAttack > writtenEnvelopeAbove);
    writeOptionalDouble (node, ids::masterRelease, lane.masterRelease, lane.masterRelease > writtenEnvelopeAbove);
    writeOptionalDouble (node, ids::masterTrimStart, lane.masterTrimStart, lane.masterTrimStart > writtenTrimStartAbove);
    writeOptionalDouble (node, ids::masterTrimEnd, lane.masterTrimEnd, lane.masterTrimEnd < writtenTrimEndBelow);
    writeTrue (node, ids::masterReverse, lane.masterReverse);

    const bool otherLayersOn = lane.layerOn[0] || lane.layerOn[1];
    for (int layer = 0; layer < layerCount; ++layer)
    {
        // layerOn holds B and C only, so layer n looks at entry n - 1, while A counts in every
        // case. The EQ of a layer that is off is not stored.
        const bool counts = layer == 0 || lane.layerOn[(size_t) layer - 1];
        if (counts && lane.layerEq[(size_t) layer].isShaping())
            node.setProperty (layerEqKey (layer), eqText (lane.layerEq[(size_t) layer]), nullptr);
    }
    const auto& shapeA = lane.shapes[0];
    if (std::abs (shapeA.gainDb) > writtenShapeAbove || std::abs (shapeA.pitch) > writtenShapeAbove
        || std::abs (shapeA.pan) > writtenShapeAbove || std::abs (shapeA.fine) > writtenShapeAbove)
        node.setProperty (ids::layerAShape, shapeOfAText (shapeA), nullptr);
    if (const auto normText = letters (lane.norm); normText.isNotEmpty())
        node.setProperty (ids::norm, normText, nullptr);
    // A muted layer A stays muted on a lane with no other layer.
    if (const auto muteText = letters (lane.layerMute); muteText.isNotEmpty())
        node.setProperty (ids::layerMute, muteText, nullptr);
    // With neither B nor C on, no mix is stored and readLayerMix leaves the lane's default mix in
    // place.
    if (otherLayersOn)
    {
        node.setProperty (ids::layerOn, letters ({ false, lane.layerOn[0], lane.layerOn[1] }), nullptr);
        node.setProperty (ids::layerMix, juce::StringArray { shortNumber (lane.layerMix[0]), shortNumber (lane.layerMix[1]),
                                                             shortNumber (lane.layerMix[2]) }.joinIntoString (" "), nullptr);
    }
    // A layer that is off stores neither reference nor shape. Unlike layer A, these layers write
    // their pack id even when it equals rootPackId.
    for (int other = 0; other < 2; ++other)
    {
        if (! lane.layerOn[(size_t) other])
            continue;
        const auto& keys = layerKeys (other);
        const auto& ref = lane.layerRefs[(size_t) other];
        if (ref.isExternal)
        {
            node.setProperty (keys.path, ref.externalPath, nullptr);
        }
        else
        {
            node.setProperty (keys.pack, ref.packId, nullptr);
            node.setProperty (keys.id, ref.sampleId, nullptr);
        }
        node.setProperty (keys.shape, shapeText (lane.shapes[(size_t) other + 1]), nullptr);
    }

    // Match records do not depend on layerOn, so a layer that is off keeps its record.
    for (int layer = 0; layer < layerCount; ++layer)
        if (matchHasContent (lane.matches[(size_t) layer]))
            node.appendChild (writeMatch (lane.matches[(size_t) layer], layer), nullptr);
    writeSteps (lane.steps, node);
    node.appendChild (writeSoundModules (lane.modules), nullptr);
    if (lane.dress.isActive())
        node.appendChild (writeDress (lane.dress), nullptr);
    return node;
}

std::optional<ReadLane> readLane (const juce::ValueTree& node, const juce::String& rootPackId)
{
    // The role comes first because the colour, the fallback name, the choke fallback and the tone
    // in readLegacyFilter derive from it. It is the only value that can make the read fail.
    Role role;
    if (! roleFromId (readText (node, ids::role), role))
        return std::nullopt;

    ReadLane result;
    auto& lane = result.lane;
    lane.role = role;
    lane.colour = roleColour (role);
    lane.name = readText (node, ids::name, roleLabel (role));
    lane.humanizeOverride = readFloat (node, ids::humanizeOverride, -1.0f, -1.0, 1.0);
    // Trimmed before it is cut, so leading spaces do not use up the allowed length.
    lane.customName = readText (node, ids::customName).trim().substring (0, lanelimit::maxCustomNameLength);
    lane.locked = readBool (node, ids::locked, false);
    lane.muted = readBool (node, ids::muted, false);
    lane.solo = readBool (node, ids::solo, false);
    lane.lockPattern = readBool (node, ids::lockPattern, false);
    lane.lockSound = readBool (node, ids::lockSound, false);
    lane.genSeed = hexDigits (readText (node, ids::genSeed, "0"));
    lane.hasBand = has (node, ids::band);
    lane.band = hexDigits (readText (node, ids::band));
    lane.assist = mixpreset::parseMixChoice (readText (node, ids::assist));
    lane.fxOff = readBool (node, ids::fxOff, false);
    lane.traits = parseTraits (readText (node, ids::traits));
    lane.swingOff = readFloat (node, ids::swingOff, 0.0f, -1.0, 1.0);
    lane.nudge = readFloat (node, ids::nudge, 0.0f, -lanelimit::maxNudge, lanelimit::maxNudge);
    lane.humTime = readFloat (node, ids::humTime, 1.0f, 0.0, lanelimit::maxHumScale);
    lane.humVel = readFloat (node, ids::humVel, 1.0f, 0.0, lanelimit::maxHumScale);
    lane.pitch = finiteOr (readDouble (node, ids::pitch, 0.0), 0.0f, -shapelimit::maxPitch, shapelimit::maxPitch);
    lane.attack = readFloat (node, ids::attack, 0.0f);
    lane.release = readFloat (node, ids::release, 0.0f);
    lane.trimStart = readFloat (node, ids::trimStart, 0.0f);
    lane.reverse = readBool (node, ids::reverse, false);
    lane.trimEnd = readFloat (node, ids::trimEnd, 1.0f);
    // A node with decay but no release gets the complement: a decay of 0.7 becomes a release of
    // 0.3.
    if (! has (node, ids::release) && has (node, ids::decay))
        lane.release = clampedFloat (1.0 - readDouble (node, ids::decay, 0.0), 0.0, 1.0, 0.0f);
    lane.attackCurve = readFloat (node, ids::attackCurve, 0.5f);
    lane.releaseCurve = readFloat (node, ids::releaseCurve, 0.5f);
    lane.nudgeMs = finiteOr (readDouble (node, ids::nudgeMs, 0.0), 0.0f, 0.0, lanelimit::maxNudgeMs);
    lane.reverb = readFloat (node, ids::reverb, 0.0f);
    lane.level = finiteOr (readDouble (node, ids::level, -6.0), -6.0f, lanelimit::minLevel, lanelimit::maxLevel);
    lane.pan = readFloat (node, ids::pan, 0.0f, -1.0, 1.0);
    lane.duckSrc = readInt32 (node, ids::duckSrc, -1, -1, lanelimit::maxDuckSrc);
    lane.duckAmt = readFloat (node, ids::duckAmt, 0.0f, 0.0, 1.0);
    // Zero or less stays 0 instead of being raised to minDuckRel; only a positive value is limited
    // to the range.
    const auto duckRel = readDouble (node, ids::duckRel, 0.0);
    lane.duckRel = duckRel > 0.0 ? clampedFloat (duckRel, lanelimit::minDuckRel, lanelimit::maxDuckRel, 0.0f) : 0.0f;
    lane.duckAtk = readFloat (node, ids::duckAtk, 0.0f, 0.0, lanelimit::maxDuckAtk);
    lane.duckOn = readBool (node, ids::duckOn, true);
    lane.saturate = readFloat (node, ids::saturate, 0.0f);
    lane.dust = readFloat (node, ids::dust, 0.0f);

    // Modules already held by the read-ahead record are used in place of the child node. With
    // neither present, lane.modules keeps its defaults.
    if (const auto* ahead = LaneReadAhead::of (node); ahead != nullptr && ahead->modules.has_value())
        readSoundModules (*ahead->modules, lane.modules);
    else if (const auto modules = node.getChildWithName (ids::soundModulesType); modules.isValid())
        readSoundModules (modules, lane.modules);
    lane.dress = readDress (node.getChildWithName (ids::dressType));

    lane.eq = readLaneEq (node, LaneEQ().cutLoSlope, INT32_MIN, INT32_MAX);
    readLegacyFilter (node, lane);

    // Has to be read before retrig, whose fallback depends on it.
    lane.choke = readInt32 (node, ids::choke, defaultChokeOf (role) ? 1 : 0, INT32_MIN, INT32_MAX);
    lane.midiNote = readInt32 (node, ids::midiNote, -1, INT32_MIN, INT32_MAX);
    result.duck = readFloat (node, ids::duck, 0.0f);

    readLayerA (node, rootPackId, lane);
    const auto onText = readText (node, ids::layerOn);
    // Set before the two readOtherLayer calls, which can switch a layer off but not on.
    lane.layerOn = { onText.containsChar ('B'), onText.containsChar ('C') };
    readOtherLayer (node, rootPackId, 0, lane);
    readOtherLayer (node, rootPackId, 1, lane);
    const auto muteText = readText (node, ids::layerMute);
    const auto normText = readText (node, ids::norm);
    for (int layer = 0; layer < layerCount; ++layer)
    {
        lane.layerMute[(size_t) layer] = muteText.contains (layerLetters[layer]);
        lane.norm[(size_t) layer] = normText.contains (layerLetters[layer]);
    }
    // Joined with the present value because readLayerA may already have set ns for a refused path;
    // a plain assignment would clear it.
    lane.ns = lane.ns || readBool (node, ids::ns, false);
    lane.hand = parseHand (readText (node, ids::hand));
    lane.handTouched = readBool (node, ids::handTouched, false);
    lane.retrig = static_cast<std::uint8_t> (readInt32 (node, ids::retrig, lane.choke != 0 ? 1 : 0, 0, lanelimit::maxRetrig));
    lane.fadeMs = readFloat (node, ids::fadeMs, 40.0f, lanelimit::minFadeMs, lanelimit::maxFadeMs);
    lane.masterAttack = readFloat (node, ids::masterAttack, 0.0f, 0.0, 1.0);
    lane.masterRelease = readFloat (node, ids::masterRelease, 0.0f, 0.0, 1.0);
    lane.masterTrimStart = readFloat (node, ids::masterTrimStart, 0.0f, 0.0, 1.0);
    // The start is passed as the lower limit so that the end does not fall before it, which is why
    // masterTrimStart is read first. A start of 0.6 with a stored end of 0.4 gives an end of 0.6.
    lane.masterTrimEnd = readFloat (node, ids::masterTrimEnd, 1.0f, lane.masterTrimStart, 1.0);
    lane.masterReverse = readBool (node, ids::masterReverse, false);
    for (int layer = 0; layer < layerCount; ++layer)
        readEqText (readText (node, layerEqKey (layer)), lane.layerEq[(size_t) layer]);
    readShapeOfA (readText (node, ids::layerAShape), lane.shapes[0]);
    readShape (readText (node, ids::layerBShape), lane.shapes[1]);
    readShape (readText (node, ids::layerCShape), lane.shapes[2]);
    readLayerMix (node, lane);

    // Match records are picked out by type, so they may stand in any order among the other
    // children.
    for (const auto& child : node)
        if (child.hasType (ids::matchType))
            readMatch (child, lane);
    readSteps (node, lane.steps);
    return result;
}
} // namespace dusker
