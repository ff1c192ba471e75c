/*
 * Runs a lane's block through its rack in place: openStrip clears non-finite input, gates the
 * amounts and copies the dry block, runSeats walks the seats as fused chains or single modules,
 * and closeStrip blends the dry copy back. prepare has to come first, since it sizes the buffers,
 * makes the child strip and drops the cached designs before ending in reset. setParameters then
 * comes before a block's modules, because it designs the EQ and sets the levels they read. Filter
 * coefficients and filter state live side by side in each stage but change apart: designEq
 * replaces the coefficients only when role or rounded steps move, while runStages carries the
 * state from block to block.
 */
#include "mix/LaneFx.h"
#include "mix/SendDesign.h"
#include "mix/SendAdd.h"
#include "core/FiniteSamples.h"
#include "mix/BlockOps.h"
#include "mix/LaneEqDesign.h"
#include "mix/StereoBiquad.h"
#include "core/RoleTone.h"
#include "core/ModuleSlots.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// Mixed into the strip's seed in prepare so that parent and child do not draw the same noise.
constexpr std::uint32_t childSeedXor = 0x6A09E667u;
// Marks the cached EQ design as stale: designEq compares it with the role it is given, so this
// must stay outside the roles callers pass.
constexpr int noRole = 14;
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

// K filters in series over C channels, in place. Coefficients and states are copied to locals for
// the block and only the states are written back, so nothing else may touch these stages
// meanwhile.
template <int K, int C, typename Stage>
void cascade (Stage* const* stages, float* const* x, int n) noexcept
{
    float b0[K], b1[K], b2[K], a1[K], a2[K], s1[C][K], s2[C][K];
    for (int k = 0; k < K; ++k)
    {
        // JUCE stores five values, already divided by a0, so index 3 is a1 and not a0.
        const float* c = stages[k]->coefficients->getRawCoefficients();
        b0[k] = c[0], b1[k] = c[1], b2[k] = c[2], a1[k] = c[3], a2[k] = c[4];
        for (int ch = 0; ch < C; ++ch)
            s1[ch][k] = stages[k]->state[ch][0], s2[ch][k] = stages[k]->state[ch][1];
    }
    // Each sample passes all K stages before the next sample starts. A stage depends only on its
    // own past and the output of the stage before it, so the result equals running the stages one
    // after another over the block.
    for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < C; ++ch)
        {
            float v = x[ch][i];
            for (int k = 0; k < K; ++k)
            {
                const float out = (v * b0[k]) + s1[ch][k];
                // The order matters: out needs the old s1, and the new s1 needs the old s2, so s2
                // is written last.
                s1[ch][k] = (v * b1[k]) - (out * a1[k]) + s2[ch][k];
                s2[ch][k] = (v * b2[k]) - (out * a2[k]);
                v = out;
            }
            x[ch][i] = v;
        }
    // Values within 1e-8 of zero become exactly zero: 5e-9 is dropped, 2e-8 is kept. Decaying
    // tails thus reach the exact zero that the resting test in runStages looks for, and do not
    // linger as denormals. Not-a-number fails both comparisons and becomes zero too.
    auto snap = [] (float v) { return v < -1.0e-8f || v > 1.0e-8f ? v : 0.0f; };
    for (int k = 0; k < K; ++k)
        for (int ch = 0; ch < C; ++ch)
            stages[k]->state[ch][0] = snap (s1[ch][k]), stages[k]->state[ch][1] = snap (s2[ch][k]);
}

// Both channels of a cascade side by side: the same values as the one-channel form.
template <int K, typename Stage>
void stereoCascade (Stage* const* stages, float* const* x, int n) noexcept
{
    stereo::Biquad filters[K];
    for (int k = 0; k < K; ++k)
        filters[k].load (*stages[k]);
    stereo::run (x, x, n, [&] (stereo::Vec v) {
        for (auto& f : filters)
            v = f.step (v);
        return v;
    });
    for (int k = 0; k < K; ++k)
        filters[k].store (*stages[k]);
}

