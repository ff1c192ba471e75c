#pragma once
// What the two process-wide phone services (the inbox and the drops sender) share: they are
// started once per process with a service from the first processor's factory and run one
// worker thread on it, stopped by their destructor (150 ms, then parked).
#include "online/InboxService.h"
#include <juce_core/juce_core.h>
#include <mutex>

namespace dusker
{
class PhoneService
{
public:
    explicit PhoneService (juce::String workerName);
    virtual ~PhoneService();

    // The first call with a factory that gives a service starts the worker; later calls do
    // nothing.
    void start (const InboxServiceFactory& factory);
    bool isStarted() const;
    bool isConnected() const;

private:
    juce::String name;
    mutable std::mutex mutex;
    std::unique_ptr<InboxService> service;
    std::unique_ptr<juce::Thread> worker;
};
} // namespace dusker
