#pragma once
// One lane's strip as a trial of the automatic mix plays it, and the renderer that the
// processor gives the mix: the dry capture of every lane, the strip values of a pattern's
// lanes as the engine would play them, the pad reverb and the master section. The mix runs
// every trial through these so it never touches the live engine.
#include "core/LaneDress.h"
#include "core/LaneEQ.h"
#include "core/PadReverbSettings.h"
#include "core/PatternModel.h"
#include "core/SoundModules.h"
#include "mix/automix/LaneCapture.h"
#include "core/MasterSettings.h"
#include <array>
#include <functional>

namespace dusker::automix
{
struct LaneStrip
{
    std::int32_t role = 0;
    float saturate = 0.0f, dust = 0.0f; // 0 when the saturation module is off
    float gain = 1.0f;                  // linear, on the captured dry lane
    LaneEQ eq;
    SoundModules modules;
    LaneDress dress;
    float dressMix = 1.0f;
    float panLeft = 1.0f, panRight = 1.0f;
    float delayMs = 0.0f;               // 0..100
    float send = 0.0f;                  // reverb send; the bus is fed send squared
    bool bypass = false;
    bool silent = false;                // level at or below -100 dB
};

class Renderer
{
public:
    virtual ~Renderer() = default;

    // Loop passes after which every conditional hit of the pattern has played (1..4).
    virtual int passesUntilRepeat (const PatternModel& pattern) const = 0;
    // Every lane of the pattern (solo ignored, strips skipped) over `passes` turns of the
    // loop plus a bar of tail, into capture. False when it cannot render or was cancelled.
    virtual bool captureLanes (const PatternModel& pattern, int passes, double sampleRate, LaneCapture& capture,
                               const std::function<bool()>& cancel) const = 0;
    // The check render: every lane through the engine with its strip (solo ignored), unfolded
    // (total length each, stereo) beside the pad reverb return; loopLength reports the fold.
    virtual bool renderLanes (const PatternModel& pattern, const MasterSettings& master, int passes,
                              double sampleRate, std::array<juce::AudioBuffer<float>, maxLanes>& lanes,
                              juce::AudioBuffer<float>& reverbReturn, int& loopLength,
                              const std::function<bool()>& cancel) const = 0;
    // The strips the engine would give the pattern's lanes, solo ignored; gain stays 1.
    virtual std::array<LaneStrip, maxLanes> laneStrips (const PatternModel& pattern) const = 0;
    // The pad reverb over a total-length summed send, in the capture's blocks, in place.
    virtual void renderReverbBus (const LaneCapture& capture, const PadReverbSettings& reverb,
                                  juce::AudioBuffer<float>& send) const = 0;
    // The master section (gain, balance, mute, then the master rack) over a mix, in place:
    // the pattern's master lane with the given rack and dressing.
    virtual void masterSection (juce::AudioBuffer<float>& mix, double sampleRate, const PatternModel& pattern,
                                const MasterSettings& master, const SoundModules& masterModules,
                                const LaneDress& masterDress) const = 0;
};
} // namespace dusker::automix
