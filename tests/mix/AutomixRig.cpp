/*
 * Synthesises short percussive sounds from a seed and plays them through an offline renderer, so
 * that a mix run needs no audio files. makeRequest turns lane plans into a pattern and a loop
 * whose sounds share the lanes' indices, then gives the loop to the renderer. captureLanes sums
 * those sounds into one dry buffer per lane with the level already applied, and renderLanes runs
 * that capture through the strips laneStrips derives from the same pattern. masterSection works in
 * place on a finished mix. What the methods share is the loop, which they only read.
 */
#include "AutomixRig.h"
#include "mix/BusGain.h"
#include "mix/MasterFx.h"
#include "mix/automix/FinishStage.h"
#include "mix/automix/SolverRenders.h"
#include <cmath>

using namespace dusker;

namespace mixtest
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// Four steps make a beat, hence 60 / 4 = 15: at 120 BPM and 44100 Hz a step is 5512.5 samples. The
// fraction is kept, and callers round only final positions.
double samplesPerStep (double tempo, double rate)
{
    return 15.0 / tempo * rate;
}
} // namespace

// kind must be 0 to 5, because it indexes the table of lengths before the switch can fall back to
// its default.
std::vector<float> oneShot (int kind, double rate, std::uint32_t seed)
{
    juce::Random random ((juce::int64) seed);
    const double seconds[] = { 0.45, 0.25, 0.06, 0.2, 0.08, 0.4 };
    const int n = (int) (seconds[kind] * rate);
    std::vector<float> s ((size_t) n);
    double hp = 0.0, previous = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double t = i / rate;
        const double noise = 2.0 * random.nextDouble() - 1.0;
        // First-order high-pass: it follows the change in the noise rather than its level, which
        // leaves the hiss for the hats and the shaker.
        hp = 0.9 * (hp + noise - previous);
        previous = noise;
        double v = 0.0;
        switch (kind)
        {
            // The inner term is the integral of a falling pitch, so the frequency glides from 48 +
            // 60 = 108 Hz down to 48 Hz without a phase jump.
            case 0: v = std::sin (2 * pi * (48.0 * t + 60.0 * 0.04 * (1.0 - std::exp (-t / 0.04)))) * std::exp (-t / 0.18); break;
            case 1: v = (0.55 * noise + 0.45 * std::sin (2 * pi * 185.0 * t)) * std::exp (-t / 0.07); break;
            case 2: v = 0.6 * hp * std::exp (-t / 0.012); break;
            // fmod restarts the fast decay every 11 ms, which makes the separate bursts under one
            // slower decay.
            case 3: v = 0.7 * noise * (std::exp (-std::fmod (t, 0.011) / 0.003)) * std::exp (-t / 0.05); break;
            case 4: v = 0.4 * hp * std::sin (pi * t / seconds[4]); break;
            default: v = std::sin (2 * pi * 95.0 * t) * std::exp (-t / 0.12); break;
        }
        s[(size_t) i] = (float) (0.9 * v);
    }
    return s;
}

// captureLanes places every hit on every pass without looking at its chance, so one pass already
// holds the whole loop.
int OneShotRenderer::passesUntilRepeat (const PatternModel&) const
{
    return 1;
}

bool OneShotRenderer::captureLanes (const PatternModel& pattern, int passes, double rate, automix::LaneCapture& c,
                                    const std::function<bool()>& cancel) const
{
    if (cancel && cancel())
        return false;
    const double sps = samplesPerStep (source.tempo, rate);
    const int steps = pattern.bars * stepsPerBar;
    // Starting from a fresh capture keeps hits and blocks from piling up when the caller reuses c;
    // a cancelled call has returned before this and leaves c as it was.
    c = automix::LaneCapture {};
    c.sampleRate = rate;
    c.tempo = source.tempo;
    c.samplesPerStep = sps;
    c.blockSize = 512;
    c.passes = passes;
    // Rounded once for the whole loop: 16 steps of 5512.5 give 88200 samples, where rounding each
    // step to 5513 would give 88208.
    c.loopLength = (int) std::lround (sps * steps * passes);
    c.tail = (int) std::lround (sps * stepsPerBar);
    c.totalLength = c.loopLength + c.tail;
    c.laneCount = std::min ((int) pattern.lanes.size(), automix::maxLanes);
    for (int left = c.totalLength; left > 0; left -= 512)
        c.blocks.push_back (std::min (512, left));
    for (int i = 0; i < c.laneCount; ++i)
    {
        auto& b = c.lanes[(size_t) i];
        b.setSize (2, c.totalLength);
        b.clear();
        const auto& lane = pattern.lanes[(size_t) i];
        // -100 dB and below counts as silence; above that, -20 dB becomes a factor of 0.1.
        const float level = lane.level > -100.0f ? std::pow (10.0f, lane.level / 20.0f) : 0.0f;
        const auto& sound = source.sounds[(size_t) i];
        for (int p = 0; p < passes; ++p)
            for (int s = 0; s < steps; ++s)
                for (const auto& hit : lane.steps[(size_t) s])
                {
                    const auto at = (std::int64_t) std::lround ((p * steps + s + hit.t) * sps);
                    c.hits.push_back ({ i, at, hit.v });
                    // Overlapping sounds add up, and one that starts late rings into the one-bar
                    // tail until the buffer ends.
                    for (size_t k = 0; k < sound.size() && at + (std::int64_t) k < c.totalLength; ++k)
                        for (int ch = 0; ch < 2; ++ch)
                            b.addSample (ch, (int) (at + (std::int64_t) k), sound[k] * hit.v * level);
                }
    }
    return true;
}

