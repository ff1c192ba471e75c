// The mixer's channel strip in the window: the head of the sound panel under the mixer, where
// it lies, what its keys do, and its ADD EFFECT key handed on to the sound panel's menu.
#include "ui/editor/mixer/MixerSection.h"

namespace dusker::editor
{
void MixerSection::wireChannelStrip()
{
    shell.window().addChildComponent (channelStrip);
    channelStrip.onAudition = [this] { dusker.requestAudition (shell.pattern().selectedLaneNow(), true); };
    channelStrip.onAddEffect = [this] { openChannelStripEffectMenu(); };
    channelStrip.onClose = [this]
    {
        setChannelStripShown (false);
        setMixerSoundOpen (false);
    };
}

void MixerSection::setChannelStripShown (bool shown)
{
    if (channelStripShown == shown)
        return;
    channelStripShown = shown;
    shell.window().resized();
    shell.window().repaint();
}

// 34 px across the top of the mixer's sound area, over the lower part of the strips.
void MixerSection::layoutChannelStrip()
{
    // It heads the sound panel under the mixer, so it shows whenever that panel does.
    const bool shown = (channelStripShown || mixerSound.requested) && ! shell.layoutRegions().soundBand.isEmpty();
    channelStrip.setVisible (shown);
    if (! shown)
        return;
    channelStrip.setBounds (shell.layoutRegions().soundBand.withHeight (34));
    channelStrip.toFront (false);
}

// The sound panel's add-effect menu opens under the key for the strip's lane, also while the
// lane has no effect yet and the panel is closed: the first effect added opens it.
void MixerSection::openChannelStripEffectMenu()
{
    const int lane = channelStrip.channelLane();
    if (channelStrip.channel() == nullptr)
        return;
    if (soundRack.shownLaneIndex() != lane)
        soundRack.setLane (&mixTarget.pattern(), lane, dusker.getPattern().lanes[(size_t) lane].name);
    soundRack.showAddEffectMenu (soundRack.getLocalArea (&channelStrip, channelStrip.addEffectRect()));
}
} // namespace dusker
