// The sound browser as the editor's panel: under the top bar over the band and the top of the
// lanes, the lanes below it still taking clicks; a sound dragged out of the expanded page makes
// it compact, and dropped on a lane it is what that lane then plays through processBlock.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "EditorRig.h"
#include "ui/editor/library/EditorSoundBrowser.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// A drag event that moved from the press point to p (page coordinates).
juce::MouseEvent dragFrom (juce::Component& c, juce::Point<int> press, juce::Point<int> p)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(),
                             juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f,
                             0.0f, 0.0f, &c, &c, now, press.toFloat(), now, 1, false);
}

// The first lane row of the deck whose middle lies in the editor below y, in editor coordinates.
juce::Point<int> laneBelow (DuskerEditor& ed, LaneDeck& deck, int y, int& lane)
{
    for (int dy = 0; dy < deck.getHeight(); ++dy)
    {
        const auto onEditor = ed.getLocalPoint (&deck, juce::Point<int> (deck.getWidth() / 2, dy));
        if (onEditor.y > y + 4 && deck.rowAt (dy) >= 0 && deck.rowAt (dy) == deck.rowAt (dy + 8))
        {
            lane = deck.rowAt (dy);
            return ed.getLocalPoint (&deck, juce::Point<int> (40, dy + 4));
        }
    }
    lane = -1;
    return {};
}

// The browser panel open on the library's last kit, its sound chips shown.
void openLastKit (test::EditorRig& rig)
{
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (ed.chromeSection().useLibraryKit (0));
    rig.tick();
    ed.setPanel (editor::Panel::soundBrowser);
    auto& model = ed.libraryDesk().browser();
    model.openShelf (SoundBrowserModel::libraryShelf);
    ASSERT_FALSE (model.kitCards.empty());
    test::clickAt (ed.librarySection().soundBrowserPage(), ed.librarySection().soundBrowserPage().cardOnPage ((int) model.kitCards.size() - 1).getCentre());
}

// What a lane plays when auditioned: the blocks of its sound, summed into one buffer.
std::vector<float> tapLane (test::EditorRig& rig, int lane)
{
    rig.p().requestAudition (lane, true);
    std::vector<float> out;
    juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
    for (int b = 0; b < 20; ++b)
    {
        juce::MidiBuffer midi;
        buffer.clear();
        rig.p().processBlock (buffer, midi);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 480);
    }
    // Let the voice die away before the next tap.
    for (int b = 0; b < 400; ++b)
    {
        juce::MidiBuffer midi;
        rig.p().processBlock (buffer, midi);
    }
    return out;
}

float peakOf (const std::vector<float>& v)
{
    if (v.empty())
        return 0.0f;
    const auto range = juce::FloatVectorOperations::findMinAndMax (v.data(), (int) v.size());
    return std::max (-range.getStart(), range.getEnd());
}
} // namespace

TEST (EditorSoundBrowserPanel, opensUnderTheTopBarAndTheLanesBelowItStayUsable)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ed.setVisible (true); // the window's hit test starts at a shown editor
    ASSERT_TRUE (rig.loadFirstKit());
    rig.tick();
    ed.setPanel (editor::Panel::soundBrowser);
    auto& page = ed.librarySection().soundBrowserPage();
    ASSERT_TRUE (page.isVisible());
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 44, 1100, 278)) << "over the band and the top of the lanes";
    EXPECT_EQ (page.getBounds(), EditorSoundBrowser::normalArea());

    auto& deck = ed.patternSection().sequencerPanelComponent().laneDeck();
    int lane = -1;
    const auto below = laneBelow (ed, deck, page.getBottom(), lane);
    ASSERT_GE (lane, 1) << "a lane shows below the panel";
    auto* hit = ed.getComponentAt (below);
    ASSERT_NE (hit, nullptr);
    EXPECT_FALSE (hit == &page || page.isParentOf (hit)) << "the panel does not take clicks below its edge";
    EXPECT_TRUE (hit == &deck || deck.isParentOf (hit)) << "the lanes do";
    const auto local = hit->getLocalPoint (&ed, below);
    hit->mouseDown (test::mouseAt (*hit, local.x, local.y));
    hit->mouseUp (test::mouseAt (*hit, local.x, local.y));
    EXPECT_EQ (ed.patternSection().selectedLaneNow(), lane) << "a click on a lane below the panel selects it";
    EXPECT_TRUE (page.isVisible()) << "and the panel stays open";

    // Over the band the panel is on top.
    auto* over = ed.getComponentAt (juce::Point<int> (600, 120));
    EXPECT_TRUE (over == &page || page.isParentOf (over));

    ed.setPanel (editor::Panel::grooves);
    EXPECT_FALSE (page.isVisible()) << "the groove browser takes the sound browser's place";
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::grooves);
    ed.setPanel (editor::Panel::soundBrowser);
    EXPECT_TRUE (page.isVisible());
    ed.setPanel (editor::Panel::soundBrowser);
    EXPECT_FALSE (page.isVisible()) << "asking for the shown panel closes it";
}