// Turns the run-time count into a template argument. The count must be 1 to 4: anything else, zero
// included, takes the default and reads four stage pointers.
template <int C, typename Stage>
void cascadeOf (Stage* const* stages, int count, float* const* x, int n) noexcept
{
    if constexpr (C == 2)
        switch (count)
        {
            case 1: stereoCascade<1> (stages, x, n); break;
            case 2: stereoCascade<2> (stages, x, n); break;
            case 3: stereoCascade<3> (stages, x, n); break;
            default: stereoCascade<4> (stages, x, n); break;
        }
    else
        switch (count)
        {
            case 1: cascade<1, C> (stages, x, n); break;
            case 2: cascade<2, C> (stages, x, n); break;
            case 3: cascade<3, C> (stages, x, n); break;
            default: cascade<4, C> (stages, x, n); break;
        }
}
} // namespace

// Starts as a pass-through (b0 and a0 are 1, the rest 0). Each stage has its own coefficients
// object, so assigning through the pointer in designEq changes this stage alone.
LaneFx::EqStage::EqStage()
    : coefficients (new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f))
{
}

void LaneFx::runStages (EqStage* const* stages, int count, juce::AudioBuffer<float>& buffer, int channels) noexcept
{
    const int n = buffer.getNumSamples();
    // Silence through filters at rest stays silence and leaves them at rest.
    bool resting = true;
    // The test is for exact zero, which works because the cascades snap small states at the end of
    // each block. One state still ringing keeps the whole set running, so its tail is heard.
    for (int k = 0; k < count; ++k)
        for (int ch = 0; ch < std::min (channels, 2); ++ch)
            resting = resting && stages[k]->state[ch][0] == 0.0f && stages[k]->state[ch][1] == 0.0f;
    if (resting && isSilent (buffer, std::min (channels, 2), n))
        return;
    float* x[2] = { channels > 0 ? buffer.getWritePointer (0) : nullptr, channels > 1 ? buffer.getWritePointer (1) : nullptr };
    if (channels >= 2 && runPaired (stages, count, x, n))
        return;
    // Groups small enough that every state stays in a register.
    const int largest = 4;
    // Six stages run as a group of four and then a group of two; the second group reads what the
    // first wrote. The group size is never below 1 here, as cascadeOf requires.
    for (int done = 0; done < count; done += largest)
    {
        const int group = std::min (count - done, largest);
        if (channels >= 2)
            cascadeOf<2> (stages + done, group, x, n);
        else if (channels == 1)
            cascadeOf<1> (stages + done, group, x, n);
    }
}

// Clears the memory only; the coefficients stay, so a reset does not force a new design.
void LaneFx::EqStage::clear() noexcept
{
    for (auto& s : state)
        s[0] = s[1] = 0.0f;
}

LaneFx::LaneFx() = default;
LaneFx::~LaneFx() = default;

// Reseeds this strip alone. The child takes its seed from this one in prepare, so a seed set later
// does not reach the child until the next prepare.
void LaneFx::setSeed (std::uint32_t newSeed) noexcept
{
    seed = noise::nonZero (newSeed);
    effects.setSeed (seed);
    dustNoise.setSeed ((juce::int64) ((std::uint64_t) seed * 0x2545F491ull + 0x5DEECE66Dull));
}

