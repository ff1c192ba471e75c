/*
 * Turns named one-shots and sixteen-step patterns into short drum loops whose tempo, downbeat and
 * hit times are known. renderKitLoop mixes the strokes into a take one bar longer than the loop,
 * applies room and compression to the whole take, then cuts the loop out, adds noise and scales
 * it. The sounds come through oneShot, which loads or builds them at 44100 Hz and keeps them in a
 * cache that lasts for the run. A one-shot that cannot be read is an empty sound, yet its strokes
 * are still listed as hits, so tests ask outsideKitsInstalled before they render.
 */
#include "OutsideKitLoops.h"
#include "FactorySounds.h"
#include "SoundFontSamples.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace dusker::test
{
namespace
{
const juce::File sonicPi ("/usr/share/sonic-pi/samples");
const juce::File lmmsDrums ("/usr/share/lmms/samples/drums");

const juce::File generalMidiFont ("/usr/share/sounds/sf2/TimGM6mb.sf2");

// "lmms:NAME" is LMMS's drum NAME.ogg, any other name sonic-pi's NAME.flac ("gm:" names are
// samples of the General MIDI SoundFont, read apart).
juce::File oneShotFile (const std::string& name)
{
    if (name.rfind ("lmms:", 0) == 0)
        return lmmsDrums.getChildFile (juce::String (name.substr (5)) + ".ogg");
    return sonicPi.getChildFile (juce::String (name) + ".flac");
}
constexpr double rate = 44100.0;

// Mono at 44100 Hz, by linear interpolation.
std::vector<float> resampled (const juce::AudioBuffer<float>& audio, double sourceRate)
{
    const int channels = audio.getNumChannels();
    const double ratio = sourceRate / rate;
    // The length is rounded down, which keeps x below the source's sample count: 48000 frames at
    // 48000 Hz give 44100 samples, and the last one reads from about frame 47998.9.
    std::vector<float> out ((size_t) ((double) audio.getNumSamples() / ratio));
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double x = (double) i * ratio;
        const int a = (int) x;
        // At the last source frame there is no right-hand neighbour, so that frame is used twice.
        const int b = std::min (a + 1, audio.getNumSamples() - 1);
        const auto frac = (float) (x - a);
        float v = 0.0f;
        for (int c = 0; c < channels; ++c)
            v += audio.getSample (c, a) * (1.0f - frac) + audio.getSample (c, b) * frac;
        out[i] = v / (float) channels;
    }
    return out;
}

// A one-shot as mono samples at 44100 Hz, read once per name.
const std::vector<float>& oneShot (const std::string& name)
{
    static std::map<std::string, std::vector<float>> cache;
    if (auto found = cache.find (name); found != cache.end())
        return found->second;
    // The entry is made before loading, so a name that fails stays cached as empty and is not
    // tried again. References into a std::map survive later insertions, so a caller may hold one
    // shot while others load.
    auto& out = cache[name];
    if (name.rfind ("factory:", 0) == 0)
    {
        for (auto& sound : factory::makeFactorySounds())
            if (sound.id == juce::String (name.substr (8)))
                out = resampled (sound.audio, factory::sampleRate);
        return out;
    }
    if (name.rfind ("gm:", 0) == 0)
    {
        auto sample = readSoundFontSample (generalMidiFont, name.substr (3));
        if (sample.samples.empty())
            return out;
        // The font's drums are one-shots cut short for a player that fades them; fade the last 3 ms.
        const auto fade = std::min (sample.samples.size(), (size_t) (0.003 * sample.rate));
        // i counts back from the end: the last sample is multiplied by 0 and the gain rises
        // towards 1 going backwards. At 44100 Hz the fade covers 132 samples, or the whole sample
        // if that is shorter.
        for (size_t i = 0; i < fade; ++i)
            sample.samples[sample.samples.size() - 1 - i] *= (float) i / (float) fade;
        float* channel = sample.samples.data();
        // This AudioBuffer refers to the sample's own memory and copies nothing, so the sample
        // must outlive the resampling.
        out = resampled (juce::AudioBuffer<float> (&channel, 1, (int) sample.samples.size()), sample.rate);
        return out;
    }
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (oneShotFile (name)));
    if (reader == nullptr)
        return out;
    const int channels = (int) reader->numChannels;
    juce::AudioBuffer<float> audio (channels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, channels > 1);
    out = resampled (audio, reader->sampleRate);
    return out;
}

