// A percussion loop for one percussion style: keeps the lanes that already fit it, frees or
// removes the others, chooses sounds for the style's parts and shapes textures and risers.
// It writes no hits; the caller rolls the lanes' patterns and commits.
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "core/StyleNames.h"
#include "grooves/PercussionStyles.h"
#include "processor/LaneNames.h"
#include "processor/LaneRemoval.h"
#include "processor/PatternBars.h"
#include "processor/PercussionMatching.h"
#include "processor/PercussionShaping.h"

#include <cmath>

namespace dusker
{
namespace
{
// What the roll knows about one lane. The list runs parallel to the loop's lanes, so whatever adds
// or removes a lane must do the same here.
struct LaneRecord
{
    // keep means the lane stays in the new loop, reusable that its sound may be replaced as a free
    // slot, placed that it already serves a part and cannot be claimed for another.
    bool keep = false, reusable = false, placed = false;
    SoundKind kind = SoundKind::perc;
    bool loop = false;
    // In seconds; zero for a free slot.
    double length = 0.0;
};

// Kinds without a role of their own take the fallback from their table row.
Role roleOfCandidate (SoundKind kind)
{
    Role role;
    return tryRoleForKind (kind, role) ? role : soundKindRow (kind).fallbackRole;
}

// Any one of the three locks counts here. The fresh-sound pass in run is looser: a lane with only
// its pattern locked may still get a new sound there.
bool isLocked (const Lane& l) { return l.locked || l.lockPattern || l.lockSound; }

// One roll's working state; the processor's loop changes only when it succeeds.
class PercussionRoll
{
public:
    // The matcher is built from plan, and members are initialised in the order they are declared,
    // so plan has to stay declared above match.
    PercussionRoll (DuskerProcessor& p, int style, std::uint64_t seed, float density, double tempo, const RollScope* sources)
        : p (p), style (style), plan (buildPercussionPlan (style, density)), spec (percussionStyleSpec (style)),
          match (p.getLibrary(), plan, seed), tempo (tempo), sources (sources)
    {
    }

    PercussionPicks run (bool newSounds, PatternModel* target, int bars);

private:
    SampleRef laneLayerRef (const Lane& lane, int layer) const
    {
        if (layer > 0)
            return lane.layerRefs[(size_t) layer - 1];
        // A lane with no sample of its own is resolved through the processor to the sound it
        // actually plays.
        if (! lane.sample.isEmpty())
            return lane.sample;
        return { p.lanePackId (lane), p.laneSampleId (lane), {}, false };
    }

    bool layerServes (const Lane& lane, int layer)
    {
        const auto ref = laneLayerRef (lane, layer);
        return identityFitsPercussion (plan.allowsLoops(), identifyLaneRef (p.getLibrary(), ref)) && match.isPlayable (ref);
    }

    // Every layer that is switched on must serve, so one unsuitable extra layer disqualifies the
    // whole lane.
    bool isPercussionLane (const Lane& lane)
    {
        if (lane.ns || ! layerServes (lane, 0))
            return false;
        for (int k = 1; k < layerCount; ++k)
            if (lane.layerOn[(size_t) k - 1] && ! layerServes (lane, k))
                return false;
        return true;
    }

    // A lane's present sound serves part p (the part's rule, or its kind list).
    bool laneServesPart (const Lane& lane, const LaneRecord& r, int part) const
    {
        // Without rules, the lane has to fit the plan and its kind has to be on the part's list.
        // With rules, the part's rule alone decides, and it also looks at whether the lane is
        // reversed.
        if (plan.rules.empty())
        {
            const auto& kinds = plan.kindsOf (part);
            return laneFitsPlan (plan, lane, r.kind, r.loop, r.length)
                   && std::find (kinds.begin(), kinds.end(), r.kind) != kinds.end();
        }
        return plan.partAccepts (part, r.kind, r.loop, r.length, isReversedLane (lane));
    }

    void assignSoundToLane (Lane& lane, const Candidate& c)
    {
        lane.sample = refOf (c);
        lane.ns = false;
        lane.name = c.sampleName;
        // Each sound put on a lane is reported to the matcher, so it knows what the loop already
        // holds.
        match.use (refOf (c));
    }

