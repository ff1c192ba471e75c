// The start of a drag of a library sound or a chop, step by step, in the real window: a press and
// a pull of the pointer make the window's drag-and-drop container take the source's description
// and picture and tell the editor, which holds the dragged sound and lays out the drop targets; a
// release over a target places it in one undo step, heard through the processor, and the drag's
// end lets go of it. Then what a start holds for each kind of description.
#include "EditorOnScreen.h"
#include "LibraryDrag.h"
#include "ScopedScreen.h"
#include "WindowPointer.h"
#include "MessageLoop.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/shared/GrooveDrag.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
const juce::File amenLoop ("/usr/share/sonic-pi/samples/loop_amen.flac");

// Every component of the window and of the desktop: the drag's picture is the one that was not
// there before the drag.
std::vector<juce::Component*> shownComponents (DuskerEditor& ed)
{
    std::vector<juce::Component*> all (ed.getChildren().begin(), ed.getChildren().end());
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        all.push_back (juce::Desktop::getInstance().getComponent (i));
    return all;
}

juce::Component* newComponent (const std::vector<juce::Component*>& before, DuskerEditor& ed)
{
    for (auto* c : shownComponents (ed))
        if (std::find (before.begin(), before.end(), c) == before.end())
            return c;
    return nullptr;
}

// The opaque pixels of the picture that the drag's component draws otherwise, in a snapshot at
// the picture's scale.
int pixelsUnlike (juce::Component& dragged, const juce::Image& picture, float scale)
{
    const auto shot = dragged.createComponentSnapshot (dragged.getLocalBounds(), true, scale);
    if (shot.getBounds() != picture.getBounds())
        return picture.getWidth() * picture.getHeight();
    int n = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const auto want = picture.getPixelAt (x, y), got = shot.getPixelAt (x, y);
            if (want.getAlpha() == 255
                && (std::abs (want.getRed() - got.getRed()) > 8 || std::abs (want.getGreen() - got.getGreen()) > 8
                    || std::abs (want.getBlue() - got.getBlue()) > 8))
                ++n;
        }
    return n;
}

// A point of the strip's first column that takes the press for the column's chop (none of its
// dots, trim key or name chip), in the strip's coordinates.
std::optional<juce::Point<int>> chopColumnPoint (const ChopStrip& strip)
{
    const auto column = strip.columnRect (0);
    const auto near = [] (juce::Rectangle<float> r, juce::Point<float> p) { return r.expanded (4.0f).contains (p); };
    for (float y = column.getY() + 2.0f; y < column.getBottom() - 2.0f; y += 2.0f)
        for (float x = column.getX() + 2.0f; x < column.getRight() - 2.0f; x += 2.0f)
        {
            const juce::Point<float> p (x, y);
            bool free = ! near (strip.trimKeyBounds (0), p) && ! near (strip.nameChipBounds (0), p);
            for (int j = 0; free && j < (int) strip.chopColumns()[0].chops.size(); ++j)
                free = ! near (strip.dotBounds (0, j), p);
            if (free)
                return p.roundToInt();
        }
    return std::nullopt;
}

struct DragStart : ::testing::Test
{
    DragStart()
    {
        test::passFirstStart (ed(), noticeDone);
        ed().setBounds (0, 0, 1100, 668);
    }
    DuskerEditor& ed() { return rig.ed(); }
    bool tickUntil (const std::function<bool()>& condition, int ms = 8000)
    {
        return testsupport::runMessageLoopUntil ([&] {
            rig.tick();
            return condition();
        }, ms);
    }
    bool chopABreak()
    {
        auto& strip = ed().soundSection().breakFlow().strip();
        ed().filesDropped ({ amenLoop.getFullPathName() }, 550, 100);
        return tickUntil ([&] { return strip.currentMode() != ChopStrip::reading; }, 90000)
            && strip.currentMode() == ChopStrip::chopped && strip.chopRows().size() >= 2;
    }

    void pressPullAndRelease (bool chop);

    editor::SettingsSection::BetaNotice noticeDone = editor::SettingsSection::BetaNotice::finished; // outlives the window
    // The window opens at the scale a laptop's screen fits, whatever the test display's size.
    test::ScopedScreen screen { 1280, 800 };
    test::EditorRig rig;
};
} // namespace

