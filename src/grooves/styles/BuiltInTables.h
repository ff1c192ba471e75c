#pragma once
// The constant tables written by scripts/transcribe-grooves into this folder: the style
// builders in style index order, the keys of the extra styles, the factory groove rows and the
// percussion style texts.
#include "core/GrooveStyle.h"
#include "grooves/GrooveStyleSpec.h"
#include "grooves/PercussionStyles.h"
#include "grooves/StyleKey.h"
#include <array>

namespace dusker
{
constexpr int styleListSize = 36;
constexpr int coreStyleCount = 24;   // variants 0..2 of the eight families
constexpr int extraStyleCount = 12;  // style indexes 24..35

using StyleBuilder = void (*) (GrooveStyleSpec&);
extern const std::array<StyleBuilder, styleListSize> styleBuilders;
extern const std::array<StyleKey, extraStyleCount> extraStyleKeys;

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

struct PercussionStyleText
{
    const char* id;
    const char* name;
    const char* description;
};
extern const std::array<PercussionStyleText, percussionStyleCount> percussionStyleTexts;
} // namespace dusker
