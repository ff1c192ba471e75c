#pragma once
// Previews one library sound on request: a worker thread decodes the sound from its pack and
// a 30 Hz message-thread timer, running only while a request waits for its sound, starts it on
// the preview's own player. A newer request or a stop drops whatever is still being decoded.
#include "processor/PreviewPlayer.h"

#include <juce_events/juce_events.h>

#include <optional>

namespace dusker
{
class SamplePreview : public juce::Thread, public juce::Timer
{
public:
    SamplePreview();
    // Stops the timer, then waits for the worker without a time-out.
    ~SamplePreview() override;

    // Starts the worker at normal priority.
    void begin();

    // Message thread: plays that sound of that pack as soon as it is decoded; whatever
    // plays stops at once. The timer runs until the worker has answered.
    void request (const juce::File& packFile, const juce::String& sampleId);
    // Message thread: stops the preview and forgets the request.
    void clearCurrent();
    void stop() { clearCurrent(); }

    // The clip last started (message thread).
    const PreviewPlayer::ClipPtr& currentClip() const noexcept { return current; }
    // How far the playing preview is, 0..1; none while nothing plays.
    std::optional<double> progress() const;

    PreviewPlayer player;

    void run() override;
    void timerCallback() override;

private:
    juce::CriticalSection lock;
    juce::File packFile;
    juce::String sampleId;
    juce::uint64 requestCount = 0;
    juce::uint64 answeredCount = 0; // the request the worker last finished with
    PreviewPlayer::ClipPtr ready;
    PreviewPlayer::ClipPtr current;

    JUCE_DECLARE_NON_COPYABLE (SamplePreview)
};
} // namespace dusker
