// Recording on the phone: the break, the ambiance and the workbench wait for the phone app, and
// the recording the phone inbox lands becomes the break, the lane's ambiance or the armed take.
#include "ui/editor/workbench/EditorPhoneSource.h"

#include "diagnostics/DiagnosticsLog.h"
#include "online/PhoneInbox.h"
#include "ui/editor/workbench/WorkbenchSection.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker
{
namespace editor
{
void PhoneWait::begin (const std::vector<PhoneLanded>& landed)
{
    // Ids are added and none removed, so recordings from earlier waits stay handled. Parts of
    // phone kits go in too.
    for (const auto& item : landed)
        handled.insert (item.id);
}

// The result points into landed, so the caller must keep that vector alive while using it. With A
// already handled, B's file missing and C and D new, C is returned and B, C and D are all marked.
const PhoneLanded* PhoneWait::take (const std::vector<PhoneLanded>& landed)
{
    const PhoneLanded* found = nullptr;
    for (const auto& item : landed)
    {
        // The order of the two tests matters: parts of a kit are skipped before the insert and so
        // stay unmarked. The insert reports false for an id that is already handled.
        if (item.memberOf.id.isNotEmpty() || ! handled.insert (item.id).second)
            continue;
        if (found == nullptr && item.file.existsAsFile())
            found = &item;
    }
    return found;
}
} // namespace editor

bool editor::WorkbenchSection::phoneReady (bool captionWhenNot)
{
    auto* inbox = dusker.getPhoneInbox();
    // A missing link stays silent even when a caption was asked for; the caption is for a
    // connected phone that may not be used yet.
    if (inbox == nullptr || ! inbox->isConnected())
        return false;
    if (shell.libraryDesk().canUsePhone())
        return true;
    if (captionWhenNot)
        shell.showCaption ("SIGN IN TO TOLVA TO USE IT");
    return false;
}

bool editor::WorkbenchSection::waitsForPhone()
{
    return shell.sound().isChopStripWaitingForPhone() || phoneWait.ambianceOnPhone || workbenchWaitsForPhone();
}

bool editor::WorkbenchSection::workbenchWaitsForPhone() const
{
    // The workbench records from the phone for as long as the phone is its source.
    const auto* builder = dusker.kitBuilderIfMade();
    return workbench.in && builder != nullptr && builder->usesPhone();
}

void editor::WorkbenchSection::recordBreakOnPhone()
{
    if (! phoneReady (true))
        return;
    auto* inbox = dusker.getPhoneInbox();
    // Older recordings are marked before the strip starts to wait, or one of them could become the
    // break.
    phoneWait.begin (inbox->landed());
    phoneWait.ambianceOnPhone = false;
    shell.sound().openBreakRecorder (true);
    shell.sound().setChopStripPhoneOpen (inbox->phoneOpen());
    shell.libraryDesk().refreshPhoneInbox();
}

void editor::WorkbenchSection::recordAmbianceOnPhone()
{
    if (! phoneReady (true))
        return;
    auto* inbox = dusker.getPhoneInbox();
    // The phone records one thing at a time.
    if (shell.sound().isChopStripWaitingForPhone())
        shell.sound().clearChopStrip();
    phoneWait.begin (inbox->landed());
    shell.sound().setAmbianceArmed (true);
    phoneWait.ambianceOnPhone = true;
    shell.showCaption ("CONTINUE ON YOUR PHONE");
    shell.sound().refreshAmbianceRecording();
    shell.libraryDesk().refreshPhoneInbox();
}

void editor::WorkbenchSection::showPhoneWell (SoundBand::WellState& state)
{
    if (! phoneWait.ambianceOnPhone)
        return;
    if (! shell.sound().isBlankAmbianceLane (shell.sound().armedAmbianceLaneNow()) || ! phoneReady (false))
    {
        // The lane got a sound or the phone link went: nothing waits any more.
        phoneWait.ambianceOnPhone = false;
        shell.sound().setAmbianceArmed (false);
        state.armed = false;
        return;
    }
    if (! state.armed)
        return;
    const auto* inbox = dusker.getPhoneInbox();
    state.onPhone = true;
    state.phoneOpen = inbox != nullptr && inbox->phoneOpen();
    state.source = "YOUR PHONE";
    state.sourceReady = state.phoneOpen;
    // The sound is picked up on the phone, so there is no level to show here.
    state.level = 0.0f;
}

void editor::WorkbenchSection::followPhoneWaits (bool landedChanged)
{
    auto* inbox = dusker.getPhoneInbox();
    if (shell.sound().isChopStripWaitingForPhone())
    {
        // phoneReady returns true only when there is an inbox, so the pointer needs no test of its
        // own.
        if (phoneReady (false))
            shell.sound().setChopStripPhoneOpen (inbox->phoneOpen());
        else
            shell.sound().clearChopStrip();
    }
    // Must run before takePhoneRecordings: if the workbench begins to wait in this same call, what
    // has already landed is marked handled and not taken as its recording.
    followWorkbenchPhone();
    if (landedChanged)
        takePhoneRecordings();
}

void editor::WorkbenchSection::followWorkbenchPhone()
{
    auto* inbox = dusker.getPhoneInbox();
    const bool waits = inbox != nullptr && workbenchWaitsForPhone();
    if (waits != phoneWait.workbenchWaiting)
    {
        // Only what lands after the workbench began to wait becomes its take.
        phoneWait.workbenchWaiting = waits;
        if (waits)
            phoneWait.begin (inbox->landed());
    }
    // A true waits implies an inbox. The page is refreshed only when the phone's state differs
    // from the one it shows.
    if (waits && inbox->phoneOpen() != workbench.band.kitState().phoneOpen)
        refreshKitPage();
}

void editor::WorkbenchSection::takePhoneRecordings()
{
    auto* inbox = dusker.getPhoneInbox();
    if (inbox == nullptr || ! waitsForPhone())
        return;
    const auto landed = inbox->landed();
    // Every new recording, for the workbench, which takes them all.
    juce::StringArray fresh;
    // Gathered before take, which marks the new items handled; after it this test would find none
    // of them.
    for (const auto& it : landed)
        if (it.memberOf.id.isEmpty() && phoneWait.handled.count (it.id) == 0 && it.file.existsAsFile())
            fresh.add (it.file.getFullPathName());
    const auto* item = phoneWait.take (landed);
    if (item == nullptr)
        return;
    auto& log = diagnostics::DiagnosticsLog::instance();
    // One wait is served per call: the break first, then the ambiance, then the workbench. The
    // first two use a single recording, and others that landed with it are already marked handled.
    if (shell.sound().isChopStripWaitingForPhone())
    {
        log.write ("A BREAK: a take from the phone");
        shell.sound().importBreakFile (item->file, item->name, 2, false);
    }
    else if (phoneWait.ambianceOnPhone)
    {
        const int lane = shell.sound().armedAmbianceLaneNow();
        if (! shell.sound().isBlankAmbianceLane (lane))
            return;
        const auto result = dusker.loadAmbianceFile (lane, item->file.getFullPathName(), item->name);
        // After a failure the well stays armed and waiting, so a longer recording can follow; this
        // one is already handled and is not tried again.
        if (! result.ok)
        {
            shell.showCaption (result.caption == "TOO SHORT FOR AN AMBIANCE"
                             ? juce::String::fromUTF8 ("TOO SHORT FOR AN AMBIANCE \xe2\x80\x94 RECORD A FEW SECONDS")
                             : result.caption);
            return;
        }
        shell.sound().setAmbianceArmed (false);
        phoneWait.ambianceOnPhone = false;
        shell.notices().patternChanged();
        dusker.storeCurrentTake();
        shell.pattern().selectLane (lane);
        shell.pattern().flashLanes ({ lane });
        shell.sound().refreshAmbianceRecording();
    }
    else
    {
        // The workbench: the first into the selected sound's armed layer, the others (or all of
        // them when nothing is armed) new takes in RECORDINGS.
        log.write ("kit builder: a take from the phone");
        auto& service = dusker.getKitBuilder();
        const auto* selected = workbench.layerRecordArmed ? selectedBuiltSound() : nullptr;
        juce::StringArray ids;
        if (selected != nullptr)
        {
            // There is a first entry, since take found a recording by the same tests. With three
            // files and layer 1 armed, the first goes into layer 1 and the other two become new
            // takes.
            ids = service.dropFiles ({ fresh[0] }, selected->category, selected->id, workbench.armedRecordLayer);
            fresh.remove (0);
        }
        if (! fresh.isEmpty())
            ids.addArray (service.dropFiles (fresh, kit::takesId, {}, 0));
        workbench.layerRecordArmed = false;
        kitPage.refresh (true);
        if (ids.isEmpty())
        {
            shell.showCaption (service.takeNotice());
            return;
        }
        selectBuiltSound (ids[0], false);
        kitPage.revealSound (ids[0]);
    }
    // Reached once the recording has been handed on; the early returns above leave the inbox
    // unmarked.
    inbox->markSeen();
}
} // namespace dusker
