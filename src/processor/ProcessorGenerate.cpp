// The roll's model half: a kit's basic lanes, tempo, sounds and feel, the roll of the free lanes
// laid into the live loop, all of it one undo step under "GENERATE", then the take stored and
// named and the loop playing. The window does its share at the points GenerateSteps names.
#include "processor/DuskerProcessor.h"
#include "processor/GenerateRoll.h"
#include "core/GrooveStyle.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "grooves/GrooveFeel.h"
#include "grooves/PercussionStyles.h"
#include "grooves/StyleCatalogue.h"
#include "grooves/roll/Mix64.h"
#include "processor/AutoDucking.h"
#include "processor/KnobValues.h"
#include "processor/ParameterLayout.h"
#include "processor/PatternBars.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// Turns one seed and the roll recipe into a new beat. generate settles bars, tempo and the lanes
// on a copy, and can refuse up to that point without touching the live pattern. After that it
// opens an undo step, fixes style, tempo and sounds, lets the roll callback fill the lanes, and
// finishes with chokes, ducking, feel and colour before committing and storing the take. The order
// matters, since the roll request reads back the tempo and lane traits set just before it.
// Separate decisions mix the seed with different constants, so one seed repeats them all without
// making them move together.
constexpr std::uint64_t G = golden;

// Keeps the top 53 bits, as many as a double holds exactly, so the result runs from 0 up to but
// not including 1.
double unitOf (std::uint64_t z) noexcept
{
    return (double) (mix64 (z) >> 11) * 0x1.0p-53;
}

// Exact comparison works because these are powers of two. Zero and NaN fail, so callers never
// divide by them; 1 fails too, but callers then leave the tempo as it is.
bool usableMultiplier (double m) noexcept
{
    return m == 0.25 || m == 0.5 || m == 2.0 || m == 4.0;
}

// A lane with just its sound locked does not count, as its steps may still change.
bool patternLocked (const Lane& lane) noexcept
{
    return lane.locked || lane.lockPattern;
}

juce::String missingRoleLabel (Role role)
{
    if (role == Role::closedHat) return "CLOSED HAT";
    if (role == Role::openHat) return "OPEN HAT";
    if (role == Role::perc) return "PERCUSSION";
    return roleLabel (role);
}

// Halves go away from zero: 92.5 becomes 93.
int roundHalfAway (double t) noexcept
{
    return (int) std::round (t);
}

// Kick, snare and closed hat where the loop lacks them, from the kit or the library; the
// refusal's caption when a lane has no room or no playable sound.
juce::String addBasicLanes (DuskerProcessor& p, PatternModel& work, bool& appended)
{
    const auto* kit = p.getKitPackId().isNotEmpty() ? p.getLibrary().findPackKit (p.getKitPackId(), p.getKitId()) : nullptr;
    // True for every pack when the recipe sets no restriction.
    const auto allowed = [&p] (const juce::String& pack) {
        const auto scope = p.soundSourcesFor (p.getRollRecipe());
        return ! scope.restricted || scope.packIds.contains (pack);
    };
    for (auto role : { Role::kick, Role::snare, Role::closedHat })
    {
        if (std::any_of (work.lanes.begin(), work.lanes.end(), [role] (const Lane& l) { return l.role == role; }))
            continue;
        // Lanes already appended to work need no undoing here, because generate discards the copy
        // on a refusal.
        if ((int) work.lanes.size() >= patternlimit::maxLanes)
            return "MAKE ROOM FOR KICK, SNARE AND HI-HAT / REMOVE A LANE, THEN GENERATE";
        auto lane = makeLane (role);
        const auto kitSample = kit != nullptr ? kit->samplesByRole[roleId (role)] : juce::String();
        const auto choices = p.soundChoicesForRole (role);
        // Four tries in order: the loaded kit if its pack is allowed, library sounds from allowed
        // packs, the kit regardless, then any library sound. The source restriction is thus a
        // preference here: a basic lane from outside it is preferred to a refusal.
        bool placed = kit != nullptr && allowed (p.getKitPackId())
                      && placePlayableSound (p.getLibrary(), role, lane, p.getKitPackId(), kitSample);
        for (size_t i = 0; ! placed && i < choices.size(); ++i)
            placed = allowed (choices[i].packId)
                     && placePlayableSound (p.getLibrary(), role, lane, choices[i].packId, choices[i].sampleId);
        if (! placed && kit != nullptr && ! allowed (p.getKitPackId()))
            placed = placePlayableSound (p.getLibrary(), role, lane, p.getKitPackId(), kitSample);
        for (size_t i = 0; ! placed && i < choices.size(); ++i)
            placed = placePlayableSound (p.getLibrary(), role, lane, choices[i].packId, choices[i].sampleId);
        if (! placed)
            return "NO PLAYABLE " + missingRoleLabel (role) + " SOUND / ADD A DRUM KIT, THEN GENERATE";
        work.lanes.push_back (std::move (lane));
        appended = true;
    }
    // Pages in use must have one step list per lane, so they grow with the rack; empty pages stay
    // empty.
    if (appended)
        for (auto& page : work.pages)
            if (! page.empty())
                page.resize (work.lanes.size());
    return {};
}

