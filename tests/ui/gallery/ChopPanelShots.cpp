// Gallery shots of the sound band's chop panel: ready to record (from the mic or the phone),
// recording (the level trace, then the take's wave with its first marks), a take with chops
// to find, and the take chopped, with one chop left out and one focused, sorting chops into
// the workbench's columns, and as the lane's sound laying the band out wide; and the band's
// EFFECTS tab beside it, with a look and an effect, and its well before and after the look.
#include "Gallery.h"
#include "core/LaneFactory.h"
#include "core/LaneRack.h"
#include "core/SoundModules.h"
#include "ui/sound/ChopPanel.h"
#include "ui/sound/SoundBand.h"
#include <cmath>

namespace dusker::gallery
{
namespace
{
// Three noise hits; a longer decay stands for the same hits through a look's room.
std::shared_ptr<SampleData> threeHits (float decay = 1800.0f, int tail = 9000)
{
    auto s = std::make_shared<SampleData>();
    const int n = 66150;
    s->buffer.setSize (1, n);
    s->sampleRate = 44100.0;
    s->buffer.clear();
    juce::Random random (3);
    for (int hit : { 2200, 24000, 45000 })
        for (int i = 0; i < tail && hit + i < n; ++i)
            s->buffer.setSample (0, hit + i, 0.8f * (random.nextFloat() * 2.0f - 1.0f) * std::exp (-(float) i / decay));
    return s;
}

struct PanelScene
{
    PanelScene()
    {
        lane = makeLane (Role::snare);
        lane.name = "Take 01";
        lane.colour = 0xffc0603a;
        band.setBounds (0, 470, 1100, 138);
        band.setLane (&lane, 0, "TAKE 01");
        band.setChopSeat (&panel);
        panel.setLaneColour (juce::Colour (lane.colour));
    }
    juce::Image shot (ChopPanel::State state)
    {
        state.shown = true;
        panel.setState (std::move (state));
        return componentShot (band);
    }
    Lane lane;
    SoundBand band;
    ChopPanel panel;
};

ChopPanel::State chopped()
{
    ChopPanel::State s;
    s.stage = 3;
    s.take = threeHits();
    s.takeId = 1;
    s.chopStarts = { 0.03f, 0.36f, 0.68f };
    s.chopEnds = { 0.2f, 0.52f, 0.86f };
    return s;
}
} // namespace

void addChopPanelShots (Gallery& gallery)
{
    PanelScene scene;
    {
        ChopPanel::State s;
        s.stage = 1;
        s.inputLevel = 0.5f;
        s.micLabel = "USB MIC";
        gallery.add ("chop-panel-1-ready", scene.shot (std::move (s)));
    }
    {
        ChopPanel::State s;
        s.stage = 2;
        s.progress = 0.4f;
        s.recordedSeconds = 3.2;
        for (int i = 0; i < 160; ++i)
            s.levelHistory.push_back (0.2f + 0.5f * (float) std::abs (std::sin (i * 0.31)));
        gallery.add ("chop-panel-2-recording", scene.shot (std::move (s)));
    }
    {
        ChopPanel::State s;
        s.stage = 1;
        s.phoneSource = true;
        s.phoneReady = true;
        s.listening = false;
        s.micLabel = "YOUR PHONE";
        gallery.add ("chop-panel-1-phone", scene.shot (std::move (s)));
    }
    {
        ChopPanel::State s;
        s.stage = 2;
        s.take = threeHits();
        s.progress = 0.55f;
        s.chopStarts = { 0.03f, 0.36f, 0.68f };
        gallery.add ("chop-panel-2-recording-take", scene.shot (std::move (s)));
    }
    {
        // The sound's own wave under the find key, which takes the legend line from its length.
        scene.band.setSample (threeHits());
        scene.band.setHasSound (true);
        ChopPanel::State s;
        s.canFindChops = true;
        gallery.add ("chop-panel-0-find-chops", scene.shot (std::move (s)));
        scene.band.setSample (nullptr);
        scene.band.setHasSound (false);
    }
    gallery.add ("chop-panel-3-chopped", scene.shot (chopped()));
    {
        auto s = chopped();
        s.shown = true;
        s.chopKept = { true, false, true };
        const auto body = scene.panel.chopBodyBounds (2).getCentre() - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY);
        const auto now = juce::Time::getCurrentTime();
        scene.panel.setState (ChopPanel::State (s));
        scene.panel.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), body,
                                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                 &scene.panel, &scene.panel, now, body, now, 1, false));
        scene.panel.mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), body, {}, 1.0f, 0.0f, 0.0f,
                                               0.0f, 0.0f, &scene.panel, &scene.panel, now, body, now, 1, false));
        gallery.add ("chop-panel-3-left-out-and-focused", scene.shot (std::move (s)));
    }
    {
        auto s = chopped();
        s.takeId = 2;
        s.sorting = true;
        s.chopColumns = { "KICKS", "SNARES", "" };
        s.chopColumnColours = { 0xffd2a951, 0xff5fb0c8 };
        s.chopFiled = { true };
        gallery.add ("chop-panel-3-sorting", scene.shot (std::move (s)));
    }
    {
        // The take as the lane's sound, chopped on the envelope tab: the wave runs wide over the dials.
        PanelScene wide;
        const auto take = threeHits();
        wide.band.setHasSound (true);
        wide.band.setSample (take);
        wide.band.setLayerSample (0, take);
        auto s = chopped();
        s.take = take;
        gallery.add ("sound-band-wide", wide.shot (std::move (s)));
    }
    {
        // The third section: a look at 60 % and one effect on the take's lane.
        insertModule (scene.lane, module::tape, true);
        scene.band.setLane (&scene.lane, 0, "TAKE 01");
        scene.band.setHasSound (true);
        scene.band.selectTab (2);
        scene.band.setLook (2, 0.6f);
        ChopPanel::State s;
        s.canFindChops = true;
        gallery.add ("chop-panel-effects", scene.shot (std::move (s)));
        scene.band.setLook (-1, 0.7f);
        gallery.add ("chop-panel-effects-no-look", scene.shot ({}));
    }
    {
        // The EFFECTS well: the take as it came in over the take through its look, then with nothing on it.
        PanelScene well;
        const auto take = threeHits();
        well.band.setHasSound (true);
        well.band.setSample (take);
        well.band.selectTab (2);
        well.band.setLook (2, 0.6f);
        ChopPanel::State s;
        s.afterSound = threeHits (5200.0f, 20000);
        gallery.add ("sound-band-before-after", well.shot (std::move (s)));
        well.band.setLook (-1, 0.7f);
        ChopPanel::State plain;
        plain.afterSound = take;
        gallery.add ("sound-band-as-it-came-in", well.shot (std::move (plain)));
    }
}
} // namespace dusker::gallery
