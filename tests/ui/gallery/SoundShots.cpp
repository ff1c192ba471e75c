// Gallery shots of the sound band: a one-shot with its trim, a layered sound with layer B
// shaped, a chop, a zoomed wave with a dial lit, the EQ, DYNAMICS and EFFECTS sections, an ambiance
// lane, the ambiance well idle, armed and recording, a lane without sound and no lane, the
// status cards of a missing kit and a sound that can't load, a layer's kit chip with its
// stands-in notice, the layer rows' keys and an empty layer's corner button hovered; a shaped
// layer's bends, the zoom bar zoomed in, and the blend of one, two and three layers.
#include "Gallery.h"
#include "core/LaneFactory.h"
#include "ui/mixer/PresetPlates.h"
#include "ui/shared/EffectCatalogue.h"
#include "ui/shared/SoundControlMapping.h"
#include "ui/sound/SoundBand.h"
#include <cmath>

namespace dusker::gallery
{
namespace
{
std::shared_ptr<SampleData> tone (const juce::String& name, int length, double hz, double decay)
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (1, length);
    s->name = name;
    for (int i = 0; i < length; ++i)
        s->buffer.setSample (0, i, (float) (0.85 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / 44100.0)
                                            * std::exp (-i / (44100.0 * decay))));
    return s;
}

// A band on the editor's place, in a window painted as the editor's paper.
struct BandScene
{
    explicit BandScene (Role role)
    {
        lane = makeLane (role);
        lane.name = role == Role::ambiance ? "Room" : "Kick";
        lane.colour = 0xffc0603a;
        band.setBounds (0, 470, 1100, 138);
        band.parameterValue = [this] (int k) { return controlledParameter (lane, band.shownLayer(), k); };
    }
    void show (std::shared_ptr<const SampleData> sound)
    {
        band.setLane (&lane, 0, lane.name.toUpperCase());
        band.setHasSound (sound != nullptr);
        band.setSample (sound);
        band.setLayerSample (0, sound);
        band.setTrimRange (lane.masterTrimStart, lane.masterTrimEnd);
        band.tick (400);
    }
    Lane lane;
    SoundBand band;
};

// A pointer event at an editor-space point of a band.
juce::MouseEvent mouseOn (SoundBand& band, juce::Point<float> editorPoint)
{
    const auto now = juce::Time::getCurrentTime();
    const auto local = editorPoint - band.getPosition().toFloat();
    return { juce::Desktop::getInstance().getMainMouseSource(), local, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &band, &band, now, local, now, 1, false };
}
} // namespace

