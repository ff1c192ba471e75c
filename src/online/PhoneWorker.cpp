/*
 * Holds one worker at a time: start and use both end in set, which stops the old worker before it
 * makes the next. Factory, setup and detach run under the slot's non-recursive mutex, so they must
 * not call back into the slot.
 */
#include "online/PhoneWorker.h"
#include "core/StoppableWorker.h"

namespace dusker
{
PhoneWorkerSlot::PhoneWorkerSlot (Setup s, std::function<void()> d) : setup (std::move (s)), detach (std::move (d)) {}

PhoneWorkerSlot::~PhoneWorkerSlot()
{
    const std::lock_guard<std::mutex> l (mutex);
    stop();
}

void PhoneWorkerSlot::start (const InboxServiceFactory& factory)
{
    const std::lock_guard<std::mutex> l (mutex);
    if (! started && factory)
        set (factory());
}

void PhoneWorkerSlot::use (std::unique_ptr<InboxService> service)
{
    const std::lock_guard<std::mutex> l (mutex);
    set (std::move (service));
}

bool PhoneWorkerSlot::isStarted() const
{
    const std::lock_guard<std::mutex> l (mutex);
    return started;
}

void PhoneWorkerSlot::set (std::unique_ptr<InboxService> service)
{
    stop();
    // Set even when setup gives no worker, so a later start does not ask the factory again.
    started = true;
    if (auto made = setup (std::move (service)))
    {
        made->startThread (juce::Thread::Priority::low);
        worker = std::move (made);
    }
}

void PhoneWorkerSlot::stop()
{
    if (worker == nullptr)
        return;
    // The order matters: forget the worker, end its request, and only then spend the 150 ms
    // waiting.
    detach();
    static_cast<PhoneWorker*> (worker.get())->cancelService();
    stopOrPark (worker, 150);
}
} // namespace dusker
