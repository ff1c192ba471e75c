#pragma once
// A unit's pass run with every call in it inlined and encoded for AVX2 where the processor has
// it (three-operand forms, so a chain's states stay in registers, and loops eight wide): the
// same operations in the same order, unfused, so the same bits as the plain build.
#include "mix/WideCurves.h"
#include <utility>

namespace dusker::widecurves
{
#if DUSKER_WIDE
template <typename F>
__attribute__ ((target ("avx2"), flatten)) decltype (auto) wideCall (F& f) noexcept
{
    return f();
}
#endif

template <typename F>
decltype (auto) runWide (F&& f) noexcept
{
#if DUSKER_WIDE
    if (available())
        return wideCall (f);
#endif
    return f();
}
} // namespace dusker::widecurves
