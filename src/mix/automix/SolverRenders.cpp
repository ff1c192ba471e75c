/*
 * Replays the dry lanes of a capture through their strips and measures or mixes the result.
 * renderLaneStrip does the work for one lane and renderLane folds it to the loop; the mix, the
 * balance trial, the loudness refresh and the waveform peaks all go through renderLane. Strips
 * come from the session's renderer, so functions that fetch them stop early when there is none.
 * Only measureLanes writes to the session.
 */
#include "mix/automix/SolverRenders.h"
#include "mix/LaneFx.h"
#include "mix/automix/Loudness.h"
#include <cmath>
#include <cstring>

namespace dusker::automix
{
namespace
{
// Around 0 dB the result is exactly 1, which lets renderLaneStrip skip its gain step. -6 dB gives
// about 0.501, and -200 dB or less gives true silence.
float dbToGain (double db) noexcept
{
    if (std::abs (db) < 1e-6)
        return 1.0f;
    return db <= -200.0 ? 0.0f : (float) std::pow (10.0, db / 20.0);
}

bool laneIsMuted (const PatternModel& pattern, int lane) noexcept
{
    return lane < (int) pattern.lanes.size() && pattern.lanes[(size_t) lane].muted;
}

// The nudge of a trial is constant, so its delay line is a plain shift by whole samples.
void shiftLater (juce::AudioBuffer<float>& buffer, int samples)
{
    const int n = buffer.getNumSamples();
    // A cleared buffer is left alone because asking for a write pointer would drop its cleared
    // flag.
    if (samples <= 0 || buffer.hasBeenCleared())
        return;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        float* x = buffer.getWritePointer (ch);
        const int keep = std::max (0, n - samples);
        // Source and target overlap, so this has to be memmove. With 100 samples and a shift of 5,
        // 95 move and the last 5 are lost; a shift of 100 or more leaves only zeros.
        std::memmove (x + std::min (samples, n), x, sizeof (float) * (size_t) keep);
        std::fill (x, x + std::min (samples, n), 0.0f);
    }
}
} // namespace

LaneStrip laneStripFor (const Session& session, const LaneStrips& strips, const PatternModel& pattern, int lane)
{
    LaneStrip s = strips[(size_t) std::clamp (lane, 0, maxLanes - 1)];
    s.bypass = false;
    const double now = lane < (int) pattern.lanes.size() ? pattern.lanes[(size_t) lane].level : 0.0;
    // Only the change since the capture is applied. A lane captured at -6 dB and now at -9 dB gets
    // 10^(-3/20), about 0.708.
    s.gain = dbToGain (now - session.capturedLevel[(size_t) std::clamp (lane, 0, maxLanes - 1)]);
    return s;
}

