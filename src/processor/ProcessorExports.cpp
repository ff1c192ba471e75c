// The exports the editor asks for and the take bounce that keeps the current take rendered:
// what is rendered, with which settings, under which name, and when a finished bounce is reused.
#include "export/ExportNames.h"
#include "core/FileReplace.h"
#include "processor/DuskerProcessor.h"
#include "processor/ExportJobFiles.h"
#include "processor/LaneNames.h"
#include "processor/OfflineRender.h"
#include "processor/ParameterLayout.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"
#include <cstring>

namespace dusker
{
namespace
{
// Collects the live pattern, sounds and settings into an ExportJob and hands it to renderers that
// write WAV files, while MIDI exports work from the pattern directly. scheduleTakeBounce submits a
// background render tagged with a state hash, and renderTakeAudio copies that render if the hash
// still matches, otherwise rendering afresh. bounceCount and the hash tie the two together: each
// scheduled bounce changes the hash. The methods that return a single file give back an empty File
// when they fail.
constexpr std::uint64_t hashPrime = 0x100000001b3ull;

// The multiplication makes the order count, so the same values in other positions give another
// hash. Overflow simply wraps, as the type is unsigned.
std::uint64_t mixBits (std::uint64_t h, std::uint64_t bits) noexcept
{
    return (h ^ bits) * hashPrime;
}
} // namespace

// Covers the listed parameters, the tempo, the sample rate and bounceCount. The pattern itself is
// not hashed; a change to it shows only once scheduleTakeBounce has raised the count.
std::uint64_t DuskerProcessor::renderStateHash() const
{
    std::uint64_t h = bounceCount + 0x14650fb0739d0383ull;
    for (const auto* raw : hashedParameters)
    {
        // A missing parameter is mixed in as 0 rather than skipped, so the others keep their place
        // in the hash.
        const float v = raw != nullptr ? raw->load (std::memory_order_relaxed) : 0.0f;
        std::uint32_t bits = 0;
        // Hashes the exact bit pattern, so the smallest change of a value counts; a cast to an
        // integer would lose the fraction.
        std::memcpy (&bits, &v, sizeof bits);
        h = mixBits (h, bits);
    }
    const double bpm = currentBpm(), rate = getSampleRate();
    std::uint64_t bits = 0;
    std::memcpy (&bits, &bpm, sizeof bits);
    h = mixBits (h, bits);
    std::memcpy (&bits, &rate, sizeof bits);
    return mixBits (h, bits);
}

// Shared by exports and bounces. It leaves stateHash and laneNames for the caller to set.
void DuskerProcessor::fillJobFromLiveState (ExportJob& job) const
{
    auto snapshot = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (pattern, *snapshot, 0);
    fillExportJob (job, *snapshot, soundBank.getCurrent());
    // Seals the job's own snapshot, so it has to follow fillExportJob.
    sealForRender (job.snapshot);
    job.feel = playFeel();
    job.master = masterSettings();
    job.duckRelease = parameters.getRawParameterValue (paramid::duckRelease)->load();
    job.padReverb = padReverb;
    job.bpm = currentBpm();
    // The rate is 0 until the host has prepared the processor; the job then renders at 44100.
    job.sampleRate = getSampleRate() > 0.0 ? getSampleRate() : 44100.0;
    job.takeName = takeName;
}

// Adds what scheduleTakeBounce does without or sets itself: the lane names, and the hash of the
// state as it is now.
void DuskerProcessor::makeExportJob (ExportJob& job) const
{
    fillJobFromLiveState (job);
    job.stateHash = renderStateHash();
    for (size_t i = 0; i < pattern.lanes.size() && i < job.laneNames.size(); ++i)
        job.laneNames[i] = laneNameWithNumber (pattern.lanes[i]);
}

void DuskerProcessor::scheduleTakeBounce()
{
    if (exportService == nullptr)
        return;
    // Raised before the hash is taken, so the new job carries the new value and an older bounce
    // stops matching even if no parameter moved.
    ++bounceCount;
    ExportJob job;
    fillJobFromLiveState (job);
    lastBounceHash = renderStateHash();
    job.stateHash = lastBounceHash;
    exportService->submit (std::make_shared<const JobTakeRender> (std::move (job)));
}

bool DuskerProcessor::matchesSavedState() const
{
    // Mostly no bounce is ready while anything moves: then the parameters are not hashed.
    return exportService != nullptr && exportService->ready.load() && exportService->isCurrent (currentBpm(), renderStateHash());
}

// A mix may come from the finished bounce; a dry take is rendered here each time, as is a mix
// whose copy fails.
juce::File DuskerProcessor::renderTakeAudio (bool withFx)
{
    const auto folder = exportFolder();
    if (! makeFolder (folder))
        return {};
    // With a tempo of 140 a mix is named stem_140bpm_mix_id.wav, and a dry take has dry in place
    // of mix.
    const auto file = firstFreeExportFile (
        folder, exportFileStem (takeName) + "_" + tempoText (currentBpm()) + "bpm" + (withFx ? "_mix_" : "_dry_") + freshExportId(),
        ".wav");
    // The host gets a copy of a current bounce: bounces are deleted once superseded.
    if (withFx && exportService != nullptr && exportService->copyCurrentFile (currentBpm(), renderStateHash(), file))
        return file;

    auto job = std::make_unique<ExportJob>();
    makeExportJob (*job);
    LoadedKit kit;
    const auto settings = renderSettingsFor (*job, kit, ! withFx);
    return renderLoopToWav (settings, file) ? file : juce::File();
}

juce::Array<juce::File> DuskerProcessor::exportStems (bool withFx)
{
    auto job = std::make_unique<ExportJob>();
    makeExportJob (*job);
    return exportStemsToFolder (exportFolder(), exportService->instanceId, *job, withFx);
}

juce::File DuskerProcessor::exportLaneAudio (int lane, bool withFx)
{
    // Checked against the job's fixed number of lane slots, not against the lanes the pattern has
    // now.
    if (lane < 0 || lane >= ExportJob::laneCount)
        return {};
    auto job = std::make_unique<ExportJob>();
    makeExportJob (*job);
    const auto folder = exportFolder();
    if (! makeFolder (folder))
        return {};
    return exportLaneStem (folder, exportService->instanceId, *job, lane, withFx);
}

// Gives the MIDI exports the swing, humanize and seed that playFeel reports, the same source the
// audio jobs use.
MidiFeel DuskerProcessor::midiFeel() const
{
    const auto feel = playFeel();
    return { feel.swing, feel.humanize, feel.humanizeSeed };
}

juce::File DuskerProcessor::exportPatternMidi()
{
    return exportMidiToFile (exportFolder(), exportService->instanceId, pattern, currentBpm(), takeName, probSeed,
                             padMap, midiFeel());
}

// The source may be an edited copy of the pattern, while tempo, seed, pad map and feel still come
// from the processor.
juce::File DuskerProcessor::writeMidiFileOf (const PatternModel& source, const juce::String& stem, int mode, int passes)
{
    const auto folder = exportFolder();
    if (! makeFolder (folder))
        return {};
    const auto file = firstFreeExportFile (folder, stem + "_" + freshExportId(), ".mid");
    return writeMidiExport (source, currentBpm(), file, probSeed, mode, passes, padMap, midiFeel()) ? file : juce::File();
}

// The suffix keeps variants apart: one track per lane with 4 passes ends in _tracks_x4, a single
// pass on one track adds nothing.
juce::File DuskerProcessor::writeMidiFile (int mode, int passes)
{
    juce::String suffix = mode == midiexport::trackPerLane ? "_tracks" : "";
    if (passes > 1)
        suffix << "_x" << passes;
    return writeMidiFileOf (pattern, exportFileStem (takeName) + "_" + tempoText (currentBpm()) + "bpm" + suffix, mode,
                            passes);
}

juce::File DuskerProcessor::writeLaneMidiFile (int lane)
{
    if (lane < 0 || lane >= (int) pattern.lanes.size())
        return {};
    // The other lanes are emptied in a copy rather than removed, so the exported lane keeps its
    // index and the live pattern is untouched.
    PatternModel copy = pattern;
    for (int i = 0; i < (int) copy.lanes.size(); ++i)
        if (i != lane)
            for (auto& step : copy.lanes[(size_t) i].steps)
                step.clear();
    const auto& name = pattern.lanes[(size_t) lane];
    return writeMidiFileOf (copy, exportFileStem (takeName) + "_" + exportFileStem (laneNameWithNumber (name)),
                            midiexport::singleTrack, 1);
}
} // namespace dusker
