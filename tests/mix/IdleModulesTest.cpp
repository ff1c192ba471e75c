// A seated module that is switched off beside one that sounds, against renders recorded from
// the form that ran every seated module in full (tests/mix/data/idle-renders.bin): the same
// bits, a zero's sign included, while it is off, as it is switched on midway and off again.
// A module whose faster form may differ while it sounds (near when on) keeps the same bits until
// it is switched on and stays within -90 dB of the recording's peak throughout (every 8th frame);
// beside one whose faster form differs (near throughout) only the bound is checked. The boom, the
// pitch and the chorus take a quicker tanh where the processor has AVX2 (within 8e-7 of the one
// they were recorded with), and there the still pitch leaves out a tap of a weight below 2^-24
// (at most that times its line's values); the frames were recorded from the forms before it.
// The signal holds drums, negative zeros in the sound and in a rest of silence, and (in the
// loud cases) samples near the float's largest, which some modules turn non-finite.
#include "MixSignals.h"
#include "core/ModuleSlots.h"
#include "mix/LaneFx.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace dusker;

namespace
{
constexpr int block = 256;

// Where the sounding module sits: after the off one, before it, or switched on but not
// seated (so that the off module's own output, zero signs and all, leaves the rack).
enum class Order { offFirst, onFirst, onUnseated };

// Where the render may differ from the recording within the bound: nowhere, from the switching
// on, or throughout (the sounding module's faster form differs).
enum class Near { no, whenOn, throughout };

struct Case
{
    const char* name;
    int off;                              // seated, switched on from `onAt` to `offAt` seconds
    int on;                               // sounds throughout
    Order order = Order::offFirst;
    void (*set) (SoundModules&) = nullptr;
    double rate = 48000.0;
    bool loud = false;
    void (*move) (SoundModules&, int block) = nullptr; // knobs turned before each block
    Near near = Near::no;
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        { "boom beside the chorus", module::boom, module::chorus, Order::offFirst, [] (SoundModules& m) { m.boomAmount = 0.8f; },
          48000.0, false, nullptr, Near::throughout },
        { "boom after the pitch", module::boom, module::pitch, Order::onFirst, nullptr, 44100.0, false, nullptr, Near::throughout },
        { "chorus beside the pitch", module::chorus, module::pitch, Order::offFirst, [] (SoundModules& m) { m.chorusFeedback = 0.6f; },
          48000.0, false, nullptr, Near::throughout },
        { "chorus with its rate turning", module::chorus, module::effect, Order::offFirst, nullptr, 44100.0, false,
          [] (SoundModules& m, int b) { m.chorusRate = 0.2f + 0.15f * (float) ((b / 6) % 5); }, Near::whenOn },
        { "chorus after the boom", module::chorus, module::boom, Order::onFirst, nullptr, 48000.0, false, nullptr, Near::throughout },
        { "pitch at unity beside the chorus", module::pitch, module::chorus, Order::offFirst, nullptr, 48000.0, false, nullptr, Near::throughout },
        { "pitch shifted beside the effect", module::pitch, module::effect, Order::offFirst,
          [] (SoundModules& m) { m.pitchShift = 0.7f; m.pitchFeedback = 0.4f; }, 48000.0, false, nullptr, Near::whenOn },
        { "pitch with its shift turning", module::pitch, module::chorus, Order::offFirst, nullptr, 44100.0, false,
          [] (SoundModules& m, int b) { m.pitchShift = 0.45f + 0.05f * (float) ((b / 5) % 4); }, Near::throughout },
        { "ring beside the boom", module::effect, module::boom, Order::offFirst, nullptr, 48000.0, false, nullptr, Near::throughout },
        { "ring with depth, feedback and tone", module::effect, module::chorus, Order::offFirst,
          [] (SoundModules& m) { m.effectDepth = 0.5f; m.effectFeedback = 0.3f; m.effectTone = 0.5f; }, 44100.0, false, nullptr,
          Near::throughout },
        { "fold with tone", module::effect, module::pitch, Order::offFirst, [] (SoundModules& m) { m.effectMode = 1; m.effectTone = 0.4f; },
          48000.0, false, nullptr, Near::throughout },
        { "fold with depth", module::effect, module::chorus, Order::offFirst,
          [] (SoundModules& m) { m.effectMode = 1; m.effectDepth = 0.6f; m.effectAmount = 0.7f; }, 48000.0, false, nullptr, Near::throughout },
        { "crush with feedback", module::effect, module::chorus, Order::offFirst,
          [] (SoundModules& m) { m.effectMode = 2; m.effectFeedback = 0.4f; }, 48000.0, false, nullptr, Near::throughout },
        { "crush after the chorus", module::effect, module::chorus, Order::onFirst, [] (SoundModules& m) { m.effectMode = 2; }, 48000.0, false,
          nullptr, Near::throughout },
        { "boom alone", module::boom, module::chorus, Order::onUnseated, [] (SoundModules& m) { m.boomAmount = 0.8f; }, 48000.0, false,
          nullptr, Near::whenOn },
        { "chorus alone", module::chorus, module::pitch, Order::onUnseated, nullptr, 48000.0, false, nullptr, Near::whenOn },
        { "pitch shifted alone", module::pitch, module::chorus, Order::onUnseated, [] (SoundModules& m) { m.pitchShift = 0.3f; },
          48000.0, false, nullptr, Near::whenOn },
        { "pitch at unity alone", module::pitch, module::effect, Order::onUnseated, nullptr, 48000.0, false, nullptr, Near::whenOn },
        { "ring with tone alone", module::effect, module::chorus, Order::onUnseated, [] (SoundModules& m) { m.effectTone = 0.3f; } },
        { "ring alone", module::effect, module::boom, Order::onUnseated },
        { "fold with tone alone", module::effect, module::chorus, Order::onUnseated, [] (SoundModules& m) { m.effectMode = 1; m.effectTone = 0.5f; } },
        { "crush alone", module::effect, module::chorus, Order::onUnseated, [] (SoundModules& m) { m.effectMode = 2; m.effectFeedback = 0.3f; } },
        { "loud boom", module::boom, module::chorus, Order::onUnseated, nullptr, 48000.0, true, nullptr, Near::whenOn },
        { "loud chorus", module::chorus, module::boom, Order::offFirst, nullptr, 48000.0, true, nullptr, Near::throughout },
        { "loud pitch", module::pitch, module::chorus, Order::offFirst, nullptr, 48000.0, true, nullptr, Near::throughout },
        { "loud crush", module::effect, module::chorus, Order::onUnseated, [] (SoundModules& m) { m.effectMode = 2; }, 48000.0, true },
        { "loud fold", module::effect, module::chorus, Order::offFirst, [] (SoundModules& m) { m.effectMode = 1; }, 48000.0, true, nullptr,
          Near::throughout },
    };
    return table;
}

