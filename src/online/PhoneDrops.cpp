/*
 * Sends loops to the phone from one background worker and reports how each send went.
 * Sender::send() parks a task in its State and signals the worker, which renders a temporary WAV
 * file, hashes it, announces and uploads it, then asks about it until its fate is known or it is
 * too old. Shared holds the list of states, copied before use; each State's lock guards its status
 * and pending task. Status changes raise a revision, so a reader can tell cheaply whether to copy.
 * When the service changes, a send cut short is marked failed and a pending one is left for the
 * next worker.
 */
#include "online/PhoneDrops.h"
#include "core/DataFolders.h"
#include "core/OutsideNames.h"
#include <juce_cryptography/juce_cryptography.h>
#include <cmath>
#include <optional>
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
// The apostrophe is a multi-byte character, so these texts go through fromUTF8(); JUCE's plain
// char constructor expects ASCII.
const juce::String couldNotSend = juce::String::fromUTF8 ("COULDN\xe2\x80\x99T SEND IT");
const juce::String couldNotPrepare = juce::String::fromUTF8 ("COULDN\xe2\x80\x99T PREPARE THE LOOP");
const juce::String offline = juce::String::fromUTF8 ("YOU\xe2\x80\x99RE OFFLINE");
constexpr double firstPollMs = 2000.0, givesUpMs = 600000.0;
constexpr int idsPerPoll = 50;

juce::String newDropId() { return juce::Uuid().toDashedString().toLowerCase(); }
} // namespace

// Held by shared pointer from the Sender, the list in Shared and the worker's copies, so the
// worker can finish with a state whose Sender is already gone.
struct PhoneDrops::Sender::State
{
    mutable juce::CriticalSection lock;
    Status status;
    // Set by send() and cleared by sendOne(). While it holds a value, send() refuses another task,
    // so a sender queues at most one.
    std::optional<SendTask> pending;
    std::atomic<bool> cancelled { false };
    InboxService::Drop drop; // worker only
    bool awaiting = false;   // worker only
    double sentAt = 0.0;

    // status.revision as last written, readable without the lock; every write of the status
    // ends with publish() under the lock.
    std::atomic<int> published { 0 };
    void publish() { published.store (status.revision, std::memory_order_release); }

    template <typename Change>
    void update (Change&& change)
    {
        // Change, revision and publish() happen under one lock, so status() never copies a
        // half-written status or one whose revision is out of step.
        const juce::ScopedLock sl (lock);
        change (status);
        ++status.revision;
        publish();
    }

    // Called on the worker. Clearing awaiting first takes the drop out of later polls, so that a
    // failed send is not asked about again.
    void fail (const juce::String& message)
    {
        awaiting = false;
        update ([&] (Status& s)
        {
            s.phase = Phase::failed;
            s.message = message;
            s.progress = 0.0f;
        });
    }
};

struct PhoneDrops::Shared
{
    juce::CriticalSection lock;
    std::vector<std::shared_ptr<Sender::State>> senders;
    juce::File baseFolder;
    std::atomic<bool> connected { false };
    std::atomic<juce::Thread*> worker { nullptr };

    // With no worker the signal does nothing; the task stays pending and a later worker finds it
    // on its first pass through run().
    void signal()
    {
        if (auto* w = worker.load())
            w->notify();
    }

    juce::File drops()
    {
        const juce::ScopedLock sl (lock);
        // The default is looked up on first use, so a folder set before then wins. Setting an
        // empty File brings the default back.
        if (baseFolder == juce::File())
            baseFolder = dataRoot();
        return baseFolder.getChildFile ("Drops");
    }

    // The worker goes through this copy without holding the lock, so senders can come and go
    // during a long upload. The shared pointers keep the copied states alive.
    std::vector<std::shared_ptr<Sender::State>> copy()
    {
        const juce::ScopedLock sl (lock);
        return senders;
    }
};

// ---- the worker ---------------------------------------------------------------------------

class PhoneDrops::Worker : public PhoneWorker
{
public:
    Worker (std::unique_ptr<InboxService> s, std::shared_ptr<Shared> sh)
        : PhoneWorker ("Tolva drops", std::move (s)), shared (std::move (sh))
    {
    }

