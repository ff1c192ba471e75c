// The note-overlap menu in the window: whether the selected lane's hits overlap, restart the
// lane or cut off linked lanes. Both sound panel faces open it; a row chosen after the editor
// went or the selection moved changes nothing.
#include "ui/editor/mixer/MixerSection.h"
#include "ui/soundpanel/NoteOverlap.h"

namespace dusker::editor
{
void MixerSection::showOverlapMenu (juce::Rectangle<int> anchor)
{
    const int lane = shell.pattern().selectedLaneNow();
    if (lane < 0 || lane >= (int) dusker.getPattern().lanes.size())
        return;
    auto self = shell.window().watch();
    auto pick = [self, this, lane] (int mode)
    {
        if (self == nullptr || shell.pattern().selectedLaneNow() != lane)
            return;
        if (! overlap::choose (mixTarget.pattern(), lane, mode))
            return;
        shell.notices().refreshAfterEdit ("Note overlap", true);
        shell.pattern().refreshSoundBand();
    };
    shell.overlays().inkMenu().showBelow (overlap::menuItems (dusker.getPattern(), lane, pick), anchor, 280, {},
                    overlap::menuTitle (dusker.getPattern(), lane));
}
} // namespace dusker
