/*
 * Checks the pad reverb's pre-delay, its reset, its memory use and its shortcut for silence. The
 * early tests read the delay directly or measure it from an impulse response, and the memory test
 * compares a reset reverb with a fresh one. The last test feeds the same random blocks to
 * PadReverb and to ReferenceReverb, a plain version that takes no shortcut, and compares every
 * block. Both carry state from block to block, so they must get the same settings and block
 * lengths in the same order.
 */
#include <gtest/gtest.h>
#include "ResidentMemory.h"
#include "processor/engine/PadReverb.h"
#include "processor/engine/CombWide.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace dusker;

namespace
{
constexpr double reverbRate = 48000.0;

// Renders an impulse (after half a second of silence that lets the reverberator's parameter
// smoothing settle) through a fresh pad reverb and returns the left channel.
std::vector<float> impulseResponse (int division, float preDelayMs, double bpm, int length)
{
    // The room size, damping and width here are repeated in the memory test, which compares its
    // own output with this response; change them together.
    PadReverb verb;
    verb.prepare (reverbRate, 0.62f, 0.45f, 1.0f);
    constexpr int block = 480;
    // Half a second is 24000 samples, exactly 50 blocks of 480. It has to stay a whole number of
    // blocks, or done would never equal settle and no impulse would be sent.
    const int settle = (int) (reverbRate * 0.5);
    std::vector<float> out;
    juce::AudioBuffer<float> send (2, block);
    for (int done = 0; done < settle + length; done += block)
    {
        send.clear();
        if (done == settle)
            send.setSample (0, 0, 1.0f), send.setSample (1, 0, 1.0f);
        verb.process (send, block, division, preDelayMs, bpm);
        // Output is kept from the impulse's block on, so index 0 is the moment of the impulse.
        // Whole blocks are appended, which rounds the length up to a multiple of 480.
        if (done >= settle)
            out.insert (out.end(), send.getReadPointer (0), send.getReadPointer (0) + block);
    }
    return out;
}
} // namespace

TEST (PadReverb, PreDelayFollowsTheTempoOrTheFreeTime)
{
    struct Case
    {
        const char* name;
        int division;
        float ms;
        double bpm;
        double expected;
    } cases[] = {
        { "quarter beat at 120 bpm", 4, 0.0f, 120.0, 125.0 },
        { "sixteenth of a beat", 0, 0.0f, 120.0, 500.0 / 16.0 },
        { "dotted eighth", 6, 0.0f, 100.0, 600.0 * 3.0 / 8.0 },
        { "division above 9 is a whole beat", 12, 0.0f, 120.0, 500.0 },
        { "tempo below 20 counts as 20", 9, 0.0f, 5.0, 3000.0 },
        { "tempo above 999 counts as 999", 9, 0.0f, 5000.0, 60000.0 / 999.0 },
        { "free 800 ms is held at 500", -1, 800.0f, 120.0, 500.0 },
        { "free negative is 0", -1, -20.0f, 120.0, 0.0 },
        { "free 37 ms", -1, 37.0f, 90.0, 37.0 },
        { "free not a number is 0", -1, std::nanf (""), 120.0, 0.0 },
        { "synced to a tempo that is not a number is 0", 4, 0.0f, std::nan (""), 0.0 },
    };
    // A synced time is a share of one beat: division 6 at 100 bpm takes 3/8 of 600 ms, or 225 ms.
    // Only the free time is held to 500 ms; a whole beat at the lowest tempo gives 3000 ms.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NEAR (PadReverb::preDelayMsFor (c.division, c.ms, c.bpm), c.expected, 1e-9);
    }
}

