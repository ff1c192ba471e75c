/*
 * Polls the phone inbox from a background worker, has new items collected, builds the kits that
 * are ready and picks the time of the next poll. Watches steer it through counters and flags in
 * the shared State: with no watcher it sleeps, and focused or open watchers change how it lists. A
 * process-wide mutex and then the folder's lock are held around collecting and kit building, in a
 * poll as in buildKitsNow(). The results reach callers through the status, the registry and a
 * change counter that rises when there may be something new to read.
 */
#include "online/PhoneInbox.h"
#include "core/DataFolders.h"
#include "core/ProcessLock.h"
#include "core/TextHash.h"
#include "online/PhoneCollector.h"
#include <random>

namespace dusker
{
namespace
{
constexpr int settleMs = 2000, normalMs = 15000, longestMs = 600000;

// One mutex for the whole process, shared by all inboxes. It also guards State::failures, so it
// must be held before a collector or buildKits() uses that map.
std::mutex& collectMutex()
{
    static std::mutex m;
    return m;
}

// Answers that waiting will not cure: polling stops on them instead of backing off, until
// pollNow() or a new worker.
bool isRefusal (InboxService::Status s)
{
    return s == InboxService::Status::unauthorized || s == InboxService::Status::forbidden || s == InboxService::Status::notFound;
}
} // namespace

struct PhoneInbox::State
{
    juce::CriticalSection lock;
    juce::File folder;
    std::shared_ptr<PhoneRegistry> registry;
    std::atomic<juce::int64> changeCount { 1 };
    std::atomic<int> watchers { 0 }, focusedWatchers { 0 }, openWatchers { 0 };
    std::atomic<bool> wake { false }, pollNow { false };
    std::atomic<bool> connected { false }, signInRequired { true };
    Status status;
    std::atomic<juce::Thread*> worker { nullptr };
    std::map<juce::String, int> failures; // used only under the collect mutex
    PhoneKitWriter kitWriter;             // under lock

    // The caller must hold the collect mutex, since the failure counts are passed on. The writer
    // is copied so that the state's lock is free while kits are built, and status() does not have
    // to wait.
    int buildKits (PhoneRegistry& registry)
    {
        PhoneKitWriter writer;
        {
            const juce::ScopedLock sl (lock);
            writer = kitWriter;
        }
        const int built = buildReadyKits (registry, writer, failures);
        if (built > 0)
        {
            const juce::ScopedLock sl (lock);
            status.kitsBuilt += built;
        }
        return built;
    }

    void signal()
    {
        if (auto* w = worker.load())
            w->notify();
    }

    juce::File dataFolder()
    {
        const juce::ScopedLock sl (lock);
        // The default is looked up on first use and then kept; an empty File given to setFolder()
        // brings it back.
        if (folder == juce::File())
            folder = dataRoot();
        return folder;
    }

    // Shared, so that a poll keeps the registry it works on when the folder changes meanwhile.
    std::shared_ptr<PhoneRegistry> registryOf()
    {
        const auto data = dataFolder();
        const juce::ScopedLock sl (lock);
        if (registry == nullptr)
            registry = std::make_shared<PhoneRegistry> (data.getChildFile ("Phone inbox.json"), data.getChildFile ("Phone"));
        return registry;
    }
};

// ---- the worker ---------------------------------------------------------------------------

class PhoneInbox::Worker : public PhoneWorker
{
public:
    Worker (std::unique_ptr<InboxService> s, std::shared_ptr<State> st)
        : PhoneWorker ("Tolva phone inbox", std::move (s)), state (std::move (st))
    {
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            // Checked before pollNow is read, so a request made while nobody watches is kept and
            // served once a watcher comes.
            if (state->watchers.load() == 0)
            {
                wait (-1);
                continue;
            }
            // The flag is cleared before the poll, so a request that arrives during the poll
            // causes another one. Being asked outright also lifts a refusal and forgets the
            // back-off.
            if (state->pollNow.exchange (false))
            {
                failures = 0;
                stopped = false;
                nextPollAt = 0.0;
                {
                    const juce::ScopedLock sl (state->lock);
                    state->status.failures = 0;
                    state->status.stopped = false;
                }
                poll();
                continue;
            }
            if (stopped)
            {
                wait (-1);
                continue;
            }
            // A wake brings the poll forward, but to no less than 2 s after the last listing. If
            // that was at 10000 ms and the next is due at 25000, a wake at 11000 moves it to
            // 12000. During a back-off the wake is used up without effect, so that focus changes
            // cannot hurry a failing service.
            if (state->wake.exchange (false) && failures == 0)
                nextPollAt = std::min (lastPollAt + settleMs, nextPollAt);
            const auto now = juce::Time::getMillisecondCounterHiRes();
            if (now >= nextPollAt)
                poll();
            else
                wait (std::max (1, (int) std::ceil (nextPollAt - now)));
        }
    }

private:
    // The service's advice is kept between 2 s and ten minutes: 500 becomes 2000 and 900000
    // becomes 600000. Zero or less means no advice and gives 15 s.
    int advised() const { return pollAfterMs > 0 ? juce::jlimit (settleMs, longestMs, pollAfterMs) : normalMs; }

