// The workbench section's share of the window: its band and page follow the tick (and the chop
// panel the sound selected here), Escape steps back inside it, and it takes every key first.
#include "ui/editor/workbench/WorkbenchSection.h"

namespace dusker::editor
{
TickPoints WorkbenchSection::tickPoints() const noexcept
{
    return { TickPoint::bands, TickPoint::last };
}

void WorkbenchSection::tick (TickPoint at, int dt, double)
{
    if (at == TickPoint::bands)
    {
        if (isInWorkbench() && workbench.band.isVisible())
            workbench.band.tick (dt);
    }
    else if (at == TickPoint::last)
    {
        followBrowserKit();
        if (isInWorkbench())
            workbenchTick();
        shell.sound().followWorkbenchChops (workbench.band, workbench.selectedSoundId, isInWorkbench());
    }
}

bool WorkbenchSection::escape (EscapeRound round)
{
    return round == EscapeRound::browsers && workbenchEscape();
}

bool WorkbenchSection::key (const juce::KeyPress& key, KeyRound round)
{
    return round == KeyRound::page && workbenchKey (key);
}
} // namespace dusker::editor
