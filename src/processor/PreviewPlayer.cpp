/*
 * Plays one clip at a time into a bus, handing clips and settings to render through atomics
 * instead of a lock. queueClip keeps the clip and publishes it in pending; render takes it over
 * and reports its serial, after which dropFinished can free the older ones. A clip is queued
 * before start, because queueClip stops playback. The clip list and its counter are not atomic, so
 * queueClip and dropFinished must not run at the same time.
 */
#include "processor/PreviewPlayer.h"
#include "core/FiniteSamples.h"

#include <cmath>

namespace dusker
{
void PreviewPlayer::queueClip (ClipPtr newClip)
{
    // The checks come before stop, so a refused clip leaves the current one as it is.
    if (newClip == nullptr || newClip->audio.getNumChannels() < 1 || newClip->audio.getNumSamples() < 1
        || ! allFinite (newClip->audio, newClip->audio.getNumChannels(), newClip->audio.getNumSamples()))
        return;
    stop();
    auto slot = std::make_unique<Slot>();
    slot->clip = std::move (newClip);
    slot->serial = ++clipCounter;
    // The list holds pointers to slots, so the address given to pending stays valid when the list
    // grows.
    clips.push_back (std::move (slot));
    pending.store (clips.back().get(), std::memory_order_release);
}

void PreviewPlayer::playOnce (const juce::AudioBuffer<float>& audio, double sampleRate, double seekSeconds)
{
    if (sampleRate <= 0.0 || audio.getNumSamples() == 0)
        return;
    auto c = std::make_shared<Clip>();
    c->audio = audio;
    c->sampleRate = sampleRate;
    queueClip (std::move (c));
    const double duration = audio.getNumSamples() / sampleRate;
    start (juce::jlimit (0.0, duration, seekSeconds), 0.0, duration, false, 1.0f);
}

void PreviewPlayer::start (double seek, double start, double end, bool shouldLoop, float newGain)
{
    // Written so that a window edge that is not a number is ignored too.
    if (! (start < end))
        return;
    gain.store (std::isfinite (newGain) ? juce::jlimit (0.0f, 100.0f, newGain) : 1.0f, std::memory_order_relaxed);
    loop.store (shouldLoop, std::memory_order_relaxed);
    startSeconds.store (start, std::memory_order_relaxed);
    endSeconds.store (end, std::memory_order_relaxed);
    seekSeconds.store (seek, std::memory_order_relaxed);
    // The two release stores come last: when render sees either flag set, it also sees the
    // settings written before it.
    seekPending.store (true, std::memory_order_release);
    playing.store (true, std::memory_order_release);
}

void PreviewPlayer::dropFinished()
{
    // Until render has taken the newest clip it may still be reading an older one, so nothing is
    // erased before the serials match. The newest clip always stays.
    if (clips.size() < 2 || currentSerial.load (std::memory_order_acquire) != clipCounter)
        return;
    clips.erase (clips.begin(), clips.end() - 1);
}

void PreviewPlayer::render (juce::AudioBuffer<float>& bus, double hostRate) noexcept
{
    if (auto* slot = pending.exchange (nullptr, std::memory_order_acq_rel))
    {
        clip = slot->clip.get();
        playhead = 0.0;
        // Published after the switch: from here on the older clips are never read again.
        currentSerial.store (slot->serial, std::memory_order_release);
    }

    if (clip == nullptr || ! (hostRate > 0.0) || ! std::isfinite (hostRate) || ! playing.load (std::memory_order_acquire))
        return;

    const auto& audio = clip->audio;
    const int length = audio.getNumSamples();
    const double rate = clip->sampleRate;
    if (! (rate > 0.0) || ! std::isfinite (rate))
        return;

    // The window is kept inside the clip and at least one sample long, which the wrap at its end
    // relies on. At 48000 Hz, 0.5 to 1 second becomes samples 24000 to 48000.
    const double s = juce::jlimit (0.0, (double) (length - 1), startSeconds.load (std::memory_order_relaxed) * rate);
    double f = s + 1.0;
    const double g = endSeconds.load (std::memory_order_relaxed) * rate;
    if (g >= f)
        f = juce::jmin ((double) length, g);

    if (seekPending.exchange (false, std::memory_order_acq_rel))
        playhead = juce::jlimit (s, f - 1.0, seekSeconds.load (std::memory_order_relaxed) * rate);
    // Also catches a seek that was not a number.
    if (! (playhead >= s && playhead < f))
        playhead = s;

    const float m = gain.load (std::memory_order_relaxed) * 0.85f;
    // Clip samples per output sample: a 44100 Hz clip advances by 0.5 at a host rate of 88200.
    const double step = rate / hostRate;
    const bool looping = loop.load (std::memory_order_relaxed);
    const int outChannels = juce::jmin (bus.getNumChannels(), 2);
    const int clipChannels = audio.getNumChannels();
    const int n = bus.getNumSamples();

    for (int i = 0; i < n; ++i)
    {
        const int t = (int) playhead;
        const float frac = (float) (playhead - t);
        // Linear interpolation: a playhead of 10.25 mixes three quarters of sample 10 with one
        // quarter of sample 11. At the clip's last sample the neighbour is that sample itself.
        const int next = juce::jmin (length - 1, t + 1);
        for (int j = 0; j < outChannels; ++j)
        {
            // A mono clip feeds both output channels.
            const float* k = audio.getReadPointer (juce::jmin (j, clipChannels - 1));
            bus.addSample (j, i, (k[t] + (k[next] - k[t]) * frac) * m);
        }
        playhead += step;
        if (playhead >= f)
        {
            if (! looping)
            {
                playing.store (false, std::memory_order_release);
                break;
            }
            // Keeps the overshoot so the loop stays in time, and fmod handles a step longer than
            // the window: 250 past the end of a 100 sample window lands 50 after its start.
            playhead = s + std::fmod (playhead - f, f - s);
        }
    }
    playPosition.store (playhead / rate, std::memory_order_relaxed);
}
} // namespace dusker
