#pragma once
// The band's short state texts beside its status card: a layer row whose sound can't be read,
// and a lane whose every layer is silenced. Pure functions of what the band shows.
#include <juce_core/juce_core.h>

namespace dusker::soundband
{
// The layers in the blend: present and not muted; none without a sound.
int audibleLayerCount (bool hasSound, const bool (&present)[3], const bool (&muted)[3]);
// "CAN'T LOAD" for a present layer whose sound can't be read, else empty.
juce::String layerStateText (bool present, bool failed);
// "EVERY LAYER IS SILENCED" when a lane with a sound is shaped whole (shaped layer -1), has a
// layer and none of them is audible, else empty.
juce::String waveNotice (bool hasSound, bool laneShown, int shapedLayer, const bool (&present)[3], const bool (&muted)[3]);
} // namespace dusker::soundband
