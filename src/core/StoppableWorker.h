#pragma once
// Stopping a worker thread that must not hold up its owner: asked to exit, woken, given a
// short wait, and parked when it has not ended by then.
#include <juce_core/juce_core.h>
#include <memory>

namespace dusker
{
// Stops and deletes the thread, or parks it (parkWorker) after timeoutMs.
void stopOrPark (std::unique_ptr<juce::Thread>& thread, int timeoutMs);
} // namespace dusker
