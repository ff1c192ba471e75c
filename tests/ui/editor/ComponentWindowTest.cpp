// The window as its sections see it: a watch a callback keeps tells it the window closed, and
// areas and points cross between the window and a child the way each call names.
#include "../UiTestSupport.h"
#include "ui/editor/shell/ComponentWindow.h"
#include <gtest/gtest.h>
#include <memory>

using namespace dusker;

TEST (ComponentWindow, AWatchAndItsCopiesSeeTheWindowClose)
{
    auto window = std::make_unique<test::Page>();
    editor::ComponentWindow role (*window);
    const auto watch = role.watch();
    const auto copy = watch;
    EXPECT_TRUE (watch != nullptr);
    EXPECT_FALSE (copy == nullptr);
    window.reset();
    EXPECT_TRUE (watch == nullptr);
    EXPECT_TRUE (copy == nullptr);
    EXPECT_FALSE (copy != nullptr);
}

TEST (ComponentWindow, AreasAndPointsCrossBetweenTheWindowAndAChildEachWay)
{
    test::Page window;
    juce::Component child;
    window.setBounds (0, 0, 400, 300);
    window.addAndMakeVisible (child);
    child.setBounds (30, 40, 100, 80);
    editor::ComponentWindow role (window);

    const juce::Rectangle<int> area (5, 6, 20, 10);
    EXPECT_EQ (role.getLocalArea (&child, area), area.translated (30, 40)) << "a child's area in the window";
    EXPECT_EQ (role.areaIn (child, area), area.translated (-30, -40)) << "the window's area in a child";
    EXPECT_EQ (role.getLocalPoint (&child, juce::Point<int> (1, 2)), juce::Point<int> (31, 42));
    EXPECT_EQ (role.positionOf (test::mouseAt (child, 7, 9)), juce::Point<int> (37, 49)) << "a press on a child, in the window";
    EXPECT_EQ (role.getIndexOfChildComponent (&child), 0);
    EXPECT_EQ (role.getLocalBounds(), window.getLocalBounds());
}
