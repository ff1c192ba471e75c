// The chop panel of the real editor's workbench band before it has chops: an empty sound waits
// for a take with the input's mic menu, the panel's record key records one from the fake input
// device with its level trace, STOP lands it in the sound, and the panel then cuts that take; and
// the band's EFFECTS tab, whose look amount and effects change the printed sound as one step, and
// whose effect dials open the effect panel on the sound's lane.
#include "../editor/LoudestBlock.h"
#include "../editor/MenuAndField.h"
#include "WorkbenchAudio.h"
#include "WorkbenchRig.h"
#include "ui/editor/sound/EditorChopPanel.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct PanelBench : test::WorkbenchRig
{
    PanelBench()
    {
        rig.ed().workbenchSection().startBuiltKit();
        rig.tick();
    }
    ChopPanel& panel() { return rig.ed().soundSection().workbenchChopPanel().panel(); }
    SoundBand& band() { return rig.ed().workbenchSection().workbenchBand(); }
    juce::String blankSound()
    {
        juce::String id;
        service().edit ("NEW KICK", [&] (kit::KitProject& p) { id = p.makeSound ("kicks", 0)->id; }, {}, false);
        rig.ed().workbenchSection().selectBuiltSound (id, false);
        rig.tick();
        return id;
    }
    juce::Point<float> local (juce::Point<float> design) { return design - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY); }
    // The pointer moved onto an editor point of the panel and pressed there.
    void click (juce::Point<float> design)
    {
        const auto p = local (design);
        panel().mouseMove (test::mouseAt (panel(), p));
        panel().mouseDown (test::mouseAt (panel(), p));
        panel().mouseUp (test::mouseAt (panel(), p, {}));
    }
    juce::String hoverAt (juce::Point<float> design)
    {
        panel().mouseMove (test::mouseAt (panel(), local (design)));
        return rig.ed().chromeSection().caption().getText();
    }
    void dragBand (juce::Point<int> editorPoint, int dy)
    {
        const auto p = editorPoint - band().getPosition();
        band().mouseMove (test::mouseAt (band(), p.x, p.y));
        band().mouseDown (test::mouseAt (band(), p.x, p.y));
        for (int y = 10; y <= std::abs (dy); y += 10)
            band().mouseDrag (test::mouseAt (band(), p.x, p.y + (dy < 0 ? -y : y)));
        band().mouseUp (test::mouseAt (band(), p.x, p.y + dy));
    }
    // The sound as printed once the printer has caught up.
    std::shared_ptr<const SampleData> printed (const juce::String& id)
    {
        service().finishPending (4000);
        tickUntil ([&] { return ! service().isPrinting(); });
        return service().printedSample (id);
    }
    // A hit dropped into the kicks, selected, with the band on its EFFECTS tab.
    juce::String droppedHitOnEffects()
    {
        const auto file = test::writeHit (rig.root.root().getChildFile ("drops").getChildFile ("Boom.wav"));
        const auto ids = service().dropFiles ({ file.getFullPathName() }, "kicks", {}, 0);
        if (ids.size() != 1)
            return {};
        rig.ed().workbenchSection().selectBuiltSound (ids[0], false);
        rig.tick();
        band().selectTab (2);
        return ids[0];
    }
    FxPanel& fx() { return rig.ed().mixerSection().fxPanelView(); }
    void dragKnob (int knob, int dy)
    {
        const auto at = fx().knobBounds (knob).getCentre().toFloat();
        fx().mouseMove (test::mouseAt (fx(), at));
        fx().mouseDown (test::mouseAt (fx(), at));
        for (int y = 5; y <= std::abs (dy); y += 5)
            fx().mouseDrag (test::mouseAt (fx(), at.translated (0.0f, (float) (dy < 0 ? -y : y))));
        fx().mouseUp (test::mouseAt (fx(), at.translated (0.0f, (float) dy), {}));
    }
    void clickBand (juce::Point<int> editorPoint)
    {
        const auto p = editorPoint - band().getPosition();
        band().mouseMove (test::mouseAt (band(), p.x, p.y));
        band().mouseDown (test::mouseAt (band(), p.x, p.y));
        band().mouseUp (test::mouseAt (band(), p.x, p.y));
    }
};