void renderLaneStrip (const LaneCapture& capture, int lane, const LaneStrip& strip, juce::AudioBuffer<float>& out,
                      juce::AudioBuffer<float>* sendOut)
{
    const int total = std::max (0, capture.totalLength);
    // The resize may reuse old memory without clearing it, so the clear is needed. It also means
    // that a silent or uncaptured lane returns below with full-length silent buffers rather than
    // stale ones.
    out.setSize (2, total, false, false, true);
    out.clear();
    if (sendOut != nullptr)
    {
        sendOut->setSize (2, total, false, false, true);
        sendOut->clear();
    }
    if (strip.silent || ! capture.covers (lane))
        return;

    const double fs = capture.sampleRate;
    const int blockSize = std::max (1, (int) capture.blockSize);
    // The seed depends on the lane number alone, so repeated trials of a lane start from the same
    // seed while different lanes get different ones.
    auto seed = (std::uint32_t) lane * 0x9E3779B9u ^ 0x1F123BB5u;
    LaneFx fx;
    fx.setSeed (seed);
    fx.prepare (fs, blockSize, 2);
    juce::AudioBuffer<float> block (2, blockSize), send (2, blockSize);
    const auto& dry = capture.lanes[(size_t) lane];
    const auto& curve = capture.gainCurves[(size_t) lane];
    // A curve shorter than the render is ignored as a whole, which keeps the reads at curve.data()
    // + u in range.
    const bool ducked = (int) curve.size() >= total;
    const bool sends = ! strip.bypass && strip.send > 0.005f && sendOut != nullptr;

    int u = 0;
    for (const auto n : capture.blocks)
    {
        // The first block that is empty, larger than the prepared size or past the end stops the
        // replay; what follows stays silent. u is the number of samples written so far, and the
        // send pass relies on it.
        if (n <= 0 || n > blockSize || u + n > total)
            break;
        block.setSize (2, n, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
        {
            if (dry.hasBeenCleared())
                block.clear (ch, 0, n);
            else
                block.copyFrom (ch, 0, dry, ch, u, n);
        }
        if (strip.gain != 1.0f)
            block.applyGain (strip.gain);
        if (! strip.bypass)
        {
            fx.dress = &strip.dress;
            fx.mixTarget = std::clamp (strip.dressMix, 0.0f, 1.0f);
            fx.processStrip (block, strip.role, strip.saturate, strip.dust, strip.eq, strip.modules);
        }
        // Ducking follows the strip, so the saturation and dressing work on the lane's unducked
        // level.
        if (ducked)
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::multiply (block.getWritePointer (ch), curve.data() + u, n);
        if (std::abs (strip.panLeft - 1.0f) > 1e-4f || std::abs (strip.panRight - 1.0f) > 1e-4f)
        {
            block.applyGain (0, 0, n, strip.panLeft);
            block.applyGain (1, 0, n, strip.panRight);
        }
        for (int ch = 0; ch < 2; ++ch)
            out.copyFrom (ch, u, block, ch, 0, n);
        u += n;
    }
    // The nudge comes after the strip and before the send, as in the engine.
    const int delay = (int) std::lround (std::clamp (strip.delayMs, 0.0f, 100.0f) * 0.001 * fs);
    // 10 ms at 44100 Hz is 441 samples. The shift runs on the unfolded buffer, so a hit pushed
    // past the loop end moves into the tail and is not cut there.
    shiftLater (out, delay);
    if (sends)
    {
        // The send has its own pass because each of its blocks must read the delayed output, which
        // exists only once the whole lane has been rendered and shifted.
        fx.reset();
        // Blocks that start before u were already checked by the first pass, so their sizes need
        // no second check.
        for (int at = 0, b = 0; b < (int) capture.blocks.size() && at < u; ++b)
        {
            const int n = capture.blocks[(size_t) b];
            send.setSize (2, n, false, false, true);
            send.clear();
            block.setSize (2, n, false, false, true);
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, out, ch, at, n);
            // The send amount is squared: 0.5 feeds the reverb at 0.25.
            fx.processSend (send, block, strip.send * strip.send, strip.modules.reverbCut);
            for (int ch = 0; ch < 2; ++ch)
                sendOut->copyFrom (ch, at, send, ch, 0, n);
            at += n;
        }
    }
}

juce::AudioBuffer<float> renderLane (const Session& session, const LaneStrip& strip, int lane,
                                     juce::AudioBuffer<float>* sendOut)
{
    juce::AudioBuffer<float> out;
    renderLaneStrip (session.capture, lane, strip, out, sendOut);
    // Only the lane itself is folded. sendOut stays at total length because renderMix needs it
    // unfolded for the reverb bus.
    foldToLoop (out, session.capture.loopLength);
    return out;
}

juce::AudioBuffer<float> renderMix (const Session& session, const PatternModel& pattern)
{
    const auto& c = session.capture;
    juce::AudioBuffer<float> mix (2, std::max (0, c.loopLength));
    mix.clear();
    juce::AudioBuffer<float> sends (2, std::max (0, c.totalLength));
    sends.clear();
    if (session.renderer == nullptr)
        return mix;
    const auto strips = session.renderer->laneStrips (pattern);
    juce::AudioBuffer<float> send;
    bool anySend = false;
    for (int lane = 0; lane < session.laneCount; ++lane)
    {
        if (laneIsMuted (pattern, lane) || ! c.covers (lane))
            continue;
        auto out = renderLane (session, laneStripFor (session, strips, pattern, lane), lane, &send);
        for (int ch = 0; ch < 2; ++ch)
        {
            mix.addFrom (ch, 0, out, ch, 0, std::min (out.getNumSamples(), mix.getNumSamples()));
            sends.addFrom (ch, 0, send, ch, 0, std::min (send.getNumSamples(), sends.getNumSamples()));
        }
        // Tracks whether any lane sent a signal, so that a mix without sends skips the reverb
        // altogether.
        anySend = anySend || send.getMagnitude (0, send.getNumSamples()) > 0.0f
                  || send.getMagnitude (1, send.getNumSamples()) > 0.0f;
    }
    if (anySend)
    {
        // The reverb runs over the total length first and is folded afterwards, so its tail beyond
        // the loop end comes back in at the start.
        session.renderer->renderReverbBus (c, session.reverb, sends);
        foldToLoop (sends, c.loopLength);
        for (int ch = 0; ch < 2; ++ch)
            mix.addFrom (ch, 0, sends, ch, 0, std::min (sends.getNumSamples(), mix.getNumSamples()));
    }
    return mix;
}

