#pragma once
// What the phone inbox landed in the "Phone" folder, kept in "Phone inbox.json" beside it and
// shared by every process on the data folder: read again whenever its text changed, and changed
// only by reading, changing and rewriting the whole file under a cross-process lock. Keys that
// other writers put into an entry survive every rewrite.
#include "online/InboxService.h"
#include <mutex>
#include <vector>

namespace dusker
{
struct PhoneLanded
{
    juce::String id, name, sha256;
    juce::File file;
    juce::int64 bytes = 0;
    double seconds = 0.0;
    int sampleRate = 0, channels = 0;
    juce::String recordedAt, landedAt;
    bool acked = false;
    bool inPhoneKit = true;
    juce::String part;
    bool seen = true;
    InboxService::Kit memberOf;
    bool isCover = false;
    juce::String contentType;
    bool kitBuilt = false;
    bool kitOpened = true;
    juce::var extra; // the object the entry was read from

    // False, dropping the entry, for a bad id or a file name that is not a plain name.
    static bool read (const juce::var& value, const juce::File& phoneFolder, PhoneLanded& entry);
    juce::var write() const;
};

class PhoneRegistry
{
public:
    // The registry file and the "Phone" folder its entries' files lie in.
    PhoneRegistry (juce::File registryFile, juce::File phoneFolder);

    // Reads the file again when its text changed; true when the list was replaced.
    bool load();
    using Change = std::function<void (std::vector<PhoneLanded>&)>;
    juce::Result updateRegistry (const Change& change);

    std::vector<PhoneLanded> landed();
    juce::int64 changeCount() const { return changes.load(); }

    int unseenRecordingCount();
    int unopenedKitCount();
    int unseenCount() { return unseenRecordingCount() + unopenedKitCount(); }
    juce::Result markSeen();
    juce::Result leaveOutOfKit();

    const juce::File& file() const { return registryFile; }

private:
    bool parse (const juce::String& text, std::vector<PhoneLanded>& result) const;
    void loadOnce();

    const juce::File registryFile, phoneFolder;
    std::mutex registryMutex; // file work of this registry
    juce::CriticalSection lock; // the published list
    std::vector<PhoneLanded> entries;
    juce::uint64 lastHash = 0;
    bool loaded = false;
    std::atomic<juce::int64> changes { 0 };
};
} // namespace dusker
