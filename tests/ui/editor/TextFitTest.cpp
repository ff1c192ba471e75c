// The pages a producer reads most, in the real editor at display scales 1 and 2: every text
// drawn fits the box it was laid out in and no two texts are drawn over each other. The
// typefaces are watched from before the window is built, so each text is seen laid out.
#include "../TextFit.h"
#include "BandClick.h"
#include "EditorRig.h"
#include "MenuAndField.h"
#include "ui/browsers/SoundBrowserModel.h"
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Fonts.h"
#include "ui/chrome/TopBar.h"
#include "../UiTestSupport.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Drives the real editor to one page per test and checks the text painted there. A test opens its
// page through the model, a callback or made-up mouse events, asserts that the page really shows,
// then hands the component to problems(), which answers with an empty string when both scales are
// clear. The sound band and hover line tests also paint once into a recorder of their own, to
// compare single glyph boxes. The first test uses no editor: it feeds the check a component with
// known faults.
struct FitRig
{
    FitRig()
    {
        rig = std::make_unique<test::EditorRig>();
        ed().setBounds (0, 0, 1100, 668);
        // Set before the key press below, so a roll that the key sets off asks for the same seed
        // on every run.
        ed().patternSection().loopRoller().nextSeed = [] { return 0x5eed0094ull; };
        // EXPECT and not ASSERT: googletest's fatal checks return from the function, which a
        // constructor does not allow. After a failure here the test body still runs.
        EXPECT_TRUE (ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
        rig->settle();
    }
    DuskerEditor& ed() { return rig->ed(); }

    // Both scales' problems, named by scale; the paintings are kept beside the window's
    // screenshots, in build/screenshots/text-fit.
    juce::String problems (juce::Component& c)
    {
        juce::String out;
        // Googletest knows a current test only while one runs, so problems() has to be called from
        // within a test.
        const juce::String name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const auto folder = test::builtFactoryContent().getParentDirectory().getParentDirectory().getChildFile ("screenshots/text-fit");
        // The picture count rises once per scale, not once per call: a test's first call writes
        // pictures 1-x1 and 2-x2, its second 3-x1 and 4-x2. Two checks of the same page therefore
        // never overwrite each other's files.
        for (const float scale : { 1.0f, 2.0f })
            if (const auto found = test::textProblems (c, scale, folder.getChildFile (name + "-" + c.getName().replace (" ", "") + juce::String (++pictures) + "-x" + juce::String (scale, 0) + ".png"));
                ! found.empty())
                out << "at scale " << juce::String (scale, 0) << ":\n" << test::describe (found) << "\n";
        return out;
    }

    // Declared before the rig, so it is built first and destroyed last: the watch covers the
    // editor's whole life. The editor itself is made only in the constructor's body.
    test::WatchedTypefaces watched;
    std::unique_ptr<test::EditorRig> rig;
    int pictures = 0;
};
} // namespace

// The check itself: a name cut short of its box and a label drawn over another are both told.
TEST (TextFit, TheCheckTellsACutTextAndTwoTextsOverEachOther)
{
    test::WatchedTypefaces watched;
    // Three faulty texts and one good one: a long name in a 60 px box, two captions on one row
    // whose boxes start 10 px apart, and FITS alone on its row to show that the check does not
    // report everything.
    struct Painted : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.setFont (fonts::bold (12.0f));
            g.drawText ("FACTORY CLOSE MIC KIT", 0, 0, 60, 20, juce::Justification::centredLeft, true);
            g.drawText ("SHAPE", 0, 30, 80, 20, juce::Justification::centredLeft, false);
            g.drawText ("FADE 25", 10, 30, 80, 20, juce::Justification::centredLeft, false);
            g.drawText ("FITS", 0, 60, 80, 20, juce::Justification::centredLeft, false);
        }
    } painted;
    painted.setSize (100, 90);
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto found = test::textProblems (painted, scale);
        juce::StringArray texts;
        for (const auto& p : found)
            texts.addIfNotAlreadyThere (p.text);
        // The problem carries the whole text that was asked for, even though drawText was allowed
        // to shorten it with an ellipsis.
        EXPECT_TRUE (texts.contains ("FACTORY CLOSE MIC KIT")) << test::describe (found);
        // Either name will do, since an overlap concerns a pair and may be told under one of the
        // two.
        EXPECT_TRUE (texts.contains ("SHAPE") || texts.contains ("FADE 25")) << test::describe (found);
        EXPECT_FALSE (texts.contains ("FITS"));
    }
}

