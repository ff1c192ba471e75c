#include "ui/browsers/PhoneActions.h"

#include "core/OwnFolders.h"
#include "online/PhoneCollector.h"

namespace dusker::phone
{
juce::String safeItemName (const juce::String& name)
{
    auto out = juce::File::createLegalFileName (cleanPhoneName (name)).trim();
    while (out.startsWithChar ('.'))
        out = out.substring (1).trimStart();
    out = out.substring (0, 64).trim();
    return out.isEmpty() ? juce::String ("Phone take") : out;
}

juce::StringArray takeItemsIntoKit (const std::vector<PhoneLanded>& landed, const juce::File& inboxFolder,
                                    std::set<juce::String>& known,
                                    const std::function<juce::String (const juce::File&, const juce::String&)>& addTake)
{
    juce::StringArray ids;
    for (const auto& item : landed)
    {
        if (item.inPhoneKit || known.count (item.name) > 0)
            continue;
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
        int e = kitsBuilt + (stillShown && text.contains ("KIT") ? count : 0);
        count = e;
        text = e == 1 ? juce::String ("A KIT FROM YOUR PHONE") : juce::String (e) + " KITS FROM YOUR PHONE";
        expiresMs = nowMs + lifeMs;
        return true;
    }
    juce::String word = taken > 0 ? "TAKE" : "SOUND";
    int n = taken > 0 ? taken : newSounds;
    bool accumulate = true;
    if (isAmbiance || isBreak)
    {
        word = isAmbiance ? "AMBIANCE" : "BREAK";
        n = 1;
        accumulate = false;
    }
    if (n < 1)
        return false;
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
    if (! linkUsable)
        return "SIGN IN TO TOLVA TO USE IT";
    if (started || senderState == 1 || senderState == 2)
        return {};
    if (! dropsConnected)
        return "THE PHONE LINK IS NOT CONNECTED YET";
    if (dropsState == 2)
        return "NO PHONE CAN TAKE IT YET";
    return "CHOOSE A SOUND BEFORE SENDING";
}
} // namespace dusker::phone
