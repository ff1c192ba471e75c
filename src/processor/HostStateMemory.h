#pragma once
// The host block last saved or opened, with what it was made from: a host that hands the same
// bytes back while nothing has moved since gets its parameters back and the open session is
// neither read nor compared again.
#include <juce_data_structures/juce_data_structures.h>
#include <cstdint>
#include <cstring>

namespace dusker
{
struct HostStateMemory
{
    juce::MemoryBlock bytes;
    juce::ValueTree parameters;  // the block's parameter state
    juce::ValueTree head;        // its session written without the takes' own trees
    juce::MemoryBlock autoMix;   // the kept automatic mix's saved form
    juce::StringArray takes;     // each take's number and name
    std::uint64_t revision = 0;  // the model's revision it was made at
    bool valid = false;

    bool holds (const void* data, size_t size) const noexcept
    {
        return valid && size == bytes.getSize() && std::memcmp (data, bytes.getData(), size) == 0;
    }
    void forget()
    {
        valid = false;
        bytes.reset();
        parameters = head = {};
    }
};
} // namespace dusker
