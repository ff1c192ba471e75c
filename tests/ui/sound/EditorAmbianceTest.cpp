// Recording an ambiance bed in the real editor: the selected blank ambiance lane's well arms the
// kit builder's mic (a fake input device), records it, and the recording lands on the lane as
// its sound, in the "Ambiances" folder, with one undo step.
#include <gtest/gtest.h>
#include "../../kitbuilder/FakeInputDevices.h"
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "ui/sequencer/PatternUtilities.h"
#include "MessageLoop.h"
#include "core/DataFolders.h"
#include "core/LaneFactory.h"
#include "kitbuilder/DeviceCapture.h"
#include "kitbuilder/KitBuilderService.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct Rig : test::EditorRig
{
    Rig()
    {
        auto& pattern = fieldsOf (p()).pattern;
        pattern.lanes.clear();
        for (auto role : { Role::kick, Role::snare, Role::ambiance })
            pattern.lanes.push_back (makeLane (role));
        p().patternChanged();
        editor->setBounds (0, 0, 1100, 668);
        world.add ("USB Microphone");
        // The mic the kit builder listens to is the fake device type's.
        auto& builder = p().getKitBuilder();
        builder.setMicInput ("USB Microphone", 0);
        listened = builder.listen (std::make_unique<kit::DeviceCapture> ("USB Microphone", 0, [this] {
            return std::unique_ptr<juce::AudioIODeviceType> (std::make_unique<test::FakeInputDeviceType> (world));
        }));
        editor->patternSection().selectLane (2);
        tick();
    }
    SoundBand& band() { return editor->soundSection().soundBandView(); }
    void click (juce::Point<float> editorPoint)
    {
        const auto local = editorPoint - band().getPosition().toFloat();
        band().mouseMove (test::mouseAt (band(), local));
        band().mouseDown (test::mouseAt (band(), local));
        band().mouseUp (test::mouseAt (band(), local));
        tick();
    }
    // Runs the message loop (the kit builder's timer, the device's messages) and the editor's tick.
    bool runUntil (const std::function<bool()>& condition, int timeoutMs = 8000)
    {
        return testsupport::runMessageLoopUntil ([&] {
            tick();
            return condition();
        }, timeoutMs);
    }
    test::FakeDeviceWorld world;
    juce::String listened;
};
} // namespace

TEST (EditorAmbiance, RecordsABedFromTheMicOntoTheBlankLane)
{
    Rig rig;
    ASSERT_EQ (rig.listened, "");
    auto& band = rig.band();
    ASSERT_EQ (band.shownLaneIndex(), 2);
    ASSERT_TRUE (band.showsAmbianceWell());
    EXPECT_FALSE (band.shownWellState().armed);

    // RECORD… arms the mic: the well shows it ready, with its name.
    rig.click (band.wellRegions().recordKey.toFloat().getCentre());
    const auto& armed = band.shownWellState();
    EXPECT_TRUE (armed.armed);
    EXPECT_TRUE (armed.sourceReady);
    EXPECT_EQ (armed.source, rig.p().getKitBuilder().sourceLabel());
    EXPECT_FALSE (armed.source.isEmpty());

    // The round key records.
    rig.click (band.wellRegions().recordKey.toFloat().getCentre());
    EXPECT_TRUE (band.shownWellState().recording);
    EXPECT_EQ (rig.editor->chromeSection().caption().getText(), "RECORDING " + armed.source.toUpperCase());
    ASSERT_TRUE (rig.runUntil ([&] { return band.shownWellState().seconds >= 2.5f; }));
    EXPECT_FALSE (band.shownWellState().levels.empty());

    // A click anywhere in the well stops it; the take becomes the lane's sound.
    const int before = fieldsOf (rig.p()).undoHistory.undoCount();
    rig.click ({ 520.0f, 530.0f });
    ASSERT_TRUE (rig.runUntil ([&] { return ! fieldsOf (rig.p()).pattern.lanes[2].sample.isEmpty(); }));
    const auto& lane = fieldsOf (rig.p()).pattern.lanes[2];
    EXPECT_EQ (lane.role, Role::ambiance);
    EXPECT_EQ (rig.editor->chromeSection().caption().getText(), "AN AMBIANCE FROM THE MIC");
    EXPECT_TRUE (dataRoot().getChildFile ("Ambiances").getChildFile ("Ambiance 01.wav").existsAsFile());
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 1);
    EXPECT_FALSE (band.showsAmbianceWell());
    EXPECT_FALSE (band.shownWellState().armed);
    EXPECT_FALSE (band.shownWellState().recording);
}

