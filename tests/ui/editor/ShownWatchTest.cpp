// The window-state answer the editor's tick reads: asked of the window system once, and again
// only after a visibility or parent change, which it then follows.
#include <gtest/gtest.h>
#include "ui/editor/shell/ShownWatch.h"

using namespace dusker;

TEST (ShownWatch, AsksOnceUntilSomethingChangesAndFollowsEachChange)
{
    juce::Component window, frame, outer, child;
    window.setBounds (0, 0, 200, 100);
    frame.setBounds (0, 0, 200, 100);
    outer.setBounds (frame.getLocalBounds());
    child.setBounds (outer.getLocalBounds());
    frame.addAndMakeVisible (outer);
    outer.addAndMakeVisible (child);
    frame.setVisible (true);

    // The window system's answer stands in as the visibility chain up to the frame.
    editor::ShownWatch watch (child);
    int asks = 0;
    watch.ask = [&]
    {
        ++asks;
        for (auto* c = &child; c != nullptr; c = c->getParentComponent())
            if (! c->isVisible())
                return false;
        return child.getParentComponent() != nullptr;
    };

    for (int tick = 0; tick < 120; ++tick)
        EXPECT_TRUE (watch.isShown());
    EXPECT_EQ (asks, 1);

    struct Case
    {
        const char* change;
        std::function<void()> apply;
        bool shown;
    };
    const Case cases[] = {
        { "a parent hides", [&] { outer.setVisible (false); }, false },
        { "the parent shows again", [&] { outer.setVisible (true); }, true },
        { "the window hides", [&] { frame.setVisible (false); }, false },
        { "the window shows again", [&] { frame.setVisible (true); }, true },
        { "the component leaves its parent", [&] { outer.removeChildComponent (&child); }, false },
        { "it comes back", [&] { outer.addAndMakeVisible (child); }, true },
        { "the frame moves into a hidden window", [&] { window.addAndMakeVisible (frame); }, false },
        { "that window shows", [&] { window.setVisible (true); }, true },
        { "that window hides", [&] { window.setVisible (false); }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.change);
        c.apply();
        asks = 0;
        for (int tick = 0; tick < 10; ++tick)
            EXPECT_EQ (watch.isShown(), c.shown);
        EXPECT_EQ (asks, 1);
    }
}
