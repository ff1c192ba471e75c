#pragma once
// The process-wide sender of loops to the companion app. Each processor keeps a Sender of its
// own; a worker renders a sender's loop through the callback it was handed, announces it as a
// drop, uploads it and then polls until the phone took it, refused it or ten minutes passed.
#include "online/InboxService.h"
#include "online/PhoneWorker.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <mutex>

namespace dusker
{
class PhoneDrops
{
public:
    enum class Phase { idle, preparing, uploading, sent, delivered, failed, noPhone, signInNeeded };

    struct SendTask
    {
        // Writes the loop as a WAV file and fills the drop's audio fields; false on failure.
        std::function<bool (const juce::File&, InboxService::Drop&)> prepare;
        juce::String name;
        juce::int64 tag = 0; // carried back in the status unchanged
    };

    struct Shared;

    class Sender
    {
    public:
        struct Status
        {
            Phase phase = Phase::idle;
            float progress = 0.0f;
            juce::String message, dropId, name;
            juce::int64 tag = 0;
            int revision = 0;
        };
        struct State;

        explicit Sender (std::shared_ptr<Shared> shared);
        ~Sender();

        // False, dropping the task, while a loop of this sender waits, renders or uploads.
        bool send (SendTask task);
        Status status() const;
        // The status's revision, without the lock: what a poll compares before it copies the status.
        int revision() const;
        // Back to idle once a send has ended.
        void dismiss();

    private:
        std::shared_ptr<Shared> shared;
        std::shared_ptr<State> state;
        JUCE_DECLARE_NON_COPYABLE (Sender)
    };

    PhoneDrops();
    ~PhoneDrops();
    static std::shared_ptr<PhoneDrops> shared();
    static bool alive();

    void start (const InboxServiceFactory& factory);
    void useService (std::unique_ptr<InboxService> service);
    bool isConnected() const;

    std::unique_ptr<Sender> makeSender();
    int senderCount() const;

    // The folder whose "Drops" holds the loops while they are sent (the data root by default).
    juce::File dropsFolder() const;
    void setDropsFolder (const juce::File& baseFolder);

    // A loop name fit to send: control characters become spaces, runs of spaces one, trimmed,
    // at most 80 characters, "LOOP" when nothing is left.
    static juce::String dropName (const juce::String& name);

    class Worker;

private:
    std::shared_ptr<Shared> state;
    PhoneWorkerSlot slot;
};
} // namespace dusker
