// Gallery shots of the drawers in the real window: the mixer with its drawer open, the strips
// scrolled above it with their faders in view, under the effects rack (its tab row on its own
// paper) and under the lane editor; and the lanes under the open takes drawer, at both scales.
#include "Gallery.h"
#include "../editor/EditorRig.h"
#include "core/LaneRack.h"
#include "ProcessorFields.h"

namespace dusker::gallery
{
void addDrawerShots (Gallery& gallery)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ed.patternSection().loopRoller().nextSeed = [] { return 0x5eed0202ull; };
    rig.loadFirstKit();
    ed.keyPressed (juce::KeyPress ('g', {}, 'g'));
    rig.settle();
    const auto scaled = [&ed] (float scale) { return ed.createComponentSnapshot (ed.getLocalBounds(), true, scale); };

    ed.librarySection().toggleSavedTakes();
    ed.librarySection().grooveBrowser().finishAnimations();
    rig.settle();
    while (ed.patternSection().sequencerPanelComponent().advanceAnimations())
        ;
    gallery.add ("editor-takes-drawer-lanes", componentShot (ed));
    gallery.add ("editor-takes-drawer-lanes-1.5", scaled (1.5f));
    ed.setPanel (editor::Panel::none);
    ed.librarySection().grooveBrowser().finishAnimations();
    rig.settle();

    auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
    for (const int kind : { module::boom, module::chorus, module::pitch })
        insertModule (lane, kind, true);
    rig.p().patternChanged();
    ed.setPage (editor::Page::mixer);
    ed.mixerSection().setMixerSoundOpen (true);
    const_cast<PageTransition&> (ed.transition()).finish();
    rig.settle();
    gallery.add ("editor-mixer-drawer-rack", componentShot (ed));
    gallery.add ("editor-mixer-drawer-rack-1.5", scaled (1.5f));
    ed.mixerSection().openLaneEditor (1);
    rig.settle();
    gallery.add ("editor-mixer-drawer-lane-editor", componentShot (ed));
}
} // namespace dusker::gallery