// Sets everything that depends on the rate, block size or channel count, and may allocate. The
// ramps set here keep their lengths, but the closing reset overwrites their values.
void LaneFx::prepare (double sampleRate, int blockSize, int channels)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    blockSize = std::max (blockSize, 1);
    channels = std::max (channels, 1);
    preparedBlock = blockSize;
    // Filter states exist for two channels, so the EQ works on no more than two, however wide the
    // buffer is.
    preparedChannels = std::min (channels, 2);

    auto ramp = [this] (Smoother& s, double seconds) {
        // Ramp lengths are whole samples, rounded down: 0.015 s at 44100 Hz is 661.5, so 661
        // steps.
        s.reset ((int) std::floor (rate * seconds));
        s.setCurrentAndTargetValue (s.getTargetValue());
    };
    ramp (boomLevel, 0.015);
    ramp (effectLevel, 0.015);
    ramp (chorusLevel, 0.025);
    ramp (pitchLevel, 0.025);
    ramp (pitchRatio, 0.04);
    ramp (chorusRate, 0.04);

    // The three lines lie on one block of fresh zeroed pages, which cost nothing until
    // written: a strip whose delay modules never sound never touches them.
    const int lengths[3] = { (int) std::floor (0.12 * rate) + 4, (int) std::floor (0.6 * rate) + 4,
                             (int) std::floor (0.08 * rate) + 4 };
    juce::AudioBuffer<float>* lines[3] = { &chorusLine, &pitchLine, &effectLine };
    // The lines are laid out anew only when a length changes. Otherwise the old pages stay, and
    // the reset below clears them if they were written.
    if (chorusLine.getNumSamples() != lengths[0] || pitchLine.getNumSamples() != lengths[1]
        || effectLine.getNumSamples() != lengths[2])
    {
        // Rounds a length up to a multiple of 16 floats: 100 becomes 112, which is 448 bytes or
        // seven 64-byte units. The next channel then starts on such a boundary relative to the
        // block's start.
        const auto stride = [] (int length) { return (std::size_t) ((length + 15) & ~15); }; // 64-byte channels
        linePages.allocate (2 * (stride (lengths[0]) + stride (lengths[1]) + stride (lengths[2])) * sizeof (float));
        auto* at = static_cast<float*> (linePages.data());
        for (int k = 0; k < 3; ++k)
        {
            // The buffers only refer to this memory and do not own it. Allocating linePages again
            // without repeating this loop would leave them pointing at the old pages.
            float* const channels[2] = { at, at + stride (lengths[k]) };
            *lines[k] = juce::AudioBuffer<float> (channels, 2, lengths[k]);
            at += 2 * stride (lengths[k]);
        }
    }
    // The contents are not cleared, so a pass must write a work channel before reading it.
    work.setSize (8, blockSize, false, false, true);
    phases.assign (2 * (size_t) blockSize, 0.0);

    effects.prepareUnits (rate, blockSize, channels);

    *airShelf.coefficients = std::array<float, 6> { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };
    // The rate is not part of the key designEq compares, so the cached design has to be dropped
    // here or the filters would keep the old rate's coefficients.
    cachedRole = noRole;
    // Not-a-number equals nothing, itself included, so the next comparison with either knob works
    // its step out again at the new rate.
    toneStepKnob = sendCutKnob = std::numeric_limits<float>::quiet_NaN();

    if (! isChild)
    {
        if (child == nullptr)
            child = std::make_unique<LaneFx>();
        // Must be set before the child's prepare, which would otherwise make a child of its own,
        // and so on without end.
        child->isChild = true;
        // The exclusive-or gives zero when the seed equals the constant, hence nonZero.
        child->setSeed (noise::nonZero (seed ^ childSeedXor));
        child->prepare (rate, blockSize, channels);
        dressDry.setSize (channels, blockSize, false, false, true);
        mixDry.setSize (channels, blockSize, false, false, true);
        previousDressMix = 1.0f;
        // Starts at the target, so the first block does not ramp from a mix left over from before.
        previousMix = mixTarget;
    }
    reset();
}

