// Gallery shots of the sound band: a one-shot with its trim, a layered sound with layer B
// shaped, a zoomed wave with a dial lit, an ambiance lane, a lane without sound and no lane.
#include "Gallery.h"
#include "core/LaneFactory.h"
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
        band.paramValue = [this] (int k) { return controlledParameter (lane, band.shownLayer(), k); };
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
        const auto now = juce::Time::getCurrentTime();
        const auto local = at - s.band.getPosition().toFloat();
        s.band.mouseWheelMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, {}, 1.0f, 0.0f,
                                                 0.0f, 0.0f, 0.0f, &s.band, &s.band, now, local, now, 1, false), w);
        const auto dial = SoundBand::dialBox (soundcontrol::pitch).getCentre() - s.band.getPosition().toFloat();
        s.band.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), dial, {}, 1.0f, 0.0f, 0.0f,
                                            0.0f, 0.0f, &s.band, &s.band, now, dial, now, 1, false));
        gallery.add ("sound-band-zoomed-dial-lit", componentShot (s.band));
    }
    {
        BandScene s (Role::ambiance);
        s.show (tone ("ROOM", 88200, 140.0, 2.0));
        gallery.add ("sound-band-ambiance", componentShot (s.band));
    }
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
}
} // namespace dusker::gallery