TEST (PadReverb, PreDelayShiftsTheWholeTailByItsLength)
{
    struct Case
    {
        const char* name;
        int division;
        float ms;
        int shift;
    } cases[] = {
        { "synced 125 ms at 120 bpm", 4, 0.0f, 6000 },
        { "free 800 ms gives 500 ms", -1, 800.0f, 24000 },
    };
    const int length = 48000;
    const auto plain = impulseResponse (-1, 0.0f, 120.0, length);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto delayed = impulseResponse (c.division, c.ms, 120.0, length);
        // The output is fully wet, so before the pre-delay has passed there must be exact silence:
        // 125 ms at 48 kHz is 6000 samples.
        for (int i = 0; i < c.shift; ++i)
            ASSERT_EQ (delayed[(size_t) i], 0.0f) << "at " << i;
        float worst = 0.0f, loudest = 0.0f;
        for (int i = 0; i + c.shift < length; ++i)
        {
            worst = std::max (worst, std::abs (delayed[(size_t) (i + c.shift)] - plain[(size_t) i]));
            loudest = std::max (loudest, std::abs (plain[(size_t) i]));
        }
        // Without this, two silent responses would pass the comparison below.
        EXPECT_GT (loudest, 1e-3f);
        EXPECT_LT (worst, 1e-6f);
    }
}

TEST (PadReverb, FirstBlockJumpsAndLaterChangesRampOver25ms)
{
    PadReverb verb;
    verb.prepare (reverbRate, 0.5f, 0.5f, 1.0f);
    juce::AudioBuffer<float> send (2, 512);
    send.clear();
    // -1 means that no block has set a delay yet, which is why the next block jumps to its target
    // and does not ramp.
    EXPECT_EQ (verb.currentDelaySamples(), -1.0);
    verb.process (send, 512, -1, 0.0f, 120.0);
    EXPECT_EQ (verb.currentDelaySamples(), 0.0);

    // 10 ms = 480 samples, reached over floor(48000 x 0.025) = 1200 samples.
    verb.process (send, 512, -1, 10.0f, 120.0);
    // After one block 512 of the 1200 steps are done, so the delay stands at 204.8 samples.
    EXPECT_NEAR (verb.currentDelaySamples(), 480.0 * 512.0 / 1200.0, 1e-6);
    // Asking for the same 10 ms again must not restart the ramp. It reaches 409.6 samples here and
    // ends during the next block, landing on 480 exactly.
    verb.process (send, 512, -1, 10.0f, 120.0);
    verb.process (send, 512, -1, 10.0f, 120.0);
    EXPECT_EQ (verb.currentDelaySamples(), 480.0);

    // A reset also forgets the delay, so the next block jumps straight to 200 ms, 9600 samples,
    // with no ramp from 480.
    verb.reset();
    verb.process (send, 512, -1, 200.0f, 120.0);
    EXPECT_EQ (verb.currentDelaySamples(), 9600.0);
}

TEST (PadReverb, ResetSilencesTheTail)
{
    PadReverb verb;
    verb.prepare (reverbRate, 0.9f, 0.2f, 1.0f);
    juce::AudioBuffer<float> send (2, 1024);
    send.clear();
    send.setSample (0, 0, 1.0f);
    // The 5 ms pre-delay is 240 samples, so within this block the impulse leaves the line and
    // enters the reverberator. The reset then has to clear both to give exact silence.
    verb.process (send, 1024, -1, 5.0f, 120.0);
    verb.reset();
    send.clear();
    verb.process (send, 1024, -1, 5.0f, 120.0);
    EXPECT_EQ (send.getMagnitude (0, 1024), 0.0f);
}