    // A pending send goes before any poll, and the list is copied afresh on each pass. With
    // several sends pending, the sender registered first is served first.
    void run() override
    {
        while (! threadShouldExit())
        {
            const auto states = shared->copy();
            std::shared_ptr<Sender::State> next;
            for (const auto& s : states)
            {
                const juce::ScopedLock sl (s->lock);
                if (s->pending.has_value() && ! s->cancelled.load())
                {
                    next = s;
                    break;
                }
            }
            if (next != nullptr)
            {
                sendOne (*next);
                continue;
            }
            const bool waiting = std::any_of (states.begin(), states.end(), [] (const auto& s) { return s->awaiting && ! s->cancelled.load(); });
            if (! waiting)
            {
                // Nothing to send or ask about, so it sleeps until signal(). A notify() that came
                // just before this call is not lost: JUCE's thread event stays set until a wait
                // takes it.
                wait (-1);
                continue;
            }
            const auto now = juce::Time::getMillisecondCounterHiRes();
            if (now >= nextPoll)
            {
                pollStatuses (states);
                // Counted from the end of the request, so a slow answer does not bring the next
                // poll closer. The pause doubles with each failure in a row: 2 s after none, 16 s
                // after three, and 64 s from five on.
                nextPoll = juce::Time::getMillisecondCounterHiRes() + firstPollMs * std::pow (2.0, std::min (failures, 5));
            }
            else
            {
                // Rounded up, so that 0.4 ms left becomes a wait of 1 ms, not of 0, which would
                // spin. A signal ends the wait early.
                wait (std::max (1, (int) std::ceil (nextPoll - now)));
            }
        }
    }

private:
    bool stopping (const Sender::State& s) const { return threadShouldExit() || s.cancelled.load(); }

    void markSent (Sender::State& s)
    {
        s.awaiting = true;
        s.sentAt = juce::Time::getMillisecondCounterHiRes();
        s.update ([] (Sender::Status& st)
        {
            st.phase = Phase::sent;
            st.progress = 1.0f;
            st.message.clear();
        });
        // A finished send shows that the service answers, so the back-off of earlier polls is
        // dropped and the first poll comes 2 s after sending.
        failures = 0;
        nextPoll = s.sentAt + firstPollMs;
    }

    void sendOne (Sender::State& s)
    {
        SendTask task;
        {
            const juce::ScopedLock sl (s.lock);
            // run() saw the task and nothing but this method clears it, so it is still there. The
            // reset is needed because a moved-from optional still counts as holding a value. The
            // phase is already preparing, so send() keeps refusing in between.
            task = std::move (*s.pending);
            s.pending.reset();
        }
        s.awaiting = false;
        s.drop = {};
        s.drop.id = newDropId();
        s.drop.name = dropName (task.name);
        s.update ([&] (Sender::Status& st)
        {
            // Resetting the status would set the revision back to 0, and a reader comparing
            // revisions could miss the change. With revision 7, it is put back to 7 here and
            // update() makes it 8.
            const auto revision = st.revision;
            st = {};
            st.revision = revision;
            st.phase = Phase::preparing;
            st.progress = 0.02f;
            st.dropId = s.drop.id;
            st.name = s.drop.name;
            st.tag = task.tag;
        });
        const auto folder = shared->drops();
        if (! makeFolder (folder))
            return s.fail (couldNotPrepare);
        const auto file = folder.getChildFile (s.drop.id + ".wav");
        // Deletes the rendered file on every way out below, early returns included. The file keeps
        // its first name even if the drop gets a new id later, as the name matters only locally.
        const struct Remove
        {
            juce::File f;
            ~Remove() { f.deleteFile(); }
        } removeFile { file };
        // An empty callback, a false result and a callback that claims success without leaving a
        // file all end the same way.
        if (! task.prepare || ! task.prepare (file, s.drop) || ! file.existsAsFile())
            return s.fail (couldNotPrepare);
        // A stopped or cancelled send returns without touching the status. If the service was
        // changed, the slot's function marks the send as failed.
        if (stopping (s))
            return;
        // Size and hash are taken from the finished file, before the drop is checked and
        // announced. Changing the file after this point would make the announcement untrue.
        s.drop.bytes = file.getSize();
        s.drop.sha256 = juce::SHA256 (file).toHexString();
        // The limits here only choose the message: more than 32 MiB or 200 seconds reads as too
        // long, and any other invalid drop as a general failure.
        if (! s.drop.isValid())
            return s.fail (s.drop.bytes > 33554432 || s.drop.seconds > 200.0 ? juce::String ("TOO LONG FOR YOUR PHONE") : couldNotSend);
        s.update ([] (Sender::Status& st) { st.progress = 0.08f; });

        // Runs at most twice. Only a conflict on the first announcement comes round again, with a
        // new id; every other answer returns.
        for (int announcement = 1;; ++announcement)
        {
            if (stopping (s))
                return;
            const auto target = service->sendDrop (s.drop);
            using S = InboxService::SendState;
            switch (target.state)
            {
                case S::upload:
                {
                    s.update ([] (Sender::Status& st) { st.phase = Phase::uploading; });
                    const auto put = service->upload (target, file, [this, &s] (float fraction)
                    {
                        if (stopping (s))
                            return false;
                        // Preparing takes the first 8 percent of the bar and the upload the rest:
                        // half uploaded shows 0.08 + 0.92 * 0.5 = 0.54. The clamp keeps an odd
                        // fraction from leaving the range.
                        s.update ([&] (Sender::Status& st) { st.progress = 0.08f + 0.92f * juce::jlimit (0.0f, 1.0f, fraction); });
                        return true;
                    });
                    if (put == InboxService::PutResult::done)
                        return markSent (s);
                    // The progress callback ends the upload by returning false, so a result other
                    // than done may only mean that the send was stopped. That must not be shown as
                    // a failure.
                    if (stopping (s))
                        return;
                    return s.fail (put == InboxService::PutResult::offline ? offline : couldNotSend);
                }
                // Nothing has to be uploaded, so the drop goes straight to waiting for the phone.
                case S::ready: return markSent (s);
                case S::conflict:
                    s.drop.id = newDropId();
                    // The status must follow the new id, or it would name a drop that was never
                    // accepted.
                    s.update ([&] (Sender::Status& st) { st.dropId = s.drop.id; });
                    if (announcement == 1)
                        continue;
                    return s.fail (couldNotSend);
                case S::dropsFull: return s.fail ("TOO MANY LOOPS WAIT FOR YOUR PHONE");
                case S::noPhone:
                    return s.update ([] (Sender::Status& st)
                    {
                        st.phase = Phase::noPhone;
                        st.progress = 0.0f;
                    });
                case S::unauthorized:
                case S::forbidden:
                    return s.update ([] (Sender::Status& st)
                    {
                        st.phase = Phase::signInNeeded;
                        st.progress = 0.0f;
                    });
                case S::rateLimited: return s.fail ("TRY AGAIN IN A MOMENT");
                case S::offline: return s.fail (offline);
                case S::invalid:
                case S::failed:
                case S::notFound: return s.fail (couldNotSend);
            }
            return s.fail (couldNotSend);
        }
    }

