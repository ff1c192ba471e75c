#include "ui/generator/LoopRoller.h"
#include "core/GrooveStyle.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "grooves/GrooveFeel.h"
#include "grooves/PercussionStyles.h"
#include "grooves/StyleCatalogue.h"
#include "grooves/roll/Mix64.h"
#include "processor/KnobValues.h"
#include "processor/ParameterLayout.h"
#include "processor/PatternBars.h"
#include "ui/generator/AutoDucking.h"
#include "ui/generator/RollCaptions.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
constexpr std::uint64_t G = golden;

double unitOf (std::uint64_t z) noexcept
{
    return (double) (mix64 (z) >> 11) * 0x1.0p-53;
}

bool usableMultiplier (double m) noexcept
{
    return m == 0.25 || m == 0.5 || m == 2.0 || m == 4.0;
}

float parameterOr (const DuskerProcessor& p, const char* id, float fallback)
{
    if (auto* v = p.parameters.getRawParameterValue (id))
    {
        const float x = v->load();
        return std::isfinite (x) ? x : fallback;
    }
    return fallback;
}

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

int roundHalfAway (double t) noexcept
{
    return (int) std::round (t);
}
} // namespace

double rollTempo (const DuskerProcessor& p)
{
    return p.currentBpm();
}

void setPlainParameter (DuskerProcessor& p, const char* id, float value)
{
    if (auto* param = p.parameters.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

RollRequest fillRollRequest (const DuskerProcessor& p, StyleKey key)
{
    RollRequest r;
    const auto& s = p.rollRecipe;
    r.mode = s.generationMode;
    r.percussionStyle = s.percussionStyle;
    r.density = parameterOr (p, paramid::density, 0.5f);
    r.ghosts = parameterOr (p, paramid::ghosts, 0.35f);
    r.weird = parameterOr (p, paramid::weird, 0.5f);
    r.fills = s.fills;
    r.hit = s.hit;
    r.style = key;
    const double m = p.pattern.timeMultiplier;
    r.tempo = rollTempo (p) / (usableMultiplier (m) ? m : 1.0);
    return r;
}

void ensureFirstTake (DuskerProcessor& p, bool force)
{
    if (! p.takes.empty())
        return;
    const bool content = std::any_of (p.pattern.lanes.begin(), p.pattern.lanes.end(), [] (const Lane& lane) {
        return std::any_of (lane.steps.begin(), lane.steps.end(), [] (const StepHits& h) { return ! h.empty(); });
    });
    if (! force && ! content)
        return;
    Take take;
    take.number = 1;
    take.name = p.takeName;
    p.takes.push_back (std::move (take));
    p.setActiveTakeIndex (0);
    p.storeCurrentTake();
}

int firstUserKit (const LibraryIndex& library)
{
    const auto& kits = library.getKits();
    for (size_t i = 0; i < kits.size(); ++i)
        if (kits[i].packId.startsWith ("user."))
            return (int) i;
    return -1;
}

bool loadKitOntoLanes (DuskerProcessor& p, int kitIndex)
{
    if (! p.loadKit (kitIndex))
        return false;
    p.applyKitToLanes (false);
    return true;
}

bool placePlayableSound (LibraryIndex& library, Role role, Lane& lane, const juce::String& packId,
                         const juce::String& sampleId)
{
    if (packId.isEmpty() || sampleId.isEmpty() || library.findPackSample (packId, sampleId) == nullptr)
        return false;
    const auto identity = library.identify (packId, sampleId);
    if (identity.conf < 0.6f || identity.kind == SoundKind::unknown || identity.loop)
        return false;
    switch (identity.kind)
    {
        case SoundKind::sfx: case SoundKind::vinyl: case SoundKind::vox: case SoundKind::loop:
        case SoundKind::melodic: case SoundKind::snareRoll: return false;
        default: break;
    }
    if (juce::String (soundKindRow (identity.kind).roleId) != roleId (role))
        return false;
    const auto sample = library.loadSample (packId, sampleId);
    if (sample == nullptr || sample->buffer.getNumChannels() < 1 || sample->buffer.getNumSamples() < 1)
        return false;
    float peak = 0.0f;
    for (int ch = 0; ch < sample->buffer.getNumChannels(); ++ch)
    {
        const auto range = sample->buffer.findMinMax (ch, 0, sample->buffer.getNumSamples());
        peak = std::max ({ peak, std::abs (range.getStart()), std::abs (range.getEnd()) });
    }
    if (! std::isfinite (peak) || peak <= 1e-7f)
        return false;
    lane.sample = SampleRef {};
    lane.sample.packId = packId;
    lane.sample.sampleId = sampleId;
    lane.ns = false;
    lane.name = sample->name;
    return true;
}

LoopRoller::LoopRoller (DuskerProcessor& processor, juce::File recentRolls)
    : p (processor), recent (std::make_unique<RollMemory> (std::move (recentRolls))), rollHistory (recent.get())
{
    nextSeed = [] { return (std::uint64_t) juce::Random::getSystemRandom().nextInt64(); };
    editor.useLibraryKit = [this] (int kitIndex) { return loadKitOntoLanes (p, kitIndex); };
    sounds.allowsPack = [this] (const juce::String& packId) {
        const auto scope = p.soundSourcesFor (p.rollRecipe);
        return ! scope.restricted || scope.packIds.contains (packId);
    };
    sounds.dropStandIn808Kicks = [this] { return p.dropComposed808Lanes(); };
    sounds.stampStandInSounds = [this] { p.refreshBandFingerprints(); };
    sounds.percussion = [this] (int style, std::uint64_t seed, float density, bool newSounds, PatternModel& work,
                                double tempo, int bars) {
        const auto scope = p.soundSourcesFor (p.rollRecipe);
        const auto picks = p.generatePercussion ((std::uint8_t) style, seed, density, newSounds, &work, tempo, &scope, bars);
        return PercussionOutcome { picks.ok, picks.changed, picks.lanes, picks.message, picks.kindNames };
    };
    sounds.chooseSounds = [this] (StyleKey key, float density, std::uint64_t v) {
        const auto scope = p.soundSourcesFor (p.rollRecipe);
        SoundPolicy policy;
        policy.active = scope.restricted;
        policy.packIds = scope.packIds;
        policy.sampleKeys = scope.collectionSounds;
        SoundsOutcome out;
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
            for (int i = (int) p.pattern.lanes.size() - 1; i >= 0 && out.ambianceLane < 0; --i)
                if (p.pattern.lanes[(size_t) i].role == Role::ambiance && ! p.pattern.lanes[(size_t) i].sample.sampleId.isEmpty())
                    out.ambianceLane = i;
        }
        for (int lane : p.rerollSounds (v ^ 0x5deece66dull, key, &scope))
            out.rerolled.push_back (lane);
        out.changed = out.changed || ! out.rerolled.empty();
        return out;
    };
}

void LoopRoller::show (const juce::String& text) const
{
    if (editor.caption)
        editor.caption (text);
}

juce::String LoopRoller::tempoCaption (bool withTempo) const
{
    return tempoCaptionFor (p.pattern, rollTempo (p), withTempo);
}

bool LoopRoller::ensureRollKit()
{
    auto& library = p.library;
    if (p.currentKitIndex() >= 0)
        return true;
    if (! library.getKits().empty())
    {
        const int user = firstUserKit (library);
        if (editor.useLibraryKit)
            editor.useLibraryKit (user >= 0 ? user : 0);
        return true;
    }
    const auto downloads = editor.downloadSummary ? editor.downloadSummary() : std::pair<juce::String, float> {};
    if (downloads.first.isNotEmpty())
    {
        rollWhenKitLands = true;
        show ("ROLLS WHEN THE KIT LANDS");
        refreshKitWait();
        return false;
    }
    if (editor.openLibrary)
        editor.openLibrary (0);
    show ("PICK A KIT TO ROLL WITH");
    return false;
}

void LoopRoller::refreshKitWait()
{
    if (! editor.setKitWait)
        return;
    const bool kit = p.currentKitIndex() >= 0 || ! p.library.getKits().empty();
    if (kit)
    {
        editor.setKitWait (0, 0.0f, false);
        return;
    }
    const auto downloads = editor.downloadSummary ? editor.downloadSummary() : std::pair<juce::String, float> {};
    const bool running = downloads.first.isNotEmpty();
    if (! running)
        rollWhenKitLands = false;
    editor.setKitWait (running ? 2 : 1, downloads.second, rollWhenKitLands);
}

bool LoopRoller::addBasicLanes (PatternModel& work, bool& appended)
{
    const auto* kit = p.kitPackId.isNotEmpty() ? p.library.findPackKit (p.kitPackId, p.kitId) : nullptr;
    const auto allowed = [this] (const juce::String& pack) { return ! sounds.allowsPack || sounds.allowsPack (pack); };
    for (auto role : { Role::kick, Role::snare, Role::closedHat })
    {
        if (std::any_of (work.lanes.begin(), work.lanes.end(), [role] (const Lane& l) { return l.role == role; }))
            continue;
        if ((int) work.lanes.size() >= patternlimit::maxLanes)
        {
            show ("MAKE ROOM FOR KICK, SNARE AND HI-HAT / REMOVE A LANE, THEN GENERATE");
            return false;
        }
        auto lane = makeLane (role);
        const auto kitSample = kit != nullptr ? kit->samplesByRole[roleId (role)] : juce::String();
        const auto choices = p.soundChoicesForRole (role);
        bool placed = kit != nullptr && allowed (p.kitPackId)
                      && placePlayableSound (p.library, role, lane, p.kitPackId, kitSample);
        for (size_t i = 0; ! placed && i < choices.size(); ++i)
            placed = allowed (choices[i].packId)
                     && placePlayableSound (p.library, role, lane, choices[i].packId, choices[i].sampleId);
        if (! placed && kit != nullptr && ! allowed (p.kitPackId))
            placed = placePlayableSound (p.library, role, lane, p.kitPackId, kitSample);
        for (size_t i = 0; ! placed && i < choices.size(); ++i)
            placed = placePlayableSound (p.library, role, lane, choices[i].packId, choices[i].sampleId);
        if (! placed)
        {
            show ("NO PLAYABLE " + missingRoleLabel (role) + " SOUND / ADD A DRUM KIT, THEN GENERATE");
            return false;
        }
        work.lanes.push_back (std::move (lane));
        appended = true;
    }
    if (appended)
        for (auto& page : work.pages)
            if (! page.empty())
                page.resize (work.lanes.size());
    return true;
}

void LoopRoller::applyFeel (bool percussion, StyleKey key, int c, std::uint64_t v, const RollSettings& s)
{
    float swing = 0.0f, humanize = 0.0f;
    if (! percussion)
    {
        const auto gf = feelForStyle (key, s.leanSwing, s.leanTolva, s.leanLoose);
        p.pattern.feel = rollFeelForStyle (key, s.leanSwing, s.leanTolva, s.leanLoose, v);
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
        t.groupShiftMs[3] = s.leanTolva * 12.0f + (spec != nullptr ? spec->shiftMs : 0.0f);
        t.jitterMs = std::max (s.leanLoose, 0.0f) * 8.0f;
        t.seed = v;
        p.pattern.feel = makeFeelTiming (t);
        const float sw = std::clamp (s.leanSwing, -1.0f, 1.0f), h = std::clamp (s.leanLoose, -1.0f, 1.0f);
        if (spec != nullptr)
        {
            const float base = spec->swing, hb = spec->humanize;
            swing = sw < 0.0f ? (sw + 1.0f) * base : (0.95f - base) * sw + base;
            humanize = h < 0.0f ? (h + 1.0f) * hb : (1.0f - hb) * h + hb;
        }
        else
        {
            swing = s.leanSwing * 0.83f + 0.12f;
            humanize = s.leanLoose * 0.65f + 0.14f;
        }
    }
    swing = std::clamp (swing, 0.0f, 0.95f);
    humanize = std::clamp (humanize, 0.0f, 1.0f);
    setPlainParameter (p, paramid::swing, swing);
    setPlainParameter (p, paramid::humanize, humanize);
    if (editor.feelChanged)
        editor.feelChanged (swing, humanize);
}

void LoopRoller::generateLoop()
{
    auto& live = p.pattern;
    const auto before = rollFingerprint (live);
    const RollSettings s = p.rollRecipe;
    const bool percussion = s.generationMode == rolllimit::percussionMode;

    int bars = 0;
    if (s.bars >= 1)
        bars = std::min<int> (s.bars, rolllimit::maxBars);
    else
    {
        bars = std::clamp ((int) live.bars, 1, maxBars);
        if (! percussion && s.family != 7)
            bars = s.family == 6 ? 4 : (bars <= 2 ? 2 : bars);
    }

    const auto v = nextSeed();
    int c = s.percussionStyle;
    if (c == 0)
        c = firstEnsembleStyle + (int) (mix64 (v ^ 0xf331f33100d000d0ull) % 9u);

    const bool keepTempo = s.tempoLock || p.clock.followHost.load();
    double tempo = rollTempo (p);
    if (! keepTempo)
    {
        if (const auto* spec = percussionStyleSpec (c))
        {
            const double a = (unitOf (v + 2 * G) + unitOf (v + G)) / 2.0;
            const double t = a < 0.5 ? spec->tempoMin + (spec->tempoDefault - spec->tempoMin) * 2.0 * a
                                     : spec->tempoDefault + (spec->tempoMax - spec->tempoDefault) * 2.0 * (a - 0.5);
            tempo = roundHalfAway (std::clamp (t, spec->tempoMin, spec->tempoMax));
        }
        else
            tempo = 90.0 + (double) (v % 35u);
    }

    PatternModel work = live;
    juce::String message;
    juce::StringArray names;
    std::vector<std::int32_t> rerolled;
    std::int32_t ambianceLane = -1;
    bool replace = false, soundsChanged = false, appended = false;

    if (percussion)
    {
        if (sounds.percussion)
        {
            const double m = live.timeMultiplier;
            auto outcome = sounds.percussion (c, v, parameterOr (p, paramid::density, 0.5f), p.varySounds, work,
                                              usableMultiplier (m) ? tempo / m : tempo, bars);
            if (! outcome.ok)
            {
                show (outcome.message);
                return;
            }
            replace = true;
            soundsChanged = outcome.soundsChanged;
            names = outcome.names;
            message = outcome.message;
        }
    }
    else if (live.lanes.empty() || (live.rollOn && live.rollMode == rolllimit::percussionMode))
    {
        if (! addBasicLanes (work, appended))
            return;
        replace = appended;
    }

    if (editor.clearEditedMark)
        editor.clearEditedMark();
    const float swingNow = parameterOr (p, paramid::swing, 0.0f), humanizeNow = parameterOr (p, paramid::humanize, 0.0f);
    auto glideFrom = editor.glideHits ? editor.glideHits() : std::nullopt;
    const auto h0 = glideFrom ? *glideFrom : timedHits (live, swingNow, humanizeNow, p.humanizeSeed.load());

    ensureFirstTake (p, true);
    p.pushUndoStep();
    p.undoLabel = "GENERATE";
    // The sound steps commit on their own; folded into one step, undo goes back before the roll.
    struct OneStep
    {
        UndoHistory& history;
        explicit OneStep (UndoHistory& h) : history (h) { history.openTop = false; history.merge = true; }
        ~OneStep() { history.merge = false; history.openTop = false; }
    } oneStep (p.undoHistory);

    if (replace)
    {
        if (editor.closeNotePopover)
            editor.closeNotePopover();
        live = work;
    }

    auto key = pickStyleKey (s.family, s.variant, v ^ 0x57a1e5e1ec7ull);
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

    const bool barsChanged = bars != live.bars;
    if (barsChanged)
    {
        if (editor.closeNotePopover)
            editor.closeNotePopover();
        setBars (live, bars);
    }

    juce::String warning;
    if (keepTempo && ! percussion)
        warning = tempoWarning (key, rollTempo (p));

    if (! keepTempo)
    {
        if (! percussion)
            tempo = pickStyleTempo (key, v ^ 0x7e3907e3907ull);
        setPlainParameter (p, paramid::bpm, (float) juce::roundToInt (tempo));
        if (editor.rememberRollKnobs)
            editor.rememberRollKnobs();
    }

    auto request = fillRollRequest (p, key);
    request.percussionStyle = (std::uint8_t) c;

    if (! percussion)
    {
        if (sounds.dropStandIn808Kicks && sounds.dropStandIn808Kicks())
            soundsChanged = true;
        if (p.varySounds && sounds.chooseSounds)
        {
            auto outcome = sounds.chooseSounds (key, request.density, v);
            soundsChanged = soundsChanged || outcome.changed;
            names.addArray (outcome.names);
            rerolled = outcome.rerolled;
            ambianceLane = outcome.ambianceLane;
        }
    }

    request.laneTraits = p.laneTraits (request.tempo);
    auto changed = rollHistory.roll (live, request, v, before);

    p.humanizeSeed = v;
    p.probSeed = v ^ 0xa24baed4963ee407ull;

    if (trap)
        for (auto& lane : live.lanes)
        {
            if (lane.role != Role::kick || lane.choke != 0 || p.identifyLaneSound (lane).kind != SoundKind::kick808)
                continue;
            int group = 1;
            while (std::any_of (live.lanes.begin(), live.lanes.end(), [group] (const Lane& l) { return l.choke == group; }))
                ++group;
            lane.choke = group;
        }

    bool ducked = false;
    if (! percussion)
        ducked = s.autoDucking && applyAutoDucking (live, key.family, request.tempo);
    applyFeel (percussion, key, c, v, s);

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
    for (auto index : rerolled)
        if (std::find (changed.begin(), changed.end(), index) == changed.end())
            changed.push_back (index);
    if (ambianceLane >= 0 && std::find (changed.begin(), changed.end(), ambianceLane) == changed.end())
        changed.push_back (ambianceLane);

    if (sounds.stampStandInSounds)
        sounds.stampStandInSounds();

    const bool structural = replace || soundsChanged || appended || barsChanged;
    p.undoLabel = "GENERATE";
    if (editor.commit)
        editor.commit (structural);
    else
        p.patternChanged();
    if (ducked && editor.refreshMixer)
        editor.refreshMixer();
    if (editor.refreshLane)
        for (int index : changed)
            editor.refreshLane (index);

    auto caption = "THIS ROLL: " + tempoCaption (true);
    if (! names.isEmpty())
        caption << juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) << names.joinIntoString (" + ");
    show (message.isNotEmpty() ? message : warning.isNotEmpty() ? warning : caption);

    if (editor.restartVinyl)
        editor.restartVinyl();
    if (editor.startGlide)
        editor.startGlide (h0,
                           timedHits (live, parameterOr (p, paramid::swing, 0.0f),
                                      parameterOr (p, paramid::humanize, 0.0f), p.humanizeSeed.load()),
                           16 * std::clamp ((int) live.bars, 1, maxBars));
    if (editor.rememberRollKnobs)
        editor.rememberRollKnobs();
    p.storeCurrentTake();
    if (p.activeTakeIndex >= 0 && p.activeTakeIndex < (int) p.takes.size())
    {
        auto& take = p.takes[(size_t) p.activeTakeIndex];
        take.name = take.displayName();
        p.setTakeName (take.name);
    }
    if (editor.rolled)
        editor.rolled();
    const bool ownTransport = ! p.clock.followHost.load();
    if (! (ownTransport && p.playRequest.load()))
        p.setPlaying (true);
}
} // namespace dusker
