/*
 * Turns the flat list of landed entries into kits, has the complete ones written and gives up on
 * stale ones. Each pass of buildReadyKits groups the registry afresh, so nothing is remembered
 * between passes but the caller's failure counts. A ready kit goes through the writer first and is
 * marked in the registry second; an unready one is judged by its newest piece and may go to
 * letKitGo. Both paths change the registry through updateRegistry, matching entries by kit id in
 * the list it hands over.
 */
#include "online/PhoneKits.h"
#include "online/PhoneCollector.h"

namespace dusker
{
namespace
{
constexpr juce::int64 settleMs = 180000;               // 3 minutes without an acknowledgement
constexpr juce::int64 staleMs = 48LL * 60 * 60 * 1000; // 2 days

// An empty text or a time before 1970 comes out as 0, which the callers treat as very old or as no
// known time.
juce::int64 timeOf (const juce::String& iso)
{
    const auto ms = iso.isEmpty() ? 0 : juce::Time::fromISO8601 (iso).toMilliseconds();
    return std::max<juce::int64> (0, ms);
}

bool isReady (const PhoneKit& kit, juce::int64 now)
{
    if ((int) kit.members.size() != kit.parts.size() || kit.cover.has_value() != kit.coverExpected)
        return false;
    // Parts are struck off a copy, so repeats count: kick, kick, snare is not met by kick, snare,
    // snare, because the second snare finds none left.
    auto left = kit.parts;
    for (const auto& m : kit.members)
    {
        const int at = left.indexOf (m.part);
        if (at < 0)
            return false;
        left.remove (at);
    }
    const auto settled = [now] (const PhoneLanded& e)
    {
        // An unacknowledged piece landed at 12:00:00 counts as settled after 12:03:00. The file
        // must still exist either way.
        return e.file.existsAsFile() && (e.acked || now - timeOf (e.landedAt) > settleMs);
    };
    return std::all_of (kit.members.begin(), kit.members.end(), settled) && (! kit.cover || settled (*kit.cover));
}
} // namespace

std::vector<PhoneKit> groupPhoneKits (const std::vector<PhoneLanded>& landed, juce::Time now)
{
    std::vector<PhoneKit> kits;
    for (const auto& e : landed)
    {
        if (e.memberOf.id.isEmpty())
            continue;
        auto kit = std::find_if (kits.begin(), kits.end(), [&] (const PhoneKit& k) { return k.id == e.memberOf.id; });
        if (kit == kits.end())
            kit = kits.insert (kits.end(), PhoneKit {});
        kit->id = e.memberOf.id;
        // Shown and made a kit's name: cleaned as the pieces' names are.
        kit->name = cleanPhoneName (e.memberOf.name);
        kit->artist = cleanPhoneName (e.memberOf.artist);
        kit->parts = e.memberOf.parts;
        kit->coverExpected = e.memberOf.cover;
        if (e.isCover)
            kit->cover = e;
        else
            kit->members.push_back (e);
        // One built entry makes the kit built, while seen and opened need every entry to agree;
        // their defaults of true let the first entry decide.
        kit->built = kit->built || e.kitBuilt;
        kit->seen = kit->seen && e.seen;
        kit->opened = kit->opened && e.kitOpened;
    }
    for (auto& kit : kits)
    {
        std::stable_sort (kit.members.begin(), kit.members.end(), [] (const PhoneLanded& a, const PhoneLanded& b)
        {
            return timeOf (a.recordedAt) < timeOf (b.recordedAt);
        });
        kit.ready = isReady (kit, now.toMilliseconds());
    }
    return kits;
}

int buildReadyKits (PhoneRegistry& registry, const PhoneKitWriter& writer, std::map<juce::String, int>& failures)
{
    const auto now = juce::Time::getCurrentTime();
    int built = 0;
    for (const auto& kit : groupPhoneKits (registry.landed(), now))
    {
        if (kit.built)
            continue;
        const auto key = "kit:" + kit.id;
        if (kit.ready)
        {
            // A ready kit without a writer, or with three failures, is skipped here and so never
            // reaches the age check below.
            if (! writer || failures[key] >= 3)
                continue;
            PhoneKitRequest request { kit.id, kit.name, kit.artist, {}, kit.cover ? kit.cover->file : juce::File() };
            for (const auto& m : kit.members)
                request.takes.push_back ({ m.file, m.name, m.part });
            if (writer (request).isNotEmpty())
            {
                ++failures[key];
                continue;
            }
            const auto marked = registry.updateRegistry ([&] (std::vector<PhoneLanded>& list)
            {
                for (auto& e : list)
                    if (e.memberOf.id == kit.id)
                    {
                        e.kitBuilt = true;
                        e.kitOpened = false;
                        // Clearing seen on the kit's entries is what makes unopenedKitCount report
                        // the new kit.
                        e.seen = false;
                    }
            });
            if (marked.failed())
            {
                ++failures[key];
                continue;
            }
            failures.erase (key);
            ++built;
            continue;
        }
        juce::int64 latest = 0;
        for (const auto& m : kit.members)
            latest = std::max (latest, timeOf (m.landedAt));
        if (kit.cover)
            latest = std::max (latest, timeOf (kit.cover->landedAt));
        // Age runs from the newest piece: with pieces landed Monday 10:00 and Tuesday 09:00, the
        // kit goes after Thursday 09:00. A kit with no usable landing time has latest 0 and stays.
        if (latest > 0 && now.toMilliseconds() - latest > staleMs)
            letKitGo (registry, kit.id);
    }
    return built;
}

juce::Result letKitGo (PhoneRegistry& registry, const juce::String& kitId)
{
    juce::Array<juce::File> files;
    const auto result = registry.updateRegistry ([&] (std::vector<PhoneLanded>& list)
    {
        list.erase (std::remove_if (list.begin(), list.end(), [&] (const PhoneLanded& e)
        {
            const bool goes = e.memberOf.id == kitId && ! e.kitBuilt;
            if (goes)
                files.add (e.file);
            return goes;
        }), list.end());
    });
    // Files go only after the shorter list is saved; deleting first could leave entries pointing
    // at missing files when the save fails.
    if (result.wasOk())
        for (const auto& f : files)
            f.deleteFile();
    return result;
}
} // namespace dusker
