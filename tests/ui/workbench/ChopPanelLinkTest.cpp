// The chop panel seated in a sound band over the real kit builder of a real processor: a take
// in RECORDINGS has its chops found from the panel, a chop is heard through the audio callback,
// one is left out, and the footer splits the kept chops into sounds as one undo step of the kit.
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "../editor/LoudestBlock.h"
#include "ui/editor/sound/EditorChopPanel.h"
#include "ui/sound/SoundBand.h"
#include "ui/workbench/ChopCaptions.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Noise bursts a producer might have recorded as one take, three unless told.
juce::File writeTake (const juce::File& file, std::initializer_list<int> hits = { 4410, 24255, 44100 })
{
    file.getParentDirectory().createDirectory();
    const int frames = 61740;
    juce::AudioBuffer<float> b (1, frames);
    b.clear();
    juce::Random random (7);
    for (int hit : hits)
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
        rig.ed().workbenchSection().startBuiltKit();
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
    ChopPanelLink link { panel, fieldsOf (rig.p()).auditionPlayer };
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
    EXPECT_FALSE (panel.isChopKept (0)) << "the panel shows the session as it is now";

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
    auto& chops = ed.soundSection().workbenchChopPanel();
    ed.workbenchSection().workbenchDesk().selectedSoundId = takeId;
    rig.tick();
    ASSERT_EQ (ed.workbenchSection().workbenchBand().chopSeat(), &chops.panel());
    EXPECT_TRUE (chops.panel().state().canFindChops);

    // Chops found elsewhere on the kit builder show at the next tick.
    service().detectChops (takeId, 0);
    rig.tick();
    EXPECT_EQ (chops.panel().state().stage, 3);
    EXPECT_EQ (chops.panel().chopCount(), service().getChopSession().count());

    ed.setPanel (editor::Panel::soundBrowser); // leaving the browser leaves the workbench
    rig.tick();
    ASSERT_FALSE (ed.workbenchSection().isInWorkbench());
    EXPECT_EQ (ed.workbenchSection().workbenchBand().chopSeat(), nullptr);
}

