/*
 * Turns plain flags and a state number into the band's notice texts, reading only the arguments;
 * waveNotice takes its idea of an audible layer from audibleLayerCount, which the blend's help
 * text also asks.
 */
#include "ui/sound/SoundBandNotices.h"

namespace dusker::soundband
{
int audibleLayerCount (bool hasSound, const bool (&present)[3], const bool (&muted)[3])
{
    int n = 0;
    // The conditional binds last, so the whole && chain is its test: present {1,1,0} with muted
    // {0,1,0} counts 1.
    for (int k = 0; k < 3; ++k)
        n += hasSound && present[k] && ! muted[k] ? 1 : 0;
    return n;
}

juce::String layerStateText (bool present, bool failed)
{
    return present && failed ? juce::String ("CAN'T LOAD") : juce::String();
}

juce::String waveNotice (bool hasSound, bool laneShown, int shapedLayer, const bool (&present)[3], const bool (&muted)[3])
{
    const bool anyPresent = present[0] || present[1] || present[2];
    // A lane without layers stays quiet here, because its count of zero does not come from muting.
    return hasSound && laneShown && shapedLayer < 0 && anyPresent && audibleLayerCount (hasSound, present, muted) == 0
               ? juce::String ("EVERY LAYER IS SILENCED")
               : juce::String();
}

juce::String addRowText (bool laneHasLayer, bool chopPanel)
{
    if (laneHasLayer)
        return "ADD A LAYER";
    return chopPanel ? juce::String ("RECORD OR DROP A SOUND") : juce::String::fromUTF8 ("THIS LANE HAS NO SOUND \xe2\x80\x94 ADD ONE");
}

juce::String kitActionText (int state)
{
    return state == 1 ? juce::String ("DOWNLOAD KIT") : juce::String();
}

juce::String kitNoticeText (const juce::String& kit, int state)
{
    return "STANDS IN FOR " + kit.toUpperCase() + (state == 3 ? juce::String::fromUTF8 (" \xc2\xb7 ITS KIT IS DOWNLOADING") : juce::String());
}
} // namespace dusker::soundband
