// Keeping the take being worked on in step with the live state, making a take the live mix,
// and turning takes into the state trees that take files and take packs keep.
#include "core/RoleTables.h"
#include "core/SessionIds.h"
#include "core/SessionReader.h"
#include "core/SessionValues.h"
#include "core/SessionWriter.h"
#include "processor/DuskerProcessor.h"
#include "processor/KnobValues.h"
#include "processor/ParameterLayout.h"
#include <cmath>

namespace dusker
{
namespace
{
// The parameters a take keeps as its mix, by normalised value.
constexpr const char* takeMixParameterIds[] = {
    paramid::masterGain, paramid::masterPan,   paramid::masterMute, paramid::ageOn,     paramid::ageMix,
    paramid::glueOn,     paramid::glueMix,     paramid::tapeOn,     paramid::tapeMix,   paramid::reverbOn,
    paramid::reverbMix,  paramid::limiterOn,   paramid::limiterMix, paramid::duckRelease, paramid::duckTrigger,
    paramid::fxBypass,
};

constexpr const char* sessionType = "DUSKER_SESSION";

// False for an invalid state as well as for a session that cannot be read, so callers need a
// single test.
bool readSessionOf (const juce::ValueTree& state, SessionState& out)
{
    return state.isValid() && readSession (state.getChildWithName (sessionType), out);
}
} // namespace

// The tree is passed by value but shares its data, so the caller's state changes. An id that is
// not in the tree is ignored and no child is added.
void setStateParameter (juce::ValueTree parameterState, const juce::String& id, float value)
{
    auto child = parameterState.getChildWithProperty ("id", id);
    if (child.isValid())
        child.setProperty ("value", value, nullptr);
}

float stateParameter (const juce::ValueTree& parameterState, const juce::String& id, float fallback)
{
    const auto child = parameterState.getChildWithProperty ("id", id);
    return child.isValid() ? sessionvalue::readFloat (child, "value", fallback) : fallback;
}

void DuskerProcessor::setTakeName (const juce::String& name)
{
    takeName = name;
    scheduleTakeBounce();
}

// An index outside the row becomes -1, meaning no active take. It is checked against the present
// size, so call this after takes has been changed: with 3 takes left, index 3 gives -1.
void DuskerProcessor::setActiveTakeIndex (int index)
{
    activeTakeIndex = index >= 0 && index < (int) takes.size() ? index : -1;
}

// Stores normalised values, the form applyTake and takeParameterValue expect. The reverb is added
// separately because it is not among the listed parameters.
void DuskerProcessor::parameterSnapshot (Take& take) const
{
    for (const auto* id : takeMixParameterIds)
        if (auto* p = parameters.getParameter (id))
            take.mixer.set (id, p->getValue());
    take.reverb = padReverb;
}

void DuskerProcessor::applyTake (const Take& take)
{
    // A take without a stored mix leaves the live mix alone, and its reverb is not applied either.
    if (take.mixer.isEmpty())
        return;
    // Parameters the take has no value for keep their live setting. The clamp keeps stored values
    // within the 0 to 1 range that a normalised parameter accepts.
    for (const auto* id : takeMixParameterIds)
        if (auto* p = parameters.getParameter (id); p != nullptr && take.mixer.contains (id))
            p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, (float) take.mixer[id]));
    padReverb = take.reverb;
    // The reverb is held in two places, and both have to change together.
    padReverbShared.store (padReverb);
}

// Starts from the full live state and replaces the parts that belong to the take, so the result
// has the same layout as a saved session. Returns an invalid tree if that state's session cannot
// be read.
juce::ValueTree DuskerProcessor::writeTake (const Take& take, const juce::String& name)
{
    Take copy = take;
    copy.name = name.trim();
    auto state = makeStateTree();
    SessionState session;
    if (! readSessionOf (state, session))
        return {};
    session.pattern = copy.pattern;
    session.reverb = copy.reverb;
    session.recipe = copy.roll;
    session.humanizeSeed = copy.humanizeSeed;
    session.probSeed = copy.probSeed;
    // The session holds this one take, so the current index must be 0 to point at it.
    session.takes = { copy };
    session.currentTake = 0;
    session.rollNumber = copy.number;
    session.grooveIndex = -1;
    session.grooveName = copy.displayName();
    // Duck amounts follow the take's lanes by index; slots beyond its last lane are set to 0 so no
    // live amount remains.
    for (size_t i = 0; i < session.duck.size(); ++i)
        session.duck[i] = i < copy.pattern.lanes.size() ? copy.pattern.lanes[i].duckAmt : 0.0f;
    state.removeChild (state.getChildWithName (sessionType), nullptr);
    state.appendChild (writeSession (session), nullptr);

    // A handle into state, so the values set below land in the returned tree.
    auto values = state.getChildWithName (parameterStateType);
    setStateParameter (values, paramid::density, copy.density);
    setStateParameter (values, paramid::ghosts, copy.ghosts);
    setStateParameter (values, paramid::weird, copy.weird);
    setStateParameter (values, paramid::swing, copy.swing);
    setStateParameter (values, paramid::humanize, copy.humanize);
    // A take without a tempo leaves the live tempo in the tree.
    if (copy.bpm > 0.0)
        setStateParameter (values, paramid::bpm, (float) copy.bpm);
    // The mixer is normalised but the tree keeps plain values, hence the conversion: on a linear
    // range of 0 to 10, a stored 0.25 is written as 2.5. readTake converts back.
    for (const auto* id : takeMixParameterIds)
        if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (parameters.getParameter (id)); p != nullptr && copy.mixer.contains (id))
            if (values.getChildWithProperty ("id", id).isValid())
                setStateParameter (values, id, p->convertFrom0to1 ((float) copy.mixer[id]));
    return state;
}