TEST (TextFit, TheSoundBrowsersKitCardsAndSoundCells)
{
    FitRig r;
    auto& ed = r.ed();
    ed.setPanel (editor::Panel::soundBrowser);
    auto& model = ed.libraryDesk().browser();
    model.openShelf (SoundBrowserModel::libraryShelf);
    r.rig->settle();
    auto& page = ed.librarySection().soundBrowserPage();
    ASSERT_TRUE (page.isVisible());
    // Without cards there would be little text to check and the empty answer below would prove
    // nothing; the sound cells are asserted for the same reason.
    ASSERT_FALSE (model.kitCards.empty());
    EXPECT_EQ (r.problems (page), "") << "the kit cards";
    model.openKit (model.lanesKitKey, -1, true);
    r.rig->settle();
    ASSERT_FALSE (model.soundCells.empty());
    EXPECT_EQ (r.problems (page), "") << "the open kit's sound cells";
}

TEST (TextFit, TheSoundBandWithAFadeRetrigger)
{
    FitRig r;
    auto& p = r.rig->p();
    // The pattern is written directly, so patternChanged() has to follow before the lane is
    // selected and the rig settles. The 25 ms here is what the caption "FADE 25" asserted below
    // shows.
    fieldsOf (p).pattern.lanes[0].retrig = 2;
    fieldsOf (p).pattern.lanes[0].fadeMs = 25.0f;
    p.patternChanged();
    r.ed().patternSection().selectLane (0);
    r.rig->settle();
    auto& band = r.ed().soundSection().soundBandView();
    ASSERT_TRUE (band.isVisible());
    EXPECT_EQ (r.problems (band), "");
    // The chip, with the paper it cuts into the frame's edge 5 px before it, leaves the SHAPE
    // caption's letters clear.
    ASSERT_EQ (band.retriggerCaption(), "FADE 25");
    // The band's texts were already drawn by problems() above; the typefaces are renewed ahead of
    // this second painting.
    test::WatchedTypefaces::renew();
    test::TextFitRecorder recorder (juce::Image (juce::Image::ARGB, band.getWidth(), band.getHeight(), true));
    {
        juce::Graphics g (recorder);
        band.paintEntireComponent (g, false);
    }
    // Grows to the union of the glyph boxes of SHAPE. It stays empty if that text was never drawn,
    // which the assert after the loop catches.
    juce::Rectangle<float> shape;
    for (const auto& t : recorder.laid)
        if (t.text == "SHAPE")
            for (size_t k = t.firstGlyph; k < t.firstGlyph + t.glyphCount; ++k)
                shape = shape.isEmpty() ? recorder.glyphs[k].box : shape.getUnion (recorder.glyphs[k].box);
    ASSERT_FALSE (shape.isEmpty());
    // The chip's bounds are in the editor's coordinates, the recorded glyphs in the band's, so the
    // chip is converted before they are compared.
    const auto chip = band.getLocalArea (&r.ed(), band.retriggerChipBounds()).toFloat();
    // With letters ending at x = 100, a chip starting at 105 fails and one at 106 passes.
    EXPECT_GT (chip.getX() - 5.0f, shape.getRight()) << chip.toString() << " by " << shape.toString();
}

