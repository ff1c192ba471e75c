#pragma once
// The modules really in a lane's rack: the recorded mask, plus the modules whose settings
// shape the sound when the mask was never recorded or their flag is on.
#include "core/Lane.h"

namespace dusker
{
std::int32_t insertedModules (const Lane& lane) noexcept;
} // namespace dusker
