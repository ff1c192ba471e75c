#pragma once
// The strip's tanh passes eight samples at a time, for processors that have AVX2 and FMA (asked
// once at run time; GCC and Clang on x86-64 build them): the passes' own operations in the same
// order, unfused, so each value has the bits the four-wide and scalar forms give, but for the
// boom's add, the pitch's gated tanh and the chorus's pass, which take a quicker tanh within
// 8e-7 of FastMath's (their results within that of the narrower forms', a rounding aside),
// the chorus's slow sweeps, whose delays step within chorusStepTolerance of the exact ones, and
// the ring's sine, turned by two phasors within 1e-13 of sineRun's.
// The saturation's curve keeps the exact bits: the EQ after it in a rack re-rolls its own float
// rounding for any change in its input, one unit in the last place lifting it to -70 dB.
#include <cstdint>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define DUSKER_WIDE 1
#else
#define DUSKER_WIDE 0
#endif

namespace dusker
{
struct SaturationCurve;
namespace fastmath
{
struct SineTurns;
}

namespace widecurves
{
#if DUSKER_WIDE
// Whether this processor runs the passes below.
bool available() noexcept;

// v[i] = the curve at x[i]; with blend, x[i] moves towards v[i] by the curve's mix.
void saturate (const SaturationCurve& curve, float* x, float* v, int n, bool blend) noexcept;
// x[i] += tanh (shaped[i]) x level[i] x scale. Returns 1 where a sample came out not finite.
std::uint32_t boomAdd (float* x, const float* shaped, const float* level, float scale, int n) noexcept;
// The same with the level standing still: x[i] += tanh (shaped[i]) x gain, gain the level x scale.
std::uint32_t boomAdd (float* x, const float* shaped, float gain, int n) noexcept;
// The chorus's pass: written[i] = level[i] > 0 ? tanh (x[i] + feedback x delayed[i - 1]) : 0
// (previous standing for delayed[-1]), then x[i] moves towards delayed[i] by the level.
// Returns 1 where a sample came out not finite.
std::uint32_t chorus (float* x, const float* delayed, const float* level, float* written, float feedback, float previous,
                      int n) noexcept;
// out[i] = level[i] > 0 ? tanh (x[i]) : 0.
void gatedTanh (const float* x, const float* level, float* out, int n) noexcept;
// The still grains' blend over a run: out[k] moves by level[k] towards w x tap1 + (1 - w) x
// tap2, the taps a[k] + (a[k + 1] - a[k]) x f1 and the same of b with f2 (a and b reach one
// past the run). Returns 1 where a sample came out not finite.
std::uint32_t stillTaps (const float* a, const float* b, float f1, float f2, float w, float* out, const float* level,
                         int n) noexcept;
// The ring's pass: v = (x + feedback x v, or x alone without feedback) x ring (x depth where
// there is one); written takes v while the level is up, and x moves towards v by the level.
// Returns 1 where a sample came out not finite.
std::uint32_t ring (float* x, float* v, const float* ring, const float* depth, const float* level, float* written,
                    float feedback, bool withFeedback, int n) noexcept;
// The chorus's swept reads, where every delay lies inside the line's clamp: out[c][i] = lines[c]
// read rate x (base + depth x (1 + sin (phases[c] + i x step))) behind write + i (below the
// line's length), the write position and the reads wrapping round the line; one channel or two,
// side by side. A slow sweep (chorusStepFrames above 0) steps its delays along parabolas
// between exact ones a few frames apart, within chorusStepTolerance samples of them, eight
// reads at a time; a faster one works out every delay with readBehind's operations and the
// sines as fastmath::SineTurns turns them, four at a time.
void sweptReads (const float* const* lines, int channels, int length, int write, const double* phases, double step, double rate,
                 double base, double depth, float* const* out, int n) noexcept;

// The effect's ring on a stereo block without feedback: its sine turned here, as
// fastmath::sineRun turns it but for two phasors each turning by eight steps (within 1e-13 of
// sineRun's values over the longest run, the effect line's at 192 kHz, so the floats taken
// differ from its by a rounding at most), and the ring's pass on both channels as it goes, so that the pass fills the
// phasors' waits: y = x x sine (x depth where there is one), v and written (while the level is
// up) take y and x moves towards y by the level. A negative zero in x is taken as it is: the
// read path would add the feedback's zero share to it first, which changes only the sign of a
// zero in v and the line, never what x takes (+0 from either zero). Returns 1 where a sample
// came out not finite.
std::uint32_t ringTurning (float* const* x, float* const* v, float* const* written, const fastmath::SineTurns& sine,
                           const float* depth, const float* level, int n) noexcept;
// The same with the level standing at one value for the whole block, v taking y only from
// about vFrom on (at most a register before it), where the tone state reads it.
std::uint32_t ringTurning (float* const* x, float* const* v, float* const* written, const fastmath::SineTurns& sine,
                           const float* depth, float level, int n, int vFrom) noexcept;

// The dust's values, sixteen draws at a time of juce::Random's 48-bit generator from state (left
// where n draws leave it): out[i] = (2 u - 1) x scale, u the draw as nextFloat makes it, bit for
// bit.
void dust (std::uint64_t& state, float* out, float scale, int n) noexcept;

// The still grains' run in one pass, one channel or two side by side, where every tap read
// falls 9 or more places behind its frame (what the run writes is then written before it is
// read): line[c][k] = level[k] > 0 ? tanh (x[c][k]) : +0 (gatedTanh's values), and
// x[c][k] moves by the level towards stillTaps' blend of the taps from a[c] and b[c]. A tap
// whose weight is below unreadWeight is not read, the other's weight alone taken: it would add
// at most that times the line's values (the curve's, within +-1) to the blend. level null: it
// stands at steady throughout. Returns 1 where a sample came out not finite.
constexpr float unreadWeight = 5.9604645e-8f; // 2^-24, where the other weight rounds to 1
struct StillRun
{
    float* line[2];
    const float* a[2];
    const float* b[2];
    float f1, f2, w;
};
std::uint32_t stillGrains (float* const* x, int channels, const StillRun& run, const float* level, float steady,
                           int n) noexcept;
#endif
} // namespace widecurves
} // namespace dusker