// Chops on the envelope tab lay the editor's band out wide: the chop wave runs 598 wide over
// the dials' place, inside the SHAPE frame and under the tabs; the EQ tab takes back its own
// well and dials. The layout is the same at every interface scale.
TEST_F (Link, ChopsOnTheEnvelopeTabRunTheWaveWideAndTheOtherTabsGetTheirWellBack)
{
    auto& ed = rig.ed();
    auto& chops = ed.soundSection().workbenchChopPanel().panel();
    ed.workbenchSection().workbenchDesk().selectedSoundId = takeId;
    rig.tick();
    service().detectChops (takeId, 0);
    rig.tick();
    auto& band = ed.workbenchSection().workbenchBand();
    ASSERT_EQ (band.chopSeat(), &chops);
    ASSERT_EQ (chops.state().stage, 3);
    for (const float scale : { 1.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        ed.applyUiScale (scale, false);
        rig.tick();
        // The share of dark points of the knob area (the chop well's fill), in design space.
        const auto darkKnobArea = [&]
        {
            const auto shot = band.createComponentSnapshot (band.getLocalBounds(), true, scale);
            int dark = 0, all = 0;
            for (int y = 510; y < 590; y += 2)
                for (int x = 780; x < 1050; x += 2, ++all)
                {
                    const auto local = (juce::Point<int> (x, y) - band.getPosition()).toFloat() * scale;
                    dark += shot.getPixelAt ((int) local.x, (int) local.y).getBrightness() < 0.2f ? 1 : 0;
                }
            return (float) dark / (float) all;
        };

        band.selectTab (0);
        EXPECT_TRUE (band.isWide());
        EXPECT_TRUE (chops.isVisible());
        const auto wave = chops.getBounds() + band.getPosition();
        EXPECT_EQ (wave, juce::Rectangle<int> (464, 501, 598, 96));
        EXPECT_EQ (ed.getLocalArea (&chops, chops.getLocalBounds()), wave) << "the band lies at its design place";
        EXPECT_EQ (chops.chopFooter().right.getRight(), 474 + 578);
        for (int t = 0; t < 3; ++t)
            EXPECT_LE (SoundBand::tabBounds (t, true).getBottom(), wave.getY()) << t;
        EXPECT_TRUE (juce::Rectangle<int> (452, 487, 624, 115).reduced (10, 5).contains (wave)) << "inside the SHAPE frame";
        EXPECT_GE (wave.getX(), 24 + 416) << "right of the sound well";
        EXPECT_GT (darkKnobArea(), 0.6f) << "the wave covers the dials' place";

        band.selectTab (1);
        EXPECT_FALSE (band.isWide());
        EXPECT_FALSE (chops.isVisible()) << "the EQ tab has its own well";
        EXPECT_LT (darkKnobArea(), 0.3f) << "the EQ dials show on the band's paper";

        band.selectTab (0);
        EXPECT_TRUE (chops.isVisible());
        EXPECT_EQ (chops.getBounds() + band.getPosition(), wave);
    }
}

TEST_F (Link, BeforeChoppingTheWellShowsTheSoundsWaveUnderTheFindKey)
{
    auto& ed = rig.ed();
    auto& chops = ed.soundSection().workbenchChopPanel();
    ed.workbenchSection().workbenchDesk().selectedSoundId = takeId;
    rig.tick();
    auto& band = ed.workbenchSection().workbenchBand();
    ASSERT_EQ (band.chopSeat(), &chops.panel());
    ASSERT_EQ (chops.panel().state().stage, 0);
    ASSERT_TRUE (chops.panel().state().canFindChops);
    const auto shot = band.createComponentSnapshot (band.getLocalBounds(), true, 1.0f);
    const auto seat = chops.panel().getBounds();
    // The wave's light columns above the legend line, left of the find key's row.
    int light = 0;
    for (int y = seat.getY() + 8; y < seat.getY() + 60; ++y)
        for (int x = seat.getX() + 10; x < seat.getX() + 270; ++x)
            if (shot.getPixelAt (x, y).getBrightness() > 0.5f)
                ++light;
    EXPECT_GT (light, 40) << "the take's wave is drawn in the well, not a black fill";
}

// The editor's own chop panel tells in the status caption what became of the chops.
TEST_F (Link, TheCaptionSaysWhatTheChopsBecame)
{
    auto& ed = rig.ed();
    auto& chops = ed.soundSection().workbenchChopPanel().panel();
    const auto press = [&] (juce::Rectangle<float> designArea)
    {
        const auto local = designArea.getCentre() - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY);
        chops.mouseDown (test::mouseAt (chops, local));
        chops.mouseUp (test::mouseAt (chops, local, {}));
        rig.tick();
    };
    // A session that outlived its chops is found again on the service, as the panel offers no key then.
    const auto findChops = [&]
    {
        ed.workbenchSection().workbenchDesk().selectedSoundId = takeId;
        rig.tick();
        if (chops.state().canFindChops)
            press (chops.findChopsButtonBounds());
        else
            service().detectChops (takeId, 0);
        rig.tick();
        ASSERT_EQ (chops.state().stage, 3);
    };
    const auto caption = [&] { return ed.chromeSection().caption().getText(); };

    // Out of RECORDINGS the kept chops split into as many sounds as were kept...
    service().edit ("MOVE", [&] (kit::KitProject& p) { p.findSound (takeId)->category = "kicks"; }, { takeId }, true);
    findChops();
    const int count = chops.chopCount();
    ASSERT_GE (count, 3);
    press (chops.chopTabBounds (0));
    press (chops.chopFooter().right.toFloat());
    EXPECT_EQ (caption(), juce::String (count - 1) + " SOUNDS");
    ASSERT_TRUE (service().undo());

    // ...and one chop used makes the take that chop.
    findChops();
    press (chops.chopBodyBounds (1));
    ASSERT_EQ (chops.chopFooter().middleText, "USE CHOP 2");
    press (chops.chopFooter().middle.toFloat());
    EXPECT_EQ (caption(), "THIS SOUND IS CHOP 2 NOW");
    ASSERT_TRUE (service().undo());
    ASSERT_TRUE (service().undo());

    // Sorted into columns: each of the three bursts suits one.
    findChops();
    ASSERT_TRUE (chops.state().sorting);
    for (const auto& c : service().getChopSession().chops)
        ASSERT_TRUE (c.category.isNotEmpty());
    press (chops.chopFooter().right.toFloat());
    EXPECT_EQ (caption(), "3 CHOPS FILED");
    ASSERT_TRUE (service().undo());

    // Filed by hand into a column: two of three, so one is left to drag in; one dropped on a
    // column is named.
    findChops();
    const auto two = service().fileChops ({ 0, 1 }, "kicks", 0, {});
    EXPECT_EQ (workbench::fileCaption (service(), { 0, 1 }, two, false), juce::String::fromUTF8 ("2 CHOPS FILED \xc2\xb7 1 TO DRAG IN"));
    ed.workbenchSection().kitBuilderPage().onDropChop (2, "snares", 0, {});
    const auto* dropped = service().getProject().findSound (ed.workbenchSection().workbenchDesk().selectedSoundId);
    ASSERT_NE (dropped, nullptr);
    EXPECT_EQ (caption(), "CHOP 3 IS " + dropped->name.toUpperCase() + " NOW");
    ASSERT_TRUE (service().undo());
    ASSERT_TRUE (service().undo());

    // Sorting that files nothing says why; the panel offers its sort key only while a chop suits
    // a column, so this is the service's answer when the columns went away meanwhile.
    EXPECT_EQ (workbench::fileCaption (service(), { 0, 1, 2 }, {}, true),
               juce::String::fromUTF8 ("NO CHOP SOUNDS LIKE A COLUMN \xe2\x80\x94 DRAG THEM IN"));
    EXPECT_EQ (workbench::fileCaption (service(), { 0 }, {}, false), "") << "a drop on a column that took nothing";
}