// The source pressed and pulled past its threshold: the container holds the description and
// the picture the source made; the editor holds the sound and shows the targets; a release over
// the target that gives a lane its sound puts it there in one undo step and the lane plays it.
void DragStart::pressPullAndRelease (bool chop)
{
    ASSERT_TRUE (rig.loadFirstKit());
    test::EditorOnScreen window (ed());
    rig.tick();
    juce::Component* sourceComponent = nullptr;
    juce::Point<int> at;
    juce::Image picture;
    float scale = 1.0f;
    juce::String expectedDescription;
    int choice = -1, row = -1;
    if (chop)
    {
        ASSERT_TRUE (chopABreak());
        auto& strip = ed().soundSection().breakFlow().strip();
        ASSERT_TRUE (tickUntil ([&] { return strip.openness() >= 1.0f && strip.isInteractive(); }, 3000))
            << "the strip takes no press while it opens";
        const auto point = chopColumnPoint (strip);
        ASSERT_TRUE (point.has_value());
        row = strip.chopColumns()[0].chops.front();
        picture = strip.chopDragImage (row, 1.0f);
        sourceComponent = &strip;
        at = ed().getLocalPoint (&strip, *point);
        expectedDescription = chopDragDescription (row, ed().soundSection().breakFlow().dragInstance());
    }
    else
    {
        const auto [sound, inList] = test::openLibrarySound (ed());
        ASSERT_GE (sound, 0);
        choice = inList;
        rig.settle();
        auto& page = ed().librarySection().soundBrowserPage();
        picture = page.soundDragImage (1);
        scale = 2.0f;
        sourceComponent = &page;
        at = ed().getLocalPoint (&page, page.soundOnPage (1).getCentre());
        expectedDescription = ed().librarySection().soundBrowserShare().dragDescription (sound);
    }
    auto& p = rig.p();
    const auto before = shownComponents (ed());
    const int undoBefore = fieldsOf (p).undoHistory.undoCount();
    test::WindowPointer pointer (ed());
    pointer.press (at);
    pointer.pull (at + juce::Point<int> (0, 3));
    EXPECT_FALSE (ed().isDragAndDropActive()) << "within the threshold it is still a press";
    pointer.pull (at + juce::Point<int> (0, 30));
    ASSERT_TRUE (ed().isDragAndDropActive());
    EXPECT_EQ (ed().getCurrentDragDescription().toString(), expectedDescription);
    auto* dragged = newComponent (before, ed());
    ASSERT_NE (dragged, nullptr) << "no picture follows the pointer";
    EXPECT_EQ (dragged->getWidth(), juce::roundToInt ((float) picture.getWidth() / scale));
    EXPECT_EQ (dragged->getHeight(), juce::roundToInt ((float) picture.getHeight() / scale));
    EXPECT_LT (pixelsUnlike (*dragged, picture, scale), picture.getWidth() * picture.getHeight() / 50)
        << "the picture is not the source's";

    // The container told the editor: what it holds, and the targets it shows.
    const auto& held = ed().internalDragNow();
    EXPECT_EQ (held.source, sourceComponent);
    if (chop)
    {
        EXPECT_EQ (held.chop, row);
    }
    else
    {
        EXPECT_EQ (held.sound, choice);
        EXPECT_TRUE (held.library);
        EXPECT_FALSE (held.libraryUsed);
        ASSERT_TRUE (held.held.has_value());
        EXPECT_EQ (held.held->sampleId, ed().libraryDesk().soundChoices()[(size_t) choice].sampleId);
    }
    pointer.pull (at + juce::Point<int> (0, 60));
    rig.settle(); // the targets follow the source as it steps aside
    const auto& layer = ed().dropTargets();
    ASSERT_TRUE (layer.isVisible());
    const SoundDropTargets::Area* replace = nullptr;
    for (const auto& r : layer.rows)
        for (const auto& a : r.areas)
            if (replace == nullptr && r.visible.contains (a.bounds.getCentre())
                && (a.placement.mode == SoundPlacement::Mode::replace || a.placement.mode == SoundPlacement::Mode::load))
                replace = &a;
    ASSERT_NE (replace, nullptr) << "no lane shown below the source offers to take the sound";
    const int lane = replace->placement.lane;
    const auto target = ed().getLocalPoint (&layer, replace->bounds.getCentre());
    const auto soundBefore = fieldsOf (p).pattern.lanes[(size_t) lane].sample;
    pointer.pull (target + juce::Point<int> (1, 0));
    pointer.pull (target);
    pointer.release (target);

    EXPECT_FALSE (fieldsOf (p).pattern.lanes[(size_t) lane].sample == soundBefore) << ed().chromeSection().caption().getText();
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount() - undoBefore, 1);
    EXPECT_EQ (ed().internalDragNow().libraryUsed, ! chop);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! ed().isDragAndDropActive(); }, 3000));
    EXPECT_EQ (ed().internalDragNow().chop, -1) << "the end of the drag lets go of it";
    EXPECT_EQ (ed().internalDragNow().sound, -1);
    EXPECT_FALSE (ed().internalDragNow().held.has_value());
    EXPECT_FALSE (layer.isVisible());
    EXPECT_TRUE (test::heardAlone (rig, lane));
}

