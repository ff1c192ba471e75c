#pragma once
// Collects what the phone inbox lists: downloads an item into the private ".partial" folder,
// checks its size, SHA-256 and content, lands it in the "Phone" folder under a readable dated
// name, records it in the registry and acknowledges it. One item's failures are counted under
// its key; after three the item is left alone.
#include "online/InboxService.h"
#include "online/PhoneRegistry.h"
#include <map>

namespace dusker
{
class PhoneCollector
{
public:
    struct Options
    {
        std::function<bool()> shouldExit;                            // the worker was asked to stop
        std::function<juce::int64 (const juce::File&)> freeSpace;    // 0: unknown
        std::function<void (const juce::String& kitId)> letKitGo;    // gives up a kit the phone must resend
    };

    // failures outlives the collector: counts survive polls and changes of service.
    PhoneCollector (InboxService& service, PhoneRegistry& registry, juce::File dataFolder,
                    std::map<juce::String, int>& failures, Options options = {});

    // True when something changed: the item landed, or its acknowledgement was answered.
    // Network trouble sets the flag so that the next listing waits longer.
    bool collect (const InboxService::Item& item, bool& trouble);

    int failuresOf (const InboxService::Item& item) const;
    juce::File phoneFolder() const { return dataFolder.getChildFile ("Phone"); }
    // The lock file of "TolvaPhoneInbox-v1-" and the data folder's hash, in that folder: one
    // collector of a folder at a time.
    static juce::File inboxLockFileOf (const juce::File& dataFolder);
    juce::File inboxLockFile() const;

private:
    bool acknowledge (const InboxService::Item& item, const juce::String& sha256, bool& trouble);
    bool refuseUnreadable (const InboxService::Item& item, const juce::String& sha256, bool& trouble);
    juce::String keyOf (const InboxService::Item& item) const { return item.id + ":" + item.sha256; }
    void countFailure (const InboxService::Item& item) { ++failures[keyOf (item)]; }
    void forget (const InboxService::Item& item) { failures.erase (keyOf (item)); }
    bool failedAttempt (const InboxService::Item& item)
    {
        countFailure (item);
        return false;
    }

    InboxService& service;
    PhoneRegistry& registry;
    const juce::File dataFolder;
    std::map<juce::String, int>& failures;
    Options options;
};

// The item's name made fit to show: controls, bidirectional overrides and lone surrogates
// become spaces, runs of spaces one, trimmed and cut to 80 characters.
juce::String cleanPhoneName (const juce::String& name);

// Where an item is stored: "2024-05-01 14.03 Street · Snare.wav", numbered when taken.
juce::File phoneFileFor (const juce::File& phoneFolder, const InboxService::Item& item);

// Writes the first seconds of a WAV file to the destination as 32-bit float WAV.
bool trimRecording (const juce::File& source, const juce::File& destination, double seconds);
} // namespace dusker
