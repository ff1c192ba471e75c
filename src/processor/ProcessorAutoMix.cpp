// The automatic mix of the current loop: the request made on the message thread from the live
// state, the run on its own worker, and the result published for the editor and the host state.
#include "processor/AutoMixRenderer.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"

namespace dusker
{
// Gathers the live state into a job and a request before the task is created, and returns false
// when there are no lanes to mix.
bool DuskerProcessor::startAutoMix (int character, float amount)
{
    // Drops any earlier task first, even when the empty pattern then ends the call, so its result
    // can no longer be polled.
    autoMixTask.reset();
    if (pattern.lanes.empty())
        return false;

    auto job = std::make_shared<ExportJob>();
    EngineSnapshot snapshot;
    buildEngineSnapshot (pattern, snapshot, padMap);
    fillExportJob (*job, snapshot, soundBank.getCurrent());
    // Works on the job's own snapshot, so it has to follow fillExportJob().
    sealForRender (job->snapshot);
    job->feel = playFeel();
    job->duckRelease = parameters.getRawParameterValue (paramid::duckRelease)->load();
    job->master = masterSettings();
    job->padReverb = padReverb;
    job->bpm = currentBpm();
    job->sampleRate = getSampleRate() > 0.0 ? getSampleRate() : 44100.0;

    automix::Request request;
    request.renderer = std::make_shared<AutoMixRenderer> (job, padMap);
    request.master = job->master;
    request.reverb = job->padReverb;
    request.tempo = job->bpm;
    request.sampleRate = job->sampleRate;
    request.pattern = pattern;
    // Lanes past automix::maxLanes get no entry, which keeps the index inside request.lanes.
    for (size_t i = 0; i < std::min<size_t> (pattern.lanes.size(), automix::maxLanes); ++i)
    {
        const auto& lane = pattern.lanes[i];
        request.lanes[i] = { lane.locked || lane.lockSound, lane.fxOff, (std::uint8_t) lane.heardKind };
    }
    request.style = pattern.rollOn ? (int) pattern.rollFamily : 0;
    request.keepMaster = pattern.master.locked;
    request.character = character;
    request.amount = std::clamp (amount, 0.0f, 1.0f);
    autoMixTask = std::make_unique<automix::Task> (std::move (request));
    return true;
}

// Only asks the task to stop; the object stays until pollAutoMix() collects its outcome or a new
// start replaces it.
void DuskerProcessor::cancelAutoMix()
{
    if (autoMixTask != nullptr)
        autoMixTask->cancel();
}

bool DuskerProcessor::autoMixRunning() const noexcept
{
    return autoMixTask != nullptr && ! autoMixTask->done();
}

float DuskerProcessor::autoMixProgress() const noexcept
{
    return autoMixTask != nullptr ? autoMixTask->progress() : 0.0f;
}

// Gives nothing while no result is ready, then the result's text once; the task is gone after
// that.
std::optional<juce::String> DuskerProcessor::pollAutoMix()
{
    if (autoMixTask == nullptr)
        return std::nullopt;
    std::optional<automix::Result> result;
    try
    {
        result = autoMixTask->takeResult();
    }
    catch (...)
    {
        // The run is over; its failure goes on to the caller.
        autoMixTask.reset();
        throw;
    }
    if (! result.has_value())
        return std::nullopt;
    autoMixTask.reset();
    // Copied before the result is moved from below. A result that is not ok still returns its
    // text, but the one published earlier stays current.
    const auto text = result->text;
    if (result->ok)
        publishAutoMixResult (std::make_shared<const automix::Result> (std::move (*result)));
    return text;
}

std::shared_ptr<const automix::Result> DuskerProcessor::currentAutoMixResult() const
{
    return keptAutoMix.current();
}
} // namespace dusker