TEST_F (DragStart, ALibrarySoundPressedAndPulledStartsTheDragThatAReleasePlaces)
{
    pressPullAndRelease (false);
}

TEST_F (DragStart, AChopPressedAndPulledStartsTheDragThatAReleasePlaces)
{
    if (! amenLoop.existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    pressPullAndRelease (true);
}

// What a start holds, from a running drag of sound 3: a sound of the list is copied out of it
// and a new start clears what the last drag placed; anything not a sound of this window's list
// from the library page leaves the running drag as it was; a sound past the list is no longer
// held nor offered.
TEST_F (DragStart, WhatAStartHoldsForEachDescription)
{
    ASSERT_TRUE (rig.loadFirstKit());
    ASSERT_GE (test::openLibrarySound (ed()).first, 0);
    rig.settle();
    ASSERT_GE (ed().libraryDesk().soundChoices().size(), 5u);
    auto& page = ed().librarySection().soundBrowserPage();
    const auto instance = ed().librarySection().soundBrowserShare().dragInstance();
    const auto count = (int) ed().libraryDesk().soundChoices().size();
    struct Case
    {
        const char* name;
        juce::var description;
        juce::Component* source;
        int sound;          // held afterwards, -1 none
        bool heldIsSound4;  // the copy held is entry 4 (else entry 3, or none with sound -1)
        bool targetsShown;
    };
    const Case cases[] {
        { "sound 4 of the list", soundDragDescription (4, instance), &page, 4, true, true },
        { "a sound past the list", soundDragDescription (count + 100, instance), &page, -1, false, false },
        { "another window's sound", soundDragDescription (4, "another-editor"), &page, 3, false, true },
        { "another prefix", grooveDragDescription ("factory-groove"), &page, 3, false, true },
        { "a chop's description from the page", chopDragDescription (4, ed().soundSection().breakFlow().dragInstance()), &page, 3, false, true },
        { "not text", juce::var (4), &page, 3, false, true },
        { "a sound from another component", soundDragDescription (4, instance), &ed().takesSection().takePacksView(), 3, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const juce::DragAndDropTarget::SourceDetails running (soundDragDescription (3, instance), &page, {});
        ed().dragOperationStarted (running);
        ASSERT_EQ (ed().internalDragNow().sound, 3);
        ASSERT_TRUE (ed().internalDragNow().held.has_value());
        const auto sound3 = ed().internalDragNow().held->sampleId;
        ASSERT_TRUE (ed().placeSoundChoice (3, 0)); // the running drag has placed its sound
        ASSERT_TRUE (ed().internalDragNow().libraryUsed);
        ASSERT_TRUE (ed().dropTargets().isVisible());

        ed().dragOperationStarted ({ c.description, c.source, {} });
        const auto& now = ed().internalDragNow();
        EXPECT_EQ (now.sound, c.sound);
        if (c.sound < 0)
            EXPECT_FALSE (now.held.has_value());
        else
        {
            ASSERT_TRUE (now.held.has_value());
            // Placing refreshes the list: entry 4 is read as it is now.
            EXPECT_EQ (now.held->sampleId, c.heldIsSound4 ? ed().libraryDesk().soundChoices()[4].sampleId : sound3);
            EXPECT_EQ (now.library, true);
            EXPECT_EQ (now.libraryUsed, c.sound != 4) << "only a new sound drag clears what the last one placed";
        }
        EXPECT_EQ (ed().dropTargets().isVisible(), c.targetsShown);
        ed().dragOperationEnded (running);
        rig.p().undo();
    }
}

// The library closing in the middle of a sound's drag ends what the drag holds; the start of the
// next one holds it again.
TEST_F (DragStart, TheLibraryClosingLetsGoOfItsSoundDrag)
{
    ASSERT_TRUE (rig.loadFirstKit());
    const auto [sound, choice] = test::openLibrarySound (ed());
    ASSERT_GE (sound, 0);
    const juce::DragAndDropTarget::SourceDetails drag (ed().librarySection().soundBrowserShare().dragDescription (sound),
                                                       &ed().librarySection().soundBrowserPage(), {});
    ed().dragOperationStarted (drag);
    ASSERT_TRUE (ed().internalDragNow().library);
    ed().setPanel (editor::Panel::soundBrowser);
    ASSERT_NE (ed().panelModeNow(), editor::Panel::soundBrowser);
    EXPECT_FALSE (ed().internalDragNow().library);
    EXPECT_EQ (ed().internalDragNow().sound, -1);
    EXPECT_FALSE (ed().internalDragNow().held.has_value());
    ed().dragOperationEnded (drag);
}
