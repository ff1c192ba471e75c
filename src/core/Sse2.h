#pragma once
// Every x86-64 processor has SSE2 (GCC and Clang say so with __SSE2__, MSVC with _M_X64); where
// DUSKER_SSE2 is 0 the vector paths are left out and their plain loops run.
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#define DUSKER_SSE2 1
#include <emmintrin.h>
#else
#define DUSKER_SSE2 0
#endif
