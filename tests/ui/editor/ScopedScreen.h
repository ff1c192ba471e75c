#pragma once
// Makes the desktop report one main screen of a given size for the life of the object, so the
// editor can be opened, dragged and sized on screens other than the test display.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::test
{
struct ScopedScreen
{
    // The work area is the screen less a panel along its bottom.
    ScopedScreen (int width, int height, int panel = 0)
    {
        auto& displays = list();
        saved = displays.displays;
        juce::Displays::Display screen {};
        screen.isMain = true;
        screen.totalArea = { width, height };
        screen.userArea = screen.totalArea.withTrimmedBottom (panel);
        screen.scale = 1.0;
        screen.dpi = 96.0;
        displays.displays = { screen };
    }
    ~ScopedScreen() { list().displays = saved; }
    ScopedScreen (const ScopedScreen&) = delete;
    ScopedScreen& operator= (const ScopedScreen&) = delete;

    static juce::Displays& list() { return const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays()); }
    juce::Array<juce::Displays::Display> saved;
};
} // namespace dusker::test
