// The modules' per-sample curves and oscillators use fast forms of tanh, sin and cos: each
// module's output stays within -90 dB of the renders the library's own functions gave
// (tests/mix/data/module-renders.f32, the last frames of each render).
#include "MixSignals.h"
#include "core/ModuleSlots.h"
#include "mix/LaneFx.h"
#include <cstdlib>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Renders one fixed drum loop through a table of module setups and compares the last 2048 frames
// of both channels with floats stored in a data file. The table drives everything: render() builds
// a one-module rack from an entry, and the test walks table and file in step, so the file is laid
// out in table order with channel 0 before channel 1. When recording is requested, the test first
// overwrites the file with its own renders and then compares against those.
constexpr double rate = 48000.0;
constexpr int block = 256;
// Must not exceed the loop's length, since render() copies from length - kept. The loop has 48000
// * 0.25 = 12000 frames, so frames 9952 to 11999 are kept.
constexpr int kept = 2048; // frames of each render kept as the reference

struct Case
{
    const char* name;
    int id;
    float saturate;
    void (*set) (SoundModules&);
};

// The position of an entry is its position in the reference file. Adding or removing one fails the
// size check, but swapping two only shows up as a wrong comparison, so any such change needs a new
// recording.
const Case cases[] = {
    { "saturation", module::saturation, 0.8f, [] (SoundModules& m) { m.satCrunch = 0.6f; m.satBias = 0.8f; m.satTone = 0.5f; } },
    { "boom", module::boom, 0.0f, [] (SoundModules& m) { m.boomAmount = 0.9f; m.boomDrive = 0.8f; } },
    { "chorus", module::chorus, 0.0f, [] (SoundModules& m) { m.chorusMix = 0.8f; m.chorusFeedback = 0.7f; m.chorusRate = 0.8f; } },
    { "pitch", module::pitch, 0.0f, [] (SoundModules& m) { m.pitchShift = 0.8f; m.pitchMix = 0.8f; m.pitchFeedback = 0.6f; } },
    { "ring", module::effect, 0.0f, [] (SoundModules& m) { m.effectMode = 0; m.effectMix = 0.8f; m.effectDepth = 0.6f; m.effectFeedback = 0.5f; } },
    { "fold", module::effect, 0.0f, [] (SoundModules& m) { m.effectMode = 1; m.effectMix = 0.8f; m.effectTone = 0.4f; } },
    { "crush", module::effect, 0.0f, [] (SoundModules& m) { m.effectMode = 2; m.effectMix = 0.8f; m.effectFeedback = 0.4f; } },
    { "tape", module::tape, 0.0f, [] (SoundModules& m) { m.tapeAmount = 0.9f; } },
};

// A quarter second of the drum loop through one module, the last frames of both channels.
std::vector<float> render (const Case& c)
{
    auto m = mixtest::rackOf ({ c.id });
    c.set (m);
    LaneFx fx;
    fx.setSeed (77);
    fx.prepare (rate, block, 2);
    auto loop = mixtest::drumLoop (rate, 0.25, 5);
    const int length = loop.getNumSamples();
    for (int at = 0; at < length; at += block)
    {
        const int n = std::min (block, length - at);
        // This buffer refers to the loop's own samples, so processing writes straight back into
        // loop. 12000 frames make 46 full blocks and a last one of 224, which is why n can be
        // smaller than block.
        juce::AudioBuffer<float> part (loop.getArrayOfWritePointers(), 2, at, n);
        fx.processStrip (part, 0, c.saturate, 0.0f, {}, m);
    }
    std::vector<float> out;
    for (int ch = 0; ch < 2; ++ch)
        out.insert (out.end(), loop.getReadPointer (ch) + length - kept, loop.getReadPointer (ch) + length);
    return out;
}

juce::File referenceFile()
{
    const char* root = std::getenv ("TOLVA_SOURCE_DIR");
    return juce::File (root != nullptr ? root : "").getChildFile ("tests/mix/data/module-renders.f32");
}
} // namespace

TEST (ModuleForms, EveryModuleStaysWithinMinus90DbOfItsExactForm)
{
    const auto file = referenceFile();
    const size_t frames = 2 * kept;
    // Only the variable's presence counts, so even a value of 0 starts a recording.
    if (std::getenv ("TOLVA_RECORD_MODULE_RENDERS") != nullptr)
    {
        juce::MemoryBlock bytes;
        for (const auto& c : cases)
        {
            const auto out = render (c);
            bytes.append (out.data(), out.size() * sizeof (float));
        }
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    }
    juce::MemoryBlock reference;
    ASSERT_TRUE (file.loadFileAsData (reference)) << file.getFullPathName();
    // Eight cases of 4096 floats make 131072 bytes. This stops the test before the pointer
    // arithmetic below could run past the loaded data.
    ASSERT_EQ (reference.getSize(), std::size (cases) * frames * sizeof (float));

    const auto dry = mixtest::drumLoop (rate, 0.25, 5);
    for (size_t k = 0; k < std::size (cases); ++k)
    {
        const auto& c = cases[k];
        SCOPED_TRACE (c.name);
        const auto* expected = static_cast<const float*> (reference.getData()) + k * frames;
        const auto out = render (c);
        double peak = 0.0, error = 0.0, change = 0.0;
        for (size_t i = 0; i < frames; ++i)
        {
            const int length = dry.getNumSamples();
            // The dry loop is indexed like the render: i = 2050 gives channel 1, frame 12000 -
            // 2048 + 2 = 9954.
            const float input = dry.getSample ((int) (i / kept), length - kept + (int) (i % kept));
            peak = std::max (peak, (double) std::abs (expected[i]));
            error = std::max (error, (double) std::abs (out[i] - expected[i]));
            change = std::max (change, (double) std::abs (expected[i] - input));
        }
        ASSERT_GT (change, 0.01 * peak); // the module really works on the signal
        // The largest error is taken relative to the reference peak: -90 dB is a ratio of about
        // 3.2e-5, so a peak of 0.5 allows about 1.6e-5. The floor keeps the logarithm finite when
        // both renders are identical.
        EXPECT_LT (20.0 * std::log10 (std::max (error, 1.0e-30) / peak), -90.0) << "peak " << peak << ", error " << error;
    }
}
