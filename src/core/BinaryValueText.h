#pragma once
// The text a binary value of a state tree takes in XML, as JUCE writes it:
// "<byte count>.<characters of six bits each>", the bits taken from the lowest of each byte
// up. Written and read here in one pass over the bytes, since the host state carries values
// of megabytes.
#include <juce_core/juce_core.h>
#include <string>
#include <string_view>

namespace dusker::binarytext
{
void append (std::string& out, const void* data, size_t size);

// The bytes of the text; false when it is not of that form, where JUCE's own reading decides.
bool decode (std::string_view text, juce::MemoryBlock& block);
} // namespace dusker::binarytext
