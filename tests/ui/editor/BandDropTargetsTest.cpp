// The sound band's drop targets in the real editor: while a library sound, a chop or an audio
// file is dragged, round targets on the band's empty blend corners and row targets on its layer rows
// for the selected lane; a drop there puts the sound into that layer in one undo step, and the
// lane plays it. The targets end with the side panel the library sound came from.
#include "../UiTestSupport.h"
#include "../workbench/WorkbenchAudio.h"
#include "LibraryDrag.h"
#include "core/LaneFactory.h"
#include "processor/LaneNames.h"
#include "MessageLoop.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/sequencer/SoundPlacement.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using Mode = SoundPlacement::Mode;

namespace
{
// One expected target. TheBandOffersTheSelectedLanesLayers compares it field by field with the
// area at the same index in bandAreas, so the order of a case's list matters as well as its
// contents.
struct Target
{
    Mode mode;
    int layer;
    const char* label; // "@" stands for the lane's title
    juce::Rectangle<int> bounds;
    // The round corner targets carry a glyph such as "+B"; the row targets have an empty one,
    // which is how two targets with the same placement are told apart.
    const char* glyph;
};

// GoogleTest builds a new fixture for each TEST_F, so the editor, lanes and undo history start
// afresh per test. The cases looped over inside one test share them, which is why showSnare puts
// lane 1 back before each case.
class BandDrops : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ed().setBounds (0, 0, 1100, 668);
        ed().setVisible (true); // as the window shows it: the container finds what is under the pointer
        // A fatal failure here also keeps the test body from running, so the tests can count on a
        // loaded kit.
        ASSERT_TRUE (rig.loadFirstKit());
        auto& lanes = fieldsOf (rig.p()).pattern.lanes;
        lanes.clear();
        for (auto role : { Role::kick, Role::snare, Role::perc })
            lanes.push_back (makeLane (role));
        rig.p().applyKitToLanes (false);
        // Layers B and C are switched off after the kit is applied, so a test turns on just the
        // ones it wants through showSnare.
        for (auto& lane : lanes)
            lane.layerOn = { false, false };
    }

    DuskerEditor& ed() { return rig.ed(); }
    // The reference points into the lanes vector and is good only while that vector is neither
    // resized nor replaced. Call this again after a step such as undo instead of keeping the
    // result.
    Lane& lane (int i) { return fieldsOf (rig.p()).pattern.lanes[(size_t) i]; }
    juce::String title (int i) { return laneNameWithNumber (lane (i)); }

    // Lane 1 with the layers in use (each with the lane's own sound), selected and shown.
    void showSnare (std::array<bool, 3> inUse)
    {
        auto& l = lane (1);
        // The sound comes from lane 0, because lane 1's own sample may have been emptied or
        // replaced by the case before. The drops in these tests go to lane 1, so lane 0 keeps its
        // kit sound.
        const auto sound = lane (0).sample;
        l.ns = ! inUse[0];
        l.sample = inUse[0] ? sound : SampleRef {};
        l.name = inUse[0] ? juce::String ("SNARE") : juce::String();
        // Layer A lives in the lane's sample, while layerOn and layerRefs hold only the extra
        // layers, so their index is the layer less one: inUse[1], layer B, goes to layerOn[0], and
        // inUse[2], layer C, to layerOn[1].
        l.layerOn = { inUse[1], inUse[2] };
        l.layerRefs = { inUse[1] ? sound : SampleRef {}, inUse[2] ? sound : SampleRef {} };
        rig.p().reloadLaneSamples();
        ed().patternChanged();
        // The band offers targets for the selected lane, so lane 1 has to be selected and the
        // window settled before a drag starts.
        ed().patternSection().selectLane (1);
        rig.settle();
    }

    // A library sound dragged from the open browser, the layer laid out for it.
    juce::DragAndDropTarget::SourceDetails dragLibrarySound()
    {
        // The browser is opened only when it is not already the open panel; the sound found then
        // is kept in librarySound for later drags. A test that closes the panel gets it opened
        // again on its next call.
        if (ed().panelModeNow() != editor::Panel::soundBrowser)
            librarySound = test::openLibrarySound (ed());
        const juce::DragAndDropTarget::SourceDetails drag (ed().librarySection().soundBrowserShare().dragDescription (librarySound.first),
                                                           &ed().librarySection().soundBrowserPage(), {});
        ed().dragOperationStarted (drag);
        rig.settle(); // the browser steps aside and the targets follow it
        return drag;
    }
    static juce::DragAndDropTarget::SourceDetails over (const juce::DragAndDropTarget::SourceDetails& drag, juce::Point<int> at)
    {
        // The drag as it would be with the pointer at that point. The same point serves for
        // finding the component under it in the editor and for the layer's own drag calls.
        return { drag.description, drag.sourceComponent.get(), at };
    }

    const SoundDropTargets::Area* bandArea (const juce::String& glyph, SoundPlacement placement)
    {
        // The glyph is needed beside the placement because a free layer is offered twice: with
        // only layer A in use, "+B" on the corner and the row below both mean { layer, 1, 1 }. The
        // pointer returned goes stale once bandAreas is laid out again.
        for (const auto& a : ed().dropTargets().bandAreas)
            if (a.glyph == glyph && a.placement == placement)
                return &a;
        return nullptr;
    }

    // Steps the window until a dropped file waiting for the probe has landed.
    void land()
    {
        // At most 500 rounds with a 10 ms sleep, so about five seconds at the least before giving
        // up. The sleep gives the probe time and the tick lets the editor pick up its result.
        // Running out fails the check below but does not stop the test.
        for (int i = 0; i < 500 && ed().dropIsWaiting(); ++i)
        {
            juce::Thread::sleep (10);
            rig.tick();
        }
        EXPECT_FALSE (ed().dropIsWaiting());
    }

    test::EditorRig rig;
    // Two indices for one sound: first is the one the drag description takes, second its place in
    // the library desk's soundChoices. Both stay -1 until dragLibrarySound has opened the browser.
    std::pair<int, int> librarySound { -1, -1 };
};
} // namespace