    void note (const juce::String& text) { notes.addIfNotAlreadyThere (text); }

    void shapePercussionLane (Lane& lane, int part, const Candidate& c, int loopBars);
    void placePercussionSound (PatternModel& loop, size_t i, int part, const Candidate& c, PercussionPicks& result);

    DuskerProcessor& p;
    const int style;
    const PercussionPlan plan;
    const PercussionStyleSpec* spec;
    PercussionMatcher match;
    const double tempo;
    const RollScope* sources;
    std::vector<LaneRecord> records;
    juce::StringArray notes;
};

// Puts the sound on the lane, then sets trim, envelope and level according to the family of the
// part's rule. Without a rule or a style spec only the sound and the note for the user are set.
void PercussionRoll::shapePercussionLane (Lane& lane, int part, const Candidate& c, int loopBars)
{
    const bool loop = p.getLibrary().identify (c.packId, c.sampleId).loop;
    assignSoundToLane (lane, c);
    const auto* rule = plan.ruleOf (part);
    if (rule != nullptr && spec != nullptr)
    {
        const double length = match.playableLength (refOf (c));
        // Only textures use this number, but it is drawn for every ruled part, so the number of
        // draws here does not depend on the family.
        const auto r = (float) match.uniform();
        const auto settle = [&] (float levelDb)
        {
            lane.level = levelDb;
            lane.reverb = spec->reverb;
            lane.retrig = 0;
            lane.choke = 0;
            lane.hand.on = false;
            lane.handTouched = true;
        };
        if (rule->family == PercussionFamily::other)
        {
            // Sixteen steps to the bar, held between one and four bars: an eight-bar loop gives
            // 64.
            const int steps = 16 * juce::jlimit (1, 4, loopBars);
            // A loop is measured whole, while a texture's window is chosen from the loudness of
            // its decoded audio and the random number r.
            const auto window = loop ? loopWindow (length, tempo, steps, 0.0f)
                                     : textureWindow (rmsFrames (match.decode (refOf (c)).get()), 0.05, length, tempo, steps, r);
            if (length > 0.0 && tempo > 0.0)
            {
                lane.trimStart = loop ? 0.0f : window.start;
                lane.trimEnd = loop ? 1.0f : window.end;
                // One sixteenth note in seconds: 0.125 at 120 BPM.
                const double step = 15.0 / tempo;
                const double used = (lane.trimEnd - lane.trimStart) * length;
                // The share of the trimmed sound that runs past its window. At 120 BPM, 32 steps
                // last 4 s, so 5 s of sound gives (5 - 4) / 5 = 0.2. The tiny floor avoids
                // dividing by zero.
                const double over = (used - window.steps * step) / std::max (used, 0.000001);
                // The cap of 0.45 keeps attack and release together at 0.9 or less. With 0.2 a
                // texture gets 0.2 for both; a sound shorter than its window gives 0, and the
                // minimums 0.06 and 0.08 apply.
                const auto w = (float) juce::jlimit (0.0, 0.45, over);
                lane.attack = loop ? 0.0f : std::max (w, 0.06f);
                lane.release = std::max (w, 0.08f);
                lane.attackCurve = lane.releaseCurve = 0.35f;
                lane.reverse = false;
                settle (spec->levelDb);
            }
        }
        else if (rule->family == PercussionFamily::risers)
        {
            if (length > 0.0 && tempo > 0.0)
            {
                // Eight beats in seconds: 4 s at 120 BPM.
                const double twoBars = 60.0 / tempo * 4.0 * 2.0;
                lane.trimStart = 0.0f;
                // Cuts the sound to its first two bars: 10 s at 120 BPM gives 0.4, while a 3 s
                // sound stays whole at 1.0.
                lane.trimEnd = (float) juce::jlimit (0.05, 1.0, std::min (twoBars, length) / length);
                // Played backwards, a sound that dies away swells instead.
                lane.reverse = true;
                lane.attack = 0.6f;
                lane.release = 0.04f;
                lane.attackCurve = 0.7f;
                lane.releaseCurve = 0.5f;
                settle (spec->levelDb + 1.0f);
            }
        }
        else if (rule->family == PercussionFamily::accents)
        {
            // An accent keeps its shape; its reverb is only ever raised to the style's amount.
            lane.reverb = std::max (spec->reverb, lane.reverb);
        }
    }
    const auto name = soundKindName (static_cast<int> (c.kind));
    const auto& kinds = plan.kindsOf (part);
    // Risers and reverse sounds are left as they are when the plan reverses its parts.
    if (plan.reversed && c.kind != SoundKind::riser && c.kind != SoundKind::reverse)
    {
        lane.reverse = true;
        note ("REVERSED " + name);
    }
    else if (loop)
        note ("A " + name + " LOOP");
    else if (kinds.empty() || kinds.front() != c.kind)
        note (name);
}

void PercussionRoll::placePercussionSound (PatternModel& loop, size_t i, int part, const Candidate& c, PercussionPicks& result)
{
    auto& lane = loop.lanes[i];
    // The old sound's shape, reverse and reverb are cleared before shaping, because
    // shapePercussionLane sets only what the part's family needs and the rest would carry over.
    lane.setLayerShape (0, LayerShape {});
    lane.masterReverse = false;
    lane.reverb = 0.0f;
    lane.setRole (roleOfCandidate (c.kind));
    shapePercussionLane (lane, part, c, loop.bars);
    auto& r = records[i];
    r.kind = c.kind;
    r.loop = p.getLibrary().identify (c.packId, c.sampleId).loop;
    r.length = match.playableLength (refOf (c));
    // No longer a free slot, so freeSlot and the leftover pass both skip this lane from now on.
    r.reusable = false;
    r.placed = true;
    result.lanes.push_back ((std::int32_t) i);
    result.changed = true;
}

// Classifies the live lanes, then works on a copy: drops what does not fit, places the style's
// parts, fills leftover slots and refreshes kept sounds. An early return hands back only a
// message, and target is written at the very end.
PercussionPicks PercussionRoll::run (bool newSounds, PatternModel* target, int bars)
{
    PercussionPicks result;
    const auto& live = p.getPattern();
    // A style number past the last one is shown under the name of style 0.
    const juce::String styleName = juce::String (percussionStyleName (style < percussionStyleCount ? style : 0)).toUpperCase();

    // Classify the live lanes.
    records.assign (live.lanes.size(), {});
    for (size_t i = 0; i < live.lanes.size(); ++i)
    {
        const auto& lane = live.lanes[i];
        auto& r = records[i];
        const bool extraLayers = lane.layerOn[0] || lane.layerOn[1];
        // Ambiance lanes stay whatever the style or their locks, and are not offered as free
        // slots.
        if (lane.role == Role::ambiance)
        {
            r.keep = true;
            continue;
        }
        if (lane.ns && ! isLocked (lane) && ! extraLayers)
        {
            r.keep = r.reusable = true;
            continue;
        }
        const bool percussion = isPercussionLane (lane);
        const auto ref = laneLayerRef (lane, 0);
        const auto identity = identifyLaneRef (p.getLibrary(), ref);
        // A locked lane can be neither changed nor removed, so one that is not percussion, or
        // whose role disagrees with its sound, stops the roll. The first such lane is named in the
        // message.
        if (isLocked (lane) && ! (percussion && lane.role == roleForKind (identity.kind)))
        {
            PercussionPicks stopped;
            stopped.message = "UNLOCK " + laneNameWithNumber (lane) + " TO GENERATE PERCUSSION / YOUR LOOP IS UNCHANGED";
            return stopped;
        }
        // A locked percussion lane stays even when the style has no use for it; an unlocked one
        // has to fit the plan.
        r.keep = percussion && (isLocked (lane) || laneFitsPlan (plan, lane, identity.kind, identity.loop, match.playableLength (ref)));
        // A lane that does not fit becomes a free slot if it has a single layer. With extra layers
        // it keeps keep false and is removed below.
        if (! r.keep && ! isLocked (lane) && ! extraLayers)
            r.keep = r.reusable = true;
    }

    match.gather (sources);

    // The new loop, without the lanes that go.
    PatternModel loop = live;
    // A bar count below one leaves the loop at its present length.
    if (bars >= 1)
        setBars (loop, bars);
    // Runs backwards so a removal does not shift the lanes still to be visited. Record and lane go
    // together to keep the indexes matched.
    for (int i = (int) loop.lanes.size() - 1; i >= 0; --i)
    {
        if (records[(size_t) i].keep)
            continue;
        records.erase (records.begin() + i);
        removeLaneAt (loop, i);
        result.changed = true;
    }

    for (size_t i = 0; i < loop.lanes.size(); ++i)
    {
        auto& lane = loop.lanes[i];
        auto& r = records[i];
        if (r.reusable)
        {
            r.kind = SoundKind::perc;
            r.loop = false;
            r.length = 0.0;
        }
        else
        {
            const auto ref = laneLayerRef (lane, 0);
            const auto identity = identifyLaneRef (p.getLibrary(), ref);
            const auto role = roleForKind (identity.kind);
            if (lane.role != Role::ambiance && lane.role != role)
            {
                // The sound is written into the lane before its role changes, so a lane that had
                // no sample of its own goes on playing the same one.
                lane.sample = ref;
                lane.setRole (role);
                result.changed = true;
            }
            r.kind = lane.role == Role::ambiance ? SoundKind::ambiance : identity.kind;
            r.loop = identity.loop;
            r.length = match.playableLength (ref);
        }
        // Free slots are included, so the sound about to be replaced is reported as used too.
        match.use (laneLayerRef (lane, 0));
        for (int k = 1; k < layerCount; ++k)
            if (lane.layerOn[(size_t) k - 1])
                match.use (lane.layerRefs[(size_t) k - 1]);
    }

    // Place the parts: on a lane that already serves one, a free slot, or a new lane.
    const auto freeSlot = [this]
    {
        // Takes the lowest free index, or -1 when none is left.
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].reusable)
                return (int) i;
        return -1;
    };
    // Parts are served in plan order, so earlier ones get first choice of lanes, sounds and slots.
    for (int part = 0; part < plan.count; ++part)
    {
        bool served = false;
        // A lane can answer for one part only: once placed, it is passed over for later parts.
        for (size_t i = 0; i < loop.lanes.size() && ! served; ++i)
            if (! records[i].placed && ! records[i].reusable && laneServesPart (loop.lanes[i], records[i], part))
                served = records[i].placed = true;
        if (served)
            continue;
        const auto candidate = match.pickForPart (part, std::nullopt);
        // A part with no suitable sound is left out without failing the roll.
        if (! candidate.has_value())
            continue;
        if (const int slot = freeSlot(); slot >= 0)
        {
            placePercussionSound (loop, (size_t) slot, part, *candidate, result);
            continue;
        }
        // Goes on rather than stopping, since a later part may still be served by a lane already
        // in the loop.
        if ((int) loop.lanes.size() >= patternlimit::maxLanes)
            continue;
        auto lane = makeLane (roleOfCandidate (candidate->kind));
        shapePercussionLane (lane, part, *candidate, loop.bars);
        lane.hasBand = true;
        // Taken before the append, when the lane count equals the new lane's index.
        const auto index = loop.lanes.size();
        result.lanes.push_back ((std::int32_t) index);
        appendLane (loop, std::move (lane));
        records.push_back ({ true, false, true, candidate->kind, p.getLibrary().identify (candidate->packId, candidate->sampleId).loop,
                             match.playableLength (refOf (*candidate)) });
        result.changed = true;
    }

