#pragma once
// Reads a picture's width and height from its header (PNG, GIF or JPEG) without decoding it,
// so oversized or unknown pictures are refused before any decoder sees them.
#include <cstddef>

namespace dusker
{
struct ImageSize
{
    bool ok = false;
    int width = 0;
    int height = 0;
};

ImageSize readImageSize (const void* bytes, std::size_t length) noexcept;
} // namespace dusker
