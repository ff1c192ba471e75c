#pragma once
// The key of one built-in groove style: its family (a GrooveStyle number) and the variant
// within that family. Passed as std::optional<StyleKey> where it may be absent.
#include <cstdint>

namespace dusker
{
struct StyleKey
{
    std::uint8_t family = 0;
    std::uint8_t variant = 0;

    bool operator== (const StyleKey& o) const noexcept { return family == o.family && variant == o.variant; }
    bool operator!= (const StyleKey& o) const noexcept { return ! operator== (o); }
};
} // namespace dusker