// Mixes the shot in at `at`; a choked shot stops after 80 ms with a 10 ms fade, as a closed hat.
void mix (std::vector<float>& out, const std::vector<float>& shot, double at, float gain, bool choked)
{
    const auto start = (long long) std::llround (at * rate);
    const auto stop = choked ? std::min (shot.size(), (size_t) (0.09 * rate)) : shot.size();
    const auto fade = (size_t) (0.01 * rate);
    // A stroke may begin before the take or ring past its end. Samples outside are skipped and the
    // rest keep their places in time.
    for (size_t i = 0; i < stop; ++i)
        if (const auto j = start + (long long) i; j >= 0 && j < (long long) out.size())
        {
            // The gain falls in a line over the last 10 ms before stop: with stop at 3969 and fade
            // at 441, sample 3528 is still at full gain and sample 3968 is at 1/441. A shot
            // shorter than 90 ms fades over its own last 10 ms.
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

    // Patterns and pickups work together: with a pickup of 2 the cut opens on step 14, where
    // pickupSnare has its soft stroke, and with a pickup of 1 on step 15, where breakSnare has
    // one.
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
        { "gm:Bass Drum New", "gm:Snare 1", "gm:High Hat Closed", rockKick, rockSnare, sixteenths, 158.0, 2, 0 },
        { "gm:Bass Drum New", "gm:808 Snare", "gm:808 Hat", rockKick, pickupSnare, eighths, 94.0, 1, 2 },
        { "gm:Bass Drum New", "gm:Snare 2", "gm:High Hat Foot", rockKick, pickupSnare, sixteenths, 118.0, 2, 1 },
        { "gm:Bass Drum New", "gm:808 Snare", "gm:808 Hat", breakKick, breakSnare, eighths, 94.0, 1, 3 },
    };
    return table;
}

bool outsideKitsInstalled()
{
    // One file speaks for each of the two sample folders; the other names in the table are not
    // looked up here.
    return oneShotFile ("drum_heavy_kick").existsAsFile() && oneShotFile ("lmms:kick01").existsAsFile() && generalMidiFont.existsAsFile();
}

