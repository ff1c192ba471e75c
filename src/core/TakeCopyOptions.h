#pragma once
// What a new take keeps of the current one: the six parts the new-take popover offers.
namespace dusker
{
struct TakeCopyOptions
{
    bool lanes = false, notes = false, sounds = false, effects = false, mixer = false, feel = false;
    static TakeCopyOptions all() noexcept { return { true, true, true, true, true, true }; }
    // "Same kit": the lanes with their sounds and mix, no notes.
    static TakeCopyOptions sameKit() noexcept { return { true, false, true, false, true, false }; }
};
} // namespace dusker