    // Free slots left over take any part's sound.
    int c = 0;
    // At least one, so the remainder below never divides by zero.
    const int attempts = std::max (1, (int) plan.count);
    for (size_t i = 0; i < loop.lanes.size() && ! plan.parts.empty(); ++i)
    {
        if (! records[i].reusable)
            continue;
        for (int a = 0; a < attempts; ++a)
        {
            // c keeps counting across lanes, so slots take turns: with three parts that each find
            // a sound at once, four slots get parts 0, 1, 2 and 0. A slot tries each part once
            // before it stays empty.
            const int q = c % attempts;
            ++c;
            std::optional<Candidate> found;
            // Kinds are tried in the part's own order, and the first that yields a sound wins.
            // Loops come in only when none did and the part's rule accepts them.
            for (auto k : plan.kindsOf (q))
                if ((found = match.pickFromList (match.bucket (k), false, q)))
                    break;
            if (! found)
                if (const auto* rule = plan.ruleOf (q); rule != nullptr && rule->acceptsLoops)
                    found = match.pickFromList (match.loopList(), true, q);
            if (found)
            {
                placePercussionSound (loop, i, q, *found, result);
                break;
            }
        }
    }

    // Fresh sounds of the same kind on the kept lanes, and the kinds of the new loop.
    bool anyFits = false;
    for (size_t i = 0; i < loop.lanes.size(); ++i)
    {
        auto& lane = loop.lanes[i];
        const auto& r = records[i];
        // Checked for every lane, because a single fitting one is enough for the roll to succeed.
        const bool fits = laneFitsPlan (plan, lane, r.kind, r.loop, r.length);
        anyFits = anyFits || fits;
        const bool filled = std::find (result.lanes.begin(), result.lanes.end(), (std::int32_t) i) != result.lanes.end();
        // Lanes filled in this run already have a new sound, and loops are kept as they are.
        if (newSounds && ! filled && ! lane.locked && ! lane.lockSound && fits && ! r.loop)
        {
            int part = 0;
            for (int n = 0; n < (int) plan.parts.size(); ++n)
                if (laneServesPart (lane, r, n))
                {
                    part = n;
                    break;
                }
            // Asking for the lane's own kind keeps its record true, so only the sample and its
            // name change, not the lane's shape.
            if (const auto fresh = match.pickForPart (part, r.kind))
            {
                lane.sample = refOf (*fresh);
                lane.ns = false;
                lane.name = fresh->sampleName;
                match.use (refOf (*fresh));
                result.lanes.push_back ((std::int32_t) i);
            }
        }
        result.kindNames.addIfNotAlreadyThere (soundKindName (static_cast<int> (r.kind)));
    }

