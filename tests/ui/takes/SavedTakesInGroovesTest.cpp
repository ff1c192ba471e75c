// The saved takes shown inside the groove browser of the real window: the browser's new-take
// place asks what the new take copies right there and makes it, closing the panel closes a saved
// take's menu, the take slots fly in from the band's discs, and the head disc shows what the
// band's disc shows.
#include "../editor/BandClick.h"
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "../TextFit.h"
#include "export/SavedTakes.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
struct TakesRig
{
    test::EditorRig rig;
    DuskerEditor& ed = rig.ed();
    GrooveBrowser& grooves = ed.librarySection().grooveBrowser();

    // A roll kept as takes 1 and 2, take 2 current.
    TakesRig()
    {
        auto& p = rig.p();
        test::clickBand (ed, { 70, 114 }); // ROLL
        rig.tick();
        fieldsOf (p).takes.clear();
        for (int i = 0; i < 2; ++i)
        {
            auto take = ed.patternSection().takeRowOps().captureTake();
            take.number = i + 1;
            fieldsOf (p).takes.push_back (take);
        }
        p.setActiveTakeIndex (1);
        ed.patternSection().refreshBand();
    }
    void click (juce::Point<int> at)
    {
        grooves.mouseMove (test::mouseAt (grooves, at.x, at.y, {}));
        grooves.mouseDown (test::mouseAt (grooves, at.x, at.y, juce::ModifierKeys::leftButtonModifier));
        grooves.mouseUp (test::mouseAt (grooves, at.x, at.y, juce::ModifierKeys::leftButtonModifier));
    }
};

// How far apart two pictures of one size are, on average over their channels (0..255); with
// round, only inside the circle they fill.
double meanDifference (const juce::Image& a, const juce::Image& b, bool round = false)
{
    double sum = 0.0;
    int counted = 0;
    const float cx = (float) a.getWidth() * 0.5f, cy = (float) a.getHeight() * 0.5f, r = 0.9f * cx;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            if (round && juce::Point<float> ((float) x - cx, (float) y - cy).getDistanceFromOrigin() > r)
                continue;
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
            ++counted;
        }
    return sum / (3.0 * juce::jmax (1, counted));
}
} // namespace

TEST (SavedTakesInGrooves, TheNewTakePlaceAsksThereAndMakesTheTake)
{
    TakesRig r;
    auto& p = r.rig.p();
    auto& popover = r.ed.patternSection().newTakeOptions();

    // From the band the popover opens at the band's empty slot.
    test::clickBand (r.ed, r.ed.patternSection().machineBand().getPosition() + r.ed.patternSection().machineBand().addTakeRect().getCentre());
    ASSERT_TRUE (popover.isVisible());
    const auto fromBand = popover.card (0);
    popover.dismiss();

    test::clickBand (r.ed, { 771, 69 }); // TAKES
    ASSERT_EQ (r.ed.panelModeNow(), editor::Panel::savedTakes);
    r.grooves.finishAnimations();
    ASSERT_TRUE (r.grooves.canKeepNow()) << "with the saved takes shown the place makes a new take";
    const auto place = r.grooves.newTakeSlotBounds();
    EXPECT_EQ (place, juce::Rectangle<int> (866 + 54 * 2, 198, 52, 62));
    EXPECT_EQ (GrooveBrowser::hintFor (r.grooves, { GrooveBrowser::newTakeSlot, -1 }), "NEW TAKE");
    r.click (place.getCentre());
    ASSERT_TRUE (popover.isVisible());
    EXPECT_NE (popover.card (0), fromBand) << "it opens at the browser's place";
    EXPECT_LT (std::abs (popover.card (0).getCentreX() - (place.getCentreX() + r.grooves.getX())), 300);

    popover.choose (TakeCopyOptions::all());
    ASSERT_EQ (fieldsOf (p).takes.size(), 3u);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 2);
    EXPECT_EQ (fieldsOf (p).takes[2].pattern.lanes.size(), fieldsOf (p).takes[1].pattern.lanes.size());
}

TEST (SavedTakesInGrooves, ClosingThePanelClosesASavedTakesMenu)
{
    TakesRig r;
    juce::File written;
    const auto tree = r.rig.p().writeTake (r.ed.patternSection().takeRowOps().captureTake(), "Kept");
    ASSERT_TRUE (takes::saveTake (presetsFolder(), "Kept", "TAKES", tree, &written).wasOk());
    r.ed.librarySection().toggleSavedTakes();
    r.grooves.finishAnimations();
    r.ed.librarySection().showSavedTakeMenu (written.getFullPathName(), { 300, 300, 31, 22 });
    ASSERT_TRUE (r.ed.inkMenu().isVisible());
    r.ed.setPanel (editor::Panel::none);
    EXPECT_FALSE (r.ed.inkMenu().isVisible());
}

