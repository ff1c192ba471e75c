#pragma once
// A lane's strip (also the master's): runs the lane's module rack with its EQ, saturation
// and dust, blends the rack with the dry lane by the lane's mix and feeds the reverb send.
// A top-level strip owns a child strip that runs the lane's dressing as the sound module.
#include "core/LaneDress.h"
#include "core/LaneEQ.h"
#include "core/ModuleSlots.h"
#include "core/RoleTone.h"
#include "core/SoundModules.h"
#include "core/platform/ZeroedPages.h"
#include "mix/MasterFx.h"
#include "mix/NoiseSource.h"
#include "mix/TailFollowers.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <limits>
#include <memory>
#include <vector>

namespace dusker
{
struct SaturationCurve;
struct StripChainRun;

class LaneFx
{
public:
    LaneFx();
    ~LaneFx();

    void setSeed (std::uint32_t seed) noexcept;
    void prepare (double sampleRate, int blockSize, int channels);
    void reset();

    // Set by the render core before each block.
    const LaneDress* dress = nullptr;
    float mixTarget = 1.0f;
    bool finiteInput = false;  // the caller already cleared the strip's input of non-finite samples
    NoiseRamp noiseRamp { 1.0f, 1.0f };

    void processStrip (juce::AudioBuffer<float>& buffer, int role, float saturate, float dust, const LaneEQ& eq,
                       const SoundModules& modules);
    // One strip's arguments, for running two strips together.
    struct StripCall
    {
        juce::AudioBuffer<float>* buffer = nullptr;
        int role = 0;
        float saturate = 0.0f, dust = 0.0f;
        const LaneEQ* eq = nullptr;
        const SoundModules* modules = nullptr;
    };
    // Two lanes' strips (two strips, two buffers), each with the bits processStrip gives it:
    // where both reach the fused filter chain in the same shape, the two chains share one
    // pass, each lane in its own half of the registers, so one frame's wait serves both.
    static void processStrips (LaneFx& a, const StripCall& callA, LaneFx& b, const StripCall& callB);
    // The first half of processStrip: gates saturation and dust (changing them), designs the
    // EQ and sets the module levels.
    void setParameters (int role, float& saturate, float& dust, const LaneEQ& eq, const SoundModules& modules);
    void processModule (juce::AudioBuffer<float>& buffer, int role, float saturate, float dust, const LaneEQ& eq,
                        const SoundModules& modules, int moduleId);
    void processSend (juce::AudioBuffer<float>& send, const juce::AudioBuffer<float>& lane, float amount,
                      float reverbCut) noexcept;

    // The lane mix: copies the dry block when the mix is (or was) below 1 and returns whether
    // a blend is pending; mixInto then blends the processed block with it.
    bool beginMix (const juce::AudioBuffer<float>& buffer);
    // Whether no seated module would touch the block (after setParameters): the rack then
    // skips its seats altogether.
    bool restsThisBlock (float saturateAmount, float dustAmount, const LaneEQ& eq, const SoundModules& m) const noexcept;
    // Whether the strip, were it prepared now, would rest on its first block with these
    // settings and mix target, and so on every block while they hold.
    bool restsFromStart (float saturateAmount, float dustAmount, const LaneEQ& eq, const SoundModules& m,
                         float mix) const noexcept;
    void mixInto (juce::AudioBuffer<float>& buffer) noexcept;
    // Whether the last strip run found the rack at rest and left the block as it was.
    bool rested() const noexcept { return restedLast; }

    MasterFx effects;

private:
    friend struct StripChainRun;
    // A biquad of the EQ in the transposed direct form JUCE's filter uses, state per channel.
    struct EqStage
    {
        EqStage();
        juce::dsp::IIR::Coefficients<float>::Ptr coefficients;
        float state[2][2] {};
        void clear() noexcept;
    };
    // Runs stages in order over the block, several at once sample by sample (the same values
    // as one stage after the other), and snaps tiny states to zero at the end as JUCE does.
    static void runStages (EqStage* const* stages, int count, juce::AudioBuffer<float>& buffer, int channels) noexcept;
    // Stereo stages two to a register, software-pipelined as in the strip's serial chain;
    // false (and nothing done) where that form does not apply.
    static bool runPaired (EqStage* const* stages, int count, float* const* x, int n) noexcept;