    // Nothing in the new loop suits the style. The copy is dropped, and the message depends on
    // whether there was still room for another lane.
    if (! anyFits)
    {
        PercussionPicks failed;
        failed.message = (int) loop.lanes.size() < patternlimit::maxLanes
                             ? "NO PLAYABLE " + styleName + " SOUNDS / ADD SUITABLE SOUNDS OR CHOOSE ANOTHER PERCUSSION FEEL"
                             : "UNLOCK A PERCUSSION LANE TO MAKE ROOM FOR " + styleName;
        return failed;
    }
    *target = std::move (loop);
    // By now target may have overwritten the processor's own pattern, which live refers to, so
    // live must not be read as the old loop after this point.
    result.ok = true;
    if (! notes.isEmpty())
        result.message = "USING " + notes.joinIntoString (", ") + " FOR " + styleName;
    return result;
}
} // namespace

// A null target means the processor's own pattern, and only then are the heard kinds refreshed;
// with a target given, the live loop stays as it is.
PercussionPicks DuskerProcessor::generatePercussion (std::uint8_t style, std::uint64_t seed, float density, bool newSounds,
                                                      PatternModel* target, double tempo, const RollScope* sources,
                                                      std::int32_t bars)
{
    // Written as a negated comparison so NaN is caught along with zero and negative values;
    // infinity is left to isfinite. The step lengths divide by this tempo.
    if (! (tempo > 0.0) || ! std::isfinite (tempo))
        tempo = currentBpm();
    PercussionRoll roll (*this, style, seed, density, tempo, sources);
    auto picks = roll.run (newSounds, target != nullptr ? target : &pattern, bars);
    if (target == nullptr && picks.ok)
        refreshHeardKinds();
    return picks;
}
} // namespace dusker
