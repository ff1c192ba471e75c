#pragma once
// The strip's tanh passes eight samples at a time, for processors that have AVX2 and FMA (asked
// once at run time; GCC and Clang on x86-64 build them): the passes' own operations in the same
// order, unfused, so each value has the bits the four-wide and scalar forms give, but for the
// boom's add, the pitch's gated tanh and the chorus's pass, which take a quicker tanh within
// 8e-7 of FastMath's (their results within that of the narrower forms', a rounding aside).
// The saturation's curve keeps the exact bits: a boom after it rings, and would lift any
// change in it by 60 dB.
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
// The chorus's swept reads four at a time (the sine's phasors turning on as they go), where
// every delay lies inside the line's clamp: out[c][i] = lines[c] read rate x (base + depth x
// (1 + sines[c])) behind write + i (below the line's length), with readBehind's operations, the
// write position and the reads wrapping round the line. One channel or two, side by side.
void sweptReads (const float* const* lines, int channels, int length, int write, fastmath::SineTurns* sines, double rate,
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

// The dust's values, eight draws at a time of juce::Random's 48-bit generator from state (left
// where n draws leave it): out[i] = (2 u - 1) x scale, u the draw as nextFloat makes it.
void dust (std::uint64_t& state, float* out, float scale, int n) noexcept;
#endif
} // namespace widecurves
} // namespace dusker
