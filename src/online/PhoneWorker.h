#pragma once
// What the phone inbox and the phone drops share: a worker thread that drives one transport,
// and the slot that holds it. The first start with a factory sets the transport; a service
// change stops the old worker (150 ms, then parked) before the new one starts.
#include "online/InboxService.h"
#include <juce_core/juce_core.h>
#include <mutex>

namespace dusker
{
class PhoneWorker : public juce::Thread
{
public:
    PhoneWorker (const juce::String& name, std::unique_ptr<InboxService> transport)
        : juce::Thread (name), service (std::move (transport))
    {
    }

    ~PhoneWorker() override
    {
        signalThreadShouldExit();
        service->cancel();
        stopThread (-1);
    }

    // Ends the transport's running request, so that a stop does not wait for the network.
    void cancelService() { service->cancel(); }

protected:
    std::unique_ptr<InboxService> service;
};

class PhoneWorkerSlot
{
public:
    // Given the new transport (maybe none), returns the worker to run, or none.
    using Setup = std::function<std::unique_ptr<PhoneWorker> (std::unique_ptr<InboxService>)>;

    PhoneWorkerSlot (Setup setup, std::function<void()> detach);
    ~PhoneWorkerSlot();

    void start (const InboxServiceFactory& factory);
    void use (std::unique_ptr<InboxService> service);
    bool isStarted() const;

private:
    void set (std::unique_ptr<InboxService> service);
    void stop();

    Setup setup;
    std::function<void()> detach; // forgets the worker before it is stopped
    mutable std::mutex mutex;
    std::unique_ptr<juce::Thread> worker;
    bool started = false;
};
} // namespace dusker