bool OneShotRenderer::renderLanes (const PatternModel& pattern, const MasterSettings&, int passes, double rate,
                                   std::array<juce::AudioBuffer<float>, automix::maxLanes>& lanes,
                                   juce::AudioBuffer<float>& reverbReturn, int& loopLength,
                                   const std::function<bool()>& cancel) const
{
    automix::LaneCapture c;
    if (! captureLanes (pattern, passes, rate, c, cancel))
        return false;
    const auto strips = laneStrips (pattern);
    for (int i = 0; i < c.laneCount; ++i)
        automix::renderLaneStrip (c, i, strips[(size_t) i], lanes[(size_t) i], nullptr);
    reverbReturn.setSize (2, c.totalLength);
    reverbReturn.clear();
    loopLength = c.loopLength;
    return true;
}

std::array<automix::LaneStrip, automix::maxLanes> OneShotRenderer::laneStrips (const PatternModel& pattern) const
{
    std::array<automix::LaneStrip, automix::maxLanes> strips;
    for (size_t i = 0; i < std::min<size_t> (pattern.lanes.size(), automix::maxLanes); ++i)
    {
        const auto& lane = pattern.lanes[i];
        auto& s = strips[i];
        s.role = (int) lane.role;
        s.eq = lane.eq;
        s.modules = lane.modules;
        s.dress = lane.dress;
        // Constant-power pan scaled by the root of 2: the centre gives 1.0 on both sides, hard
        // left 1.41 and 0.
        const double angle = (std::clamp (lane.pan, -1.0f, 1.0f) + 1.0) * pi / 4.0;
        s.panLeft = (float) (std::cos (angle) * std::sqrt (2.0));
        s.panRight = (float) (std::sin (angle) * std::sqrt (2.0));
        s.delayMs = lane.nudgeMs;
        // Must use the same threshold as captureLanes, so that a lane is marked silent exactly
        // when its captured gain is zero.
        s.silent = ! (lane.level > -100.0f);
    }
    return strips;
}

void OneShotRenderer::masterSection (juce::AudioBuffer<float>& mix, double rate, const PatternModel&, const MasterSettings& master,
                                     const SoundModules& masterModules, const LaneDress&) const
{
    // Gain comes before the limiter, so the limiter acts on the raised signal; with no active
    // limiter this is the whole master section.
    applyGainBalanceMute (mix, master);
    if (! automix::limiterActive (master, masterModules))
        return;
    MasterFx fx;
    fx.prepare (rate, mix.getNumSamples(), 2);
    fx.processEffect (mix, master, mastereffect::limiter, &masterModules);
}

automix::Request makeRequest (const std::vector<LanePlan>& plans, int bars, double rate, std::uint32_t seed)
{
    automix::Request r;
    OneShotLoop loop;
    r.pattern.bars = bars;
    r.pattern.lanes.clear();
    for (size_t i = 0; i < plans.size(); ++i)
    {
        const auto& p = plans[i];
        Lane lane;
        lane.role = p.role;
        // first 4 and every 8 over 16 steps hit steps 4 and 12. every must be positive, or the
        // loop never ends.
        for (int s = p.first; s < bars * stepsPerBar; s += p.every)
        {
            Hit h;
            h.v = p.velocity;
            lane.steps[(size_t) s].push_back (h);
        }
        r.pattern.lanes.push_back (lane);
        // The seed moves with the lane, so two lanes of the same kind get different noise.
        loop.sounds.push_back (oneShot (p.sound, rate, seed + (std::uint32_t) i));
    }
    r.tempo = loop.tempo;
    r.sampleRate = rate;
    r.renderer = std::make_shared<OneShotRenderer> (loop);
    return r;
}
} // namespace mixtest
