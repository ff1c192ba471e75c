#pragma once
// The saturation's curve for one block: a tanh around a bias, lifted by a little of the tanh
// of the square, at the block's drive and output. Four samples at a time where SSE2 is built
// and one by one for the rest, with the same operations, so that every pass that curves a
// block gives the values of the module's own.
#include "core/RoleTone.h"
#include "core/SoundModules.h"
#include "core/Sse2.h"
#include "mix/FastMath.h"
#include "mix/WideCurves.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
struct SaturationCurve
{
    float drive, crunch, bias, tanhBias, lift, output, mix;

    float at (float x) const noexcept
    {
        const float y = drive * x * crunch;
        return (lift * fastmath::tanh (y * y) + fastmath::tanh (bias + y) - tanhBias) * output;
    }

#if DUSKER_SSE2
    // The curve's constants in registers.
    struct Lanes
    {
        __m128 drive, crunch, bias, tanhBias, lift, output, mix;

        __m128 at (__m128 in) const noexcept
        {
            const __m128 y = _mm_mul_ps (_mm_mul_ps (drive, in), crunch);
            const __m128 even = fastmath::tanhOfNonNegative4 (_mm_mul_ps (y, y));
            const __m128 odd = fastmath::tanh4 (_mm_add_ps (bias, y));
            return _mm_mul_ps (_mm_sub_ps (_mm_add_ps (_mm_mul_ps (lift, even), odd), tanhBias), output);
        }

        // in + (curved - in) x mix
        __m128 blend (__m128 in, __m128 curved) const noexcept
        {
            return _mm_add_ps (in, _mm_mul_ps (_mm_sub_ps (curved, in), mix));
        }
    };

    Lanes lanes() const noexcept
    {
        return { _mm_set1_ps (drive), _mm_set1_ps (crunch), _mm_set1_ps (bias), _mm_set1_ps (tanhBias),
                 _mm_set1_ps (lift), _mm_set1_ps (output), _mm_set1_ps (mix) };
    }
#endif

    // x[from, to) through the curve into v, four at a time from `from` on, and mixed into x
    // by the mix where blend is set.
    void run (float* x, float* v, int from, int to, bool blend) const noexcept
    {
        int i = from;
#if DUSKER_SSE2
        const Lanes l = lanes();
        for (; i + 4 <= to; i += 4)
        {
            const __m128 in = _mm_loadu_ps (x + i);
            const __m128 c = l.at (in);
            _mm_storeu_ps (v + i, c);
            if (blend)
                _mm_storeu_ps (x + i, l.blend (in, c));
        }
#endif
        for (; i < to; ++i)
        {
            v[i] = at (x[i]);
            if (blend)
                x[i] = x[i] + (v[i] - x[i]) * mix;
        }
    }

    // run over a whole block, eight at a time where the processor has the wider passes.
    void runBlock (float* x, float* v, int n, bool blend) const noexcept
    {
#if DUSKER_WIDE
        if (widecurves::available())
        {
            widecurves::saturate (*this, x, v, n, blend);
            return;
        }
#endif
        run (x, v, 0, n, blend);
    }
};

// The curve for a role's row at saturation amount q and the module's knobs.
inline SaturationCurve saturationCurveFor (const RoleTone& row, float q, const SoundModules& m) noexcept
{
    const float bias = 0.8f * (m.satBias - 0.5f);
    // tanhBias is the same curve's, so that silence stays silent.
    return { 1.0f + (row.satDrive - 1.0f) * q, 1.0f + 5.0f * m.satCrunch, bias, fastmath::tanh (bias), 0.06f * q,
             1.0f + (row.satOutput - 1.0f) * q, m.satMix };
}

// The step of the one-pole low-pass the tone knob puts on the curve's output (below 0.999).
inline float saturationToneStepAt (float toneKnob, double sampleRate) noexcept
{
    const double corner = std::min (600.0 * std::pow (32.0, (double) toneKnob), 0.45 * sampleRate);
    return 1.0f - (float) std::exp (-2.0 * 3.141592653589793 * corner / sampleRate);
}
} // namespace dusker