// Returns the sound to its start without allocating. Designed coefficients, cached steps and the
// previous mix are kept.
void LaneFx::reset()
{
    effects.reset();
    // The same formula as in setSeed, so the dust sequence starts over and a repeated render draws
    // the same values.
    dustNoise.setSeed ((juce::int64) ((std::uint64_t) seed * 0x2545F491ull + 0x5DEECE66Dull));
    // Has to run before hasSounded is lowered further down: it reads that flag to decide whether
    // the lines need clearing, and would otherwise leave old sound in them.
    clearDelayStates();
    chorusWrite = pitchWrite = effectWrite = 0;
    chorusPhase = grainPhase = ringPhase = depthPhase = 0.0;
    crushCounter = 0;
    crushHold[0] = crushHold[1] = 0.0f;
    boomState1[0] = boomState1[1] = boomState2[0] = boomState2[1] = 0.0f;
    saturationTone[0] = saturationTone[1] = sendState[0] = sendState[1] = 0.0f;
    airShelf.clear();
    for (auto* stages : { lowCut, highCut })
        for (int k = 0; k < 3; ++k)
            stages[k].clear();
    for (auto& p : peaks)
        p.clear();
    // Levels start from zero, so a module that is on fades in over its ramp. restsFromStart counts
    // on this.
    for (auto* s : { &boomLevel, &effectLevel, &chorusLevel, &pitchLevel })
        s->setCurrentAndTargetValue (0.0f);
    pitchRatio.setCurrentAndTargetValue (1.0f);
    chorusRate.setCurrentAndTargetValue (0.7f);
    rateKnobsKnown = false;
    hasSounded = false;
    restedLast = false;
    if (child != nullptr)
        child->reset();
}

void LaneFx::clearDelayStates() noexcept
{
    // The lines are written only while a delay module's level is up: until then they hold
    // the zeros they were made or last cleared with.
    if (hasSounded)
    {
        chorusLine.clear();
        pitchLine.clear();
        effectLine.clear();
    }
    for (int ch = 0; ch < 2; ++ch)
        chorusPrevious[ch] = pitchPrevious[ch] = effectTone[ch] = 0.0f;
    // A quiet count equal to the line's length says that the whole line holds zeros.
    chorusQuiet = chorusLine.getNumSamples();
    pitchQuiet = pitchLine.getNumSamples();
    effectQuiet = effectLine.getNumSamples();
}

int LaneFx::eqChannels (const juce::AudioBuffer<float>& buffer) const noexcept
{
    return std::min (buffer.getNumChannels(), preparedChannels);
}

// Changes the caller's two amounts to the gated ones, which the later calls for this block must be
// given.
void LaneFx::setParameters (int role, float& saturateAmount, float& dustAmount, const LaneEQ& eq,
                            const SoundModules& modules)
{
    if (modules.saturationOn)
    {
        dustAmount *= modules.satMix;
        // The design is skipped when nothing would use it. The test sees the scaled dust: 0.008 at
        // a mix of 0.5 is 0.004, below the threshold.
        if (saturateAmount >= 0.005f || dustAmount >= 0.005f || eq.isShaping())
            designEq (role, dustAmount, eq);
    }
    else
    {
        saturateAmount = 0.0f;
        dustAmount = 0.0f;
        // The EQ works without the saturation module; with dust at zero its air shelf is designed
        // flat.
        if (eq.isShaping())
            designEq (role, dustAmount, eq);
    }
    // restsThisBlock reads this result, so it only holds for a block after setParameters has run.
    rackSilent = updateModuleLevels (modules);
}

bool LaneFx::beginMix (const juce::AudioBuffer<float>& buffer)
{
    // The previous mix counts too. Going from 0.5 to 1 still needs one blended block to ramp up;
    // the block after that skips the copy.
    if (isChild || (mixTarget > 0.9999f && previousMix > 0.9999f))
        return false;
    const int m = buffer.getNumSamples();
    // A buffer wider or longer than the dry copy gets no blend and leaves the rack fully
    // processed.
    if (mixDry.getNumChannels() < buffer.getNumChannels() || mixDry.getNumSamples() < m)
        return false;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        if (buffer.hasBeenCleared())
            mixDry.clear (ch, 0, m);
        else
            mixDry.copyFrom (ch, 0, buffer, ch, 0, m);
    }
    return true;
}