// Chops are found on the layer the band shows, and the caption says how many; a chop drawn
// where there is no room says so.
TEST_F (Link, ChopsAreFoundOnTheLayerShownAndTheCaptionCountsThem)
{
    const auto single = service().addTakeFrom (writeTake (rig.root.root().getChildFile ("one.wav"), { 8000 }), "One");
    const auto quiet = service().addTakeFrom (writeTake (rig.root.root().getChildFile ("quiet.wav"), {}), "Quiet");
    ASSERT_TRUE (single.isNotEmpty() && quiet.isNotEmpty());
    service().edit ("LAYERS", [&] (kit::KitProject& p)
    {
        auto* take = p.findSound (takeId);
        take->raw[1] = p.findSound (single)->raw[0];
        take->raw[2] = p.findSound (quiet)->raw[0];
    }, { takeId }, true);
    juce::StringArray captions;
    link.onCaption = [&] (const juce::String& c) { captions.add (c); };
    link.layer = [this] { return band.shownLayer(); };
    link.onShowLayer = [this] (int layer) { band.selectLayer (layer); };

    struct Case
    {
        const char* name;
        int shown, searched;
        int chops; // -1: as many as the take's bursts
        const char* caption;
    };
    const Case cases[] = {
        { "the whole sound: layer A", -1, 0, -1, nullptr },
        { "layer B holds one burst", 1, 1, 1, "ONE SOUND FOUND" },
        { "layer C is silent", 2, 2, 0, "NO CHOPS FOUND \xc2\xb7 DRAG ACROSS TO MAKE ONE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        band.selectLayer (c.shown);
        link.refresh();
        captions.clear();
        panel.onFindChops();
        EXPECT_EQ (service().getChopSession().layer, c.searched);
        EXPECT_EQ (band.shownLayer(), c.searched);
        const int found = service().getChopSession().count();
        if (c.chops >= 0)
            EXPECT_EQ (found, c.chops);
        else
            EXPECT_GE (found, 2);
        const auto expected = c.caption != nullptr ? juce::String::fromUTF8 (c.caption) : juce::String (found) + " CHOPS FOUND";
        EXPECT_EQ (captions, juce::StringArray (expected));
    }

    // Layer A's chops again; a chop drawn inside the first one has no room.
    band.selectLayer (0);
    panel.onFindChops();
    ASSERT_GE (service().getChopSession().count(), 1);
    const auto& first = service().getChopSession().chops[0];
    const float n = (float) service().getChopSession().audio->buffer.getNumSamples();
    captions.clear();
    EXPECT_LT (panel.onMakeChop ((float) first.start / n + 0.001f, (float) first.end / n), 0);
    EXPECT_EQ (captions, juce::StringArray ("NO ROOM FOR A CHOP THERE"));
}

// Leaving a chop out, letting it back in and removing it each say so, and a removal stops the
// chop that was playing.
TEST_F (Link, IncludingLeavingOutAndRemovingAChopSaySo)
{
    juce::StringArray captions;
    link.onCaption = [&captions] (const juce::String& text) { captions.add (text); };
    click (panel.findChopsButtonBounds().getCentre());
    const int chops = panel.chopCount();
    ASSERT_GE (chops, 2);
    captions.clear();

    click (panel.chopTabBounds (1).getCentre());
    EXPECT_FALSE (service().getChopSession().chops[1].included);
    click (panel.chopTabBounds (1).getCentre());
    EXPECT_TRUE (service().getChopSession().chops[1].included);
    EXPECT_EQ (captions, juce::StringArray ({ "CHOP 2 LEFT OUT", "CHOP 2 IS BACK IN" }));

    // Chop 2 is heard, then removed with a right-click on its body: it stops at once.
    click (panel.chopBodyBounds (1).getCentre());
    ASSERT_TRUE (fieldsOf (rig.p()).auditionPlayer.isPlaying());
    const auto local = panel.chopBodyBounds (1).getCentre() - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY);
    panel.mouseDown (test::mouseAt (panel, local, juce::ModifierKeys::rightButtonModifier));
    panel.mouseUp (test::mouseAt (panel, local, {}));
    EXPECT_EQ (service().getChopSession().count(), chops - 1);
    EXPECT_EQ (captions[captions.size() - 1], "CHOP 2 REMOVED");
    EXPECT_FALSE (fieldsOf (rig.p()).auditionPlayer.isPlaying());
    EXPECT_LT (played (4), 1e-4f);
}