juce::AudioBuffer<float> renderFinishCandidate (const Session& session, const juce::AudioBuffer<float>& mix,
                                                const MasterSettings& master, const SoundModules& masterModules,
                                                const LaneDress& masterDress)
{
    // The copy leaves the caller's mix untouched, so one mix can serve many candidates. Without a
    // renderer the copy comes back unprocessed.
    juce::AudioBuffer<float> copy (mix);
    if (session.renderer != nullptr)
        session.renderer->masterSection (copy, session.sampleRate, session.pattern, master, masterModules, masterDress);
    return copy;
}

HitLoudness measureLaneHits (const Session& session, const juce::AudioBuffer<float>& buffer, int lane)
{
    return hitLoudness (kWeightedPower (buffer, session.sampleRate, -1), session.sampleRate,
                        session.hits[(size_t) std::clamp (lane, 0, maxLanes - 1)], referenceVelocity);
}

float balanceProbe (const BalanceProbe& context, float trialDb)
{
    // The strip is copied because the context's strips are shared between trials. Both context
    // pointers must be set and the lane must be in range.
    auto strip = (*context.strips)[(size_t) context.lane];
    // The trial multiplies the gain the strip already has: 0.708 with a trial of +3 dB comes to
    // about 1.
    strip.gain *= dbToGain (trialDb);
    const auto out = renderLane (*context.session, strip, context.lane, nullptr);
    return (float) (measureLaneHits (*context.session, out, context.lane).normalised - context.target);
}

// Lanes not marked as heard keep their previous figure, and muted lanes are measured like the
// rest. solveSound later uses these figures as its loudness targets, so they must be refreshed
// before the dressing changes.
void measureLanes (Session& session, const PatternModel& pattern)
{
    if (session.renderer == nullptr)
        return;
    const auto strips = session.renderer->laneStrips (pattern);
    for (int lane = 0; lane < session.laneCount; ++lane)
        if (session.heard[(size_t) lane])
        {
            const auto out = renderLane (session, laneStripFor (session, strips, pattern, lane), lane, nullptr);
            session.laneLoudness[(size_t) lane] = (float) measureLaneHits (session, out, lane).normalised;
        }
}

Waves makeWaves (const Session& session, const PatternModel& pattern, float pushDb, float ceiling)
{
    Waves w;
    w.lanes = session.laneCount;
    w.pushDb = pushDb;
    w.ceiling = ceiling;
    // Peaks lie lane after lane, column after column, left before right. Skipped lanes keep their
    // zeros, so the indexing stays the same whichever lanes play.
    w.peaks.assign ((size_t) std::max (0, session.laneCount) * Waves::columns * 2, 0.0f);
    if (session.renderer == nullptr)
        return w;
    const auto strips = session.renderer->laneStrips (pattern);
    for (int lane = 0; lane < session.laneCount; ++lane)
    {
        if (laneIsMuted (pattern, lane) || ! session.capture.covers (lane) || ! session.heard[(size_t) lane])
            continue;
        const auto out = renderLane (session, laneStripFor (session, strips, pattern, lane), lane, nullptr);
        const auto length = (std::int64_t) out.getNumSamples();
        if (out.hasBeenCleared())
            continue;
        for (int c = 0; c < Waves::columns; ++c)
        {
            // The product is computed in 64 bits. Neighbouring columns share a border, so each
            // sample belongs to one column; a loop shorter than the column count leaves some
            // columns empty, and those stay 0.
            const auto from = (int) (c * length / Waves::columns), to = (int) ((c + 1) * length / Waves::columns);
            if (to <= from)
                continue;
            const auto at = ((size_t) lane * Waves::columns + (size_t) c) * 2;
            w.peaks[at] = out.getMagnitude (0, from, to - from);
            w.peaks[at + 1] = out.getMagnitude (out.getNumChannels() > 1 ? 1 : 0, from, to - from);
        }
    }
    return w;
}
} // namespace dusker::automix
