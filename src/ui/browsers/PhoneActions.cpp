/*
 * Turns what the phone sent, and how far a send to it has come, into kit takes, captions and the
 * state of the send row. The functions keep no state of their own: the known set, the
 * ArrivalCaption and the counters in SendLink belong to the caller and carry what must be
 * remembered between calls. senderState turns a phase into a number, and sendRefusal, sendFace and
 * sendStatusCaption all read that numbering, so a change to it must reach all of them.
 */
#include "ui/browsers/PhoneActions.h"
#include "core/NoOnlineService.h"

#include "core/OwnFolders.h"
#include "core/RoleTables.h"
#include "online/PhoneCollector.h"

namespace dusker::phone
{
juce::String safeItemName (const juce::String& name)
{
    auto out = juce::File::createLegalFileName (cleanPhoneName (name)).trim();
    // Trims after each dot taken off, so ". .take" loses both dots and becomes "take".
    while (out.startsWithChar ('.'))
        out = out.substring (1).trimStart();
    // The cut at 64 can end on a space, so the result is trimmed again.
    out = out.substring (0, 64).trim();
    return out.isEmpty() ? juce::String ("Phone take") : out;
}

juce::StringArray takePhoneItemsIntoKit (const std::vector<PhoneLanded>& landed, const juce::File& inboxFolder,
                                    std::set<juce::String>& known,
                                    const std::function<juce::String (const juce::File&, const juce::String&)>& addTake)
{
    juce::StringArray ids;
    for (const auto& item : landed)
    {
        // The name is the key: a second item of the same name is skipped, also within one batch,
        // because the set grows inside the loop.
        if (item.inPhoneKit || known.count (item.name) > 0)
            continue;
        // Noted before the file is checked, so an item whose file is missing, or that addTake
        // refuses, is not tried again while the set holds its name.
        known.insert (item.name);
        // The registry file is shared with other programs: its paths are not trusted.
        if (! item.file.existsAsFile() || ! isCanonicallyInside (item.file, inboxFolder))
            continue;
        if (const auto id = addTake (item.file, safeItemName (item.name)); id.isNotEmpty())
            ids.add (id);
    }
    return ids;
}

bool ArrivalCaption::note (int kitsBuilt, int taken, bool isBreak, bool isAmbiance, int newSounds, bool stillShown, double nowMs)
{
    if (kitsBuilt > 0)
    {
        // One new kit while "2 KITS FROM YOUR PHONE" still shows gives 3; once that caption is
        // gone the count starts at 1 again.
        int e = kitsBuilt + (stillShown && text.contains ("KIT") ? count : 0);
        count = e;
        text = e == 1 ? juce::String ("A KIT FROM YOUR PHONE") : juce::String (e) + " KITS FROM YOUR PHONE";
        expiresMs = nowMs + lifeMs;
        return true;
    }
    juce::String word = taken > 0 ? "TAKE" : "SOUND";
    int n = taken > 0 ? taken : newSounds;
    bool accumulate = true;
    // Either flag replaces the counts with one item that does not add up; ambiance wins when both
    // are set.
    if (isAmbiance || isBreak)
    {
        word = isAmbiance ? "AMBIANCE" : "BREAK";
        n = 1;
        accumulate = false;
    }
    // Leaves the text, count and expiry as they were.
    if (n < 1)
        return false;
    // The word keeps different arrivals apart: 2 takes added to a shown "3 TAKES" make 5, while 2
    // sounds arriving then start at 2.
    if (accumulate && stillShown && text.contains (word))
        n += count;
    count = n;
    text = n != 1 ? juce::String (n) + " " + word + "S FROM YOUR PHONE"
                  : juce::String (isAmbiance ? "AN " : "A ") + word + " FROM YOUR PHONE";
    expiresMs = nowMs + lifeMs;
    return true;
}

juce::String sendRefusal (bool linkUsable, bool dropsConnected, int dropsState, bool started, int senderState)
{
    // The order decides which reason is named when several apply; the last text is reached by
    // elimination.
    if (! linkUsable)
        return "SIGN IN TO TOLVA TO USE IT";
    if (started || senderState == 1 || senderState == 2)
        return {};
    if (! dropsConnected)
        return noOnlineServiceText();
    if (dropsState == 2)
        return "NO PHONE CAN TAKE IT YET";
    return "CHOOSE A SOUND BEFORE SENDING";
}
int senderState (PhoneDrops::Phase phase) noexcept
{
    using Phase = PhoneDrops::Phase;
    switch (phase)
    {
        case Phase::preparing: return 1;
        case Phase::uploading: return 2;
        case Phase::sent: return 3;
        case Phase::delivered: return 4;
        case Phase::failed: return 5;
        case Phase::noPhone: return 6;
        case Phase::idle:
        case Phase::signInNeeded: break;
    }
    return 0;
}

SendFace sendFace (const SendLink& link, const PhoneDrops::Sender::Status& status)
{
    if (! link.inboxConnected || ! link.dropsConnected)
        return {};
    if (! link.usable)
        return { 1 };
    // An unknown dropsState of 0 also counts as ready (4); only 2 falls back to state 3 or 2,
    // depending on landed.
    const SendFace ready { link.dropsState != 2 ? 4 : link.landed ? 3 : 2 };
    switch (const int state = senderState (status.phase))
    {
        case 1:
        case 2: return { 5, status.progress };
        case 3:
        case 4:
        case 5:
            // A result for another loop than the one there now is no result.
            if (status.tag != link.loopHash)
                return ready;
            // Sender states 3, 4 and 5 become row states 6, 7 and 8.
            return { state + 3, 0.0f, state == 5 ? status.message : juce::String() };
        case 6:
        {
            // Without a remembered refusal the current count stands in, so the refusal holds.
            // Refused at count 7, the row is ready again from count 8 on, provided dropsState is
            // 1.
            const auto remembered = link.refusedAt >= 0 ? link.refusedAt : link.pollCount;
            if (link.dropsState == 1 && remembered < link.pollCount)
                return ready;
            return { link.landed ? 3 : 2 };
        }
        default: return ready;
    }
}

juce::String sendStatusCaption (int state, const juce::String& message, bool sentShown)
{
    switch (state)
    {
        case 3: return "SENT TO YOUR PHONE";
        case 4: return sentShown ? juce::String() : juce::String ("ON YOUR PHONE");
        case 5: return message.toUpperCase();
        case 6: return "NO PHONE CAN TAKE IT YET";
        default: return {};
    }
}

std::vector<NewestSound> newestSounds (const UserKit& kit, int count)
{
    std::vector<NewestSound> out;
    // New sounds sit at the end of the list: with 5 samples and a count of 3 this visits indexes
    // 4, 3 and 2.
    for (int i = (int) kit.samples.size() - 1; i >= 0 && (int) out.size() < count; --i)
    {
        const auto& s = kit.samples[(size_t) i];
        Role role = s.role;
        if (s.heard == 2 && s.kind != SoundKind::unknown)
            role = roleForKind (s.kind);
        else if (s.override >= 0 && s.override < roleCount)
            role = (Role) s.override;
        else if (s.kindOverride != SoundKind::unknown)
            role = roleForKind (s.kindOverride);
        out.push_back ({ s.name, isValidRole (role) ? juce::Colour (roleColour (role)) : juce::Colours::white });
    }
    return out;
}
} // namespace dusker::phone
