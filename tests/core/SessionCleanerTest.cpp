#include <gtest/gtest.h>
#include "core/SessionCleaner.h"

using namespace dusker;

// Name keys keep any text; other keys lose texts that spell a non-finite number, in any case
// and with any signs in front.
TEST (SessionCleaner, NameKeysKeepTextsThatSpellNonFiniteNumbers)
{
    struct Case
    {
        const char* key;
        const char* text;
        bool kept;
    };
    const Case cases[] = {
        { "grooveName", "nan", true },        { "KitNAME", "inf", true },          { "nAmE", "-Infinity", true },
        { "\xc3\xa9name", "inf", true },      { "n\xc3\xa4me", "inf", false },     { "nam", "nan", false },
        { "packId", "+-Infinity", false },    { "packId", "INF", false },          { "packId", "infinitx", true },
        { "packId", "-nAn", false },          { "packId", "nana", true },          { "packId", "+in", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.key) + " = " + c.text);
        juce::ValueTree root ("DUSKER_SESSION");
        const auto key = juce::Identifier (juce::String::fromUTF8 (c.key));
        root.setProperty (key, juce::String (c.text), nullptr);
        cleanSessionTree (root);
        EXPECT_EQ (root.hasProperty (key), c.kept);
    }
}
