// Every lane module, the send and the master chain against renders of their earlier, slower
// forms (tests/mix/data/rack-renders.bin): a hash of each whole render, where the faster form
// must give the same values (a zero's sign aside), and every 8th frame, where it may differ by
// at most the bound.
// The signal is drums, a quarter second of exact silence (where the stages skip), then drums.
#include "MixSignals.h"
#include "core/ModuleSlots.h"
#include "mix/LaneFx.h"
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// The table of cases drives everything: render builds a new rack and effect for a case and runs
// the test signal through it in blocks, and the results are checked against a file of earlier
// renders. That file holds, for each case in table order, a hash of the whole render and then the
// kept frames, with no names or offsets. The order of the table, the signal's length and the
// spacing of kept frames are thus part of its format, and changing one of them calls for a new
// recording. The block length matters as well, because some cases turn knobs once a block.
constexpr int block = 200;
constexpr int every = 8; // frames kept for the bound check
// A marker and not a bound in decibels: the test compares boundDb with it for equality and then
// checks the hash. The real bounds are all negative.
constexpr double exact = 0.0;
// The fold's earlier form, asinf (sinf x), was itself up to 2e-4 off its curve near the peaks,
// where the faster form is within 1e-5 of it: the two differ by more than the others may.
constexpr double foldBound = -85.0;
// Where the processor has AVX2 the boom, the pitch's line and the chorus's line take a quicker tanh (within 8e-7
// of the one they were recorded with, the tests of its form show), and the still pitch leaves out a tap whose
// weight is below 2^-24 (it would add at most that times the line's values, within +-1).
constexpr double quickTanh = -90.0;
// The ring's and the depth's phases step a whole block at once, within a few roundings of the
// exact phase where the loop's additions drift by up to one a sample: their sines move by less
// than 1e-13, and the outputs by as little.
constexpr double phaseAtOnce = -90.0;

// A strip and the master chain overwrite their input, while a send writes to a buffer of its own;
// render returns whichever one holds the result.
enum class Path { strip, send, master };

// The table fills these fields by position, so a new one belongs at the end with a default, or the
// values in existing rows would shift.
struct Case
{
    const char* name;
    // Otherwise the largest error over the kept frames, relative to the recorded peak: -90 allows
    // about 3.2e-5 of the peak, and -85 about 5.6e-5.
    double boundDb; // exact: the same bits
    Path path;
    std::vector<int> seats;
    float saturate = 0.0f, dust = 0.0f;
    // Called once, after the modules are seated and before anything is prepared, so its values
    // replace the rack's starting ones.
    void (*set) (SoundModules&, LaneEQ&, MasterSettings&) = nullptr;
    double rate = 48000.0; // where delays fall between samples, 44.1 kHz
    double rest = 0.25;    // seconds of silence; longer than a line, so that it empties
    float mix = 1.0f;      // the lane's mix
    // Not owned: what it points to must live as long as the table, which partDress ensures with a
    // static object.
    const LaneDress* dress = nullptr;
    // Receives the block's index from zero. The tape case uses b % 7, so its drive climbs from 0.3
    // to 0.6 over seven blocks and then drops back, which tests a setting that changes while the
    // stage holds state.
    void (*move) (SoundModules&, int block) = nullptr; // knobs turned before each block
    // With 1 the right channel never reaches the strip and stays dry, yet it is still hashed and
    // compared, so a stray write to it would be found.
    int channels = 2;                                   // 1: the strip runs on the left alone
};

// A dress that runs a child strip of its own, blended in part.
const LaneDress& partDress()
{
    // Built at the first call and kept for the whole run, so the address stored in the table stays
    // good.
    static const LaneDress d = [] {
        LaneDress out;
        out.modules = mixtest::rackOf ({ module::saturation, module::eq });
        out.eq.peakG = { 6.0f, 0.0f };
        out.saturate = 0.5f;
        out.mix = 0.6f;
        return out;
    }();
    return d;
}

