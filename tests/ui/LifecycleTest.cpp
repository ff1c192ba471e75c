// Every component of the toolkit built, used and destroyed many times: under the sanitizers
// nothing may be left behind or touched after it is gone.
#include "UiTestSupport.h"
#include "ui/toolkit/CaptionChip.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Overlays.h"
#include "ui/toolkit/Pickers.h"
#include "ui/toolkit/Popover.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
struct PlainPopover : Popover
{
    void paintSlab (juce::Graphics& g) override { g.fillRect (slab.reduced (8)); }
};
} // namespace

TEST (Lifecycle, HundredCreationsOfEveryComponent)
{
    // A fresh set of components is built and torn down each round, and the round number picks the
    // variants: i % 2 flips the popover's flag and the transition's direction, i % 3 decides
    // whether the menu dies before the page.
    for (int i = 0; i < 100; ++i)
    {
        auto page = std::make_unique<test::Page>();
        page->setBounds (0, 0, 640, 420);
        auto menu = std::make_unique<InkMenu>();
        auto pop = std::make_unique<PlainPopover>();
        auto caption = std::make_unique<CaptionChip>();
        auto transition = std::make_unique<PageTransition>();
        auto halftone = std::make_unique<HalftoneOverlay>();
        auto search = std::make_unique<libmotion::SearchField>();
        // Declared after the menu, so it is destroyed before it whenever the menu was only
        // dismissed and lives to the end of the round.
        juce::Component panel;
        panel.setSize (120, 80);
        // Adding by raw pointer leaves ownership with the unique_ptrs; the page only links to its
        // children.
        for (juce::Component* c : std::initializer_list<juce::Component*> { menu.get(), pop.get(), caption.get(), transition.get(), halftone.get(), search.get() })
            page->addChildComponent (c);

        auto kinds = kindItems (12, true, [] (int) {});
        auto colour = InkMenu::Item::submenu ("COLOUR", {});
        colour.submenuComponent = &panel;
        kinds.push_back (colour);
        menu->showAt (kinds, { 20, 20 }, 0, { { 0, "copy", [] {}, true } }, "Kind");
        menu->openSubmenu (0, 1);
        menu->fadeTick (50.0f);
        // The placing must come first, since open() is handed the slab and arrow read back from
        // it.
        pop->placeNear ({ 300, 300, 20, 20 }, 200, 100, i % 2 == 0);
        pop->open (pop->getSlab(), pop->getArrowSide(), pop->getArrowPos());
        // Called by hand, so the timer's code runs without a message loop.
        pop->timerCallback();
        caption->setText ("CAPTION " + juce::String (i));
        juce::Image a (juce::Image::ARGB, 64, 32, true), b (juce::Image::ARGB, 64, 32, true);
        transition->setBounds (0, 0, 64, 32);
        transition->start (a, b, i % 2 == 0 ? 1.0f : -1.0f);
        transition->tick (100.0f);
        halftone->setBounds (page->getLocalBounds());
        halftone->setVisible (true);
        search->setBounds (10, 10, 100, 20);
        search->setText ("kick");
        test::snapshot (*page);

        // Destroyed in an awkward order: the submenu's panel outlives nothing it should not.
        if (i % 3 == 0)
            menu.reset();
        else
            menu->dismiss();
        pop.reset();
        // The page goes while the caption, transition, halftone and search field still exist, so
        // they outlive their parent.
        page.reset();
    }
    SUCCEED();
}
