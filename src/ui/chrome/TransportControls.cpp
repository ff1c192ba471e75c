/*
 * Turns the bar's gestures into calls on the processor and reads back the values it shows. Play
 * and stop check first whether the host rules, and then answer with a caption and change nothing.
 * Tempo, gain and balance travel as plain values and are converted to the 0..1 range when they are
 * written. The dragged functions touch no state: each works from the value at the start of the
 * drag and the whole distance since, so the caller keeps that start value and hands the result to
 * the matching setter.
 */
#include "ui/chrome/TransportControls.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ui/chrome/TransportTexts.h"

namespace dusker::transport
{
namespace
{
void setParameterNotifying (DuskerProcessor& p, const char* id, float value)
{
    if (auto* param = p.getParameterState().getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// A value above 0.5 counts as on. The gesture pair brackets the write, so a host recording
// automation sees one complete touch, and the undo step is recorded once the new value is in
// place. With the parameter missing, nothing is written or recorded.
bool toggleParameter (DuskerProcessor& p, const char* id, const char* label)
{
    auto* param = p.getParameterState().getParameter (id);
    if (param == nullptr)
        return false;
    const bool on = finiteParameterValue (p.getParameterState(), id) > 0.5f;
    param->beginChangeGesture();
    param->setValueNotifyingHost (param->convertTo0to1 (on ? 0.0f : 1.0f));
    param->endChangeGesture();
    p.edit (label).record();
    return true;
}
} // namespace

bool followsHost (const DuskerProcessor& p, bool standalone)
{
    return ! standalone && p.getSyncTempo();
}

bool internalRunning (const DuskerProcessor& p)
{
    return p.getPlayRequest().load();
}

bool loopRunning (const DuskerProcessor& p, bool standalone)
{
    if (followsHost (p, standalone))
        return p.getHostRunning().load();
    return internalRunning (p) || p.getHostRunning().load();
}

juce::String togglePlay (DuskerProcessor& p, bool standalone)
{
    if (followsHost (p, standalone))
        return juce::String (juce::CharPointer_UTF8 ("DAW SYNC IS ON \xe2\x80\x94 PLAY FROM YOUR DAW, OR TURN SYNC OFF"));
    // Flips the internal flag, not loopRunning: with SYNC off, the host rolling and the internal
    // transport stopped, a press still starts the internal one.
    p.setPlaying (! internalRunning (p));
    return {};
}

juce::String stopAndRewind (DuskerProcessor& p, bool standalone)
{
    if (followsHost (p, standalone))
        return juce::String (juce::CharPointer_UTF8 ("DAW SYNC IS ON \xe2\x80\x94 STOP FROM YOUR DAW, OR TURN SYNC OFF"));
    p.setPlaying (false);
    p.seekTo (0.0f);
    return {};
}

void ensurePlaying (DuskerProcessor& p, bool standalone)
{
    if (followsHost (p, standalone) || ! internalRunning (p))
        p.setPlaying (true);
}

float tempoParameter (const DuskerProcessor& p)
{
    return finiteParameterValue (p.getParameterState(), paramid::bpm);
}

void setTempo (DuskerProcessor& p, float bpm)
{
    setParameterNotifying (p, paramid::bpm, (float) roundHalfEven (bpm));
}

// From 92 BPM, 40 px to the right gives 102, or 93 with fine. The result keeps its fraction;
// setTempo rounds it.
float draggedTempo (float start, float dx, bool fine) noexcept
{
    return juce::jlimit (40.0f, 240.0f, start + dx * 0.25f * (fine ? 0.1f : 1.0f));
}

float masterGainDb (const DuskerProcessor& p)
{
    if (p.getParameterState().getRawParameterValue (paramid::masterGain) == nullptr)
        return 0.0f;
    return gainWithinRange (finiteParameterValue (p.getParameterState(), paramid::masterGain));
}

float gainWithinRange (float db) noexcept
{
    return juce::jlimit (-24.0f, 6.0f, db);
}

void setMasterGain (DuskerProcessor& p, float db)
{
    setParameterNotifying (p, paramid::masterGain, juce::jlimit (-24.0f, 6.0f, db));
    p.edit ("Master level").record();
}

float draggedGain (float startDb, float dy, bool fine) noexcept
{
    // dy grows downwards, hence the minus: from -6 dB, 30 px up is dy = -30 and gives 0 dB, or
    // -5.4 dB with fine.
    return juce::jlimit (-24.0f, 6.0f, startDb - dy * (fine ? 0.1f : 1.0f) / 150.0f * 30.0f);
}

float balance (const DuskerProcessor& p)
{
    return finiteParameterValue (p.getParameterState(), paramid::masterPan);
}

void setBalance (DuskerProcessor& p, float value)
{
    setParameterNotifying (p, paramid::masterPan, juce::jlimit (0.0f, 1.0f, value));
}

float draggedBalance (float start, float dy, bool fine) noexcept
{
    return juce::jlimit (0.0f, 1.0f, start - dy * (fine ? 0.1f : 1.0f) / 150.0f);
}

bool toggleMute (DuskerProcessor& p)
{
    return toggleParameter (p, paramid::masterMute, "Master mute");
}

bool toggleFxBypass (DuskerProcessor& p)
{
    return toggleParameter (p, paramid::fxBypass, "FX bypass");
}

void toggleClick (DuskerProcessor& p)
{
    p.toggleClick();
}

juce::String toggleSync (DuskerProcessor& p, bool standalone)
{
    if (standalone)
        return "SYNC: DAW ONLY";
    p.toggleSyncTempo();
    return {};
}

void stepPlaybackSpeed (DuskerProcessor& p, bool shift)
{
    p.setPlaybackSpeed (nextTimeMultiplier (p.getPattern().timeMultiplier, shift));
}

void toggleRecording (DuskerProcessor& p, float noteGrid)
{
    // The grid is set before recording is switched. The comparison also turns a negative or NaN
    // grid into 0.
    p.getRecorder().setRecordGrid (noteGrid > 0.0f ? noteGrid : 0.0f);
    p.setRecording (! p.getRecorder().isRecording());
}

int remainingCountIn (const DuskerProcessor& p)
{
    if (! p.getRecorder().isRecording() || ! p.getRecorder().isCountingIn())
        return 0;
    // Start bar 4 with current bar 2 leaves 2; at or past the start bar the result is 0, not
    // negative.
    return (int) juce::jmax<std::int64_t> (0, p.getRecorder().recordStartBar() - p.getRecorder().currentBar());
}
} // namespace dusker::transport
