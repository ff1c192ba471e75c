// The generator band in the real window: where it lies, its roll button rolling the loop with the
// factory pack, and its genre chip choosing the genre of the next roll through the picker.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/generator/BandLink.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// A press and release at a point of the editor's space, delivered to the band as its parent would.
void clickBand (DuskerEditor& ed, int x, int y)
{
    auto& band = ed.patternSection().machineBand();
    band.mouseDown (test::mouseAt (band, x - band.getX(), y - band.getY()));
    band.mouseUp (test::mouseAt (band, x - band.getX(), y - band.getY()));
}

constexpr int rollX = 70, rollY = 114;     // the roll button's centre
constexpr int genreX = 150, genreY = 68;   // the genre title of the chip
} // namespace

TEST (EditorBand, LiesAboveTheSequencerOnThePatternPageOnly)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    const auto& band = ed.patternSection().machineBand();
    EXPECT_EQ (band.getParentComponent(), &ed);
    EXPECT_EQ (band.getBounds(), juce::Rectangle<int> (0, 44, 1100, 140));
    EXPECT_TRUE (band.isVisible());
    EXPECT_EQ (ed.layoutRegions().recordBar.getY(), band.getBottom()) << "the face switch's strip starts below the band";
    EXPECT_EQ (ed.layoutRegions().content.getY(), ed.layoutRegions().recordBar.getBottom()) << "the sequencer below it";

    // The vinyl is the band's child at its right end.
    const auto& vinyl = ed.patternSection().vinylDisc();
    EXPECT_EQ (vinyl.getParentComponent(), &band);
    EXPECT_EQ (vinyl.getBounds() + band.getPosition(), juce::Rectangle<int> (944, 50, 128, 128));
    EXPECT_EQ (vinyl.getRings().size(), fieldsOf (rig.p()).pattern.lanes.size());

    ed.setPage (editor::Page::mixer);
    EXPECT_TRUE (band.getBounds().isEmpty());
    rig.tick();
    ed.setPage (editor::Page::pattern);
    EXPECT_EQ (band.getBounds(), juce::Rectangle<int> (0, 44, 1100, 140));
    EXPECT_EQ (vinyl.getBounds() + band.getPosition(), juce::Rectangle<int> (944, 50, 128, 128));
}

TEST (EditorBand, TheRollButtonRollsTheLoopWithTheFactoryPack)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& p = rig.p();
    ASSERT_FALSE (fieldsOf (p).library.getKits().empty()) << "the factory pack is in the fresh data root";
    const auto before = takeFingerprint (fieldsOf (p).pattern);
    const auto undoBefore = fieldsOf (p).undoHistory.undoCount();

    clickBand (ed, rollX, rollY);
    rig.tick();

    const auto caption = ed.chromeSection().caption().getText();
    EXPECT_TRUE (caption.startsWith ("THIS ROLL: ")) << caption;
    ASSERT_NE (fieldsOf (p).undoHistory.newest(), nullptr);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "GENERATE");
    EXPECT_GT (fieldsOf (p).undoHistory.undoCount(), undoBefore);
    EXPECT_GT (test::hitCount (fieldsOf (p).pattern), 0);
    EXPECT_NE (takeFingerprint (fieldsOf (p).pattern), before);

    // The band and the vinyl show the rolled loop: the die turns and a take disc holds it.
    const auto& band = ed.patternSection().machineBand();
    EXPECT_TRUE (band.spinTween.running || band.bounceTween.running);
    ASSERT_FALSE (band.takes.empty());
    EXPECT_EQ (band.takes[(size_t) juce::jmax (0, band.current)].fingerprint, takeFingerprint (fieldsOf (p).pattern));
    EXPECT_EQ (ed.patternSection().vinylDisc().getRings().size(), fieldsOf (p).pattern.lanes.size());

    // A press that leaves the button before its release rolls nothing.
    const auto rolled = takeFingerprint (fieldsOf (p).pattern);
    auto& b = ed.patternSection().machineBand();
    b.mouseDown (test::mouseAt (b, rollX, rollY - b.getY()));
    b.mouseDrag (test::mouseAt (b, 400, 100));
    b.mouseUp (test::mouseAt (b, 400, 100));
    EXPECT_EQ (takeFingerprint (fieldsOf (p).pattern), rolled);
}

TEST (EditorBand, TheGenreChipPicksTheNextRollsGenreThroughThePicker)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& p = rig.p();
    const int family = fieldsOf (p).rollRecipe.family;
    const auto genre = ed.patternSection().machineBand().genreName;

    clickBand (ed, genreX, genreY);
    auto& picker = ed.patternSection().genrePicker();
    ASSERT_TRUE (picker.isVisible());
    EXPECT_EQ (picker.getBounds(), ed.getLocalBounds()) << "the picker covers the window";

    // Down shows the next genre's column; return picks it with any drummer.
    picker.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    picker.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    rig.tick();
    EXPECT_FALSE (picker.openToggle.target);
    EXPECT_NE (fieldsOf (p).rollRecipe.family, family);
    EXPECT_EQ (fieldsOf (p).rollRecipe.variant, -1);
    EXPECT_TRUE (ed.chromeSection().caption().getText().endsWith (juce::String::fromUTF8 (" \xe2\x80\x94 THE NEXT ROLL")))
        << ed.chromeSection().caption().getText();
    EXPECT_NE (ed.patternSection().machineBand().genreName, genre) << "the chip shows the new genre";

    // Escape closes a picker opened again, through the editor's overlay chain.
    clickBand (ed, genreX, genreY);
    ASSERT_TRUE (picker.isVisible());
    EXPECT_TRUE (ed.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (picker.openToggle.target) << "the picker fades out";
    EXPECT_FALSE (ed.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "a closing picker takes no second Escape";
}