namespace
{
// The chop, the two sections beside the envelope and the ambiance well's three looks.
void addSoundSectionShots (Gallery& gallery)
{
    {
        BandScene s (Role::snare);
        s.lane.name = "Chop 03";
        s.lane.masterTrimEnd = 0.86f;
        auto cut = tone ("CHOP 03", 7000, 310.0, 0.03);
        for (int i = 0; i < 7000; ++i)
            cut->buffer.setSample (0, i, cut->buffer.getSample (0, i) * (i < 2400 ? 1.0f : 0.55f));
        s.show (cut);
        gallery.add ("sound-band-chop", componentShot (s.band));
    }
    {
        BandScene s (Role::kick);
        s.lane.eq.cutLo = 0.3f;
        s.lane.eq.peakG[1] = 6.0f;
        s.lane.eq.cutHi = 0.35f;
        s.band.selectTab (1);
        s.show (tone ("KICK", 22050, 60.0, 0.08));
        gallery.add ("sound-band-eq", componentShot (s.band));
    }
    {
        // The chop panel's EFFECTS tab: a look, two effects of the rack and the add key.
        BandScene s (Role::snare);
        juce::Component seat;
        s.band.setChopSeat (&seat);
        s.lane.modules.insertedMask = 0;
        for (int id : { (int) module::reverb, (int) module::chorus })
        {
            s.lane.modules.slots[(size_t) (id == module::reverb ? 0 : 1)] = (std::uint8_t) id;
            s.lane.modules.insertedMask |= effectSpec (id).maskBit;
            moduleOnFlag (s.lane.modules, id) = id == module::reverb;
        }
        s.band.selectTab (2);
        s.band.paintLookPlate = [] (juce::Graphics& g, juce::Rectangle<float> box, int look) { presetart::paintPresetPlate (g, box, look, false, 0); };
        s.band.setLook (2, 0.6f);
        s.show (tone ("SNARE", 15000, 220.0, 0.05));
        gallery.add ("sound-band-effects", componentShot (s.band));
        s.band.setChopSeat (nullptr);
    }
    {
        BandScene s (Role::snare);
        s.lane.hand.on = true;
        s.lane.hand.c = 0.7f;
        s.band.selectTab (2);
        auto snare = tone ("SNARE", 15000, 220.0, 0.05);
        snare->analysis.analysed = true;
        snare->analysis.brightness = 0.4f;
        s.show (snare);
        gallery.add ("sound-band-dynamics", componentShot (s.band));
    }
    {
        BandScene s (Role::ambiance);
        s.show (nullptr);
        gallery.add ("sound-band-ambiance-well", componentShot (s.band));
        SoundBand::WellState state;
        state.armed = true;
        state.source = "USB Microphone";
        state.sourceReady = true;
        state.level = 0.4f;
        s.band.setWellState (state);
        gallery.add ("sound-band-ambiance-armed", componentShot (s.band));
        state.recording = true;
        state.seconds = 7.4f;
        // 160 points over the 20 seconds, the first 7.4 s heard.
        for (int i = 0; i < 160; ++i)
            state.levels.push_back (i < 59 ? 0.3f + 0.25f * (float) std::abs (std::sin (i * 0.37)) : 0.0f);
        s.band.setWellState (state);
        gallery.add ("sound-band-ambiance-recording", componentShot (s.band));
    }
}

// The status cards of a lane without a wave, and a layered sound's row keys with one saved.
void addSoundStatusShots (Gallery& gallery)
{
    {
        BandScene s (Role::kick);
        SoundBand::StatusFacts facts;
        facts.missingKit = "DUSK TAPES";
        facts.missingKitInLibrary = true;
        s.band.setStatusFacts (facts);
        s.show (nullptr);
        gallery.add ("sound-band-status-kit-missing", componentShot (s.band));
    }
    {
        BandScene s (Role::snare);
        s.lane.name = "Snare";
        SoundBand::StatusFacts facts;
        facts.failed = { true, false, false };
        s.band.setStatusFacts (facts);
        s.band.setLane (&s.lane, 0, "SNARE");
        s.band.setHasSound (true);
        s.band.setSample (nullptr);
        gallery.add ("sound-band-status-cant-load", componentShot (s.band));
    }
    {
        // Layer A stands in for a kick of a kit not on this device: its chip offers the kit,
        // then says it is downloading.
        BandScene s (Role::kick);
        s.show (tone ("KICK", 22050, 60.0, 0.08));
        s.band.setLayerKits ({ { { "Dusk Tapes", 1 }, {}, {} } });
        gallery.add ("sound-band-kit-chip", componentShot (s.band));
        s.band.setLayerKits ({ { { "Dusk Tapes", 3 }, {}, {} } });
        gallery.add ("sound-band-kit-downloading", componentShot (s.band));
    }
    {
        BandScene s (Role::snare);
        s.lane.layerOn[0] = true;
        s.lane.layerNames[0] = "Snap";
        s.lane.layerMix = { 0.5f, 0.5f, 0.0f };
        s.show (tone ("SNARE", 15000, 220.0, 0.05));
        s.band.setLayerSample (1, tone ("SNAP", 9000, 1800.0, 0.02));
        s.band.setLayerSounds ({ "factory:snare", "factory:snap", {} }, { true, false, false });
        const auto now = juce::Time::getCurrentTime();
        const auto key = SoundBand::layerKeyBox (SoundBand::LayerKey::next, 1).getCentre() - s.band.getPosition().toFloat();
        s.band.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), key, {}, 1.0f, 0.0f, 0.0f,
                                            0.0f, 0.0f, &s.band, &s.band, now, key, now, 1, false));
        gallery.add ("sound-band-layer-keys", componentShot (s.band));
    }
    {
        // The blend's empty corners B and C as add buttons, B's hovered.
        BandScene s (Role::kick);
        s.band.onChooseLayerSound = [] (int) {};
        s.show (tone ("KICK", 22050, 60.0, 0.08));
        const auto now = juce::Time::getCurrentTime();
        const auto corner = SoundBand::blendCorner (1) - s.band.getPosition().toFloat();
        s.band.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), corner, {}, 1.0f, 0.0f, 0.0f,
                                            0.0f, 0.0f, &s.band, &s.band, now, corner, now, 1, false));
        s.band.tick (400);
        gallery.add ("sound-band-add-corner-hovered", componentShot (s.band));
    }
}
} // namespace