// A kit that never sends to the reverb holds none of its 3 s pre-delay in memory, silent blocks
// and resets included; a reset after sound clears the line, so what follows plays as from a
// fresh reverb.
TEST (PadReverb, APreDelayNeverSentToHoldsNoMemoryAndAResetAfterSoundClearsIt)
{
    const auto residentBytes = testsupport::anonymousResidentBytes;
    if (residentBytes() < 0)
        GTEST_SKIP() << "reads the process's resident pages from /proc";
    constexpr int count = 4, block = 480;
    // The line's 3.001 s at 48 kHz, times 2 channels, 4 bytes a sample and 4 reverbs, comes to
    // about 4.6 million bytes. The limit below is a quarter of that, which leaves room for the
    // reverberators' own buffers.
    const long long lineBytes = (long long) (3.001 * reverbRate) * 2 * 4 * count;
    auto verbs = std::make_unique<std::array<PadReverb, count>>();
    juce::AudioBuffer<float> send (2, block);
    // Read after the reverbs and the send buffer exist, so the difference counts what prepare and
    // process bring into memory.
    const auto before = residentBytes();
    for (auto& verb : *verbs)
    {
        verb.prepare (reverbRate, 0.62f, 0.45f, 1.0f);
        // Four seconds is longer than the line, so a reverb that stored the silent samples would
        // touch every page of it.
        for (int done = 0; done < (int) reverbRate * 4; done += block)
        {
            send.clear();
            verb.process (send, block, -1, 20.0f, 120.0);
        }
        verb.reset();
    }
    EXPECT_LT (residentBytes() - before, lineBytes / 4) << "silent pre-delays hold memory";

    auto& used = (*verbs)[0];
    // One second of sound fills part of the line and the reverberator, leaving something for the
    // reset to clear.
    for (int done = 0; done < (int) reverbRate; done += block)
    {
        send.clear();
        for (int i = 0; i < block; i += 7)
            send.setSample (0, i, 0.5f), send.setSample (1, i, -0.5f);
        used.process (send, block, -1, 20.0f, 120.0);
    }
    used.reset();
    std::vector<float> afterReset;
    for (int done = 0; done < (int) reverbRate * 4; done += block)
    {
        send.clear();
        // The impulse comes after half a second of silence, as in impulseResponse, so the
        // smoothing has had the same time to settle in both.
        if (done == (int) reverbRate / 2)
            send.setSample (0, 0, 1.0f), send.setSample (1, 0, 1.0f);
        used.process (send, block, -1, 20.0f, 120.0);
        afterReset.insert (afterReset.end(), send.getReadPointer (0), send.getReadPointer (0) + block);
    }
    // The fresh response starts at its impulse, so it is matched from sample 24000 of afterReset:
    // 192000 - 24000 leaves 168000 samples to compare.
    const auto fresh = impulseResponse (-1, 20.0f, 120.0, (int) reverbRate * 4 - (int) reverbRate / 2);
    ASSERT_EQ (afterReset.size() - (size_t) reverbRate / 2, fresh.size());
    EXPECT_TRUE (std::equal (fresh.begin(), fresh.end(), afterReset.begin() + (std::ptrdiff_t) reverbRate / 2));
}

