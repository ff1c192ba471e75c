#pragma once
// The pad reverb settings handed from the message thread to the audio thread: written
// whole under a sequence number, so the audio thread applies a consistent set and only
// when it changed.
#include "core/PadReverbSettings.h"
#include <atomic>

namespace dusker
{
class SharedPadReverb
{
public:
    // Message thread (the one writer).
    void store (const PadReverbSettings& settings) noexcept;
    // Audio thread: true, with the settings, when they changed since the last take.
    bool takeChanged (PadReverbSettings& settings) noexcept;
    // Audio thread: the next take hands the settings over again (after a prepare).
    void forgetTaken() noexcept { taken = noneTaken; }

private:
    static constexpr std::uint32_t noneTaken = 0xffffffffu;

    std::atomic<std::uint32_t> version { 0 };
    std::atomic<float> size { PadReverbSettings {}.size };
    std::atomic<float> damp { PadReverbSettings {}.damp };
    std::atomic<float> preDelay { PadReverbSettings {}.preDelay };
    std::atomic<float> width { PadReverbSettings {}.width };
    std::atomic<bool> sync { PadReverbSettings {}.sync };
    std::atomic<std::int32_t> division { PadReverbSettings {}.division };
    std::uint32_t taken = noneTaken; // audio thread only
};
} // namespace dusker