void LaneFx::mixInto (juce::AudioBuffer<float>& buffer) noexcept
{
    rampedBlend (buffer, mixDry, std::min (buffer.getNumChannels(), mixDry.getNumChannels()), previousMix, mixTarget);
    // The next block's ramp starts where this one ended, so the mix does not jump between blocks.
    previousMix = mixTarget;
}

void LaneFx::processStrip (juce::AudioBuffer<float>& buffer, int role, float saturateAmount, float dustAmount,
                           const LaneEQ& eq, const SoundModules& modules)
{
    // A block longer than prepared is run in prepared-size parts rather than left unmixed.
    if (processInChunks (buffer, preparedBlock, [&] (juce::AudioBuffer<float>& part) {
            // Each part gets the caller's ungated amounts. setParameters scales dust by the
            // saturation mix, so handing on the gated value would scale it once for every part.
            processStrip (part, role, saturateAmount, dustAmount, eq, modules);
        }))
        return;

    const StripCall call { &buffer, role, saturateAmount, dustAmount, &eq, &modules };
    StripCursor cursor;
    if (! openStrip (cursor, call))
        return;
    runSeats (cursor, call, nullptr);
    closeStrip (cursor, buffer);
}

bool LaneFx::openStrip (StripCursor& cursor, const StripCall& call)
{
    auto& buffer = *call.buffer;
    // The dry copy of the mix must not carry a sample that is not finite either; a block
    // known clear holds none.
    if (! buffer.hasBeenCleared() && ! finiteInput)
        clearNonFinite (buffer, buffer.getNumChannels(), buffer.getNumSamples());
    cursor.saturate = call.saturate;
    cursor.dust = call.dust;
    setParameters (call.role, cursor.saturate, cursor.dust, *call.eq, *call.modules);
    // Copies the block after the clearing above and before any module changes it.
    cursor.pending = beginMix (buffer);
    // A pending blend rules out resting, since mixInto must still run to carry the previous mix to
    // its target.
    restedLast = ! cursor.pending && restsThisBlock (cursor.saturate, cursor.dust, *call.eq, *call.modules);
    if (restedLast)
        return false;
    cursor.seats = moduleSlots (*call.modules);
    cursor.seat = 0;
    cursor.finite = true;
    return true;
}

bool LaneFx::runSeats (StripCursor& cursor, const StripCall& call, ChainPlan* stopAt)
{
    auto& buffer = *call.buffer;
    const auto& seats = cursor.seats;
    for (; cursor.seat < (int) seats.size(); ++cursor.seat)
    {
        const int id = seats[(size_t) cursor.seat];
        if (id == module::emptySeat)
            continue;
        // The blend is brought forward to just before the limiter, so that the dry signal is
        // limited as well. Clearing pending keeps closeStrip from blending again.
        if (cursor.pending && id == module::limit)
        {
            mixInto (buffer);
            cursor.pending = false;
            // The blend's output has not been scanned, so the next module has to check its input
            // itself.
            cursor.finite = false;
        }
        // Only these three modules can begin a fused chain; for the others the empty plan, with
        // zero seats, leads to the single-module path.
        const bool chainable = id == module::saturation || id == module::eq || id == module::boom;
        const ChainPlan plan = chainable ? planChain (buffer, cursor.saturate, cursor.dust, *call.eq, seats, cursor.seat)
                                         : ChainPlan {};
        if (plan.seats > 0 && stopAt != nullptr)
        {
            *stopAt = plan;
            return true;
        }
        if (plan.seats > 0)
        {
            runChain (plan, buffer, call.role, cursor.saturate, cursor.dust, *call.modules, cursor.finite);
            // The loop's own increment supplies the last step: a chain of 3 seats from seat 2
            // moves to 4 here, and the loop goes on at 5.
            cursor.seat += plan.seats - 1;
        }
        else
            runGuarded (buffer, call.role, cursor.saturate, cursor.dust, *call.eq, *call.modules, id, cursor.finite);
        cursor.finite = true;
    }
    return false;
}