float difference (const SampleData& a, const SampleData& b)
{
    float most = std::abs ((float) (a.buffer.getNumSamples() - b.buffer.getNumSamples()));
    for (int ch = 0; ch < std::min (a.buffer.getNumChannels(), b.buffer.getNumChannels()); ++ch)
        for (int i = 0; i < std::min (a.buffer.getNumSamples(), b.buffer.getNumSamples()); ++i)
            most = std::max (most, std::abs (a.buffer.getSample (ch, i) - b.buffer.getSample (ch, i)));
    return most;
}

// The red of the record head in a column of the panel's picture.
bool hasHeadIn (const juce::Image& image, int x)
{
    for (int y = 0; y < image.getHeight(); ++y)
        if (const auto c = image.getPixelAt (x, y); c.getRed() > 180 && c.getGreen() < 110 && c.getBlue() < 90)
            return true;
    return false;
}
} // namespace

TEST_F (PanelBench, AnEmptySoundRecordsATakeFromThePanelThatThePanelThenCuts)
{
    const auto id = blankSound();
    ASSERT_EQ (band().chopSeat(), &panel());
    ASSERT_EQ (panel().state().stage, 1) << "an empty sound waits for a take";
    EXPECT_EQ (hoverAt (panel().recordButtonBounds().getCentre()), "RECORD UNTIL YOU PRESS STOP");
    EXPECT_EQ (hoverAt (panel().micButtonBounds().getCentre()), "CHOOSE THE MIC, OR TURN IT OFF");

    // The mic button opens the workbench's MIC menu with the fake device in it.
    click (panel().micButtonBounds().getCentre());
    ASSERT_TRUE (rig.ed().inkMenu().isVisible());
    EXPECT_TRUE (test::rowTexts (rig.ed()).contains ("DESK MIC")) << test::rowTexts (rig.ed()).joinIntoString ("|");
    rig.ed().inkMenu().dismiss();

    click (panel().recordButtonBounds().getCentre());
    ASSERT_NE (service().getRecorder().state(), kit::Recorder::idle) << rig.ed().chromeSection().caption().getText();
    EXPECT_EQ (service().getRecordTarget(), id);
    rig.tick();
    ASSERT_EQ (panel().state().stage, 2);
    EXPECT_EQ (hoverAt (panel().stopButtonBounds().getCentre()), juce::String (juce::CharPointer_UTF8 ("STOP \xe2\x80\x94 THE TAKE IS KEPT")));
    ASSERT_TRUE (tickUntil ([&] { return panel().state().recordedSeconds > 1.0; }, 20000));
    const auto& levels = panel().state().levelHistory;
    ASSERT_FALSE (levels.empty());
    EXPECT_GT (*std::max_element (levels.begin(), levels.end()), 0.05f) << "the tone shows in the level trace";
    EXPECT_GT (panel().state().progress, 0.0f);

    // The head stands where the take has got to.
    const auto picture = panel().createComponentSnapshot (panel().getLocalBounds());
    const int head = juce::roundToInt (panel().waveLeft() - ChopPanel::seatX)
                     + juce::roundToInt (panel().state().progress * juce::roundToInt (panel().waveRight() - panel().waveLeft()));
    EXPECT_TRUE (hasHeadIn (picture, head) || hasHeadIn (picture, head + 1) || hasHeadIn (picture, head - 1));

    // STOP anywhere in the well lands the take in the sound.
    click ({ 520.0f, 530.0f });
    ASSERT_TRUE (tickUntil ([&] { return service().getProject().findSound (id)->raw[0].isNotEmpty(); }, 20000));
    rig.tick();
    EXPECT_EQ (panel().state().stage, 0);
    ASSERT_TRUE (panel().state().canFindChops);

    // The panel cuts the take just recorded: a chop drawn across it plays through the audio callback.
    click (panel().findChopsButtonBounds().getCentre());
    ASSERT_EQ (panel().state().stage, 3);
    const auto& take = panel().state().take;
    ASSERT_NE (take, nullptr);
    EXPECT_GT (take->buffer.getNumSamples() / take->sampleRate, 1.0) << "the whole take";
    EXPECT_GT (take->buffer.getMagnitude (0, 0, take->buffer.getNumSamples()), 0.05f) << "it holds the device's tone";
    if (panel().chopCount() > 0)
        click (panel().chopFooter().left.toFloat().getCentre());
    const float y = panel().waveCentre();
    panel().mouseDown (test::mouseAt (panel(), local ({ panel().chopX (0.3f), y })));
    panel().mouseDrag (test::mouseAt (panel(), local ({ panel().chopX (0.6f), y })));
    test::loudestBlock (rig, 4);
    panel().mouseUp (test::mouseAt (panel(), local ({ panel().chopX (0.6f), y }), {}));
    ASSERT_EQ (service().getChopSession().count(), 1);
    EXPECT_EQ (service().getChopSession().audio, take);
    EXPECT_GT (test::loudestBlock (rig, 40), 0.05f) << "the new chop of the take is heard";
}

