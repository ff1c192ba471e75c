/*
 * Delays a lane through a ring buffer of two channels and crossfades between two read points when
 * the delay changes. nudgeDelay takes one of three paths: silence over a silent line moves only
 * the counters, an unnudged block is just recorded, and the rest runs sample by sample. A caller
 * may do the recording itself by calling passesUnchanged, then recording, then recorded. All paths
 * share the write position, the fade countdown and the count of silent samples, and must leave
 * them as the sample loop would. prepare must come first, since a capacity of zero makes
 * nudgeDelay do nothing.
 */
#include "processor/engine/LaneDelayLine.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace dusker
{
// Silent tails are skipped sixteen samples at a time by or-ing magnitude bits, which vectorises.
int LaneDelayLine::lastSoundIn (const float* x, int n) noexcept
{
    constexpr int run = 16;
    int end = n;
    for (; end >= run; end -= run)
    {
        std::uint32_t any = 0;
        for (int k = end - run; k < end; ++k)
        {
            std::uint32_t bits;
            std::memcpy (&bits, x + k, sizeof bits);
            // The mask drops the sign bit, so -0.0 counts as silence.
            any |= bits & 0x7fffffffu;
        }
        if (any != 0)
            break;
    }
    // Finds the exact index inside the run that stopped the loop above, or searches the fewer than
    // sixteen samples left at the front.
    for (int i = end - 1; i >= 0; --i)
        if (x[i] != 0.0f)
            return i;
    return -1;
}

void LaneDelayLine::prepare (double sampleRate)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    // The extra sample makes the full 100 ms reachable: at 48 kHz the line has 4801 samples and
    // the longest delay is 4800.
    const int length = (int) std::ceil (rate * 0.1) + 1;
    fadeLength = std::max (1, (int) std::lround (rate * 0.005));
    if (line[0] == nullptr || length != capacity)
    {
        linePages.allocate (2 * (std::size_t) length * sizeof (float));
        line[0] = static_cast<float*> (linePages.data());
        line[1] = line[0] + length;
        // New pages are already zero, so clear() below need not write to them and bring them into
        // memory.
        held = false;
    }
    capacity = length;
    clear();
}

void LaneDelayLine::clear() noexcept
{
    if (held)
        std::fill_n (line[0], 2 * (std::size_t) capacity, 0.0f);
    held = false;
    writePosition = 0;
    // -1 means no delay has been chosen yet: the next block takes its nudge at once, without a
    // crossfade.
    current = next = -1;
    countdown = 0;
    silentSamples = capacity;
}

int LaneDelayLine::delayFor (float nudgeMs) const noexcept
{
    // A nudge that is not finite counts as none; std::clamp would let a NaN through.
    const float ms = std::isfinite (nudgeMs) ? std::clamp (nudgeMs, 0.0f, maxNudgeMs) : 0.0f;
    return std::clamp ((int) std::lround (ms * 0.001 * rate), 0, capacity - 1);
}

bool LaneDelayLine::passesUnchanged (float nudgeMs) noexcept
{
    if (capacity == 0)
        return false;
    const int d = delayFor (nudgeMs);
    // Takes the first delay after a clear just as nudgeDelay does, so the answer is the same
    // whichever is called first.
    if (current < 0)
        current = next = d;
    return d == 0 && current == 0 && countdown == 0;
}

LaneDelayLine::Recording LaneDelayLine::recording() noexcept
{
    // Set before the caller writes through the pointers, so that the next clear() wipes the line.
    held = true;
    return { { line[0], line[1] }, writePosition };
}

void LaneDelayLine::recorded (int n, int lastSound) noexcept
{
    writePosition = (int) (((std::int64_t) writePosition + n) % capacity);
    // A block of 64 whose last sound is at 60 leaves 3 silent samples. Silent blocks add up only
    // to the capacity, at which point the whole line is known to be silent.
    silentSamples = lastSound < 0 ? std::min (silentSamples + n, capacity) : n - 1 - lastSound;
}