TEST (TextFit, TheStepsHoverLine)
{
    FitRig r;
    auto& p = r.rig->p();
    auto& panel = r.ed().patternSection().sequencerPanelComponent();
    int step = -1;
    for (int s = 0; s < 16 && step < 0; ++s)
        if (! fieldsOf (p).pattern.lanes[0].steps[(size_t) s].empty())
            step = s;
    ASSERT_GE (step, 0);
    auto* grid = panel.gridOf (0);
    ASSERT_NE (grid, nullptr);
    // The pointer over a hit of the first bar's steps, as a producer moves it.
    const juce::Point<int> at (juce::roundToInt (((float) step + 0.5f) * grid->stepWidth()), grid->getHeight() - 3);
    grid->mouseMove (test::mouseAt (*grid, at.x, at.y));
    auto& chip = r.ed().chromeSection().captionChipComponent();
    ASSERT_EQ (chip.getText(), "DRAG: VELOCITY / DOUBLE-CLICK: EDIT");
    ASSERT_TRUE (chip.isVisible());
    EXPECT_EQ (r.problems (chip), "");
    // Its two parts stand on lines of their own; a word never breaks at its hyphen.
    test::WatchedTypefaces::renew();
    test::TextFitRecorder recorder (juce::Image (juce::Image::ARGB, chip.getWidth(), chip.getHeight(), true));
    {
        juce::Graphics g (recorder);
        chip.paintEntireComponent (g, false);
    }
    juce::StringArray lines;
    for (const auto& t : recorder.laid)
    {
        lines.add (t.text);
        const auto& first = recorder.glyphs[t.firstGlyph].box;
        // Glyphs of one line differ a little in height, so their bottoms may lie up to 6 px from
        // the first glyph's; a wrapped word would land further down.
        for (size_t k = t.firstGlyph; k < t.firstGlyph + t.glyphCount; ++k)
            EXPECT_LT (std::abs (recorder.glyphs[k].box.getBottom() - first.getBottom()), 6.0f) << t.text << " is one line";
    }
    // Both layouts are accepted, but a split may fall only between the two parts, where the slash
    // is dropped.
    if (lines.size() > 1)
        EXPECT_EQ (lines, juce::StringArray ({ "DRAG: VELOCITY", "DOUBLE-CLICK: EDIT" }));
    else
        EXPECT_EQ (lines, juce::StringArray ("DRAG: VELOCITY / DOUBLE-CLICK: EDIT"));
    EXPECT_LE (recorder.glyphs.back().box.getRight(), (float) chip.getWidth()) << "inside the chip";
}

TEST (TextFit, TheMixersLaneSheet)
{
    FitRig r;
    auto& ed = r.ed();
    auto& top = const_cast<TopBar&> (ed.chromeSection().topBarComponent());
    const auto tab = top.getLayout().mixerTab.getCentre();
    top.mouseDown (test::mouseAt (top, tab.x, tab.y));
    top.mouseUp (test::mouseAt (top, tab.x, tab.y));
    ASSERT_EQ (ed.pageNow(), editor::Page::mixer);
    r.rig->tick();
    // Lane 0's name double-clicked on its strip opens its sheet.
    auto& mixer = ed.mixerSection().mixerPanel();
    const auto at = mixer.stripLayouts()[0].nameBox.getCentre();
    // A full first click and a tick come before the double-click event, which carries a click
    // count of 2.
    mixer.mouseDown (test::mouseAt (mixer, at.x, at.y));
    mixer.mouseUp (test::mouseAt (mixer, at.x, at.y));
    r.rig->tick();
    mixer.mouseDoubleClick (test::mouseAt (mixer, at.x, at.y, juce::ModifierKeys::leftButtonModifier, 2));
    r.rig->tick();
    auto& sheet = ed.mixerSection().laneEditorPanel();
    ASSERT_TRUE (sheet.isVisible());
    EXPECT_EQ (r.problems (sheet), "");
}

TEST (TextFit, TheFilesPagesFolderMenu)
{
    FitRig r;
    auto& ed = r.ed();
    ed.setPanel (editor::Panel::settings);
    r.rig->settle();
    auto& settings = ed.settingsSection().settingsOverlay();
    ASSERT_TRUE (settings.onChangeLibraryFolder);
    settings.onChangeLibraryFolder ({ 300, 200, 60, 20 });
    ed.inkMenu().fadeTick (500.0f); // the menu's fade-in comes to rest
    ASSERT_TRUE (ed.inkMenu().isVisible());
    EXPECT_EQ (r.problems (ed.inkMenu()), "");
}

TEST (TextFit, TheGrooveBrowsersTakesHead)
{
    FitRig r;
    auto& ed = r.ed();
    // The click lands on a fixed point of the window, so the assert on the next line also tells
    // when the button is no longer there.
    test::clickBand (ed, { 771, 69 }); // TAKES
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::savedTakes);
    auto& grooves = ed.librarySection().grooveBrowser();
    grooves.finishAnimations();
    EXPECT_EQ (r.problems (grooves), "");
}
