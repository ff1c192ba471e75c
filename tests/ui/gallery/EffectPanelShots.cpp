// The effect views: the sound panel's rack with each module alone, three modules with a tab,
// a module opened further and its empty states; the effect panel of every effect kind on a lane
// and the master's room, the curved kinds over a spectrum and GLUE and LIMIT metering; the ducking editor ducking and without a source.
#include "Gallery.h"
#include "core/LaneFactory.h"
#include "ui/mixer/FxPanel.h"
#include "ui/mixer/PullEditor.h"
#include "ui/soundpanel/SoundPanel.h"

namespace dusker::gallery
{
namespace
{
// Returned by value, so a group of shots can change its lanes without affecting the others.
PatternModel shownLoop()
{
    PatternModel p;
    p.lanes = { makeLane (Role::kick), makeLane (Role::snare), makeLane (Role::closedHat) };
    p.lanes[0].colour = 0xffe04a30;
    p.lanes[1].colour = 0xff5b8fb9;
    p.lanes[2].colour = 0xffd2a951;
    // Empties the racks, so a module shows up only where a shot inserts it.
    for (auto& lane : p.lanes)
        lane.modules.insertedMask = 0;
    // Gives the first lane a shaped EQ, one peak up by 4.5 and one down by 3, so its curve is not
    // flat.
    auto& eq = p.lanes[0].eq;
    eq.cutLo = 0.3f;
    eq.peakG = { 4.5f, -3.0f };
    p.master = makeMasterLane();
    return p;
}

// Stands in for the editor window at a fixed size. The popovers are its children and open beside
// anchor rectangles given in its coordinates.
struct Window : juce::Component
{
    Window() { setSize (1100, 668); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2a2119)); }
};

// Finishes the popover's opening so the shot shows it at rest.
void settle (Popover& p)
{
    for (int i = 0; i < 10; ++i)
        p.timerCallback();
}

// Walks one rack through its states in order: no lane, an empty lane, single modules, then three
// together. The order matters because later shots build on what the rack holds by then.
void addRackShots (Gallery& gallery)
{
    auto pattern = shownLoop();
    SoundPanel rack;
    rack.setRack (true);
    rack.setBounds (0, 0, 1100, 176);
    // A null lane with index -1 is the rack's state without a channel.
    rack.setLane (nullptr, -1, {});
    gallery.add ("sound-panel-no-channel", componentShot (rack));
    rack.setLane (&pattern, 0, "kick");
    gallery.add ("sound-panel-no-effects", componentShot (rack));
    for (int module : { SoundPanel::eq, SoundPanel::boom, SoundPanel::saturation, SoundPanel::chorus, SoundPanel::pitch,
                        SoundPanel::effects, SoundPanel::reverb })
    {
        // Starts from an empty rack, inserts one module and hands the lane over again before the
        // shot. The removal at the end keeps it out of the next picture.
        pattern.lanes[0].modules.insertedMask = 0;
        rack.insertModule (module);
        rack.setLane (&pattern, 0, "kick");
        gallery.add ("sound-panel-" + juce::String (SoundPanel::moduleName (module)).toLowerCase(), componentShot (rack));
        rack.removeModule (module);
    }
    rack.insertModule (SoundPanel::eq);
    rack.insertModule (SoundPanel::saturation);
    rack.insertModule (SoundPanel::reverb);
    gallery.add ("sound-panel-rack-with-tab", componentShot (rack));
    // The panel may be missing or hidden, for instance behind a tab; the shot is then left out
    // instead of showing the wrong state.
    if (auto* sat = rack.modulePanel (SoundPanel::saturation); sat != nullptr && sat->isVisible())
    {
        const auto more = sat->moreRect().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        // Presses the panel's own rectangle directly. The position is relative to the panel, which
        // is also the event's component, so no conversion is needed.
        sat->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), more, juce::ModifierKeys::leftButtonModifier,
                                          1.0f, 0.0f, 0.0f, 0.0f, 0.0f, sat, sat, now, more, now, 1, false));
        gallery.add ("sound-panel-saturation-more", componentShot (rack));
    }
    rack.toggleModule (SoundPanel::reverb);
    gallery.add ("sound-panel-reverb-off", componentShot (rack));
}

// Reuses one popover for the effect kinds on lane 0, reopening and settling it before each
// picture.
void addFxShots (Gallery& gallery)
{
    auto pattern = shownLoop();
    Window window;
    FxPanel fx;
    window.addChildComponent (fx);
    for (int kind = 0; kind < module::count; ++kind)
    {
        fx.openAt (pattern, 0, kind, juce::Colour (pattern.lanes[0].colour), { 420, 300, 40, 22 });
        settle (fx);
        // The name becomes a file name and a field in a space-separated list, so spaces turn into
        // hyphens.
        gallery.add ("effect-panel-" + juce::String (effectSpec (kind).name).toLowerCase().replaceCharacter (' ', '-'),
                     componentShot (window));
    }
    // Lane -1 selects the master instead of a lane, with the master's accent colour.
    fx.openAt (pattern, -1, module::reverb, juce::Colour (FxPanel::masterAccent), { 900, 300, 40, 22 });
    settle (fx);
    gallery.add ("effect-panel-master-room", componentShot (window));
}

