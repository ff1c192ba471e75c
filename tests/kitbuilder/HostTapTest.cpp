/*
 * Pushes audio blocks straight into a HostTap and checks what its sink receives and what peak it
 * keeps. A block is cut into pieces, each folded to mono and handed on only while a sink is set
 * and its capture rate matches a prepared host rate. The peak is kept apart from that, so a level
 * can be read when nobody records. Samples that are not finite are cleared before they reach
 * either one.
 */
#include <gtest/gtest.h>
#include "RecordingSink.h"
#include "kitbuilder/HostTap.h"
#include <cmath>
#include <limits>
#include <vector>

using namespace dusker;

namespace
{
// A sine starting at 0 that swings between plus and minus scale, with a cycle of about 126
// samples.
std::vector<float> ramp (int n, float scale)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = scale * std::sin (0.05f * (float) i);
    return v;
}

// A tap with a sink begun at the host's rate, as a running capture leaves it.
struct BegunTap
{
    // Delivery needs all three settings: a host rate, the same capture rate and a sink. The tap
    // points at this object's own sink, so a copy would still deliver to the original.
    BegunTap()
    {
        tap.hostRate = 48000.0;
        tap.captureRate = 48000.0;
        tap.sink = &sink;
    }
    kit::HostTap tap;
    test::RecordingSink sink;
};
} // namespace

TEST (HostTap, FoldsTheInputToMono)
{
    const int n = 300;
    const auto left = ramp (n, 0.5f);
    const auto right = ramp (n, 0.25f);
    std::vector<float> inverted (left);
    for (auto& s : inverted)
        s = -s;
    const std::vector<float> silence ((size_t) n, 0.0f);

    // With peaks of 0.5 and 0.25 in phase, the average peaks at 0.375.
    std::vector<float> mixed ((size_t) n);
    for (int i = 0; i < n; ++i)
        mixed[(size_t) i] = 0.5f * left[(size_t) i] + 0.5f * right[(size_t) i];

    struct Case
    {
        const char* name;
        const float* l;
        const float* r;
        int channels;
        // A reference, so the vectors above must live as long as the table does.
        const std::vector<float>& expected;
    };
    // A silent or missing side must not halve the other: a left peak of 0.5 stays 0.5 and does not
    // become 0.25. Averaging applies only when both sides carry sound.
    const Case cases[] = {
        { "right is digital silence: left unchanged", left.data(), silence.data(), 2, left },
        { "left is digital silence: right unchanged", silence.data(), right.data(), 2, right },
        { "equal channels: that signal", left.data(), left.data(), 2, left },
        { "opposite phase cancels", left.data(), inverted.data(), 2, silence },
        { "both carry sound: the average", left.data(), right.data(), 2, mixed },
        { "both silent", silence.data(), silence.data(), 2, silence },
        { "one channel", left.data(), nullptr, 1, left },
        { "count leaves out the second channel", right.data(), left.data(), 1, right },
        { "left missing from the buffer", nullptr, right.data(), 2, right },
        { "neither channel", nullptr, nullptr, 2, silence },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BegunTap t;
        // Two pointers are passed each time, and the count says how many may be used. With a count
        // of 1 the second is ignored even when it holds audio.
        const float* channels[] { c.l, c.r };
        t.tap.push (channels, c.channels, n);
        ASSERT_EQ (t.sink.received.size(), (size_t) n);
        for (int i = 0; i < n; ++i)
            ASSERT_FLOAT_EQ (t.sink.received[(size_t) i], c.expected[(size_t) i]) << "sample " << i;
    }
}

TEST (HostTap, FoldDecidesSilencePerPiece)
{
    // The right channel is silent over the first piece only: that piece is the left channel
    // unchanged, the next one the average.
    const int n = 700;
    // The 700 samples make one piece of 512 and one of 188, so sample 100 lies in the first and
    // sample 600 in the second.
    const auto left = ramp (n, 0.5f);
    std::vector<float> right ((size_t) n, 0.0f);
    for (int i = kit::HostTap::pieceSize; i < n; ++i)
        right[(size_t) i] = 0.3f;
    BegunTap t;
    const float* channels[] { left.data(), right.data() };
    t.tap.push (channels, 2, n);
    ASSERT_EQ (t.sink.received.size(), (size_t) n);
    EXPECT_FLOAT_EQ (t.sink.received[100], left[100]);
    // Half of the right channel's 0.3 gives the 0.15.
    EXPECT_FLOAT_EQ (t.sink.received[600], 0.5f * left[600] + 0.15f);

    // Filled with 1 so that a sample left unwritten would not pass for silence.
    std::vector<float> out (10, 1.0f);
    // Reads ten samples from position 600 but writes from the start of out, so out[0] belongs to
    // input sample 600.
    kit::foldToMono (channels, 2, 600, 10, out.data());
    EXPECT_FLOAT_EQ (out[0], 0.5f * left[600] + 0.15f);
}