// Recording and checking both walk this table from the start, and a row finds its data only by its
// place. Inserting, removing or moving a row shifts all the data after it.
const std::vector<Case>& cases()
{
    // Fields left out at the end of a row take the defaults of Case. To reach a late one, those
    // before it must be written out, which is why the row that sets the mix repeats 48000.0 and
    // 0.25 first.
    static const std::vector<Case> table = {
        { "eq", exact, Path::strip, { module::eq }, 0.0f, 0.0f,
          [] (SoundModules&, LaneEQ& e, MasterSettings&) { e.cutLo = 0.3f; e.cutLoSlope = 3; e.cutHi = 0.2f; e.peakG = { 5.0f, -4.0f }; } },
        { "saturation and dust", exact, Path::strip, { module::saturation }, 0.6f, 0.4f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.satTone = 0.5f; m.satCrunch = 0.3f; } },
        { "boom", quickTanh, Path::strip, { module::boom }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.boomAmount = 0.8f; } },
        { "chorus", quickTanh, Path::strip, { module::chorus }, 0.0f, 0.0f, nullptr },
        { "pitch shifted", exact, Path::strip, { module::pitch }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.pitchShift = 0.7f; m.pitchFeedback = 0.5f; } },
        { "pitch at unity", quickTanh, Path::strip, { module::pitch }, 0.0f, 0.0f, nullptr },
        { "ring", exact, Path::strip, { module::effect }, 0.0f, 0.0f, nullptr },
        { "ring with depth and tone", phaseAtOnce, Path::strip, { module::effect }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.effectDepth = 0.5f; m.effectFeedback = 0.3f; m.effectTone = 0.5f; } },
        { "fold", foldBound, Path::strip, { module::effect }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.effectMode = 1; m.effectMix = 0.8f; } },
        { "crush", exact, Path::strip, { module::effect }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.effectMode = 2; m.effectMix = 0.8f; m.effectFeedback = 0.4f; } },
        { "age sampler", exact, Path::strip, { module::age }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.ageAmount = 0.8f; } },
        { "age worn", exact, Path::strip, { module::age }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.ageAmount = 0.9f; m.ageMode = 1.0f; m.ageWear = 0.7f; m.ageDust = 0.5f; } },
        { "glue", -90.0, Path::strip, { module::glue }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.glueThreshold = 0.15f; m.glueRatio = 0.8f; m.glueMakeup = 0.3f; m.glueRelease = 0.4f; } },
        { "tape", exact, Path::strip, { module::tape }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.tapeAmount = 0.8f; m.tapeWobble = 0.6f; m.tapeHiss = 0.4f; m.tapeDrive = 0.6f; } },
        { "tape without wobble", exact, Path::strip, { module::tape }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.tapeAmount = 0.7f; m.tapeDrive = 0.6f; } },
        { "limit", -90.0, Path::strip, { module::limit }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.limitDrive = 0.8f; m.limitCeiling = 0.6f; } },
        { "limit soft clip", -90.0, Path::strip, { module::limit }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.limitStyle = 1.0f; m.limitDrive = 0.9f; m.limitRelease = 0.3f; } },
        { "tone and punch", -90.0, Path::strip, { module::tone, module::punch }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.toneLow = 0.8f; m.toneHigh = 0.3f; m.toneTrim = 0.6f; m.punchAttack = 0.8f; m.punchSustain = 0.2f; } },
        { "every lane module", quickTanh, Path::strip,
          { module::saturation, module::eq, module::boom, module::chorus, module::pitch, module::effect, module::reverb }, 0.5f, 0.3f,
          [] (SoundModules&, LaneEQ& e, MasterSettings&) { e.cutLo = 0.2f; e.peakG = { 4.0f, -3.0f }; } },
        { "chorus at 44.1 kHz", -90.0, Path::strip, { module::chorus }, 0.0f, 0.0f, nullptr, 44100.0 },
        { "pitch at unity, 44.1 kHz", quickTanh, Path::strip, { module::pitch }, 0.0f, 0.0f, nullptr, 44100.0 },
        { "ring with depth and tone, 44.1 kHz", phaseAtOnce, Path::strip, { module::effect }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.effectDepth = 0.5f; m.effectFeedback = 0.3f; m.effectTone = 0.5f; }, 44100.0 },
        { "every lane module, 44.1 kHz", quickTanh, Path::strip,
          { module::saturation, module::eq, module::boom, module::chorus, module::pitch, module::effect, module::reverb }, 0.5f, 0.3f,
          [] (SoundModules&, LaneEQ& e, MasterSettings&) { e.cutLo = 0.2f; e.peakG = { 4.0f, -3.0f }; }, 44100.0 },
        { "chorus emptying its line", quickTanh, Path::strip, { module::chorus }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.chorusFeedback = 0.0f; }, 48000.0, 0.8 },
        { "pitch emptying its line", quickTanh, Path::strip, { module::pitch }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.pitchShift = 0.6f; }, 48000.0, 0.8 },
        { "send", exact, Path::send, {}, 0.0f, 0.0f, nullptr },
        { "send with cut", exact, Path::send, {}, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.reverbCut = 0.5f; } },
        { "master chain", -90.0, Path::master, {}, 0.0f, 0.0f,
          [] (SoundModules&, LaneEQ&, MasterSettings& s) { s.ageMix = 0.5f; s.reverbOn = true; } },
        { "lane mix at a third", exact, Path::strip, { module::eq }, 0.0f, 0.0f,
          [] (SoundModules&, LaneEQ& e, MasterSettings&) { e.cutHi = 0.5f; }, 48000.0, 0.25, 0.35f },
        { "mix before the limit", -90.0, Path::strip, { module::limit, module::saturation }, 0.7f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.limitDrive = 0.8f; }, 48000.0, 0.25, 0.5f },
        { "dressed lane", exact, Path::strip, { module::sound }, 0.0f, 0.0f, nullptr, 48000.0, 0.25, 1.0f, &partDress() },
        { "tape with its drive turning", exact, Path::strip, { module::tape }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.tapeAmount = 0.8f; m.tapeBias = 0.2f; }, 48000.0, 0.25, 1.0f, nullptr,
          [] (SoundModules& m, int b) { m.tapeDrive = 0.3f + 0.05f * (float) (b % 7); } },
        { "ring with its feedback turning", phaseAtOnce, Path::strip, { module::effect }, 0.0f, 0.0f, nullptr, 44100.0, 0.25, 1.0f, nullptr,
          [] (SoundModules& m, int b) { m.effectFeedback = b % 3 == 0 ? 0.0f : 0.4f; } },
        { "crush with tone and its feedback turning", exact, Path::strip, { module::effect }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.effectMode = 2; m.effectMix = 0.8f; m.effectTone = 0.6f; }, 48000.0, 0.25, 1.0f, nullptr,
          [] (SoundModules& m, int b) { m.effectFeedback = b % 4 < 2 ? 0.0f : 0.5f; } },
        { "fold with depth", -90.0, Path::strip, { module::effect }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.effectMode = 1; m.effectDepth = 0.6f; m.effectAmount = 0.7f; }, 44100.0 },
        { "chorus with its rate turning", quickTanh, Path::strip, { module::chorus }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.chorusDepth = 0.9f; m.chorusFeedback = 0.5f; }, 48000.0, 0.25, 1.0f, nullptr,
          [] (SoundModules& m, int b) { m.chorusRate = 0.2f + 0.15f * (float) ((b / 6) % 5); } },
        { "pitch shifted, 44.1 kHz", -90.0, Path::strip, { module::pitch }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.pitchShift = 0.3f; m.pitchGrain = 0.7f; m.pitchDelay = 0.2f; }, 44100.0 },
        { "heaviest rack", -90.0, Path::strip,
          { module::age, module::punch, module::limit, module::glue, module::effect, module::tape, module::pitch }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.ageMode = 1.0f; m.punchAttack = 0.8f; m.limitDrive = 0.8f; m.effectMode = 1; m.pitchShift = 0.7f; } },
        { "age worn in mono", exact, Path::strip, { module::age }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&, MasterSettings&) { m.ageAmount = 0.9f; m.ageMode = 1.0f; m.ageWear = 0.7f; m.ageDust = 0.5f; }, 48000.0, 0.25, 1.0f, nullptr, nullptr, 1 },
        { "pitch with its shift turning", quickTanh, Path::strip, { module::pitch }, 0.0f, 0.0f, nullptr, 48000.0, 0.25, 1.0f, nullptr,
          [] (SoundModules& m, int b) { m.pitchShift = 0.45f + 0.05f * (float) ((b / 5) % 4); } },
    };
    return table;
}