namespace
{
// The pad reverb with every block through its pre-delay loop and the reverberator: what the
// free silent blocks must match bit for bit.
struct ReferenceReverb
{
    ReferenceReverb (double sampleRate, float size, float damp, float width)
        : rate (sampleRate), line (2, 1 + (int) std::floor (3.001 * sampleRate)),
          rampLength ((int) std::floor (sampleRate * 0.025))
    {
        // The last values start at -1, so this first call never counts as unchanged and the
        // settings reach the reverberator.
        setParameters (size, damp, width);
        reverb.setSampleRate (rate);
        line.clear();
    }
    void setParameters (float size, float damp, float width)
    {
        if (size == lastSize && damp == lastDamp && width == lastWidth)
            return;
        juce::Reverb::Parameters p;
        p.roomSize = size;
        p.damping = damp;
        p.wetLevel = 1.0f;
        p.dryLevel = 0.0f;
        p.width = width;
        p.freezeMode = 0.0f;
        reverb.setParameters (p);
        lastSize = size, lastDamp = damp, lastWidth = width;
    }
    void process (juce::AudioBuffer<float>& send, int n, int division, float preDelayMs, double bpm)
    {
        const int length = line.getNumSamples();
        // The read below also takes the sample one further back, so the delay stops at length - 2.
        // At 44.1 kHz the line holds 132345 samples: the longest delay is 132343, and its older
        // neighbour, 132344 back, is still the oldest sample held. One more would wrap round to
        // the newest.
        const double target = std::clamp (PadReverb::preDelayMsFor (division, preDelayMs, bpm) * 0.001 * rate, 0.0,
                                          (double) (length - 2));
        // A negative delay marks the first block. Later a new target starts a ramp from wherever
        // the delay stands, even in the middle of an earlier ramp.
        if (delayCurrent < 0.0)
            delayCurrent = delayTarget = target;
        else if (target != delayTarget)
        {
            delayTarget = target;
            rampLeft = std::max (rampLength, 1);
            delayStep = (delayTarget - delayCurrent) / rampLeft;
        }
        float* left = send.getWritePointer (0);
        float* right = send.getNumChannels() > 1 ? send.getWritePointer (1) : nullptr;
        for (int i = 0; i < n; ++i)
        {
            // The last step takes the target itself, so rounding in the added steps cannot leave
            // the delay slightly off.
            if (rampLeft > 0)
                delayCurrent = --rampLeft == 0 ? delayTarget : delayCurrent + delayStep;
            // Written before it is read, so a delay of 0 gives back the current sample. That also
            // allows the output to overwrite the send buffer in place.
            line.setSample (0, writePosition, left[i]);
            line.setSample (1, writePosition, right != nullptr ? right[i] : left[i]);
            const double whole = std::floor (delayCurrent);
            const auto frac = (float) (delayCurrent - whole);
            // For a delay of 2.5 samples whole is 2 and frac 0.5, so the result lies halfway
            // between the samples 2 and 3 back. Adding length keeps the remainder from going
            // negative near the start of the line.
            const int r0 = (writePosition - (int) whole + length) % length;
            const int r1 = (r0 - 1 + length) % length;
            for (int ch = 0; ch < (right != nullptr ? 2 : 1); ++ch)
            {
                const float* l = line.getReadPointer (ch);
                (ch == 0 ? left : right)[i] = l[r0] + (l[r1] - l[r0]) * frac;
            }
            writePosition = (writePosition + 1) % length;
        }
        if (right != nullptr)
            reverb.processStereo (left, right, n);
        else
            reverb.processMono (left, n);
    }
    double rate;
    juce::Reverb reverb;
    juce::AudioBuffer<float> line;
    int rampLength, writePosition = 0, rampLeft = 0;
    double delayCurrent = -1.0, delayTarget = -1.0, delayStep = 0.0;
    float lastSize = -1.0f, lastDamp = -1.0f, lastWidth = -1.0f;
};
} // namespace

