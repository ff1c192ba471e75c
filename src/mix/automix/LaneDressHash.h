#pragma once
// The fingerprint of the parts of a lane that a mix move touched (the modules, EQ and pan
// its choice selects), so that a later move can tell whether the user changed them since.
#include "core/Lane.h"
#include "core/MixChoice.h"
#include <cstdint>

namespace dusker
{
// 32-bit FNV-1a over the choice's key (module mask, EQ and pan flags) and the selected parts
// of the lane, with knobs rounded to 1e-4. Never fails.
std::uint32_t laneDressHash (const Lane& lane, const mixpreset::Choice& choice) noexcept;
} // namespace dusker