// Both drum loops have fixed seeds, so every call with the same rate and rest gives the same
// samples. The test relies on this when it makes the dry signal again to count frames and to
// measure the change.
juce::AudioBuffer<float> signal (double rate = 48000.0, double rest = 0.25)
{
    const auto first = mixtest::drumLoop (rate, 0.15, 5), last = mixtest::drumLoop (rate, 0.1, 9);
    // A quarter second is 12000 frames at 48 kHz and 11025 at 44.1 kHz; a rest of 0.8 gives 38400
    // at 48 kHz.
    const int gap = (int) (rest * rate);
    juce::AudioBuffer<float> b (2, first.getNumSamples() + gap + last.getNumSamples());
    // A new AudioBuffer does not clear its memory, and the gap between the loops is never written
    // afterwards, so without this the rest would not be exact silence.
    b.clear();
    for (int ch = 0; ch < 2; ++ch)
    {
        b.copyFrom (ch, 0, first, ch, 0, first.getNumSamples());
        b.copyFrom (ch, first.getNumSamples() + gap, last, ch, 0, last.getNumSamples());
    }
    return b;
}

// Makes all its state anew and uses a fixed seed, so a case gives the same result whatever ran
// before it.
juce::AudioBuffer<float> render (const Case& c)
{
    auto m = mixtest::rackOf ({});
    for (size_t seat = 0; seat < c.seats.size(); ++seat)
    {
        // Seating a module takes three steps: its bit in the mask, its on flag and its id in the
        // slot. The bit is chosen by the module's id and the slot by its place in the list, so the
        // order of seats is kept in slots alone.
        m.insertedMask |= 1 << c.seats[seat];
        moduleOnFlag (m, c.seats[seat]) = true;
        m.slots[seat] = (std::uint8_t) c.seats[seat];
    }
    LaneEQ eq;
    MasterSettings master;
    if (c.set != nullptr)
        c.set (m, eq, master);
    auto in = signal (c.rate, c.rest);
    juce::AudioBuffer<float> out (2, in.getNumSamples());
    // Cleared so that a send's result holds nothing but what processSend puts there.
    out.clear();
    LaneFx fx;
    fx.setSeed (77);
    // The mix and the dress are in place before prepare and stay the same for the whole render;
    // only the modules' settings may move between blocks.
    fx.mixTarget = c.mix;
    fx.dress = c.dress;
    fx.prepare (c.rate, block, 2);
    MasterFx chain;
    // Prepared for every case, though only the master path runs it.
    chain.prepare (c.rate, block, 2);
    for (int at = 0; at < in.getNumSamples(); at += block)
    {
        // The last block takes the frames that remain, so the signal's length need not be a
        // multiple of the block.
        const int n = std::min (block, in.getNumSamples() - at);
        // Both views refer to the same frames of their buffers without copying, so what is written
        // through them lands in the full-length signals.
        juce::AudioBuffer<float> part (in.getArrayOfWritePointers(), c.channels, at, n);
        juce::AudioBuffer<float> sent (out.getArrayOfWritePointers(), 2, at, n);
        // Knobs turn before the block they apply to. The division is exact because each block
        // starts at a multiple of the block length: frame 1000 is block 5.
        if (c.move != nullptr)
            c.move (m, at / block);
        if (c.path == Path::strip)
            fx.processStrip (part, 2, c.saturate, c.dust, eq, m);
        else if (c.path == Path::send)
            fx.processSend (sent, part, 0.7f, m.reverbCut);
        else
            chain.process (part, master);
    }
    // The send leaves its result in out; the other paths have overwritten in.
    return c.path == Path::send ? out : in;
}