// Writes the timing into feel and the two amounts into the swing and humanize parameters. Styles
// take both from the feel tables, percussion builds them from its spec and the recipe's leans.
void applyFeel (DuskerProcessor& p, Feel& feel, const GenerateSteps& steps, bool percussion, StyleKey key, int c,
                std::uint64_t v, const RollSettings& s)
{
    float swing = 0.0f, humanize = 0.0f;
    if (! percussion)
    {
        const auto gf = feelForStyle (key, s.leanSwing, s.leanTolva, s.leanLoose);
        feel = rollFeelForStyle (key, s.leanSwing, s.leanTolva, s.leanLoose, v);
        swing = gf.swing;
        humanize = gf.humanize;
    }
    else
    {
        const auto* spec = percussionStyleSpec (c);
        FeelTiming t;
        t.source = "percussion";
        t.label = "Percussion";
        t.swingRatio = 1.0f;
        t.gridSteps = spec != nullptr ? (std::int32_t) spec->steps : 16;
        // A lean of 0.5 adds 6 ms to the spec's own shift.
        t.groupShiftMs[3] = s.leanTolva * 12.0f + (spec != nullptr ? spec->shiftMs : 0.0f);
        // A negative lean adds no jitter; it can only lower humanize below.
        t.jitterMs = std::max (s.leanLoose, 0.0f) * 8.0f;
        t.seed = v;
        feel = makeFeelTiming (t);
        const float sw = std::clamp (s.leanSwing, -1.0f, 1.0f), h = std::clamp (s.leanLoose, -1.0f, 1.0f);
        if (spec != nullptr)
        {
            const float base = spec->swing, hb = spec->humanize;
            // The lean bends the spec's value towards either end: -1 gives 0, 0 gives the base and
            // 1 gives 0.95. With a base of 0.2, a lean of 0.5 gives 0.575 and -0.5 gives 0.1.
            swing = sw < 0.0f ? (sw + 1.0f) * base : (0.95f - base) * sw + base;
            humanize = h < 0.0f ? (h + 1.0f) * hb : (1.0f - hb) * h + hb;
        }
        else
        {
            // Without a spec, a lean of 0 gives 0.12 swing and 0.14 humanize. Strong negative
            // leans fall below zero, which the clamps after this turn into 0.
            swing = s.leanSwing * 0.83f + 0.12f;
            humanize = s.leanLoose * 0.65f + 0.14f;
        }
    }
    swing = std::clamp (swing, 0.0f, 0.95f);
    humanize = std::clamp (humanize, 0.0f, 1.0f);
    setPlainParameter (p, paramid::swing, swing);
    setPlainParameter (p, paramid::humanize, humanize);
    if (steps.feelChanged)
        steps.feelChanged (swing, humanize);
}

// New sounds for a groove roll: the kit, the lane set, the ambiance and rerolled sounds.
struct ChosenSounds
{
    bool changed = false;
    juce::StringArray names;
    // Indexes of lanes whose sound was rerolled; generate adds them to the changed lanes.
    std::vector<std::int32_t> rerolled;
    // Stays -1 unless the ambiance roll returned a label and a lane with a sample was found.
    std::int32_t ambianceLane = -1;
};