KitLoop renderKitLoop (const KitLoopSpec& spec, const LoopFinish& finish)
{
    KitLoop loop;
    // A step is a sixteenth note, a quarter of a beat: 0.125 s at 120 BPM.
    const double step = 15.0 / spec.bpm;
    // With a pickup of 2 at 120 BPM the cut starts at 1.75 s, and the take's second bar, at 2 s,
    // becomes the loop's first downbeat. pickupSteps has to lie between 0 and 16, or the cut would
    // run outside the take.
    const double cutStart = 16.0 * step - spec.pickupSteps * step; // a bar of lead before the cut
    const auto length = (size_t) std::llround (16.0 * spec.bars * step * rate);
    std::vector<float> take (length + (size_t) std::llround (16.0 * step * rate) + 1, 0.0f);
    // The take plays bars + 1 bars so that the cut's pickup and the ring into it are real.
    const int steps = 16 * (spec.bars + 1);
    unsigned noise = 7 + 7919u * finish.seed;
    // A fixed generator giving values from 0 up to but not including 1, so the same spec and
    // finish render the same loop. Flams and noise draw from one sequence, so turning flams on
    // also changes the noise.
    const auto random = [&noise] { noise = noise * 1664525u + 1013904223u; return (float) (noise >> 8) / 16777216.0f; };
    const auto strike = [&] (const char* name, double at, float gain, std::vector<double>& times, bool choked) {
        mix (take, oneShot (name), at, gain, choked);
        // Strokes in the lead bar sound and ring into the cut but are not listed. The tiny
        // tolerance keeps a stroke exactly on the cut's start despite rounding, and drops one
        // exactly on its end, which belongs to the next pass of the loop.
        if (const double inFile = at - cutStart; inFile >= -1e-9 && inFile < 16.0 * spec.bars * step - 1e-9)
            times.push_back (inFile);
    };
    for (int s = 0; s < steps; ++s)
    {
        const double at = s * step;
        const int inBar = s % 16;
        const auto play = [&] (const char* pattern, const char* name, float loud, std::vector<double>& times, bool choked = false) {
            const char c = pattern[inBar];
            // Any mark other than 'x' or '.' plays soft, at 0.4 of the loud gain, so a soft snare
            // has 0.28. Patterns need all 16 characters, since they are indexed by step.
            if (c != '.')
                strike (name, at, c == 'x' ? loud : 0.4f * loud, times, choked);
        };
        play (spec.kickSteps, spec.kick, 0.9f, loop.kicks);
        // The grace note is listed as a snare hit of its own. If its main stroke lies on the cut's
        // start, the grace note falls before the cut and goes unlisted.
        if (finish.flams && spec.snareSteps[inBar] == 'x')
            strike (spec.snare, at - 0.015 - 0.015 * random(), 0.3f, loop.snares, false);
        play (spec.snareSteps, spec.snare, 0.7f, loop.snares);
        // Two strokes half a step apart fill each resting step, and their gain climbs from 0.25 on
        // step 12 to 0.55 on step 15.
        if (finish.rolls && inBar >= 12 && spec.snareSteps[inBar] == '.')
            for (int stroke = 0; stroke < 2; ++stroke)
                strike (spec.snare, at + 0.5 * stroke * step, 0.25f + 0.1f * (float) (inBar - 12), loop.snares, false);
        play (spec.hatSteps, spec.hat, inBar % 2 == 0 ? 0.35f : 0.25f, loop.hats, ! finish.ringing);
        // Step 16 is the first downbeat after the lead bar. These shots go straight to mix, not
        // through strike, so they add no times to the hit lists, even when one is a snare.
        if (finish.opening != nullptr && s == 16)
            for (const auto& name : juce::StringArray::fromTokens (finish.opening, "+", ""))
                mix (take, oneShot (name.toStdString()), at, 1.5f, false);
    }
    // Room and compression run over the whole take before the cut, so reverb and gain reduction
    // from the lead bar carry over into the loop's opening.
    if (finish.room > 0.0f)
    {
        juce::Reverb room;
        juce::Reverb::Parameters parameters;
        parameters.roomSize = finish.room;
        parameters.wetLevel = 0.25f;
        parameters.dryLevel = 1.0f;
        room.setParameters (parameters);
        room.setSampleRate (rate);
        room.processMono (take.data(), (int) take.size());
    }
    if (finish.compression > 1.0f)
    {
        float peak = 1e-6f, level = 0.0f;
        for (auto v : take)
            peak = std::max (peak, std::abs (v));
        const float threshold = 0.25f * peak, release = std::exp (-1.0f / (0.1f * (float) rate));
        for (auto& v : take)
        {
            // The level jumps up with a peak at once and decays by a factor of e in 0.1 s.
            level = std::max (std::abs (v), level * release);
            if (level > threshold)
                v *= std::pow (level / threshold, 1.0f / finish.compression - 1.0f);
        }
    }
    const auto from = (size_t) std::llround (cutStart * rate);
    std::vector<float> cut (length);
    float peak = 1e-6f;
    for (size_t i = 0; i < length; ++i)
        peak = std::max (peak, std::abs (take[from + i]));
    // The noise is measured against the cut's own peak but never falls below 0.002, so even the
    // default of -200 dB leaves a faint hiss in the rests.
    const float floor = std::max (0.002f, peak * std::pow (10.0f, finish.noiseDb / 20.0f));
    for (size_t i = 0; i < length; ++i)
        cut[i] = take[from + i] + floor * (2.0f * random() - 1.0f);
    // The peak is taken again with the noise included, so the finished loop peaks at 0.9.
    peak = 1e-6f;
    for (auto v : cut)
        peak = std::max (peak, std::abs (v));
    loop.audio.setSize (1, (int) length);
    for (size_t i = 0; i < length; ++i)
        loop.audio.setSample (0, (int) i, 0.9f * cut[i] / peak);
    loop.downbeat = spec.pickupSteps * step;
    // Steps are played in time order, but above 250 BPM half a step is under 30 ms, and a grace
    // note can then fall before the roll stroke listed ahead of it.
    for (auto* times : { &loop.kicks, &loop.snares, &loop.hats })
        std::sort (times->begin(), times->end());
    return loop;
}
} // namespace dusker::test
