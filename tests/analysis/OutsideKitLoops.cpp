#include "OutsideKitLoops.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <map>
#include <memory>

namespace dusker::test
{
namespace
{
const juce::File sonicPi ("/usr/share/sonic-pi/samples");
const juce::File lmmsDrums ("/usr/share/lmms/samples/drums");

// "lmms:NAME" is LMMS's drum NAME.ogg, any other name sonic-pi's NAME.flac.
juce::File oneShotFile (const std::string& name)
{
    if (name.rfind ("lmms:", 0) == 0)
        return lmmsDrums.getChildFile (juce::String (name.substr (5)) + ".ogg");
    return sonicPi.getChildFile (juce::String (name) + ".flac");
}
constexpr double rate = 44100.0;

// A one-shot as mono samples at 44100 Hz, read once per name.
const std::vector<float>& oneShot (const std::string& name)
{
    static std::map<std::string, std::vector<float>> cache;
    if (auto found = cache.find (name); found != cache.end())
        return found->second;
    auto& out = cache[name];
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (oneShotFile (name)));
    if (reader == nullptr)
        return out;
    const int channels = (int) reader->numChannels;
    juce::AudioBuffer<float> audio (channels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, channels > 1);
    const double ratio = reader->sampleRate / rate;
    const auto length = (size_t) ((double) audio.getNumSamples() / ratio);
    out.resize (length);
    for (size_t i = 0; i < length; ++i)
    {
        const double x = (double) i * ratio;
        const int a = (int) x;
        const int b = std::min (a + 1, audio.getNumSamples() - 1);
        const auto frac = (float) (x - a);
        float v = 0.0f;
        for (int c = 0; c < channels; ++c)
            v += audio.getSample (c, a) * (1.0f - frac) + audio.getSample (c, b) * frac;
        out[i] = v / (float) channels;
    }
    return out;
}

// Mixes the shot in at `at`; a choked shot stops after 80 ms with a 10 ms fade, as a closed hat.
void mix (std::vector<float>& out, const std::vector<float>& shot, double at, float gain, bool choked)
{
    const auto start = (long long) std::llround (at * rate);
    const auto stop = choked ? std::min (shot.size(), (size_t) (0.09 * rate)) : shot.size();
    const auto fade = (size_t) (0.01 * rate);
    for (size_t i = 0; i < stop; ++i)
        if (const auto j = start + (long long) i; j >= 0 && j < (long long) out.size())
        {
            const float tail = choked && i + fade > stop ? (float) (stop - i) / (float) fade : 1.0f;
            out[(size_t) j] += gain * tail * shot[i];
        }
}
} // namespace