constexpr double onAt = 0.5, offAt = 0.8;

juce::AudioBuffer<float> signal (double rate, bool loud)
{
    const auto first = mixtest::drumLoop (rate, 0.3, 5), last = mixtest::drumLoop (rate, 0.75, 9);
    const int gap = (int) (0.15 * rate);
    juce::AudioBuffer<float> b (2, first.getNumSamples() + gap + last.getNumSamples());
    b.clear();
    for (int ch = 0; ch < 2; ++ch)
    {
        b.copyFrom (ch, 0, first, ch, 0, first.getNumSamples());
        b.copyFrom (ch, first.getNumSamples() + gap, last, ch, 0, last.getNumSamples());
        float* x = b.getWritePointer (ch);
        for (int i = ch; i < b.getNumSamples(); i += 11)
            x[i] = -0.0f;
        if (loud)
            for (int i = first.getNumSamples() / 2 + ch; i < first.getNumSamples() / 2 + 40; i += 3)
                x[i] = (i % 2 == 0 ? 1.0f : -1.0f) * 3.0e38f;
    }
    return b;
}

juce::AudioBuffer<float> render (const Case& c)
{
    auto m = mixtest::rackOf (c.order == Order::offFirst  ? std::vector<int> { c.off, c.on }
                              : c.order == Order::onFirst ? std::vector<int> { c.on, c.off }
                                                          : std::vector<int> { c.off });
    moduleOnFlag (m, c.on) = true;
    if (c.set != nullptr)
        c.set (m);
    LaneEQ eq;
    auto in = signal (c.rate, c.loud);
    LaneFx fx;
    fx.setSeed (31);
    fx.prepare (c.rate, block, 2);
    for (int at = 0; at < in.getNumSamples(); at += block)
    {
        const int n = std::min (block, in.getNumSamples() - at);
        juce::AudioBuffer<float> part (in.getArrayOfWritePointers(), 2, at, n);
        if (c.move != nullptr)
            c.move (m, at / block);
        const double t = at / c.rate;
        moduleOnFlag (m, c.off) = t >= onAt && t < offAt;
        fx.processStrip (part, 2, 0.0f, 0.0f, eq, m);
    }
    return in;
}