TEST_F (BandDrops, TheBandOffersTheSelectedLanesLayers)
{
    // Rows are 28 high and 34 apart, at 501, 535 and 569. They and the corners lie within the band
    // clip checked below, which runs from 24 to 440 across and from 487 to 602 down. These numbers
    // hold for the 1100 by 668 editor set in SetUp.
    const juce::Rectangle<int> rowA { 36, 501, 266, 28 }, row2 { 36, 535, 266, 28 }, row3 { 36, 569, 266, 28 };
    const juce::Rectangle<int> cornerA { 358, 503, 26, 26 }, cornerB { 324, 561, 26, 26 }, cornerC { 392, 561, 26, 26 };
    struct Case
    {
        const char* name;
        std::array<bool, 3> inUse;
        std::vector<Target> targets;
    };
    // Rows list the layers in use first and then one free row, so a row's number is not its layer.
    // With A and C in use, C sits on row 2 and the free layer B is offered on row 3, yet the areas
    // still come in layer order: A, B, B, C.
    const Case cases[] {
        { "layer A",
          { true, false, false },
          { { Mode::replace, 0, "Replace @ / A", rowA, "" },
            { Mode::layer, 1, "+ Layer into @", cornerB, "+B" },
            { Mode::layer, 1, "+ Layer into @", row2, "" },
            { Mode::layer, 2, "+ Layer into @", cornerC, "+C" } } },
        { "layers A and C",
          { true, false, true },
          { { Mode::replace, 0, "Replace @ / A", rowA, "" },
            { Mode::layer, 1, "+ Layer into @", cornerB, "+B" },
            { Mode::layer, 1, "+ Layer into @", row3, "" },
            { Mode::replace, 2, "Replace @ / C", row2, "" } } },
        { "all three layers",
          { true, true, true },
          { { Mode::replace, 0, "Replace @ / A", rowA, "" },
            { Mode::replace, 1, "Replace @ / B", row2, "" },
            { Mode::replace, 2, "Replace @ / C", row3, "" } } },
        { "an empty lane",
          { false, false, false },
          { { Mode::load, 0, "+ Layer into @", cornerA, "+A" }, { Mode::load, 0, "Load sound", rowA, "" } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        showSnare (c.inUse);
        const auto drag = dragLibrarySound();
        const auto& layer = ed().dropTargets();
        ASSERT_TRUE (layer.isVisible());
        EXPECT_EQ (layer.bandClip, juce::Rectangle<int> (24, 487, 416, 115));
        // Must be fatal: the loop below indexes bandAreas by the expected count and would read
        // past its end if there were fewer.
        ASSERT_EQ (layer.bandAreas.size(), c.targets.size());
        for (size_t j = 0; j < c.targets.size(); ++j)
        {
            SCOPED_TRACE ("target " + std::to_string (j));
            const auto& a = layer.bandAreas[j];
            const auto& want = c.targets[j];
            EXPECT_EQ (a.placement, (SoundPlacement { want.mode, 1, want.layer }));
            EXPECT_EQ (a.label, juce::String (want.label).replace ("@", title (1)));
            EXPECT_EQ (a.bounds, want.bounds);
            EXPECT_EQ (a.glyph, want.glyph);
            EXPECT_TRUE (a.enabled);
            EXPECT_TRUE (a.light);
            // Right bounds are not enough: a drag at the target's centre must find the layer
            // itself, not a component beneath it.
            EXPECT_EQ (test::targetUnder (ed(), over (drag, a.bounds.getCentre())), (const juce::Component*) &layer)
                << "the layer does not catch the drag there";
        }
        ed().dragOperationEnded (drag);
        EXPECT_FALSE (layer.isVisible());
    }

    // No lane to show: the band offers nothing.
    fieldsOf (rig.p()).pattern.lanes.clear();
    // Lane 1 is gone with the rest, so a selection left over from the last case must not yield
    // targets.
    ed().patternChanged();
    rig.settle();
    const auto drag = dragLibrarySound();
    EXPECT_TRUE (ed().dropTargets().bandAreas.empty());
    EXPECT_TRUE (ed().dropTargets().bandClip.isEmpty());
    ed().dragOperationEnded (drag);
}

TEST_F (BandDrops, ALibrarySoundOnTheRoundTargetBBecomesLayerB)
{
    showSnare ({ true, false, false });
    auto& p = rig.p();
    const int undoBefore = fieldsOf (p).undoHistory.undoCount();
    const auto drag = dragLibrarySound();
    ASSERT_GE (librarySound.second, 0);
    const auto* target = bandArea ("+B", { Mode::layer, 1, 1 });
    ASSERT_NE (target, nullptr);
    const auto at = over (drag, target->bounds.getCentre());
    auto* under = test::targetUnder (ed(), at);
    ASSERT_NE (under, nullptr);
    auto& layer = dynamic_cast<juce::DragAndDropTarget&> (*under);
    // Entering comes before dropping, as in a real drag, and puts the target's label in the
    // caption; the drop then replaces it with its result.
    layer.itemDragEnter (at);
    EXPECT_EQ (ed().chromeSection().caption().getText(), "+ Layer into " + title (1));
    layer.itemDropped (at);
    // Ending the drag takes the targets away, so it has to follow the drop.
    ed().dragOperationEnded (at);

    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount() - undoBefore, 1);
    EXPECT_EQ (ed().chromeSection().caption().getText(), "ADDED TO " + title (1).toUpperCase() + " / B");
    auto& snare = lane (1);
    // layerOn[0] is layer B and layerOn[1] is layer C, so this and the checks below say that B was
    // filled with the dragged sound and C left off.
    ASSERT_TRUE (snare.layerOn[0]);
    const auto& choice = ed().libraryDesk().soundChoices()[(size_t) librarySound.second];
    EXPECT_EQ (snare.layerRefs[0].sampleId, choice.sampleId);
    EXPECT_EQ (snare.layerRefs[0].packId, choice.packId);
    EXPECT_FALSE (snare.layerOn[1]);
    // One step takes the layer away and brings it back.
    ASSERT_TRUE (ed().undo());
    EXPECT_FALSE (lane (1).layerOn[0]);
    ASSERT_TRUE (ed().redo());
    ASSERT_TRUE (lane (1).layerOn[0]);
    // Unlike layerOn, layerMute counts from layer A: index 0 here silences A, while B's mute would
    // be index 1.
    lane (1).layerMute[0] = true; // only the new layer plays
    EXPECT_TRUE (test::heardAlone (rig, 1));
}

TEST_F (BandDrops, AFileDroppedOnTheBandGoesIntoTheLayerItShows)
{
    const auto file = test::writeHit (rig.root.root().getChildFile ("drops/Clank.wav"), 300.0f);
    const juce::StringArray files { file.getFullPathName() };
    struct Case
    {
        const char* name;
        juce::Point<int> at;
        SoundPlacement placement;
        const char* caption;
    };
    // The first point is the centre of the second row: 36 + 133 = 169 and 535 + 14 = 549. The
    // second lies right of the band clip's edge at 440, where there is no target, and the drop
    // falls to layer A.
    const Case cases[] {
        { "the free row under layer A", { 169, 549 }, { Mode::layer, 1, 1 }, "ADDED TO @ / B" },
        { "the band beside its targets, the whole sound shown", { 700, 540 }, { Mode::replace, 1, 0 }, "REPLACED @ / A" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        showSnare ({ true, false, false });
        const int undoBefore = fieldsOf (rig.p()).undoHistory.undoCount();
        ed().fileDragEnter (files, c.at.x, c.at.y);
        ASSERT_TRUE (ed().dropTargets().isVisible());
        const auto* target = ed().dropTargets().targetAt (c.at);
        if (c.placement.mode == Mode::layer)
        {
            ASSERT_NE (target, nullptr);
            EXPECT_EQ (target->placement, c.placement);
            EXPECT_TRUE (target->light);
        }
        else
            EXPECT_EQ (target, nullptr);
        ed().filesDropped (files, c.at.x, c.at.y);
        // The file is probed before it lands, so the caption, undo count and lane are read only
        // after the wait.
        land();
        EXPECT_EQ (ed().chromeSection().caption().getText(), juce::String (c.caption).replace ("@", title (1).toUpperCase()));
        EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount() - undoBefore, 1);
        auto& snare = lane (1);
        // Layer 0 is the lane's sample; layer 1 is layerRefs[0].
        const auto& ref = c.placement.layer == 0 ? snare.sample : snare.layerRefs[(size_t) c.placement.layer - 1];
        EXPECT_TRUE (ref.isExternal);
        EXPECT_EQ (juce::File (ref.externalPath).getFileName(), "Clank.wav");
        // Mutes every layer but the one dropped on, so layer A's kit sound cannot pass for the
        // file. For layer 1 that gives { true, false, true }.
        for (int k = 0; k < 3; ++k)
            snare.layerMute[(size_t) k] = k != c.placement.layer;
        EXPECT_TRUE (test::heardAlone (rig, 1)) << "the dropped sound does not play";
        // showSnare does not set layerMute, so the mutes would otherwise carry over into the next
        // case.
        snare.layerMute = { false, false, false };
    }
}

// A chop of the strip on the band's row target of an empty lane loads the lane with it.
TEST_F (BandDrops, AChopOnTheBandLoadsAnEmptyLane)
{
    const juce::File loop ("/usr/share/sonic-pi/samples/loop_amen.flac");
    if (! loop.existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    auto& flow = ed().soundSection().breakFlow();
    ed().filesDropped ({ loop.getFullPathName() }, 550, 100);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { rig.tick(); return flow.strip().currentMode() != ChopStrip::reading; }, 90000));
    // Leaving the reading mode does not by itself mean success, so the chopped mode is checked
    // separately.
    ASSERT_EQ (flow.strip().currentMode(), ChopStrip::chopped);
    showSnare ({ false, false, false });
    // Counted after the break is chopped and the lane emptied, so that only the drop can add a
    // step.
    const int undoBefore = fieldsOf (rig.p()).undoHistory.undoCount();
    const juce::DragAndDropTarget::SourceDetails drag (chopDragDescription (0, flow.dragInstance()), &flow.strip(), {});
    ed().dragOperationStarted (drag);
    rig.settle();
    // The empty glyph picks the row; the "+A" corner of an empty lane has the same placement.
    const auto* target = bandArea ({}, { Mode::load, 1, 0 });
    ASSERT_NE (target, nullptr);
    EXPECT_EQ (target->label, "Load sound");
    const auto at = over (drag, target->bounds.getCentre());
    auto* under = test::targetUnder (ed(), at);
    ASSERT_EQ (under, (const juce::Component*) &ed().dropTargets());
    dynamic_cast<juce::DragAndDropTarget&> (*under).itemDropped (at);
    ed().dragOperationEnded (at);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount() - undoBefore, 1);
    EXPECT_FALSE (lane (1).ns);
    EXPECT_TRUE (juce::File (lane (1).sample.externalPath).existsAsFile());
    EXPECT_TRUE (test::heardAlone (rig, 1));
}

