#pragma once
// Drags of library sounds in the real editor: a sound made ready to drag, what the window's
// container hands a drag to, and whether a lane sounds when it plays alone.
#include "EditorRig.h"
#include "LoudestBlock.h"
#include "ProcessorFields.h"

namespace dusker::test
{
// A sound of the last kit of the library shelf opened in the sound browser: its row there and
// its place in the editor's list; -1 when the library has none.
inline std::pair<int, int> openLibrarySound (DuskerEditor& ed)
{
    ed.setPanel (editor::Panel::soundBrowser);
    auto& model = ed.libraryDesk().browser();
    model.openShelf (SoundBrowserModel::libraryShelf);
    if (model.kitCards.empty())
        return { -1, -1 };
    model.openKit (model.kits[(size_t) model.kitCards.back().index].key, -1, true);
    if (model.soundCells.size() < 2)
        return { -1, -1 };
    const int sound = model.soundCells[1].index;
    return { sound, model.sounds[(size_t) sound].choice };
}

// What the window's drag-and-drop container hands a drag over a point of the editor to: the
// component there, or the first of its parents, that takes it.
inline juce::Component* targetUnder (DuskerEditor& ed, const juce::DragAndDropTarget::SourceDetails& details)
{
    for (auto* c = ed.getComponentAt (details.localPosition); c != nullptr; c = c->getParentComponent())
        if (auto* t = dynamic_cast<juce::DragAndDropTarget*> (c); t != nullptr && t->isInterestedInDragSource (details))
            return c;
    return nullptr;
}

// The lane played alone, a hit on every beat of its first bar: whether it sounds.
inline bool heardAlone (EditorRig& rig, int lane)
{
    auto& p = rig.p();
    for (size_t i = 0; i < fieldsOf (p).pattern.lanes.size(); ++i)
        fieldsOf (p).pattern.lanes[i].muted = (int) i != lane;
    auto& steps = fieldsOf (p).pattern.lanes[(size_t) lane].steps;
    for (int s = 0; s < 16; s += 4)
        if (steps[(size_t) s].empty())
            steps[(size_t) s].push_back (Hit {});
    p.patternChanged();
    p.setPlaying (true);
    const bool heard = loudestBlock (rig, 220) > 0.001f;
    p.setPlaying (false);
    for (auto& l : fieldsOf (p).pattern.lanes)
        l.muted = false;
    p.patternChanged();
    return heard;
}
} // namespace dusker::test
