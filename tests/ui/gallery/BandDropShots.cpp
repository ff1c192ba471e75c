// Gallery shot of the sound band's drop targets in the real window: a library sound dragged
// from the open browser over the selected lane's band, the pointer on layer B's round target.
#include "Gallery.h"
#include "editor/LibraryDrag.h"
#include "ui/sequencer/SoundDropTargets.h"

namespace dusker::gallery
{
void addEditorBandDropShots (Gallery& gallery, DuskerEditor& editor, const std::function<void()>& settle)
{
    editor.patternSection().selectLane (1);
    const auto sound = test::openLibrarySound (editor);
    SoundDropTargets* layer = nullptr;
    for (auto* child : editor.getChildren())
        if (auto* found = dynamic_cast<SoundDropTargets*> (child))
            layer = found;
    if (sound.first >= 0 && layer != nullptr)
    {
        const juce::DragAndDropTarget::SourceDetails drag (editor.librarySection().soundBrowserShare().dragDescription (sound.first),
                                                           &editor.librarySection().soundBrowserPage(), {});
        editor.dragOperationStarted (drag);
        settle();
        // Only a shot that shows the band's round target carries the name.
        for (const auto& a : layer->bandAreas)
            if (a.glyph == "+B")
            {
                layer->itemDragMove ({ drag.description, drag.sourceComponent.get(), a.bounds.getCentre() });
                gallery.add ("editor-band-drop-targets", componentShot (editor));
                break;
            }
        editor.dragOperationEnded (drag);
    }
    editor.setPanel (editor::Panel::none);
    settle();
}
} // namespace dusker::gallery