    void pollStatuses (const std::vector<std::shared_ptr<Sender::State>>& states)
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        std::vector<std::shared_ptr<Sender::State>> polled;
        juce::StringArray ids;
        for (const auto& s : states)
        {
            if (! s->awaiting || s->cancelled.load())
                continue;
            // Ten minutes after sending, the drop is no longer asked about. This is checked before
            // the limit on ids, so an old drop takes no place in the request.
            if (now - s->sentAt > givesUpMs)
            {
                s->awaiting = false; // stays "sent"
                continue;
            }
            if (ids.size() < idsPerPoll)
            {
                ids.add (s->drop.id);
                // Keeps exactly the states whose ids are asked about. One beyond the limit must
                // not be judged by this report, where its absence would read as a drop that never
                // arrived.
                polled.push_back (s);
            }
        }
        if (ids.isEmpty())
            return;
        const auto report = service->dropStatus (ids);
        using St = InboxService::Status;
        if (report.status == St::ok)
        {
            failures = 0;
            for (const auto& s : polled)
            {
                // Should the report name an id more than once, the last entry counts. The pointer
                // leads into report.drops and is valid only while the report lives.
                const InboxService::DropStatus* last = nullptr;
                for (const auto& d : report.drops)
                    if (d.id == s->drop.id)
                        last = &d;
                // A successful report without the id fails the send. An entry in a state not
                // handled below changes nothing, so the drop is asked about again at the next
                // poll.
                if (last == nullptr)
                    s->fail ("IT NEVER REACHED YOUR PHONE");
                else if (last->state == InboxService::DropState::collected)
                {
                    s->awaiting = false;
                    s->update ([] (Sender::Status& st)
                    {
                        st.phase = Phase::delivered;
                        st.progress = 1.0f;
                    });
                }
                else if (last->state == InboxService::DropState::damaged)
                    s->fail ("IT ARRIVED DAMAGED");
                else if (last->state == InboxService::DropState::expired)
                    s->fail ("YOUR PHONE NEVER TOOK IT");
            }
        }
        else if (report.status == St::unauthorized || report.status == St::forbidden)
        {
            for (const auto& s : polled)
            {
                s->awaiting = false;
                s->update ([] (Sender::Status& st) { st.phase = Phase::signInNeeded; });
            }
        }
        else if (report.status == St::notFound)
        {
            // Polling ends but the phase stays sent: the upload did succeed, and only its fate
            // remains unknown.
            for (const auto& s : polled)
                s->awaiting = false;
        }
        else
        {
            // The drops stay awaiting, and the higher count makes run() pause longer before it
            // asks again.
            ++failures;
        }
    }

    std::shared_ptr<Shared> shared;
    double nextPoll = 0.0;
    int failures = 0;
};

