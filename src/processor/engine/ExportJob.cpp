/*
 * Moves a render's sounds and settings from the live snapshot and kit into a job, then from the
 * job into a run's own kit and settings. The sounds are shared, not copied, so the job keeps them
 * alive. The settings point at the job and kit, which must both outlive them.
 */
#include "processor/engine/ExportJob.h"
#include "processor/LaneNames.h"
#include "core/RoleTables.h"

namespace dusker
{
void ExportJob::bindSamples (LoadedKit& kit) const
{
    kit.samples = layerA;
    kit.layerSamples = layerBC;
}

void fillExportJob (ExportJob& job, const EngineSnapshot& snapshot, const LoadedKit* kit)
{
    job.snapshot = snapshot;
    job.snapshot.kit = nullptr;
    if (kit == nullptr)
    {
        job.layerA = {};
        job.layerBC = {};
        return;
    }
    job.layerA = kit->samples;
    job.layerBC = kit->layerSamples;
}

juce::String RenderSettings::stemName (int lane) const
{
    if (laneNames != nullptr && lane >= 0 && lane < ExportJob::laneCount)
        return (*laneNames)[(size_t) lane];
    if (job == nullptr || lane < 0 || lane >= ExportJob::laneCount)
        return roleLabel (static_cast<Role> (-1));
    // Lanes of one role are told apart as lanes are: the first bare, then 1, 2, ...
    const auto& lanes = job->snapshot.lanes;
    const juce::String label = roleLabel (static_cast<Role> (lanes[(size_t) lane].role));
    // Labels are compared, not role numbers, so roles with the same label share one count. The
    // third lane of a label finds two earlier ones and passes 2.
    int earlier = 0;
    for (int i = 0; i < lane; ++i)
        if (roleLabel (static_cast<Role> (lanes[(size_t) i].role)) == label)
            ++earlier;
    return withNumber (label, earlier);
}

RenderSettings renderSettingsFor (const ExportJob& job, LoadedKit& kit, bool dry)
{
    job.bindSamples (kit);
    RenderSettings s;
    s.job = &job;
    s.kit = &kit;
    s.feel = job.feel;
    s.duckRelease = job.duckRelease;
    s.master = job.master;
    s.padReverb = job.padReverb;
    s.bpm = job.bpm;
    s.sampleRate = job.sampleRate;
    if (dry)
    {
        s.dry = true;
        // Only the settings' copy changes; the job's master settings stay as they were.
        s.master.ageOn = s.master.glueOn = s.master.tapeOn = s.master.reverbOn = s.master.limiterOn = false;
    }
    return s;
}
} // namespace dusker
