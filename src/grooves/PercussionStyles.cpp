/*
 * Serves the picker's ordered list of percussion styles and looks up the definitions of ensemble
 * styles, which are built once and then shared.
 */
#include "grooves/PercussionStyles.h"
#include "grooves/styles/BuiltInTables.h"
#include <algorithm>

namespace dusker
{
const std::array<PercussionStyle, offeredPercussionStyleCount>& offeredPercussionStyles() noexcept
{
    using P = PercussionStyle;
    static constexpr std::array<PercussionStyle, offeredPercussionStyleCount> offered {
        P::mixed, P::afroHouse, P::latin, P::afrobeats, P::dembow, P::samba, P::discoFunk,
        P::trapPerc, P::lofiDust, P::tribal, P::glitch, P::ambientBed, P::shimmer
    };
    return offered;
}

PercussionStyle offeredPercussionStyle (int position) noexcept
{
    // Position -1 gives mixed and 99 gives shimmer, so the index stays inside the array.
    return offeredPercussionStyles()[static_cast<size_t> (std::clamp (position, 0, offeredPercussionStyleCount - 1))];
}

const PercussionStyleSpec* percussionStyleSpec (int style) noexcept
{
    // Built on the first call and never changed afterwards, so the returned pointers stay valid
    // for callers to keep.
    static const std::vector<PercussionStyleSpec> table = buildPercussionStyles();
    const auto wanted = static_cast<PercussionStyle> (static_cast<std::uint8_t> (style));
    for (const auto& spec : table)
        if (spec.style == wanted)
            return &spec;
    return nullptr;
}
} // namespace dusker
