#pragma once
// Ways into the editor's overlays for the Escape tests: each opens one in a window-sized editor.
#include "EditorRig.h"
#include "EditorOnScreen.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "ui/sequencer/StepNoteEditor.h"
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include "ProcessorFields.h"

namespace dusker::test
{
inline void pressExportKey (DuskerEditor& ed)
{
    auto& bar = ed.chromeSection().transportBarComponent();
    clickAt (bar, bar.getLayout().exportKey.getCentre());
}

// A window of the editor's size with an overlay opened in it.
inline std::unique_ptr<EditorRig> windowWith (const std::function<void (EditorRig&)>& open)
{
    auto rig = std::make_unique<EditorRig>();
    rig->ed().setBounds (0, 0, 1100, 668);
    rig->tick();
    open (*rig);
    return rig;
}

inline void openKitNamer (EditorRig& rig)
{
    rig.ed().soundSection().breakFlow().setChopStripOpen (true);
    rig.ed().soundSection().breakFlow().kitNamer().openNear ({ 400, 120, 60, 24 }, "BREAK");
}

inline void openKitExportCard (EditorRig& rig) { rig.ed().takesSection().kitExportCardComponent().open ({ 500, 300, 40, 24 }, {}); }

// The open chop strip auditions a second of a tone.
inline void auditionOnTheStrip (EditorRig& rig)
{
    rig.ed().soundSection().breakFlow().setChopStripOpen (true);
    juce::AudioBuffer<float> loop (1, 48000);
    for (int i = 0; i < loop.getNumSamples(); ++i)
        loop.setSample (0, i, 0.3f * std::sin (0.03f * (float) i));
    fieldsOf (rig.p()).auditionPlayer.playOnce (loop, 48000.0);
}
// The mixer's ducking row of lane 1, which ducks under lane 0: it opens the ducking editor.
inline void openDuckingEditor (EditorRig& rig)
{
    auto& lanes = fieldsOf (rig.p()).pattern.lanes;
    lanes[1].duckSrc = 0;
    lanes[1].duckOn = true;
    rig.ed().setPage (editor::Page::mixer);
    auto& mixer = rig.ed().mixerSection().mixerPanel();
    const auto row = mixer.stripLayouts()[(size_t) 1].duckRow;
    clickAt (mixer, { row.getRight() - 10, row.getCentreY() });
}

inline StepNoteEditor& noteEditorOf (DuskerEditor& ed)
{
    for (auto* child : ed.getChildren())
        if (auto* n = dynamic_cast<StepNoteEditor*> (child))
            return *n;
    throw std::runtime_error ("no note editor");
}
} // namespace dusker::test