void LaneDelayLine::nudgeDelay (juce::AudioBuffer<float>& buffer, int numSamples, float nudgeMs) noexcept
{
    const int n = std::min (numSamples, buffer.getNumSamples());
    if (capacity == 0 || n <= 0 || buffer.getNumChannels() <= 0)
        return;
    const int d = delayFor (nudgeMs);
    if (current < 0)
        current = next = d;

    // Silence in, silence held: only the delay bookkeeping moves on.
    if (buffer.hasBeenCleared() && silentSamples >= capacity)
    {
        // Steps through the fade as the sample loop would. With 60 samples of fade left and a
        // block of 100, the fade ends after 60, and the other 40 begin a new one if the nudge has
        // moved on.
        for (int left = n; left > 0;)
        {
            if (countdown == 0)
            {
                if (d == current)
                    break;
                next = d;
                countdown = fadeLength;
            }
            const int run = std::min (countdown, left);
            countdown -= run;
            left -= run;
            if (countdown == 0)
                current = next;
        }
        // Nothing is written, because the samples passed over are already zero.
        writePosition = (writePosition + n) % capacity;
        return;
    }

    const int channels = std::min (buffer.getNumChannels(), 2);
    const bool inputClear = buffer.hasBeenCleared();
    held = true;
    if (d == 0 && current == 0 && countdown == 0)
    {
        // A clear block passes clear: write pointers would mark it as holding sound.
        if (inputClear)
            passThrough (nullptr, channels, n);
        else
        {
            float* io[2] = { buffer.getWritePointer (0), channels > 1 ? buffer.getWritePointer (1) : nullptr };
            passThrough (io, channels, n);
        }
        return;
    }
    float* io[2] = { buffer.getWritePointer (0), channels > 1 ? buffer.getWritePointer (1) : nullptr };
    float* store[2] = { line[0], line[1] };
    int lastSound = -1;
    for (int i = 0; i < n; ++i)
    {
        // A new nudge waits until a running fade is over; switching targets midway would make the
        // output jump.
        if (countdown == 0 && d != current)
        {
            next = d;
            countdown = fadeLength;
        }
        // Adding the capacity keeps the index from going negative: position 10 with a delay of 480
        // and a capacity of 4801 reads 4331.
        const int from = (writePosition - current + capacity) % capacity;
        const int to = (writePosition - next + capacity) % capacity;
        const float fade = 1.0f - (float) countdown / (float) fadeLength;
        for (int ch = 0; ch < channels; ++ch)
        {
            const float x = inputClear ? 0.0f : io[ch][i];
            if (x != 0.0f)
                lastSound = i;
            // Stored before it is read, so a delay of 0 returns the current sample.
            store[ch][writePosition] = x;
            float y = store[ch][from];
            if (countdown > 0)
                y += (store[ch][to] - y) * fade;
            io[ch][i] = y;
        }
        if (countdown > 0 && --countdown == 0)
            current = next;
        writePosition = (writePosition + 1) % capacity;
    }
    silentSamples = lastSound < 0 ? std::min (silentSamples + n, capacity) : n - 1 - lastSound;
}

void LaneDelayLine::passThrough (const float* const* io, int channels, int n) noexcept
{
    // No nudge and no crossfade: the block passes as it is; the line only records it, so a
    // nudge that appears later crossfades from the same history as ever.
    const bool inputClear = io == nullptr;
    int lastSound = -1;
    if (! inputClear)
        for (int ch = 0; ch < channels; ++ch)
            lastSound = std::max (lastSound, lastSoundIn (io[ch], n));
    for (int ch = 0; ch < channels; ++ch)
    {
        float* store = line[ch];
        for (int done = 0, position = writePosition; done < n;)
        {
            // Copies up to the end of the ring, then goes on from its start. Each channel begins
            // at the same writePosition, which moves only in recorded() after both are done.
            const int run = std::min (n - done, capacity - position);
            if (inputClear)
                std::fill_n (store + position, run, 0.0f);
            else
                std::copy (io[ch] + done, io[ch] + done + run, store + position);
            done += run;
            position = (position + run) % capacity;
        }
    }
    recorded (n, lastSound);
}
} // namespace dusker
