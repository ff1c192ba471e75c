// The export handles and their menu in the real editor: drags hand out the loop's files (Alt:
// every stem), a right-click opens the menu, and the menu's rows write and report files.
#include "../UiTestSupport.h"
#include "PlainKitLoop.h"
#include "core/platform/DesktopLaunch.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct HandlesRig : test::EditorRig
{
    HandlesRig()
    {
        test::plainKitLoop (*this, { { 0, 4, 8, 12 }, { 4, 12 }, { 2, 6, 10, 14 } });
        opener = platform::desktopOpener();
        platform::desktopOpener() = "true"; // the file manager stays shut
        handles().setBounds (600, 600, 268, 30);
        handles().startFileDrag = [this] (const juce::StringArray& paths) { dragged = paths; return true; };
    }
    ~HandlesRig() { platform::desktopOpener() = opener; }
    ExportHandles& handles() { return ed().takesSection().exportHandlesComponent(); }
    void dragFrom (juce::Rectangle<int> area, juce::ModifierKeys mods)
    {
        const auto c = area.getCentre();
        const auto down = test::mouseAt (handles(), c.x, c.y, mods);
        handles().mouseDown (down);
        handles().mouseDrag (down.withNewPosition (down.position.translated (3.0f, 0.0f)));
    }
    const std::vector<InkMenu::Item>& rows() { return ed().inkMenu().getLevels().front().items; }
    juce::String opener;
    juce::StringArray dragged;
};
} // namespace

TEST (ExportHandles, HandlesSplitTheirStripAndNarrowStripsLoseTheAudioHandle)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> midi, audio;
    };
    const Case cases[] = { { 268, { 0, 0, 130, 30 }, { 138, 0, 130, 30 } },
                           { 137, { 0, 0, 130, 30 }, { 137, 0, 0, 30 } },
                           { 100, { 0, 0, 100, 30 }, { 100, 0, 0, 30 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        ExportHandles handles;
        handles.setBounds (0, 0, c.width, 30);
        EXPECT_EQ (handles.midiArea, c.midi);
        EXPECT_EQ (handles.audioArea, c.audio);
    }
}

TEST (ExportHandles, DragsHandOutTheLoopAndAltHandsOutEveryStem)
{
    HandlesRig rig;
    auto& h = rig.handles();
    rig.dragFrom (h.midiArea, juce::ModifierKeys::leftButtonModifier);
    ASSERT_EQ (rig.dragged.size(), 1);
    EXPECT_TRUE (rig.dragged[0].endsWith (".mid"));
    EXPECT_TRUE (juce::File (rig.dragged[0]).existsAsFile());
    rig.dragFrom (h.audioArea, juce::ModifierKeys::leftButtonModifier);
    ASSERT_EQ (rig.dragged.size(), 1);
    EXPECT_TRUE (rig.dragged[0].endsWith (".wav"));

    const auto alt = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    const auto c = h.audioArea.getCentre();
    h.mouseMove (test::mouseAt (h, c.x, c.y, alt));
    EXPECT_EQ (h.audioLabel(), "DRAG STEMS");
    rig.dragFrom (h.audioArea, alt);
    EXPECT_EQ (rig.dragged.size(), 3);
    h.mouseExit (test::mouseAt (h, 0, 0));
    EXPECT_EQ (h.audioLabel(), "DRAG AUDIO");

    // A right-click opens the menu and never drags; a left press never opens it.
    rig.dragged.clear();
    rig.dragFrom (h.midiArea, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (rig.dragged.isEmpty());
    ASSERT_TRUE (rig.ed().inkMenu().isVisible());
    EXPECT_EQ (rig.rows()[0].text, "Save MIDI...");
    rig.ed().inkMenu().dismiss();
    rig.dragFrom (h.audioArea, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (rig.ed().inkMenu().isVisible());
}

TEST (ExportHandles, TheMenusRowsWriteAndReport)
{
    HandlesRig rig;
    rig.ed().takesSection().showExportMenu (false);
    ASSERT_EQ (rig.rows().size(), 2u); // no pass conditions: no passes row
    EXPECT_EQ (rig.rows()[1].text, "One track per lane");
    EXPECT_TRUE (rig.rows()[1].separatorBefore);
    rig.rows()[1].action();
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().startsWith ("WROTE ")) << rig.ed().chromeSection().caption().getText();
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().endsWith (".MID"));

    // A hit on every fourth pass offers its passes.
    fieldsOf (rig.p()).pattern.lanes[0].steps[0].front().cond = 4;
    rig.ed().patternChanged();
    const int passes = exportPassCount (fieldsOf (rig.p()).pattern, 8);
    ASSERT_GT (passes, 1);
    rig.ed().takesSection().showExportMenu (false);
    ASSERT_EQ (rig.rows().size(), 3u);
    EXPECT_EQ (rig.rows()[2].text, "Export " + juce::String (passes) + " passes...");
    rig.rows()[2].action();
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "WROTE " + juce::String (passes) + " PASSES");

    rig.ed().takesSection().showExportMenu (true);
    ASSERT_EQ (rig.rows().size(), 2u);
    EXPECT_EQ (rig.rows()[0].text, "Save audio...");
    const auto& stems = rig.rows()[1];
    EXPECT_EQ (stems.text, "Stems");
    ASSERT_EQ (stems.children.size(), 2u);
    stems.children[1].action();
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "WROTE 3 FILES");

    // Save audio... copies the loop where the dialog answers.
    juce::TemporaryFile target ("saved.wav");
    std::vector<exportsave::Ask> asks;
    rig.ed().takesSection().chooseExportTarget = [&] (const exportsave::Ask& ask, exportsave::Answer answer)
    {
        asks.push_back (ask);
        answer (target.getFile());
    };
    rig.ed().takesSection().showExportMenu (true);
    rig.rows()[0].action();
    ASSERT_EQ (asks.size(), 1u);
    EXPECT_EQ (asks[0].title, "Export WAV");
    EXPECT_EQ (asks[0].pattern, "*.wav");
    EXPECT_TRUE (target.getFile().existsAsFile());
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "EXPORT SAVED");

    // A destination that cannot be written is told, not passed over in silence.
    rig.ed().takesSection().chooseExportTarget = [&] (const exportsave::Ask&, exportsave::Answer answer)
    { answer (target.getFile().getChildFile ("inside a file.wav")); };
    rig.ed().takesSection().showExportMenu (true);
    rig.rows()[0].action();
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "COULD NOT SAVE EXPORT. CHECK THE DESTINATION.");
}

