#pragma once
// The editor's two pages and the side panel that may cover them, by name. The numbers are the
// ones they always had: the top bar, a layer below the editor, still knows them by those.

namespace dusker::editor
{
enum class Page
{
    pattern = 0,
    mixer = 1
};

enum class Panel
{
    none = 0,
    reselectLane = 1, // never open: asking for it closes the panel and selects the lane again
    settings = 2,
    grooves = 3,      // the groove browser
    soundBrowser = 4, // the sound browser, the kit library and the workbench inside it
    savedTakes = 5    // the groove browser with the saved takes over it
};

// The numbers the top bar reads and sends.
constexpr int numberOf (Page p) noexcept { return static_cast<int> (p); }
constexpr int numberOf (Panel p) noexcept { return static_cast<int> (p); }
constexpr Page pageNumbered (int n) noexcept { return static_cast<Page> (n); }
} // namespace dusker::editor
