/*
 * Plays the inbox service from files in one folder: list reads the offered items from inbox.json,
 * openItem opens a file the last list found, and acknowledge appends a verdict to acks.json, by
 * which later lists leave settled items out. The other way, sendDrop records a loop in drops.json
 * and returns a path, upload writes the file there, and dropStatus judges it by the files in the
 * drops folder. The JSON is read afresh on each call.
 */
#include "online/FolderInbox.h"
#include "core/FileReplace.h"
#include "core/OutsideJson.h"
#include "core/ProcessLock.h"
#include "core/TextHash.h"
#include <atomic>
#include <map>
#include <mutex>

namespace dusker
{
namespace
{
constexpr int inboxJsonDepth = 32;

// One mutex for every mirror in the process, since clones are separate objects that rewrite the
// same JSON files.
std::mutex mirrorMutex;

juce::String nowText() { return juce::Time::getCurrentTime().toISO8601 (true); }

// Holds names from the JSON to files directly in the folder: "take1.wav" passes, while
// "a/take1.wav", "..", and an empty name are refused.
bool isPlainName (const juce::String& name)
{
    return name.isNotEmpty() && ! name.containsAnyOf ("/\\:") && ! name.startsWith ("..");
}

// Gives a void value for a missing file; indexing that yields void again, so callers read flags as
// false and lists as absent.
juce::var readJson (const juce::File& file)
{
    juce::var value;
    if (file.existsAsFile())
        readOutsideJsonFile (file, inboxJsonDepth, value);
    return value;
}

class FolderInbox final : public InboxService
{
public:
    explicit FolderInbox (juce::File f) : folder (std::move (f)) {}

    bool isConnected() const override { return true; }
    bool requiresSignIn() const override { return false; }
    // The copy shares only the folder: it starts uncancelled and with no item files, so it must
    // list before it can open anything.
    std::unique_ptr<InboxService> clone() const override { return std::make_unique<FolderInbox> (folder); }
    void cancel() override { cancelled = true; }

    Listing list (ListMode) override
    {
        Listing listing;
        if (! folder.isDirectory())
        {
            listing.status = Status::offline;
            return listing;
        }
        const auto inbox = folder.getChildFile ("inbox.json");
        const auto root = readJson (inbox);
        // A missing inbox.json is an empty inbox and goes on to ok; one that exists but holds no
        // object, such as a half-written file, does not.
        if (inbox.existsAsFile() && root.getDynamicObject() == nullptr)
            return listing; // failed
        if ((bool) root["signed_out"])
        {
            listing.status = Status::unauthorized;
            return listing;
        }
        const auto acks = loadAcks();
        std::map<juce::String, juce::File> files;
        if (const auto* items = root["items"].getArray())
            for (const auto& value : *items)
            {
                Item item;
                const auto name = value["file"].toString();
                if (! Item::fromJson (value, item) || ! item.isValid() || isSettled (item, acks) || ! isPlainName (name))
                    continue;
                const auto file = folder.getChildFile (name);
                if (! file.existsAsFile())
                    continue;
                item.url = file.getFullPathName();
                // Recorded even past the listing's limit: of 23 usable items with distinct ids, 20
                // are listed, more is set and all 23 can be opened.
                files[item.id] = file;
                if (listing.items.size() < 20)
                    listing.items.push_back (std::move (item));
                else
                    listing.more = true;
            }
        {
            // The map is built first and put in place under the lock, so an openItem on another
            // thread never sees it half filled.
            const juce::ScopedLock sl (lock);
            itemFiles = std::move (files);
        }
        listing.status = Status::ok;
        listing.pollAfterMs = jsonInt (root["poll_after_ms"], 0, std::numeric_limits<int>::max());
        listing.phoneOpen = (bool) root["phone_open"];
        listing.phoneDrops = (bool) root["phone_drops"];
        return listing;
    }

    std::unique_ptr<juce::InputStream> openItem (const Item& item, juce::String& error) override
    {
        juce::File file;
        {
            const juce::ScopedLock sl (lock);
            if (const auto found = itemFiles.find (item.id); found != itemFiles.end())
                file = found->second;
        }
        if (file == juce::File() || ! file.existsAsFile())
        {
            error = "THE INBOX NO LONGER HAS IT";
            return {};
        }
        auto stream = file.createInputStream();
        if (stream == nullptr)
            error = "THE INBOX CANNOT BE READ";
        return stream;
    }

