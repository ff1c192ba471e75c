// The settings' hover help switch in the real editor: off, moving over a control of the top bar
// sends no help line and takes away the one showing; on again, the same move shows it.
#include "../editor/EditorRig.h"
#include "SettingsBackend.h"
#include "core/AppSettings.h"
#include "ui/chrome/TopBar.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
struct HoverRig
{
    test::EditorRig rig;
    DuskerEditor& ed = rig.ed();
    TopBar& bar = ed.chromeSection().topBarComponent();

    void hover (juce::Point<int> p) { bar.mouseMove (test::mouseAt (bar, p.x, p.y, {})); }
    // Over the wordmark, which has no help, then over the tab.
    void hoverTab (juce::Rectangle<int> tab)
    {
        hover ({ 4, 22 });
        hover (tab.getCentre());
    }
    // The settings key opens the window; the row flips the switch; Escape closes it.
    void flipHoverHelp()
    {
        const auto key = bar.getLayout().settingsKey.getCentre();
        bar.mouseDown (test::mouseAt (bar, key.x, key.y));
        ASSERT_EQ (ed.panelModeNow(), editor::Panel::settings);
        auto& overlay = ed.settingsSection().settingsOverlay();
        overlay.setPage (SettingsOverlay::general);
        test::click (overlay, overlay.rects().hoverHelpRow);
        EXPECT_TRUE (overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        ASSERT_EQ (ed.panelModeNow(), editor::Panel::none);
    }
};
} // namespace

TEST (HoverHelpSwitch, OffAHoverSendsNoHelpLineAndOnAgainItDoes)
{
    HoverRig r;
    r.ed.setVisible (true);
    const auto layout = r.bar.getLayout();
    const auto& caption = r.ed.chromeSection().caption();

    r.hoverTab (layout.mixerTab);
    ASSERT_TRUE (caption.showingHoverHelp);
    ASSERT_EQ (caption.getText(), "MIXER VIEW");

    r.flipHoverHelp();
    ASSERT_FALSE (r.ed.settingsSection().settingsOverlay().hoverHelp);
    EXPECT_FALSE (AppSettings::load().hoverHelp);
    EXPECT_FALSE (caption.showingHoverHelp) << "switching it off takes away the line that shows";
    EXPECT_NE (caption.getText(), "MIXER VIEW");
    for (const auto& tab : { layout.patternTab, layout.mixerTab, layout.settingsKey })
    {
        r.hoverTab (tab);
        EXPECT_FALSE (caption.showingHoverHelp);
        EXPECT_TRUE (caption.getText().isEmpty() || ! caption.isVisible()) << caption.getText();
    }

    r.flipHoverHelp();
    ASSERT_TRUE (r.ed.settingsSection().settingsOverlay().hoverHelp);
    r.hoverTab (layout.patternTab);
    EXPECT_TRUE (caption.showingHoverHelp);
    EXPECT_EQ (caption.getText(), "PATTERN VIEW");
    EXPECT_TRUE (caption.isVisible());
}
} // namespace dusker