// A steady mix of a low thump, a middle and a hiss, as the analyser hears a drum loop.
AnalysisBlock shownAnalysis()
{
    AnalysisBlock block;
    block.sampleRate = 48000.0;
    // The fixed seed gives the same noise on each run, so the spectrum pictures can be compared.
    juce::Random noise (7);
    for (int i = 0; i < AnalysisBlock::length; ++i)
    {
        const double t = i / block.sampleRate;
        // At 48000 samples a second the 70 Hz wave repeats about every 686 samples and the 900 Hz
        // one about every 53. The peak cannot pass 0.4 + 0.15 + 0.03 = 0.58, so nothing clips.
        const float v = (float) (0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 70.0 * t)
                                 + 0.15 * std::sin (2.0 * juce::MathConstants<double>::pi * 900.0 * t))
                        + 0.03f * (noise.nextFloat() * 2.0f - 1.0f);
        block.left[(size_t) i] = block.right[(size_t) i] = v;
    }
    return block;
}

void addFxDisplayShots (Gallery& gallery)
{
    auto pattern = shownLoop();
    // A reference into the local pattern, so these values reach the popover through openAt below.
    auto& m = pattern.lanes[0].modules;
    m.pitchShift = 0.625f;
    m.boomTune = 0.5f;
    m.toneLow = 0.8f;
    m.toneHigh = 0.3f;
    m.chorusMix = 0.7f;
    Window window;
    FxPanel fx;
    window.addChildComponent (fx);
    const auto analysis = shownAnalysis();
    for (int kind : { module::eq, module::boom, module::chorus, module::pitch, module::tone, module::tape })
    {
        // Switches the shown kind on. The flags are not cleared again, so kinds from earlier
        // rounds stay on in later ones.
        moduleOnFlag (m, kind) = true;
        fx.openAt (pattern, 0, kind, juce::Colour (pattern.lanes[0].colour), { 420, 300, 40, 22 });
        settle (fx);
        // Feeds the same block 40 times and advances by 16 each time, 640 in total, so the display
        // has time to rise to the steady signal.
        for (int i = 0; i < 40; ++i)
        {
            fx.takeSpectrum (analysis);
            fx.advanceSpectrum (16);
        }
        gallery.add ("effect-panel-" + juce::String (effectSpec (kind).name).toLowerCase() + "-over-spectrum", componentShot (window));
    }
    for (int kind : { module::glue, module::limit })
    {
        fx.openAt (pattern, -1, kind, juce::Colour (FxPanel::masterAccent), { 900, 300, 40, 22 });
        // Switches the effect on through its master parameter, after opening, so the picture shows
        // it working.
        fx.setMasterValues ({ { effectSpec (kind).masterOnParam, 1.0f } });
        settle (fx);
        for (int i = 0; i < ChainMeters::length; ++i)
        {
            // Runs from 0 to 29/30 and starts over every 30 entries. At 0 the first two values are
            // 0.9 and -6; halfway they have decayed to about 0.23 and -0.8.
            const float beat = (float) (i % 30) / 30.0f;
            fx.feedMeters ({ 0.2f + 0.7f * std::exp (-6.0f * beat), -6.0f * std::exp (-4.0f * beat), -13.2f, -8.6f, -0.4f });
        }
        gallery.add ("effect-panel-master-" + juce::String (effectSpec (kind).name).toLowerCase() + "-metering", componentShot (window));
    }
}

void addPullShots (Gallery& gallery)
{
    auto pattern = shownLoop();
    Window window;
    PullEditor pull;
    window.addChildComponent (pull);
    // Opens on lane 1 before a source is chosen, which gives the first picture its empty state.
    pull.openFor (pattern, 1, 120.0, { 420, 300, 60, 20 });
    settle (pull);
    gallery.add ("ducking-editor-no-source", componentShot (window));
    auto& lane = pattern.lanes[1];
    // Makes lane 0 the source by editing the pattern the editor was opened on; it is not opened a
    // second time.
    lane.duckSrc = 0;
    lane.duckOn = true;
    lane.duckAmt = 0.6f;
    lane.duckRel = 0.22f;
    for (int i = 0; i < PullEditor::historyLength; ++i)
    {
        const float beat = (float) (i % 30) / 30.0f;
        // The first level drops from 1 to about 0.02 by mid-beat while the second climbs from 0.4
        // to 0.69, which draws a repeating dip and recovery over the whole history.
        pull.pushLevels (std::exp (-8.0f * beat), 0.4f + 0.3f * beat);
    }
    gallery.add ("ducking-editor-ducking", componentShot (window));
}
} // namespace

void addEffectPanelShots (Gallery& gallery)
{
    addRackShots (gallery);
    addFxShots (gallery);
    addFxDisplayShots (gallery);
    addPullShots (gallery);
}
} // namespace dusker::gallery