TEST (HostTap, DeliversTheBlockInPiecesOf512)
{
    BegunTap t;
    const auto left = ramp (1300, 0.5f);
    const float* channels[] { left.data(), nullptr };
    t.tap.push (channels, 1, 1300);
    // 1300 = 512 + 512 + 276: the remainder goes out as a shorter piece and is not held back for
    // the next block.
    EXPECT_EQ (t.sink.pieces, (std::vector<int> { 512, 512, 276 }));
    EXPECT_EQ (t.sink.received, left);
    // The flag must be down again once push() has returned.
    EXPECT_FALSE (t.tap.busy.load());
}

TEST (HostTap, DeliversOnlyWhileTheSinkWasBegunAtTheHostRate)
{
    const auto left = ramp (64, 0.5f);
    const float* channels[] { left.data(), nullptr };
    struct Case
    {
        const char* name;
        double hostRate, captureRate;
        bool withSink;
        bool delivers;
    };
    // In the "never prepared" case both rates are 0 and therefore equal, yet nothing may be
    // delivered: matching rates count only once the host rate is set.
    const Case cases[] = {
        { "begun at the host rate", 44100.0, 44100.0, true, true },
        { "not begun yet", 44100.0, 0.0, true, false },
        { "host changed its rate", 48000.0, 44100.0, true, false },
        { "never prepared", 0.0, 0.0, true, false },
        { "nobody records", 44100.0, 44100.0, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        kit::HostTap tap;
        test::RecordingSink sink;
        tap.hostRate = c.hostRate;
        tap.captureRate = c.captureRate;
        if (c.withSink)
            tap.sink = &sink;
        tap.push (channels, 1, 64);
        EXPECT_EQ (sink.received.size(), c.delivers ? 64u : 0u);
        // exchange() reads the peak and resets it in one step.
        EXPECT_GT (tap.peak.exchange (0.0f), 0.0f) << "the peak is kept whether or not anybody records";
    }
}

TEST (HostTap, KeepsTheLargestPeakOfTheFirstTwoChannelsUntilTaken)
{
    kit::HostTap tap;
    std::vector<float> quiet (32, 0.1f), loudNegative (32, 0.0f), third (32, 0.0f);
    // The peak goes by magnitude, so -0.8 counts as 0.8. The third channel's 1.0 would win if it
    // were looked at.
    loudNegative[5] = -0.8f;
    third[0] = 1.0f;
    const float* stereo[] { quiet.data(), loudNegative.data(), third.data() };
    tap.push (stereo, 3, 32);
    EXPECT_FLOAT_EQ (tap.peak.load(), 0.8f) << "a third channel is not looked at";

    // The count below is 2 although the second pointer is null, so a missing channel has to be
    // skipped in the peak as well.
    const float* quieter[] { quiet.data(), nullptr };
    tap.push (quieter, 2, 32);
    // Taking the peak sets it back to 0, which is why the next quiet block can show its own 0.1.
    EXPECT_FLOAT_EQ (tap.peak.exchange (0.0f), 0.8f) << "a quieter block does not lower it";
    tap.push (quieter, 2, 32);
    EXPECT_FLOAT_EQ (tap.peak.load(), 0.1f);
}

TEST (HostTap, IgnoresEmptyCalls)
{
    BegunTap t;
    // Loud on purpose, so that reading any of it by mistake would show in the peak.
    std::vector<float> loud (16, 0.9f);
    const float* channels[] { loud.data(), nullptr };
    t.tap.push (nullptr, 2, 16);
    t.tap.push (channels, 0, 16);
    t.tap.push (channels, -1, 16);
    t.tap.push (channels, 1, 0);
    t.tap.push (channels, 1, -5);
    EXPECT_TRUE (t.sink.pieces.empty());
    EXPECT_EQ (t.tap.peak.load(), 0.0f);
}

// A host input that is not a number never reaches a recording or the input meter.
TEST (HostTap, ClearsInputSamplesThatAreNotFinite)
{
    BegunTap t;
    // 600 samples span two pieces: the bad value at 10 falls in the first and the one at 520 in
    // the second. Each becomes 0 and its neighbours stay exactly as they were.
    auto left = ramp (600, 0.5f);
    left[10] = std::numeric_limits<float>::quiet_NaN();
    left[520] = std::numeric_limits<float>::infinity();
    const float* channels[] { left.data(), nullptr };
    t.tap.push (channels, 1, 600);
    ASSERT_EQ (t.sink.received.size(), 600u);
    for (size_t i = 0; i < 600; ++i)
        EXPECT_EQ (t.sink.received[i], i == 10 || i == 520 ? 0.0f : left[i]) << i;
    EXPECT_TRUE (std::isfinite (t.tap.peak.exchange (0.0f)));
}
