#pragma once
// The constant tables written by scripts/transcribe-grooves into this folder: the style
// builders in style index order and the factory groove rows. The style names it writes into
// core are in core/StyleNames.h.
#include "core/GrooveStyle.h"
#include "core/StyleNames.h"
#include "grooves/GrooveStyleSpec.h"
#include "grooves/PercussionStyles.h"
#include <array>

namespace dusker
{
using StyleBuilder = void (*) (GrooveStyleSpec&);
extern const std::array<StyleBuilder, styleListSize> styleBuilders;

constexpr int factoryGrooveCount = 39;
constexpr int factoryGrooveRoles = 8;  // kick to cowbell

struct FactoryGrooveRow
{
    const char* id;
    const char* name;
    GrooveStyle family;
    double bpm;
    std::array<const char*, factoryGrooveRoles> patterns;  // null: no hits for that role
};
extern const std::array<FactoryGrooveRow, factoryGrooveCount> factoryGrooveRows;
} // namespace dusker
