/*
 * Feeds the session reader values and tree shapes that a normal session would not hold, and checks
 * that the result is refused or stays finite. The first test spoils one property at a time in a
 * full session and writes every accepted result back, since the written tree is where the numbers
 * are inspected. The tests at the end call numberValue directly, first with exponents too long for
 * an int and then against JUCE's own reader, bit for bit.
 */
#include <gtest/gtest.h>
#include "SessionSamples.h"
#include "TempFolder.h"
#include "core/SessionReader.h"
#include "core/SessionValues.h"
#include "core/SessionWriter.h"
#include <cmath>
#include <cstring>

using namespace dusker;

namespace
{
// The node is a handle on shared data, so setting the key through a slot changes the tree the slot
// was collected from.
struct Slot
{
    juce::ValueTree node;
    juce::Identifier key;
};

// Lists a node's own properties before those of its children, in tree order. Copies of one tree
// therefore give the same order, and an index found in one copy names the same property in
// another.
void collect (juce::ValueTree node, std::vector<Slot>& slots)
{
    for (int i = 0; i < node.getNumProperties(); ++i)
        slots.push_back ({ node, node.getPropertyName (i) });
    for (auto child : node)
        collect (child, slots);
}

// Every number the session writes back is finite and within float range.
void expectOnlyFiniteNumbers (const juce::ValueTree& node)
{
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto key = node.getPropertyName (i);
        const auto& value = node.getProperty (key);
        // Only doubles are tested; texts and integers pass. The limit is the largest float,
        // because a double such as 1e39 is finite but no longer fits a float.
        if (value.isDouble())
        {
            EXPECT_TRUE (std::isfinite ((double) value) && std::abs ((double) value) <= 3.4028234663852886e38)
                << node.getType().toString() << "." << key.toString();
        }
    }
    for (const auto& child : node)
        expectOnlyFiniteNumbers (child);
}
} // namespace

// Every property of a full session in turn gets a hostile value; the reader either refuses
// the session or reads one that holds only finite numbers.
TEST (SessionHostileInput, EveryPropertyWithAHostileValue)
{
    testsupport::TempFolder sounds;
    auto session = testsupport::richSession (sounds.path());
    session.takes.resize (1);
    // Going through XML text turns the values into strings, the form they have in a session loaded
    // from text.
    const auto original = juce::ValueTree::fromXml (writeSession (session).toXmlString());

    // Mixes texts with real doubles and a 64-bit integer, so both parsing and plain conversion are
    // tried. -1e39 and 1.0e300 are finite as doubles but too large for a float.
    const juce::var hostile[] = { "inf", "-nan", "1e999", "-1e39", "99999999999999999999", "", "abc",
                                  "-9223372036854775808", juce::var (std::nan ("")), juce::var (1.0e300),
                                  juce::var (-std::numeric_limits<double>::infinity()), juce::var (juce::int64 (1) << 62),
                                  "1 2 3 4 5 6 7 8 9 10 11 12", "  ", "-", "0x7fffffff",
                                  "1e4000000000", "-2.5E+00000000000000099999999999", "1 1e9999999999 2" };
    const int hostileCount = (int) std::size (hostile);

    std::vector<Slot> slots;
    auto probe = original.createCopy();
    collect (probe, slots);
    // Guards the loop below, which would prove little if the sample session had hardly any
    // properties.
    ASSERT_GT (slots.size(), 300u);

    int accepted = 0;
    for (size_t i = 0; i < slots.size(); ++i)
    {
        // A fresh copy for each round keeps the hostile values from adding up, so a failure
        // belongs to the one property named in the trace.
        auto tree = original.createCopy();
        std::vector<Slot> targets;
        collect (tree, targets);
        auto& target = targets[i];
        // The 19 values are dealt out in turn, so each property gets one of them, not all:
        // property 0 gets "inf" and so does property 19.
        const auto& value = hostile[(int) (i % (size_t) hostileCount)];
        SCOPED_TRACE (target.node.getType().toString() + "." + target.key.toString() + " = " + value.toString());
        target.node.setProperty (target.key, value, nullptr);

        SessionState read;
        if (readSession (tree, read))
        {
            ++accepted;
            expectOnlyFiniteNumbers (writeSession (read));
        }
    }
    // Without this, a reader that refused every session would pass.
    EXPECT_GT (accepted, (int) slots.size() / 2);
}