    void schedule (int delayMs)
    {
        nextPollAt = juce::Time::getMillisecondCounterHiRes() + delayMs;
        const juce::ScopedLock sl (state->lock);
        state->status.nextPollMs = delayMs;
    }

    // Expects failures to be at least 1. The delay doubles from 15 s: 30 s at the second failure,
    // 120 s at the fourth, ten minutes from the seventh. The random factor spreads out clients
    // that failed together and can take the longest delay to 12.5 minutes. A rate limit makes it
    // at least one minute.
    void backOff (bool rateLimited)
    {
        const auto base = std::min<double> (longestMs, normalMs * std::pow (2.0, std::min (failures - 1, 12)));
        std::uniform_real_distribution<double> factor (0.75, 1.25);
        auto delay = (int) std::llround (base * factor (random));
        schedule (rateLimited ? std::max (delay, 60000) : delay);
    }

    void poll()
    {
        {
            const juce::ScopedLock sl (state->lock);
            state->status.polling = true;
        }
        // pollOnce() has many ways out, so the polling flag is set and cleared around it. The lock
        // is not held during the call, which takes it itself and waits for the network.
        pollOnce();
        const juce::ScopedLock sl (state->lock);
        state->status.polling = false;
    }

    void pollOnce()
    {
        // Only tried, never waited for: if another inbox or buildKitsNow() is at work, this poll
        // comes back in 2 s. Both locks are held to the end of the poll, downloads included.
        std::unique_lock<std::mutex> collecting (collectMutex(), std::try_to_lock);
        if (! collecting.owns_lock())
            return schedule (settleMs);
        const auto data = state->dataFolder();
        const auto registry = state->registryOf();
        PhoneCollector::Options options;
        options.shouldExit = [this] { return threadShouldExit(); };
        // Captures this poll's registry, so a kit is given up in the same registry the collector
        // writes to, even if the folder is changed meanwhile.
        options.letKitGo = [registry] (const juce::String& kitId) { letKitGo (*registry, kitId); };
        PhoneCollector collector (*service, *registry, data, state->failures, options);
        const HeldProcessLock folderLock (collector.inboxLockFile(), 0);
        // The folder is being collected elsewhere. Nothing is listed and no failure is counted;
        // the worker tries again after the usual pause.
        if (! folderLock.isHeld())
            return schedule (advised());

        // Read again under the folder lock, because another holder may have written the registry
        // since the last poll.
        if (registry->load())
            ++state->changeCount;
        const bool open = state->openWatchers.load() > 0, focused = state->focusedWatchers.load() > 0;
        // An open watcher outranks a focused one. The names cross here: the open flag selects
        // ListMode::listening, while ListMode::open is the mode when no watcher is open or
        // focused. The mode is chosen once and holds for all listings of this poll.
        const auto mode = open ? InboxService::ListMode::listening : focused ? InboxService::ListMode::focused : InboxService::ListMode::open;
        for (int lists = 1;; ++lists)
        {
            const auto listing = service->list (mode);
            lastPollAt = juce::Time::getMillisecondCounterHiRes();
            const bool ok = listing.status == InboxService::Status::ok;
            {
                const juce::ScopedLock sl (state->lock);
                auto& s = state->status;
                ++s.polls;
                s.lastResult = listing.status;
                s.focused = focused;
                s.open = open;
                // A listing that failed says nothing about the phone, so both flags turn false
                // instead of keeping their last value.
                s.phoneOpen = ok && listing.phoneOpen;
                s.phoneDrops = ok && listing.phoneDrops;
                s.lastOk = ok;
            }
            // Checked before the result is judged, so that a listing broken off by the shutdown is
            // not counted as a failure.
            if (threadShouldExit())
                return;
            if (isRefusal (listing.status))
            {
                // The member keeps run() from polling, the status copy tells callers. A delay of
                // -1 stands for no planned poll.
                stopped = true;
                failures = 0;
                const juce::ScopedLock sl (state->lock);
                state->status.stopped = true;
                state->status.failures = 0;
                state->status.nextPollMs = -1;
                return;
            }
            if (! ok)
            {
                ++failures;
                {
                    const juce::ScopedLock sl (state->lock);
                    state->status.failures = failures;
                }
                return backOff (listing.status == InboxService::Status::rateLimited);
            }
            failures = 0;
            {
                const juce::ScopedLock sl (state->lock);
                state->status.failures = 0;
            }
            pollAfterMs = listing.pollAfterMs;
            bool trouble = false, changed = false;
            for (const auto& item : listing.items)
            {
                if (threadShouldExit())
                    return;
                // collect() must come first: with changed on the left, the first item that landed
                // would short-circuit the rest and they would not be collected.
                changed = collector.collect (item, trouble) || changed;
            }
            // Runs after all items, so a kit whose last part has just landed is built in the same
            // poll. The call stands on the left for the same reason as above.
            changed = state->buildKits (*registry) > 0 || changed;
            if (changed)
                ++state->changeCount;
            // Lists again at once only if the last round changed something, as otherwise the same
            // items would come back. Trouble ends the poll, and so does the ninth listing.
            if (listing.more && changed && ! trouble && lists < 9)
                continue;
            // After trouble with an item the pause is at least 15 s, even if the service advised 2
            // s. The listing itself worked, so this is no back-off.
            return schedule (trouble ? std::max (advised(), normalMs) : advised());
        }
    }

