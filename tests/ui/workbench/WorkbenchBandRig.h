#pragma once
// The workbench open on a new built kit, with its band: a sound made from a dropped hit, and a
// click on the band as the mouse makes it.
#include "WorkbenchAudio.h"
#include "WorkbenchRig.h"

namespace dusker::test
{
struct WorkbenchBandRig : WorkbenchRig
{
    WorkbenchBandRig()
    {
        rig.ed().workbenchSection().startBuiltKit();
        rig.tick();
    }
    SoundBand& band() { return rig.ed().workbenchSection().workbenchBand(); }
    // A sound made from a dropped file, selected without hearing it.
    juce::String dropSound (const juce::String& column, const juce::String& name, float hz = 80.0f)
    {
        const auto file = writeHit (rig.root.root().getChildFile ("drops").getChildFile (name + ".wav"), hz);
        const auto ids = service().dropFiles ({ file.getFullPathName() }, column, {}, 0);
        EXPECT_EQ (ids.size(), 1);
        rig.ed().workbenchSection().selectBuiltSound (ids[0], false);
        return ids[0];
    }
    // A press and release of the band at an editor point, as the mouse does.
    void clickBand (juce::Point<int> editorPoint)
    {
        const auto p = editorPoint - band().getPosition();
        band().mouseMove (mouseAt (band(), p.x, p.y));
        band().mouseDown (mouseAt (band(), p.x, p.y));
        band().mouseUp (mouseAt (band(), p.x, p.y));
    }
};
} // namespace dusker::test
