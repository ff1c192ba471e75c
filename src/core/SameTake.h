#pragma once
// Whether two kept takes hold the same values, so that what is written from one is written
// from the other: numbers compare bit for bit (0 and -0, or two NaNs of another form, differ).
#include "core/Take.h"

namespace dusker
{
bool sameTake (const Take& a, const Take& b) noexcept;
} // namespace dusker
