/*
 * Holds seededJitter to fixed results in two steps. One test compares each value with the table
 * compiled in here, and the other runs the script and compares its output with the table's text,
 * so neither the function nor the table can change alone.
 */
#include <gtest/gtest.h>
#include "processor/engine/SeededJitter.h"
#include <cstring>
#include <juce_core/juce_core.h>

using namespace dusker;

// MIDI export and takes replay humanize and chance from seededJitter: its values are pinned by
// a table that a script beside this test computes from the definition alone.
namespace
{
struct Golden
{
    std::uint64_t seed;
    std::int32_t a, b, c, d;
    std::uint32_t bits;
};

const Golden golden[] = {
#include "SeededJitterGolden.inc"
};

juce::File here()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}))
        .getChildFile ("tests/processor/engine");
}
} // namespace

TEST (SeededJitterTest, GivesTheGoldenValuesBitForBit)
{
    for (const auto& g : golden)
    {
        SCOPED_TRACE (testing::Message() << std::hex << g.seed << std::dec << " " << g.a << " " << g.b << " " << g.c
                                         << " " << g.d);
        const float value = seededJitter (g.seed, g.a, g.b, g.c, g.d);
        std::uint32_t bits = 0;
        // Comparing bits instead of floats tells 0 from -0 and catches a difference in the last
        // place.
        std::memcpy (&bits, &value, sizeof bits);
        EXPECT_EQ (bits, g.bits) << value;
        EXPECT_GE (value, -1.0f);
        EXPECT_LT (value, 1.0f);
    }
}

TEST (SeededJitterTest, TheGoldenTableIsWhatItsScriptWrites)
{
    const auto script = here().getChildFile ("seeded_jitter_golden.py");
    ASSERT_TRUE (script.existsAsFile()) << "TOLVA_SOURCE_DIR is not set to the sources";
    juce::ChildProcess run;
    ASSERT_TRUE (run.start (juce::StringArray { TOLVA_PYTHON3, script.getFullPathName() }));
    // The output is read to its end before the exit code is asked for, and a failing script has
    // its output shown.
    const auto output = run.readAllProcessOutput();
    ASSERT_EQ (run.getExitCode(), 0u) << output;
    EXPECT_EQ (output, here().getChildFile ("SeededJitterGolden.inc").loadFileAsString());
}
