#pragma once
// Six sample voices that play the chop strip's current bank, started from the editor's chop
// pads (through a lock-free queue) or from MIDI notes on the audio thread. Banks are handed
// over by pointer and freed on the message thread only after the audio thread has confirmed
// that it moved on to the newest one.
#include "processor/ChopBank.h"
#include "processor/engine/Voice.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <vector>

namespace dusker
{
struct ChopTrigger
{
    std::int32_t index = -1;
    float velocity = 1.0f;
};

class ChopVoices
{
public:
    static constexpr int numVoices = 6;
    static constexpr int queueSize = 32;
    using BankPtr = std::shared_ptr<const ChopBank::Bank>;

    ChopVoices() = default;

    // Every voice inactive at the new rate, no bank taken yet. Not run during processing.
    void prepare (double newSampleRate) noexcept;

    // Audio thread, once a block: takes the newest bank, starts the queued chops and adds
    // every sounding voice into the bus.
    void render (juce::AudioBuffer<float>& bus, int numSamples) noexcept;

    // Audio thread: takes over the bank last published, silencing every voice when it
    // differs from the one they were started from; returns it (null when none).
    const ChopBank::Bank* syncBank() noexcept;

    // Audio thread: starts one chop of the bank last taken by syncBank(), at once.
    void trigger (int index, float velocity) noexcept;

    // Message thread (the editor's chop pads and keys): false when index is not 0..53
    // or the queue is full; the velocity is limited to 0.05..1.
    bool push (int index, float velocity);

    // Message thread: makes the bank (or none) the one the voices play from the next block.
    void publishBank (BankPtr bank);
    // Message thread, from a timer: releases the banks the audio thread can no longer read.
    void releaseUnusedBanks();

    // True when no voice sounded in the last block.
    bool isIdle() const noexcept { return idle.load (std::memory_order_acquire); }
    // Whether a bank is published now (message thread).
    bool hasBank() const noexcept { return chopBank.load (std::memory_order_relaxed) != nullptr; }
    // How many published banks are still held alive (message thread).
    size_t heldBanks() const noexcept { return keepAlive.size(); }

    const Voice& voice (int i) const noexcept { return voices[(size_t) i]; }

private:
    void startChop (int index, float velocity) noexcept;

    std::array<Voice, numVoices> voices; // each holds the output rate
    std::uint64_t startSerial = 0;

    juce::AbstractFifo triggerFifo { queueSize + 1 }; // holds one fewer than its size
    std::array<ChopTrigger, queueSize + 1> triggerSlots;

    // The handover: the message thread stores the bank, then its publish number; the audio
    // thread reads the number, then the bank, and confirms the number once it switched.
    std::atomic<const ChopBank::Bank*> chopBank { nullptr };
    std::atomic<std::uint64_t> published { 0 };
    std::atomic<std::uint64_t> confirmed { 0 };
    const ChopBank::Bank* cachedBank = nullptr; // audio thread only
    std::atomic<bool> idle { true };

    // Message thread only.
    std::vector<BankPtr> keepAlive;
    std::uint64_t publishCount = 0;

    JUCE_DECLARE_NON_COPYABLE (ChopVoices)
};
} // namespace dusker