// A silent send into a silent tail costs nothing, yet every block, the ones after a long
// silence, a parameter change or a moved pre-delay included, matches the full path exactly;
// so do silences longer than the pre-delay's line, some holding zeros of negative sign, and
// pre-delays from none to the whole line. Where the processor has AVX2 and FMA the stereo combs
// step their states fused: there every block stays within -90 dB of the run's peak instead.
TEST (PadReverb, SilentBlocksMatchTheFullPath)
{
    // Loosens the check for stereo only; mono must match bit for bit on every processor.
    const bool fused = combwide::fused();
    struct Case
    {
        const char* name;
        double rate;
        int channels;
        float size;
        int period = 150;          // blocks from one burst to the next
        bool negativeZeros = false;
        bool wholeLine = false;    // a pre-delay that reads back the whole line
        float preDelayMs = -1.0f;  // held from the start when not negative
    };
    // Blocks average about 366 samples, so with a period of 500 the 429 quiet blocks after block
    // 70 come to some 157000 samples, longer than the line at either rate.
    const Case cases[] = { { "stereo 44.1 kHz", 44100.0, 2, 0.62f },
                           { "stereo 48 kHz, large room", 48000.0, 2, 0.97f },
                           { "mono", 48000.0, 1, 0.3f },
                           { "stereo, silences past the line", 44100.0, 2, 0.62f, 500, true },
                           { "mono, silences past the line", 48000.0, 1, 0.5f, 500, true },
                           { "a pre-delay as long as the line", 44100.0, 2, 0.62f, 400, false, true },
                           { "no pre-delay", 44100.0, 2, 0.62f, 150, false, false, 0.0f },
                           { "a pre-delay of two and a half samples", 44100.0, 2, 0.62f, 150, false, false,
                             (float) (2500.0 / 44100.0) } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PadReverb verb;
        verb.prepare (c.rate, c.size, 0.45f, 1.0f);
        ReferenceReverb reference (c.rate, c.size, 0.45f, 1.0f);
        juce::Random random (7);
        juce::AudioBuffer<float> a (c.channels, 2048), b (c.channels, 2048);
        float size = c.size, damp = 0.45f, preDelay = c.preDelayMs >= 0.0f ? c.preDelayMs : 20.0f;
        int division = -1;
        double peak = 0.0;
        for (int k = 0; k < 6 * c.period; ++k)
        {
            // Sound in short bursts between silences of up to many seconds, so the tail
            // decays to exact zero and the free path takes over; settings move now and then.
            const bool sound = k % c.period < 6 || (k % c.period == 70 && random.nextBool());
            const int n = 1 + random.nextInt (k % 7 == 0 ? 2048 : 512);
            // A case that fixes its pre-delay skips this and the division change, but the size and
            // damping changes further down apply to every case.
            if (k % 97 == 50 && c.preDelayMs < 0.0f)
                preDelay = random.nextFloat() * 300.0f;
            if (k % 211 == 100 && c.preDelayMs < 0.0f)
                division = division < 0 ? random.nextInt (PadReverb::divisionCount) : -1;
            if (k % 173 == 120)
                damp = random.nextFloat(), size = random.nextFloat();
            // Clearing also sets the buffer's cleared flag, and writing any sample takes it off
            // again, even a zero. The negative zeros below thus make blocks that are silent
            // without being flagged so.
            a.clear();
            if (sound)
                for (int ch = 0; ch < c.channels; ++ch)
                    for (int i = 0; i < n; ++i)
                        a.setSample (ch, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
            else if (c.negativeZeros && k % 5 == 0)
                a.setSample (random.nextInt (c.channels), random.nextInt (n), -0.0f);
            for (int ch = 0; ch < c.channels; ++ch)
                b.copyFrom (ch, 0, a, ch, 0, n);
            verb.setParameters (size, damp, 1.0f);
            reference.setParameters (size, damp, 1.0f);
            const int d = c.wholeLine ? PadReverb::divisionCount - 1 : division;
            // At 20 bpm a whole beat is 3000 ms, 132300 samples at 44.1 kHz, close to the full
            // 132345 of the line.
            const double bpm = c.wholeLine ? 20.0 : 96.0 + k % 40;
            verb.process (a, n, d, preDelay, bpm);
            reference.process (b, n, d, preDelay, bpm);
            for (int ch = 0; ch < c.channels; ++ch)
            {
                if (! (fused && c.channels == 2))
                {
                    // Comparing bytes also tells 0 from negative zero, which a comparison by value
                    // would let pass.
                    ASSERT_EQ (0, std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) n))
                        << "block " << k << " channel " << ch;
                    continue;
                }
                double error = 0.0;
                for (int i = 0; i < n; ++i)
                {
                    // The peak comes from the reference and grows over the whole case, across both
                    // channels, so a quiet tail is judged against the loudest sound so far.
                    peak = std::max (peak, (double) std::abs (b.getSample (ch, i)));
                    error = std::max (error, (double) std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
                }
                // Until some sound has come out there is no peak to divide by. The floor of
                // 1.0e-30 keeps the logarithm finite when the blocks agree exactly; -90 dB allows
                // an error of about 0.00003 of the peak.
                if (peak > 0.0)
                    ASSERT_LT (20.0 * std::log10 (std::max (error, 1.0e-30) / peak), -90.0) << "block " << k << " channel " << ch;
            }
        }
    }
}
