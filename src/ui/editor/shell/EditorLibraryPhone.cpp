// What the phone sends, as the library page shows it: the inbox is watched closely only while
// someone looks, and what landed rebuilds the phone and built kits and says so in the caption.
// The other way, the loop goes to the phone from the export sheet, whose phone row follows the
// sender, and every refusal or change of the sender is told in the caption.
#include "ui/editor/shell/EditorLibrary.h"

#include "diagnostics/DiagnosticsLog.h"
#include "online/PhoneDrops.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/takes/ExportSheet.h"
#include "ui/settings/AccountSignIn.h"

#include <optional>

namespace dusker
{
namespace
{
// Serves both as the id the library finds the phone kit by and, with a colon after it, as the
// start of its key in the browser.
constexpr const char* phoneKitId = "user.phone";

// The library's clock, read once at most and only by a step that needs the time: a tick with
// nothing to time reads none.
struct LazyNow
{
    // A reference, so the clock must outlive this object. Here it is made only as a local over the
    // nowMs member.
    const std::function<juce::int64()>& clock;
    std::optional<juce::int64> value {};
    juce::int64 operator()()
    {
        // The first reading is kept, so all the steps of one pass compare against the same moment.
        if (! value)
            value = clock();
        return *value;
    }
};
} // namespace

bool EditorLibrary::canUsePhone() const
{
    // A service that needs an account is usable once this device is signed in to one.
    const auto* inbox = dusker.getPhoneInbox();
    return inbox != nullptr && inbox->isConnected() && (! inbox->requiresSignIn() || account::isSignedIn());
}

int EditorLibrary::phoneSoundCount() const
{
    const auto* kit = dusker.getLibrary().findUserKit (phoneKitId);
    return kit != nullptr ? (int) kit->samples.size() : 0;
}

bool EditorLibrary::lookingAtPhoneSounds() const
{
    if (editor.pages().panelModeNow() != editor::Panel::soundBrowser)
        return false;
    // The colon is part of the match, so a kit whose id merely begins alike, such as
    // "user.phone2", does not count.
    if (model.openKitKey.startsWith (juce::String (phoneKitId) + ":"))
        return true;
    // With no kit open, the library shelf counts as looking only for kit sources 0 and 2.
    return model.shelf == SoundBrowserModel::libraryShelf && model.openKitKey.isEmpty()
           && (model.kitSource == 0 || model.kitSource == 2);
}

void EditorLibrary::refreshPhoneKitKeys()
{
    auto* inbox = dusker.getPhoneInbox();
    if (inbox == nullptr)
        return;
    juce::StringArray keys;
    // A built kit uses one id for both its pack and its kit, hence the doubled key. Ids the
    // library does not hold are left out, since the browser would have no row to mark.
    for (const auto& id : inbox->builtKitIds())
        if (dusker.getLibrary().findUserKit (id) != nullptr)
            keys.add (id + ":" + id);
    if (keys == phone.kitKeys)
        return;
    phone.kitKeys = keys;
    model.setNewKits (keys);
}

// Runs in a fixed order: the watch, then whatever changed in the inbox, then the badge, the opened
// and seen marks and the caption's end. The later steps use counts that the change step stored, so
// a quiet tick does not ask the inbox for them again.
void EditorLibrary::refreshPhoneInbox()
{
    auto* inbox = dusker.getPhoneInbox();
    if (inbox == nullptr)
        return;
    const bool looking = lookingAtPhoneSounds();
    if (canUsePhone())
    {
        // The watch exists only while the phone is usable. It is made once and kept, and letting
        // go of it ends this editor's interest in the inbox.
        if (phone.watch == nullptr)
            phone.watch = inbox->watch();
        phone.watch->setFocused (looking || editor.takes().isExportSheetShown());
        phone.watch->setOpen (editor.workbench().waitsForPhone());
    }
    else
        phone.watch.reset();

    // Another instance may have marked or taken items.
    if (++phone.ticks % 60 == 0)
        inbox->reload();

    LazyNow now { nowMs };
    // Worked out before changeSeen is updated below, because followPhoneWaits needs the answer
    // afterwards.
    const bool changed = inbox->changeCount() != phone.changeSeen;
    if (const auto change = inbox->changeCount(); change != phone.changeSeen)
    {
        // The count read before the work is the one stored, so something that lands during the
        // refresh is picked up on the next tick.
        phone.changeSeen = change;
        // Counted before the phone kit is refreshed, to tell how many sounds are new: 5 before and
        // 8 after gives 3. If the phone kit did not change, the caption gets 0.
        const int before = phoneSoundCount();
        const bool kitChanged = dusker.refreshPhoneKit();
        const auto built = dusker.refreshBuiltKits();
        if (kitChanged || ! built.isEmpty())
            refreshLibrary();
        // Another message may have replaced the arrival caption since, so the text on show is
        // compared before the caption is told that it still stands.
        const bool stillShown = phone.caption.text.isNotEmpty() && editor.chrome().captionText() == phone.caption.text;
        if (phone.caption.note (built.size(), 0, false, false, kitChanged ? phoneSoundCount() - before : 0, stillShown, (double) now()))
            editor.showCaption (phone.caption.text);
        phone.unseen = inbox->unseenCount();
        phone.unopened = inbox->unopenedKitCount();
        phone.landed = ! inbox->landed().empty();
        refreshPhoneKitKeys();
    }
    editor.workbench().followPhoneWaits (changed);

    // The badge reads zero while someone looks, even before the items are marked as seen below.
    // The stored badge values start at -1, so the first pass pushes its counts even when both are
    // zero.
    const int items = looking ? 0 : phone.unseen, kits = looking ? 0 : phone.unopened;
    if (items != phone.badgeItems || kits != phone.badgeKits)
    {
        phone.badgeItems = items;
        phone.badgeKits = kits;
        model.setPhoneCounts (items, kits);
    }

    // At most one kit is marked per pass and one pass per second. The kit open in the browser goes
    // first, then the one on the lanes, so a kit counts as opened when it is used without being
    // looked at.
    if (! phone.kitKeys.isEmpty() && now() - phone.openedMarkAt > markGapMs)
    {
        juce::String key;
        if (editor.pages().panelModeNow() == editor::Panel::soundBrowser && phone.kitKeys.contains (model.openKitKey))
            key = model.openKitKey;
        else if (phone.kitKeys.contains (model.lanesKitKey))
            key = model.lanesKitKey;
        if (key.isNotEmpty())
        {
            phone.openedMarkAt = now();
            inbox->markKitOpened (key.upToFirstOccurrenceOf (":", false, false)); // not shown: tried again on the next look
            phone.unopened = inbox->unopenedKitCount();
            refreshPhoneKitKeys();
        }
    }

    if (editor.pages().panelModeNow() == editor::Panel::settings)
        showPhoneSounds();

    if (phone.unseen > 0 && looking && now() - phone.seenMarkAt > markGapMs)
    {
        // Noted before the attempt, so a failing write is tried again after the gap and not on
        // each tick. The unseen count changes only when the write worked.
        phone.seenMarkAt = now();
        if (inbox->markSeen().wasOk())
            phone.unseen = inbox->unseenCount();
    }

    if (phone.caption.text.isNotEmpty() && (double) now() >= phone.caption.expiresMs)
    {
        // The caption is cleared only if it is still this one; a newer message stays. The arrival
        // state starts afresh in both cases.
        if (editor.chrome().captionText() == phone.caption.text)
            editor.showCaption ({});
        phone.caption = {};
    }
    showSendStatus();
}

phone::SendLink EditorLibrary::sendLink() const
{
    phone::SendLink link;
    auto* inbox = dusker.getPhoneInbox();
    link.inboxConnected = inbox != nullptr && inbox->isConnected();
    // alive is asked first, so shared is not called when it says no.
    link.dropsConnected = PhoneDrops::alive() && PhoneDrops::shared()->isConnected();
    link.usable = canUsePhone();
    link.landed = phone.landed;
    link.dropsState = inbox != nullptr ? inbox->dropsState() : 0;
    link.loopHash = (juce::int64) dusker.renderStateHash();
    link.pollCount = inbox != nullptr ? inbox->status().polls : 0;
    return link;
}

ExportPhoneFace EditorLibrary::phoneSendState() const
{
    const auto status = dusker.phoneDropsStatus();
    auto link = sendLink();
    // A refusal belongs to the revision the tick last saw. If the sender has moved on since, the
    // old refusal is left out and the face follows the new status.
    if (status.revision == phone.sendRevision)
        link.refusedAt = phone.refusedAt;
    const auto face = phone::sendFace (link, status);
    return { face.state, face.progress, face.message };
}

void EditorLibrary::sendToPhone()
{
    const auto link = sendLink();
    if (! link.usable)
    {
        editor.showCaption (phone::sendRefusal (false, link.dropsConnected, link.dropsState, false, 0));
        return;
    }
    diagnostics::DiagnosticsLog::instance().write ("send to phone");
    // The phase is read after the attempt to start, so the refusal reflects what the sender did
    // with this request.
    const bool started = dusker.sendLoopToPhone (editor.takeTitle());
    const auto refusal = phone::sendRefusal (true, link.dropsConnected, link.dropsState, started,
                                             phone::senderState (dusker.phoneDropsStatus().phase));
    if (refusal.isNotEmpty())
        editor.showCaption (refusal);
    editor.takes().updateExportPhoneFace();
}

void EditorLibrary::showSendStatus()
{
    LazyNow now { nowMs };
    // The status is copied, under the sender's lock, only once its revision moved.
    if (dusker.phoneDropsRevision() != phone.sendRevision)
    {
        ++phone.sendStatusReads;
        const auto status = dusker.phoneDropsStatus();
        if (status.revision != phone.sendRevision)
        {
            // The revision stored is the one inside the copied status, not the one polled above,
            // so it matches the state kept with it even if the sender moved in between.
            phone.sendRevision = status.revision;
            const int previous = phone.sendState, state = phone::senderState (status.phase);
            phone.sendState = state;
            // Progress within one state moves the revision too, but only a change of state may
            // bring a caption.
            if (state != previous)
            {
                const bool sentShown = phone.sendCaption == "SENT TO YOUR PHONE" && editor.chrome().captionText() == phone.sendCaption;
                const auto text = phone::sendStatusCaption (state, status.message, sentShown);
                // State 6 keeps the inbox's poll count of that moment, which phoneSendState passes
                // on for as long as the revision stands.
                if (state == 6)
                    phone.refusedAt = sendLink().pollCount;
                if (text.isNotEmpty())
                {
                    phone.sendCaption = text;
                    phone.sendCaptionUntil = now() + (juce::int64) phone::ArrivalCaption::lifeMs;
                    editor.showCaption (text);
                }
            }
        }
    }
    if (editor.takes().isExportSheetShown())
        editor.takes().updateExportPhoneFace();
    // Has its own text and end time, apart from the arrival caption, so one running out does not
    // remove the other.
    if (phone.sendCaption.isNotEmpty() && now() >= phone.sendCaptionUntil)
    {
        if (editor.chrome().captionText() == phone.sendCaption)
            editor.showCaption ({});
        phone.sendCaption.clear();
    }
}

void EditorLibrary::showPhoneSounds()
{
    editor.settings().showPhoneKitSounds (phoneKitId);
}
} // namespace dusker
