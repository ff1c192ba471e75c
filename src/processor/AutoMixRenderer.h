#pragma once
// The processor's side of the automatic mix: plays an export job's sounds through a private
// engine for the dry capture and the check renders, and gives the mix the engine's lane
// strips, pad reverb and master bus. Never touches the live engine; every call builds what it
// needs, so one renderer may serve a run and the dressings after it.
#include "mix/automix/LaneStrip.h"
#include "processor/engine/ExportJob.h"
#include <memory>

namespace dusker
{
class AutoMixRenderer : public automix::Renderer
{
public:
    AutoMixRenderer (std::shared_ptr<const ExportJob> job, int padMapMode);

    int passesUntilRepeat (const PatternModel& pattern) const override;
    bool captureLanes (const PatternModel& pattern, int passes, double sampleRate, automix::LaneCapture& capture,
                       const std::function<bool()>& cancel) const override;
    bool renderLanes (const PatternModel& pattern, const MasterSettings& master, int passes, double sampleRate,
                      std::array<juce::AudioBuffer<float>, automix::maxLanes>& lanes,
                      juce::AudioBuffer<float>& reverbReturn, int& loopLength,
                      const std::function<bool()>& cancel) const override;
    std::array<automix::LaneStrip, automix::maxLanes> laneStrips (const PatternModel& pattern) const override;
    void renderReverbBus (const automix::LaneCapture& capture, const PadReverbSettings& reverb,
                          juce::AudioBuffer<float>& send) const override;
    void masterSection (juce::AudioBuffer<float>& mix, double sampleRate, const PatternModel& pattern,
                        const MasterSettings& master, const SoundModules& masterModules,
                        const LaneDress& masterDress) const override;

private:
    std::shared_ptr<const ExportJob> job;
    int padMap = 0;
};
} // namespace dusker
