/*
 * Renders a job to WAV files or writes a pattern as MIDI. The take render and both stem exports
 * fill a LoadedKit local to the call and render from settings built over it, so kit and job must
 * last until the render ends. The stem exports check for a sound before they build anything, while
 * renderTo leaves that check to its caller through hasSound. The exports into a folder ask
 * firstFreeExportFile for their target, and an empty result tells the caller that nothing was
 * written.
 */
#include "processor/ExportJobFiles.h"
#include "core/FileReplace.h"
#include "export/ExportNames.h"
#include "export/WavWriter.h"
#include "processor/OfflineRender.h"
#include <cmath>

namespace dusker
{
namespace
{
RenderSettings stemSettings (const ExportJob& job, LoadedKit& kit, bool withEffects)
{
    auto settings = renderSettingsFor (job, kit, ! withEffects);
    // The settings keep a pointer into the job, so they must not be used after it is gone.
    settings.laneNames = &job.laneNames;
    return settings;
}
} // namespace

bool jobHasSound (const ExportJob& job) noexcept
{
    // Sounds the kit still holds for lanes the loop no longer has are never rendered.
    const auto lanes = (size_t) juce::jlimit (0, ExportJob::laneCount, (int) job.snapshot.laneCount);
    // Only the first laneCount slots count: with five lanes and a single sound in slot 7 the
    // answer is false.
    return std::any_of (job.layerA.begin(), job.layerA.begin() + (std::ptrdiff_t) lanes, [] (const auto& s) { return s != nullptr; });
}

bool JobTakeRender::hasSound() const
{
    return jobHasSound (job);
}

bool JobTakeRender::renderTo (const juce::File& file, const std::function<bool()>& cancel) const
{
    LoadedKit kit;
    auto settings = renderSettingsFor (job, kit, false);
    settings.isCancelled = cancel;
    return renderLoopToWav (settings, file);
}

juce::Array<juce::File> exportStemsToFolder (const juce::File& folder, const juce::String& id, const ExportJob& job,
                                             bool withEffects)
{
    if (! jobHasSound (job))
        return {};
    LoadedKit kit;
    const auto settings = stemSettings (job, kit, withEffects);
    // The tempo is rounded to a whole number, halves upwards, so 92.5 gives "_93bpm_stems"; the
    // MIDI export takes its tempo text from tempoText instead.
    const auto name = exportFileStem (job.takeName) + "_" + juce::String (std::llround (job.bpm)) + "bpm_stems"
                      + (withEffects ? "" : "_dry") + "_" + id;
    return writeStems (settings, firstFreeExportFile (folder, name, {}));
}

juce::File exportLaneStem (const juce::File& folder, const juce::String& id, const ExportJob& job, int lane,
                           bool withEffects)
{
    // The range tests must stay ahead of the array access, which has no bounds check of its own.
    if (lane < 0 || lane >= ExportJob::laneCount || job.layerA[(size_t) lane] == nullptr)
        return {};
    LoadedKit kit;
    const auto settings = stemSettings (job, kit, withEffects);
    // All stems are rendered even though one is kept, so a single lane costs as much as the whole
    // set. A lane missing from the list falls through to the empty file.
    for (const auto& stem : renderStems (settings))
    {
        if (stem.lane != lane)
            continue;
        const auto name = exportFileStem (job.takeName) + "_" + exportFileStem (stem.name) + (withEffects ? "" : "_dry")
                          + "_" + id;
        const auto file = firstFreeExportFile (folder, name, ".wav");
        return writeWav (stem.buffer, job.sampleRate, file, job.bpm, loopBeats (job.snapshot), nullptr) ? file
                                                                                                        : juce::File();
    }
    return {};
}

juce::File exportMidiToFile (const juce::File& folder, const juce::String& id, const PatternModel& pattern, double bpm,
                             const juce::String& takeName, std::uint64_t variationSeed, int padMap, const MidiFeel& feel)
{
    if (! makeFolder (folder))
        return {};
    const auto file = firstFreeExportFile (folder, exportFileStem (takeName) + "_" + tempoText (bpm) + "bpm_" + id, ".mid");
    return writeMidiExport (pattern, bpm, file, variationSeed, midiexport::singleTrack, 1, padMap, feel) ? file
                                                                                                          : juce::File();
}
} // namespace dusker
