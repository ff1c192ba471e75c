#pragma once
// A player of one whole clip at a time (a library sound, a take render, a recorded break):
// the message thread queues and starts clips, the audio thread mixes the one it took over
// into the main output, resampled to the host rate.
#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <memory>
#include <vector>

namespace dusker
{
class PreviewPlayer
{
public:
    // Never changed once queued.
    struct Clip
    {
        juce::AudioBuffer<float> audio; // one or two channels
        double sampleRate = 44100.0;
    };
    using ClipPtr = std::shared_ptr<const Clip>;

    PreviewPlayer() = default;

    // Message thread. Stops the player and hands the clip to the audio thread for its next
    // block; a null or empty clip, or one holding a sample that is not finite, is ignored. The clip sounds only after start().
    void queueClip (ClipPtr clip);

    // Message thread. Plays the window [startSeconds, endSeconds) from seekSeconds; an empty
    // or inverted window is ignored, a gain that is not a number becomes 1 (else 0..100).
    void start (double seekSeconds, double startSeconds, double endSeconds, bool loop, float gain);

    // Message thread. Queues a copy of the audio and plays it once from the seek point.
    void playOnce (const juce::AudioBuffer<float>& audio, double sampleRate, double seekSeconds = 0.0);

    // Either thread. The owners stop before they queue or forget a clip.
    void stop() noexcept { playing.store (false, std::memory_order_release); }

    // Message thread. Frees every clip but the newest once the audio thread has taken the
    // newest over, so the clip it reads is never freed under it.
    void dropFinished();

    // Audio thread: adds the clip into the bus's first two channels.
    void render (juce::AudioBuffer<float>& bus, double hostRate) noexcept;

    bool isPlaying() const noexcept { return playing.load (std::memory_order_acquire); }
    // The play position in seconds of the clip, as of the last block.
    double position() const noexcept { return playPosition.load (std::memory_order_relaxed); }
    // How many queued clips are still held (message thread).
    size_t heldClips() const noexcept { return clips.size(); }
    // The clip queued last (message thread): a caller that queued it may start it again.
    ClipPtr lastQueued() const noexcept { return clips.empty() ? nullptr : clips.back()->clip; }

private:
    struct Slot
    {
        ClipPtr clip;
        juce::int32 serial = 0;
    };

    // Message thread side.
    std::vector<std::unique_ptr<Slot>> clips;
    juce::int32 clipCounter = 0;

    // The handover.
    std::atomic<Slot*> pending { nullptr };
    std::atomic<juce::int32> currentSerial { 0 };

    // Playback settings, written by the message thread, read once a block.
    std::atomic<bool> playing { false };
    std::atomic<bool> loop { true };
    std::atomic<bool> seekPending { false };
    std::atomic<double> startSeconds { 0.0 }, endSeconds { 0.0 };
    std::atomic<double> seekSeconds { 0.0 };
    std::atomic<double> playPosition { 0.0 };
    std::atomic<float> gain { 1.0f };

    // Audio thread only.
    const Clip* clip = nullptr;
    double playhead = 0.0;

    JUCE_DECLARE_NON_COPYABLE (PreviewPlayer)
};
} // namespace dusker
