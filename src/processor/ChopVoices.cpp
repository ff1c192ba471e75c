/*
 * Plays chops from a bank that the message thread can replace while audio runs. publishBank()
 * stores the pointer and then a number, syncBank() takes them over and confirms the number, and
 * releaseUnusedBanks() drops older banks once the confirmation has caught up. Editor hits wait in
 * a queue for render(), while trigger() starts a voice directly; both go through startChop().
 */
#include "processor/ChopVoices.h"

#include <algorithm>

namespace dusker
{
void ChopVoices::prepare (double newSampleRate) noexcept
{
    for (auto& v : voices)
    {
        v.sampleRate = newSampleRate;
        v.active = false;
    }
    cachedBank = nullptr;
    idle.store (true, std::memory_order_release);
}

const ChopBank::Bank* ChopVoices::syncBank() noexcept
{
    // The number first: the bank read after it is at least as new as that publish.
    const auto number = published.load (std::memory_order_acquire);
    // If a publish lands between the two reads, the new bank is taken but the older number is
    // confirmed, say 3 instead of 4, and releasing waits for the next sync.
    const auto* bank = chopBank.load (std::memory_order_acquire);
    if (bank != cachedBank)
    {
        // Voices were started with raw pointers into the old bank, so they stop before the number
        // is confirmed.
        for (auto& v : voices)
            v.active = false;
        cachedBank = bank;
    }
    confirmed.store (number, std::memory_order_release);
    return cachedBank;
}

void ChopVoices::startChop (int index, float velocity) noexcept
{
    // As unsigned, -1 becomes a huge value and fails the same test as an index past the end; jmax
    // does the like for a negative count.
    if (cachedBank == nullptr || (unsigned) index >= (unsigned) juce::jmax (0, cachedBank->numSounds)
        || (unsigned) index >= (unsigned) ChopBank::maxSounds)
        return;
    const auto* sound = cachedBank->sounds[(size_t) index].get();
    if (sound == nullptr || sound->buffer.getNumSamples() < 1 || sound->buffer.getNumChannels() < 1)
        return;

    // With all six voices sounding, the one started earliest is reused: of serials 4 to 9, serial
    // 4 goes.
    auto chosen = std::find_if (voices.begin(), voices.end(), [] (const Voice& v) { return ! v.active; });
    if (chosen == voices.end())
        chosen = std::min_element (voices.begin(), voices.end(),
                                   [] (const Voice& a, const Voice& b) { return a.serial < b.serial; });

    VoiceParams params;
    params.sample = sound;
    // Squared, so velocity 0.5 gives a gain of 0.25.
    params.gain = velocity * velocity;
    params.gate = -1;
    params.choke = 0;
    params.first = false;
    chosen->start (params, ++startSerial);
}

void ChopVoices::trigger (int index, float velocity) noexcept
{
    startChop (index, velocity);
}

void ChopVoices::render (juce::AudioBuffer<float>& bus, int numSamples) noexcept
{
    syncBank();

    // Queued indexes are looked up in the bank just synced, even when they were pushed before it
    // was published.
    triggerFifo.read (triggerFifo.getNumReady()).forEach ([this] (int slot) {
        startChop (triggerSlots[(size_t) slot].index, triggerSlots[(size_t) slot].velocity);
    });

    // Never past the bus, whatever count the caller passes.
    numSamples = juce::jlimit (0, bus.getNumSamples(), numSamples);
    bool sounded = false;
    for (auto& v : voices)
        if (v.active)
        {
            sounded = true;
            v.render (bus, 0, numSamples);
        }
    idle.store (! sounded, std::memory_order_release);
}

bool ChopVoices::push (int index, float velocity)
{
    if (index < 0 || index >= ChopBank::maxSounds || triggerFifo.getFreeSpace() < 1)
        return false;
    const ChopTrigger t { index, juce::jlimit (0.05f, 1.0f, velocity) };
    triggerFifo.write (1).forEach ([this, t] (int slot) { triggerSlots[(size_t) slot] = t; });
    return true;
}

void ChopVoices::publishBank (BankPtr bank)
{
    if (bank != nullptr)
        keepAlive.push_back (bank);
    chopBank.store (bank.get(), std::memory_order_release);
    published.store (++publishCount, std::memory_order_release);
}

void ChopVoices::releaseUnusedBanks()
{
    // Only once the audio thread has confirmed the newest publish: before that it may hold a
    // bank it read but has not reported yet, even one published before the current one.
    if (! idle.load (std::memory_order_acquire) || confirmed.load (std::memory_order_acquire) != publishCount)
        return;
    const auto* current = chopBank.load (std::memory_order_relaxed);
    // With no bank published, current is null and the whole list is released.
    keepAlive.erase (std::remove_if (keepAlive.begin(), keepAlive.end(),
                                     [current] (const BankPtr& b) { return b.get() != current; }),
                     keepAlive.end());
}
} // namespace dusker
