// Sending the loop to the phone: the job is built here on the message thread and rendered
// later on the phone sender's worker, which holds the job alone and never reaches back into
// the processor, so the processor may change or be gone by then.
#include "export/WavWriter.h"
#include "processor/DuskerProcessor.h"
#include "processor/ExportJobFiles.h"
#include "processor/OfflineRender.h"

namespace dusker
{
namespace
{
constexpr juce::int64 phoneBytesLimit = 33554432;
constexpr double phoneSecondsLimit = 200.0;
} // namespace

bool DuskerProcessor::sendLoopToPhone (const juce::String& name)
{
    if (phoneDrops == nullptr || dropsSender == nullptr || ! phoneDrops->isConnected())
        return false;
    auto job = std::make_shared<ExportJob>();
    makeExportJob (*job);
    if (! jobHasSound (*job))
        return false;
    job->sampleRate = juce::jlimit (8000.0, 48000.0, job->sampleRate);
    PhoneDrops::SendTask task;
    task.name = name;
    task.tag = (juce::int64) renderStateHash();
    task.prepare = [held = std::shared_ptr<const ExportJob> (std::move (job))] (const juce::File& file, InboxService::Drop& drop)
    { return renderLoopForPhone (*held, file, drop); };
    return dropsSender->send (std::move (task));
}

bool DuskerProcessor::renderLoopForPhone (const ExportJob& job, const juce::File& file, InboxService::Drop& drop)
{
    LoadedKit kit;
    auto settings = renderSettingsFor (job, kit, false);
    settings.blockSize = 512;
    const auto& loop = job.snapshot;
    const double bpm = juce::jlimit (20.0, 999.0, settings.bpm);
    int passes = passesUntilRepeat (loop);
    // Every pass the conditional hits need, unless that would be too long for the phone.
    const double seconds = 15.0 / bpm * loop.timeMultiplier * loop.bars * 16.0 * passes;
    const auto bytes = (juce::int64) (seconds * settings.sampleRate) * 6 + 4096;
    if (bytes > phoneBytesLimit || seconds > phoneSecondsLimit)
        passes = 1;
    settings.passes = passes;

    const auto mix = renderLoop (settings);
    if (mix.getNumSamples() <= 0
        || ! writeWav (mix, settings.sampleRate, file, settings.bpm, loopBeats (loop), &settings.isCancelled))
        return false;
    drop.seconds = mix.getNumSamples() / settings.sampleRate;
    drop.sampleRate = juce::roundToInt (settings.sampleRate);
    drop.channels = mix.getNumChannels();
    drop.bpm = bpm;
    drop.bars = juce::jlimit (1, 4, (int) loop.bars);
    drop.passes = juce::jlimit (1, 4, passes);
    return true;
}
} // namespace dusker
