#pragma once
// The largest host state the plug-in reads: 200 kept takes of twelve lanes hit on every other
// step and a kept automatic mix save about 17 MB, so a larger state is not one it wrote.

namespace dusker
{
constexpr int maxHostStateBytes = 256 * 1024 * 1024;
} // namespace dusker