TEST (EditorSoundBrowserPanel, aSoundDraggedOutOfTheExpandedPageIsWhatTheLanePlays)
{
    test::EditorRig rig;
    openLastKit (rig);
    ASSERT_FALSE (testing::Test::HasFatalFailure());
    auto& ed = rig.ed();
    auto& page = ed.librarySection().soundBrowserPage();
    auto& model = ed.libraryDesk().browser();
    ASSERT_GE (model.soundCells.size(), 2u);

    test::clickAt (page, page.viewToggle().getCentre());
    ASSERT_TRUE (model.expanded);
    EXPECT_EQ (page.getBounds(), EditorSoundBrowser::expandedArea()) << "expanded, the page hides the lanes";

    // The lane's sound before the drop (the engine takes the loaded kit a block later).
    ASSERT_FALSE (fieldsOf (rig.p()).pattern.lanes.empty());
    std::vector<float> before;
    for (int tries = 0; tries < 50 && peakOf (before) <= 0.001f; ++tries)
    {
        rig.tick();
        rig.block();
        before = tapLane (rig, 0);
    }
    ASSERT_GT (peakOf (before), 0.001f) << fieldsOf (rig.p()).pattern.lanes.size() << " lanes";

    // A sound chip other than the lane's, pressed and moved past the drag threshold.
    int cell = -1;
    for (int i = 0; i < (int) model.soundCells.size() && cell < 0; ++i)
    {
        const auto& s = model.sounds[(size_t) model.soundCells[(size_t) i].index];
        if (s.choice >= 0 && s.id != fieldsOf (rig.p()).pattern.lanes[0].sample.sampleId)
            cell = i;
    }
    ASSERT_GE (cell, 0);
    const int sound = model.soundCells[(size_t) cell].index;
    const auto chip = page.soundOnPage (cell).getCentre();
    juce::String described;
    page.onDragSound = [&] (int index, const juce::Image&, juce::Point<int>) { described = ed.librarySection().soundBrowserShare().dragDescription (index); };
    page.mouseDown (test::mouseAt (page, chip.x, chip.y));
    page.mouseDrag (dragFrom (page, chip, chip + juce::Point<int> (3, 2)));
    EXPECT_TRUE (described.isEmpty()) << "within the threshold it is still a press";
    page.mouseDrag (dragFrom (page, chip, chip + juce::Point<int> (0, 30)));
    ASSERT_EQ (described, ed.librarySection().soundBrowserShare().dragDescription (sound));
    EXPECT_TRUE (page.isCompact());
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 44, 1100, 140)) << "the dragged-from page steps aside to the band's height";

    auto& deck = ed.patternSection().sequencerPanelComponent().laneDeck();
    int y = 0;
    while (y < deck.getHeight() && deck.rowAt (y) != 0)
        ++y;
    ASSERT_EQ (deck.rowAt (y), 0);
    EXPECT_GE (ed.getLocalPoint (&deck, juce::Point<int> (0, y)).y, page.getBottom()) << "lane 0 shows below the compact page";
    ed.patternSection().sequencerPanelComponent().setCardDrops (ed.librarySection().soundBrowserShare().dragInstance(), ed.librarySection().soundBrowserShare().soundChoiceCount(), 0);
    const auto oldSound = fieldsOf (rig.p()).pattern.lanes[0].sample.sampleId;
    juce::DragAndDropTarget::SourceDetails details (described, &page, { deck.getWidth() / 2, y + 2 });
    ASSERT_TRUE (deck.isInterestedInDragSource (details));
    deck.itemDropped (details);
    page.mouseUp (test::mouseAt (page, chip.x, chip.y + 30));
    EXPECT_FALSE (page.isCompact()) << "the drag over, the page comes back";
    EXPECT_EQ (page.getBounds(), EditorSoundBrowser::expandedArea());

    const auto& choice = ed.libraryDesk().soundChoices()[(size_t) model.sounds[(size_t) sound].choice];
    EXPECT_EQ (fieldsOf (rig.p()).pattern.lanes[0].sample.sampleId, choice.sampleId);
    std::vector<float> after;
    for (int tries = 0; tries < 100 && (after.empty() || after == before); ++tries)
    {
        rig.tick();
        after = tapLane (rig, 0);
    }
    EXPECT_GT (peakOf (after), 0.001f) << "the lane plays";
    EXPECT_NE (after, before) << "and what it plays is the dropped sound, not the old one";
    rig.p().undo();
    EXPECT_EQ (fieldsOf (rig.p()).pattern.lanes[0].sample.sampleId, oldSound) << "one undo takes the drop back";
}