// The steps build on each other: kit, then lanes, then ambiance, then rerolls. Rerolling last
// means the lane indexes it returns are taken after the lanes have been added. The key constants
// give each step its own random stream from the one seed.
ChosenSounds chooseSounds (DuskerProcessor& p, StyleKey key, float density, std::uint64_t v)
{
    const auto scope = p.soundSourcesFor (p.getRollRecipe());
    SoundPolicy policy;
    policy.active = scope.restricted;
    policy.packIds = scope.packIds;
    policy.sampleKeys = scope.collectionSounds;
    ChosenSounds out;
    // A kit suited to the genre (or one the user chose) first, so the lanes compose from it.
    out.changed = p.rollKit (scope, v);
    const auto composed = p.composeLanes (v ^ 0xba4dba4dba4dull, density, key, policy);
    out.changed = out.changed || composed.added;
    out.names = composed.names;
    const auto ambiance = p.rollAmbiance (v ^ 0xa3b1e7a3b1e7ull, scope);
    out.changed = out.changed || ambiance.added || ambiance.label.isNotEmpty();
    if (ambiance.label.isNotEmpty())
    {
        out.names.add (ambiance.label);
        // Searches from the end, so with several ambiance lanes the last one holding a sample is
        // reported.
        for (int i = (int) p.getPattern().lanes.size() - 1; i >= 0 && out.ambianceLane < 0; --i)
            if (p.getPattern().lanes[(size_t) i].role == Role::ambiance && ! p.getPattern().lanes[(size_t) i].sample.sampleId.isEmpty())
                out.ambianceLane = i;
    }
    for (int lane : p.rerollSounds (v ^ 0x5deece66dull, key, &scope))
        out.rerolled.push_back (lane);
    out.changed = out.changed || ! out.rerolled.empty();
    return out;
}
} // namespace

// Stored values may be out of range, so they are clamped. The family goes first because the number
// of variants depends on it.
StyleKey rolledStyleKey (const PatternModel& p) noexcept
{
    const int family = std::clamp ((int) p.rollFamily, 0, grooveStyleCount - 1);
    const int variant = std::clamp ((int) p.rollVariant, 0, styleCount (family) - 1);
    return { (std::uint8_t) family, (std::uint8_t) variant };
}

// Falls back both when the parameter does not exist and when its value is NaN or infinite, so such
// a value cannot reach the roll.
float rollParameter (const DuskerProcessor& p, const char* id, float fallback)
{
    if (auto* v = p.getParameterState().getRawParameterValue (id))
    {
        const float x = v->load();
        return std::isfinite (x) ? x : fallback;
    }
    return fallback;
}

double rollTempo (const DuskerProcessor& p)
{
    return p.currentBpm();
}

