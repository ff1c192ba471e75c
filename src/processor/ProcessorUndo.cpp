// Undo and redo over whole states of the machine, and the debounced notice to the host.
#include "processor/DuskerProcessor.h"
#include "core/SameTake.h"
#include "processor/KnobValues.h"
#include "processor/ParameterLayout.h"

namespace dusker
{
namespace
{
constexpr int hostNoticeMs = 400;
} // namespace

// When the flag says that at most the active take can differ, a single comparison does; otherwise
// shareTakes() goes over the whole list. Reading the flag clears it, so the shortcut holds for one
// call.
const SharedTakes& DuskerProcessor::shareTakesAsTheyStand() const
{
    const auto current = (size_t) activeTakeIndex;
    if (std::exchange (sharedButCurrent, false) && sharedTakes.size() == takes.size())
    {
        // With no active take the index -1 has become a huge size_t and fails the bound. A changed
        // take gets a new shared object; the old one is left untouched because snapshots may still
        // hold it.
        if (current < takes.size() && ! sameTake (*sharedTakes[current], takes[current]))
            sharedTakes[current] = std::make_shared<const Take> (takes[current]);
    }
    else
    {
        shareTakes (takes, sharedTakes);
    }
    return sharedTakes;
}

UndoSnapshot DuskerProcessor::captureUndoState() const
{
    UndoSnapshot s;
    s.master = masterSettings();
    s.pattern = pattern;
    s.takes = shareTakesAsTheyStand();
    s.currentTake = activeTakeIndex;
    s.rollNumber = rollNumber;
    s.reverb = padReverb;
    s.takeName = takeName;
    s.humanizeSeed = humanizeSeed;
    s.probSeed = probSeed;
    copyKnobValues (parameters, s);
    s.duckTrigger = (std::int32_t) finiteParameterValue (parameters, paramid::duckTrigger);
    s.packId = kitPackId;
    s.kitId = kitId;
    s.roll = rollRecipe;
    s.varySounds = varySounds;
    s.rollWith = rollWith;
    s.padMap = padMap;
    return s;
}

// Records the state after an edit as a new step. The revision and the current take are brought up
// to date even during a restore, but the early return then keeps the restore from adding a step of
// its own.
void DuskerProcessor::pushUndoStep()
{
    ++modelRevision;
    storeCurrentTake();
    if (applyingState)
        return;
    // A snapshot left by republishState() replaces the newest step first, so undoing the coming
    // edit returns to the republished state and not to the one before it.
    if (pendingSnapshot.has_value())
    {
        if (auto* top = undoHistory.newest())
            *top = std::move (*pendingSnapshot);
        undoHistory.openTop = false;
        pendingSnapshot.reset();
    }
    auto s = captureUndoState();
    // Taking the label also empties it, so it names this step and not the next one.
    s.label = std::exchange (undoLabel, {});
    const auto revision = undoHistory.revision;
    undoHistory.push (std::move (s));
    ++editCount;
    // The host is told only when push() really moved the history's revision; editCount goes up
    // either way.
    if (undoHistory.revision != revision)
        sessionChangedForHost();
    refreshCachedSession();
}

void DuskerProcessor::undo()
{
    // A pending snapshot belongs to the step being left. If it survived, the next pushUndoStep()
    // would write it over the step arrived at. It is dropped even when there is nothing to undo.
    pendingSnapshot.reset();
    if (! undoHistory.stepBack())
        return;
    restoreUndoState (*undoHistory.newest());
    sessionChangedForHost();
}

void DuskerProcessor::redo()
{
    pendingSnapshot.reset();
    if (! undoHistory.stepForward())
        return;
    restoreUndoState (*undoHistory.newest());
    sessionChangedForHost();
}

void DuskerProcessor::setParameter (const char* id, float value)
{
    auto* p = parameters.getParameter (id);
    if (p == nullptr)
        return;
    const float normalised = p->convertTo0to1 (value);
    // The comparison is made on the normalised 0..1 value, so restoring an unchanged parameter
    // sends the host no notification.
    if (std::abs (normalised - p->getValue()) > 0.000001f)
        p->setValueNotifyingHost (normalised);
}

void DuskerProcessor::restoreUndoState (const UndoSnapshot& s)
{
    // Set for the whole restore, so that a pushUndoStep() reached from the calls below returns
    // early.
    applyingState = true;
    pattern = s.pattern;
    // The step's own values stay as they were: the takes restored are copies to edit.
    takes = copiesOf (s.takes);
    sharedTakes = s.takes;
    // Takes and shared takes match at this point, which lets the call near the end compare just
    // the active one.
    sharedButCurrent = true;
    // An index outside the list means no active take: with 3 takes, 3 becomes -1.
    activeTakeIndex = s.currentTake >= 0 && s.currentTake < (int) takes.size() ? s.currentTake : -1;
    rollNumber = s.rollNumber;
    padReverb = s.reverb;
    takeName = s.takeName;
    humanizeSeed = s.humanizeSeed;
    probSeed = s.probSeed;
    rollRecipe = s.roll;
    varySounds = s.varySounds;
    rollWith = s.rollWith;
    padMap = s.padMap;
    // Samples are loaded again only when the pack or kit differs. Both ids are stored before the
    // lookup, which reads the new kitPackId.
    if (s.packId != kitPackId || s.kitId != kitId)
    {
        kitPackId = s.packId;
        kitId = s.kitId;
        if (auto* pack = library.findPackFile (kitPackId))
        {
            loadPackKitForLanes (*pack, kitId);
            renameLanesFromKit();
        }
        else
        {
            reloadLaneSamples();
        }
    }
    setMasterSettings (s.master);
    setParameter (paramid::density, s.density);
    setParameter (paramid::ghosts, s.ghosts);
    setParameter (paramid::swing, s.swing);
    setParameter (paramid::humanize, s.humanize);
    setParameter (paramid::weird, s.weird);
    setParameter (paramid::bpm, s.bpm);
    setParameter (paramid::duckTrigger, (float) s.duckTrigger);
    patternChanged();
    applyingState = false;
    shareTakesAsTheyStand();
    refreshCachedSession();
}

void DuskerProcessor::republishState()
{
    // Keeps the earlier value and puts it back, so a call made during a restore does not end the
    // restore's guard too soon.
    const bool was = std::exchange (applyingState, true);
    patternChanged();
    applyingState = was;
    // Held until the next pushUndoStep() writes it over the newest step, or until undo or redo
    // drops it.
    pendingSnapshot = captureUndoState();
}

void DuskerProcessor::sessionChangedForHost()
{
    if (! hostDirtyNotice.callback)
        hostDirtyNotice.callback = [this]
        { updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true)); };
    // A running timer is not started again, so a burst of changes is reported about 400 ms after
    // its first one instead of being put off by each that follows.
    if (! hostDirtyNotice.isTimerRunning())
        hostDirtyNotice.startTimer (hostNoticeMs);
}
} // namespace dusker
