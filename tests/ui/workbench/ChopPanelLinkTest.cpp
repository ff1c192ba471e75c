// The chop panel seated in a sound band over the real kit builder of a real processor: a take
// in RECORDINGS has its chops found from the panel, a chop is heard through the audio callback,
// one is left out, and the footer splits the kept chops into sounds as one undo step of the kit.
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "../editor/LoudestBlock.h"
#include "ui/editor/EditorChopPanel.h"
#include "ui/sound/SoundBand.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Three noise bursts a producer might have recorded as one take.
juce::File writeTake (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    const int frames = 61740;
    juce::AudioBuffer<float> b (1, frames);
    b.clear();
    juce::Random random (7);
    for (int hit : { 4410, 24255, 44100 })
        for (int i = 0; i < 6000; ++i)
            b.setSample (0, hit + i, 0.8f * (random.nextFloat() * 2.0f - 1.0f) * std::exp (-(float) i / 900.0f));
    juce::WavAudioFormat wav;
    auto out = file.createOutputStream();
    std::unique_ptr<juce::AudioFormatWriter> w (out != nullptr ? wav.createWriterFor (out.get(), 44100.0, 1, 16, {}, 0) : nullptr);
    if (w == nullptr)
        return {};
    out.release();
    w->writeFromAudioSampleBuffer (b, 0, frames);
    return file;
}

struct Link : ::testing::Test
{
    Link()
    {
        rig.ed().setBounds (0, 0, 1100, 668);
        rig.ed().startBuiltKit();
        takeId = service().addTakeFrom (writeTake (rig.root.root().getChildFile ("take.wav")), "Take");
        band.setBounds (0, 466, 1100, 142);
        band.setChopSeat (&panel);
        link.service = [this] { return &service(); };
        link.soundId = [this] { return takeId; };
        link.onKitChanged = [this] { ++kitChanges; };
        link.refresh();
    }
    kit::KitBuilderService& service() { return rig.p().getKitBuilder(); }
    void click (juce::Point<float> design)
    {
        const auto local = design - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY);
        panel.mouseDown (test::mouseAt (panel, local));
        panel.mouseUp (test::mouseAt (panel, local, {}));
    }
    float played (int blocks = 40) { return test::loudestBlock (rig, blocks); }

    test::EditorRig rig;
    SoundBand band;
    ChopPanel panel;
    ChopPanelLink link { panel, rig.p().auditionPlayer };
    juce::String takeId;
    int kitChanges = 0;
};
} // namespace

TEST_F (Link, TheTakesChopsAreFoundHeardAndSplitIntoSoundsAsOneStep)
{
    ASSERT_TRUE (takeId.isNotEmpty());
    EXPECT_EQ (panel.getPosition(), juce::Point<int> (464, 35)) << "seated over the band's wave well";
    ASSERT_TRUE (panel.state().shown);
    EXPECT_EQ (panel.state().stage, 0);
    ASSERT_TRUE (panel.state().canFindChops);

    click (panel.findChopsButtonBounds().getCentre());
    ASSERT_EQ (panel.state().stage, 3);
    EXPECT_EQ (panel.getWidth(), 598);
    EXPECT_TRUE (panel.state().sorting) << "a take in RECORDINGS is sorted into columns";
    const int chops = panel.chopCount();
    ASSERT_EQ (chops, service().getChopSession().count());
    ASSERT_GE (chops, 2);
    EXPECT_EQ (panel.state().take, service().getChopSession().audio);

    played (4);
    EXPECT_LT (played (4), 1e-4f) << "quiet before a chop is heard";
    click (panel.chopBodyBounds (1).getCentre());
    EXPECT_EQ (panel.focused(), 1);
    EXPECT_GT (played(), 0.05f) << "the chop plays through the audio callback";

    click (panel.chopTabBounds (0).getCentre());
    EXPECT_FALSE (service().getChopSession().chops[0].included);
    EXPECT_FALSE (panel.isKept (0)) << "the panel shows the session as it is now";

    // Out of sorting the footer splits the kept chops: one undo step makes them sounds.
    service().edit ("MOVE", [&] (kit::KitProject& p) { p.findSound (takeId)->category = "kicks"; }, { takeId }, true);
    link.refresh();
    ASSERT_EQ (panel.state().stage, 3);
    ASSERT_FALSE (panel.state().sorting);
    EXPECT_EQ (panel.chopFooter().rightText, "SPLIT INTO " + juce::String (chops - 1) + " SOUNDS");
    const auto steps = service().getUndoSteps().size();
    const int kicks = service().getProject().countIn ("kicks");
    click (panel.chopFooter().right.toFloat().getCentre());
    EXPECT_EQ (service().getUndoSteps().size(), steps + 1);
    EXPECT_EQ (service().getUndoSteps().back().label, "SPLIT INTO " + juce::String (chops - 1) + " SOUNDS");
    EXPECT_EQ (service().getProject().countIn ("kicks"), kicks + chops - 2);
    EXPECT_EQ (kitChanges, 1);
    EXPECT_EQ (panel.state().stage, 0) << "the chops became sounds; the session is over";
    ASSERT_TRUE (service().undo());
    EXPECT_EQ (service().getProject().countIn ("kicks"), kicks);
}

