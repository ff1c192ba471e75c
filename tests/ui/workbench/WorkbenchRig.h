#pragma once
// The real editor sized as a window, on a fresh data root, with one fake input device for its
// takes: what the workbench tests start from.
#include "../../kitbuilder/FakeInputDevices.h"
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "../editor/ScopedScreen.h"
#include "MessageLoop.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker::test
{
// The dark (ink) pixels of a shot inside an area: what a probe of drawn text or glyphs counts.
inline int inkPixelsIn (const juce::Image& shot, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (shot.getPixelAt (x, y).getBrightness() < 0.35f)
                ++n;
    return n;
}

struct WorkbenchRig : ::testing::Test
{
    WorkbenchRig()
    {
        rig.ed().setBounds (0, 0, 1100, 668);
        world.add ("Desk Mic");
        rig.ed().workbenchSection().workbenchDesk().inputDevices = [this] { return std::make_unique<FakeInputDeviceType> (world); };
        rig.tick();
    }
    kit::KitBuilderService& service() { return rig.p().getKitBuilder(); }
    KitBuilderPage& page() { return rig.ed().workbenchSection().kitBuilderPage(); }
    // A press and release on the workbench page, as the mouse makes them.
    void clickPage (juce::Point<int> p)
    {
        page().mouseMove (test::mouseAt (page(), p.x, p.y));
        page().mouseDown (test::mouseAt (page(), p.x, p.y));
        page().mouseUp (test::mouseAt (page(), p.x, p.y));
    }
    // Ticks the editor (and so the kit builder's view of it) while real time runs the workers.
    bool tickUntil (const std::function<bool()>& condition, int ms = 8000)
    {
        return testsupport::runMessageLoopUntil ([&] {
            rig.tick();
            return condition();
        }, ms);
    }
    // The library's row of the kit with that name, -1 when it has none.
    int libraryKitIndex (const juce::String& name)
    {
        const auto& kits = fieldsOf (rig.p()).library.getKits();
        for (size_t i = 0; i < kits.size(); ++i)
            if (kits[i].kitName == name)
                return (int) i;
        return -1;
    }

    // The editor opens at the scale a laptop's screen fits, whatever the test display's size.
    ScopedScreen screen { 1280, 800 };
    EditorRig rig;
    FakeDeviceWorld world;
};
} // namespace dusker::test