const std::vector<KitLoopSpec>& kitLoopTable()
{
    constexpr const char* rockKick = "x.......x.x.....";
    constexpr const char* rockSnare = "....x.......x...";
    constexpr const char* eighths = "x.x.x.x.x.x.x.x.";
    constexpr const char* sixteenths = "xoxoxoxoxoxoxoxo";
    constexpr const char* breakKick = "x.x.......xx....";
    constexpr const char* breakSnare = "....x..o.o..x..o";
    constexpr const char* pickupSnare = "....x.......x.o.";

    static const std::vector<KitLoopSpec> table = {
        { "drum_heavy_kick", "drum_snare_hard", "drum_cymbal_closed", rockKick, rockSnare, eighths, 96.0, 2, 0 },
        { "bd_haus", "sn_dolf", "drum_cymbal_pedal", rockKick, rockSnare, sixteenths, 147.6, 2, 0 },
        { "bd_808", "sn_generic", "elec_cymbal", rockKick, rockSnare, eighths, 156.0, 2, 0 },
        { "bd_tek", "elec_snare", "drum_cymbal_closed", breakKick, breakSnare, eighths, 163.5, 2, 0 },
        { "drum_bass_hard", "drum_snare_soft", "drum_cymbal_pedal", rockKick, rockSnare, eighths, 169.2, 2, 0 },
        { "bd_klub", "sn_zome", "elec_cymbal", rockKick, rockSnare, sixteenths, 88.0, 1, 0 },
        { "drum_heavy_kick", "drum_snare_hard", "drum_cymbal_closed", rockKick, pickupSnare, sixteenths, 120.0, 2, 2 },
        { "bd_haus", "sn_dolf", "drum_cymbal_pedal", breakKick, breakSnare, eighths, 100.0, 2, 1 },
        { "bd_808", "sn_generic", "elec_cymbal", rockKick, pickupSnare, sixteenths, 110.0, 4, 3 },
        { "bd_tek", "elec_snare", "drum_cymbal_closed", breakKick, breakSnare, sixteenths, 132.0, 2, 0 },
        { "drum_bass_hard", "drum_snare_soft", "drum_cymbal_pedal", rockKick, pickupSnare, sixteenths, 78.0, 1, 2 },
        { "bd_klub", "sn_zome", "elec_cymbal", breakKick, breakSnare, eighths, 140.0, 2, 4 },
        { "bd_zum", "sn_generic", "drum_cymbal_closed", rockKick, pickupSnare, eighths, 174.0, 2, 2 },
        { "drum_heavy_kick", "elec_snare", "elec_cymbal", breakKick, breakSnare, sixteenths, 125.0, 2, 1 },
        { "lmms:kick01", "lmms:snare01", "lmms:hihat_closed01", rockKick, rockSnare, eighths, 152.0, 2, 0 },
        { "lmms:bassdrum_acoustic01", "lmms:snare_acoustic01", "lmms:hihat_closed02", rockKick, pickupSnare, sixteenths, 104.0, 2, 2 },
        { "lmms:kick_hiphop01", "lmms:snare_hiphop01", "lmms:hihat_closed03", breakKick, breakSnare, eighths, 92.0, 1, 0 },
        { "lmms:kick_hard01", "lmms:snare_electro01", "lmms:hihat_closed04", breakKick, breakSnare, sixteenths, 166.0, 2, 1 },
    };
    return table;
}

bool outsideKitsInstalled() { return oneShotFile ("drum_heavy_kick").existsAsFile() && oneShotFile ("lmms:kick01").existsAsFile(); }

KitLoop renderKitLoop (const KitLoopSpec& spec)
{
    KitLoop loop;
    const double step = 15.0 / spec.bpm;
    const double cutStart = 16.0 * step - spec.pickupSteps * step; // a bar of lead before the cut
    const auto length = (size_t) std::llround (16.0 * spec.bars * step * rate);
    std::vector<float> take (length + (size_t) std::llround (16.0 * step * rate) + 1, 0.0f);
    // The take plays bars + 1 bars so that the cut's pickup and the ring into it are real.
    const int steps = 16 * (spec.bars + 1);
    unsigned noise = 7;
    for (int s = 0; s < steps; ++s)
    {
        const double at = s * step;
        const double inFile = at - cutStart;
        const int inBar = s % 16;
        const auto play = [&] (const char* pattern, const char* name, float loud, std::vector<double>& times, bool choked = false) {
            const char c = pattern[inBar];
            if (c == '.')
                return;
            mix (take, oneShot (name), at, c == 'x' ? loud : 0.4f * loud, choked);
            if (inFile >= -1e-9 && inFile < 16.0 * spec.bars * step - 1e-9)
                times.push_back (inFile);
        };
        play (spec.kickSteps, spec.kick, 0.9f, loop.kicks);
        play (spec.snareSteps, spec.snare, 0.7f, loop.snares);
        play (spec.hatSteps, spec.hat, inBar % 2 == 0 ? 0.35f : 0.25f, loop.hats, true);
    }
    const auto from = (size_t) std::llround (cutStart * rate);
    std::vector<float> cut (length);
    float peak = 1e-6f;
    for (size_t i = 0; i < length; ++i)
    {
        noise = noise * 1664525u + 1013904223u;
        cut[i] = take[from + i] + 0.002f * ((float) (noise >> 8) / 8388608.0f - 1.0f);
        peak = std::max (peak, std::abs (cut[i]));
    }
    loop.audio.setSize (1, (int) length);
    for (size_t i = 0; i < length; ++i)
        loop.audio.setSample (0, (int) i, 0.9f * cut[i] / peak);
    loop.downbeat = spec.pickupSteps * step;
    return loop;
}
} // namespace dusker::test