TEST_F (PanelBench, TheLookAmountIsOneStepThatChangesThePrintedSound)
{
    const auto id = droppedHitOnEffects();
    ASSERT_TRUE (id.isNotEmpty());
    ASSERT_TRUE (band().showsEffects());

    struct Case
    {
        int position;
        const char* help;
    };
    for (const auto& c : { Case { 0, "GIVE IT A LOOK" }, Case { 1, "HOW MUCH OF THE LOOK" }, Case { 2, "OPEN THIS EFFECT" } })
    {
        SCOPED_TRACE (c.help);
        const auto p = SoundBand::effectBox (c.position).getCentre().toInt() - band().getPosition();
        band().mouseMove (test::mouseAt (band(), p.x, p.y));
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), c.help);
    }

    // The look slot opens the look menu; the look chosen shows on the band.
    clickBand (SoundBand::effectBox (0).getCentre().toInt());
    ASSERT_TRUE (test::chooseRow (rig.ed(), "DUSTY"));
    rig.tick();
    EXPECT_EQ (band().shownLook(), 2);
    // The slot shows the look's plate, which the editor paints for the band.
    const auto lookBox = SoundBand::effectBox (0).toNearestInt() - band().getPosition();
    const auto slotPicture = [this, lookBox]
    {
        juce::Image image (juce::Image::ARGB, band().getWidth(), band().getHeight(), true);
        {
            juce::Graphics g (image);
            band().paintEntireComponent (g, false);
        }
        return image.getClippedImage (lookBox).createCopy();
    };
    const auto withPlate = slotPicture();
    const auto plate = std::exchange (band().paintLookPlate, nullptr);
    ASSERT_TRUE (plate) << "the editor paints the look's plate";
    const auto bare = slotPicture();
    band().paintLookPlate = plate;
    int differing = 0;
    for (int y = 0; y < bare.getHeight(); ++y)
        for (int x = 0; x < bare.getWidth(); ++x)
            differing += bare.getPixelAt (x, y) != withPlate.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, bare.getWidth() * bare.getHeight() / 4);
    const float before = service().getProject().findSound (id)->lookAmount;
    const auto printedBefore = printed (id);
    ASSERT_NE (printedBefore, nullptr);
    const auto steps = service().getUndoSteps().size();

    // A drag down the amount dial: one undo step, the look applied again at the new amount.
    dragBand (SoundBand::effectBox (1).getCentre().toInt(), 40);
    const auto* sound = service().getProject().findSound (id);
    EXPECT_NEAR (sound->lookAmount, before - 40.0f / 140.0f, 0.02f);
    EXPECT_EQ (service().getUndoSteps().size(), steps + 1) << "one undo step for the whole drag";
    EXPECT_EQ (sound->look, 2);
    const auto printedAfter = printed (id);
    ASSERT_NE (printedAfter, nullptr);
    EXPECT_GT (difference (*printedBefore, *printedAfter), 1.0e-3f) << "the sound is printed again as the new amount shapes it";
    EXPECT_GT (test::loudestBlock (rig, 40), 0.01f) << "and auditioned through the audio callback";
    rig.tick();
    EXPECT_NEAR (band().shownLookAmount(), sound->lookAmount, 1e-6f);

    // The add key offers the effects the lane lacks; one chosen goes on the sound's lane.
    const int add = band().addEffectPosition();
    ASSERT_GE (add, 2);
    const auto masked = sound->lane.modules.insertedMask;
    clickBand (SoundBand::effectBox (add).getCentre().toInt());
    ASSERT_TRUE (rig.ed().inkMenu().isVisible());
    const auto rows = test::rowTexts (rig.ed());
    ASSERT_FALSE (rows.isEmpty());
    ASSERT_TRUE (test::chooseRow (rig.ed(), rows[0]));
    EXPECT_NE (service().getProject().findSound (id)->lane.modules.insertedMask, masked);
    EXPECT_EQ (service().getUndoSteps().back().label, "ADD " + rows[0].toUpperCase());
    rig.tick();
    EXPECT_EQ (band().effectModuleAt (add) >= 0, true) << "the new effect has its dial";
}