void LaneFx::closeStrip (StripCursor& cursor, juce::AudioBuffer<float>& buffer) noexcept
{
    if (cursor.pending)
        mixInto (buffer);
    cursor.pending = false;
}

bool LaneFx::restsThisBlock (float saturateAmount, float dustAmount, const LaneEQ& eq, const SoundModules& m) const noexcept
{
    return restsWith (saturateAmount, dustAmount, eq, m, rackSilent);
}

// Answers without changing the strip, so it repeats the gating on copies rather than calling
// setParameters.
bool LaneFx::restsFromStart (float saturateAmount, float dustAmount, const LaneEQ& eq, const SoundModules& m,
                             float mix) const noexcept
{
    // As openStrip finds it after prepare: the levels at zero, the last mix the target prepare
    // met, and saturation and dust gated as setParameters gates them.
    if (! isChild && ! (mix > 0.9999f && mixTarget > 0.9999f))
        return false;
    const float saturate = m.saturationOn ? saturateAmount : 0.0f;
    const float dust = m.saturationOn ? dustAmount * m.satMix : 0.0f;
    // Asks for the targets, not the smoothed levels: after prepare these stand at zero, so targets
    // of exactly zero mean that no ramp will start.
    const auto levels = moduleLevelTargets (m);
    const bool silent = std::all_of (levels.begin(), levels.end(), [] (float v) { return v == 0.0f; });
    return restsWith (saturate, dust, eq, m, silent);
}

// The conditions must match what the modules themselves test. One that is missing here would leave
// its module unheard, because openStrip then skips all the seats. Tone, punch and sound keep the
// rack awake by being on, whatever their amounts.
bool LaneFx::restsWith (float saturateAmount, float dustAmount, const LaneEQ& eq, const SoundModules& m,
                        bool levelsSilent) noexcept
{
    // What runModule asks of each module before it touches the block, wherever it is seated.
    const auto rackEffectRuns = [] (bool on, float amount) { return on && std::min (amount, 1.0f) > 0.0f; };
    return ! eq.isShaping() && ! (saturateAmount >= 0.005f || dustAmount >= 0.005f) && levelsSilent
           && ! rackEffectRuns (m.ageOn, m.ageAmount) && ! rackEffectRuns (m.glueOn, m.glueAmount)
           && ! rackEffectRuns (m.tapeOn, m.tapeAmount) && ! rackEffectRuns (m.limitOn, m.limitAmount) && ! m.toneOn
           && ! m.punchOn && ! m.soundOn;
}

void LaneFx::designEq (int role, float dust, const LaneEQ& eq)
{
    const LaneEqSteps eqSteps = laneEqSteps (eq);
    // Dust is cut down to whole steps of 1/32: 0.5 gives 16, and 0.03 gives 0.96 and so 0. Small
    // knob moves within a step cause no redesign.
    int steps[11] = { (int) (32.0f * std::clamp (dust, 0.0f, 1.0f)) };
    std::copy (eqSteps.begin(), eqSteps.end(), steps + 1);
    if (role == cachedRole && std::equal (std::begin (steps), std::end (steps), std::begin (cachedEq)))
        return;

    const RoleTone& tone = moduleSpec (role);
    // The shelf gain is the same fraction of the role's airDb: 16 steps give half of it, 0 steps
    // give 0 dB and a flat shelf.
    const float airDb = (float) steps[0] * tone.airDb / 32.0f;
    *airShelf.coefficients = ArrayCoefficients::makeHighShelf (rate, tone.airHz, 0.7f, std::pow (10.0f, airDb / 20.0f));

    const LaneEqDesign d = designLaneEq (eqSteps, rate);
    // Sections past the count keep their old coefficients, so eqStages must not hand out more than
    // were designed.
    for (int k = 0; k < d.lowCutCount; ++k)
        *lowCut[k].coefficients = d.lowCut[(size_t) k];
    for (int k = 0; k < d.highCutCount; ++k)
        *highCut[k].coefficients = d.highCut[(size_t) k];
    for (int p = 0; p < 2; ++p)
        *peaks[p].coefficients = d.bells[(size_t) p];
    cachedRole = role;
    std::copy (std::begin (steps), std::end (steps), std::begin (cachedEq));
}