    // processModule's body; finiteInput skips the first scan where the caller knows the block
    // holds only finite samples.
    void runGuarded (juce::AudioBuffer<float>& buffer, int role, float saturate, float dust, const LaneEQ& eq,
                     const SoundModules& modules, int moduleId, bool finiteInput);
    // Runs one module; false when the module is neutral and left the block untouched.
    bool runModule (juce::AudioBuffer<float>& buffer, int role, float saturate, float dust, const LaneEQ& eq,
                    const SoundModules& modules, int moduleId);
    // A module's own output that is not finite starts the strip afresh and silences the block.
    // A module whose last pass wrote every sample it changed may have looked at them as it
    // wrote (outputScan), which then stands for the scan.
    void recoverFromNonFinite (juce::AudioBuffer<float>& buffer);
    struct OutputScan
    {
        bool done = false, nonFinite = false;
    };
    OutputScan outputScan;
    void designEq (int role, float dust, const LaneEQ& eq);
    void processEq (juce::AudioBuffer<float>& buffer, const LaneEQ& eq) noexcept;
    void saturate (juce::AudioBuffer<float>& buffer, int role, float q, float d, const SoundModules& m) noexcept;
    bool processRackEffect (juce::AudioBuffer<float>& buffer, const SoundModules& m, int section);
    bool processSound (juce::AudioBuffer<float>& buffer, int role);
    bool updateModuleLevels (const SoundModules& m) noexcept;
    // The boom, effect, chorus and pitch levels the modules ask for.
    static std::array<float, 4> moduleLevelTargets (const SoundModules& m) noexcept;
    static bool restsWith (float saturateAmount, float dustAmount, const LaneEQ& eq, const SoundModules& m,
                           bool levelsSilent) noexcept;
    void boom (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept;
    // The boom's state-variable filter, its smoothed level for the block (in work channel 0)
    // and the shaping that adds the filtered, driven block (in work channels 4 and 5) back in.
    struct BoomFilter
    {
        float a1, a2, a3, focus, drive;
    };
    // Worked out again only when the boom's knobs (or the rate) move.
    BoomFilter boomFilter (const SoundModules& m) noexcept;
    struct BoomFilterFor
    {
        float knobs[4] { std::numeric_limits<float>::quiet_NaN() }; // tune, decay, focus, drive
        double rate = 0.0;
        BoomFilter filter {};
    };
    BoomFilterFor boomDesigned;
    float* boomLevels (int samples) noexcept;
    // The boom's level where it stands above +0 for the whole block and the wide add takes it
    // as one value (boomLevels then fills no block of it); NaN otherwise.
    float boomSteadyLevel = std::numeric_limits<float>::quiet_NaN();
    void boomShape (juce::AudioBuffer<float>& buffer, const float* level, int channels) noexcept;
    // The boom on a stereo block in registers, its shaping worked in the filter's pass.
    void boomStereo (juce::AudioBuffer<float>& buffer, const BoomFilter& b, const float* level) noexcept;
    // The saturation's curve, blended in by its mix, and its dust for the block (in work channel 6).
    void saturationCurve (juce::AudioBuffer<float>& buffer, const RoleTone& row, float q, const SoundModules& m) noexcept;
    // The tone filter's step for the tone knob, worked out again only when the knob moves.
    float saturationToneStep (float toneKnob) noexcept;
    // Whether the curve works on this block; its form for the block.
    bool curveWorks (const juce::AudioBuffer<float>& buffer, float q, const SoundModules& m) noexcept;
    static SaturationCurve curveFor (const RoleTone& row, float q, const SoundModules& m) noexcept;
    // A stereo curve with dust and no tone filter, the air shelf past its rest: the curve, the
    // shelf and the dust in one pass, so that the curve's work fills the shelf's waits, with
    // the same values. False (and nothing done) where that form does not apply.
    bool saturateInOnePass (juce::AudioBuffer<float>& buffer, const RoleTone& row, float q, float d, const SoundModules& m) noexcept;
    const float* dustValues (const RoleTone& row, float d, const SoundModules& m, int samples) noexcept;
    // The EQ's active stages in order; their count.
    int eqStages (const LaneEQ& eq, EqStage** stages) noexcept;
    // The air shelf and dust, the EQ and the boom's filter, where they follow one another in
    // the rack, run frame by frame in one pass so that their serial chains overlap, with the
    // same values as one after the other; the block is checked once for all of them.
    struct ChainPlan
    {
        bool curve = false, shelf = false, boom = false;
        EqStage* stages[8] {};
        int count = 0;
        int seats = 0;  // seats the chain covers from where it starts; 0: it does not run there
        // The pass's form: filter pairs, shelf, boom.
        bool sameShape (const ChainPlan& other) const noexcept;
    };
    ChainPlan planChain (const juce::AudioBuffer<float>& buffer, float saturate, float dust, const LaneEQ& eq,
                         const ModuleSeats& seats, int from) noexcept;
    // A planned chain's work before its pass (input check, curve, dust, boom level, the
    // registers) and after it (states back, boom shaping, output check).
    void beginChain (const ChainPlan& plan, juce::AudioBuffer<float>& buffer, int role, float saturate, float dust,
                     const SoundModules& modules, bool finiteInput, StripChainRun& run);
    void endChain (StripChainRun& run, juce::AudioBuffer<float>& buffer);
    void runChain (const ChainPlan& plan, juce::AudioBuffer<float>& buffer, int role, float saturate, float dust,
                   const SoundModules& modules, bool finiteInput);

    // Where a strip is in its rack between module runs.
    struct StripCursor
    {
        ModuleSeats seats {};
        int seat = 0;
        float saturate = 0.0f, dust = 0.0f;
        bool pending = false;  // a blend with the dry block waits
        bool finite = true;    // every module leaves the block finite; only the blend is not checked
    };
    // Checks the block, sets the parameters and starts the mix; false when the rack rests (the
    // strip is then done).
    bool openStrip (StripCursor& cursor, const StripCall& call);
    // Runs the rack from the cursor on. With stopAt, stops where a fused chain runs, plans it
    // there and returns true (the cursor still on its first seat).
    bool runSeats (StripCursor& cursor, const StripCall& call, ChainPlan* stopAt);
    void closeStrip (StripCursor& cursor, juce::AudioBuffer<float>& buffer) noexcept;
    // Two planned chains of one shape in one pass.
    static void runChainPair (LaneFx& a, const ChainPlan& planA, const StripCursor& cursorA, const StripCall& callA,
                              LaneFx& b, const ChainPlan& planB, const StripCursor& cursorB, const StripCall& callB);
    void chorus (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept;
    void pitch (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept;
    void effect (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept;
    // The effect's oscillator steps, crush and tone filter for its knobs, worked out again only
    // when they (or the rate) move.
    struct EffectSteps
    {
        float knobs[3] { std::numeric_limits<float>::quiet_NaN() }; // amount (clamped), rate, tone
        double rate = 0.0;
        double ringStep = 0.0, depthStep = 0.0;
        int crushEvery = 1;
        float crushSteps = 1.0f, toneCoef = 0.0f;
    };
    EffectSteps effectSteps;
    const EffectSteps& effectStepsFor (float amount, const SoundModules& m) noexcept;
    void clearDelayStates() noexcept;
    int eqChannels (const juce::AudioBuffer<float>& buffer) const noexcept;

    std::unique_ptr<LaneFx> child;
    bool isChild = false;
    juce::AudioBuffer<float> dressDry, mixDry;
    float previousDressMix = 1.0f, previousMix = 1.0f;
    bool rackSilent = true;
    double rate = 44100.0;
    int preparedBlock = 0, preparedChannels = 0;

    EqStage airShelf;
    EqStage lowCut[3], highCut[3], peaks[2];
    int cachedRole = 14;
    int cachedEq[11] {};

    juce::Random dustNoise;
    std::uint32_t seed = noise::zeroSeedReplacement;

    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    Smoother boomLevel, effectLevel, chorusLevel, pitchLevel, pitchRatio, chorusRate;
    // The pitch shift, fine and chorus rate knobs the two rate targets were set from.
    float rateKnobs[3] {};
    bool rateKnobsKnown = false;

    platform::ZeroedPages linePages;  // what the three lines below lie on
    juce::AudioBuffer<float> chorusLine, pitchLine, effectLine;
    // Per-sample values of one block for the modules' passes, sized in prepare.
    juce::AudioBuffer<float> work;
    std::vector<double> phases;
    int chorusWrite = 0, pitchWrite = 0, effectWrite = 0;
    // Samples since each line last took a value other than zero (up to its length).
    int chorusQuiet = 0, pitchQuiet = 0, effectQuiet = 0;
    double chorusPhase = 0.0, grainPhase = 0.0, ringPhase = 0.0, depthPhase = 0.0;
    int crushCounter = 0;
    float crushHold[2] {};
    float boomState1[2] {}, boomState2[2] {};
    float chorusPrevious[2] {}, pitchPrevious[2] {};
    TailFollowers effectTone, saturationTone;
    float sendState[2] {};
    // The knobs the saturation tone's and the send cut's filter steps were worked out for
    // (not a number: not yet at this rate).
    float toneStepKnob = std::numeric_limits<float>::quiet_NaN(), toneStep = 0.0f;
    float sendCutKnob = std::numeric_limits<float>::quiet_NaN(), sendCutStep = 0.0f;
    bool hasSounded = false;
    bool restedLast = false;
};
} // namespace dusker