TEST_F (PanelBench, AnEffectOfTheSoundOpensInTheEffectPanelWhoseKnobIsOneKitStepThatIsPrintedAndHeard)
{
    const auto id = droppedHitOnEffects();
    ASSERT_TRUE (id.isNotEmpty());
    ASSERT_TRUE (band().showsEffects());

    // SATURATION goes on through the add key and gets its dial.
    const int position = band().addEffectPosition();
    ASSERT_GE (position, 2);
    clickBand (SoundBand::effectBox (position).getCentre().toInt());
    ASSERT_TRUE (test::chooseRow (rig.ed(), effectSpec (module::saturation).name));
    rig.tick();
    ASSERT_EQ (band().effectModuleAt (position), module::saturation);
    const auto printedBefore = printed (id);
    ASSERT_NE (printedBefore, nullptr);

    // Its dial opens the panel on the sound's lane.
    const auto loopLanes = fieldsOf (rig.p()).pattern.lanes;
    const int loopSteps = fieldsOf (rig.p()).undoHistory.undoCount();
    clickBand (SoundBand::effectBox (position).getCentre().toInt());
    ASSERT_TRUE (fx().isShown()) << "the press opens the effect panel";
    EXPECT_TRUE (fx().showsOutsideLane());
    EXPECT_EQ (fx().kindShown(), module::saturation);
    ASSERT_GT (fx().paramCount(), 0);

    // DRIVE dragged up: one kit step, on the sound's lane, and the panel draws what it holds.
    const float drive = service().getProject().findSound (id)->lane.saturate;
    const auto steps = service().getUndoSteps().size();
    dragKnob (0, -70);
    EXPECT_NEAR (service().getProject().findSound (id)->lane.saturate, std::min (1.0f, drive + 0.5f), 0.02f);
    EXPECT_EQ (service().getUndoSteps().size(), steps + 1) << "one undo step for the whole drag";
    EXPECT_EQ (service().getUndoSteps().back().label, "EFFECTS");
    EXPECT_TRUE (service().getProject().findSound (id)->lane.modules.insertedMask
                 & effectSpec (module::saturation).maskBit) << "the rest of the lane is kept";
    EXPECT_FLOAT_EQ (fx().effectEdits()->paramValue (0), service().getProject().findSound (id)->lane.saturate);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), loopSteps) << "the loop's history is not touched";
    ASSERT_EQ (fieldsOf (rig.p()).pattern.lanes.size(), loopLanes.size());
    for (size_t i = 0; i < loopLanes.size(); ++i)
        EXPECT_EQ (fieldsOf (rig.p()).pattern.lanes[i].saturate, loopLanes[i].saturate);

    // Printed again as the new drive shapes it, and played through the audio callback.
    const auto printedAfter = printed (id);
    ASSERT_NE (printedAfter, nullptr);
    EXPECT_GT (difference (*printedBefore, *printedAfter), 1.0e-3f);
    rig.ed().workbenchSection().auditionBuiltSound (id, -1);
    EXPECT_GT (test::loudestBlock (rig, 40), 0.01f);

    // The kit's undo takes the drag back and the open panel reads it.
    ASSERT_TRUE (service().undo());
    EXPECT_FLOAT_EQ (service().getProject().findSound (id)->lane.saturate, drive);
    EXPECT_FLOAT_EQ (fx().effectEdits()->paramValue (0), drive);
}