// Takes the value in the parameter's own units and converts it to the 0 to 1 range JUCE expects.
// An unknown id is ignored.
void setPlainParameter (DuskerProcessor& p, const char* id, float value)
{
    if (auto* param = p.getParameterState().getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// Reads the knobs and tempo as they are now, so changes to them must come first. The caller still
// has to fill in laneTraits.
RollRequest fillRollRequest (const DuskerProcessor& p, StyleKey key)
{
    RollRequest r;
    const auto& s = p.getRollRecipe();
    r.mode = s.generationMode;
    r.percussionStyle = s.percussionStyle;
    r.density = rollParameter (p, paramid::density, 0.5f);
    r.ghosts = rollParameter (p, paramid::ghosts, 0.35f);
    r.weird = rollParameter (p, paramid::weird, 0.5f);
    r.fills = s.fills;
    r.hit = s.hit;
    r.style = key;
    const double m = p.getPattern().timeMultiplier;
    // The roll works at the tempo before the multiplier: 140 with a multiplier of 2 is rolled as
    // 70.
    r.tempo = rollTempo (p) / (usableMultiplier (m) ? m : 1.0);
    return r;
}

// Does nothing once a take exists. Without force, a loop with no hits creates no take. The new
// take is made active before the current state is stored.
void ensureFirstTake (DuskerProcessor& p, bool force)
{
    if (! p.getTakes().empty())
        return;
    const bool content = std::any_of (p.getPattern().lanes.begin(), p.getPattern().lanes.end(), [] (const Lane& lane) {
        return std::any_of (lane.steps.begin(), lane.steps.end(), [] (const StepHits& h) { return ! h.empty(); });
    });
    if (! force && ! content)
        return;
    Take take;
    take.number = 1;
    take.name = p.getTakeName();
    p.appendTake (take);
    p.setActiveTakeIndex (0);
    p.storeCurrentTake();
}

bool loadKitOntoLanes (DuskerProcessor& p, int kitIndex)
{
    if (! p.loadKit (kitIndex))
        return false;
    p.applyKitToLanes (false);
    return true;
}

// Tests run from cheap to costly, and the audio is loaded only for a sound that passed the rest.
// The lane is written at the very end, so after a failure the caller can try the next sound on the
// same lane.
bool placePlayableSound (LibraryIndex& library, Role role, Lane& lane, const juce::String& packId,
                         const juce::String& sampleId)
{
    if (packId.isEmpty() || sampleId.isEmpty() || library.findPackSample (packId, sampleId) == nullptr)
        return false;
    const auto identity = library.identify (packId, sampleId);
    // Sounds identified with less than 0.6 confidence, unknown kinds and loops are refused.
    if (identity.conf < 0.6f || identity.kind == SoundKind::unknown || identity.loop)
        return false;
    switch (identity.kind)
    {
        case SoundKind::sfx: case SoundKind::vinyl: case SoundKind::vox: case SoundKind::loop:
        case SoundKind::melodic: case SoundKind::snareRoll: return false;
        default: break;
    }
    // The sound must be identified as the lane's own role, even if the library listed it under
    // that role.
    if (juce::String (soundKindRow (identity.kind).roleId) != roleId (role))
        return false;
    const auto sample = library.loadSample (packId, sampleId);
    if (sample == nullptr || sample->buffer.getNumChannels() < 1 || sample->buffer.getNumSamples() < 1)
        return false;
    // Looks for the largest absolute sample over all channels; a peak of 1e-7, about -140 dB, or
    // less counts as silence.
    float peak = 0.0f;
    for (int ch = 0; ch < sample->buffer.getNumChannels(); ++ch)
    {
        const auto range = sample->buffer.findMinMax (ch, 0, sample->buffer.getNumSamples());
        peak = std::max ({ peak, std::abs (range.getStart()), std::abs (range.getEnd()) });
    }
    if (! std::isfinite (peak) || peak <= 1e-7f)
        return false;
    // Starts from a fresh reference so that nothing of an earlier sample remains.
    lane.sample = SampleRef {};
    lane.sample.packId = packId;
    lane.sample.sampleId = sampleId;
    lane.ns = false;
    lane.name = sample->name;
    return true;
}

// A refusal returns before the undo step and before the live pattern is replaced. Past that point
// the roll goes through to the end, and out tells the window what changed.
GenerateOutcome DuskerProcessor::generate (const GenerateRequest& request, const GenerateSteps& steps)
{
    GenerateOutcome out;
    auto& live = pattern;
    const RollSettings s = rollRecipe;
    const bool percussion = s.generationMode == rolllimit::percussionMode;

    int bars = 0;
    if (s.bars >= 1)
        bars = std::min<int> (s.bars, rolllimit::maxBars);
    else
    {
        bars = std::clamp ((int) live.bars, 1, maxBars);
        // With automatic bars, family 6 gets 4, family 7 and percussion keep the current length,
        // and other families get at least 2: 1 becomes 2, while 3 stays 3.
        if (! percussion && s.family != 7)
            bars = s.family == 6 ? 4 : (bars <= 2 ? 2 : bars);
    }

    const auto v = request.seed;
    int c = s.percussionStyle;
    // Style 0 means a free choice: the seed picks one of nine consecutive styles starting at
    // firstEnsembleStyle.
    if (c == 0)
        c = firstEnsembleStyle + (int) (mix64 (v ^ 0xf331f33100d000d0ull) % 9u);

    const bool keepTempo = s.tempoLock || clock.followHost.load();
    double tempo = rollTempo (*this);
    if (! keepTempo)
    {
        if (const auto* spec = percussionStyleSpec (c))
        {
            // The mean of two draws favours the middle, so tempos gather around the default. With
            // a range of 80, 100 and 140, a mean of 0.25 gives 90 and 0.75 gives 120.
            const double a = (unitOf (v + 2 * G) + unitOf (v + G)) / 2.0;
            const double t = a < 0.5 ? spec->tempoMin + (spec->tempoDefault - spec->tempoMin) * 2.0 * a
                                     : spec->tempoDefault + (spec->tempoMax - spec->tempoDefault) * 2.0 * (a - 0.5);
            tempo = roundHalfAway (std::clamp (t, spec->tempoMin, spec->tempoMax));
        }
        else
            tempo = 90.0 + (double) (v % 35u);
    }

    // Lanes are prepared on a copy, which becomes the live pattern only after the last possible
    // refusal.
    PatternModel work = live;
    std::vector<std::int32_t> rerolled;
    std::int32_t ambianceLane = -1;
    bool replace = false, soundsChanged = false, appended = false;

    if (percussion)
    {
        const double m = live.timeMultiplier;
        const auto scope = soundSourcesFor (rollRecipe);
        const auto picks = generatePercussion ((std::uint8_t) c, v, rollParameter (*this, paramid::density, 0.5f), varySounds,
                                               &work, usableMultiplier (m) ? tempo / m : tempo, &scope, bars);
        if (! picks.ok)
        {
            out.refusal = picks.message;
            return out;
        }
        replace = true;
        soundsChanged = picks.changed;
        out.names = picks.kindNames;
        out.message = picks.message;
    }
    else if (live.lanes.empty() || (live.rollOn && live.rollMode == rolllimit::percussionMode))
    {
        out.refusal = addBasicLanes (*this, work, appended);
        if (out.refusal.isNotEmpty())
            return out;
        replace = appended;
    }

    if (steps.editing)
        steps.editing();

    // Forced, so even an empty loop is kept as the first take before the roll changes it.
    ensureFirstTake (*this, true);
    pushUndoStep();
    undoLabel = "GENERATE";
    // The sound steps commit on their own; folded into one step, undo goes back before the roll.
    struct OneStep
    {
        DuskerProcessor& p;
        explicit OneStep (DuskerProcessor& processor) : p (processor) { p.setEditGesture (true); }
        // Runs on return, after the commit and the storing of the take, so both still fall inside
        // the gesture.
        ~OneStep() { p.setEditGesture (false); }
    } oneStep (*this);

    if (replace)
    {
        if (steps.closeNotePopover)
            steps.closeNotePopover();
        // live refers to the processor's pattern, so this overwrites it in place.
        live = work;
    }

    auto key = pickStyleKey (s.family, s.variant, v ^ 0x57a1e5e1ec7ull);
    // When the variant is left free and the last groove was of the same genre group, locked kick
    // and snare patterns keep the previous style. The lanes rolled around them then follow the
    // style that beat was made in.
    if (! percussion && s.variant < 0 && live.rollOn && live.rollMode != rolllimit::percussionMode
        && genreGroupOf (live.rollFamily) == genreGroupOf (s.family))
    {
        const auto lockedRole = [&live] (Role role) {
            return std::any_of (live.lanes.begin(), live.lanes.end(),
                                [role] (const Lane& l) { return l.role == role && patternLocked (l); });
        };
        if (lockedRole (Role::kick) && lockedRole (Role::snare))
            key = rolledStyleKey (live);
    }
    const bool trap = ! percussion && key.family == 6;

    // Compared after the copy has gone live, as that copy may have another length.
    const bool barsChanged = bars != live.bars;
    if (barsChanged)
    {
        if (steps.closeNotePopover)
            steps.closeNotePopover();
        setBars (live, bars);
    }

    out.key = key;
    out.keptTempo = keepTempo && ! percussion;
    if (out.keptTempo)
        out.tempo = rollTempo (*this);

    // Has to precede fillRollRequest, which reads the tempo back for the roll, the lane traits and
    // the ducking.
    if (! keepTempo)
    {
        if (! percussion)
            tempo = pickStyleTempo (key, v ^ 0x7e3907e3907ull);
        setPlainParameter (*this, paramid::bpm, (float) juce::roundToInt (tempo));
        if (steps.rememberRollKnobs)
            steps.rememberRollKnobs();
    }

    auto rollRequest = fillRollRequest (*this, key);
    // The recipe may hold 0 for a free choice, so the style settled above replaces it.
    rollRequest.percussionStyle = (std::uint8_t) c;

    if (! percussion)
    {
        // Must run before chooseSounds: composeLanes clears the hasBand marks that tell added 808
        // lanes from the user's own.
        if (dropComposed808Lanes())
            soundsChanged = true;
        if (varySounds)
        {
            auto chosen = chooseSounds (*this, key, rollRequest.density, v);
            soundsChanged = soundsChanged || chosen.changed;
            out.names.addArray (chosen.names);
            rerolled = chosen.rerolled;
            ambianceLane = chosen.ambianceLane;
        }
    }

    // Read once the lanes and sounds are final, so the traits match what will be rolled.
    rollRequest.laneTraits = laneTraits (rollRequest.tempo);
    // Without a roll callback no lane counts as changed, yet the sounds, feel and commit still go
    // ahead.
    auto changed = steps.roll ? steps.roll (live, rollRequest) : std::vector<std::int32_t> {};

    humanizeSeed = v;
    probSeed = v ^ 0xa24baed4963ee407ull;

    if (trap)
        for (auto& lane : live.lanes)
        {
            if (lane.role != Role::kick || lane.choke != 0 || identifyLaneSound (lane).kind != SoundKind::kick808)
                continue;
            int group = 1;
            // Each 808 kick without a choke group gets the lowest number not in use: with 1 and 2
            // taken, it gets 3.
            while (std::any_of (live.lanes.begin(), live.lanes.end(), [group] (const Lane& l) { return l.choke == group; }))
                ++group;
            lane.choke = group;
        }

    if (! percussion)
        out.ducked = s.autoDucking && applyAutoDucking (live, key.family, rollRequest.tempo);
    applyFeel (*this, pattern.feel, steps, percussion, key, c, v, s);

    if (s.colour && ! percussion)
    {
        const auto deck = styleDeck (key);
        live.colourKind = deck.mode;
        live.colourAmount = deck.amount;
    }
    else
    {
        live.colourKind = 0;
        live.colourAmount = 0.0f;
    }

    // Rolled lanes the user has touched by hand keep their hand settings. Elsewhere trap switches
    // hand off, and other styles give the defaults just to lanes where it was off.
    for (int index : changed)
    {
        if (index < 0 || index >= (int) live.lanes.size())
            continue;
        auto& lane = live.lanes[(size_t) index];
        if (lane.handTouched)
            continue;
        if (trap)
            lane.hand.on = false;
        else if (! lane.hand.on)
        {
            lane.hand.on = true;
            lane.hand.a = 0.55f;
            lane.hand.c = 1.0f;
        }
    }
    // Added after the hand settings, so a lane that merely got a new sound keeps its own. The
    // search avoids listing a lane twice.
    for (auto index : rerolled)
        if (std::find (changed.begin(), changed.end(), index) == changed.end())
            changed.push_back (index);
    if (ambianceLane >= 0 && std::find (changed.begin(), changed.end(), ambianceLane) == changed.end())
        changed.push_back (ambianceLane);

    refreshBandFingerprints();

    out.rolled = true;
    // Set when the lane set, sounds or length changed, not for new steps alone.
    out.structural = replace || soundsChanged || appended || barsChanged;
    out.changed = std::move (changed);
    if (steps.commit)
    {
        // The window's commit refreshes the panels and commits with the step's name.
        undoLabel = "GENERATE";
        steps.commit (out.structural);
    }
    else
        edit ("GENERATE").commit();
    if (steps.committed)
        steps.committed (out);

    // Stored after the commit, so the take holds the finished beat; its display name then becomes
    // the name used for exports.
    storeCurrentTake();
    if (activeTakeIndex >= 0 && activeTakeIndex < (int) takes.size())
    {
        auto& take = takes[(size_t) activeTakeIndex];
        take.name = take.displayName();
        setTakeName (take.name);
    }
    if (steps.rolled)
        steps.rolled();
    const bool ownTransport = ! clock.followHost.load();
    // Skipped only when the processor runs its own transport and is already playing, so a loop in
    // progress is not started again.
    if (! (ownTransport && playRequest.load()))
        setPlaying (true);
    return out;
}
} // namespace dusker
