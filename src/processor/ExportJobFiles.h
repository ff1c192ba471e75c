#pragma once
// The exports that render an ExportJob into files: the take render the export service runs in
// the background, the stems folder and one lane's stem. They run on the caller's thread and
// share the service's instance id in their names.
#include "export/ExportService.h"
#include "processor/MidiExport.h"
#include "processor/engine/ExportJob.h"

namespace dusker
{
// A job as the export service's take render.
class JobTakeRender final : public TakeRender
{
public:
    explicit JobTakeRender (ExportJob j) : job (std::move (j)) {}
    double bpm() const override { return job.bpm; }
    std::uint64_t stateHash() const override { return job.stateHash; }
    juce::String takeName() const override { return job.takeName; }
    bool hasSound() const override;
    bool renderTo (const juce::File& file, const std::function<bool()>& cancel) const override;

    const ExportJob job;
};

// Whether any lane of the job's loop has a layer-A sound.
bool jobHasSound (const ExportJob& job) noexcept;

// A new stems folder in the folder: stem + "_" + bpm0 + "bpm_stems" + ("_dry") + "_" + id;
// the stem files written (none when no lane has a sound).
juce::Array<juce::File> exportStemsToFolder (const juce::File& folder, const juce::String& id, const ExportJob& job,
                                             bool withEffects);
// One lane's stem as a WAV in the folder; empty when the lane has no sound or is silent.
juce::File exportLaneStem (const juce::File& folder, const juce::String& id, const ExportJob& job, int lane,
                           bool withEffects);
// The loop as one track, one pass: stem + "_" + bpm3 + "bpm_" + id + ".mid" in the folder.
juce::File exportMidiToFile (const juce::File& folder, const juce::String& id, const PatternModel& pattern, double bpm,
                             const juce::String& takeName, std::uint64_t variationSeed, int padMap, const MidiFeel& feel);
} // namespace dusker
