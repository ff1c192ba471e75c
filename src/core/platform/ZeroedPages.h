#pragma once
// A block taken straight from the system's zeroed pages and given back to it: no page is
// cleared or held in memory until it is first written. The heap promises neither for a block
// it hands out again, which calloc then clears whole.
#include <cstddef>

namespace dusker::platform
{
class ZeroedPages
{
public:
    ZeroedPages() = default;
    ~ZeroedPages();
    ZeroedPages (const ZeroedPages&) = delete;
    ZeroedPages& operator= (const ZeroedPages&) = delete;

    // Gives back the block held and takes one of `bytes` zeroed bytes; throws std::bad_alloc
    // when the system has none. A block that will be written whole may ask for large pages,
    // which take a few faults where small ones take one each 4 KB.
    void allocate (std::size_t bytes, bool writtenWhole = false);
    void* data() const noexcept { return block; }

private:
    void release() noexcept;
    void* block = nullptr;
    std::size_t size = 0;
};
} // namespace dusker::platform