void addSoundShots (Gallery& gallery)
{
    {
        BandScene s (Role::kick);
        s.lane.masterTrimStart = 0.08f;
        s.lane.masterTrimEnd = 0.7f;
        s.lane.masterAttack = 0.1f;
        s.show (tone ("KICK", 22050, 60.0, 0.08));
        gallery.add ("sound-band-one-shot", componentShot (s.band));
    }
    {
        BandScene s (Role::snare);
        s.lane.layerOn[0] = true;
        s.lane.layerNames[0] = "Snap";
        s.lane.layerMix = { 0.6f, 0.4f, 0.0f };
        s.lane.layerMute[1] = false;
        s.show (tone ("SNARE", 15000, 220.0, 0.05));
        s.band.setLayerSample (1, tone ("SNAP", 9000, 1800.0, 0.02));
        s.band.selectLayer (1);
        gallery.add ("sound-band-layered", componentShot (s.band));
    }
    {
        BandScene s (Role::kick);
        s.show (tone ("KICK", 22050, 60.0, 0.08));
        const auto wave = s.band.waveRect();
        const juce::Point<float> at (wave.getX() + 40.0f, wave.getCentreY());
        juce::MouseWheelDetails w {};
        w.deltaY = 0.5f;
        s.band.mouseWheelMove (mouseOn (s.band, at), w);
        s.band.mouseMove (mouseOn (s.band, SoundBand::dialBox (soundcontrol::pitch).getCentre()));
        gallery.add ("sound-band-zoomed-dial-lit", componentShot (s.band));
    }
    {
        BandScene s (Role::ambiance);
        s.lane.sample.packId = "factory";
        s.lane.sample.sampleId = "room";
        s.show (tone ("ROOM", 88200, 140.0, 2.0));
        gallery.add ("sound-band-ambiance", componentShot (s.band));
    }
    {
        // A shaped layer's bent attack and release with their dots.
        BandScene s (Role::kick);
        auto shape = s.lane.layerShape (0);
        shape.attack = 0.25f;
        shape.release = 0.4f;
        shape.attackCurve = 0.85f;
        shape.releaseCurve = 0.2f;
        s.lane.setLayerShape (0, shape);
        s.show (tone ("KICK", 22050, 60.0, 0.3));
        s.band.selectLayer (0);
        s.band.mouseMove (mouseOn (s.band, s.band.curveHandlePoint (true)));
        gallery.add ("sound-band-bends", componentShot (s.band));
    }
    {
        // Zoomed in, the pointer on the zoom bar's end.
        BandScene s (Role::kick);
        s.show (tone ("KICK", 22050, 60.0, 0.08));
        const auto end = s.band.zoomBarHandle (true).getCentre();
        s.band.mouseMove (mouseOn (s.band, end));
        s.band.mouseDown (mouseOn (s.band, end));
        s.band.mouseDrag (mouseOn (s.band, end.translated (-150.0f, 0.0f)));
        s.band.mouseUp (mouseOn (s.band, end.translated (-150.0f, 0.0f)));
        s.band.mouseMove (mouseOn (s.band, s.band.zoomBarHandle (true).getCentre()));
        s.band.tick (400);
        gallery.add ("sound-band-zoom-bar", componentShot (s.band));
    }
    for (int layers = 1; layers <= 3; ++layers)
    {
        // The blend of one, two and three layers of a red lane.
        BandScene s (Role::snare);
        s.lane.colour = 0xffd2452e;
        s.lane.layerOn = { layers > 1, layers > 2 };
        s.lane.layerMix = { 0.5f, 0.3f, 0.2f };
        s.show (tone ("SNARE", 15000, 220.0, 0.05));
        for (int k = 1; k < layers; ++k)
            s.band.setLayerSample (k, tone ("LAYER", 9000, 900.0 * k, 0.02));
        s.band.tick (400);
        static const char* const names[] = { "sound-band-blend-one", "sound-band-blend-two", "sound-band-blend-three" };
        gallery.add (names[layers - 1], componentShot (s.band));
    }
    addSoundSectionShots (gallery);
    {
        BandScene s (Role::clap);
        s.lane.ns = true;
        s.show (nullptr);
        gallery.add ("sound-band-empty-lane", componentShot (s.band));
    }
    {
        SoundBand band;
        band.setBounds (0, 470, 1100, 138);
        band.setLane (nullptr, -1, {});
        gallery.add ("sound-band-no-lane", componentShot (band));
    }
    addSoundStatusShots (gallery);
}
} // namespace dusker::gallery
