// The sound band in the real editor: it shows the selected lane with its kit sound, and its
// handles, wheel and rows edit that lane of the live pattern, one undo step a drag.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "core/LaneFactory.h"

using namespace dusker;

namespace
{
struct Rig : test::EditorRig
{
    Rig()
    {
        auto& pattern = p().pattern;
        pattern.lanes.clear();
        const Role roles[] = { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::clap, Role::tom,
                               Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::clap, Role::tom };
        for (auto role : roles)
            pattern.lanes.push_back (makeLane (role));
        loaded = loadFirstKit();
        editor->setBounds (0, 0, 1100, 668);
        tick();
    }
    SoundBand& band() { return editor->soundBandView(); }
    juce::MouseEvent at (juce::Point<float> editorPoint, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        return test::mouseAt (band(), editorPoint - band().getPosition().toFloat(), mods);
    }
    bool loaded = false;
};
} // namespace

TEST (EditorSoundBand, ShowsTheSelectedLaneAndItsHandlesTrimIt)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    auto& band = rig.band();
    EXPECT_TRUE (band.isVisible());
    EXPECT_EQ (band.getBounds(), juce::Rectangle<int> (0, 470, 1100, 138));

    struct Case
    {
        int lane;
    };
    for (const Case c : { Case { 0 }, Case { 11 } })
    {
        SCOPED_TRACE (c.lane);
        rig.editor->selectLane (c.lane);
        rig.tick();
        const auto& lane = rig.p().pattern.lanes[(size_t) c.lane];
        EXPECT_EQ (band.shownLaneIndex(), c.lane);
        EXPECT_EQ (band.legendText(), lane.name.toUpperCase());
        ASSERT_NE (band.wavePeaks().sample(), nullptr);
        EXPECT_EQ (band.wavePeaks().sample().get(), rig.p().soundBank.getCurrent()->samples[(size_t) c.lane].get());
    }

    // Drag lane 12's end handle to the middle of the wave: one undo step for the whole drag.
    const auto wave = band.waveRect();
    const juce::Point<float> handle (wave.getRight(), wave.getCentreY());
    const int stepsBefore = rig.p().undoHistory.undoCount();
    band.mouseMove (rig.at (handle));
    band.mouseDown (rig.at (handle));
    for (float x = wave.getRight() - 10.0f; x >= wave.getCentreX(); x -= 10.0f)
        band.mouseDrag (rig.at ({ x, wave.getCentreY() }));
    band.mouseDrag (rig.at ({ wave.getCentreX(), wave.getCentreY() }));
    band.mouseUp (rig.at ({ wave.getCentreX(), wave.getCentreY() }));
    rig.tick();
    const auto& lane12 = rig.p().pattern.lanes[11];
    EXPECT_NEAR (lane12.masterTrimEnd, 0.5f, 1.0f / wave.getWidth());
    EXPECT_EQ (band.shownTrimEnd(), lane12.masterTrimEnd);
    EXPECT_EQ (rig.p().undoHistory.undoCount(), stepsBefore + 1);
    rig.p().undo();
    rig.tick();
    EXPECT_EQ (rig.p().pattern.lanes[11].masterTrimEnd, 1.0f);
    EXPECT_EQ (band.shownTrimEnd(), 1.0f);

    // The wheel zooms the wave; a click on layer A's row shapes layer A and a new view starts.
    band.mouseWheelMove (rig.at ({ wave.getCentreX(), wave.getCentreY() + 10.0f }), test::wheel (1.0f / 3.0f));
    EXPECT_LT (band.shownViewWidth(), 0.51);
    const auto row = SoundBand::layerRowBounds (0).toFloat().getCentre();
    band.mouseDown (rig.at (row));
    band.mouseUp (rig.at (row));
    rig.tick();
    EXPECT_EQ (band.shownLayer(), 0);
    EXPECT_EQ (band.shownViewWidth(), 1.0);
}
