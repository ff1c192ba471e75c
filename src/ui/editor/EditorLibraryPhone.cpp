// What the phone sends, as the library page shows it: the inbox is watched closely only while
// someone looks, and what landed rebuilds the phone and built kits and says so in the caption.
#include "ui/editor/EditorLibrary.h"

#include "processor/DuskerProcessor.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
namespace
{
constexpr const char* phoneKitId = "user.phone";
} // namespace

bool EditorLibrary::canUsePhone() const
{
    // No sign-in of the editor's own yet: a service that asks for one is not usable.
    const auto* inbox = dusker.getPhoneInbox();
    return inbox != nullptr && inbox->isConnected() && ! inbox->requiresSignIn();
}

// Gives 0 while the library has no phone kit, so when the kit first appears its whole size counts
// as newly landed.
int EditorLibrary::phoneSoundCount() const
{
    const auto* kit = dusker.library.findUserKit (phoneKitId);
    return kit != nullptr ? (int) kit->samples.size() : 0;
}

bool EditorLibrary::lookingAtPhoneSounds() const
{
    if (editor.panelModeNow() != 4)
        return false;
    // The colon ends the id, so another kit whose id merely begins with the same letters does not
    // match.
    if (model.openKitKey.startsWith (juce::String (phoneKitId) + ":"))
        return true;
    return model.shelf == SoundBrowserModel::libraryShelf && model.openKitKey.isEmpty()
           && (model.kitSource == 0 || model.kitSource == 2);
}

void EditorLibrary::refreshPhoneKitKeys()
{
    auto* inbox = dusker.getPhoneInbox();
    if (inbox == nullptr)
        return;
    juce::StringArray keys;
    // A key is the kit id twice with a colon between, such as "user.abc:user.abc". Built kits the
    // library cannot find are left out.
    for (const auto& id : inbox->builtKitIds())
        if (dusker.library.findUserKit (id) != nullptr)
            keys.add (id + ":" + id);
    // Runs often, so the model is told just when the list differs.
    if (keys == phone.kitKeys)
        return;
    phone.kitKeys = keys;
    model.setNewKits (keys);
}

// One pass of the phone's work: tend the watch, take in changes, update the badges, mark what was
// looked at, and expire the caption. nowMs is read once, so the gaps and the expiry are judged
// against the same time.
void EditorLibrary::refreshPhoneInbox()
{
    auto* inbox = dusker.getPhoneInbox();
    if (inbox == nullptr)
        return;
    const bool looking = lookingAtPhoneSounds();
    if (canUsePhone())
    {
        // The watch is kept from pass to pass and given up as soon as the phone stops being
        // usable.
        if (phone.watch == nullptr)
            phone.watch = inbox->watch();
        phone.watch->setFocused (looking || editor.exportSheetComponent().isVisible());
        phone.watch->setOpen (false); // no page waits for a recording
    }
    else
        phone.watch.reset();

    // Another instance may have marked or taken items.
    if (++phone.ticks % 60 == 0)
        inbox->reload();

    const auto now = nowMs();
    if (const auto change = inbox->changeCount(); change != phone.changeSeen)
    {
        phone.changeSeen = change;
        // Counted before the refresh, so the difference afterwards is what it added: 3 sounds
        // before and 5 after announce 2.
        const int before = phoneSoundCount();
        const bool kitChanged = dusker.refreshPhoneKit();
        const auto built = dusker.refreshBuiltKits();
        if (kitChanged || ! built.isEmpty())
            refreshLibrary();
        // True while the chip still reads the phone's own words; another message put up since
        // makes it false.
        const bool stillShown = phone.caption.text.isNotEmpty() && editor.caption().getText() == phone.caption.text;
        if (phone.caption.note (built.size(), 0, false, false, kitChanged ? phoneSoundCount() - before : 0, stillShown, (double) now))
            editor.showCaption (phone.caption.text);
        phone.unseen = inbox->unseenCount();
        phone.unopened = inbox->unopenedKitCount();
        refreshPhoneKitKeys();
    }

    // The badges read 0 while the user looks, though the real counts stay in phone and return if
    // the items are still unseen afterwards.
    const int items = looking ? 0 : phone.unseen, kits = looking ? 0 : phone.unopened;
    if (items != phone.badgeItems || kits != phone.badgeKits)
    {
        phone.badgeItems = items;
        phone.badgeKits = kits;
        model.setPhoneCounts (items, kits);
    }

    if (! phone.kitKeys.isEmpty() && now - phone.openedMarkAt > markGapMs)
    {
        // The kit open in the browser goes before the kit on the lanes, and one kit is marked per
        // pass.
        juce::String key;
        if (editor.panelModeNow() == 4 && phone.kitKeys.contains (model.openKitKey))
            key = model.openKitKey;
        else if (phone.kitKeys.contains (model.lanesKitKey))
            key = model.lanesKitKey;
        if (key.isNotEmpty())
        {
            // Stamped before the attempt, so a failing mark also waits out markGapMs instead of
            // being repeated at each pass.
            phone.openedMarkAt = now;
            inbox->markKitOpened (key.upToFirstOccurrenceOf (":", false, false)); // not shown: tried again on the next look
            phone.unopened = inbox->unopenedKitCount();
            refreshPhoneKitKeys();
        }
    }

    if (phone.unseen > 0 && looking && now - phone.seenMarkAt > markGapMs)
    {
        phone.seenMarkAt = now;
        // On failure unseen stays above 0, which brings the attempt back once the gap has passed.
        if (inbox->markSeen().wasOk())
            phone.unseen = inbox->unseenCount();
    }

    if (phone.caption.text.isNotEmpty() && (double) now >= phone.caption.expiresMs)
    {
        // Blanks the chip just when it still shows this text, so a newer caption survives. The
        // phone's own caption state is dropped either way.
        if (editor.caption().getText() == phone.caption.text)
            editor.showCaption ({});
        phone.caption = {};
    }
}
} // namespace dusker