// Takes in each byte by exclusive or and then multiplies, so the order of samples counts as well
// as their values. The left channel goes first in full, then the right. Unsigned overflow wraps by
// definition, so the result is the same everywhere.
std::uint64_t hashOf (const juce::AudioBuffer<float>& b)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            // Negative zero also equals 0.0f, so both zeros hash as the positive one. This keeps a
            // stage that differs only in a zero's sign within the exact cases.
            const float v = b.getSample (ch, i) == 0.0f ? 0.0f : b.getSample (ch, i);
            std::uint32_t bits;
            std::memcpy (&bits, &v, sizeof (bits));
            // Shifts take the lowest byte first, whatever the machine's own byte order.
            for (int k = 0; k < 4; ++k)
                h = (h ^ ((bits >> (8 * k)) & 0xFFu)) * 1099511628211ull;
        }
    return h;
}

// Recorded, rendered and dry signals all pass through here, so equal indices in their lists mean
// the same channel and frame.
std::vector<float> kept (const juce::AudioBuffer<float>& b) { return mixtest::everyNthFrame (b, every); }

juce::File referenceFile()
{
    const char* root = std::getenv ("TOLVA_SOURCE_DIR");
    return juce::File (root != nullptr ? root : "").getChildFile ("tests/mix/data/rack-renders.bin");
}
} // namespace

