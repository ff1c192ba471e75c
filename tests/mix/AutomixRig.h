#pragma once
// A loop of one-shot sounds generated in the test, and a renderer that plays it offline the
// way the engine does for the automatic mix: one-shots placed at their steps for the dry
// capture, the lane strips from the pattern, the master section from the mix units.
#include "mix/automix/AutoMixJob.h"
#include <map>

namespace mixtest
{
struct OneShotLoop
{
    double tempo = 120.0;
    std::vector<std::vector<float>> sounds; // one mono one-shot per lane
};

class OneShotRenderer : public dusker::automix::Renderer
{
public:
    explicit OneShotRenderer (OneShotLoop loop) : source (std::move (loop)) {}

    int passesUntilRepeat (const dusker::PatternModel& pattern) const override;
    bool captureLanes (const dusker::PatternModel& pattern, int passes, double sampleRate,
                       dusker::automix::LaneCapture& capture, const std::function<bool()>& cancel) const override;
    bool renderLanes (const dusker::PatternModel& pattern, const dusker::MasterSettings& master, int passes,
                      double sampleRate, std::array<juce::AudioBuffer<float>, dusker::automix::maxLanes>& lanes,
                      juce::AudioBuffer<float>& reverbReturn, int& loopLength,
                      const std::function<bool()>& cancel) const override;
    std::array<dusker::automix::LaneStrip, dusker::automix::maxLanes> laneStrips (
        const dusker::PatternModel& pattern) const override;
    void renderReverbBus (const dusker::automix::LaneCapture&, const dusker::PadReverbSettings&,
                          juce::AudioBuffer<float>&) const override {}
    void masterSection (juce::AudioBuffer<float>& mix, double sampleRate, const dusker::PatternModel& pattern,
                        const dusker::MasterSettings& master, const dusker::SoundModules& masterModules,
                        const dusker::LaneDress& masterDress) const override;

    OneShotLoop source;
};

// One-shots: 0 kick (pitched-down sine), 1 snare (noise and tone), 2 closed hat (bright noise),
// 3 clap (noise bursts), 4 shaker, 5 low tom.
std::vector<float> oneShot (int kind, double rate, std::uint32_t seed);

// A pattern of `roles` lanes (the roles given) with hits every `every[i]` steps from `first[i]`.
struct LanePlan
{
    dusker::Role role;
    int first, every;
    float velocity = 0.8f;
    int sound; // oneShot kind
};
dusker::automix::Request makeRequest (const std::vector<LanePlan>& lanes, int bars, double rate, std::uint32_t seed);
} // namespace mixtest
