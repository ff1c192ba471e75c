#pragma once
// The process-wide phone inbox: while some part of the interface watches, a worker lists the
// user's inbox, collects each recording and cover into the "Phone" folder and remembers it in
// the registry. How often it lists follows the watches and the server's advice; failures back
// off and a refusal stops polling until asked again.
#include "online/InboxService.h"
#include "online/PhoneWorker.h"
#include "online/PhoneKits.h"
#include "online/PhoneRegistry.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <mutex>

namespace dusker
{
class PhoneInbox
{
public:
    struct Status
    {
        InboxService::Status lastResult = InboxService::Status::ok;
        int polls = 0, failures = 0;
        bool stopped = false;
        int nextPollMs = -1;
        bool focused = false, open = false, phoneOpen = false, phoneDrops = false, lastOk = false;
        int watchers = 0, focusedWatchers = 0, openWatchers = 0;
        bool polling = false;
        int kitsBuilt = 0;
    };

    struct State;

    class Watch
    {
    public:
        explicit Watch (std::shared_ptr<State> state);
        ~Watch();
        void setFocused (bool focused);
        void setOpen (bool open);

    private:
        std::shared_ptr<State> state;
        bool focused = false, open = false;
        JUCE_DECLARE_NON_COPYABLE (Watch)
    };

    PhoneInbox();
    ~PhoneInbox();
    static std::shared_ptr<PhoneInbox> shared();
    static bool alive();

    // The first call with a factory sets the service; later calls do nothing.
    void start (const InboxServiceFactory& factory);
    // Replaces the service (and its worker); the status starts again from zero.
    void useService (std::unique_ptr<InboxService> service);
    bool isStarted() const;
    bool isConnected() const;
    bool requiresSignIn() const;

    std::unique_ptr<Watch> watch();
    void pollNow();
    bool phoneOpen() const;
    // 0 unknown or failing, 1 the phone takes loops, 2 it does not.
    int dropsState() const;
    Status status() const;
    juce::int64 changeCount() const;

    bool reload();
    std::vector<PhoneLanded> landed();
    int unseenCount();
    juce::Result markSeen();
    juce::Result leaveOutOfKit();

    // Kits sent from the phone (message thread).
    std::vector<PhoneKit> kits();
    juce::StringArray builtKitIds();
    juce::Result markKitOpened (const juce::String& builtKitId);
    int unopenedKitCount();
    // Builds the ready kits now, waiting for a running poll; the number built.
    int buildKitsNow();
    // How kits are written; without one, complete kits wait.
    void setKitWriter (PhoneKitWriter writer);

    void setFolder (const juce::File& dataFolder);
    juce::File folder() const;

    class Worker;

private:
    std::shared_ptr<State> state;
    PhoneWorkerSlot slot;
};
} // namespace dusker
