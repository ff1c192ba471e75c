// The vinyl while a rolled loop plays: the hits the engine has just played light their rings,
// fading as they age: the generator band around it, as the window shows it, and the record
// itself enlarged.
#include "Gallery.h"
#include "editor/EditorRig.h"

namespace dusker::gallery
{
void addHitFlashShots (Gallery& gallery)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    auto& band = ed.patternSection().machineBand();
    const auto roll = juce::Point<float> (70.0f - (float) band.getX(), 114.0f - (float) band.getY());
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), roll,
                                  juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                  0.0f, 0.0f, 0.0f, 0.0f, &band, &band, now, roll, now, 1, false);
    band.mouseDown (press);
    band.mouseUp (press);
    for (int i = 0; i < 30; ++i)
        rig.tick();
    rig.p().setPlaying (true);
    // A block of audio per tick until several rings are lit at once.
    for (int b = 0; b < 400 && ed.patternSection().vinylDisc().getFlashes().size() < 4; ++b)
    {
        rig.block();
        rig.tick (10.0);
    }
    gallery.add ("editor-band-vinyl-hits", componentShot (band));
    // The record itself, three times larger, where the lights can be told apart.
    gallery.add ("editor-vinyl-hits", band.createComponentSnapshot (ed.patternSection().vinylDisc().getBounds(), true, 3.0f));
}
} // namespace dusker::gallery