TEST (EditorSoundBrowserPanel, aDraggedSoundCarriesThePictureOfItsChipNotThePage)
{
    test::EditorRig rig;
    openLastKit (rig);
    ASSERT_FALSE (testing::Test::HasFatalFailure());
    auto& ed = rig.ed();
    auto& page = ed.librarySection().soundBrowserPage();
    auto& model = ed.libraryDesk().browser();
    int cell = -1;
    for (int i = 0; i < (int) model.soundCells.size() && cell < 0; ++i)
        if (model.sounds[(size_t) model.soundCells[(size_t) i].index].choice >= 0)
            cell = i;
    ASSERT_GE (cell, 0);
    const auto chipArea = page.soundOnPage (cell);
    const auto chip = chipArea.getCentre();

    // The picture: the chip as it rests, with its outline, twice the size plus the shadow's margin.
    const auto picture = page.soundDragImage (cell);
    EXPECT_EQ (picture.getWidth(), 2 * chipArea.getWidth() + 8);
    EXPECT_EQ (picture.getHeight(), 2 * chipArea.getHeight() + 8);
    EXPECT_GT (picture.getPixelAt (picture.getWidth() / 2, picture.getHeight() / 2).getAlpha(), 100) << "the chip";
    EXPECT_EQ (picture.getPixelAt (picture.getWidth() - 1, 0).getAlpha(), 0) << "nothing of the page around it";

    // The editor's drag gets that picture, placed where the chip was under the pointer.
    auto startDrag = page.onDragSound;
    ASSERT_TRUE (startDrag != nullptr);
    juce::Image handed;
    juce::Point<int> offset;
    page.onDragSound = [&] (int index, const juce::Image& image, juce::Point<int> at) {
        handed = image;
        offset = at;
        startDrag (index, image, at);
    };
    page.mouseDown (test::mouseAt (page, chip.x, chip.y));
    page.mouseDrag (dragFrom (page, chip, chip + juce::Point<int> (0, 30)));
    ASSERT_TRUE (handed.isValid());
    EXPECT_EQ (handed.getBounds(), picture.getBounds()) << "the chip's picture, not the page's";
    EXPECT_EQ (offset, chipArea.getPosition() - chip - juce::Point<int> (2, 1));
    page.mouseUp (test::mouseAt (page, chip.x, chip.y + 30));
}