    // Judges the item against inbox.json as it stands now. The verdict counts only once written: a
    // failed write returns failed, whatever was decided.
    AckResult acknowledge (const Item& item, const juce::String& sha256, bool unreadable) override
    {
        // Threads of this process are held off first, then other processes: two writers that read
        // the same acks would each replace the file, and one ack would be lost.
        const std::lock_guard<std::mutex> inProcess (mirrorMutex);
        const HeldProcessLock shared (lockFileIn (folder, lockName()), 1000);
        if (! shared.isHeld())
            return AckResult::failed;

        bool found = false, elsewhere = false;
        juce::String declared;
        const auto root = readJson (folder.getChildFile ("inbox.json"));
        if (const auto* items = root["items"].getArray())
            for (const auto& value : *items)
                if (value["id"].toString() == item.id)
                {
                    found = true;
                    declared = value["sha256"].toString();
                    elsewhere = (bool) value["elsewhere"];
                }
        auto acks = loadAcks();
        const bool alreadyCollected = std::any_of (acks.begin(), acks.end(), [&] (const juce::var& a)
        {
            return a["id"].toString() == item.id && a["result"].toString() == "collected";
        });
        // The order decides: an item missing from the inbox or marked elsewhere is answered before
        // its hash counts. With "ab" declared, a readable file hashed "ab" is collected; hashed
        // "cd" it is damaged, unless an earlier ack collected the item, when the answer is retry.
        const auto result = ! found ? AckResult::notFound
                          : elsewhere ? AckResult::retry
                          : ! unreadable && sha256 == declared ? AckResult::collected
                          : alreadyCollected ? AckResult::retry
                                             : AckResult::damaged;
        // Indexed by the enum's value, so this order must match AckResult's.
        const char* const names[] = { "collected", "damaged", "retry", "not_found" };
        auto* ack = new juce::DynamicObject();
        ack->setProperty ("id", item.id);
        ack->setProperty ("sha256", sha256);
        ack->setProperty ("declared", declared);
        ack->setProperty ("outcome", unreadable ? "unreadable" : "collected");
        ack->setProperty ("result", names[(int) result]);
        if (elsewhere)
            ack->setProperty ("elsewhere", true);
        ack->setProperty ("at", nowText());
        acks.add (juce::var (ack));
        if (! replaceFileText (folder.getChildFile ("acks.json"), juce::JSON::toString (juce::var (acks), false, 15)))
            return AckResult::failed;
        return result;
    }

    // Moves no audio itself: it records the drop as uploading and returns the path and headers
    // that upload needs.
    DropUpload sendDrop (const Drop& drop) override
    {
        DropUpload upload;
        if (! folder.isDirectory())
        {
            upload.state = SendState::offline;
            return upload;
        }
        const auto root = readJson (folder.getChildFile ("inbox.json"));
        if ((bool) root["signed_out"])
        {
            upload.state = SendState::unauthorized;
            return upload;
        }
        if (! drop.isValid())
        {
            upload.state = SendState::invalid;
            return upload;
        }
        const std::lock_guard<std::mutex> inProcess (mirrorMutex);
        const HeldProcessLock shared (lockFileIn (folder, lockName()), 1000);
        if (! shared.isHeld())
            return upload;

        juce::Array<juce::var> kept;
        for (const auto& d : loadDrops())
        {
            // An unfinished record with this id is left out, so the fresh one below replaces it
            // instead of duplicating it.
            if (d["id"].toString() != drop.id)
                kept.add (d);
            else if (dropFileComplete (d))
            {
                // The file has already arrived: the same hash leaves nothing to send, another
                // means the id is taken by different audio.
                upload.state = d["sha256"].toString() == drop.sha256 ? SendState::ready : SendState::conflict;
                return upload;
            }
        }
        // Checked only after the search, so a drop that already arrived still answers ready when
        // the phone takes no more drops.
        if (! (bool) root["phone_drops"])
        {
            upload.state = SendState::noPhone;
            return upload;
        }
        auto* fresh = new juce::DynamicObject();
        drop.writeJson (*fresh);
        fresh->setProperty ("state", "uploading");
        fresh->setProperty ("sent_at", nowText());
        kept.add (juce::var (fresh));
        auto* file = new juce::DynamicObject();
        file->setProperty ("drops", kept);
        if (! replaceFileText (folder.getChildFile ("drops.json"), juce::JSON::toString (juce::var (file), false, 15)))
            return upload;
        upload.state = SendState::upload;
        upload.url = dropsFolder().getChildFile (drop.id + ".wav").getFullPathName();
        upload.headers.set ("content-type", "audio/wav");
        upload.headers.set ("x-upsert", "true");
        return upload;
    }

