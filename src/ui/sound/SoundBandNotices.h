#pragma once
// The band's short state texts beside its status card: a layer row whose sound can't be read,
// a lane whose every layer is silenced, and a layer whose sound stands in for one of a kit not
// on this device. Pure functions of what the band shows.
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
// The add-layer row's text: "ADD A LAYER" while the lane has a layer, else its first sound:
// "THIS LANE HAS NO SOUND — ADD ONE", or "RECORD OR DROP A SOUND" in the chop panel.
juce::String addRowText (bool laneHasLayer, bool chopPanel);
// A kit chip's action: "DOWNLOAD KIT" while its kit can be downloaded (state 1), else empty.
juce::String kitActionText (int state);
// "STANDS IN FOR " + the kit, and " · ITS KIT IS DOWNLOADING" while it downloads (state 3).
juce::String kitNoticeText (const juce::String& kit, int state);
} // namespace dusker::soundband
