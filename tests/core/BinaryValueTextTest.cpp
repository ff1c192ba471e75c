// Binary values of a state tree as XML text: the same characters JUCE writes and the same bytes
// its reader gives, for every length of the last group of bytes and for texts of other forms.
#include "core/BinaryValueText.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
juce::MemoryBlock noise (size_t size, std::uint32_t seed)
{
    juce::MemoryBlock b (size);
    juce::Random random ((juce::int64) seed);
    for (size_t i = 0; i < size; ++i)
        static_cast<std::uint8_t*> (b.getData())[i] = (std::uint8_t) random.nextInt (256);
    return b;
}

// JUCE's own comparison hands memcmp a null pointer for empty blocks.
std::string bytesOf (const juce::MemoryBlock& b)
{
    return b.isEmpty() ? std::string() : std::string (static_cast<const char*> (b.getData()), b.getSize());
}
} // namespace

TEST (BinaryValueText, WritesWhatJuceWritesAndReadsItBack)
{
    for (size_t size : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 255, 256, 1000, 65537 })
    {
        SCOPED_TRACE ((int) size);
        const auto bytes = noise (size, (std::uint32_t) size + 1);
        std::string text = "x";
        binarytext::append (text, bytes.getData(), bytes.getSize());
        EXPECT_EQ (juce::String ("x") + bytes.toBase64Encoding(), juce::String (text));

        juce::MemoryBlock back;
        ASSERT_TRUE (binarytext::decode (std::string_view (text).substr (1), back));
        EXPECT_EQ (bytesOf (back), bytesOf (bytes));
    }
}

TEST (BinaryValueText, ReadsAsJucesReaderDoesOrLeavesTheTextToIt)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool read; // read here, with JUCE's bytes; else left to JUCE's reader
    };
    const Case cases[] = {
        { "a count beyond the characters is refused", "4.AAAA", false },
        { "fewer bytes than the characters hold drop the rest", "1.AAAA", true },
        { "a last byte the characters only half fill", "2.AB", true },
        { "a character outside the alphabet", "3.A!AA", false },
        { "no dot", "3AAAA", false },
        { "a sign before the count", "+3.AAAA", false },
        { "no count", ".AAAA", false },
        { "an empty value", "0.", true },
        { "the highest characters", "3.++++", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MemoryBlock mine;
        ASSERT_EQ (binarytext::decode (c.text, mine), c.read);
        if (! c.read)
            continue;
        juce::MemoryBlock juces;
        ASSERT_TRUE (juces.fromBase64Encoding (c.text));
        EXPECT_EQ (bytesOf (mine), bytesOf (juces));
    }
}
