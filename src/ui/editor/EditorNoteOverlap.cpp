// The note-overlap menu in the window: whether the selected lane's hits overlap, restart the
// lane or cut off linked lanes. Both sound panel faces open it; a row chosen after the editor
// went or the selection moved changes nothing.
#include "ui/editor/DuskerEditor.h"
#include "ui/soundpanel/NoteOverlap.h"

namespace dusker
{
void DuskerEditor::showOverlapMenu (juce::Rectangle<int> anchor)
{
    const int lane = selectedLane;
    if (lane < 0 || lane >= (int) dusker.pattern.lanes.size())
        return;
    juce::Component::SafePointer<DuskerEditor> self (this);
    auto pick = [self, lane] (int mode)
    {
        if (self == nullptr || self->selectedLane != lane)
            return;
        auto& editor = *self;
        if (! overlap::choose (editor.dusker.pattern, lane, mode))
            return;
        editor.dusker.undoLabel = "Note overlap";
        editor.refreshAfterEdit (true);
        editor.refreshSoundBand();
    };
    menu.showBelow (overlap::menuItems (dusker.pattern, lane, pick), anchor, 280, {},
                    overlap::menuTitle (dusker.pattern, lane));
}
} // namespace dusker