    PutResult upload (const DropUpload& target, const juce::File& file, std::function<bool (float)> progress) override
    {
        if (! folder.isDirectory())
            return PutResult::offline;
        if (! juce::File::isAbsolutePath (target.url))
            return PutResult::failed;
        const juce::File destination (target.url);
        // The target comes from the caller, so it is checked again: only a .wav directly in the
        // drops folder may be replaced.
        if (destination.getParentDirectory() != dropsFolder() || ! destination.hasFileExtension ("wav") || ! isPlainName (destination.getFileName()))
            return PutResult::failed;
        auto in = file.createInputStream();
        if (! makeFolder (dropsFolder()) || in == nullptr)
            return PutResult::failed;
        // Written under another name first, so no .wav of this try shows up before its bytes are
        // there; dropFileComplete looks for the .wav alone.
        const auto partial = destination.withFileExtension ("part");
        // A JUCE file stream appends to an existing file, so leftovers of a broken try would end
        // up in front of this one.
        partial.deleteFile();
        const auto rate = jsonInt64 (readJson (folder.getChildFile ("inbox.json"))["drop_rate"]);
        const auto total = std::max<juce::int64> (1, file.getSize());
        auto out = std::make_unique<juce::FileOutputStream> (partial, 16384);
        if (! out->openedOk())
            return PutResult::failed;
        const auto fail = [&] (PutResult r)
        {
            out.reset();
            partial.deleteFile();
            return r;
        };
        const auto start = juce::Time::getMillisecondCounterHiRes();
        juce::int64 sent = 0;
        char block[16384];
        for (;;)
        {
            if (cancelled.load())
                return fail (PutResult::cancelled);
            if (! folder.isDirectory())
                return fail (PutResult::offline);
            const int n = in->read (block, sizeof (block));
            if (n <= 0)
            {
                // Closing the stream flushes its buffer and frees the file for the rename.
                out.reset();
                destination.deleteFile();
                return partial.moveFileTo (destination) ? PutResult::done : PutResult::failed;
            }
            if (! out->write (block, (size_t) n))
                return fail (PutResult::failed);
            sent += n;
            if (progress && ! progress ((float) ((double) sent / (double) total)))
                return fail (PutResult::cancelled);
            // Holds the average to drop_rate bytes a second, counted from the start: at 32768, a
            // first block of 16384 bytes waits until 500 ms and a second until 1000. Below 1 there
            // is no limit.
            if (rate >= 1)
                while (! cancelled.load() && juce::Time::getMillisecondCounterHiRes() < start + (double) sent * 1000.0 / (double) rate)
                    juce::Thread::sleep (5);
        }
    }

    DropReport dropStatus (const juce::StringArray& ids) override
    {
        DropReport report;
        if (! folder.isDirectory())
        {
            report.status = Status::offline;
            return report;
        }
        const auto root = readJson (folder.getChildFile ("inbox.json"));
        if ((bool) root["signed_out"])
        {
            report.status = Status::unauthorized;
            return report;
        }
        report.status = Status::ok;
        report.phone = (bool) root["phone_drops"];
        for (const auto& d : loadDrops())
        {
            const auto id = d["id"].toString();
            if (! ids.contains (id))
                continue;
            DropStatus s;
            s.id = id;
            const auto marker = [&] (const char* ext) { return dropsFolder().getChildFile (id + ext).existsAsFile(); };
            // Marker files decide before the loop's size does, in this order: with both .collected
            // and .damaged present, the drop counts as collected.
            if (marker (".collected"))
            {
                s.state = DropState::collected;
                s.collectedAt = nowText();
            }
            else
                s.state = marker (".damaged") ? DropState::damaged
                        : marker (".expired") ? DropState::expired
                        : dropFileComplete (d) ? DropState::ready
                                               : DropState::uploading;
            report.drops.push_back (std::move (s));
        }
        return report;
    }

private:
    juce::File dropsFolder() const { return folder.getChildFile ("drops"); }
    // Made from the folder's path, so processes using the same path meet at one lock.
    juce::String lockName() const { return "TolvaPhoneMirror-" + textHashHex (folder.getFullPathName()); }

    juce::Array<juce::var> loadAcks() const
    {
        const auto v = readJson (folder.getChildFile ("acks.json"));
        return v.isArray() ? *v.getArray() : juce::Array<juce::var>();
    }

    juce::Array<juce::var> loadDrops() const
    {
        const auto v = readJson (folder.getChildFile ("drops.json"))["drops"];
        return v.isArray() ? *v.getArray() : juce::Array<juce::var>();
    }

    // Whether an earlier ack keeps the item out of the listing. Collected does so for good, retry
    // only when marked elsewhere. Damaged holds only for the hash declared then: an item refused
    // under "ab" is listed again once the inbox declares "cd".
    static bool isSettled (const Item& item, const juce::Array<juce::var>& acks)
    {
        return std::any_of (acks.begin(), acks.end(), [&] (const juce::var& a)
        {
            const auto result = a["result"].toString();
            return a["id"].toString() == item.id
                && (result == "collected" || (result == "retry" && (bool) a["elsewhere"])
                    || (result == "damaged" && a["declared"].toString() == item.sha256));
        });
    }

    // Compares sizes, not contents: with 48000 in bytes, a .wav of 30000 is still incomplete. A
    // record without bytes never counts as complete.
    bool dropFileComplete (const juce::var& d) const
    {
        const auto id = d["id"].toString();
        if (! d.hasProperty ("bytes") || ! isPlainName (id))
            return false;
        const auto file = dropsFolder().getChildFile (id + ".wav");
        return file.existsAsFile() && file.getSize() == jsonInt64 (d["bytes"]);
    }

    const juce::File folder;
    juce::CriticalSection lock;
    std::map<juce::String, juce::File> itemFiles;
    std::atomic<bool> cancelled { false };
};
} // namespace

std::unique_ptr<InboxService> makeFolderInbox (const juce::File& mirrorFolder) { return std::make_unique<FolderInbox> (mirrorFolder); }
} // namespace dusker