// ---- senders ------------------------------------------------------------------------------

PhoneDrops::Sender::Sender (std::shared_ptr<Shared> sh) : shared (std::move (sh)), state (std::make_shared<State>())
{
    const juce::ScopedLock sl (shared->lock);
    shared->senders.push_back (state);
}

PhoneDrops::Sender::~Sender()
{
    // Set before the state leaves the list, because the worker may hold a copy of it and be in the
    // middle of its send. The worker checks the flag between steps and during the upload.
    state->cancelled = true;
    {
        const juce::ScopedLock sl (shared->lock);
        shared->senders.erase (std::remove (shared->senders.begin(), shared->senders.end(), state), shared->senders.end());
    }
    shared->signal();
}

bool PhoneDrops::Sender::send (SendTask task)
{
    {
        const juce::ScopedLock sl (state->lock);
        auto& s = state->status;
        if (s.phase == Phase::preparing || s.phase == Phase::uploading || state->pending.has_value())
            return false;
        // The new status shows at once, before the worker wakes, and its revision carries on from
        // the old one. The lock is released before the signal.
        const auto revision = s.revision;
        s = {};
        s.phase = Phase::preparing;
        s.name = dropName (task.name);
        s.tag = task.tag;
        s.revision = revision + 1;
        state->publish();
        state->pending = std::move (task);
    }
    shared->signal();
    return true;
}

PhoneDrops::Sender::Status PhoneDrops::Sender::status() const
{
    const juce::ScopedLock sl (state->lock);
    return state->status;
}

void PhoneDrops::Sender::dismiss()
{
    const juce::ScopedLock sl (state->lock);
    auto& s = state->status;
    // An idle status is left alone so that its revision does not rise for nothing, and a running
    // or pending send so that its progress is not wiped.
    if (s.phase == Phase::idle || s.phase == Phase::preparing || s.phase == Phase::uploading || state->pending.has_value())
        return;
    const auto revision = s.revision;
    s = {};
    s.revision = revision + 1;
    state->publish();
}

// The acquire pairs with the release in publish(). A new number tells the caller to fetch the
// status, which is then at least as new.
int PhoneDrops::Sender::revision() const { return state->published.load (std::memory_order_acquire); }

// ---- the service --------------------------------------------------------------------------

PhoneDrops::PhoneDrops()
    : state (std::make_shared<Shared>()),
      slot ([s = state] (std::unique_ptr<InboxService> service) -> std::unique_ptr<PhoneWorker>
            {
                // Without a connected service no worker is made; sends are then accepted and stay
                // pending.
                s->connected = service != nullptr && service->isConnected();
                for (const auto& sender : s->copy())
                {
                    sender->awaiting = false; // a drop of the old transport is not polled further
                    const juce::ScopedLock sl (sender->lock);
                    auto& st = sender->status;
                    // Preparing or uploading with no pending task means that a worker took the
                    // task and did not finish it. With the task still pending the status is true
                    // as it stands, and the next worker takes it up.
                    if ((st.phase == Phase::preparing || st.phase == Phase::uploading) && ! sender->pending.has_value())
                    {
                        st.phase = Phase::failed;
                        st.message = couldNotSend;
                        ++st.revision;
                        sender->publish();
                    }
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

PhoneDrops::~PhoneDrops() = default;

void PhoneDrops::start (const InboxServiceFactory& factory) { slot.start (factory); }
void PhoneDrops::useService (std::unique_ptr<InboxService> service) { slot.use (std::move (service)); }

bool PhoneDrops::isConnected() const { return state->connected.load(); }

// The Sender shares ownership of the state, so it may outlive this object.
std::unique_ptr<PhoneDrops::Sender> PhoneDrops::makeSender() { return std::make_unique<Sender> (state); }

int PhoneDrops::senderCount() const
{
    const juce::ScopedLock sl (state->lock);
    return (int) state->senders.size();
}

juce::File PhoneDrops::dropsFolder() const { return state->drops(); }

void PhoneDrops::setDropsFolder (const juce::File& baseFolder)
{
    const juce::ScopedLock sl (state->lock);
    state->baseFolder = baseFolder;
}

juce::String PhoneDrops::dropName (const juce::String& name)
{
    // Trimmed after the cut, because the cut can leave a space at the end: 79 letters, a space and
    // more text come out as the 79 letters.
    const auto s = outside::showableText (name).substring (0, 80).trim();
    return s.isEmpty() ? juce::String ("LOOP") : s;
}
} // namespace dusker