TEST (SavedTakesInGrooves, TheSlotsFlyInFromTheBandsDiscs)
{
    TakesRig r;
    test::clickBand (r.ed, { 771, 69 }); // TAKES
    ASSERT_EQ (r.ed.panelModeNow(), editor::Panel::savedTakes);
    // The first frame: each slot sits on its band disc, at the disc's size.
    r.grooves.stepAnimation (0.0f);
    ASSERT_LT (r.grooves.openAmount(), 0.01f);
    const auto bandDisc = r.ed.getLocalArea (&r.ed.patternSection().machineBand(), r.ed.patternSection().machineBand().takeDiscBounds (1)).getCentre().toFloat()
                        - r.grooves.getPosition().toFloat();
    const auto start = r.grooves.takeSlotPlace (1);
    EXPECT_NEAR (start.centre.x, bandDisc.x, 1.0f);
    EXPECT_NEAR (start.centre.y, bandDisc.y, 1.0f);
    EXPECT_NEAR (start.radius, 22.0f, 0.5f);
    EXPECT_LT (r.grooves.takeSlotPlace (3).alpha, 0.01f) << "a place with no band disc fades in";

    // Midway it is on the line between the two, and at the end in its slot.
    r.grooves.stepAnimation (120.0f);
    const float o = r.grooves.openAmount();
    ASSERT_GT (o, 0.05f);
    ASSERT_LT (o, 0.95f);
    const auto mid = r.grooves.takeSlotPlace (1);
    const juce::Point<float> home (866.0f + 54.0f + 26.0f, 198.0f + 26.0f);
    EXPECT_NEAR (mid.centre.x, bandDisc.x + (home.x - bandDisc.x) * o, 0.5f);
    EXPECT_NEAR (mid.centre.y, bandDisc.y + (home.y - bandDisc.y) * o, 0.5f);
    r.grooves.finishAnimations();
    EXPECT_EQ (r.grooves.takeSlotPlace (1).centre, home);

    // Painted where the place says: the slot's box differs from the same box with no takes.
    const auto box = juce::Rectangle<float> (52.0f, 52.0f).withCentre (home).toNearestInt();
    const auto withTakes = test::snapshot (r.grooves).getClippedImage (box);
    r.grooves.setTakeSlots ({}, -1, false);
    const auto without = test::snapshot (r.grooves).getClippedImage (box);
    EXPECT_GT (meanDifference (withTakes, without), 4.0);
}

TEST (SavedTakesInGrooves, TheHeadDiscShowsWhatTheBandsDiscShows)
{
    TakesRig r;
    r.ed.setPanel (editor::Panel::grooves);
    r.grooves.finishAnimations();
    auto& vinyl = r.ed.patternSection().vinylDisc();
    ASSERT_GT (vinyl.getWidth(), 0);
    const auto centre = r.grooves.discPlacement();
    const float side = 128.0f * 1.125f;
    const auto square = juce::Rectangle<float> (side, side).withCentre (centre).toNearestInt().reduced (2);
    const auto head = test::snapshot (r.grooves).getClippedImage (square);
    const auto own = const_cast<VinylDisc&> (vinyl).createComponentSnapshot (vinyl.getLocalBounds())
                         .rescaled (square.getWidth() + 4, square.getHeight() + 4, juce::Graphics::highResamplingQuality)
                         .getClippedImage ({ 2, 2, square.getWidth(), square.getHeight() });
    EXPECT_LT (meanDifference (head, own, true), 12.0) << "the band's own disc, scaled into the head";
}

// With the saved takes shown, the numbers under the head's places count the takes: each take
// its own number, the new-take place the number of the take it makes, an empty place none.
TEST (SavedTakesInGrooves, TheSlotNumbersCountTheTakes)
{
    for (const size_t takes : { (size_t) 1, (size_t) 2 })
    {
        SCOPED_TRACE (juce::String ((int) takes) + " takes");
        test::WatchedTypefaces watched;
        TakesRig r;
        auto& p = r.rig.p();
        fieldsOf (p).takes.resize (takes);
        p.setActiveTakeIndex (0);
        r.ed.patternSection().refreshBand();
        test::clickBand (r.ed, { 771, 69 }); // TAKES
        ASSERT_EQ (r.ed.panelModeNow(), editor::Panel::savedTakes);
        r.grooves.finishAnimations();
        test::TextFitRecorder recorder (juce::Image (juce::Image::ARGB, r.grooves.getWidth(), r.grooves.getHeight(), true));
        {
            juce::Graphics g (recorder);
            r.grooves.paintEntireComponent (g, false);
        }
        for (int j = 0; j < 4; ++j)
        {
            const auto place = r.grooves.takeSlotPlace (j);
            const juce::Rectangle<int> under (juce::roundToInt (place.centre.x) - 24, juce::roundToInt (place.centre.y + place.radius) + 3, 48, 12);
            juce::StringArray shown;
            for (const auto& t : recorder.laid)
                if (t.box == under)
                    shown.add (t.text);
            const auto want = j <= (int) takes ? juce::StringArray (juce::String (j + 1)) : juce::StringArray();
            EXPECT_EQ (shown, want) << "place " << j;
        }
    }
}
} // namespace dusker
