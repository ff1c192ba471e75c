/*
 * Renders one block of audio from a snapshot, a loaded kit and a clock reading. The block's sound
 * starts are first gathered in eventTable, from which the duck triggers are written, and
 * playStarts then renders the lanes' voices up to each start in time order. Each lane that is not
 * idle then goes from its view in laneBlocks through strip, ducking, pan and nudge into the output
 * and the reverb send, and finishBlock adds the pad reverb and moves the shared counters on.
 * Voices, envelopes, delay lines, gates and meter positions carry over between blocks, so blocks
 * must come in order on one thread after prepare. The editor's thread reaches in through the
 * atomic analysisRequest.
 */
#include "processor/engine/Engine.h"
#include "library/LoadedKit.h"
#include "mix/BlockOps.h"
#include "mix/SendDesign.h"
#include "core/FiniteSamples.h"
#include "processor/engine/AmbianceTracking.h"
#include "processor/engine/DuckEnvelope.h"
#include "processor/engine/HitScheduling.h"
#include "processor/engine/LaneMeters.h"
#include "processor/engine/LanePassOn.h"
#include "processor/engine/RenderCapture.h"
#include <cmath>

namespace dusker
{
namespace
{
// The loop's length in steps, held between one bar and what a snapshot can store: 2 bars give 32
// steps, and 0 bars still give 16, so the fmod by this length in setUpEvents has no zero divisor.
int loopStepsOf (const EngineSnapshot& snapshot) noexcept
{
    return juce::jlimit (1, snapshotlimit::steps / 16, (int) snapshot.bars) * 16;
}

// Also false without a snapshot, so callers may index snapshot->lanes after a true answer. A
// negative lane is not caught here.
bool inSnapshot (const EngineSnapshot* snapshot, int w) noexcept
{
    return snapshot != nullptr && w < juce::jmin ((int) snapshot->laneCount, Engine::lanes);
}

void sizeBuffer (juce::AudioBuffer<float>& buffer, int channels, int samples)
{
    // A buffer that already has the right shape keeps its memory; either way it ends up zeroed and
    // marked clear.
    if (buffer.getNumChannels() != channels || buffer.getNumSamples() != samples)
        buffer.setSize (channels, samples);
    buffer.clear();
}

// Adds (or copies, into a clear output) the source's first two channels into the output's.
void addStereo (juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& source, int n) noexcept
{
    // Leaving early also keeps the output's own clear mark, which addFrom would drop.
    if (source.hasBeenCleared())
        return;
    // A mono output takes the left channel alone; a mono source is added to both sides.
    for (int c = 0; c < juce::jmin (2, output.getNumChannels()); ++c)
        output.addFrom (c, 0, source, juce::jmin (c, source.getNumChannels() - 1), 0, n);
}
} // namespace

Engine::Engine() = default;

void Engine::bumpAnalysisGeneration() noexcept
{
    // Adding at bit 32 moves the generation on and leaves the lane and layer fields below it as
    // they are, so the tap goes on with the same target but a new block.
    analysisRequest.fetch_add ((std::uint64_t) 1 << 32);
}

void Engine::requestAnalysis (int laneField, int layerField) noexcept
{
    // A failed exchange loads the newest value into current, so the generation is worked out again
    // from it and a bump made meanwhile by prepare or reset is not lost.
    auto current = analysisRequest.load();
    for (;;)
    {
        const auto next = analysisrequest::make (laneField, layerField, analysisrequest::generation (current) + 1);
        if (analysisRequest.compare_exchange_weak (current, next))
            return;
    }
}

void Engine::prepare (double newSampleRate, int maxBlockSize, const EngineSnapshot* heldSnapshot)
{
    // The rate and block size are set before the loops below, which size buffers and derive
    // coefficients from them.
    sampleRate = newSampleRate;
    bumpAnalysisGeneration();
    analysisFill = 0;
    analysisLastRequest = 0;
    blockSize = juce::jmax (1, maxBlockSize);
    seamWasPlaying = false;
    hitGrid.forget();

    voices.prepare (sampleRate);
    followedVoice = nullptr;
    followedSerial = 0;
    playheadWord = 0;

    // The gates keep a rate of their own that is above zero, because stripCall divides by it.
    const double gateRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    for (int i = 0; i < lanes; ++i)
    {
        // The multiplier is odd, so the low 32 bits differ for each lane. Lane 0 multiplies to
        // zero and gets the xor constant itself; a seed that came out as zero is replaced.
        auto seed = (std::uint32_t) ((std::uint64_t) i * 0x9E3779B9ull) ^ 0x1F123BB5u;
        laneFx[(size_t) i].setSeed (seed != 0 ? seed : 0x1F123BB5u);
        // stripNeeded reads dryRender and fxBypass, so with a held snapshot both must have their
        // final values before this call. Without one every strip is prepared.
        stripsPrepared[(size_t) i] = heldSnapshot == nullptr || stripNeeded (i, *heldSnapshot);
        if (stripsPrepared[(size_t) i])
            laneFx[(size_t) i].prepare (sampleRate, blockSize, 2);
        laneFx[(size_t) i].finiteInput = true;  // endLaneVoices clears each lane of samples that are not finite
        // A level of -1 marks a gate that has not moved yet: stripCall then takes its first target
        // at once instead of gliding to it.
        stripGates[(size_t) i] = { gateRate, -1.0f, 0 };
        laneDelays[(size_t) i].prepare (sampleRate);
    }

    // Lane w owns channels 2w and 2w + 1. The memory is zeroed here, so a lane view still marked
    // clear from before stays truthful.
    sizeBuffer (laneBlocks, 2 * lanes, blockSize);
    sizeBuffer (layerTap, 2, blockSize);
    sizeBuffer (reverbSend, 2, blockSize);
    padReverb.prepare (sampleRate, padReverbSize, padReverbDamping, padReverbWidth);

    for (auto& duck : ducks)
    {
        duck.sampleRate = sampleRate;
        duck.envelope = 0.0f;
        duck.peak = 0.0f;
    }
    sizeBuffer (duckTriggers, lanes, blockSize);
    duckShare.prepare (blockSize);

    // About 340 meter points a second, with at least 32 samples in each. At 48000 Hz the window is
    // 141 samples, and historyRate is taken from that whole number: about 340.4 points a second
    // rather than 340.
    historyWindow = juce::jmax (32, (int) (sampleRate / 340.0));
    historyPosition = 0;
    historyRate = sampleRate / historyWindow;
    for (auto& history : laneHistory)
        history.points.fill (0.0f);
    runningPeaks.fill (0.0f);
    // An unprepared strip must count as at rest, since that mark is what keeps stripRuns from
    // letting it process.
    for (int i = 0; i < lanes; ++i)
        stripsAtRest[(size_t) i] = ! stripsPrepared[(size_t) i];
}

// Returns the sounding state to silence without touching sizes, settings or which strips are
// prepared. audioTimeNs is left running, so the times of later hits still follow those of earlier
// ones.
void Engine::reset() noexcept
{
    bumpAnalysisGeneration();
    analysisFill = 0;
    analysisLastRequest = 0;
    followedVoice = nullptr;
    followedSerial = 0;
    playheadWord = 0;
    hitGrid.forget();
    voices.silence();
    for (auto& line : laneDelays)
        line.clear();
    for (auto& fx : laneFx)
        fx.reset();
    for (auto& gate : stripGates)
    {
        // The gate's sample rate is kept; the next block snaps the gate to its target.
        gate.level = -1.0f;
        gate.holdSamples = 0;
    }
    padReverb.reset();
    for (auto& duck : ducks)
    {
        duck.envelope = 0.0f;
        duck.peak = 0.0f;
    }
    for (auto& history : laneHistory)
        history.points.fill (0.0f);
    runningPeaks.fill (0.0f);
    // Strips that came to rest during a render are run again until they report rest anew;
    // unprepared ones stay out.
    for (int i = 0; i < lanes; ++i)
        stripsAtRest[(size_t) i] = ! stripsPrepared[(size_t) i];
    historyPosition = 0;
}

// Only stores the values, brought into range; finishBlock hands them to the reverb at the end of
// the next block.
void Engine::setPadReverb (const PadReverbSettings& settings) noexcept
{
    padReverbSize = juce::jlimit (0.0f, 1.0f, settings.size);
    padReverbDamping = juce::jlimit (0.0f, 1.0f, settings.damp);
    padReverbWidth = juce::jlimit (0.0f, 1.0f, settings.width);
    padReverbPreDelayMs = juce::jlimit (0.0f, reverblimit::maxPreDelayMs, settings.preDelay);
    // Division 0 is a real choice, so -1 stands for a pre-delay that does not follow the tempo.
    padReverbDivision = settings.sync ? juce::jlimit (0, reverblimit::maxDivision, settings.division) : -1;
}

void Engine::render (juce::AudioBuffer<float>& output, const RenderInputs& in) noexcept
{
    const int n = output.getNumSamples();
    // Cleared before the size check, so a refused block also reads as having added nothing.
    mixedIn = false;
    // A refused block returns before the peaks and depths are zeroed and before time moves on.
    if (n < 1 || n > blockSize || output.getNumChannels() < 1)
        return;
    // Offline renders (export, bounce, automatic mix) call this from their own threads: they get
    // the same flush-to-zero and denormals-are-zero as the audio callback.
    const juce::ScopedNoDenormals noDenormals;

    // A view over existing memory does not start out marked clear, so clear() really zeroes the
    // samples the last block's reverb left there, and then sets the mark that processSend and the
    // reverb start from.
    juce::AudioBuffer<float> send (reverbSend.getArrayOfWritePointers(), 2, n);
    send.clear();
    if (in.lanePeaks != nullptr)
        std::fill (in.lanePeaks, in.lanePeaks + lanes, 0.0f);
    if (in.duckDepths != nullptr)
        std::fill (in.duckDepths, in.duckDepths + lanes, 0.0f);

    // The triggers are read out of the event table, so the events have to be complete first.
    setUpEvents (in, n);
    markDuckTriggers (in.snapshot, n);

    const int laneCount = in.snapshot != nullptr ? (int) in.snapshot->laneCount : 0;
    // The snapshot's lanes are always rendered, and past them the lanes that still sound; a
    // start on a lane past both is not played.
    const int highest = voices.highestActiveLane();
    // With 8 lanes in the snapshot and a voice still ringing on lane 10 this is 11; with neither
    // it is 1.
    const int w = juce::jmin (lanes, juce::jmax (1, laneCount, highest + 1));
    // One reading serves the whole block, so all lanes agree on what is tapped even if the editor
    // asks for something else meanwhile.
    blockRequest = analysisRequest.load (std::memory_order_acquire);
    // Each lane needs its view and its position at 0 before playStarts renders into any of them.
    for (int k = 0; k < w; ++k)
        beginLaneVoices (k, n);
    playStarts (in, n, w);
    waitingCount = 0;
    for (int k = 0; k < w; ++k)
    {
        // A lane with one layer tapped is rendered alone, because that layer must also land in
        // layerTap; the others can be rendered together.
        if (tapLayerOf (k) >= 0)
        {
            catchUpLane (k, n);
            endLaneVoices (k, n);
        }
        else
            waitingLanes[(size_t) waitingCount++] = (std::int8_t) k;
    }
    // With no voice playing and none started the waiting lanes stay clear.
    if (highest < 0 && eventTable.count == 0)
        waitingCount = 0;
    else
        renderWaitingLanes (n);
    // Neighbouring lanes' strips run two at a time (their filter chains then share one pass);
    // a lane's strip reads nothing that another lane's path writes.
    for (int k = 0; k < w; ++k)
    {
        // A lane whose strip runs is not idle, so the partner taken below needs no such check of
        // its own.
        if (pathIdle (k, in))
            continue;
        // Pairs are formed wherever two neighbours both run, not on even lanes: if lane 0 is idle,
        // lanes 1 and 2 may pair.
        if (k + 1 < w && stripRuns (k, in) && stripRuns (k + 1, in))
        {
            beginLane (k, in, n);
            beginLane (k + 1, in, n);
            const auto& snapshot = *in.snapshot;
            const auto callA = stripCall (k, snapshot.lanes[(size_t) k], snapshot, in.clock.playing);
            const auto callB = stripCall (k + 1, snapshot.lanes[(size_t) (k + 1)], snapshot, in.clock.playing);
            LaneFx::processStrips (laneFx[(size_t) k], callA, laneFx[(size_t) (k + 1)], callB);
            noteStripRest (k);
            noteStripRest (k + 1);
            // Lanes are still ended in rising order, so the sums in the output are built in the
            // same order as without pairing.
            endLane (k, output, send, in, n);
            endLane (k + 1, output, send, in, n);
            // The partner is done as well, so the loop must step over it.
            ++k;
        }
        else
            mixLane (k, output, send, in, n);
    }

    finishBlock (output, send, in, n, w);
}

// Fills the table in a fixed order: pattern hits, ambiance resumes, auditions, live hits. That
// order settles which of two starts on the same lane and sample goes first in playStarts.
void Engine::setUpEvents (const RenderInputs& in, int n) noexcept
{
    auto& table = eventTable;
    table.count = 0;

    const auto& clock = in.clock;
    AmbianceOutcome ambiance;
    if (ambianceEnabled && in.snapshot != nullptr)
        ambiance = trackAmbiance (*this, *in.snapshot, in.kit, clock);

    bool jump = false;
    if (seamTracking && in.snapshot != nullptr)
    {
        if (clock.playing)
        {
            // The distance from where the last block said this one would begin, taken around the
            // loop. With L = 32, an expected 31.9 and a position of 0.1, d is -31.8, then 0.2, so
            // passing the seam is no jump. Half a step or more either way is one, as is the first
            // playing block after a stop.
            const double L = loopStepsOf (*in.snapshot);
            double d = std::fmod (clock.position - lastLoopPosition, L);
            if (d < 0.0)
                d += L;
            jump = ! seamWasPlaying || juce::jmin (d, L - d) >= 0.5;
            // Where the next block is expected to begin, wrapped so that a block ending exactly on
            // the loop's end expects 0.
            lastLoopPosition = std::fmod (clock.position + clock.stepsThisBlock, L);
        }
        seamWasPlaying = clock.playing;
    }

    if (in.snapshot != nullptr)
    {
        // A copy goes to the hit grid, so the ambiance and audition calls below still work from
        // the clock as it came in. The grid is placed while stopped too.
        ClockReading placed = clock;
        hitGrid.place (placed, n, loopStepsOf (*in.snapshot), jump);
        if (clock.playing && in.kit != nullptr)
            scheduleSnapshotHits (*this, *in.snapshot, *in.kit, placed, in.feel, n, table, jump);
    }
    if (clock.playing && in.snapshot != nullptr && in.kit != nullptr)
    {
        if (ambiance.discontinuity)
            resumeAmbianceLanes (*this, *in.snapshot, *in.kit, clock, in.feel, table, table.count, -1, 0);
        // A restart fades over 60 ms, 2880 samples at 48000 Hz, and over at least one sample.
        const int fade = juce::jmax (1, (int) (sampleRate * 0.06));
        for (int i = 0; i < ambiance.restartCount; ++i)
            resumeAmbianceLanes (*this, *in.snapshot, *in.kit, clock, in.feel, table, table.count,
                                 ambiance.restart[(size_t) i], fade);
    }

    addAuditionEvents (*this, in.snapshot, in.kit, in.auditionLane, in.auditionRestart, clock.playing, table);
    if (in.liveHits != nullptr)
        addLiveHitEvents (*this, in.snapshot, in.kit, *in.liveHits, n, table);
}

void Engine::markDuckTriggers (const EngineSnapshot* snapshot, int n) noexcept
{
    duckSources.fill (false);
    // A source's trigger row has the same address in each block, so an envelope kept from the last
    // block would be mistaken for this one's if it were not dropped.
    duckShare.forget();
    if (snapshot == nullptr)
        return;
    for (int i = 0; i < juce::jmin ((int) snapshot->laneCount, lanes); ++i)
    {
        const auto& lane = snapshot->lanes[(size_t) i];
        // The threshold must stay equal to the one in duckActive. Rows no lane follows are neither
        // cleared nor written, so they may hold an older block's triggers.
        if (lane.duckSrc >= 0 && lane.duckSrc < lanes && lane.duckAmt > 0.004f)
            duckSources[(size_t) lane.duckSrc] = true;
    }
    for (int s = 0; s < lanes; ++s)
    {
        if (! duckSources[(size_t) s])
            continue;
        auto* trigger = duckTriggers.getWritePointer (s);
        juce::FloatVectorOperations::clear (trigger, n);
        for (int e = 0; e < eventTable.count; ++e)
        {
            const auto& event = eventTable.events[(size_t) e];
            // Starts that share a sample leave the loudest: 0.6 and 0.9 on sample 100 give 0.9,
            // whatever their order in the table.
            if (event.lane == s && event.offset >= 0 && event.offset < n)
                trigger[event.offset] = juce::jmax (event.velocity, trigger[event.offset]);
        }
    }
}

void Engine::startEvent (VoiceEvent& event, const RenderInputs& in, int w) noexcept
{
    // The voice carries the generation of the kit it was started from, 0 when there is none.
    event.params.kitGeneration = in.kit != nullptr ? in.kit->generation : 0;
    // The log counts samples from the start of the capture, so the offset within the block is
    // added to its write position.
    if (capture != nullptr && capture->covers (w))
        capture->logHit ({ w, (std::int64_t) capture->writePosition + event.offset, event.velocity,
                           event.params.layer, event.step >= 0 });
    auto& voice = voices.start (event.params);

    // Only a start marked first and with some gain is reported to the editor; other starts still
    // play.
    if (event.params.first && event.params.gain > 0.0f)
    {
        double nudge = 0.0;
        if (inSnapshot (in.snapshot, w))
        {
            const float ms = in.snapshot->lanes[(size_t) w].nudgeMs;
            // A nudge that is not finite or is negative counts as none, and one above 100 ms as
            // 100 ms.
            nudge = std::isfinite (ms) && ms > 0.0f ? juce::jmin (ms, 100.0f) : 0.0;
        }
        HitEvent hit;
        hit.lane = w;
        hit.step = event.step;
        hit.hitIndex = event.hitIndex;
        hit.position = event.position;
        hit.velocity = event.velocity;
        const double offsetNs = sampleRate > 0.0 ? event.offset / sampleRate * 1.0e9 : 0.0; // never prepared: no time yet
        // The reported time includes the nudge, since endLane delays the lane's sound by it. An
        // offset of 480 samples at 48000 Hz with a 5 ms nudge gives 10 + 5 = 15 ms, or 15000000
        // ns, after the block's start.
        hit.timeNs = audioTimeNs + std::llround (offsetNs + nudge * 1.0e6);
        hit.seed = event.seed;
        hit.coordA = event.coordA;
        hit.coordB = event.coordB;
        hitEvents.push (hit);
    }
    if (event.follow)
    {
        // The pool may use the same voice again for another sound, so the serial is kept beside
        // the pointer and finishBlock follows the voice only while both agree.
        followedVoice = &voice;
        followedSerial = voice.serial;
    }
}

void Engine::beginLaneVoices (int w, int n) noexcept
{
    // A view still marked clear from the last block, of the same length on the same samples,
    // has had nothing written since it was cleared; any other gets a fresh view, cleared.
    auto& view = laneViews[(size_t) w];
    const bool stillClear = view.hasBeenCleared() && view.getNumChannels() == 2 && view.getNumSamples() == n
                            && view.getReadPointer (0) == laneBlocks.getReadPointer (2 * w)
                            && view.getReadPointer (1) == laneBlocks.getReadPointer (2 * w + 1);
    if (! stillClear)
    {
        // The view points into laneBlocks and owns no samples, so making one for each block is
        // cheap. It must be made again whenever n or the memory behind it changes.
        view = juce::AudioBuffer<float> (laneBlocks.getArrayOfWritePointers() + 2 * w, 2, n);
        view.clear();
    }
    laneAt[(size_t) w] = 0;
}

// A layer field of 1 to 3 gives layers 0 to 2 and a higher one is held to 2. Field 0 asks for the
// whole lane, which needs no separate layer and so gives -1.
int Engine::tapLayerOf (int w) const noexcept
{
    const bool tapped = analysisrequest::laneField (blockRequest) == w + 1;
    return tapped && analysisrequest::layerField (blockRequest) > 0
             ? juce::jmin (analysisrequest::layerField (blockRequest) - 1, 2)
             : -1;
}

void Engine::catchUpLane (int w, int to) noexcept
{
    auto& at = laneAt[(size_t) w];
    // Nothing is rendered twice: a lane already at or past the sample is left alone, so callers
    // may ask freely.
    if (to <= at)
        return;
    const int tapLayer = tapLayerOf (w);
    // One layerTap is enough for all lanes, because a request names a single lane.
    renderLaneVoices (voices, laneViews[(size_t) w], w, at, to - at, tapLayer, tapLayer >= 0 ? &layerTap : nullptr);
    at = to;
}

void Engine::playStarts (const RenderInputs& in, int n, int touched) noexcept
{
    // The starts in time order (lane, then table order, within a sample): a start that cuts
    // or takes a voice of another lane must find it as it is on that sample.
    auto& order = startOrder;
    const auto& events = eventTable.events;
    // Offsets are held to the block, so a start cannot make catchUpLane render outside the view.
    const auto at = [&] (int e) { return juce::jlimit (0, n, (int) events[(size_t) e].offset); };
    const auto before = [&] (int a, int b)
    { return at (a) != at (b) ? at (a) < at (b) : events[(size_t) a].lane < events[(size_t) b].lane; };
    int count = 0;
    for (int e = 0; e < eventTable.count; ++e)
    {
        if (events[(size_t) e].lane < 0 || events[(size_t) e].lane >= touched)
            continue;
        // An insertion sort into a fixed array, so nothing is allocated. The comparison is strict,
        // which leaves full ties in table order. Offsets 200, 50, 50 on lanes 3, 4, 2 come out as
        // entries 2, 1, 0.
        int k = count++;
        for (; k > 0 && before (e, order[(size_t) k - 1]); --k)
            order[(size_t) k] = order[(size_t) k - 1];
        order[(size_t) k] = (std::int16_t) e;
    }

    for (int k = 0; k < count; ++k)
    {
        auto& event = eventTable.events[(size_t) order[(size_t) k]];
        const int w = event.lane, t = at (order[(size_t) k]);
        // The lane's older voices are rendered up to this sample before the new one joins them, so
        // the start takes effect exactly there.
        catchUpLane (w, t);
        int busy = 0;
        for (const auto& voice : voices.voices)
        {
            busy += voice.active ? 1 : 0;
            // Choke 0 is no group. Voices of the same group on other lanes are about to be cut, so
            // those lanes must first be rendered as far as the cut; the start's own lane already
            // is.
            if (voice.active && event.params.first && event.params.choke != 0 && voice.params.choke == event.params.choke
                && voice.params.lane != w && voice.params.lane >= 0 && voice.params.lane < touched)
                catchUpLane (voice.params.lane, t);
        }
        // With every voice busy the oldest is taken: those that ended before this sample are free.
        if (busy == VoicePool::size)
            for (int l = 0; l < touched; ++l)
                catchUpLane (l, t);
        startEvent (event, in, w);
    }
}

// Must come before the strip, which was told in prepare that its input is finite. Bad samples are
// cleared from the view, and the voices get a chance to recover so that they do not spoil the next
// block too. A view still marked clear needs no scan.
void Engine::endLaneVoices (int w, int n) noexcept
{
    auto& view = laneViews[(size_t) w];
    if (! view.hasBeenCleared() && clearNonFinite (view, 2, n))
        voices.recoverLane (w);
}

// Decides both whether lanes are paired in render and whether mixLane runs the strip, so the two
// routes agree.
bool Engine::stripRuns (int w, const RenderInputs& in) const noexcept
{
    return inSnapshot (in.snapshot, w) && ! dryRender && ! fxBypass && ! stripsAtRest[(size_t) w];
}

// stripNeeded asks this as well, so a lane that sends has had its effects prepared even if its
// strip rests.
bool Engine::sends (const EngineLane& lane) const noexcept
{
    return ! dryRender && ! fxBypass && lane.reverbSend > 0.005f;
}

// A dry render still ducks: only fxBypass turns ducking off, while dryRender stops strips and
// sends.
bool Engine::duckActive (const EngineLane& lane) const noexcept
{
    const int s = lane.duckSrc;
    return ! fxBypass && s >= 0 && s < lanes && lane.duckAmt > 0.004f && duckSources[(size_t) s];
}

// A lane that someone watches is not idle even when silent, because its peak, depth, output copy,
// stem or tap still has to be written for the block.
bool Engine::pathIdle (int w, const RenderInputs& in) noexcept
{
    // The held settings keep an idle duck idle: its envelope is only ever read by the lane's
    // own ducking. With the strip at rest, no send and a line no nudge moves, a clear block
    // stays clear and adds nothing: nothing watches it offline.
    if (! offline || ! laneViews[(size_t) w].hasBeenCleared() || ! inSnapshot (in.snapshot, w) || stripRuns (w, in)
        || in.laneOutputs != nullptr || in.lanePeaks != nullptr || in.duckDepths != nullptr
        || (capture != nullptr && capture->covers (w)) || analysisrequest::laneField (blockRequest) == w + 1)
        return false;
    const auto& lane = in.snapshot->lanes[(size_t) w];
    return ! sends (lane) && ! duckActive (lane) && laneDelays[(size_t) w].passesUnchanged (lane.nudgeMs);
}

bool Engine::stripNeeded (int w, const EngineSnapshot& held) const noexcept
{
    if (! inSnapshot (&held, w) || dryRender || fxBypass)
        return false;
    // A strip that rests on its first block leaves every block as it was while the settings hold.
    const auto& lane = held.lanes[(size_t) w];
    // The amount is limited just as stripCall limits it, so the question is asked about the mix
    // the strip would really run with.
    return sends (lane)
           || ! laneFx[(size_t) w].restsFromStart (lane.saturate, lane.dust, lane.eq, lane.modules,
                                                   juce::jlimit (0.0f, 1.0f, lane.fxAmount));
}

void Engine::noteStripRest (int w) noexcept
{
    // A strip rests on its settings alone, whatever the block holds: with settings that hold,
    // it would rest on every block to come.
    if (offline)
        stripsAtRest[(size_t) w] = laneFx[(size_t) w].rested();
}

// Clearing comes before the stem is stored, so a silenced lane's stem is silent. The stem holds
// the lane before strip, ducking and pan.
void Engine::beginLane (int w, const RenderInputs& in, int n) noexcept
{
    auto& laneView = laneViews[(size_t) w];
    if (inSnapshot (in.snapshot, w) && in.snapshot->lanes[(size_t) w].levelSilent)
        laneView.clear();
    if (capture != nullptr && capture->covers (w))
        capture->storeStem (w, laneView, n);
}

void Engine::mixLane (int w, juce::AudioBuffer<float>& output, juce::AudioBuffer<float>& send, const RenderInputs& in,
                      int n) noexcept
{
    beginLane (w, in, n);
    if (stripRuns (w, in))
    {
        // stripCall has to come first in each block: besides building the call it sets the dress,
        // mix and noise ramp the strip reads.
        const auto call = stripCall (w, in.snapshot->lanes[(size_t) w], *in.snapshot, in.clock.playing);
        laneFx[(size_t) w].processStrip (*call.buffer, call.role, call.saturate, call.dust, *call.eq, *call.modules);
        noteStripRest (w);
    }
    endLane (w, output, send, in, n);
}

// The order fixes what each listener hears: ducking and pan come first, then the nudge, and the
// send, meters, whole-lane tap and output all take the result.
void Engine::endLane (int w, juce::AudioBuffer<float>& output, juce::AudioBuffer<float>& send, const RenderInputs& in,
                      int n) noexcept
{
    auto& laneView = laneViews[(size_t) w];
    const auto request = blockRequest;
    const bool tapped = analysisrequest::laneField (request) == w + 1;

    const bool present = inSnapshot (in.snapshot, w);
    const EngineLane* lane = present ? &in.snapshot->lanes[(size_t) w] : nullptr;
    if (present)
    {
        // Called for lanes that are not ducked too, so that an envelope still open goes on moving.
        duckLane (w, *lane, in, laneView);
        // Gains within 0.0001 of 1 are skipped as having no audible effect, and a clear view keeps
        // its mark.
        if (! laneView.hasBeenCleared()
            && (std::abs (lane->panLeft - 1.0f) > 1.0e-4f || std::abs (lane->panRight - 1.0f) > 1.0e-4f))
        {
            laneView.applyGain (0, 0, n, lane->panLeft);
            laneView.applyGain (1, 0, n, lane->panRight);
        }
    }
    // A lane that sounds and is not nudged is recorded, measured and mixed in one pass. Offline
    // the nudge holds, so a line that does not delay is never read, and no meter is watched.
    auto& delay = laneDelays[(size_t) w];
    // A lane past the snapshot's lanes has no settings and is only ringing out, so it gets no
    // nudge.
    const float nudgeMs = present ? lane->nudgeMs : 0.0f;
    const bool lineUnread = offline && delay.passesUnchanged (nudgeMs);
    const bool metered = ! offline || in.lanePeaks != nullptr;
    const bool passedOn = ! lineUnread && metered && lanepasson::fits (laneView, output, delay, nudgeMs);
    float peak = 0.0f;
    if (passedOn)
        peak = lanepasson::passOn (laneView, output, delay, n,
                                   { historyPosition, historyWindow, runningPeaks[(size_t) w], laneHistory[(size_t) w] });
    else if (! lineUnread)
    {
        delay.nudgeDelay (laneView, n, nudgeMs);
        // The line can still give out sound from before the lane was silenced, so the view
        // beginLane had cleared is cleared once more.
        if (present && lane->levelSilent)
            laneView.clear();
    }

    // Taken after the nudge, so the reverb hears the lane at the time it sounds.
    if (present && sends (*lane))
        laneFx[(size_t) w].processSend (send, laneView, sendGainOf (lane->reverbSend), lane->modules.reverbCut);

    // passOn has already measured a lane it passed on; measuring again would enter its samples in
    // the history twice.
    if (! passedOn && metered)
        peak = lanemeters::measureBlock (laneView, n, historyPosition, historyWindow, runningPeaks[(size_t) w],
                                         laneHistory[(size_t) w]);
    if (in.lanePeaks != nullptr)
        in.lanePeaks[w] = peak;
    // A single layer is tapped as its voices gave it, without strip, ducking or pan; a whole lane
    // is tapped as it is mixed.
    if (tapped)
        tapAnalysis (request, analysisrequest::layerField (request) > 0 ? layerTap : laneView, n);
    laneLoudness.captureLaneLevels (w, laneView, n);
    mixedIn = mixedIn || passedOn || ! laneView.hasBeenCleared();
    // passOn has already added the lane to the output.
    if (! passedOn)
        addStereo (output, laneView, n);

    if (in.laneOutputs != nullptr)
        if (auto* out = in.laneOutputs[w])
        {
            // A silent lane still clears its output, so the caller finds no samples from an
            // earlier block there.
            if (laneView.hasBeenCleared())
                out->clear (0, juce::jmin (n, out->getNumSamples()));
            else
                for (int c = 0; c < juce::jmin (2, out->getNumChannels()); ++c)
                    out->copyFrom (c, 0, laneView, c, 0, juce::jmin (n, out->getNumSamples()));
        }
}

// The gate closes on silenced lanes and, with skipSilentStrips, on lanes that stay quiet while the
// transport is stopped. Its level only sets the noise ramp here; the strip itself still runs.
LaneFx::StripCall Engine::stripCall (int w, const EngineLane& lane, const EngineSnapshot& snapshot, bool playing) noexcept
{
    auto& laneView = laneViews[(size_t) w];
    const int n = laneView.getNumSamples();
    auto& gate = stripGates[(size_t) w];
    const bool silenced = lane.levelSilent || hitscheduling::laneSilenced (snapshot, lane);
    float target = 0.0f;
    // Dropping the hold makes a silenced lane's gate begin to close in this very block.
    if (silenced)
        gate.holdSamples = 0;
    else if (! skipSilentStrips || playing || blockPeak (laneView, n) > 1.0e-5f)
    {
        target = 1.0f;
        // Sound arms a quarter of a second of hold, 12000 samples at 48000 Hz. With blocks of 512
        // the gate then stays open for 24 quiet blocks before its target falls to 0.
        gate.holdSamples = (int) (gate.sampleRate * 0.25);
    }
    else
    {
        target = gate.holdSamples > 0 ? 1.0f : 0.0f;
        gate.holdSamples = juce::jmax (0, gate.holdSamples - n);
    }

    const float before = gate.level;
    if (gate.level < 0.0f)
        gate.level = target;
    else if (gate.level != target)  // a settled gate stays where it is under any coefficient
    {
        // Opening takes 8 ms and closing 120 ms as time constants, worked out for the whole block
        // at once. From 0 towards 1, a block of 10 ms reaches 1 - exp(-1.25), about 0.71.
        const double tau = target > gate.level ? 0.008 : 0.12;
        gate.level = target + (gate.level - target) * (float) std::exp (-n / (tau * gate.sampleRate));
        // An exponential does not land on its target in reasonable time, so near either end the
        // level is set to it exactly and the gate counts as settled.
        if (target == 0.0f && gate.level < 0.001f)
            gate.level = 0.0f;
        if (target == 1.0f && gate.level > 0.999f)
            gate.level = 1.0f;
    }

    auto& fx = laneFx[(size_t) w];
    // A pointer into the snapshot, as are the eq and modules in the call returned below, so the
    // strip must run while that snapshot is alive.
    fx.dress = &lane.dress;
    fx.mixTarget = juce::jlimit (0.0f, 1.0f, lane.fxAmount);
    // The ramp runs from the last block's level to this one's; a gate's first block has no earlier
    // level and stays flat.
    fx.noiseRamp = { before < 0.0f ? gate.level : before, gate.level };
    return { &laneView, lane.role, lane.saturate, lane.dust, &lane.eq, &lane.modules };
}

void Engine::duckLane (int w, const EngineLane& lane, const RenderInputs& in, juce::AudioBuffer<float>& laneView) noexcept
{
    const int n = laneView.getNumSamples();
    auto& duck = ducks[(size_t) w];
    const float releaseTime = lane.duckRel > 0.0f ? lane.duckRel : in.duckRelease;
    // The attack is given in seconds: 0.01 at 48000 Hz is 480 samples. Negative values become 0,
    // which means a jump instead of a ramp.
    duck.attackSamples = (float) juce::jmax (0.0, lane.duckAtk * sampleRate);
    const int s = lane.duckSrc;
    const float a = lane.duckAmt;
    const bool active = duckActive (lane);
    // An envelope at rest with nothing to follow stays at zero under any finite coefficient.
    const bool resting = ! active && duck.envelope == 0.0f && ! (duck.peak > 0.0f && duck.attackSamples > 0.0f)
                         && ! std::isnan (releaseTime);
    // The factor for one sample, with the release held to 5 ms or more. At 0.12 s and 48000 Hz it
    // is exp(-1/5760), so the envelope falls to about 0.37 in 5760 samples.
    if (! resting)
        duck.releaseCoefficient = (float) std::exp (-1.0 / (juce::jmax (releaseTime, 0.005f) * sampleRate));

    if (active)
    {
        const float* trigger = duckTriggers.getReadPointer (s);
        const bool clear = laneView.hasBeenCleared();
        // Asking for a write pointer would drop the view's clear mark, so a clear lane passes null
        // and only its envelope moves.
        float* left = clear ? nullptr : laneView.getWritePointer (0);
        float* right = clear ? nullptr : laneView.getWritePointer (1);
        if (capture != nullptr && capture->covers (w))
        {
            // The gains go to the capture a stretch at a time.
            constexpr int stretch = 256;
            // A fixed stretch keeps the gains on the stack for any block length; 600 samples go as
            // 256, 256 and 88. The envelope carries over in duck from one stretch to the next.
            float gains[stretch];
            for (int at = 0; at < n; at += stretch)
            {
                const int m = juce::jmin (stretch, n - at);
                duckBlock (duck, trigger + at, a, clear ? nullptr : left + at, clear ? nullptr : right + at, gains, m, &duckShare);
                for (int i = 0; i < m; ++i)
                    capture->storeDuckGain (w, at + i, gains[i]);
            }
        }
        else
            duckBlock (duck, trigger, a, left, right, nullptr, n, &duckShare);
    }
    else if (duck.peak > duck.envelope && duck.attackSamples > 0.0f)
    {
        // With no source to follow, an attack already under way is finished in one step for the
        // block: 128 samples of a 480 sample attack add about 0.27. Reaching the peak zeroes it,
        // so the following block releases.
        duck.envelope = juce::jmin (duck.envelope + (float) n / duck.attackSamples, duck.peak);
        if (duck.envelope >= duck.peak)
            duck.peak = 0.0f;
    }
    else if (! resting)
    {
        // The release of n samples at once. Very small values are set to 0, which lets the next
        // block count as resting.
        duck.envelope *= std::pow (duck.releaseCoefficient, (float) n);
        if (duck.envelope < 1.0e-5f)
            duck.envelope = 0.0f;
    }
    if (in.duckDepths != nullptr)
        in.duckDepths[w] = a * duck.envelope;
}

void Engine::tapAnalysis (std::uint64_t request, const juce::AudioBuffer<float>& source, int n) noexcept
{
    if (source.getNumChannels() < 1)
        return;
    n = juce::jmin (n, source.getNumSamples());
    // The generation is part of the request, so asking for the same lane again also throws away
    // the half-filled block.
    if (request != analysisLastRequest)
    {
        analysisLastRequest = request;
        analysisFill = 0;
    }
    const float* left = source.getReadPointer (0);
    // A mono source fills both sides.
    const float* right = source.getReadPointer (juce::jmin (1, source.getNumChannels() - 1));
    for (int i = 0; i < n; ++i)
    {
        analysisStaging.left[(size_t) analysisFill] = left[i];
        analysisStaging.right[(size_t) analysisFill] = right[i];
        // Filling goes on across render calls, and one long call may complete more than one block.
        // Each is stamped with its request before it is pushed.
        if (++analysisFill == AnalysisBlock::length)
        {
            analysisStaging.sampleRate = sampleRate;
            analysisStaging.request = request;
            analysisBlocks.push (analysisStaging);
            analysisFill = 0;
        }
    }
}

void Engine::finishBlock (juce::AudioBuffer<float>& output, juce::AudioBuffer<float>& send, const RenderInputs& in,
                          int n, int renderedLanes) noexcept
{
    // Lanes that were not rendered get a zero for each window the block completes, which keeps all
    // histories in step. At position 100 with a window of 141, 512 samples complete 4 windows and
    // leave the position at 48.
    const int windows = (historyPosition + n) / historyWindow;
    for (int w = juce::jmax (1, renderedLanes); w < lanes; ++w)
        for (int k = 0; k < windows; ++k)
            laneHistory[(size_t) w].push (0.0f);
    // Moved only now, because every lane measured this block from the same starting position.
    historyPosition = (historyPosition + n) % historyWindow;

    std::uint64_t word = 0;
    if (followedVoice != nullptr && followedVoice->active && followedVoice->serial == followedSerial
        && followedVoice->params.sample != nullptr)
    {
        const int length = followedVoice->params.sample->buffer.getNumSamples();
        const double progress = length > 0 ? juce::jlimit (0.0, 1.0, followedVoice->readPosition / length) : 0.0;
        // Lane + 1 goes in the upper half, so 0 means that nothing is followed, and progress is
        // scaled to 24 bits below it. Lane 2 halfway through its sample gives 3 above and 8388607
        // below.
        word = ((std::uint64_t) (followedVoice->params.lane + 1) << 32) | (std::uint64_t) (progress * 16777215.0);
    }
    playheadWord.store (word, std::memory_order_release);

    padReverb.setParameters (padReverbSize, padReverbDamping, padReverbWidth);
    // The reverb is run even under fxBypass, so its tail keeps moving; only what it gives out is
    // cleared below.
    const bool wetSounds = padReverb.process (send, n, padReverbDivision, padReverbPreDelayMs, in.clock.bpm);
    // The same memory as send, now holding the reverb's output. A new view is not marked clear, so
    // addStereo does not skip it unless fxBypass clears it.
    juce::AudioBuffer<float> wet (reverbSend.getArrayOfWritePointers(), 2, n);
    if (fxBypass)
        wet.clear();
    // Offline, an output no lane added to holds +0 only, which adding +0 leaves as it is.
    if (wetSounds || mixedIn || ! offline)
    {
        addStereo (output, wet, n);
        mixedIn = true;
    }
    if (in.reverbReturn != nullptr)
    {
        auto& ret = *in.reverbReturn;
        const int m = juce::jmin (n, ret.getNumSamples());
        for (int c = 0; c < juce::jmin (2, ret.getNumChannels()); ++c)
            ret.copyFrom (c, 0, wet, c, 0, m);
    }

    // Moved on after the block's hits were stamped, since startEvent counts their times from the
    // block's start. 512 samples at 48000 Hz add 10666667 ns.
    audioTimeNs += std::llround (n / sampleRate * 1.0e9);
    publishedTimeNs.store (audioTimeNs, std::memory_order_release);
    if (capture != nullptr)
        capture->endBlock (n);
}
} // namespace dusker
