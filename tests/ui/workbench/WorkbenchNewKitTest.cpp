// The sound browser's NEW KIT button in the real editor on a temporary data root: offered on the
// library list only, painted where it is hit, its hover line, and its click starting a kit that
// the workbench opens.
#include "../UiTestSupport.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "../editor/EditorRig.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
struct NewKit : ::testing::Test
{
    NewKit()
    {
        ed().setBounds (0, 0, 1100, 668);
        rig.tick();
        ed().setPanel (editor::Panel::soundBrowser);
    }
    DuskerEditor& ed() { return rig.ed(); }
    SoundBrowserPage& page() { return ed().librarySection().soundBrowserPage(); }
    SoundBrowserModel& model() { return ed().libraryDesk().browser(); }
    juce::Rectangle<int> railRow (const juce::String& label)
    {
        for (size_t row = 0; row < model().railRows.size(); ++row)
            if (model().railRows[row].label == label)
                return page().railLayout().visible[row];
        ADD_FAILURE() << "no rail row " << label;
        return {};
    }
    // A click on the rail row with this label, through the page's own mouse handling.
    void clickRail (const juce::String& label) { test::clickAt (page(), railRow (label).getCentre()); }
    juce::Image buttonPicture()
    {
        const auto image = page().createComponentSnapshot (page().getLocalBounds(), true, 1.0f);
        return image.getClippedImage (juce::Rectangle<int> (1078 - 90, page().getHeight() - 30, 90, 26));
    }

    test::EditorRig rig;
};

} // namespace

TEST_F (NewKit, theButtonStandsOnTheLibraryListOnly)
{
    ASSERT_TRUE (page().isVisible());
    struct Case
    {
        const char* name;
        std::function<void()> go;
        bool offered;
    };
    const std::vector<Case> cases {
        { "library", [this] { clickRail ("LIBRARY"); }, true },
        { "explore", [this] { clickRail ("EXPLORE"); }, false },
        { "recent", [this] { clickRail ("RECENT"); }, false },
        { "kits on this device", [this] { model().openShelf (SoundBrowserModel::deviceShelf); }, false },
        { "library again", [this] { clickRail ("LIBRARY"); }, true },
        { "a kit open", [this] {
              ASSERT_FALSE (model().kitCards.empty());
              test::clickAt (page(), page().cardOnPage (0).getCentre());
              ASSERT_TRUE (model().openKitKey.isNotEmpty());
          }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.go();
        const auto button = page().newKitButton();
        EXPECT_EQ (! button.isEmpty(), c.offered) << button.toString();
        if (! c.offered)
            continue;
        // IMPORT… stands rightmost, NEW KIT 8 px left of it.
        const auto import = page().bottomButton (SoundBrowserModel::importButton);
        EXPECT_EQ (import.getRight(), 1078);
        EXPECT_EQ (button.getRight(), import.getX() - 8);
        EXPECT_EQ (button.getBottom(), page().getHeight() - 4);
        EXPECT_EQ (button.getHeight(), 26);
        EXPECT_EQ (page().regionAt (button.getCentre()).region, SoundBrowserModel::newKit);
    }
}

TEST_F (NewKit, aClickStartsAKitAndTheWorkbenchShowsIt)
{
    clickRail ("LIBRARY");
    const auto button = page().newKitButton();
    ASSERT_FALSE (button.isEmpty());
    // Where scripts/screenshots clicks in the window: the LIBRARY row, then NEW KIT.
    EXPECT_TRUE (railRow ("LIBRARY").translated (page().getX(), page().getY()).contains (100, 115))
        << railRow ("LIBRARY").translated (page().getX(), page().getY()).toString();
    EXPECT_TRUE (button.translated (page().getX(), page().getY()).contains (957, 305))
        << button.translated (page().getX(), page().getY()).toString();

    // What the button draws is there only while it is offered.
    const auto shown = buttonPicture();
    const auto onNewKit = std::move (page().onNewKit);
    page().onNewKit = nullptr;
    const auto without = buttonPicture();
    page().onNewKit = onNewKit;
    EXPECT_FALSE (test::samePixels (shown, without)) << "the NEW KIT button is painted";

    page().mouseMove (test::mouseAt (page(), button.getCentreX(), button.getCentreY()));
    EXPECT_EQ (page().hoverText (page().hovered()), "START A KIT OF YOUR OWN");
    EXPECT_EQ (ed().chromeSection().caption().getText(), "START A KIT OF YOUR OWN");

    ASSERT_FALSE (ed().workbenchSection().isInWorkbench());
    test::clickAt (page(), button.getCentre());
    ASSERT_TRUE (ed().workbenchSection().isInWorkbench()) << ed().chromeSection().caption().getText();
    EXPECT_TRUE (ed().workbenchSection().kitBuilderPage().isVisible());
    EXPECT_EQ (ed().chromeSection().caption().getText(), juce::String (juce::CharPointer_UTF8 ("NEW KIT \xc2\xb7 RECORD A TAKE OR NAME A SOUND")));
    auto& service = rig.p().getKitBuilder();
    const auto id = service.getProject().id;
    EXPECT_EQ (model().openKitKey, id + ":" + id) << "the browser shows the new kit in its head";
    EXPECT_TRUE (service.kitFolder().isAChildOf (rig.root.root())) << service.kitFolder().getFullPathName();
    EXPECT_TRUE (service.kitFolder().isDirectory());
    EXPECT_TRUE (page().newKitButton().isEmpty()) << "with a kit open the bottom row offers no new kit";

    // scripts/screenshots leaves the workbench with two Escapes: the kit closes, then the panel.
    EXPECT_TRUE (ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    rig.tick();
    EXPECT_FALSE (ed().workbenchSection().isInWorkbench());
    EXPECT_TRUE (ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (ed().panelModeNow(), editor::Panel::none);
}