TEST (ExportHandles, TheDraggedFilesExistAndStayAfterTheDrag)
{
    // The host reads the files after the drag has ended: neither the end of the press nor the
    // next drag may take them away or rewrite them.
    HandlesRig rig;
    auto& h = rig.handles();
    const auto alt = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    struct Case
    {
        const char* name;
        bool audio;
        juce::ModifierKeys mods;
    };
    const Case cases[] = { { "midi", false, juce::ModifierKeys::leftButtonModifier },
                           { "audio", true, juce::ModifierKeys::leftButtonModifier },
                           { "stems", true, alt } };
    std::map<juce::String, juce::int64> handedOut;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.dragged.clear();
        const auto area = c.audio ? h.audioArea : h.midiArea;
        rig.dragFrom (area, c.mods);
        h.mouseUp (test::mouseAt (h, area.getCentreX(), area.getCentreY(), c.mods));
        ASSERT_FALSE (rig.dragged.isEmpty());
        for (const auto& path : rig.dragged)
        {
            const juce::File file (path);
            ASSERT_TRUE (file.existsAsFile()) << path;
            EXPECT_GT (file.getSize(), 0);
            handedOut[path] = file.getSize();
        }
    }
    // The same drags again: every file handed out before is still there as it was.
    for (const auto& c : cases)
        rig.dragFrom (c.audio ? h.audioArea : h.midiArea, c.mods);
    for (const auto& [path, size] : handedOut)
    {
        SCOPED_TRACE (path);
        EXPECT_TRUE (juce::File (path).existsAsFile());
        EXPECT_EQ (juce::File (path).getSize(), size);
    }
}