// Every bit of every sample, a zero's sign included.
std::uint64_t bitsHash (const juce::AudioBuffer<float>& b)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            std::uint32_t bits;
            const float v = b.getSample (ch, i);
            std::memcpy (&bits, &v, sizeof (bits));
            for (int k = 0; k < 4; ++k)
                h = (h ^ ((bits >> (8 * k)) & 0xFFu)) * 1099511628211ull;
        }
    return h;
}

constexpr int every = 8; // frames kept of a near case

std::vector<float> keptFrames (const juce::AudioBuffer<float>& b) { return mixtest::everyNthFrame (b, every); }

juce::File referenceFile()
{
    const char* root = std::getenv ("TOLVA_SOURCE_DIR");
    return juce::File (root != nullptr ? root : "").getChildFile ("tests/mix/data/idle-renders.bin");
}
} // namespace

TEST (IdleModules, SeatedOffModulesKeepEveryBitOfTheFullPath)
{
    // The file: one hash a case, then the kept frames of each near case.
    const auto file = referenceFile();
    size_t size = cases().size() * sizeof (std::uint64_t);
    for (const auto& c : cases())
        size += c.near != Near::no ? keptFrames (signal (c.rate, c.loud)).size() * sizeof (float) : 0;
    if (std::getenv ("TOLVA_RECORD_IDLE_RENDERS") != nullptr)
    {
        juce::MemoryBlock bytes, frames;
        for (const auto& c : cases())
        {
            const auto out = render (c);
            const auto h = bitsHash (out);
            bytes.append (&h, sizeof (h));
            if (c.near != Near::no)
            {
                const auto kept = keptFrames (out);
                frames.append (kept.data(), kept.size() * sizeof (float));
            }
        }
        bytes.append (frames.getData(), frames.getSize());
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    }
    juce::MemoryBlock reference;
    ASSERT_TRUE (file.loadFileAsData (reference)) << file.getFullPathName();
    ASSERT_EQ (reference.getSize(), size);
    const auto* expected = static_cast<const std::uint64_t*> (reference.getData());
    const auto* recorded = reinterpret_cast<const float*> (expected + cases().size());
    for (size_t k = 0; k < cases().size(); ++k)
    {
        const auto& c = cases()[k];
        SCOPED_TRACE (c.name);
        const auto out = render (c);
        if (c.near == Near::no)
        {
            EXPECT_EQ (bitsHash (out), expected[k]);
            continue;
        }
        const auto got = keptFrames (out);
        const size_t perChannel = got.size() / 2;
        const auto onFrame = (size_t) (onAt * c.rate) / every;
        double peak = 0.0, error = 0.0;
        bool sameBeforeOn = true;
        for (size_t i = 0; i < got.size(); ++i)
        {
            peak = std::max (peak, (double) std::abs (recorded[i]));
            error = std::max (error, (double) std::abs (got[i] - recorded[i]));
            if (c.near == Near::whenOn && i % perChannel < onFrame)
                sameBeforeOn = sameBeforeOn && std::memcmp (&got[i], &recorded[i], sizeof (float)) == 0;
        }
        EXPECT_TRUE (sameBeforeOn);
        EXPECT_LT (20.0 * std::log10 (std::max (error, 1.0e-30) / peak), -90.0) << "peak " << peak << ", error " << error;
        recorded += got.size();
    }
}

TEST (IdleModules, NegativeZerosMeetTheOffModules)
{
    // The signal must really carry negative zeros through an off module and come out with
    // some of each sign, or the hashes above would not see the zero's sign at all.
    const auto& alone = *std::find_if (cases().begin(), cases().end(), [] (const Case& c) { return c.order == Order::onUnseated; });
    const auto out = render (alone);
    int negative = 0, positive = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            if (out.getSample (ch, i) == 0.0f)
                ++(std::signbit (out.getSample (ch, i)) ? negative : positive);
    EXPECT_GT (negative, 0);
    EXPECT_GT (positive, 0);
}
