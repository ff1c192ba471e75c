// The processor's audio side: preparing for the host's rate and block size, and the order in
// which one block is produced (clock, input, render, master treatment, output ramp, meters,
// click, previews, lane outputs). The audio thread takes no lock and allocates nothing here.
#include "processor/engine/AnalysisMasterField.h"
#include "diagnostics/CrashNotes.h"
#include "diagnostics/DiagnosticsLog.h"
#include "mix/BlockOps.h"
#include "processor/BlockChunks.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "processor/engine/MasterBus.h"
#include "processor/engine/VoiceEvent.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
constexpr std::uint32_t masterStripSeed = 0x758B8F19u;
constexpr float silenceThreshold = 0.00001f;
constexpr int midiBytesPerChunk = 4096;

// The time multipliers the clock plays; anything else plays at the written tempo.
double clockMultiplier (double m) noexcept
{
    return (m == 0.25 || m == 0.5 || m == 2.0 || m == 4.0) ? m : 1.0;
}
} // namespace

void DuskerProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    diagnostics::DiagnosticsLog::instance().breadcrumb ("prepareToPlay", sampleRate, samplesPerBlock);
    const int block = std::max (1, samplesPerBlock);
    preparedBlockSize = block;
    outputRamp.prepare (sampleRate, block);
    clock.reset (sampleRate);
    hostTap.hostRate = sampleRate;
    engine.prepare (sampleRate, block);
    engine.ambianceEnabled = true;
    engine.seamTracking = true;
    engine.skipSilentStrips = true;
    padReverbShared.forgetTaken();
    outputGate.prepare (sampleRate);
    masterFx.prepare (sampleRate, block, 2);
    colourStage.prepare (sampleRate);
    masterStrip.setSeed (masterStripSeed);
    masterStrip.prepare (sampleRate, block, 2);
    chopVoices.prepare (sampleRate);
    metronome.sampleRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    metronome.silence();
    for (size_t i = 0; i < laneOutputBuffers.size(); ++i)
    {
        laneOutputBuffers[i].setSize (2, block, false, false, true);
        laneOutputPointers[i] = &laneOutputBuffers[i];
    }
    chunkMidi.ensureSize (midiBytesPerChunk);
}

void DuskerProcessor::releaseResources()
{
    diagnostics::DiagnosticsLog::instance().breadcrumb ("releaseResources");
    engine.reset();
    masterFx.reset();
    masterStrip.reset();
}

void DuskerProcessor::requestAudition (int lane, bool restart) noexcept
{
    auditionWord.request (lane, restart, snapshots.publishCount());
}

// The kit builder records what the host routes into "Record In"; an offline render is no
// performance to record.
void DuskerProcessor::tapHostInput (const juce::AudioBuffer<float>& buffer, int n) noexcept
{
    const auto* input = getBus (true, 0);
    if (input == nullptr || input->getNumberOfChannels() <= 0 || isNonRealtime())
        return;
    const int count = std::min (input->getNumberOfChannels(), 2);
    const float* channels[2] {};
    for (int i = 0; i < count; ++i)
    {
        const int index = input->getChannelIndexInProcessBlockBuffer (i);
        channels[i] = index >= 0 && index < buffer.getNumChannels() ? buffer.getReadPointer (index) : nullptr;
    }
    // Never more than the buffer holds.
    hostTap.push (channels, count, std::min (n, buffer.getNumSamples()));
}

bool DuskerProcessor::laneOutputsActive() const noexcept
{
    if (getBusCount (false) <= 1)
        return false;
    const auto* bus = getBus (false, 1);
    return bus != nullptr && bus->isEnabled();
}

void DuskerProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    diagnostics::noteAudioThread();
    const juce::ScopedNoDenormals noDenormals;
    const int n = buffer.getNumSamples();
    tapHostInput (buffer, n);
    buffer.clear();
    if (n <= 0)
        return;

    juce::Optional<juce::AudioPlayHead::PositionInfo> host;
    if (auto* playHead = getPlayHead())
        host = playHead->getPosition();

    // The render buffers hold only the prepared size: a longer block plays in parts, each
    // with its share of the MIDI and the host position at its first sample.
    int start = 0;
    const bool chunked = processInChunks (buffer, preparedBlockSize, [&] (juce::AudioBuffer<float>& part) {
        const int length = part.getNumSamples();
        chunkMidi.clear();
        chunkMidi.addEvents (midi, start, length, -start);
        renderChunk (part, chunkMidi, positionAfter (host, start, clock.sampleRate), length);
        start += length;
    });
    if (! chunked)
        renderChunk (buffer, midi, host, n);
}