TEST (RackRenders, EveryStageKeepsItsOutputWithinItsBound)
{
    const auto file = referenceFile();
    // A render is as long as its input, so the size is found from the signal alone without running
    // the effects.
    auto frameCount = [] (const Case& c) { return kept (signal (c.rate, c.rest)).size(); };
    size_t total = 0;
    for (const auto& c : cases())
        total += sizeof (std::uint64_t) + frameCount (c) * sizeof (float);
    // Setting this variable rewrites the file from the present code. The test then goes on to read
    // it back, so such a run compares the code with its own output and says nothing about earlier
    // renders.
    if (std::getenv ("TOLVA_RECORD_RACK_RENDERS") != nullptr)
    {
        juce::MemoryBlock bytes;
        for (const auto& c : cases())
        {
            const auto out = render (c);
            const auto h = hashOf (out);
            const auto frameValues = kept (out);
            // The hash comes first and the frames after it, as raw memory; the reading loop below
            // must take them in the same order and sizes.
            bytes.append (&h, sizeof (h));
            bytes.append (frameValues.data(), frameValues.size() * sizeof (float));
        }
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    }
    juce::MemoryBlock reference;
    ASSERT_TRUE (file.loadFileAsData (reference)) << file.getFullPathName();
    // Must hold before the loop below, whose copies trust the computed sizes and would read past
    // the end of a shorter file. A changed case count or signal length is caught here.
    ASSERT_EQ (reference.getSize(), total);

    const auto* at = static_cast<const char*> (reference.getData());
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        const auto dry = kept (signal (c.rate, c.rest));
        const size_t frames = dry.size();
        std::uint64_t expectedHash = 0;
        // Copied and not read through a cast pointer: a case with an odd number of floats leaves
        // the next hash at an offset that is not a multiple of eight.
        std::memcpy (&expectedHash, at, sizeof (expectedHash));
        std::vector<float> expected (frames);
        std::memcpy (expected.data(), at + sizeof (expectedHash), frames * sizeof (float));
        at += sizeof (expectedHash) + frames * sizeof (float);

        const auto out = render (c);
        const auto got = kept (out);
        double peak = 0.0, error = 0.0, change = 0.0;
        for (size_t i = 0; i < frames; ++i)
        {
            peak = std::max (peak, (double) std::abs (expected[i]));
            error = std::max (error, (double) std::abs (got[i] - expected[i]));
            // A send starts from a cleared buffer, so its change is measured from zero; the other
            // paths are measured from the dry signal.
            change = std::max (change, (double) std::abs (expected[i] - (c.path == Path::send ? 0.0f : dry[i])));
        }
        // Uses the recorded frames, so it judges the reference itself: a recording of a stage that
        // did nothing would make the comparison below worthless.
        ASSERT_GT (change, 0.01 * peak); // the stage really works on the signal
        // The hash covers every frame, so it can differ while the printed error is zero, when the
        // change lies between kept frames. For the bound, an error of 1e-5 on a peak of 0.5 is
        // about -94 dB and passes -90, while 2e-5 is about -88 and fails. The floor of 1e-30 keeps
        // the logarithm finite when no kept frame differs.
        if (c.boundDb == exact)
            EXPECT_EQ (hashOf (out), expectedHash) << "largest frame error " << error;
        else
            EXPECT_LT (20.0 * std::log10 (std::max (error, 1.0e-30) / peak), c.boundDb) << "peak " << peak << ", error " << error;
    }
}