TEST (SessionHostileInput, HostileTreeShapes)
{
    // Lanes, steps and notes where attributes were expected, and nodes nested far too deep.
    auto tree = juce::ValueTree ("DUSKER_SESSION");
    tree.setProperty ("version", 1, nullptr);
    auto lanes = juce::ValueTree ("LANES");
    tree.appendChild (lanes, nullptr);
    auto lane = juce::ValueTree ("LANE");
    lane.setProperty ("role", "kick", nullptr);
    lanes.appendChild (lane, nullptr);
    auto parent = lane;
    // Steps and notes alternate for 200 levels. Only the first STEP with the NOTE right inside it
    // has a meaning, which leaves a single hit on step 0; its "inf" time reads as 0.
    for (int depth = 0; depth < 200; ++depth)
    {
        juce::ValueTree child (depth % 2 == 0 ? "STEP" : "NOTE");
        child.setProperty ("index", depth, nullptr);
        child.setProperty ("t", "inf", nullptr);
        parent.appendChild (child, nullptr);
        parent = child;
    }
    auto shelf = juce::ValueTree ("SHELF");
    // Neither child makes a take: the REC holds no session, and the session is not inside a REC.
    shelf.appendChild (juce::ValueTree ("REC"), nullptr);
    shelf.appendChild (juce::ValueTree ("DUSKER_SESSION"), nullptr);
    tree.appendChild (shelf, nullptr);

    SessionState read;
    ASSERT_TRUE (readSession (tree, read));
    ASSERT_EQ (read.pattern.lanes.size(), 1u);
    EXPECT_EQ (read.pattern.lanes[0].steps[0].size(), 1u);
    EXPECT_EQ (read.pattern.lanes[0].steps[0][0].t, 0.0f);
    EXPECT_TRUE (read.takes.empty());
}

// JUCE reads an exponent into a plain int; numbers in session texts must not get there with
// more digits than it holds.
TEST (SessionHostileInput, NumberTextsWithHugeExponents)
{
    const auto inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* text;
        double value;
    };
    // 4000000000 is more than a 32-bit int holds. Such an exponent gives infinity, or 0 when it is
    // negative or the digits before it are zero. Leading zeros do not count towards its size, so
    // the long exponent ending in 2 still gives 100. "7e" has no exponent digits and stays 7.
    const Case cases[] = {
        { "2.5", 2.5 }, { " -1e3", -1000.0 }, { "1e999999", inf }, { "1e4000000000", inf },
        { "-1.5e+4000000000", -inf }, { "1e-4000000000", 0.0 }, { "0e4000000000", 0.0 },
        { "1e0000000000000000000000002", 100.0 }, { "abc", 0.0 }, { "", 0.0 }, { "7e", 7.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (sessionvalue::numberValue (c.text), c.value);
    }
}

// Plain decimals skip JUCE's reader; every one must still read to JUCE's very bits, at and
// past the 18 significant digits JUCE hands on whole.
TEST (SessionHostileInput, PlainDecimalsReadAsJuceReadsThem)
{
    std::vector<juce::String> texts = { "0", "-0", "0.0", "-0.0", ".5", "5.", "-.25", "007.5", "0.000000000000000000001",
                                        "123456789012345678", "1234567890123456789", "0.123456789012345678",
                                        "0.1234567890123456789", "00000000000000000000001.5", "9007199254740993",
                                        "0.30000000000000004", "1.7976931348623157", "-", ".", "1.2.3", "1-2", "+1" };
    // The fixed seed gives the same texts on every run, so a failing one can be reproduced.
    juce::Random random (0xdec1);
    for (int i = 0; i < 40000; ++i)
    {
        juce::String text (random.nextBool() ? "-" : "");
        const int digits = random.nextInt ({ 1, 24 });
        // The end of the range is excluded, so with 5 digits the point falls on 0 to 6. At 5 and 6
        // the loop ends before reaching it, and the text is a whole number.
        const int point = random.nextInt ({ 0, digits + 2 });
        for (int d = 0; d < digits; ++d)
        {
            if (d == point)
                text << '.';
            // Zeros are made more frequent than other digits. The cast matters: without it the sum
            // would be an int and be appended as a number, 53 instead of the digit 5.
            text << (random.nextInt (4) == 0 ? '0' : (char) ('0' + random.nextInt (10)));
        }
        texts.push_back (text);
    }
    for (const auto& text : texts)
    {
        const auto ours = sessionvalue::numberValue (text);
        const auto theirs = text.getDoubleValue();
        // Comparing the bytes tells -0.0 from 0.0, which == treats as equal. ASSERT stops at the
        // first difference instead of reporting thousands.
        ASSERT_EQ (std::memcmp (&ours, &theirs, sizeof (double)), 0) << text << ": " << ours << " vs " << theirs;
    }
}