void LaneFx::processEq (juce::AudioBuffer<float>& buffer, const LaneEQ& eq) noexcept
{
    // Room for the fullest case: three low cut stages, three high cut stages and two bells.
    EqStage* stages[8];
    const int count = eqStages (eq, stages);
    runStages (stages, count, buffer, eqChannels (buffer));
}

// Gathers pointers to the strip's own stages, so the states they gain while running stay with the
// strip. The order is low cut, high cut, bells.
int LaneFx::eqStages (const LaneEQ& eq, EqStage** stages) noexcept
{
    int count = 0;
    if (laneLowCutOn (eq))
        for (int k = 0; k < std::clamp (eq.cutLoSlope, eqlimit::minSlope, eqlimit::maxSlope); ++k)
            stages[count++] = &lowCut[k];
    if (laneHighCutOn (eq))
        for (int k = 0; k < std::clamp (eq.cutHiSlope, eqlimit::minSlope, eqlimit::maxSlope); ++k)
            stages[count++] = &highCut[k];
    for (int p = 0; p < 2; ++p)
        if (laneBellOn (eq, p))
            stages[count++] = &peaks[p];
    return count;
}

// Adds the lane into the send, leaving what is already there and the lane itself unchanged. The
// cut's state is the strip's own and carries over to the next block.
void LaneFx::processSend (juce::AudioBuffer<float>& send, const juce::AudioBuffer<float>& lane, float amount,
                          float reverbCut) noexcept
{
    // Written as a negated equality so that the not-a-number left by prepare also leads in here.
    if (! (reverbCut == sendCutKnob))
    {
        sendCutStep = sendCutStepAt (reverbCut, rate);
        sendCutKnob = reverbCut;
    }
    const float k = sendCutStep;
    const int channels = std::min ({ lane.getNumChannels(), send.getNumChannels(), 2 });
    const int m = std::min (lane.getNumSamples(), send.getNumSamples());
    const bool plain = ! sendCutIsUp (reverbCut);
    if (channels < 1)
        return;
    // Both channels' cut filters in one pass, so that their chains overlap.
    const float* l[2] = { lane.getReadPointer (0), lane.getReadPointer (channels > 1 ? 1 : 0) };
    float* s[2] = { send.getWritePointer (0), send.getWritePointer (channels > 1 ? 1 : 0) };
    float state[2] = { sendState[0], sendState[1] };
    bool checked = false;
    if (plain)
        // The cut is not heard: the send takes the lane as it is, and the cut's state only
        // follows it, for when the cut is turned up.
        checked = sendadd::addFollowing (s, l, channels, m, amount, state, k) == 0;
    else if (channels == 2)
        for (int i = 0; i < m; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                // The state is a one-pole low-pass of the lane, and subtracting it leaves the
                // highs. With k and amount at 0.5, a steady input of 1 from rest moves the state
                // to 0.5 and 0.75 and adds 0.25 and then 0.125, so low content dies away.
                state[ch] += (l[ch][i] - state[ch]) * k;
                s[ch][i] += (l[ch][i] - state[ch]) * amount;
            }
    else if (channels == 1)
        for (int i = 0; i < m; ++i)
        {
            state[0] += (l[0][i] - state[0]) * k;
            s[0][i] += (l[0][i] - state[0]) * amount;
        }
    for (int ch = 0; ch < channels; ++ch)
    {
        // Each new state is built from the last, so one that is not finite would spoil every later
        // block unless dropped here.
        sendState[ch] = std::isfinite (state[ch]) ? state[ch] : 0.0f;
        // The scan covers the whole send up to m, including what was in it before this lane was
        // added.
        if (! checked)
            clearNonFinite (s[ch], m);
    }
}
} // namespace dusker