void DuskerProcessor::renderChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                   const juce::Optional<juce::AudioPlayHead::PositionInfo>& host, int n) noexcept
{
    if (resetRequest.exchange (false))
    {
        engine.reset();
        masterFx.reset();
        masterStrip.reset();
        metronome.silence();
    }

    auto& soundUse = soundBank.audioUse();
    // Sounds of generations the bank may already have freed (while no block ran) must not be
    // read again.
    engine.voices.stopGenerationsBelow (soundUse.beginBlock());
    const EngineSnapshot* snapshot = snapshots.pickUp();
    const LoadedKit* kit = snapshot != nullptr ? snapshot->kit : nullptr;

    if (snapshot != nullptr)
    {
        clock.loopSteps = juce::jlimit (16, 64, snapshot->bars * stepsPerBar);
        clock.multiplier = clockMultiplier (snapshot->timeMultiplier);
    }

    PadReverbSettings reverb;
    if (padReverbShared.takeChanged (reverb))
        engine.setPadReverb (reverb);

    const PlayFeel feel = playFeel();
    const float duckRelease = finiteParameterValue (parameters, paramid::duckRelease);
    const float bpm = finiteParameterValue (parameters, paramid::bpm);
    const auto reading = clock.advance (host, n, playRequest.load(), bpm);
    hostRunning = reading.hostRunning;
    liveBpm = (float) reading.bpm;
    hostBpm = reading.hostBpm;
    mixCapture.advance (reading.playing, reading.stepsThisBlock);

    const bool laneOutputs = laneOutputsActive();
    if (laneOutputs)
        for (auto& lane : laneOutputBuffers)
            if (lane.getNumSamples() >= n)
                lane.clear (0, n);

    LiveHitList liveHits;
    midiLearn.noteControllers (midi);

    const double m = snapshot != nullptr ? snapshot->timeMultiplier : 1.0;
    const double barStep = absoluteStep (reading, snapshot);
    recorder.beginBlock (reading, snapshot);
    padInput.process (midi, snapshot, reading, n, liveHits, recorder, &chopNotes);

    auto main = getBusBuffer (buffer, false, 0);
    main.clear(); // the render core adds into a view it knows to be silent
    const MasterSettings master = masterSettings();
    engine.fxBypass = master.fxBypass;

    const auto audition = auditionWord.take (snapshot != nullptr ? snapshot->sequence : 0);
    std::array<float, snapshotlimit::lanes> lanePeaks {}, duckDepths {};
    RenderInputs in;
    in.clock = reading;
    in.snapshot = snapshot;
    in.kit = kit;
    in.feel = feel;
    in.duckRelease = duckRelease;
    in.laneOutputs = laneOutputs ? laneOutputPointers.data() : nullptr;
    in.auditionLane = audition.lane;
    in.auditionRestart = audition.restart;
    in.liveHits = &liveHits;
    in.lanePeaks = lanePeaks.data();
    in.duckDepths = duckDepths.data();
    engine.laneLoudness.blockStart (reading.playing, n, reading.samplesPerStep, reading.position);
    engine.render (main, in);
    engine.laneLoudness.blockEnd();

    meters.setDuckDepths (duckDepths);
    if (const auto request = engine.analysisRequest.load(); analysisrequest::laneField (request) == analysisrequest::masterLaneField
                                                             && main.getNumChannels() > 0)
        engine.tapAnalysis (request, main, n);

    // The gate opens on the first sound, not on the start of play, so the noises begin with the
    // music; while the loop plays it stays open between hits.
    const bool sounding = blockPeak (main, n) > silenceThreshold;
    const bool wasClosed = outputGate.level <= 0.0f;
    const bool signalPresent = sounding || (reading.playing && ! wasClosed);
    const auto gate = outputGate.advance (signalPresent, master.masterMute, n);
    NoiseRamp gateRamp { gate.start, gate.end };
    if (wasClosed && sounding)
        gateRamp.opensAt = firstSoundingSample (main, n, silenceThreshold);
    masterFx.noiseRamp = gateRamp;
    masterStrip.noiseRamp = gateRamp;
    if (snapshot != nullptr)
    {
        if (! master.fxBypass)
            colourStage.process (main, snapshot->colourKind, snapshot->colourAmount, gateRamp);
        masterBus (main, masterFx, masterStrip, master, *snapshot);
    }
    else
    {
        masterFx.process (main, master);
    }

    outputRamp.apply (buffer, n, editorFade.load() || kitBuilderAsksSilence());
    outputSilent = outputRamp.silent();

    meters.update (lanePeaks, main, n, clock.sampleRate);

    if (reading.playing)
        metronome.process (main, barStep, reading.stepsThisBlock * m, reading.samplesPerStep / m,
                           recorder.isCountingIn());
    else
        metronome.silence();

    for (auto* player : { &auditionPlayer, &packPreviewPlayer, &samplePreview.player })
        player->render (main, clock.sampleRate);
    chopVoices.render (main, n);

    if (laneOutputs)
    {
        for (int j = 1; j < getBusCount (false) && j <= snapshotlimit::lanes; ++j)
        {
            const auto* bus = getBus (false, j);
            if (bus == nullptr || ! bus->isEnabled())
                continue;
            auto out = getBusBuffer (buffer, false, j);
            const auto& lane = laneOutputBuffers[(size_t) (j - 1)];
            for (int k = 0; k < std::min (out.getNumChannels(), 2); ++k)
            {
                if (lane.hasBeenCleared() || lane.getNumSamples() < n)
                {
                    out.clear (k, 0, n);
                    continue;
                }
                out.copyFrom (k, 0, lane, k, 0, n);
                outputRamp.applyAgain (out, k, n);
            }
        }
    }

    if (master.masterMute)
        buffer.clear();

    // Older sound generations may go once neither the snapshot nor a ringing voice uses them.
    soundUse.endBlock (kit, engine.voices.oldestGeneration());
}
} // namespace dusker