// Builds the take in a local and moves it to out at the end, so a failed read leaves out as it
// was.
bool DuskerProcessor::readTake (const juce::ValueTree& state, Take& out) const
{
    SessionState session;
    if (! readSessionOf (state, session))
        return false;
    Take take;
    // The take comes from the session's own pattern, reverb and recipe; the takes listed inside
    // that session are not read.
    take.pattern = std::move (session.pattern);
    take.reverb = session.reverb;
    take.roll = session.recipe;
    // A seed of 0 counts as not stored, and the take keeps the seed it was created with.
    if (session.humanizeSeed != 0)
        take.humanizeSeed = session.humanizeSeed;
    if (session.probSeed != 0)
        take.probSeed = session.probSeed;

    const auto values = sanitizeParameterState (state.getChildWithName (parameterStateType));
    take.density = stateParameter (values, paramid::density, take.density);
    take.ghosts = stateParameter (values, paramid::ghosts, take.ghosts);
    take.weird = stateParameter (values, paramid::weird, take.weird);
    take.swing = stateParameter (values, paramid::swing, take.swing);
    take.humanize = stateParameter (values, paramid::humanize, take.humanize);
    // The fallback of 0 means no tempo, which adoptTake and writeTake then leave out.
    take.bpm = stateParameter (values, paramid::bpm, 0.0f);
    for (const auto* id : takeMixParameterIds)
    {
        const auto child = values.getChildWithProperty ("id", id);
        // A missing value is left out of the mixer instead of being stored as 0, because applyTake
        // would push a stored 0 into the live parameter.
        if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (parameters.getParameter (id));
            p != nullptr && child.isValid() && child.hasProperty ("value"))
            take.mixer.set (id, p->convertTo0to1 (sessionvalue::readFloat (child, "value", 0.0f)));
    }

    // A take of another kit fills its empty lanes from that kit, when the library has it.
    if (session.packId != kitPackId || session.kitId != kitId)
        if (const auto* kit = library.findPackKit (session.packId, session.kitId))
            for (auto& lane : take.pattern.lanes)
            {
                const auto& r = lane.sample;
                const bool hasSound = (r.isExternal && r.externalPath.isNotEmpty())
                                      || (! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty());
                const auto sample = kit->samplesByRole[roleId (lane.role)];
                // Lanes with a sound of their own keep it, and a role the kit has no sample for
                // stays empty.
                if (hasSound || lane.ns || sample.isEmpty())
                    continue;
                // Naming the other kit's pack and sample outright keeps the lane on that sound
                // although the live kit is a different one.
                lane.sample = {};
                lane.sample.packId = session.packId;
                lane.sample.sampleId = sample;
            }
    out = std::move (take);
    return true;
}

// Adds user kits that came with a state. A kit whose id the library already has is skipped, so the
// library's version stays.
void DuskerProcessor::restoreSessionKits (const juce::ValueTree& state)
{
    SessionState session;
    if (! readSessionOf (state, session))
        return;
    juce::ValueTree unknown { ids::userKitsType };
    for (const auto& child : session.userKits)
    {
        UserKit kit;
        if (UserKit::fromValueTree (child, kit) && library.findUserKit (kit.id) == nullptr)
            unknown.appendChild (child.createCopy(), nullptr);
    }
    // With nothing new to adopt, the library is left alone and neither refresh runs.
    if (unknown.getNumChildren() > 0)
    {
        library.adoptSessionKits (unknown);
        refreshPhoneKit();
        refreshBuiltKits();
    }
}

// The way back from adoptTake: live pattern, mix, reverb, knobs, recipe and seeds go into the
// active take. Without an active take nothing is stored, which is why taking out or replacing that
// take sets the index to -1.
void DuskerProcessor::storeCurrentTake()
{
    if (activeTakeIndex < 0 || activeTakeIndex >= (int) takes.size())
        return;
    auto& take = takes[(size_t) activeTakeIndex];
    take.pattern = pattern;
    for (const auto* id : takeMixParameterIds)
        if (auto* p = parameters.getParameter (id))
            take.mixer.set (id, p->getValue());
    take.reverb = padReverb;
    copyKnobValues (parameters, take);
    take.roll = rollRecipe;
    take.humanizeSeed = humanizeSeed;
    take.probSeed = probSeed;
}

// Looks at the chosen kit, the loaded kit, the live pattern and then the stored takes, stopping at
// the first use found. An empty id is in use nowhere.
bool DuskerProcessor::isPackInUse (const juce::String& packId) const
{
    if (packId.isEmpty())
        return false;
    if (packId == kitPackId)
        return true;
    // The kit the sound bank holds is tested separately from kitPackId, so a pack counts as in use
    // if either one names it.
    if (const auto* kit = soundBank.getCurrent(); kit != nullptr && kit->packId == packId)
        return true;
    auto names = [&] (const SampleRef& r) { return ! r.isExternal && r.sampleId.isNotEmpty() && r.packId == packId; };
    // Both extra layers count even when switched off, since their references remain and can be
    // played once the layer is turned on.
    auto laneNames = [&] (const Lane& lane) { return names (lane.sample) || names (lane.layerRefs[0]) || names (lane.layerRefs[1]); };
    if (std::any_of (pattern.lanes.begin(), pattern.lanes.end(), laneNames))
        return true;
    return std::any_of (takes.begin(), takes.end(), [&] (const Take& take)
                        { return std::any_of (take.pattern.lanes.begin(), take.pattern.lanes.end(), laneNames); });
}
} // namespace dusker