TEST_F (Link, EdgesAndNewChopsChangeTheSession)
{
    click (panel.findChopsButtonBounds().getCentre());
    ASSERT_GE (panel.chopCount(), 1);
    const auto before = service().getChopSession().chops[0];
    const float y = panel.waveCentre();
    const float endX = panel.chopX (panel.chopEnd (0));
    const auto local = [] (juce::Point<float> p) { return p - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY); };
    panel.mouseDown (test::mouseAt (panel, local ({ endX, y })));
    panel.mouseDrag (test::mouseAt (panel, local ({ endX - 20.0f, y })));
    panel.mouseUp (test::mouseAt (panel, local ({ endX - 20.0f, y }), {}));
    EXPECT_LT (service().getChopSession().chops[0].end, before.end) << "the chop's end moved in";
    EXPECT_EQ (service().getChopSession().chops[0].start, before.start);

    // Removing every chop and drawing one by hand.
    click ({ panel.chopFooter().left.toFloat().getCentre() });
    EXPECT_EQ (service().getChopSession().count(), 0);
    EXPECT_EQ (panel.chopCount(), 0);
    panel.mouseDown (test::mouseAt (panel, local ({ panel.chopX (0.2f), y })));
    panel.mouseDrag (test::mouseAt (panel, local ({ panel.chopX (0.5f), y })));
    panel.mouseUp (test::mouseAt (panel, local ({ panel.chopX (0.5f), y }), {}));
    ASSERT_EQ (service().getChopSession().count(), 1);
    EXPECT_EQ (panel.focused(), 0);
    const int n = service().getChopSession().audio->buffer.getNumSamples();
    EXPECT_NEAR (service().getChopSession().chops[0].start, 0.2 * n, 2.0);
    EXPECT_NEAR (service().getChopSession().chops[0].end, 0.5 * n, 2.0);
}

TEST_F (Link, TheEditorSeatsItsChopPanelInTheWorkbenchsBandWhileItShowsASound)
{
    auto& ed = rig.ed();
    auto& chops = ed.workbenchChopPanel();
    ed.workbenchDesk().selectedSoundId = takeId;
    rig.tick();
    ASSERT_EQ (ed.workbenchBand().chopSeat(), &chops.panel());
    EXPECT_TRUE (chops.panel().state().canFindChops);

    // Chops found elsewhere on the kit builder show at the next tick.
    service().detectChops (takeId, 0);
    rig.tick();
    EXPECT_EQ (chops.panel().state().stage, 3);
    EXPECT_EQ (chops.panel().chopCount(), service().getChopSession().count());

    ed.setPanel (4); // leaving the browser leaves the workbench
    rig.tick();
    ASSERT_FALSE (ed.isInWorkbench());
    EXPECT_EQ (ed.workbenchBand().chopSeat(), nullptr);
}
