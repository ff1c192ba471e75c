#pragma once
// The duck's gains on a lane's two channels eight samples a register, for processors that have
// AVX2 (the choice widecurves::available makes once at run time): each sample times
// 1 - amount x envelope, with the narrower form's operations, so the same bits.
#include "mix/WideCurves.h"

namespace dusker::duckwide
{
#if DUSKER_WIDE
// Over samples [0, n rounded down to eights). Returns the samples done.
int scaleBoth (float* left, float* right, const float* envelope, float amount, int n) noexcept;
#endif
} // namespace dusker::duckwide