TEST (EditorAmbiance, BackAndAnotherLaneLeaveTheArming)
{
    Rig rig;
    auto& band = rig.band();
    rig.click (band.wellRegions().recordKey.toFloat().getCentre());
    ASSERT_TRUE (band.shownWellState().armed);

    // Another lane hides the record controls; the armed lane shows them again.
    rig.editor->patternSection().selectLane (0);
    rig.tick();
    EXPECT_FALSE (band.shownWellState().armed);
    rig.editor->patternSection().selectLane (2);
    rig.tick();
    EXPECT_TRUE (band.shownWellState().armed);

    rig.click (band.wellRegions().backKey.toFloat().getCentre());
    EXPECT_FALSE (band.shownWellState().armed);
    EXPECT_EQ (band.wellRegions().title, juce::Rectangle<int> (474, 524, 268, 22));
}

// A session opened while the mic records (a host restore, "Load original session") ends the
// recording: nothing lands on the new session's lane of the same place, and no file is kept.
TEST (EditorAmbiance, ASessionOpenedDuringARecordingStopsItAndRecordsNothingIntoIt)
{
    Rig rig;
    auto& band = rig.band();
    juce::MemoryBlock saved;
    rig.p().getStateInformation (saved);
    rig.click (band.wellRegions().recordKey.toFloat().getCentre());
    rig.click (band.wellRegions().recordKey.toFloat().getCentre());
    ASSERT_TRUE (band.shownWellState().recording);
    ASSERT_TRUE (rig.runUntil ([&] { return band.shownWellState().seconds >= 2.5f; }));

    rig.p().setStateInformation (saved.getData(), (int) saved.getSize());
    rig.tick();
    auto& builder = rig.p().getKitBuilder();
    EXPECT_FALSE (band.shownWellState().recording);
    EXPECT_FALSE (band.shownWellState().armed);

    // A stop that comes now has nothing to land.
    const int before = fieldsOf (rig.p()).undoHistory.undoCount();
    builder.stopRecording();
    EXPECT_TRUE (rig.runUntil ([&] { return builder.getRecorder().state() == kit::Recorder::idle; }, 3000));
    rig.runUntil ([] { return false; }, 1000);
    ASSERT_EQ (fieldsOf (rig.p()).pattern.lanes.size(), 3u);
    EXPECT_TRUE (fieldsOf (rig.p()).pattern.lanes[2].sample.isEmpty());
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before);
    EXPECT_EQ (dataRoot().getChildFile ("Ambiances").findChildFiles (juce::File::findFiles, false, "*.wav").size(), 0);
    EXPECT_FALSE (band.shownWellState().recording);
}

TEST (EditorAmbiance, ARecordingUnderTwoSecondsIsTurnedDown)
{
    Rig rig;
    auto& band = rig.band();
    rig.click (band.wellRegions().recordKey.toFloat().getCentre());
    rig.click (band.wellRegions().recordKey.toFloat().getCentre());
    ASSERT_TRUE (band.shownWellState().recording);
    ASSERT_TRUE (rig.runUntil ([&] { return band.shownWellState().seconds >= 0.5f; }));
    const int before = fieldsOf (rig.p()).undoHistory.undoCount();
    rig.click ({ 520.0f, 530.0f });
    const auto tooShort = juce::String::fromUTF8 ("TOO SHORT FOR AN AMBIANCE \xe2\x80\x94 RECORD A FEW SECONDS");
    ASSERT_TRUE (rig.runUntil ([&] { return rig.editor->chromeSection().caption().getText() == tooShort; }));
    EXPECT_TRUE (fieldsOf (rig.p()).pattern.lanes[2].sample.isEmpty());
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before);
    EXPECT_FALSE (band.shownWellState().recording);
    // Still armed: the well offers the record key again, and no file was kept.
    EXPECT_TRUE (band.shownWellState().armed);
    EXPECT_EQ (dataRoot().getChildFile ("Ambiances").findChildFiles (juce::File::findFiles, false, "*.wav").size(), 0);
}

// BROWSE… opens the library to pick the blank lane's sound among its kind; Escape steps back
// out of an armed well as BACK does, and with nothing armed it leaves the well alone.
TEST (EditorAmbiance, BrowseOpensTheLibraryOnTheLanesKindAndEscapeStepsBackOutOfArming)
{
    Rig rig;
    auto& band = rig.band();
    rig.click (band.wellRegions().recordKey.toFloat().getCentre());
    ASSERT_TRUE (band.shownWellState().armed);
    EXPECT_TRUE (rig.editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    rig.tick();
    EXPECT_FALSE (band.shownWellState().armed);
    EXPECT_TRUE (band.showsAmbianceWell());

    // With a kit in the library the browser opens on it, on the lane's kind.
    ASSERT_TRUE (rig.loadFirstKit());
    rig.tick();
    ASSERT_TRUE (band.showsAmbianceWell());
    rig.click (band.wellRegions().browseKey.toFloat().getCentre());
    EXPECT_EQ (rig.editor->panelModeNow(), editor::Panel::soundBrowser);
    const auto& browser = rig.editor->libraryDesk().browser();
    EXPECT_EQ (browser.focusKind, partGroup (Role::ambiance));
    EXPECT_EQ (browser.shelf, SoundBrowserModel::libraryShelf);
}
