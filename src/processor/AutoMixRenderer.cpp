#include "processor/AutoMixRenderer.h"
#include "mix/LaneFx.h"
#include "mix/MasterFx.h"
#include "processor/SnapshotBuild.h"
#include "processor/engine/Engine.h"
#include "processor/engine/MasterBus.h"
#include "processor/engine/PadReverb.h"
#include "processor/engine/RenderCapture.h"
#include <cmath>

namespace dusker
{
namespace
{
constexpr int blockSize = 512;
constexpr std::uint32_t masterStripSeed = 0x5EED1E55u;

int cycleOf (int cond) noexcept
{
    return cond == 1 || cond == 2 ? 2 : (cond == 3 || cond == 4 || cond == 7 ? 4 : 1);
}

double playedMultiplier (double m) noexcept
{
    return (m == 0.25 || m == 0.5 || m == 2.0 || m == 4.0) ? m : 1.0;
}

std::unique_ptr<EngineSnapshot> snapshotFor (const PatternModel& pattern, int padMap)
{
    auto snap = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (pattern, *snap, padMap);
    snap->anySolo = false;
    for (auto& lane : snap->lanes)
        lane.solo = false;
    return snap;
}
} // namespace

AutoMixRenderer::AutoMixRenderer (std::shared_ptr<const ExportJob> j, int padMapMode) : job (std::move (j)), padMap (padMapMode)
{
}

int AutoMixRenderer::passesUntilRepeat (const PatternModel& pattern) const
{
    int cycle = 1;
    const int steps = std::clamp<int> (pattern.bars, 1, maxBars) * stepsPerBar;
    for (size_t i = 0; i < std::min<size_t> (pattern.lanes.size(), automix::maxLanes); ++i)
        for (int s = 0; s < steps; ++s)
            for (const auto& hit : pattern.lanes[i].steps[(size_t) s])
                cycle = std::max (cycle, cycleOf (hit.cond));
    return cycle;
}

bool AutoMixRenderer::render (const PatternModel& pattern, int passes, double rate, bool dry, RenderCapture* capture,
                              std::array<juce::AudioBuffer<float>, automix::maxLanes>* lanes,
                              juce::AudioBuffer<float>* reverbReturn, automix::LaneCapture& layout,
                              const std::function<bool()>& cancel) const
{
    if (job == nullptr)
        return false;
    LoadedKit kit;
    job->bindSamples (kit);
    auto snapshot = snapshotFor (pattern, padMap);
    snapshot->kit = &kit;
    const int laneCount = std::min ((int) snapshot->laneCount, automix::maxLanes);
    if (laneCount <= 0)
        return false;

    const double bpm = std::clamp (job->bpm, 20.0, 999.0);
    const double sps = 15.0 / bpm * rate * playedMultiplier (pattern.timeMultiplier);
    const int loopSteps = std::clamp<int> (pattern.bars, 1, maxBars) * stepsPerBar;
    layout.sampleRate = rate;
    layout.tempo = bpm;
    layout.samplesPerStep = sps;
    layout.blockSize = blockSize;
    layout.passes = std::max (1, passes);
    layout.loopLength = (int) std::lround (layout.passes * loopSteps * sps);
    layout.tail = (int) std::lround (stepsPerBar * sps);
    layout.totalLength = layout.loopLength + layout.tail;
    layout.laneCount = laneCount;
    if (layout.loopLength <= 0)
        return false;

    auto engine = std::make_unique<Engine>();
    engine->prepare (rate, blockSize);
    engine->setPadReverb (job->padReverb);
    engine->dryRender = dry;
    if (capture != nullptr)
    {
        int hits = 0;
        for (int i = 0; i < laneCount; ++i)
            for (int s = 0; s < loopSteps; ++s)
                hits += (int) pattern.lanes[(size_t) i].steps[(size_t) s].size();
        capture->reserve (laneCount, layout.totalLength, hits * layout.passes * 3 + 64,
                          layout.totalLength / 32 + layout.passes * 2 + 64);
        engine->capture = capture;
    }
    std::array<juce::AudioBuffer<float>, Engine::lanes> laneBlocks;
    std::array<juce::AudioBuffer<float>*, Engine::lanes> pointers {};
    if (lanes != nullptr)
        for (int i = 0; i < laneCount; ++i)
        {
            (*lanes)[(size_t) i].setSize (2, layout.totalLength);
            (*lanes)[(size_t) i].clear();
            laneBlocks[(size_t) i].setSize (2, blockSize);
            pointers[(size_t) i] = &laneBlocks[(size_t) i];
        }
    juce::AudioBuffer<float> mix (2, blockSize), reverb (2, blockSize);
    if (reverbReturn != nullptr)
    {
        reverbReturn->setSize (2, layout.totalLength);
        reverbReturn->clear();
    }

    // Blocks never cross a pass start, so every pass begins on a block of its own; the tail
    // plays with the transport stopped so only ringing sounds fold onto the start.
    std::vector<int> edges;
    for (int p = 0; p <= layout.passes; ++p)
        edges.push_back ((int) std::lround (p * loopSteps * sps));
    edges.back() = layout.loopLength;
    edges.push_back (layout.totalLength);
    int at = 0;
    for (size_t e = 1; e < edges.size(); ++e)
        while (at < edges[e])
        {
            if (cancel && cancel())
                return false;
            const int n = std::min (blockSize, edges[e] - at);
            const bool playing = at < layout.loopLength;
            ClockReading clock;
            clock.bpm = bpm;
            clock.samplesPerStep = sps;
            clock.stepsThisBlock = n / sps;
            clock.playing = clock.hostRunning = playing;
            const double steps = at / sps;
            clock.pass = playing ? (std::int64_t) std::floor (steps / loopSteps + 1e-9) : 0;
            clock.position = playing ? steps - (double) clock.pass * loopSteps : 0.0;
            juce::AudioBuffer<float> mixView (mix.getArrayOfWritePointers(), 2, n);
            juce::AudioBuffer<float> reverbView (reverb.getArrayOfWritePointers(), 2, n);
            mixView.clear();
            reverbView.clear();
            std::array<juce::AudioBuffer<float>, Engine::lanes> views;
            if (lanes != nullptr)
                for (int i = 0; i < laneCount; ++i)
                {
                    laneBlocks[(size_t) i].clear();
                    views[(size_t) i].setDataToReferTo (laneBlocks[(size_t) i].getArrayOfWritePointers(), 2, n);
                    pointers[(size_t) i] = &views[(size_t) i];
                }
            RenderInputs in;
            in.clock = clock;
            in.snapshot = snapshot.get();
            in.kit = &kit;
            in.feel = job->feel;
            in.duckRelease = job->duckRelease;
            in.laneOutputs = lanes != nullptr ? pointers.data() : nullptr;
            in.reverbReturn = reverbReturn != nullptr ? &reverbView : nullptr;
            engine->render (mixView, in);
            if (lanes != nullptr)
                for (int i = 0; i < laneCount; ++i)
                    for (int ch = 0; ch < 2; ++ch)
                        (*lanes)[(size_t) i].copyFrom (ch, at, views[(size_t) i], ch, 0, n);
            if (reverbReturn != nullptr)
                for (int ch = 0; ch < 2; ++ch)
                    reverbReturn->copyFrom (ch, at, reverbView, ch, 0, n);
            layout.blocks.push_back (n);
            at += n;
        }
    engine->capture = nullptr;
    return capture == nullptr || ! capture->overflow;
}

bool AutoMixRenderer::captureLanes (const PatternModel& pattern, int passes, double sampleRate,
                                    automix::LaneCapture& out, const std::function<bool()>& cancel) const
{
    out = automix::LaneCapture {};
    auto capture = std::make_unique<RenderCapture>();
    if (! render (pattern, passes, sampleRate, true, capture.get(), nullptr, nullptr, out, cancel))
        return false;
    for (int i = 0; i < out.laneCount; ++i)
    {
        out.lanes[(size_t) i] = std::move (capture->stems[(size_t) i]);
        auto& gains = capture->duckGains[(size_t) i];
        // A lane that was never ducked keeps no curve.
        if (std::any_of (gains.begin(), gains.end(), [] (float g) { return g != 1.0f; }))
            out.gainCurves[(size_t) i] = std::move (gains);
    }
    for (const auto& h : capture->hits)
        if (h.patternHit)
            out.hits.push_back ({ h.lane, h.position, h.velocity });
    return true;
}

bool AutoMixRenderer::renderLanes (const PatternModel& pattern, const MasterSettings&, int passes, double sampleRate,
                                   std::array<juce::AudioBuffer<float>, automix::maxLanes>& lanes,
                                   juce::AudioBuffer<float>& reverbReturn, int& loopLength,
                                   const std::function<bool()>& cancel) const
{
    automix::LaneCapture layout;
    if (! render (pattern, passes, sampleRate, false, nullptr, &lanes, &reverbReturn, layout, cancel))
        return false;
    loopLength = layout.loopLength;
    return true;
}

std::array<automix::LaneStrip, automix::maxLanes> AutoMixRenderer::laneStrips (const PatternModel& pattern) const
{
    const auto snapshot = snapshotFor (pattern, padMap);
    std::array<automix::LaneStrip, automix::maxLanes> strips;
    for (size_t i = 0; i < strips.size(); ++i)
    {
        const auto& lane = snapshot->lanes[i];
        auto& s = strips[i];
        s.role = lane.role;
        s.saturate = lane.saturate;
        s.dust = lane.dust;
        s.eq = lane.eq;
        s.modules = lane.modules;
        s.dress = lane.dress;
        s.dressMix = lane.fxAmount;
        s.panLeft = lane.panLeft;
        s.panRight = lane.panRight;
        s.delayMs = lane.nudgeMs;
        s.send = lane.reverbSend;
        s.silent = lane.levelSilent;
    }
    return strips;
}

void AutoMixRenderer::reverbBus (const automix::LaneCapture& capture, const PadReverbSettings& settings,
                                 juce::AudioBuffer<float>& send) const
{
    auto reverb = std::make_unique<PadReverb>();
    reverb->prepare (capture.sampleRate, 0.62f, 0.45f, 1.0f);
    const int division = settings.sync ? std::clamp<int> (settings.division, 0, PadReverb::divisionCount - 1) : -1;
    const float preDelay = std::clamp (settings.preDelay, 0.0f, PadReverb::maxFreePreDelayMs);
    int at = 0;
    for (const auto n : capture.blocks)
    {
        if (n <= 0 || at + n > send.getNumSamples())
            break;
        reverb->setParameters (std::clamp (settings.size, 0.0f, 1.0f), std::clamp (settings.damp, 0.0f, 1.0f),
                               std::clamp (settings.width, 0.0f, 1.0f));
        juce::AudioBuffer<float> view (send.getArrayOfWritePointers(), 2, at, n);
        reverb->process (view, n, division, preDelay, capture.tempo);
        at += n;
    }
}

void AutoMixRenderer::masterSection (juce::AudioBuffer<float>& mix, double sampleRate, const PatternModel& pattern,
                                     const MasterSettings& master, const SoundModules& masterModules,
                                     const LaneDress& masterDress) const
{
    if (mix.getNumChannels() < 2 || mix.getNumSamples() <= 0)
        return;
    PatternModel withMaster;
    withMaster.master = pattern.master;
    withMaster.fxAmount = pattern.fxAmount;
    withMaster.colourKind = pattern.colourKind;
    withMaster.colourAmount = pattern.colourAmount;
    withMaster.master.modules = masterModules;
    withMaster.master.dress = masterDress;
    const auto snapshot = snapshotFor (withMaster, padMap);
    auto chain = std::make_unique<MasterFx>();
    chain->prepare (sampleRate, blockSize, 2);
    auto strip = std::make_unique<LaneFx>();
    strip->setSeed (masterStripSeed);
    strip->prepare (sampleRate, blockSize, 2);
    for (int at = 0; at < mix.getNumSamples(); at += blockSize)
    {
        juce::AudioBuffer<float> view (mix.getArrayOfWritePointers(), 2, at, std::min (blockSize, mix.getNumSamples() - at));
        masterBus (view, *chain, *strip, master, *snapshot);
    }
}
} // namespace dusker
