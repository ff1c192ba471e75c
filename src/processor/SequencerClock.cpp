/*
 * advance takes one of three paths: the host's position, the clock's own running position, or
 * standing still. The first two leave position and pass at the block's end, so free running
 * carries on from where the host left off.
 */
#include "processor/SequencerClock.h"
#include <cmath>

namespace dusker
{
namespace
{
// fmod keeps the sign of v, so a negative remainder is lifted into the loop: wrap (-1, 16) gives
// 15.
double wrap (double v, double length) noexcept
{
    const double r = std::fmod (v, length);
    return r < 0.0 ? r + length : r;
}
} // namespace

void SequencerClock::reset (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    position = 0.0;
    pass = 0;
    displayPosition = 0.0f;
    displayPass = 0;
    displayPlaying = false;
}

ClockReading SequencerClock::advance (const juce::Optional<juce::AudioPlayHead::PositionInfo>& host,
                                      int numSamples, bool playRequest, double bpmParameter) noexcept
{
    const bool following = followHost.load();
    // The exchange consumes the request, so a seek acts once; one found while following the host
    // is dropped.
    const float seek = seekRequest.exchange (-1.0f);
    if (seek >= 0.0f && ! following)
        position = seek;

    ClockReading r;
    r.bpm = bpmParameter;
    bool hostPlays = false;
    bool haveQ = false;
    double q = 0.0;
    if (host.hasValue())
    {
        hostPlays = host->getIsPlaying();
        if (const auto tempo = host->getBpm(); tempo.hasValue() && std::isfinite (*tempo) && *tempo > 0.0)
        {
            r.hostBpm = *tempo;
            if (following)
                r.bpm = *tempo;
        }
        if (const auto ppq = host->getPpqPosition(); ppq.hasValue() && std::isfinite (*ppq))
        {
            q = *ppq;
            haveQ = true;
        }
    }

    const double steps = (double) loopSteps.load();
    if (steps != lastLoopSteps)
    {
        // Keep the absolute position when the loop length changes.
        const double t = (double) pass * lastLoopSteps + position;
        // Pass 2 at step 4 of a 16-step loop is absolute step 36; in a 32-step loop that is pass
        // 1, step 4.
        pass = (std::int64_t) std::floor (t / steps);
        position = wrap (t, steps);
        lastLoopSteps = steps;
    }

    r.bpm = juce::jlimit (minBpm, maxBpm, std::isfinite (r.bpm) ? r.bpm : 120.0);
    // A step is a quarter of a beat, 15 / bpm seconds: 5512.5 samples at 120 BPM, 44100 Hz and
    // multiplier 1.
    r.samplesPerStep = 15.0 / r.bpm * sampleRate * multiplier;
    double s = (double) numSamples / r.samplesPerStep;

    if (following && haveQ)
    {
        // A host position below zero gives a negative pass: q = -0.25 at multiplier 1 is step 15
        // of pass -1 in a 16-step loop.
        const double h = q * 4.0 / multiplier;
        if (! hostPlays)
            s = 0.0;
        r.position = wrap (h, steps);
        r.stepsThisBlock = s;
        r.playing = r.hostRunning = hostPlays;
        r.pass = (std::int64_t) std::floor (h / steps);
        position = wrap (h + s, steps);
        pass = (std::int64_t) std::floor ((h + s) / steps);
    }
    else if (following ? hostPlays : playRequest)
    {
        r.position = std::fmod (position, steps);
        r.stepsThisBlock = s;
        r.playing = true;
        r.hostRunning = following && hostPlays;
        r.pass = pass;
        const double e = r.position + s;
        // r.pass keeps the starting pass: a block from step 15.5 with s = 1 in a 16-step loop ends
        // in the next pass at 0.5.
        pass += (std::int64_t) std::floor (e / steps);
        position = std::fmod (e, steps);
    }
    else
    {
        r.pass = pass;
    }

    displayPosition = (float) (r.playing ? r.position : position);
    displayPass = r.pass;
    displayPlaying = r.playing;
    return r;
}
} // namespace dusker
