#pragma once
// The lane context the sound browser shows: which lane a chosen sound goes to, which of its
// layers, and the sounds its layers play now.
#include "core/Lane.h"
#include "ui/browsers/SoundBrowserModel.h"
#include "ui/editor/shell/PagesAndPanels.h"

namespace dusker::editor
{
// lane is null when the selected lane does not exist; soundId is what its layer A plays ("pack:sample",
// the kit's sound for its role when it has none of its own; empty without a sound); panelMode
// is the editor's side panel and selectedLayer the sound band's layer (0..2).
SoundBrowserModel::SoundTarget soundTargetFor (const Lane* lane, const juce::String& soundId, Panel panelMode, int selectedLayer,
                                               bool addAsNewLane);
} // namespace dusker::editor
