#pragma once
// The compact step text of the factory grooves: one character per step of one bar.
#include "core/GroovePreset.h"

namespace dusker
{
// Appends the hits the text describes ("X" accent, "x" hit, "o" soft, "g" ghost, "2".."4" rolls,
// "t" a triplet over two steps, anything else a rest); reads at most 16 characters, stops at
// the end of the text, and clears nothing. A null text adds nothing.
void parseStepPattern (const char* text, RolePattern& steps);
} // namespace dusker
