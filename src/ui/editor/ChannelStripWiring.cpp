// The mixer's channel strip in the window: where it lies, what its keys do, and its ADD EFFECT
// key handed on to the mixer's add-effect menu.
#include "ui/editor/DuskerEditor.h"
#include "core/ModuleSlots.h"

namespace dusker
{
void DuskerEditor::wireChannelStrip()
{
    addChildComponent (channelStrip);
    channelStrip.onAudition = [this] { dusker.requestAudition (selectedLane, true); };
    channelStrip.onAddEffect = [this] { openChannelStripEffectMenu(); };
    channelStrip.onClose = [this] { setChannelStripShown (false); };
}

void DuskerEditor::setChannelStripShown (bool shown)
{
    if (channelStripShown == shown)
        return;
    channelStripShown = shown;
    resized();
    repaint();
}

// 34 px across the top of the mixer's sound area, over the lower part of the strips.
void DuskerEditor::layoutChannelStrip()
{
    const bool shown = channelStripShown && ! regions.soundBand.isEmpty();
    channelStrip.setVisible (shown);
    if (! shown)
        return;
    channelStrip.setBounds (regions.soundBand.withHeight (34));
    channelStrip.toFront (false);
}

// The menu opens under the key, for the first free seat of the lane's rack; a full rack has
// nowhere to put an effect, as on the mixer's own strips.
void DuskerEditor::openChannelStripEffectMenu()
{
    const auto* lane = channelStrip.channel();
    if (lane == nullptr || ! mixer.onAddEffect)
        return;
    const auto seats = moduleSlots (lane->modules);
    const auto free = std::find (seats.begin(), seats.end(), module::emptySeat);
    if (free == seats.end())
        return;
    const auto anchor = mixer.getLocalArea (&channelStrip, channelStrip.addEffectRect());
    mixer.onAddEffect (channelStrip.channelLane(), (int) (free - seats.begin()), anchor);
}
} // namespace dusker
