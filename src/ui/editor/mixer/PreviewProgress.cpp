#include "ui/editor/mixer/PreviewProgress.h"

namespace dusker
{
float previewProgressOf (const DuskerProcessor& processor, int lane) noexcept
{
    // Lane + 1 in the upper word, the position times 16777215 in the lower 24 bits.
    const auto word = processor.getEngine().playheadWord.load (std::memory_order_acquire);
    if (lane < 0 || (word >> 32) != (std::uint64_t) lane + 1)
        return -1.0f;
    return (float) ((double) (word & 0xffffffu) / 16777215.0);
}
} // namespace dusker
