// Host state: the "DUSKER_STATE" tree of parameters and session, its block in the host
// project, and opening a session (parked when it arrives off the message thread).
#include "core/KnownTakes.h"
#include "core/SessionCleaner.h"
#include "core/SessionIds.h"
#include "core/SessionReader.h"
#include "core/SessionValues.h"
#include "core/SessionWriter.h"
#include "core/TakeTexts.h"
#include "core/LaneReadAhead.h"
#include "core/TreeRelease.h"
#include "core/TreeXml.h"
#include "core/Utf8Check.h"
#include "diagnostics/ActivityScope.h"
#include "diagnostics/DiagnosticsLog.h"
#include "processor/DuskerProcessor.h"
#include "processor/HostStateSize.h"
#include "core/HitLayout.h"
#include "processor/ParameterLayout.h"
#include "core/XmlText.h"
#include <cstring>

namespace dusker
{
namespace
{
constexpr const char* stateType = "DUSKER_STATE";
constexpr const char* autoMixKey = "autoMixAnalysis";
constexpr std::uint32_t stateMagic = 0x21324356; // "VC2!"
constexpr juce::uint32 sessionOpenWaitMs = 2000;

bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}

// The block juce::AudioProcessor::copyXmlToBinary makes from the text of its tree, copied
// into the block once, at its final size.
void writeBlock (const std::string& text, juce::MemoryBlock& dest)
{
    dest.setSize (8 + text.size() + 1);
    auto* bytes = static_cast<char*> (dest.getData());
    const std::uint32_t header[] = { juce::ByteOrder::swapIfBigEndian (stateMagic),
                                     juce::ByteOrder::swapIfBigEndian ((std::uint32_t) text.size()) };
    std::memcpy (bytes, header, sizeof (header));
    std::memcpy (bytes + 8, text.data(), text.size());
    bytes[8 + text.size()] = 0;
}

void writeBlock (const juce::ValueTree& tree, juce::MemoryBlock& dest)
{
    if (! tree.isValid())
        return;
    std::string text;
    treexml::appendText (tree, text);
    writeBlock (text, dest);
}

// JUCE's own comparison hands memcmp the null data of an empty block.
bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept
{
    return a.getSize() == b.getSize() && (a.isEmpty() || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}
} // namespace

juce::ValueTree DuskerProcessor::sanitizeParameterState (const juce::ValueTree& state)
{
    auto copy = state.createCopy();
    for (auto child : copy)
    {
        if (! child.hasProperty ("value"))
            continue;
        // Read here as a number, so the parameters never meet the text: JUCE's own reading of it
        // overflows on a long exponent.
        const auto value = sessionvalue::readDouble (child, "value", std::numeric_limits<double>::quiet_NaN());
        if (std::isfinite (value))
            child.setProperty ("value", value, nullptr);
        else
            child.removeProperty ("value", nullptr);
    }
    return copy;
}

void DuskerProcessor::restoreParameters (const juce::ValueTree& state)
{
    parameters.replaceState (sanitizeParameterState (state));
    // A switch keeps the raw value a host last set (0.37 reads as off), and the restore skips a
    // parameter whose meaning did not change: the host must read back the saved 0 or 1.
    for (auto* p : getParameters())
        if (dynamic_cast<juce::AudioParameterBool*> (p) != nullptr)
            if (const float v = p->getValue(); v != 0.0f && v != 1.0f)
                p->setValueNotifyingHost (v >= 0.5f ? 1.0f : 0.0f);
}

SessionState DuskerProcessor::sessionFromMembers (bool withTakes) const
{
    SessionState s;
    s.pattern = pattern;
    s.reverb = padReverb;
    if (const auto* kit = soundBank.getCurrent())
    {
        // The kit that is loaded, not one asked for that never loaded.
        s.packId = kit->packId;
        s.kitId = kit->kitId;
    }
    juce::StringArray kitsInUse;
    for (const auto& k : library.getUserKits())
        if (isPackInUse (k.id))
            kitsInUse.add (k.id);
    s.userKits = library.userKitsState (kitsInUse);
    s.grooveName = takeName;
    s.favourites = favourites;
    if (withTakes)
        s.takes = takes;
    s.currentTake = activeTakeIndex;
    s.rollNumber = rollNumber;
    s.varyPercent = varyPercent;
    s.varySounds = varySounds;
    s.rollWith = rollWith;
    s.recipe = rollRecipe;
    s.padMap = padMap;
    s.uiScale = uiScale;
    s.pageBars = pageBars;
    s.copyImportedSamples = copyImportedSamples;
    const auto record = recorder.settings();
    s.countIn = record.countIn;
    s.recReplace = record.replace;
    s.recStrength = record.strength;
    s.snap = recorder.recordGrid();
    s.syncTempo = syncTempo;
    s.clickOn = metronome.on;
    s.clickLevel = metronome.level;
    s.clickDiv = Metronome::stepsFromDivision (metronome.division);
    const auto pads = padInput.settings();
    s.padFixedVel = pads.padFixedVel;
    s.padVel = pads.padVel;
    s.repeatRate = pads.repeatRate;
    s.midiChannel = pads.midiChannel;
    s.velCurve = pads.velCurve;
    s.humanizeSeed = humanizeSeed;
    s.probSeed = probSeed;
    for (int slot = 0; slot < learnSlotCount; ++slot)
        if (const int cc = midiLearn.learnedController (slot); cc >= 0)
            s.midiLinks.push_back ({ learnableParameterIds[(size_t) slot], cc });
    for (size_t i = 0; i < s.duck.size(); ++i)
        s.duck[i] = i < pattern.lanes.size() ? pattern.lanes[i].duckAmt : 0.0f;
    return s;
}

juce::ValueTree DuskerProcessor::makeStateTree()
{
    storeCurrentTake();
    juce::ValueTree tree (stateType);
    tree.appendChild (parameters.copyState(), nullptr);
    tree.appendChild (writeSession (sessionFromMembers()), nullptr);
    return tree;
}

void DuskerProcessor::refreshCachedSession()
{
    // Each caller has just captured the takes for an undo step.
    auto committed = std::make_shared<CommittedSession>();
    committed->head = sessionFromMembers (false);
    committed->takes = sharedTakes;
    std::shared_ptr<const CommittedSession> session = std::move (committed);
    const juce::ScopedLock lock (cachedSessionLock);
    std::swap (cachedSession, session);
}

void DuskerProcessor::getStateInformation (juce::MemoryBlock& dest)
{
    {
        const juce::ScopedLock lock (pendingLock);
        if (pendingTree.isValid())
        {
            writeBlock (pendingTree, dest);
            return;
        }
    }

    juce::ValueTree tree;
    juce::ValueTree shelf;
    if (onMessageThread())
    {
        // The takes' texts are kept from the save before: only the takes changed since are
        // written again, into the shelf of the session written without them.
        storeCurrentTake();
        knownTakes->keepPlaces (takes.size());
        tree = juce::ValueTree (stateType);
        tree.appendChild (parameters.copyState(), nullptr);
        auto session = writeSessionHead (headSession());
        shelf = session.getChildWithName (ids::shelfType);
        tree.appendChild (session, nullptr);
    }
    else
    {
        // Off the message thread the live model may be mid-edit: serve the session as it
        // stood at the last commit, with the parameters as they are now.
        tree = juce::ValueTree (stateType);
        tree.appendChild (parameters.copyState(), nullptr);
        std::shared_ptr<const CommittedSession> session;
        {
            const juce::ScopedLock lock (cachedSessionLock);
            session = cachedSession;
        }
        if (session != nullptr)
            tree.appendChild (writeSession (session->head, session->takes), nullptr);
    }
    if (const auto analysis = keptAutoMix.savedForm(); ! analysis.isVoid())
        tree.setProperty (autoMixKey, analysis, nullptr);
    if (shelf.isValid())
        writeBlock (takeTexts->blockText (tree, shelf, shareTakesAsTheyStand()), dest);
    else
        writeBlock (tree, dest);
    if (onMessageThread())
        rememberHostState (dest.getData(), dest.getSize(), tree.getChildWithName (parameterStateType));
    releaseTree (tree);
}

namespace
{
juce::StringArray takeNamesOf (const std::vector<Take>& takes)
{
    juce::StringArray names;
    for (const auto& take : takes)
        names.add (juce::String (take.number) + " " + take.name);
    return names;
}

juce::MemoryBlock analysisOf (const KeptAutoMix& kept)
{
    const auto form = kept.savedForm();
    const auto* data = form.getBinaryData();
    return data != nullptr ? *data : juce::MemoryBlock();
}
} // namespace

SessionState DuskerProcessor::headSession() const
{
    auto head = sessionFromMembers (false);
    if (! takes.empty())
        head.takes.resize (1); // the shelf, which keeps the current take, is written while there are takes
    return head;
}

void DuskerProcessor::rememberHostState (const void* data, size_t size, const juce::ValueTree& parameterState)
{
    auto& memory = hostStateMemory;
    bool parked = false;
    {
        const juce::ScopedLock lock (pendingLock);
        parked = pendingSession != nullptr || pendingTree.isValid();
    }
    if (! sessionOpened || parked)
    {
        memory.forget();
        return;
    }
    // The bytes of the block before are written over: a block of the same size takes no new
    // memory.
    memory.valid = false;
    memory.bytes.replaceAll (data, size);
    memory.parameters = parameterState.createCopy();
    memory.head = writeSessionHead (headSession());
    memory.autoMix = analysisOf (keptAutoMix);
    memory.takes = takeNamesOf (takes);
    memory.revision = modelRevision;
    memory.valid = true;
}

bool DuskerProcessor::isRememberedHostState (const void* data, size_t size) const
{
    const auto& memory = hostStateMemory;
    if (! memory.holds (data, size) || memory.revision != modelRevision || ! sessionOpened)
        return false;
    {
        const juce::ScopedLock lock (pendingLock);
        if (pendingSession != nullptr || pendingTree.isValid())
            return false;
    }
    // Edits move the revision; what moves without one (names, layout, settings) shows in the
    // session's own tree, which costs a small part of the takes'.
    if (! sameBytes (memory.autoMix, analysisOf (keptAutoMix)) || memory.takes != takeNamesOf (takes))
        return false;
    return writeSessionHead (headSession()).isEquivalentTo (memory.head);
}

void DuskerProcessor::setStateInformation (const void* data, int size)
{
    diagnostics::DiagnosticsLog::instance().breadcrumb ("session handed in, bytes", (double) size);
    if (data == nullptr || size < 9 || size > maxHostStateBytes)
        return;
    // A host's undo, compare or preset recall hands back the block it was just given.
    if (onMessageThread() && isRememberedHostState (data, (size_t) size))
    {
        restoreParameters (hostStateMemory.parameters);
        diagnostics::DiagnosticsLog::instance().write ("session from the host unchanged");
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return;
    const auto length = (std::int32_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return;
    const auto* textStart = reinterpret_cast<const char*> (bytes + 8);
    const auto textBytes = std::min ((size_t) length, (size_t) size - 8);
    // JUCE's texts end at the first zero byte.
    const auto* zero = static_cast<const char*> (std::memchr (textStart, 0, textBytes));
    const auto textLength = zero == nullptr ? textBytes : (size_t) (zero - textStart);
    if (! utf8::isWellFormed (textStart, textLength))
        return;
    // The form this writer saves is read straight into the tree; any other goes through the
    // checked parser. On the message thread the session opens at once, so it is cleaned as it
    // is read and its lanes' steps and modules are read straight from the text; elsewhere the
    // tree is kept as it came until then.
    const bool cleanWhileReading = onMessageThread();
    const SessionCleaningFilter cleaning (stateType);
    LaneTaker laneChildren;
    auto tree = cleanWhileReading ? treexml::readPlain (textStart, textLength, xmlDepthLimit, cleaning, laneChildren, *knownTakes)
                                  : treexml::readPlain (textStart, textLength, xmlDepthLimit);
    if (tree.has_value())
    {
        const bool opened = loadStateTree (*tree, false, true, cleanWhileReading ? StateTreeHold::cleaned : StateTreeHold::owned);
        if (opened && cleanWhileReading)
            rememberHostState (data, (size_t) size, tree->getChildWithName (parameterStateType));
        // What is known is the message thread's: a block read elsewhere never met it.
        if (cleanWhileReading)
            knownTakes->blockRead();
        releaseTree (*tree);
        return;
    }
    if (cleanWhileReading)
        knownTakes->blockRead();
    const auto text = utf8::toText (textStart, textLength);
    if (! text.has_value())
        return;
    const auto xml = parseXmlText (*text);
    if (xml == nullptr)
        return;
    loadStateTree (treexml::read (*xml), false, true, StateTreeHold::owned);
}

bool DuskerProcessor::loadStateTree (const juce::ValueTree& tree, bool keepLayout, bool fromHost, StateTreeHold hold)
{
    if (tree.hasType (parameterStateType))
    {
        restoreParameters (tree);
        return true;
    }
    if (! tree.hasType (stateType))
        return false;
    if (const auto state = tree.getChildWithName (parameterStateType); state.isValid())
        restoreParameters (state);

    auto session = std::make_unique<SessionState>();
    // Off the message thread the tree is kept as it came, to be saved again until it opens.
    auto sessionTree = tree.getChildWithName ("DUSKER_SESSION");
    const bool read = hold == StateTreeHold::shared || ! onMessageThread() ? readSession (sessionTree, *session)
                      : hold == StateTreeHold::owned                      ? readOwnedSession (sessionTree, *session)
                                                                          : readSessionBody (sessionTree, *session, 0, knownTakes.get());
    if (! read)
        return false;
    if (const auto* analysis = tree.getProperty (autoMixKey).getBinaryData())
        session->autoMixAnalysis = *analysis;
    if (keepLayout)
    {
        session->uiScale = uiScale;
        session->pageBars = pageBars;
    }

    if (onMessageThread())
    {
        auto shared = hold == StateTreeHold::cleaned ? knownTakes->shelfTakes() : SharedTakes {};
        openSession (std::move (*session), fromHost, std::move (shared));
        return true;
    }
    std::uint64_t handedIn = 0;
    {
        const juce::ScopedLock lock (pendingLock);
        pendingSession = std::move (session);
        pendingFromHost = fromHost;
        pendingTree = tree.createCopy();
        handedIn = ++sessionsHandedIn;
    }
    triggerAsyncUpdate();
    // In a host the message thread is the plug-in's own, which opens the session at once; the
    // wait is bounded should it be held up, and the session then opens a little later.
    if (wrapperType != wrapperType_VST3)
        return true;
    const auto until = juce::Time::getMillisecondCounter() + sessionOpenWaitMs;
    while (juce::Time::getMillisecondCounter() < until)
    {
        {
            const juce::ScopedLock lock (pendingLock);
            if (sessionsOpened >= handedIn)
                break;
        }
        sessionOpenSignal.wait (20);
    }
    return true;
}

void DuskerProcessor::handleAsyncUpdate()
{
    std::unique_ptr<SessionState> session;
    bool fromHost = false;
    std::uint64_t handedIn = 0;
    {
        const juce::ScopedLock lock (pendingLock);
        session = std::move (pendingSession);
        fromHost = pendingFromHost;
        handedIn = sessionsHandedIn;
    }
    if (session != nullptr)
        openSession (std::move (*session), fromHost);
    {
        const juce::ScopedLock lock (pendingLock);
        if (pendingSession == nullptr)
            pendingTree = {};
        sessionsOpened = std::max (sessionsOpened, handedIn);
    }
    sessionOpenSignal.signal();
}

bool DuskerProcessor::isOpenSession (const SessionState& s) const
{
    if (! sessionOpened)
        return false;
    const auto kept = keptAutoMix.savedForm();
    const auto* keptAnalysis = kept.getBinaryData();
    if (keptAnalysis != nullptr ? *keptAnalysis != s.autoMixAnalysis : s.autoMixAnalysis.getSize() > 0)
        return false;
    // Writing both sessions costs more than opening one: a plain difference answers first.
    if (! sameHitLayout (s.pattern, pattern))
        return false;
    return writesSameSession (s, headSession(), takes);
}

void DuskerProcessor::openSession (SessionState s, bool fromHost, SharedTakes shared)
{
    // A host's undo, compare or preset recall often hands back the session that is open:
    // opening it again would reload the kit, cut every ringing voice and bounce the take anew.
    if (fromHost && isOpenSession (s))
    {
        diagnostics::DiagnosticsLog::instance().write ("session from the host unchanged");
        return;
    }
    hostStateMemory.forget();
    // Hits recorded so far belong to the loop they were played over, not the one opening.
    setRecording (false);
    if (s.autoMixAnalysis.getSize() > 0)
        keptAutoMix.open (s.autoMixAnalysis);
    sessionOpened = true;
    const diagnostics::ActivityScope activity ("opening a session");
    diagnostics::DiagnosticsLog::instance().write (fromHost ? "session opened (from the host)" : "session opened");
    applyingState = true;
    pendingSnapshot.reset();

    pattern = std::move (s.pattern);
    library.adoptSessionKits (s.userKits);
    refreshPhoneKit();
    refreshBuiltKits();
    queueIdentityJobs();
    padReverb = s.reverb;
    takeName = s.grooveName;
    favourites = s.favourites;
    takes = std::move (s.takes);
    // What is kept for the next host save and load is only what this session holds: the takes
    // known from the block just read are this session's own.
    if (! takes.empty() && shared.size() == takes.size())
        sharedTakes = std::move (shared);
    else
        sharedTakes = knownTakes->keepHeld (takes);
    sharedButCurrent = true;
    takeTexts->keepHeld (sharedTakes);
    activeTakeIndex = s.currentTake >= 0 && s.currentTake < (int) takes.size() ? s.currentTake : -1;
    rollNumber = s.rollNumber < 2 ? 1 : s.rollNumber;
    varyPercent = juce::jlimit (5, 100, (int) s.varyPercent);
    varySounds = s.varySounds;
    rollWith = s.rollWith;
    rollRecipe = s.recipe;
    padMap = s.padMap;
    uiScale = s.uiScale;
    pageBars = s.pageBars;
    copyImportedSamples = s.copyImportedSamples;

    recorder.setSettings ({ s.countIn, s.recReplace, s.recStrength });
    recorder.setRecordGrid (s.snap);
    playRequest = false;
    resetRequest = false;
    syncTempo = s.syncTempo;
    clock.followHost = ! standalone && syncTempo;

    metronome.on = s.clickOn;
    metronome.level = juce::jlimit (0.0f, 1.0f, s.clickLevel);
    metronome.division = Metronome::divisionFromSteps (s.clickDiv);
    padInput.openSettings ({ s.midiChannel, s.velCurve, s.padFixedVel, s.padVel, s.repeatRate });
    humanizeSeed = s.humanizeSeed;
    probSeed = s.probSeed;

    for (int slot = 0; slot < learnSlotCount; ++slot)
        midiLearn.setLearnedController (slot, -1);
    for (const auto& link : s.midiLinks)
        if (const int slot = midiLearnSlotOf (link.param); slot >= 0)
            midiLearn.setLearnedController (slot, link.cc);

    // Older sessions kept one duck amount per lane, ducked by the trigger lane parameter.
    const int trigger = (int) finiteParameterValue (parameters, paramid::duckTrigger);
    for (size_t i = 0; i < pattern.lanes.size() && i < s.duck.size(); ++i)
    {
        auto& lane = pattern.lanes[i];
        if (lane.duckSrc < 0 && s.duck[i] > 0.004f)
        {
            lane.duckAmt = s.duck[i];
            lane.duckSrc = trigger == (int) i ? -1 : trigger;
        }
    }

    kitPackId = s.packId;
    kitId = s.kitId;
    kitChosen = kitChosen || kitPackId.isNotEmpty();
    auto* pack = library.findPackFile (kitPackId);
    if (pack == nullptr || ! loadPackKitForLanes (*pack, kitId))
        reloadLaneSamples();
    patternChanged();
    applyingState = false;

    if (fromHost)
    {
        // The host's own session: not undoable, and no change to report.
        undoHistory.reset (captureUndoState());
        hostDirtyNotice.stopTimer();
    }
    else
    {
        pushUndoStep();
    }
    sharedButCurrent = false;
    refreshCachedSession();
    if (onSessionReplaced)
        onSessionReplaced();
}
} // namespace dusker
