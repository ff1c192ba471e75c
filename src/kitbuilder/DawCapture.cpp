/*
 * Claims the host tap's single sink slot with a compare-exchange, then leaves the rest to a timer:
 * it begins the sink once a host rate is known and ends the capture when that rate changes. The
 * tap's captureRate also marks whether the sink has begun, being zero until then. Both endings
 * detach before they call endCapture.
 */
#include "kitbuilder/DawCapture.h"
#include <thread>

namespace dusker::kit
{
DawCapture::DawCapture (HostTap& hostTap, juce::String name)
    : tap (&hostTap), label (std::move (name))
{
}

DawCapture::~DawCapture()
{
    stopTimer();
    detach();
}

juce::String DawCapture::start (CaptureSink* newSink)
{
    if (isRunning())
        return {};
    CaptureSink* expected = nullptr;
    if (! tap->sink.compare_exchange_strong (expected, newSink))
        return alreadyRecording;

    sink = newSink;
    const double rate = tap->hostRate.load();
    if (rate > 0.0)
    {
        sink->beginCapture (rate);
        // Stored after beginCapture has returned, so a rate above zero means that the sink is
        // ready.
        tap->captureRate.store (rate);
    }
    startTimerHz (10);
    return {};
}

void DawCapture::stop()
{
    stopTimer();
    if (sink == nullptr)
        return;
    // Kept aside because detach clears the member, and the sink may be told only after it.
    auto* ended = sink;
    detach();
    ended->endCapture ({});
}

double DawCapture::getSampleRate()
{
    const double capture = tap->captureRate.load();
    return capture > 0.0 ? capture : tap->hostRate.load();
}

void DawCapture::timerCallback()
{
    if (sink == nullptr)
    {
        stopTimer();
        return;
    }
    const double host = tap->hostRate.load();
    const double capture = tap->captureRate.load();
    if (capture <= 0.0)
    {
        if (host > 0.0)
        {
            sink->beginCapture (host);
            tap->captureRate.store (host);
        }
        return;
    }
    // A take has one rate: begun at 44100, it ends when the host moves to 48000.
    if (host != capture)
    {
        stopTimer();
        auto* ended = sink;
        detach();
        ended->endCapture (rateChanged);
    }
}

// Only once the audio thread has been seen outside push may the sink be told or freed.
void DawCapture::detach() noexcept
{
    if (sink == nullptr)
        return;
    CaptureSink* expected = sink;
    sink = nullptr;
    // Another source's sink is left alone, and so is the rate it was begun at.
    const bool held = tap->sink.compare_exchange_strong (expected, nullptr);
    while (tap->busy.load())
        std::this_thread::yield();
    if (held)
        tap->captureRate.store (0.0);
}
} // namespace dusker::kit