    std::shared_ptr<State> state;
    double nextPollAt = 0.0, lastPollAt = -1.0e12;
    int pollAfterMs = 0, failures = 0;
    bool stopped = false;
    std::mt19937 random { std::random_device{}() };
};

// ---- watches ------------------------------------------------------------------------------

PhoneInbox::Watch::Watch (std::shared_ptr<State> s) : state (std::move (s))
{
    // The count goes up before the signal, so the woken worker finds a watcher. Only the first one
    // asks for an early poll; later ones join the running schedule.
    if (state->watchers.fetch_add (1) == 0)
        state->wake = true;
    state->signal();
}

PhoneInbox::Watch::~Watch()
{
    // Gives back this watch's share of the focused and open counts; otherwise the worker would go
    // on listing in a mode nobody needs.
    setFocused (false);
    setOpen (false);
    state->signal();
    if (state->watchers.fetch_sub (1) == 1)
    {
        // An interface opened later must not show a stale phone state.
        const juce::ScopedLock sl (state->lock);
        state->status.phoneOpen = state->status.phoneDrops = state->status.lastOk = false;
    }
}

void PhoneInbox::Watch::setFocused (bool f)
{
    // A repeated call must not count twice, since each watch adds at most one to the shared
    // counter.
    if (f == focused)
        return;
    focused = f;
    if (! f)
        state->focusedWatchers.fetch_sub (1);
    else if (state->focusedWatchers.fetch_add (1) == 0)
        state->wake = true;
    state->signal();
}

void PhoneInbox::Watch::setOpen (bool o)
{
    if (o == open)
        return;
    open = o;
    if (o)
        state->openWatchers.fetch_add (1);
    else
        state->openWatchers.fetch_sub (1);
    // Closing wakes the worker as well as opening, so that the next listing soon goes out in the
    // mode that now applies.
    state->wake = true;
    state->signal();
}

// ---- the inbox ----------------------------------------------------------------------------

PhoneInbox::PhoneInbox()
    : state (std::make_shared<State>()),
      slot ([s = state] (std::unique_ptr<InboxService> service) -> std::unique_ptr<PhoneWorker>
            {
                // A null service counts as not connected and as requiring sign-in. The status
                // starts afresh, so failures or a refusal of the old service do not carry over,
                // and no worker is made without a connection.
                s->connected = service != nullptr && service->isConnected();
                s->signInRequired = service == nullptr || service->requiresSignIn();
                {
                    const juce::ScopedLock sl (s->lock);
                    s->status = {};
                }
                if (! s->connected.load())
                    return {};
                auto made = std::make_unique<Worker> (std::move (service), s);
                s->worker = made.get();
                return made;
            },
            [s = state] { s->worker = nullptr; })
{
}

PhoneInbox::~PhoneInbox() = default;

void PhoneInbox::start (const InboxServiceFactory& factory) { slot.start (factory); }
void PhoneInbox::useService (std::unique_ptr<InboxService> service) { slot.use (std::move (service)); }
bool PhoneInbox::isStarted() const { return slot.isStarted(); }