TEST (ExportHandles, TheStepsStripHoldsTheHandlesAtItsRightEndAndTheirDragsHandOutTheLoop)
{
    // The handles are reached in the window itself: at the steps face's tool strip, past its
    // MIDI OUT key; the pads face keeps the strip for the record options alone.
    test::EditorRig rig;
    test::plainKitLoop (rig, { { 0, 4, 8, 12 } });
    auto& ed = rig.ed();
    auto& h = ed.takesSection().exportHandlesComponent();
    ed.patternSection().setPadsView (false);
    ed.resized();
    ASSERT_TRUE (h.isVisible());
    EXPECT_EQ (h.getParentComponent(), &ed);
    const auto strip = ed.layoutRegions().recordBar;
    EXPECT_TRUE (strip.contains (h.getBounds()));
    EXPECT_EQ (h.getRight(), strip.getRight() - 16);
    EXPECT_EQ (h.getWidth(), 268);
    EXPECT_GE (h.getX(), ed.patternSection().stepsStripRects().midiOutKey.getRight() + 16);

    juce::StringArray dragged;
    h.startFileDrag = [&dragged] (const juce::StringArray& paths) { dragged = paths; return true; };
    // Through the window: the press lands on the handle the editor placed.
    const auto at = ed.getLocalArea (&h, h.audioArea).getCentre();
    ed.setVisible (true); // the window shows it; hit tests only reach a visible editor
    auto* target = ed.getComponentAt (at);
    ASSERT_EQ (target, &h);
    const auto down = test::mouseAt (h, h.audioArea.getCentreX(), h.audioArea.getCentreY());
    h.mouseDown (down);
    h.mouseDrag (down.withNewPosition (down.position.translated (3.0f, 0.0f)));
    ASSERT_EQ (dragged.size(), 1);
    EXPECT_TRUE (juce::File (dragged[0]).existsAsFile());

    ed.patternSection().setPadsView (true);
    ed.resized();
    EXPECT_FALSE (h.isVisible());
    ed.patternSection().setPadsView (false);
    ed.setPage (editor::Page::mixer);
    ed.resized();
    EXPECT_FALSE (h.isVisible());
}

TEST (ExportHandles, TheAudioHandleLooksDisabledUntilTheLoopsBounceIsCurrent)
{
    HandlesRig rig;
    auto& h = rig.handles();
    h.setBounds (600, 600, 268, 30);
    // The face's gold, read where no grip or label is drawn.
    const auto faceAt = [&h]
    {
        const auto image = h.createComponentSnapshot (h.getLocalBounds(), true, 1.0f);
        return image.getPixelAt (h.audioArea.getRight() - 6, h.audioArea.getY() + 3);
    };
    const auto waitForBounce = [&rig]
    {
        for (int i = 0; i < 800 && ! rig.p().matchesSavedState(); ++i)
            juce::Thread::sleep (5);
        return rig.p().matchesSavedState();
    };

    ASSERT_TRUE (waitForBounce());
    rig.tick();
    EXPECT_TRUE (h.audioReady());
    const auto ready = faceAt();

    // An edit makes the bounce stale: the handle dims until the new one is made.
    fieldsOf (rig.p()).pattern.lanes[0].steps[2] = { Hit {} };
    rig.ed().patternChanged();
    if (! rig.p().matchesSavedState())
    {
        EXPECT_FALSE (h.audioReady());
        const auto stale = faceAt();
        EXPECT_LT (stale.getFloatAlpha(), ready.getFloatAlpha() * 0.5f) << "drawn disabled while the bounce is stale";
    }
    ASSERT_TRUE (waitForBounce());
    rig.tick();
    EXPECT_TRUE (h.audioReady());
    EXPECT_EQ (faceAt().getARGB(), ready.getARGB());
}

TEST (ExportHandles, TheMagnetIsAnOpenHorseshoeWithRedTipsOnlyWithPoles)
{
    const juce::Colour cream (0xffefe6cf);
    const auto draw = [&] (bool poles) {
        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (image);
        paintMagnetGlyph (g, { 4.5f, 4.5f, 11.0f, 11.0f }, cream, poles);
        return image;
    };
    const auto redOf = [] (juce::Colour c) { return c.getAlpha() > 128 && c.getRed() > 180 && c.getGreen() < 120; };
    for (const bool poles : { false, true })
    {
        SCOPED_TRACE (poles ? "poles" : "no poles");
        const auto image = draw (poles);
        EXPECT_GT (image.getPixelAt (10, 5).getAlpha(), 100) << "the arc's top";
        EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0) << "open between the legs";
        EXPECT_GT (image.getPixelAt (5, 11).getAlpha(), 100) << "the left leg";
        EXPECT_GT (image.getPixelAt (14, 11).getAlpha(), 100) << "the right leg";
        // The tips sit at the bottom of each leg.
        EXPECT_EQ (redOf (image.getPixelAt (5, 13)), poles);
        EXPECT_EQ (redOf (image.getPixelAt (14, 13)), poles);
        EXPECT_FALSE (redOf (image.getPixelAt (5, 9))) << "only the tips are red";
    }
}
