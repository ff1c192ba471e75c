/*
 * Makes the service from a factory and starts one thread beside it, both guarded by a single
 * mutex. Until a service exists, both queries answer false.
 */
#include "online/PhoneService.h"
#include "core/StoppableWorker.h"

namespace dusker
{
namespace
{
// Waits for work; the inbox polling and the drop sends run here once their requests exist.
class PhoneWorker : public juce::Thread
{
public:
    using juce::Thread::Thread;
    void run() override
    {
        // A wait of -1 has no timeout: the thread sleeps until notified, then checks the exit flag
        // and sleeps again if it is not set.
        while (! threadShouldExit())
            wait (-1);
    }
};
} // namespace

PhoneService::PhoneService (juce::String workerName) : name (std::move (workerName)) {}

PhoneService::~PhoneService()
{
    const std::lock_guard<std::mutex> lock (mutex);
    stopOrPark (worker, 150);
}

void PhoneService::start (const InboxServiceFactory& factory)
{
    const std::lock_guard<std::mutex> lock (mutex);
    // A factory that returned null leaves service empty, so a later call may try again.
    if (service != nullptr || ! factory)
        return;
    service = factory();
    if (service == nullptr)
        return;
    worker = std::make_unique<PhoneWorker> (name);
    worker->startThread();
}

bool PhoneService::isStarted() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return service != nullptr;
}

bool PhoneService::isConnected() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return service != nullptr && service->isConnected();
}
} // namespace dusker