bool PhoneInbox::isConnected() const { return state->connected.load(); }
bool PhoneInbox::requiresSignIn() const { return state->signInRequired.load(); }

std::unique_ptr<PhoneInbox::Watch> PhoneInbox::watch() { return std::make_unique<Watch> (state); }

void PhoneInbox::pollNow()
{
    state->pollNow = true;
    state->signal();
}

bool PhoneInbox::phoneOpen() const
{
    const juce::ScopedLock sl (state->lock);
    // The last listing counts only while polling goes well; after a failure or a refusal the phone
    // is reported as not open.
    return state->status.phoneOpen && ! state->status.stopped && state->status.failures == 0;
}

int PhoneInbox::dropsState() const
{
    const juce::ScopedLock sl (state->lock);
    const auto& s = state->status;
    // 0 means unknown, because the last listing failed or there has been none. Otherwise 1 means
    // that the phone takes drops and 2 that it does not.
    if (! s.lastOk || s.stopped || s.failures > 0)
        return 0;
    return s.phoneDrops ? 1 : 2;
}

PhoneInbox::Status PhoneInbox::status() const
{
    const juce::ScopedLock sl (state->lock);
    auto s = state->status;
    // The counters live outside the status as atomics, so they are filled into the copy here.
    s.watchers = state->watchers.load();
    s.focusedWatchers = state->focusedWatchers.load();
    s.openWatchers = state->openWatchers.load();
    return s;
}

juce::int64 PhoneInbox::changeCount() const { return state->changeCount.load(); }

bool PhoneInbox::reload()
{
    const bool replaced = state->registryOf()->load();
    if (replaced)
        ++state->changeCount;
    return replaced;
}

std::vector<PhoneLanded> PhoneInbox::landed() { return state->registryOf()->landed(); }
int PhoneInbox::unseenCount() { return state->registryOf()->unseenCount(); }
juce::Result PhoneInbox::markSeen() { return state->registryOf()->markSeen(); }
juce::Result PhoneInbox::leaveOutOfKit() { return state->registryOf()->leaveOutOfKit(); }

std::vector<PhoneKit> PhoneInbox::kits() { return groupPhoneKits (landed(), juce::Time::getCurrentTime()); }

juce::StringArray PhoneInbox::builtKitIds()
{
    juce::StringArray ids;
    for (const auto& kit : kits())
        if (kit.built && ! kit.opened)
            ids.add (kit.builtId());
    return ids;
}

juce::Result PhoneInbox::markKitOpened (const juce::String& builtKitId)
{
    // An id that is unknown, not yet built or already opened is no error and leaves the registry
    // unwritten.
    if (! builtKitIds().contains (builtKitId))
        return juce::Result::ok();
    return state->registryOf()->updateRegistry ([&] (std::vector<PhoneLanded>& list)
    {
        // The mark is kept on each entry of the kit, so all of them are set. An entry that belongs
        // to no kit has an empty id and is passed over. An entry with id "ab12" matches
        // "user.built.ab12".
        for (auto& e : list)
            if (e.memberOf.id.isNotEmpty() && "user.built." + e.memberOf.id == builtKitId)
                e.kitOpened = true;
    });
}

int PhoneInbox::unopenedKitCount() { return state->registryOf()->unopenedKitCount(); }

int PhoneInbox::buildKitsNow()
{
    // Unlike a poll, this waits for the mutex, so it can block until a running poll has finished
    // its downloads. The locks are taken in the same order as there. A result of 0 means that
    // nothing was built or that the folder lock was not obtained.
    const std::lock_guard<std::mutex> collecting (collectMutex());
    const auto registry = state->registryOf();
    const HeldProcessLock folderLock (PhoneCollector::inboxLockFileOf (state->dataFolder()), 2000);
    if (! folderLock.isHeld())
        return 0;
    registry->load();
    const int built = state->buildKits (*registry);
    if (built > 0)
        ++state->changeCount;
    return built;
}

void PhoneInbox::setKitWriter (PhoneKitWriter writer)
{
    const juce::ScopedLock sl (state->lock);
    state->kitWriter = std::move (writer);
}

void PhoneInbox::setFolder (const juce::File& dataFolder)
{
    {
        const juce::ScopedLock sl (state->lock);
        state->folder = dataFolder;
        // Dropped together with the folder change under one lock, so the next registryOf() opens
        // the registry of the new folder. The counter then rises because the landed items are now
        // others.
        state->registry.reset();
    }
    ++state->changeCount;
}

juce::File PhoneInbox::folder() const { return state->dataFolder(); }
} // namespace dusker
