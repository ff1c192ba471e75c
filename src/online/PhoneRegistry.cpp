/*
 * Keeps a list of landed entries in memory in step with a JSON file that other processes may
 * rewrite. load replaces the list when the text's hash differs, and updateRegistry reads the file,
 * applies a change, writes it back and publishes the result. registryMutex covers file work,
 * lastHash and loaded, while lock is held just to swap or copy the entries. An update takes the
 * process mutex, then the cross-process lock, then registryMutex, then lock, and that order must
 * stay the same.
 */
#include "online/PhoneRegistry.h"
#include "core/FileReplace.h"
#include "core/OutsideJson.h"
#include "core/OutsideNames.h"
#include "core/ProcessLock.h"
#include "core/TextHash.h"
#include "core/Utf8Check.h"
#include <set>

namespace dusker
{
namespace
{
constexpr int registryJsonDepth = 32;

// Shared by all registry objects in this process, since registryMutex belongs to a single object
// and cannot keep two of them off the same file.
std::mutex& processRegistryMutex()
{
    static std::mutex m;
    return m;
}

// The registry's text, empty when there is none yet; nothing when it is no UTF-8 text.
std::optional<juce::String> registryText (const juce::File& file)
{
    // A missing file gives empty text, which parse accepts as an empty list; unreadable text gives
    // no value, and callers then leave the file alone.
    return file.existsAsFile() ? utf8::readTextFile (file, outsideJsonFileBytes) : juce::String();
}
} // namespace

bool PhoneLanded::read (const juce::var& v, const juce::File& phoneFolder, PhoneLanded& e)
{
    if (v.getDynamicObject() == nullptr)
        return false;
    e = {};
    e.id = v["id"].toString();
    const auto fileName = v["file"].toString();
    if (! isInboxId (e.id) || ! outside::isPlainFileName (fileName))
        return false;
    e.file = outside::fileInside (phoneFolder, fileName);
    e.name = v["name"].toString();
    e.sha256 = v["sha256"].toString();
    e.bytes = jsonInt64 (v["bytes"]);
    e.seconds = jsonDouble (v["seconds"]);
    e.sampleRate = jsonInt (v["sample_rate"], 0, std::numeric_limits<int>::max());
    e.channels = jsonInt (v["channels"], 0, std::numeric_limits<int>::max());
    e.recordedAt = v["recorded_at"].toString();
    e.landedAt = v["landed_at"].toString();
    e.acked = v.hasProperty ("acked") && (bool) v["acked"];
    // Absent keys have meaning: without "kit", "seen" or "kit_opened" the flag is true, without
    // "acked" or "kit_built" it is false. The optional flags in write must follow the same
    // defaults.
    e.inPhoneKit = ! v.hasProperty ("kit") || (bool) v["kit"];
    e.part = readPartId (v["part"]);
    e.seen = ! v.hasProperty ("seen") || (bool) v["seen"];
    if (v["member_of"].getDynamicObject() != nullptr)
    {
        e.memberOf = InboxService::Kit::fromJson (v["member_of"]);
        // A bad kit id costs the entry only its membership; the piece itself stays as a single
        // recording.
        if (e.memberOf.id.isNotEmpty() && ! isInboxId (e.memberOf.id))
            e.memberOf = {};
    }
    e.isCover = v["kind"].toString() == "cover";
    e.contentType = v["content_type"].toString();
    e.kitBuilt = v.hasProperty ("kit_built") && (bool) v["kit_built"];
    e.kitOpened = ! v.hasProperty ("kit_opened") || (bool) v["kit_opened"];
    e.extra = v;
    return true;
}

// Works on a clone because copies of an entry share the object behind extra, and setting keys on
// it directly would change them too.
juce::var PhoneLanded::write() const
{
    // Written over the object it was read from: its keys keep their places, unknown keys stay.
    juce::DynamicObject::Ptr o = extra.getDynamicObject() != nullptr ? extra.getDynamicObject()->clone() : new juce::DynamicObject();
    o->setProperty ("id", id);
    o->setProperty ("name", name);
    o->setProperty ("file", file.getFileName());
    o->setProperty ("sha256", sha256);
    o->setProperty ("bytes", bytes);
    o->setProperty ("seconds", seconds);
    o->setProperty ("sample_rate", sampleRate);
    o->setProperty ("channels", channels);
    o->setProperty ("recorded_at", recordedAt);
    o->setProperty ("landed_at", landedAt);
    o->setProperty ("acked", acked);
    // Removing the key matters as much as setting it: when seen goes from false to true, the
    // cloned object still holds "seen": false, which would be read back next time.
    const auto flag = [o] (const char* key, bool written, const juce::var& value)
    {
        if (written)
            o->setProperty (key, value);
        else
            o->removeProperty (key);
    };
    flag ("seen", ! seen, false);
    flag ("kit", ! inPhoneKit, false);
    flag ("part", part.isNotEmpty(), part);
    flag ("member_of", memberOf.id.isNotEmpty(), memberOf.toJson());
    flag ("kind", isCover, "cover");
    flag ("content_type", isCover, contentType);
    flag ("kit_built", kitBuilt, true);
    flag ("kit_opened", ! kitOpened, false);
    return juce::var (o.get());
}

PhoneRegistry::PhoneRegistry (juce::File file, juce::File folder) : registryFile (std::move (file)), phoneFolder (std::move (folder)) {}

// Blank text is a valid empty list, whereas broken JSON or a root that is no object fails. Single
// bad entries are skipped without failing the rest, and of entries with the same id the first
// wins.
bool PhoneRegistry::parse (const juce::String& text, std::vector<PhoneLanded>& result) const
{
    result.clear();
    if (text.trim().isEmpty())
        return true;
    juce::var root;
    if (! parseOutsideJson (text, registryJsonDepth, root) || root.getDynamicObject() == nullptr)
        return false;
    std::set<juce::String> ids;
    if (const auto* list = root["landed"].getArray())
        for (const auto& value : *list)
        {
            PhoneLanded entry;
            if (PhoneLanded::read (value, phoneFolder, entry) && ids.insert (entry.id).second)
                result.push_back (std::move (entry));
        }
    return true;
}

bool PhoneRegistry::load()
{
    const std::lock_guard<std::mutex> l (registryMutex);
    const auto text = registryText (registryFile);
    const auto hash = textHash (text.value_or (juce::String()));
    // The loaded check makes the first read go through whatever lastHash holds.
    if (loaded && hash == lastHash)
        return false;
    std::vector<PhoneLanded> fresh;
    // On failure the old list and hash stay, so the next call tries the file again.
    if (! text.has_value() || ! parse (*text, fresh))
        return false;
    {
        const juce::ScopedLock sl (lock);
        entries = std::move (fresh);
    }
    lastHash = hash;
    loaded = true;
    ++changes;
    return true;
}

// The flag is read in a scope of its own because load takes registryMutex itself, and holding it
// across the call would deadlock. Once loaded, later changes by other processes arrive through
// load or updateRegistry, not from here.
void PhoneRegistry::loadOnce()
{
    bool never = false;
    {
        const std::lock_guard<std::mutex> l (registryMutex);
        never = ! loaded;
    }
    if (never)
        load();
}

juce::Result PhoneRegistry::updateRegistry (const Change& change)
{
    const std::lock_guard<std::mutex> inProcess (processRegistryMutex());
    // The path's hash is part of the lock's name, so registries on different files do not wait for
    // each other.
    const HeldProcessLock shared (lockFileBeside (registryFile, "TolvaPhoneRegistry-" + textHashHex (registryFile.getFullPathName())), 1000);
    if (! shared.isHeld())
        return juce::Result::fail (juce::String::fromUTF8 ("THE PHONE'S RECORDS ARE BUSY · TRY AGAIN"));
    const std::lock_guard<std::mutex> l (registryMutex);

    std::vector<PhoneLanded> list;
    // Starts from the file and not from entries, so changes saved by another process since the
    // last load are kept. Unreadable text returns before anything is written.
    if (const auto text = registryText (registryFile); ! text.has_value() || ! parse (*text, list))
        return juce::Result::fail (juce::String::fromUTF8 ("COULD NOT READ THE PHONE'S RECORDS · THE FILE WAS KEPT"));
    // Runs with registryMutex held, so the change must not call landed or updateRegistry on this
    // registry.
    change (list);

    if (const auto made = makeFolder (registryFile.getParentDirectory()); made.failed())
        return made;
    auto* root = new juce::DynamicObject();
    root->setProperty ("version", 1);
    juce::Array<juce::var> landed;
    for (const auto& e : list)
        landed.add (e.write());
    root->setProperty ("landed", landed);
    const auto text = juce::JSON::toString (juce::var (root), false, 15);
    if (! replaceFileText (registryFile, text))
        return juce::Result::fail ("COULD NOT SAVE THE PHONE'S RECORDS");

    // Hashes the file as read back, the way load does, so the next load does not take this write
    // for an outside change.
    lastHash = textHash (registryText (registryFile).value_or (juce::String()));
    {
        const juce::ScopedLock sl (lock);
        entries = std::move (list);
    }
    loaded = true;
    ++changes;
    return juce::Result::ok();
}

std::vector<PhoneLanded> PhoneRegistry::landed()
{
    loadOnce();
    const juce::ScopedLock sl (lock);
    return entries;
}

int PhoneRegistry::unseenRecordingCount()
{
    int n = 0;
    // Pieces of a kit are left out here; unopenedKitCount counts them as one kit once it is built.
    for (const auto& e : landed())
        n += e.inPhoneKit && ! e.seen && e.memberOf.id.isEmpty() ? 1 : 0;
    return n;
}

int PhoneRegistry::unopenedKitCount()
{
    std::set<juce::String> kits;
    // The set counts a kit once, however many of its entries are unseen: four unseen pieces of one
    // built kit give 1.
    for (const auto& e : landed())
        if (e.memberOf.id.isNotEmpty() && e.kitBuilt && ! e.seen)
            kits.insert (e.memberOf.id);
    return (int) kits.size();
}

juce::Result PhoneRegistry::markSeen()
{
    // Avoids taking the locks and rewriting the file when nothing would change the count.
    if (unseenCount() == 0)
        return juce::Result::ok();
    return updateRegistry ([] (std::vector<PhoneLanded>& list)
    {
        for (auto& e : list)
            e.seen = true;
    });
}

juce::Result PhoneRegistry::leaveOutOfKit()
{
    return updateRegistry ([] (std::vector<PhoneLanded>& list)
    {
        // Touches just the entries present now; a piece landing later starts with inPhoneKit true
        // again.
        for (auto& e : list)
            e.inPhoneKit = false;
    });
}
} // namespace dusker
