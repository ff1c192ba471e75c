/*
 * Renders a pattern offline with the export job's sounds and hands the results to the automatic
 * mix. captureLanes and renderLanes build a Run through makeRun, let the offline renderer play it
 * and move the buffers out; the other methods need only a snapshot, a reverb or a master stage of
 * their own. No state is kept between calls. A null job makes the two lane renders return false,
 * while the rest do without the job.
 */
#include "processor/AutoMixRenderer.h"
#include "processor/OfflineRender.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"
#include "processor/engine/PadReverb.h"
#include "processor/engine/RenderCapture.h"

namespace dusker
{
namespace
{
constexpr int blockSize = 512;

// Snapshots are large: always built in place on the heap.
void buildSnapshot (const PatternModel& pattern, int padMap, EngineSnapshot& snap)
{
    buildEngineSnapshot (pattern, snap, padMap);
    // Solo is cleared on the snapshot and on its lanes alike, so that no soloed lane silences the
    // others in the render.
    snap.anySolo = false;
    for (auto& lane : snap.lanes)
        lane.solo = false;
    snap.kit = nullptr;
    sealForRender (snap);
}

std::unique_ptr<EngineSnapshot> snapshotFor (const PatternModel& pattern, int padMap)
{
    auto snap = std::make_unique<EngineSnapshot>();
    buildSnapshot (pattern, padMap, *snap);
    return snap;
}

// The export job with the pattern the mix is working on, and the settings that render it.
struct Run
{
    // RenderSettings refers to its job by pointer, so the job and kit are kept beside the settings
    // for the whole render, and a Run stays where it was made on the heap.
    ExportJob job;
    LoadedKit kit;
    RenderSettings settings;
    RenderPlan plan;
};

std::unique_ptr<Run> makeRun (const ExportJob& job, const PatternModel& pattern, int padMap, int passes, double rate,
                              bool dry, const std::function<bool()>& cancel)
{
    auto run = std::make_unique<Run>();
    // A copy, because the next line replaces the snapshot with the mix's pattern and the shared
    // job must stay as it is.
    run->job = job;
    buildSnapshot (pattern, padMap, run->job.snapshot);
    run->settings = renderSettingsFor (run->job, run->kit, dry);
    run->settings.sampleRate = rate;
    run->settings.blockSize = blockSize;
    run->settings.passes = std::max (1, passes);
    run->settings.isCancelled = cancel;
    // Made last, so that the plan is drawn from the rate, block size and passes set above.
    run->plan = makeRenderPlan (run->settings);
    return run;
}

int laneCountOf (const Run& run) noexcept
{
    // Capped so that the count cannot run past the mix's fixed lane arrays.
    return std::min ((int) run.job.snapshot.laneCount, automix::maxLanes);
}
} // namespace

AutoMixRenderer::AutoMixRenderer (std::shared_ptr<const ExportJob> j, int padMapMode) : job (std::move (j)), padMap (padMapMode)
{
}

int AutoMixRenderer::passesUntilRepeat (const PatternModel& pattern) const
{
    // The qualifier is needed: the bare name would find this member and not the free function.
    return dusker::passesUntilRepeat (*snapshotFor (pattern, padMap));
}

bool AutoMixRenderer::captureLanes (const PatternModel& pattern, int passes, double sampleRate,
                                    automix::LaneCapture& out, const std::function<bool()>& cancel) const
{
    // Cleared before the first test, so a failed call leaves no older audio behind. Rely on the
    // contents only after a true return, as the lane count is set before the render runs.
    out = automix::LaneCapture {};
    if (job == nullptr)
        return false;
    const auto run = makeRun (*job, pattern, padMap, passes, sampleRate, true, cancel);
    // The capture keeps the ducking whatever the job's bypass, as the mix hears it.
    run->settings.master.fxBypass = false;
    const auto& plan = run->plan;
    out.laneCount = laneCountOf (*run);
    if (out.laneCount <= 0 || plan.loopEnd <= 0)
        return false;
    auto capture = std::make_unique<RenderCapture>();
    if (! renderLaneBuffers (run->settings, capture.get(), nullptr, nullptr))
        return false;

    // These come from the plan and not from the arguments, since makeRun raises a pass count below
    // 1 to 1.
    out.sampleRate = plan.sampleRate;
    out.tempo = plan.bpm;
    out.samplesPerStep = plan.samplesPerStep;
    out.blockSize = plan.blockSize;
    out.passes = plan.passes;
    out.loopLength = plan.loopEnd;
    out.tail = plan.tailSamples;
    out.totalLength = plan.totalSamples;
    // renderReverbBus later steps through these same block lengths.
    out.blocks = std::move (capture->blockLengths);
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

bool AutoMixRenderer::renderLanes (const PatternModel& pattern, const MasterSettings& master, int passes,
                                   double sampleRate, std::array<juce::AudioBuffer<float>, automix::maxLanes>& lanes,
                                   juce::AudioBuffer<float>& reverbReturn, int& loopLength,
                                   const std::function<bool()>& cancel) const
{
    if (job == nullptr)
        return false;
    // Unlike the capture, this render is not dry, and the caller's master settings replace the
    // job's.
    const auto run = makeRun (*job, pattern, padMap, passes, sampleRate, false, cancel);
    run->settings.master = master;
    if (laneCountOf (*run) <= 0 || run->plan.loopEnd <= 0)
        return false;
    std::vector<juce::AudioBuffer<float>> rendered;
    if (! dusker::renderLanes (run->settings, nullptr, rendered, reverbReturn, loopLength))
        return false;
    // Slots past the rendered lanes keep what the caller had in them.
    for (size_t i = 0; i < std::min (rendered.size(), lanes.size()); ++i)
        lanes[i] = std::move (rendered[i]);
    return true;
}

std::array<automix::LaneStrip, automix::maxLanes> AutoMixRenderer::laneStrips (const PatternModel& pattern) const
{
    // The strips are read from a built snapshot and not from the pattern, so they hold the values
    // the engine itself would use.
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

// Works in place: the send signal goes in and the reverb's output takes its place. The buffer must
// have at least two channels.
void AutoMixRenderer::renderReverbBus (const automix::LaneCapture& capture, const PadReverbSettings& settings,
                                       juce::AudioBuffer<float>& send) const
{
    auto reverb = std::make_unique<PadReverb>();
    reverb->prepare (capture.sampleRate, 0.62f, 0.45f, 1.0f);
    // With sync off the division is -1; with sync on it is held to the divisions the reverb has.
    const int division = settings.sync ? std::clamp<int> (settings.division, 0, PadReverb::divisionCount - 1) : -1;
    const float preDelay = std::clamp (settings.preDelay, 0.0f, PadReverb::maxFreePreDelayMs);
    int at = 0;
    // Replaying the capture's blocks gives the reverb the same block borders as that render had.
    // For blocks of 512, 512 and 300, at runs 0, 512, 1024, 1324. An empty block, or one that
    // would pass the end of send, ends the loop.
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
    // A blank pattern that gets only the master's fields, so no lane content of the real one
    // enters the snapshot. The given modules and dress must follow the copy of pattern.master,
    // which would otherwise overwrite them.
    PatternModel withMaster;
    withMaster.master = pattern.master;
    withMaster.fxAmount = pattern.fxAmount;
    withMaster.colourKind = pattern.colourKind;
    withMaster.colourAmount = pattern.colourAmount;
    withMaster.master.modules = masterModules;
    withMaster.master.dress = masterDress;
    // settings holds a bare pointer to this job, so it has to live until applyMasterOffline
    // returns.
    auto only = std::make_unique<ExportJob>();
    buildSnapshot (withMaster, padMap, only->snapshot);
    RenderSettings settings;
    settings.job = only.get();
    settings.master = master;
    settings.sampleRate = sampleRate;
    settings.blockSize = blockSize;
    applyMasterOffline (mix, settings);
}
} // namespace dusker
