#pragma once
// The records of an offline render. An ExportJob is a self-contained, immutable description of
// one render (its own snapshot and its own shares of every sound it plays), so the sound bank
// may retire generations while the job waits or runs. A run turns it into RenderSettings and a
// private LoadedKit.
#include "core/PadReverbSettings.h"
#include "library/LoadedKit.h"
#include "processor/EngineSnapshot.h"
#include "core/MasterSettings.h"
#include "processor/PlayFeel.h"
#include <array>
#include <functional>
#include <memory>

namespace dusker
{
struct ExportJob
{
    static constexpr int laneCount = LoadedKit::laneCount;

    EngineSnapshot snapshot;                                        // its kit pointer stays null
    std::array<std::shared_ptr<SampleData>, laneCount> layerA;
    std::array<std::shared_ptr<SampleData>, 2 * laneCount> layerBC; // lane i: B at 2i, C at 2i + 1
    PlayFeel feel;
    float duckRelease = 0.12f;
    MasterSettings master;
    PadReverbSettings padReverb;
    double bpm = 90.0;
    double sampleRate = 44100.0;
    juce::String takeName { "TAKE 1" };
    std::array<juce::String, laneCount> laneNames;
    std::uint64_t stateHash = 0;

    // Shares the job's 36 sounds into the kit's slots (each releasing what it held); the
    // kit's ids, names and generation are left alone.
    void bindSamples (LoadedKit& kit) const;
};

// Copies the snapshot into the job and shares the published kit's sounds into it (none when
// kit is null). The copy drops the snapshot's kit pointer, which dies with its generation.
void fillExportJob (ExportJob& job, const EngineSnapshot& snapshot, const LoadedKit* kit);

struct RenderSettings
{
    static constexpr int minimumBlockSize = 32;

    const ExportJob* job = nullptr;
    const LoadedKit* kit = nullptr;
    PlayFeel feel;
    float duckRelease = 0.12f;
    MasterSettings master;
    PadReverbSettings padReverb;
    double bpm = 90.0;
    double sampleRate = 44100.0;
    std::int32_t blockSize = 512;
    bool dry = false;                                      // the engine skips every lane strip
    std::int32_t passes = 0;                               // 0 or less: until conditional hits repeat
    std::function<bool()> isCancelled;                     // empty: never cancelled
    const std::array<juce::String, ExportJob::laneCount>* laneNames = nullptr;

    bool cancelled() const { return isCancelled && isCancelled(); }
    // A run renders only with both a job and a kit.
    bool canRender() const noexcept { return job != nullptr && kit != nullptr; }
    // The name of lane i's stem: its entry of laneNames, or its role label without them.
    juce::String stemName (int lane) const;
};

// Steps 1 to 3 of a render run: binds the job's sounds into the run's own kit and makes the
// settings from the job; a dry run also switches off the five master effects.
RenderSettings renderSettingsFor (const ExportJob& job, LoadedKit& kit, bool dry);
} // namespace dusker
