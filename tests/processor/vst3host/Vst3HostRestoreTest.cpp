// A host's undo, compare or preset recall hands the plug-in the state it already has: the
// hosted plug-in plays on as if nothing came (no voice cut, not a sample changed) and queues no
// new take bounce.
#include "HostedLoop.h"

using namespace dusker;
using hosttest::HostedLoop;

namespace
{

// The take bounces on disk, by name ("..._<32 hex>_<generation>.wav", or their temporaries),
// wherever under the data root they are kept.
juce::StringArray takeBounces (const juce::File& root)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles))
    {
        const auto name = entry.getFile().getFileName();
        const auto stem = name.upToLastOccurrenceOf (".wav", false, false);
        const auto id = stem.upToLastOccurrenceOf ("_", false, false).fromLastOccurrenceOf ("_", false, false);
        if (name.contains (".wav") && id.length() == 32 && id.containsOnly ("0123456789abcdef"))
            names.add (name);
    }
    names.sort (false);
    return names;
}

// The bounces once they have stood still for a second (the opened session's own one done).
juce::StringArray settledBounces (const juce::File& root)
{
    auto seen = takeBounces (root);
    for (int waited = 0; waited < 20; ++waited)
    {
        juce::Thread::sleep (1000);
        const auto now = takeBounces (root);
        if (now == seen && ! now.isEmpty() && ! now.joinIntoString (" ").contains (".tmp"))
            return now;
        seen = now;
    }
    return seen;
}
} // namespace

TEST_F (HostedLoop, TheSameStateRestoredEverySecondChangesNoSampleAndQueuesNoBounce)
{
    ASSERT_NE (plugin, nullptr);
    constexpr int loops = 3;
    // About a second, in whole blocks, so both renders meet the same blocks.
    constexpr int second = 94 * hosttest::loopBlockSize;
    prepare (hostloop::rate, hosttest::loopBlockSize);
    const auto expected = play (loops * hostloop::loopLength, true);
    const auto bouncesBefore = settledBounces (root.root());
    ASSERT_FALSE (bouncesBefore.isEmpty());

    prepare (hostloop::rate, hosttest::loopBlockSize);
    juce::AudioBuffer<float> got (2, loops * hostloop::loopLength);
    for (int at = 0; at < got.getNumSamples(); at += second)
    {
        if (at > 0)
            restore();
        const int n = std::min (second, got.getNumSamples() - at);
        const auto part = play (n, true);
        for (int ch = 0; ch < 2; ++ch)
            got.copyFrom (ch, at, part, ch, 0, n);
    }

    for (int ch = 0; ch < 2; ++ch)
    {
        int differing = 0, first = -1;
        for (int i = 0; i < got.getNumSamples(); ++i)
            if (got.getSample (ch, i) != expected.getSample (ch, i))
                first = differing++ == 0 ? i : first;
        EXPECT_EQ (differing, 0) << "channel " << ch << ", first at " << first;
    }
    juce::Thread::sleep (1500);
    EXPECT_EQ (takeBounces (root.root()), bouncesBefore);
}