// Closing or changing the side panel, or the page, in the middle of a library sound's drag takes
// its targets away; the ticks that follow do not bring them back.
TEST_F (BandDrops, ASidePanelChangeMidDragEndsTheTargets)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] {
        { "the groove browser opens", [&] { ed().setPanel (editor::Panel::grooves); } },
        { "the library closes", [&] { ed().setPanel (editor::Panel::soundBrowser); } },
        { "the mixer page", [&] { ed().setPage (editor::Page::mixer); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The mixer case leaves the editor on another page, and the targets need the pattern page,
        // so each case returns to it first.
        ed().setPage (editor::Page::pattern);
        showSnare ({ true, false, false });
        const auto drag = dragLibrarySound();
        const auto& layer = ed().dropTargets();
        ASSERT_TRUE (layer.isVisible());
        ASSERT_FALSE (layer.bandAreas.empty());
        // Taken before the change, because bandAreas is empty afterwards and the old point is
        // still needed to show that the layer no longer catches a drag there.
        const auto band = layer.bandAreas.front().bounds.getCentre();
        c.change();
        EXPECT_NE (ed().panelModeNow(), editor::Panel::soundBrowser);
        EXPECT_FALSE (layer.isVisible());
        EXPECT_TRUE (layer.bandAreas.empty());
        EXPECT_TRUE (layer.rows.empty());
        // The editor must forget the dragged sound as well as hide the targets; otherwise a later
        // tick could lay them out again, which the settle below checks.
        EXPECT_EQ (ed().internalDragNow().sound, -1);
        EXPECT_FALSE (ed().internalDragNow().held.has_value());
        rig.settle();
        EXPECT_FALSE (layer.isVisible()) << "the tick lays the targets out again";
        EXPECT_NE (test::targetUnder (ed(), over (drag, band)), (const juce::Component*) &layer);
        // The drag itself ends only now, after its targets have gone, as when the user lets go of
        // the mouse late.
        ed().dragOperationEnded (drag);
    }
}
